/*
 * Checks that the downloads lister returns, for a player number, the full paths of the folders
 * inside that player's downloads folder, sorted by name. Plain files are skipped, other players'
 * folders are not mixed in, and a player without a folder, or a missing tablet layout, gives an
 * empty list.
 */
#include "tablet/MicroDownloads.h"

#include "formats/MetaInfWriter.h"
#include "tablet/TabletFolders.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(MicroDownloads, ListsThePlayersPackageFoldersInNameOrder)
{
    dvtest::TempTablet tablet(2);
    const std::string b = tablet.AddPackage("b-meadow", dvfmt::MetaInf());
    const std::string a = tablet.AddPackage("a-garden", dvfmt::MetaInf());
    std::ofstream(tablet.PackagesPath() + "/stray.txt") << "not a folder";
    std::filesystem::create_directories(TabletFolders::PlayerDownloadsPath(5) + "/other-player");

    const Kro::CMicroDownloads downloads;
    EXPECT_EQ(downloads.get(2), (std::vector<Glib::ustring>{a, b}));
    EXPECT_EQ(downloads.get(5), std::vector<Glib::ustring>{TabletFolders::PlayerDownloadsPath(5) + "/other-player"});
    EXPECT_TRUE(downloads.get(1).empty());
}

TEST(MicroDownloads, ListsNothingWithoutALayout)
{
    EXPECT_TRUE(Kro::CMicroDownloads().get(1).empty());
}
