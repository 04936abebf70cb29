#include "src/common/GameSaveGame.h"

#include "engine/core/PathRegistry.h"
#include "tablet/AtomicFile.h"
#include "tablet/DebugHox.h"
#include "tablet/PlayerProfile.h"
#include "tests/support/DebugLines.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using dvtest::SaveFileWriter;
using game::GameSaveGame;
using Tovarin::Kessa::CDebugHox;

namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// 1828 bytes of noise: a file of the right size that no save ever was.
std::string Noise(uint32_t seed)
{
    std::string bytes(SaveFileWriter::kSize, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 24);
    }
    return bytes;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

size_t CountContaining(const std::vector<std::string>& lines, const std::string& part)
{
    return size_t(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& line) { return Contains(line, part); }));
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
    // Puts bytes in the main file (".bak" for the twin); null removes it.
    void Put(const char* suffix, const std::string* bytes) const
    {
        const std::string path = Path() + suffix;
        std::remove(path.c_str());
        if (bytes != nullptr)
            std::ofstream(path, std::ios::binary) << *bytes;
    }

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

// A new player has no file: a fresh record, told apart from damage, the file named once.
TEST(GameSaveGameTest, FirstWriteAfterAMissingFileCreatesIt)
{
    const Save save(2, 0);
    CDebugHox::StartCapture();
    EXPECT_FALSE(save.Game().ReadAllData());
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Save game: a new player; the first save goes to " + save.Path() + "\n");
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

// Damage injected into either file: the game reads the best record that survives, and the
// next save keeps it in the twin; a damaged file never reaches the record or the twin. A record
// the check accepted is brought into the twin by the read itself.
TEST(GameSaveGameTest, TheBestSurvivingRecordIsReadAndNothingValidIsLost)
{
    const std::string latest = SaveFileWriter().WingStep(0, 5).Badge(4, true).Bytes();
    const std::string older = SaveFileWriter().WingStep(0, 4).Bytes();
    const std::string foreign =
        SaveFileWriter().Ident(0x0042555Bu).WingStep(0, 5).Badge(4, true).Bytes();
    const std::string shortened = latest.substr(0, SaveFileWriter::kSize - 1);
    const std::string noise = Noise(7);
    const std::string none;
    // Which of the records above some bytes are, so that a failure reads as a name.
    const auto name = [&](const std::string& bytes) -> std::string {
        const std::pair<const std::string*, const char*> kNames[] = {
            {&latest, "latest"},   {&older, "older"}, {&foreign, "foreign"},
            {&shortened, "short"}, {&noise, "noise"}, {&none, "none"}};
        for (const auto& [record, title] : kNames) {
            if (bytes == *record)
                return title;
        }
        return "other";
    };
    struct Case {
        const char* name;
        const std::string* main;  // null: no file
        const std::string* twin;
        const std::string* read;  // null: neither file holds a save, the record is reset
    };
    const Case kCases[] = {
        {"both good", &latest, &older, &latest},
        {"main short", &shortened, &older, &older},
        {"main foreign ident", &foreign, &older, &older},
        {"main noise", &noise, &older, &older},
        {"main missing", nullptr, &older, &older},
        {"twin noise", &latest, &noise, &latest},
        {"twin short", &latest, &shortened, &latest},
        {"twin foreign ident", &latest, &foreign, &latest},
        {"twin missing", &latest, nullptr, &latest},
        {"both damaged", &noise, &foreign, nullptr},
        {"main damaged, no twin", &foreign, nullptr, nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Save save;
        save.Put("", c.main);
        save.Put(".bak", c.twin);
        CDebugHox::StartCapture();
        const bool read = save.Game().ReadAllData();
        const std::vector<std::string> lines = CDebugHox::StopCapture();
        EXPECT_EQ(read, c.read != nullptr);
        const size_t resetLines = CountContaining(lines, "Save game reset");
        const std::string mainBefore = name(c.main != nullptr ? *c.main : none);
        const std::string twinBefore = name(c.twin != nullptr ? *c.twin : none);
        if (c.read != nullptr) {
            const std::string taken = name(*c.read);
            EXPECT_EQ(name(save.Memory()), taken);
            EXPECT_EQ(name(save.File()), taken);  // a damaged main file is rebuilt from the twin
            EXPECT_EQ(name(save.Twin()), taken);
            EXPECT_EQ(resetLines, 0u);
            // A main file passed over is named.
            EXPECT_EQ(CountContaining(lines, "passed over"), c.read == c.main ? 0u : 1u);
        } else {
            ExpectReset(save);
            EXPECT_EQ(resetLines, 1u);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0], "Save game reset: neither " + save.Path() +
                                    " nor its twin holds a save of this game\n");
            // Reading touches neither damaged file.
            EXPECT_EQ(name(save.File()), mainBefore);
            EXPECT_EQ(name(save.Twin()), twinBefore);
        }

        // The next save keeps what was read in the twin; a reset record never goes there.
        save.Data().storyWing[1].step = 2;
        ASSERT_TRUE(save.Game().WriteAllData());
        EXPECT_TRUE(save.File() == save.Memory());
        EXPECT_EQ(name(save.Twin()), c.read != nullptr ? name(*c.read) : twinBefore);
    }
}

// Damage that comes between a read and a save: the damaged main file is replaced, and the twin
// keeps the record it held.
TEST(GameSaveGameTest, AMainFileDamagedAfterTheReadNeverReachesTheTwin)
{
    const std::string latest = SaveFileWriter().WingStep(0, 5).Bytes();
    const Save save;
    save.Put("", &latest);
    ASSERT_TRUE(save.Game().ReadAllData());
    const std::string noise = Noise(3);
    save.Put("", &noise);
    save.Data().storyWing[0].step = 6;
    ASSERT_TRUE(save.Game().WriteAllData());
    EXPECT_TRUE(save.File() == save.Memory());
    EXPECT_TRUE(save.Twin() == latest) << "the twin was overwritten";
}

// A save cut off half-way: the files hold the record before it, and the next run reads that.
TEST(GameSaveGameTest, ASaveFailingHalfWayLeavesTheRecordBeforeItForTheNextRun)
{
    const std::string latest = SaveFileWriter().WingStep(0, 5).Bytes();
    const Save save;
    save.Put("", &latest);
    ASSERT_TRUE(save.Game().ReadAllData());
    save.Data().storyWing[0].step = 6;
    AtomicFileFailNextWrite(SaveFileWriter::kSize / 2);
    EXPECT_FALSE(save.Game().WriteAllData());
    EXPECT_TRUE(save.File() == latest);
    EXPECT_TRUE(save.Twin() == latest);
    GameSaveGame::Destroy();
    GameSaveGame::Create();
    ASSERT_TRUE(save.Game().ReadAllData());
    EXPECT_TRUE(save.Memory() == latest);
}

// A save that cannot be written says so each time, naming the file and the error, and leaves
// the files there as they were.
TEST(GameSaveGameTest, AnUnwritableSaveIsNamedEachTimeAndTheFilesStayAsTheyWere)
{
    const std::string latest = SaveFileWriter().WingStep(0, 5).Bytes();
    const std::string older = SaveFileWriter().WingStep(0, 4).Bytes();
    struct Case {
        const char* name;
        bool mainIsFolder;  // else the folder refuses new files (injected: a read-only folder)
        const char* error;
    };
    const Case kCases[] = {{"read-only folder", false, "Permission denied"},
                           {"SaveGame.bin is a folder", true, "Is a directory"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Save save;
        if (c.mainIsFolder) {
            ASSERT_EQ(mkdir(save.Path().c_str(), 0755), 0);
            save.Put(".bak", &older);
            EXPECT_TRUE(save.Game().ReadAllData());  // the twin is read; the folder stays
        } else {
            save.Put("", &latest);
            ASSERT_TRUE(save.Game().ReadAllData());
            save.Put(".bak", &older);
        }
        const std::string main = save.File();
        for (uint32_t step = 6; step <= 7; ++step) {
            save.Data().storyWing[0].step = step;
            if (!c.mainIsFolder)
                AtomicFileFailNextOpen();
            CDebugHox::StartCapture();
            EXPECT_FALSE(save.Game().WriteAllData());
            const std::vector<std::string> lines = CDebugHox::StopCapture();
            // The file's path as it is, joined to the player's folder by one separator.
            EXPECT_EQ(lines,
                      std::vector<std::string>{"Cannot write " + save.m_tablet.LocalDataPath() +
                                               "SaveGame.bin: " + c.error + "\n"});
            EXPECT_TRUE(save.File() == main);
            EXPECT_TRUE(save.Twin() == older);
        }
        struct stat info;
        ASSERT_EQ(stat(save.Path().c_str(), &info), 0);
        EXPECT_EQ(S_ISDIR(info.st_mode), c.mainIsFolder);
    }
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

// Values that index tables come back into their ranges when read; a free-draw slot's word that
// no tool writes, which empties its slot, is named with the slot.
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
    CDebugHox::StartCapture();
    ASSERT_TRUE(save.Game().ReadAllData());
    EXPECT_EQ(CDebugHox::StopCapture(),
              std::vector<std::string>{
                  "Save game: free-draw slot 0 holds the unknown tool 9; it counts as empty\n"});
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
