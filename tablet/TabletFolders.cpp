/*
 * Holds the tablet's folder layout in static strings. Setup creates the fixed subfolders under an
 * absolute root. Each path getter returns an override from a setter when one is set, otherwise the
 * folder derived from the root. While no root is set, InRoot yields empty, so every path without
 * an override is empty, and so are the player paths built on them.
 */
#include "tablet/TabletFolders.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string TabletFolders::sm_root;
// Starts at the default id, and Reset puts it back, unlike the folder strings, which start empty.
std::string TabletFolders::sm_packageId = TabletFolders::kDefaultPackageId;
std::string TabletFolders::sm_titlePath;
std::string TabletFolders::sm_soundsPath;
std::string TabletFolders::sm_playersPath;
std::string TabletFolders::sm_downloadsPath;

namespace {

constexpr const char* kFolders[] = {"Base", "Cart", "Title", "Sounds", "Players", "Downloads", "Gallery"};

// Services that resolve relative names against a base of their own (the audio service's resource
// path) would misread a relative folder, so every folder is held absolute; empty stays empty.
std::string Absolute(const std::string& path)
{
    std::error_code error;
    // An empty path skips fs::absolute, so empty keeps meaning "no override" for the setters.
    const fs::path absolute = path.empty() ? fs::path() : fs::absolute(path, error);
    // On error the path is kept exactly as given, so a relative path can survive here unresolved.
    return error ? path : absolute.string();
}

}  // namespace

void TabletFolders::SetTitlePath(const std::string& path) { sm_titlePath = Absolute(path); }
void TabletFolders::SetSoundsPath(const std::string& path) { sm_soundsPath = Absolute(path); }
void TabletFolders::SetPlayersPath(const std::string& path) { sm_playersPath = Absolute(path); }
void TabletFolders::SetDownloadsPath(const std::string& path) { sm_downloadsPath = Absolute(path); }

bool TabletFolders::Setup(const std::string& root)
{
    // Cleared first, so a failed Setup leaves no layout rather than the previous one.
    sm_root.clear();
    const std::string absolute = Absolute(root);
    // Absolute returns its input unchanged on error, so an empty or unresolved root fails here.
    if (absolute.empty() || absolute.front() != '/')
        return false;
    for (const char* folder : kFolders) {
        std::error_code error;
        // An existing folder is not an error. The first real failure ends Setup with sm_root still
        // empty, while folders already made stay on disk.
        fs::create_directories(fs::path(absolute) / folder, error);
        if (error)
            return false;
    }
    // Set only after every folder exists, so a non-empty root always has its full layout.
    sm_root = absolute;
    return true;
}

void TabletFolders::Reset()
{
    sm_root.clear();
    sm_packageId = kDefaultPackageId;
    sm_titlePath.clear();
    sm_soundsPath.clear();
    sm_playersPath.clear();
    sm_downloadsPath.clear();
}

std::string TabletFolders::InRoot(const char* folder)
{
    // Root "/tmp/t" and "Base" give "/tmp/t/Base"; no root gives empty.
    return sm_root.empty() ? std::string() : sm_root + "/" + folder;
}

std::string TabletFolders::BasePath() { return InRoot("Base"); }
std::string TabletFolders::CartPath() { return InRoot("Cart"); }
std::string TabletFolders::TitlePath() { return sm_titlePath.empty() ? InRoot("Title") : sm_titlePath; }
std::string TabletFolders::SoundsPath() { return sm_soundsPath.empty() ? InRoot("Sounds") : sm_soundsPath; }
std::string TabletFolders::PlayersPath() { return sm_playersPath.empty() ? InRoot("Players") : sm_playersPath; }
std::string TabletFolders::DownloadsPath() { return sm_downloadsPath.empty() ? InRoot("Downloads") : sm_downloadsPath; }
std::string TabletFolders::GalleryPath() { return InRoot("Gallery"); }

std::string TabletFolders::PlayerDownloadsPath(Kro::tPlayerID player)
{
    const std::string downloads = DownloadsPath();
    // A downloads folder "/d" and player 3 give "/d/3"; nothing is created.
    return downloads.empty() ? std::string() : downloads + "/" + std::to_string(player);
}

std::string TabletFolders::LocalDataPath(Kro::tPlayerID player, const std::string& packageId)
{
    // The package id becomes one path component, so empty, ".", ".." or a slash would collapse it
    // or leave the player's folder.
    const bool folderName = !packageId.empty() && packageId != "." && packageId != ".." &&
                            packageId.find('/') == std::string::npos;
    const std::string players = PlayersPath();
    if (players.empty() || !folderName)
        return std::string();
    // Players folder "/p", player -1 and package "X" give "/p/-1/X/"; negative ids keep their sign
    // in the folder name.
    return players + "/" + std::to_string(player) + "/" + packageId + "/";
}
