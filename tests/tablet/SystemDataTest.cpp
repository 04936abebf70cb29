/*
 * Checks where the system data object points: base, cart, title, downloads and per-player paths
 * under the tablet root. Paths are made absolute when the root is relative to the working
 * directory, and they follow the TabletFolders overrides. Once the temporary tablet is gone, the
 * title and local data paths come back empty. FindAudio resolves a name only to a regular file
 * directly inside the sounds folder.
 */
#include "tablet/SystemData.h"

#include "tablet/TabletFolders.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

TEST(SystemData, PathsFollowTheTabletLayout)
{
    CSystemData* system = CSystemData::Instance();
    {
        dvtest::TempTablet tablet(7);
        const std::string root = tablet.Root();
        EXPECT_EQ(system->GetBasePath(), root + "/Base");
        EXPECT_EQ(system->GetCartPath(), root + "/Cart");
        EXPECT_EQ(system->GetCurrentTitlePath(), root + "/Title");
        EXPECT_EQ(system->GetDownloadsPath(), root + "/Downloads");
        EXPECT_EQ(system->GetCurrentGamePackageID(), TabletFolders::kDefaultPackageId);

        // GetLocalDataPath also creates the player's package folder, which stat checks below, and
        // ends the path with a slash.
        const Glib::ustring local = system->GetLocalDataPath(7, "PKG");
        EXPECT_EQ(local, root + "/Players/7/PKG/");
        struct stat info;
        EXPECT_EQ(stat(local.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // This call, with a negative player and a name starting with ../, returns an empty path.
        EXPECT_EQ(system->GetLocalDataPath(-1, "../PKG"), "");
    }
    // After the tablet is destroyed, the title and local data paths are empty.
    EXPECT_EQ(system->GetCurrentTitlePath(), "");
    EXPECT_EQ(system->GetLocalDataPath(7, "PKG"), "");
}

TEST(SystemData, FoldersNamedRelativeToTheWorkingDirectoryAreHandedOutAbsolute)
{
    dvtest::TempTablet tablet(Kro::CSystem::kDefaultPlayer, dvtest::TempPlace::kWorkingDirectory);
    // The tablet root here is relative, so the expected root is built from the current directory.
    const std::string root = (std::filesystem::current_path() / tablet.Root()).string();
    const CSystemData* system = CSystemData::Instance();
    EXPECT_EQ(system->GetBasePath(), root + "/Base");
    EXPECT_EQ(system->GetCurrentTitlePath(), root + "/Title");
    EXPECT_EQ(system->GetLocalDataPath(Kro::CSystem::kDefaultPlayer, "PKG"),
              root + "/Players/" + std::to_string(Kro::CSystem::kDefaultPlayer) + "/PKG/");

    TabletFolders::SetTitlePath(tablet.Root() + "/Other");
    EXPECT_EQ(system->GetCurrentTitlePath(), root + "/Other");
    TabletFolders::SetSoundsPath(tablet.Root() + "/Clips");
    EXPECT_EQ(TabletFolders::SoundsPath(), root + "/Clips");
    // An empty title override falls back to the tablet's own Title folder.
    TabletFolders::SetTitlePath("");
    EXPECT_EQ(system->GetCurrentTitlePath(), root + "/Title");

    TabletFolders::SetPlayersPath(tablet.Root() + "/Saves");
    TabletFolders::SetDownloadsPath(tablet.Root() + "/Packages");
    EXPECT_EQ(system->GetLocalDataPath(Kro::CSystem::kDefaultPlayer, "PKG"),
              root + "/Saves/" + std::to_string(Kro::CSystem::kDefaultPlayer) + "/PKG/");
    // Player download folders follow the downloads override, so player 2 lands in Packages/2.
    EXPECT_EQ(TabletFolders::PlayerDownloadsPath(2), root + "/Packages/2");
}

TEST(SystemData, FindAudioGivesOnlyClipsOfTheSoundsFolder)
{
    dvtest::TempTablet tablet;
    const std::string click = tablet.WriteSound("Click.ogg", "clip");
    // A folder named like a clip, with a file inside it, must not be found as audio.
    tablet.WriteSound("Folder.ogg/inner.ogg", "clip");
    tablet.WriteTitleFile("Secret.ogg", "not a clip");
    struct Case {
        const char* name;
        std::string path;
    };
    // Missing files, folders, names that climb out with .., empty names and nested paths all give
    // an empty string.
    const Case kCases[] = {
        {"Click.ogg", click}, {"Missing.ogg", ""},     {"Folder.ogg", ""}, {"../Title/Secret.ogg", ""},
        {"", ""},             {"Folder.ogg/inner.ogg", ""},
    };
    const CSystemData* system = CSystemData::Instance();
    for (const Case& c : kCases)
        EXPECT_EQ(system->FindAudio(c.name), c.path) << c.name;

    dvtest::TempDir own;
    const std::string chime = own.Write("Chime.ogg", "clip");
    // After the sounds folder is moved, clips in the old folder are no longer found.
    TabletFolders::SetSoundsPath(own.Path());
    EXPECT_EQ(system->FindAudio("Chime.ogg"), chime);
    EXPECT_EQ(system->FindAudio("Click.ogg"), "");
}
