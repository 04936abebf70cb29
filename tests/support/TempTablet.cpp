/*
 * Points the tablet's folder layout at a fresh temporary root, sets the current player with cheats
 * off, and empties the per-player services; destruction restores all of it. Paths are asked of the
 * layout and the current player on each call, so they follow a change of player. The write helpers
 * create the folders on the way and return the path they aimed at.
 */
#include "tests/support/TempTablet.h"

#include "formats/MetaInfWriter.h"
#include "tablet/AppManager.h"
#include "tablet/Cyo.h"
#include "tablet/GalleryIO.h"
#include "tablet/LogFile.h"
#include "tablet/PlayerProfile.h"
#include "tablet/SystemData.h"
#include "tablet/TabletFolders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace dvtest {

TempTablet::TempTablet(Kro::tPlayerID player, TempPlace place) : m_root(place)
{
    TabletFolders::Setup(m_root.Path());
    Kro::CSystem::SetCurrentPlayer(player);
    Kro::CSystem::SetCheatsEnabled(false);
    // The services are reset here too, so nothing a previous test left in them is seen.
    ResetServices();
}

TempTablet::~TempTablet()
{
    TabletFolders::Reset();
    Kro::CSystem::Reset();
    // The services are reset again after the layout and the system defaults are restored, so the
    // next test starts empty.
    ResetServices();
}

void TempTablet::ResetServices()
{
    Kro::CPlayerProfile::Reset();
    Kro::CCyo::Reset();
    CLogFile::Instance()->Reset();
    CAppManager::Instance()->Reset();
    CGalleryIO::Reset();
}

std::string TempTablet::TitlePath() const { return TabletFolders::TitlePath(); }

std::string TempTablet::LocalDataPath() const
{
    return CSystemData::Instance()
        ->GetLocalDataPath(Kro::CSystem().GetCurrentPlayerID(), TabletFolders::PackageId())
        .raw();
}

std::string TempTablet::PackagesPath() const
{
    return TabletFolders::PlayerDownloadsPath(Kro::CSystem().GetCurrentPlayerID());
}

namespace {

std::string WriteUnder(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string path = folder + "/" + name;
    std::error_code ignored;
    // Folder errors are ignored here: if the folder is missing, the stream write fails silently
    // and the path is still returned.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

}  // namespace

std::string TempTablet::WriteTitleFile(const std::string& name, const std::string& bytes) const
{
    return WriteUnder(TitlePath(), name, bytes);
}

std::string TempTablet::WriteSound(const std::string& name, const std::string& bytes) const
{
    return WriteUnder(TabletFolders::SoundsPath(), name, bytes);
}

std::string TempTablet::AddPackage(const std::string& folder, const dvfmt::MetaInf& meta) const
{
    const std::string path = PackagesPath() + "/" + folder;
    std::error_code ignored;
    fs::create_directories(path, ignored);
    meta.Write(path);
    return path;
}

std::string TempTablet::WritePackageFile(const std::string& folder, const std::string& name,
                                         const std::string& bytes) const
{
    return WriteUnder(PackagesPath() + "/" + folder + "/Files", name, bytes);
}

void TempTablet::RemovePackages() const
{
    std::error_code ignored;
    // Removing a folder that does not exist is not an error, so this also works when nothing is
    // installed.
    fs::remove_all(PackagesPath(), ignored);
}

}  // namespace dvtest
