/*
 * Tests PathRegistry, a single instance made by Create and removed by Destroy, which copies folder
 * paths from TabletFolders and builds one search list per asset kind under the title path.
 * FindFile looks a name up in one list, returning whether it was found and filling the out string
 * or emptying it. Lists are searched from their last entry, so folders added later by
 * AppendToAllLists win, and a name that already exists as given wins over any list.
 * IsSafeAssetName is a static check tested without a registry.
 */
#include "engine/core/PathRegistry.h"

#include "tablet/TabletFolders.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

using dv::PathRegistry;

namespace {

class PathRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // m_tablet is a member, built before SetUp runs, so Create copies the temporary tablet's
        // paths.
        PathRegistry::Create();
        m_pRegistry = PathRegistry::sm_pInstance;
    }
    // Destroying after each test lets the next Create build fresh lists; a Create over a live
    // instance keeps the old one.
    void TearDown() override { PathRegistry::Destroy(); }

    std::string Find(const std::vector<std::string>& list, const std::string& name) const
    {
        // Seeded with junk so that a miss is seen to empty the string.
        std::string out = "stale";
        const bool found = m_pRegistry->FindFile(list, name, out);
        // Ties the result to the string: a hit always gives a path and a miss always leaves it
        // empty.
        EXPECT_EQ(found, !out.empty()) << name;
        return out;
    }

    dvtest::TempTablet m_tablet;
    PathRegistry* m_pRegistry = nullptr;
};

}  // namespace

TEST_F(PathRegistryTest, CreateCopiesTheTabletPathsAndBuildsTheNineLists)
{
    const std::string t = m_tablet.TitlePath();
    EXPECT_EQ(m_pRegistry->m_basePath, TabletFolders::BasePath());
    EXPECT_EQ(m_pRegistry->m_cartPath, TabletFolders::CartPath());
    EXPECT_EQ(m_pRegistry->m_localDataPath, m_tablet.LocalDataPath());
    // The local data path ends in a slash, while the folders built from the title path do not.
    EXPECT_EQ(m_pRegistry->m_localDataPath.back(), '/');
    EXPECT_EQ(m_pRegistry->m_streamExtension, ".ogg");
    EXPECT_EQ(m_pRegistry->m_memoryExtension, ".wav");

    using List = std::vector<std::string>;
    EXPECT_EQ(m_pRegistry->m_worldsPaths, List{t + "/Worlds"});
    EXPECT_EQ(m_pRegistry->m_modelsPaths, List{t + "/Models"});
    EXPECT_EQ(m_pRegistry->m_animDataPaths, List{t + "/AnimData"});
    // Order matters here, since FindFile starts at the last of these five folders.
    EXPECT_EQ(m_pRegistry->m_audioPaths,
              (List{t + "/Audio", t + "/Audio/Music", t + "/Audio/SFX", t + "/Audio/Dialogue", t + "/Audio/Memory"}));
    EXPECT_EQ(m_pRegistry->m_texturesPaths, List{t + "/Textures"});
    EXPECT_EQ(m_pRegistry->m_scriptsPaths, List{t + "/Scripts"});
    EXPECT_EQ(m_pRegistry->m_fontsPaths, List{t + "/Fonts"});
    EXPECT_EQ(m_pRegistry->m_localDataPaths, List{m_tablet.LocalDataPath()});
    EXPECT_EQ(m_pRegistry->m_levelsPaths, List{t + "/Levels"});
}

TEST_F(PathRegistryTest, FindFileSearchesTheListFromItsLastEntry)
{
    const std::string t = m_tablet.TitlePath();
    m_tablet.WriteTitleFile("Audio/SFX/Click.wav", "sfx");
    m_tablet.WriteTitleFile("Audio/Memory/Click.wav", "memory");
    m_tablet.WriteTitleFile("Audio/Theme.ogg", "theme");
    m_tablet.WriteTitleFile("Audio/Music/Theme.ogg", "music");
    m_tablet.WriteTitleFile("Audio/Dialogue/Hello.ogg", "hello");
    struct Case {
        const char* name;
        std::string found;
    };
    // Click.wav lies in SFX and Memory, and Theme.ogg in Audio and Audio/Music; in each case the
    // folder later in the list is the one returned, and a name in none gives an empty path.
    const Case kCases[] = {
        {"Click.wav", t + "/Audio/Memory/Click.wav"},
        {"Theme.ogg", t + "/Audio/Music/Theme.ogg"},
        {"Hello.ogg", t + "/Audio/Dialogue/Hello.ogg"},
        {"Missing.ogg", ""},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Find(m_pRegistry->m_audioPaths, c.name), c.found);
}

TEST_F(PathRegistryTest, AFolderAppendedLaterWinsAndTheTitleKeepsWhatOnlyItHas)
{
    const std::string t = m_tablet.TitlePath();
    m_tablet.WriteTitleFile("AnimData/Walk.anim", "title");
    m_tablet.WriteTitleFile("AnimData/Run.anim", "title");
    dvtest::TempDir package;
    package.Write("Walk.anim", "package");
    const std::string extra = package.Path();

    // The folder is added to the end of every list, so it is searched before the title folders.
    m_pRegistry->AppendToAllLists(extra);
    EXPECT_EQ(Find(m_pRegistry->m_animDataPaths, "Walk.anim"), extra + "/Walk.anim");
    // A name only the title has is still found by falling back to the earlier entries.
    EXPECT_EQ(Find(m_pRegistry->m_animDataPaths, "Run.anim"), t + "/AnimData/Run.anim");
    EXPECT_EQ(m_pRegistry->m_audioPaths.back(), extra);
    EXPECT_EQ(m_pRegistry->m_localDataPaths.back(), extra);
}

TEST_F(PathRegistryTest, ANameThatExistsAsGivenWinsOverTheList)
{
    m_tablet.WriteTitleFile("AnimData/Walk.anim", "title");
    const std::string elsewhere = m_tablet.WriteTitleFile("Walk.anim", "as given");
    // A full path that exists is returned unchanged, with or without a list to search.
    EXPECT_EQ(Find(m_pRegistry->m_animDataPaths, elsewhere), elsewhere);
    EXPECT_EQ(Find({}, elsewhere), elsewhere);
    // A bare name is not tried against the title root, and an empty list has nowhere else to look.
    EXPECT_EQ(Find({}, "Walk.anim"), "");
}

TEST_F(PathRegistryTest, ASecondCreateKeepsTheFirstRegistry)
{
    m_pRegistry->AppendToAllLists("/packages/one/Files");
    // A second Create with an instance alive changes nothing, so the appended folder survives.
    PathRegistry::Create();
    EXPECT_EQ(PathRegistry::sm_pInstance, m_pRegistry);
    EXPECT_EQ(m_pRegistry->m_fontsPaths.back(), "/packages/one/Files");
}

TEST_F(PathRegistryTest, TitlePathIsAskedAfreshButTheListsKeepTheirs)
{
    const std::string first = m_tablet.TitlePath();
    TabletFolders::SetTitlePath(m_tablet.Root() + "/Other");
    // GetAppPath reads TabletFolders on each call, while the lists keep the path they were built
    // with.
    EXPECT_EQ(m_pRegistry->GetAppPath(), m_tablet.Root() + "/Other");
    EXPECT_EQ(m_pRegistry->m_modelsPaths.front(), first + "/Models");
    EXPECT_EQ(m_pRegistry->GetDownloadPath(), TabletFolders::DownloadsPath());
    // Clears the override so it does not carry into later tests.
    TabletFolders::SetTitlePath("");
}

TEST(PathRegistry, IsSafeAssetNameRefusesNamesThatLeaveTheAssetFolders)
{
    struct Case {
        std::string name;
        bool safe;
    };
    // Only ".." as a whole path component is refused, while dots inside a name pass; empty and
    // absolute names are refused, and so is a name with an embedded NUL, whose bytes after the NUL
    // would hide a "..".
    const Case kCases[] = {
        {"Walk.anim", true},
        {"Sub/Walk.anim", true},
        {"./Walk.anim", true},
        {"..Walk.anim", true},
        {"Walk..anim", true},
        {"", false},
        {"/etc/passwd", false},
        {"..", false},
        {"../Walk.anim", false},
        {"Sub/../../Walk.anim", false},
        {"Sub/..", false},
        {std::string("Walk.anim\0/../x", 15), false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(PathRegistry::IsSafeAssetName(c.name), c.safe) << c.name;
}
