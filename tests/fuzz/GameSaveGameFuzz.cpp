// The game's save file: "SaveGame.bin" and its ".bak" twin of any length and content, read for a
// player of any grade. A read either takes a whole 1828-byte record with the game's ident, the
// main file's before the twin's, or reports false over a reset record; damaged content never
// reaches the twin; every value that indexes a table is in its range after the read, and what is
// written is what the next read gives.
// Input: u8 flags (1: the main file exists, 2: the twin exists), u8 grade, the main file as a
// part, then the twin.

#include "src/common/GameSaveGame.h"
#include "tablet/PlayerProfile.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/SaveFileWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <cstring>

namespace dvfuzz {

namespace {

std::string Header(uint8_t flags, uint8_t grade) { return std::string{char(flags), char(grade)}; }

void CheckRanges(const game::GameSaveGame& save)
{
    const game::SaveRecord& record = save.Record();
    Check(record.framework.ident == game::GameSaveGame::kIdent);
    for (uint32_t i = 0; i < game::kActivityCount; ++i)
        Check(record.framework.activityLevel[i] >= 1 && record.framework.activitySublevel[i] >= 1);
    const game::GameSaveData& d = record.game;
    for (const game::ColoringBookInfo& slot : d.coloringBook) {
        Check(slot.stampCount >= 0 && uint32_t(slot.stampCount) <= game::kStampsPerPicture);
        Check(slot.pieceCount >= 0 && uint32_t(slot.pieceCount) <= game::kColoringPieces);
    }
    for (uint32_t tool : d.freeDrawSlotTool)
        Check(tool <= game::kFreeDrawToolCount);
    for (uint32_t w = 0; w < game::kWingCount; ++w) {
        const uint32_t max = w < game::kStoryWingCount ? game::kWingLevelCount[w] + 1 : 0;
        Check(d.storyWing[w].step <= max && d.storyWing[w].variant <= 1 && game::ValidMazeIndex(d.storyWing[w].mazeIndex) == d.storyWing[w].mazeIndex);
    }
    Check(d.extraStickers <= game::kExtraUnlocksMax && d.extraPictures <= game::kExtraUnlocksMax);
    Check(d.galleryVisits < game::kGalleryVisitCycle);
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dvtest::SaveFileWriter;
    const std::string save = SaveFileWriter().Grade(2).WingStep(0, 4).Badge(3, true).StampCount(1, 3).Bytes();
    const std::string older = SaveFileWriter().Grade(2).WingStep(0, 3).Bytes();
    const std::string wild = SaveFileWriter()
                                 .WingStep(1, 99)
                                 .WingVariant(2, 5)
                                 .StampCount(0, -1)
                                 .PieceCount(0, 40)
                                 .FreeDrawTool(3, 8)
                                 .GalleryVisits(9)
                                 .Bytes();
    return {
        {"both", Header(3, 2) + Part(save) + older},
        {"main-only", Header(1, 2) + Part(save)},
        {"twin-only", Header(2, 2) + Part("") + older},
        {"grade-changed", Header(1, 3) + Part(save)},
        {"out-of-range", Header(1, 255) + Part(wild)},
        {"foreign-ident", Header(1, 2) + Part(SaveFileWriter().Ident(0x12345678).Bytes())},
        {"short", Header(3, 2) + Part(save.substr(0, 1827)) + older + "x"},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint8_t flags = input.Byte();
    const uint8_t grade = input.Byte();
    const std::string main = input.Part();
    const std::string twin = input.Rest();

    const std::string path = Tablet().LocalDataPath() + dvtest::SaveFileWriter::kName;
    WriteBackedUpFiles(path, flags, main, twin);
    Kro::CPlayerProfile::SetGrade(Kro::CSystem().GetCurrentPlayerID(), grade);

    game::GameSaveGame::Create();
    game::GameSaveGame& save = *game::GameSaveGame::s_pSaveGame;
    const bool read = save.ReadAllData();
    // A file is taken only whole and with the game's ident; the main file first.
    const auto valid = [](const std::string& file) {
        const uint32_t ident = game::GameSaveGame::kIdent;
        return file.size() == dvtest::SaveFileWriter::kSize &&
               std::memcmp(file.data(), &ident, 4) == 0;
    };
    const bool mainTaken = (flags & 1) && valid(main);
    const bool twinTaken = !mainTaken && (flags & 2) && valid(twin);
    Check(read == (mainTaken || twinTaken));
    // What was read reaches the twin; damaged content never does.
    const std::string twinAfterRead = dvtest::ReadFile(path + ".bak");
    Check(!read || twinAfterRead == (mainTaken ? main : twin));
    Check(read || twinAfterRead == ((flags & 2) ? twin : ""));
    Check(save.GetData_Grade() == grade);
    CheckRanges(save);

    save.Data().storyWing[0].mazeValue ^= 1;
    if (save.WriteAllData()) {
        const std::string written = dvtest::ReadFile(path);
        Check(written.size() == sizeof(game::SaveRecord) &&
              std::memcmp(written.data(), &save.Record(), written.size()) == 0);
    }
    game::GameSaveGame::Destroy();
    return 0;
}
