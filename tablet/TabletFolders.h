#pragma once

#include "tablet/System.h"

#include <string>

// The folder layout behind the tablet's path services, under one root folder:
//   Base/  Cart/  Title/  Sounds/
//   Players/<player>/<package id>/      a player's files for a title
//   Downloads/<player>/<package>/       a player's installed packages ("meta.inf", "Files/")
//   Gallery/                            pictures exported to the tablet's picture gallery
// Tests and the host call Setup before the title starts; until then every path is empty.
// The title, the built-in sounds, the players' files and the downloads may be pointed elsewhere
// (the host's options).
class TabletFolders {
public:
    // Layout
    // Makes the layout's folders under root; false (and no layout) when they cannot be made.
    // A relative root is taken from the working directory now and held absolute, as every
    // path below is.
    static bool Setup(const std::string& root);
    // Forgets the layout and restores the default package id, title and sounds folders.
    static void Reset();
    static const std::string& Root() { return sm_root; }

    // Paths, empty while no layout is set
    static std::string BasePath();
    static std::string CartPath();
    static std::string TitlePath();
    static std::string SoundsPath();
    static std::string PlayersPath();
    static std::string DownloadsPath();
    static std::string GalleryPath();
    static std::string PlayerDownloadsPath(Kro::tPlayerID player);
    // Ends in "/". Empty for a package id that cannot be a folder name.
    static std::string LocalDataPath(Kro::tPlayerID player, const std::string& packageId);

    // Settings
    static constexpr const char* kDefaultPackageId = "DV-PACKAGE-0000-000000";
    static void SetPackageId(const std::string& id) { sm_packageId = id; }
    static const std::string& PackageId() { return sm_packageId; }
    // An empty path restores the folder of the layout; a relative one is made absolute.
    static void SetTitlePath(const std::string& path);
    static void SetSoundsPath(const std::string& path);
    // The folders holding every player's files and every player's packages (the host's options).
    static void SetPlayersPath(const std::string& path);
    static void SetDownloadsPath(const std::string& path);

private:
    static std::string InRoot(const char* folder);

    static std::string sm_root;
    static std::string sm_packageId;
    static std::string sm_titlePath;
    static std::string sm_soundsPath;
    static std::string sm_playersPath;
    static std::string sm_downloadsPath;
};
