/*
 * Answers the system data queries by forwarding to TabletFolders and turning its std::string paths
 * into Glib::ustring. Only the local data lookup creates anything on disk. Only the audio lookup
 * checks the disk for a file.
 */
#include "tablet/SystemData.h"

#include "tablet/TabletFolders.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

CSystemData* CSystemData::Instance()
{
    // A function-local static is built on the first call and returned on every later one.
    static CSystemData s_instance;
    return &s_instance;
}

Glib::ustring CSystemData::GetBasePath() const { return TabletFolders::BasePath(); }
Glib::ustring CSystemData::GetCartPath() const { return TabletFolders::CartPath(); }
Glib::ustring CSystemData::GetCurrentTitlePath() const { return TabletFolders::TitlePath(); }
Glib::ustring CSystemData::GetDownloadsPath() const { return TabletFolders::DownloadsPath(); }

Glib::ustring CSystemData::GetLocalDataPath(Kro::tPlayerID player, const Glib::ustring& packageId) const
{
    const std::string path = TabletFolders::LocalDataPath(player, packageId.raw());
    if (!path.empty()) {
        std::error_code ignored;
        // A failure to create the folder is swallowed, so the path comes back even when the folder
        // could not be made.
        std::filesystem::create_directories(path, ignored);
    }
    return path;
}

Glib::ustring CSystemData::GetCurrentGamePackageID() const { return TabletFolders::PackageId(); }

Glib::ustring CSystemData::FindAudio(const Glib::ustring& name) const
{
    // The clips lie flat in one folder: a name that would leave it names no clip.
    const std::string& file = name.raw();
    // Refusing empty, ".", ".." and any name with a slash keeps the lookup to one level inside the
    // sounds folder.
    if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos)
        return Glib::ustring();
    const std::string folder = TabletFolders::SoundsPath();
    if (folder.empty())
        return Glib::ustring();

    const std::string path = folder + "/" + file;
    struct stat info;
    // Only an existing regular file counts; a directory of that name or a missing file gives the
    // empty text.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return Glib::ustring();
    return path;
}
