#include "src/common/GameSaveGame.h"

#include "engine/core/PathRegistry.h"
#include "tablet/AtomicFile.h"
#include "tablet/PlayerProfile.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/TempTablet.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

using dvtest::SaveFileWriter;
using game::GameSaveGame;

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A tablet with the given player, the path registry over it and the save game created (not read).
class Save {
public:
    explicit Save(Kro::tPlayerID player = Kro::CSystem::kDefaultPlayer, int grade = Kro::CPlayerProfile::kNoGrade)
        : m_tablet(player)
    {
        Kro::CPlayerProfile::SetGrade(player, grade);
        dv::PathRegistry::Create();
        GameSaveGame::Create();
    }
    ~Save()
    {
        GameSaveGame::Destroy();
        dv::PathRegistry::Destroy();
        AtomicFileClearFaults();
    }

    GameSaveGame& Game() const { return *GameSaveGame::s_pSaveGame; }
    game::GameSaveData& Data() const { return Game().Data(); }
    std::string Path() const { return m_tablet.LocalDataPath() + SaveFileWriter::kName; }
    std::string File() const { return dvtest::ReadFile(Path()); }
    std::string Twin() const { return dvtest::ReadFile(Path() + ".bak"); }
    std::string Memory() const
    {
        return std::string(reinterpret_cast<const char*>(&Game().Record()), sizeof(game::SaveRecord));
    }
    void Write(const SaveFileWriter& file) const { file.Write(m_tablet); }

    dvtest::TempTablet m_tablet;
};

// What a reset leaves, in the fields a reset sets to something other than 0.
void ExpectReset(const Save& save)
{
    GameSaveGame& g = save.Game();
    EXPECT_EQ(g.Record().framework.ident, GameSaveGame::kIdent);
    EXPECT_TRUE(g.GetData_FirstActivation());
    EXPECT_EQ(save.Data().cameFromMainMenu, 1);
    for (const game::StoryWingInfo& wing : save.Data().storyWing) {
        EXPECT_EQ(wing.mazeIndex, -1);
        EXPECT_EQ(wing.step, 0u);
    }
    EXPECT_FALSE(g.GetData_Badge(4));
}

TEST(GameSaveGameTest, ReadsEveryFieldFromItsFileOffset)
{
    const Save save(1, 4);
    save.Write(SaveFileWriter()
                   .Grade(4)
                   .Level(3, 7)
                   .Sublevel(12, 3)
                   .PlayedTutorial(12, true)
                   .SceneCount(66, 513)
                   .Badge(25, true)
                   .FirstActivation(false)
                   .PlayTime(0x01020304)
                   .StampCount(5, 9)
                   .PieceCount(5, 14)
                   .FreeDrawTool(5, 4)
                   .WingStep(4, 6)
                   .WingCompleted(4, true)
                   .WingVariant(3, 1)
                   .WingMaze(5, 2)
                   .MysterySolved(true)
                   .ExtraStickers(10)
                   .GalleryVisits(2)
                   .HighScore(1, 777));
    GameSaveGame& g = save.Game();
    ASSERT_TRUE(g.ReadAllData());
    EXPECT_EQ(g.GetData_Grade(), 4);
    EXPECT_EQ(g.GetData_ActivityLevel(3), 7);
    EXPECT_EQ(g.GetData_ActivitySublevel(12), 3);
    EXPECT_TRUE(g.GetData_ActivityPlayedTutorial(12));
    EXPECT_EQ(g.GetData_SceneCount(66), 513);
    EXPECT_TRUE(g.GetData_Badge(25));
    EXPECT_FALSE(g.GetData_FirstActivation());
    EXPECT_EQ(g.GetData_PlayTime(), 0x01020304u);
    const game::GameSaveData& d = save.Data();
    EXPECT_EQ(d.coloringBook[5].stampCount, 9);
    EXPECT_EQ(d.coloringBook[5].pieceCount, 14);
    EXPECT_EQ(d.freeDrawSlotTool[5], 4u);
    EXPECT_EQ(d.storyWing[4].step, 6u);
    EXPECT_EQ(d.storyWing[4].completed, 1);
    EXPECT_EQ(d.storyWing[3].variant, 1u);
    EXPECT_EQ(d.storyWing[5].mazeIndex, 2);
    EXPECT_EQ(d.storyWing[0].mazeIndex, -1);
    EXPECT_EQ(d.mysterySolved, 1);
    EXPECT_EQ(d.extraStickers, 10u);
    EXPECT_EQ(d.galleryVisits, 2u);
    EXPECT_EQ(d.highScore[1], 777u);

    // Unchanged, the record is the file byte for byte and a write leaves it alone.
    EXPECT_EQ(save.Memory(), save.File());
    EXPECT_TRUE(g.WriteAllData());
    EXPECT_EQ(save.File().size(), SaveFileWriter::kSize);
}

TEST(GameSaveGameTest, WriteStoresTheRecordAndKeepsThePreviousFileAsTheTwin)
{
    const Save save(1, 2);
    const std::string before = SaveFileWriter().Grade(2).WingStep(1, 3).Bytes();
    save.Write(SaveFileWriter().Grade(2).WingStep(1, 3));
    ASSERT_TRUE(save.Game().ReadAllData());
    save.Data().storyWing[1].step = 4;
    ASSERT_TRUE(save.Game().WriteAllData());
    EXPECT_EQ(save.File(), SaveFileWriter().Grade(2).WingStep(1, 4).Bytes());
    EXPECT_EQ(save.File().substr(0, 4), std::string("ZUB\0", 4));
    EXPECT_EQ(save.Twin(), before);
}

TEST(GameSaveGameTest, FirstWriteAfterAMissingFileCreatesIt)
{
    const Save save(2, 0);
    EXPECT_FALSE(save.Game().ReadAllData());
    ExpectReset(save);
    EXPECT_EQ(save.Game().GetData_ActivityLevel(0), 2);
    EXPECT_TRUE(save.Game().WriteAllData());
    EXPECT_EQ(save.File(), save.Memory());
}

// A file of another size or ident is not taken: the record is reset and the read reports it.
TEST(GameSaveGameTest, ForeignFilesResetTheRecordAndAreReplacedByTheNextWrite)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string good = SaveFileWriter().WingStep(0, 5).Badge(4, true).Bytes();
    const Case kCases[] = {
        {"short", good.substr(0, SaveFileWriter::kSize - 1)},
        {"long", good + '\0'},
        {"empty", ""},
        {"ident", SaveFileWriter().Ident(0x0042555Bu).WingStep(0, 5).Badge(4, true).Bytes()},
        {"ident-ascii", SaveFileWriter().Ident(0x5A554200u).WingStep(0, 5).Badge(4, true).Bytes()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Save save;
        std::ofstream(save.Path(), std::ios::binary) << c.bytes;
        EXPECT_FALSE(save.Game().ReadAllData());
        ExpectReset(save);
        EXPECT_TRUE(save.Game().WriteAllData());
        EXPECT_EQ(save.File(), save.Memory());
    }
}

TEST(GameSaveGameTest, ADamagedFileIsReadFromItsTwin)
{
    const Save save;
    const std::string twin = SaveFileWriter().WingStep(2, 7).Bytes();
    std::ofstream(save.Path(), std::ios::binary) << twin.substr(0, 100);
    std::ofstream(save.Path() + ".bak", std::ios::binary) << twin;
    EXPECT_TRUE(save.Game().ReadAllData());
    EXPECT_EQ(save.Data().storyWing[2].step, 7u);
    EXPECT_EQ(save.File(), twin);
}

TEST(GameSaveGameTest, GuestsReadAResetRecordAndWriteNothing)
{
    for (const Kro::tPlayerID guest : {-1, 3}) {
        SCOPED_TRACE(guest);
        const Save save(guest, 5);
        save.Write(SaveFileWriter().WingStep(0, 5));
        std::remove(save.Path().c_str());
        EXPECT_TRUE(save.Game().IsGuest());
        EXPECT_TRUE(save.Game().ReadAllData());
        ExpectReset(save);
        EXPECT_EQ(save.Game().GetData_ActivityLevel(0), 1);  // guests start at level 1
        save.Data().storyWing[0].step = 3;
        EXPECT_TRUE(save.Game().WriteAllData());
        EXPECT_FALSE(Exists(save.Path()));
        EXPECT_FALSE(Exists(save.Path() + ".bak"));
    }
}

TEST(GameSaveGameTest, ARecordWithAForeignIdentIsNeverWritten)
{
    const Save save;
    save.Write(SaveFileWriter().WingStep(0, 5));
    ASSERT_TRUE(save.Game().ReadAllData());
    const std::string before = save.File();
    save.Game().Record().framework.ident = 0;
    save.Data().storyWing[0].step = 6;
    EXPECT_FALSE(save.Game().WriteAllData());
    EXPECT_EQ(save.File(), before);
}

TEST(GameSaveGameTest, AFailedWriteKeepsTheFileTheTwinAndTheRecord)
{
    const Save save;
    save.Write(SaveFileWriter().WingStep(0, 1));
    ASSERT_TRUE(save.Game().ReadAllData());
    save.Data().storyWing[0].step = 2;
    ASSERT_TRUE(save.Game().WriteAllData());
    const std::string file = save.File();

    save.Data().storyWing[0].step = 3;
    AtomicFileFailNextWrite(100);
    EXPECT_FALSE(save.Game().WriteAllData());
    EXPECT_EQ(save.File(), file);
    EXPECT_EQ(save.Twin(), file);  // the previous file's content, refreshed before the replacement
    EXPECT_EQ(save.Data().storyWing[0].step, 3u);

    EXPECT_TRUE(save.Game().WriteAllData());  // still differs from the disk: written now
    EXPECT_EQ(save.File(), save.Memory());
}

// A grade change since the last run starts every activity again at the new grade's start
// level; everything else the child earned stays.
TEST(GameSaveGameTest, AGradeChangeResetsTheLevelsOnly)
{
    const Save save(1, 3);
    SaveFileWriter file;
    file.Grade(2).Badge(7, true).WingStep(3, 4).StampCount(0, 2).SceneCount(20, 9);
    for (uint32_t i = 0; i < game::kActivityCount; ++i)
        file.Level(i, 8).Sublevel(i, 3).PlayedTutorial(i, true);
    save.Write(file);
    ASSERT_TRUE(save.Game().ReadAllData());
    GameSaveGame& g = save.Game();
    EXPECT_EQ(g.GetData_Grade(), 3);
    for (uint32_t i = 0; i < game::kActivityCount; ++i) {
        EXPECT_EQ(g.GetData_ActivityLevel(i), 5) << i;
        EXPECT_EQ(g.GetData_ActivitySublevel(i), 1) << i;
        EXPECT_FALSE(g.GetData_ActivityPlayedTutorial(i)) << i;
    }
    EXPECT_TRUE(g.GetData_Badge(7));
    EXPECT_EQ(save.Data().storyWing[3].step, 4u);
    EXPECT_EQ(save.Data().coloringBook[0].stampCount, 2);
    EXPECT_EQ(g.GetData_SceneCount(20), 9);

    // The same grade as saved keeps the levels.
    Kro::CPlayerProfile::SetGrade(1, 3);
    g.SetData_ActivityLevel(0, 9);
    g.ResetLevelData();
    EXPECT_EQ(g.GetData_ActivityLevel(0), 9);
}

TEST(GameSaveGameTest, StartLevelFollowsTheGrade)
{
    struct Case {
        Kro::tPlayerID player;
        int            grade;
        uint8_t        level;
    };
    const Case kCases[] = {{1, 0, 2}, {1, 5, 7}, {1, 8, 10}, {1, 9, 1}, {1, 255, 1}, {-1, 4, 1}, {3, 4, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.player << " grade " << c.grade);
        const Save save(c.player, c.grade);
        save.Game().ResetData();
        EXPECT_EQ(save.Game().GetData_Grade(), static_cast<uint8_t>(c.grade));
        EXPECT_EQ(save.Game().GetData_ActivityLevel(12), c.level);
        EXPECT_EQ(save.Game().GetData_ActivitySublevel(12), 1);
    }
}

TEST(GameSaveGameTest, AHeldBadgeStaysHeld)
{
    const Save save;
    save.Game().ResetData();
    save.Game().SetData_Badge(9, true);
    save.Game().SetData_Badge(9, false);
    EXPECT_TRUE(save.Game().GetData_Badge(9));
    save.Game().SetData_Badge(10, false);
    EXPECT_FALSE(save.Game().GetData_Badge(10));
}

// The framework's part decides; the high scores and the game part do not count.
TEST(GameSaveGameTest, IsNewGameComparesTheFrameworkPart)
{
    const Save save;
    GameSaveGame& g = save.Game();
    g.ResetData();
    save.Data().highScore[0] = 50;
    save.Data().storyWing[0].step = 2;
    EXPECT_TRUE(g.IsNewGame());
    EXPECT_EQ(save.Data().highScore[0], 50u);
    g.SetData_SceneCount(54, 1);
    EXPECT_FALSE(g.IsNewGame());
}

// A reset that keeps the rest clears the game's counters, except the high scores and the
// maze's achievement counter.
TEST(GameSaveGameTest, ResetWithoutClearingKeepsHighScoresAndTheMazeCounter)
{
    const Save save;
    GameSaveGame& g = save.Game();
    g.ResetData();
    game::GameSaveData& d = save.Data();
    d.highScore[1] = 12;
    for (uint32_t& count : d.achievementCount)
        count = 4;
    d.storyWing[2].mazeIndex = 3;
    d.cameFromMainMenu = 0;
    g.InitializeData(&g.Record().framework, false, false);
    EXPECT_EQ(d.highScore[1], 12u);
    EXPECT_EQ(d.achievementCount[0], 4u);
    EXPECT_EQ(d.achievementCount[1], 0u);
    EXPECT_EQ(d.achievementCount[3], 0u);
    EXPECT_EQ(d.storyWing[2].mazeIndex, -1);
    EXPECT_EQ(d.cameFromMainMenu, 1);
}

// Values that index tables come back into their ranges when read.
TEST(GameSaveGameTest, ReadClampsValuesThatIndexTables)
{
    const Save save(1, 1);
    save.Write(SaveFileWriter()
                   .Grade(1)
                   .Level(2, 0)
                   .Sublevel(2, 0)
                   .StampCount(1, 99)
                   .StampCount(2, -4)
                   .PieceCount(3, 1000)
                   .FreeDrawTool(0, 9)
                   .WingStep(0, 0xFFFFFFFFu)
                   .WingStep(1, 11)
                   .WingStep(2, 10)
                   .WingStep(5, 3)
                   .WingVariant(0, 7)
                   .WingMaze(1, -20)
                   .WingMaze(2, 6)
                   .WingMaze(3, 5)
                   .ExtraStickers(11)
                   .ExtraPictures(0x80000000u)
                   .GalleryVisits(7));
    ASSERT_TRUE(save.Game().ReadAllData());
    const game::GameSaveData& d = save.Data();
    EXPECT_EQ(save.Game().GetData_ActivityLevel(2), 1);
    EXPECT_EQ(save.Game().GetData_ActivitySublevel(2), 1);
    EXPECT_EQ(d.coloringBook[1].stampCount, 10);
    EXPECT_EQ(d.coloringBook[2].stampCount, 0);
    EXPECT_EQ(d.coloringBook[3].pieceCount, 14);
    EXPECT_EQ(d.freeDrawSlotTool[0], 0u);
    EXPECT_EQ(d.storyWing[0].step, 10u);  // blue: 9 levels, so at most 10
    EXPECT_EQ(d.storyWing[1].step, 11u);  // green: 10 levels
    EXPECT_EQ(d.storyWing[2].step, 9u);   // magenta: 8 levels
    EXPECT_EQ(d.storyWing[5].step, 0u);   // the mystery wing has no list
    EXPECT_EQ(d.storyWing[0].variant, 1u);
    // A maze index outside -1 to 5 counts as any maze.
    EXPECT_EQ(d.storyWing[1].mazeIndex, 5);
    EXPECT_EQ(d.storyWing[2].mazeIndex, 5);
    EXPECT_EQ(d.storyWing[3].mazeIndex, 5);
    EXPECT_EQ(d.extraStickers, 10u);
    EXPECT_EQ(d.extraPictures, 10u);
    EXPECT_EQ(d.galleryVisits, 1u);
}

}  // namespace
