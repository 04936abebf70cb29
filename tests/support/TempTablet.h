#pragma once

#include "formats/Files.h"
#include "formats/SaveFileWriter.h"
#include "tablet/System.h"
#include "tests/support/TempDir.h"

#include <string>

namespace dvfmt {
class MetaInf;
}

namespace dvtest {

// A whole tablet in a temporary folder: the tablet's path services point at its layout (see
// TabletFolders) for the object's lifetime, with the given player and the cheats off; player
// profiles, curriculum lists, the learning log and the application manager's requests start
// empty. The destructor restores the stand-ins' defaults and removes every file.
class TempTablet {
public:
    explicit TempTablet(Kro::tPlayerID player = Kro::CSystem::kDefaultPlayer,
                        TempPlace place = TempPlace::kSystemTemp);
    ~TempTablet();
    TempTablet(const TempTablet&) = delete;
    TempTablet& operator=(const TempTablet&) = delete;

    // Folders
    // The root as given to the layout, relative when the folder was made in the working directory.
    const std::string& Root() const { return m_root.Path(); }
    std::string TitlePath() const;
    // The tablet stands for its title folder, and its current player's, wherever a format
    // writer wants one.
    operator dvfmt::TitleFolder() const { return {TitlePath()}; }
    operator dvfmt::PlayerFolder() const { return {LocalDataPath()}; }
    // The current player's folder for the title, ending in "/".
    std::string LocalDataPath() const;
    // Where the current player's packages are installed.
    std::string PackagesPath() const;

    // Files; names are relative and may hold folders. Each returns the full path written.
    std::string WriteTitleFile(const std::string& name, const std::string& bytes) const;
    std::string WriteSound(const std::string& name, const std::string& bytes) const;
    // Installs a package folder with its "meta.inf" for the current player.
    std::string AddPackage(const std::string& folder, const dvfmt::MetaInf& meta) const;
    // Writes a file into an installed package's "Files" folder.
    std::string WritePackageFile(const std::string& folder, const std::string& name, const std::string& bytes) const;
    // Uninstalls every package of the current player.
    void RemovePackages() const;

private:
    static void ResetServices();

    TempDir m_root;
};

}  // namespace dvtest
