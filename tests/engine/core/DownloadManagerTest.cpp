/*
 * Tests how DownloadManager finds package folders on a temporary tablet and adds their Files
 * folders to PathRegistry's search lists. Each test lays out title and package files with
 * TempTablet, then Start creates the registry before the manager and the test queries both.
 * TearDown destroys both singletons so each test starts empty, and Restart does the same mid-test
 * to rescan. The cases cover key order, duplicate keys, malformed package ids, long folder names
 * and cutting short names at UTF-8 character boundaries.
 */
#include "engine/core/DownloadManager.h"

#include "engine/core/PathRegistry.h"
#include "formats/MetaInfWriter.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

using dv::DownloadManager;
using dv::PathRegistry;
using dvfmt::MetaInf;

namespace {

// Package ids carry their key in characters 17 to 22.
MetaInf Package(const std::string& key, const std::string& shortName = "Pack")
{
    // The prefix is sixteen characters long, so a six-character key such as 000002 fills
    // characters 17 to 22; a five-character key leaves the id one short, which the scan rejects
    // (see the "short" folder below).
    return MetaInf().PackageId("DV-PACKAGE-0000-" + key).ShortName(shortName).ProductId(1204);
}

class DownloadManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Teardown runs in the reverse of Start's order: the manager goes before the registry it
        // fills.
        DownloadManager::Destroy();
        PathRegistry::Destroy();
    }

    // The title's start-up order: the registry first, then the packages.
    void Start()
    {
        PathRegistry::Create();
        DownloadManager::Create();
    }
    void Restart()
    {
        DownloadManager::Destroy();
        PathRegistry::Destroy();
        Start();
    }
    static DownloadManager& Manager() { return *DownloadManager::Get(); }
    // Reads the registry's list through sm_pInstance, so it is only valid between Start and
    // TearDown.
    static const std::vector<std::string>& AnimData() { return PathRegistry::sm_pInstance->m_animDataPaths; }

    std::string FindAnim(const std::string& name) const
    {
        // Starts empty so the result is only what FindFile writes for the name.
        std::string out;
        PathRegistry::sm_pInstance->FindFile(AnimData(), name, out);
        return out;
    }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(DownloadManagerTest, GreaterKeyWinsThenTheTitlesCopyOnceThePackagesAreGone)
{
    const std::string title = m_tablet.WriteTitleFile("AnimData/Walk.anim", "title");
    // Listed first by the tablet, but its key is the greater one.
    m_tablet.AddPackage("a-garden", Package("000002"));
    m_tablet.AddPackage("b-meadow", Package("000001"));
    const std::string two = m_tablet.WritePackageFile("a-garden", "Walk.anim", "two");
    m_tablet.WritePackageFile("b-meadow", "Walk.anim", "one");
    Start();

    EXPECT_EQ(Manager().GetDownloadCount(), 2u);
    // The title's AnimData comes first, then package folders in ascending key order: b-meadow
    // (000001) before a-garden (000002), whatever order the tablet lists them in. FindFile returns
    // a-garden's copy, so the greater key's later entry wins.
    EXPECT_EQ(AnimData(), (std::vector<std::string>{m_tablet.TitlePath() + "/AnimData",
                                                    m_tablet.PackagesPath() + "/b-meadow/Files",
                                                    m_tablet.PackagesPath() + "/a-garden/Files"}));
    EXPECT_EQ(FindAnim("Walk.anim"), two);

    // Without a restart the list still names the package folders, but their files are gone, so the
    // search falls back to the title's copy.
    m_tablet.RemovePackages();
    EXPECT_EQ(FindAnim("Walk.anim"), title);

    // Rescanning with no packages left shrinks the count and the list to the title's folder alone.
    Restart();
    EXPECT_EQ(Manager().GetDownloadCount(), 0u);
    EXPECT_FALSE(Manager().IsDownloaded("000002"));
    EXPECT_EQ(AnimData(), std::vector<std::string>{m_tablet.TitlePath() + "/AnimData"});
}

TEST_F(DownloadManagerTest, APackageFolderLongerThan63BytesStillContributesItsFiles)
{
    // A 64-character folder name makes the package path longer than 63 bytes, yet it still appears
    // in the anim and level lists and in GetPath.
    const std::string folder(64, 'p');
    const std::string path = m_tablet.AddPackage(folder, Package("000004"));
    ASSERT_GT(path.size(), 63u);
    const std::string walk = m_tablet.WritePackageFile(folder, "Walk.anim", "long");
    Start();

    EXPECT_EQ(FindAnim("Walk.anim"), walk);
    EXPECT_EQ(Manager().GetPath("000004"), path);
    EXPECT_EQ(PathRegistry::sm_pInstance->m_levelsPaths.back(), path + "/Files");
}

TEST_F(DownloadManagerTest, IsDownloadedAnswersExactlyForInstalledKeys)
{
    m_tablet.AddPackage("one", Package("000001"));
    m_tablet.AddPackage("two", Package("ABCDEF"));
    m_tablet.AddPackage("no-files", Package("000009"));
    m_tablet.WritePackageFile("one", "Walk.anim", "x");
    m_tablet.WritePackageFile("two", "Walk.anim", "x");
    Start();

    struct Case {
        const char* key;
        bool installed;
    };
    // Keys match exactly and case-sensitively: "abcdef", five- and seven-character keys and the
    // empty string all miss. 000009 is installed even though its folder has no Files.
    const Case kCases[] = {{"000001", true}, {"ABCDEF", true},  {"000009", true},  {"abcdef", false},
                           {"000002", false}, {"00000", false}, {"0000011", false}, {"", false}};
    for (const Case& c : kCases)
        EXPECT_EQ(Manager().IsDownloaded(c.key), c.installed) << c.key;
    EXPECT_EQ(Manager().GetPath("000002"), "");
    EXPECT_EQ(Manager().GetDownload("000002"), nullptr);
    // The package without "Files" adds no folder.
    EXPECT_EQ(AnimData().size(), 3u);
}

TEST_F(DownloadManagerTest, OnlyFoldersWithMetaInfAndAFullPackageIdArePackages)
{
    // An id longer than 22 characters is accepted with its key taken from characters 17 to 22,
    // while a short id, no id, or a folder with no MetaInf at all ("no-meta") is not a package.
    m_tablet.AddPackage("exact", MetaInf().PackageId("DV-PACKAGE-0000-000007"));
    m_tablet.AddPackage("longer", MetaInf().PackageId("DV-PACKAGE-0000-000008-EXTRA"));
    m_tablet.AddPackage("short", MetaInf().PackageId("DV-PACKAGE-0000-00005"));
    m_tablet.AddPackage("no-id", MetaInf().ShortName("Nameless"));
    for (const char* folder : {"exact", "longer", "short", "no-id", "no-meta"})
        m_tablet.WritePackageFile(folder, "Walk.anim", "x");
    Start();

    EXPECT_EQ(Manager().GetDownloadCount(), 2u);
    EXPECT_TRUE(Manager().IsDownloaded("000007"));
    EXPECT_TRUE(Manager().IsDownloaded("000008"));
    EXPECT_EQ(AnimData().size(), 3u);
}

TEST_F(DownloadManagerTest, TwoFoldersWithOneKeyCountOnceAndTheLaterIsUsed)
{
    // Both folders carry key 000003: the count is one, GetPath names "second", and only its Files
    // folder joins the list, giving two entries with the title's.
    m_tablet.AddPackage("first", Package("000003"));
    m_tablet.AddPackage("second", Package("000003"));
    m_tablet.WritePackageFile("first", "Walk.anim", "first");
    const std::string second = m_tablet.WritePackageFile("second", "Walk.anim", "second");
    Start();

    EXPECT_EQ(Manager().GetDownloadCount(), 1u);
    EXPECT_EQ(Manager().GetPath("000003"), m_tablet.PackagesPath() + "/second");
    EXPECT_EQ(AnimData().size(), 2u);
    EXPECT_EQ(FindAnim("Walk.anim"), second);
}

TEST_F(DownloadManagerTest, ALongShortNameIsCutBeforeTheCharacterThatDoesNotFit)
{
    struct Case {
        std::string name;
        std::string kept;
    };
    const std::string a30(30, 'a');
    std::string e16;  // sixteen é, two bytes each
    for (int i = 0; i < 16; ++i)
        e16 += "\xc3\xa9";
    // Names longer than 31 bytes keep at most 31 bytes and never split a UTF-8 sequence. e16 is 32
    // bytes, so byte 31 would split the sixteenth é and 30 are kept; 28 a plus the three-byte € is
    // exactly 31 and fits.
    const Case kCases[] = {
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(40, 'a'), std::string(31, 'a')},
        {a30 + "\xc3\xa9", a30},                                          // é would need bytes 31 and 32
        {e16, e16.substr(0, 30)},                                          // fifteen whole é
        {std::string(29, 'a') + "\xe2\x82\xac", std::string(29, 'a')},  // € would need bytes 30 to 32
        {std::string(28, 'a') + "\xe2\x82\xac", std::string(28, 'a') + "\xe2\x82\xac"},
        {"", ""},
    };
    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i)
        m_tablet.AddPackage("p" + std::to_string(i), Package("00000" + std::to_string(i), kCases[i].name));
    Start();

    for (size_t i = 0; i < sizeof(kCases) / sizeof(kCases[0]); ++i) {
        const dv::DownloadData* download = Manager().GetDownload("00000" + std::to_string(i));
        ASSERT_NE(download, nullptr) << i;
        EXPECT_EQ(std::string(download->m_shortName), kCases[i].kept) << i;
    }
}

TEST_F(DownloadManagerTest, WithoutPackagesTheListsKeepOnlyTheTitlesFolders)
{
    Start();
    EXPECT_EQ(Manager().GetDownloadCount(), 0u);
    EXPECT_FALSE(Manager().IsDownloaded("000001"));
    EXPECT_EQ(AnimData().size(), 1u);
    EXPECT_EQ(PathRegistry::sm_pInstance->m_audioPaths.size(), 5u);
    // A second Create returns the instance that already exists.
    EXPECT_EQ(DownloadManager::Create(), DownloadManager::Get());
}
