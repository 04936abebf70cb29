/*
 * Builds a save-file image in memory as kSize zero bytes and stores fields at fixed offsets. Every
 * setter returns the writer so calls chain, and each one stores through Put8, Put32 or
 * dvfmt::Put16 into m_bytes. The constructor fills in a starting state, and Write dumps the bytes
 * under kName in the temporary tablet's local data folder.
 */
#include "tests/support/SaveFileWriter.h"

#include "formats/ByteWriter.h"
#include "tests/support/TempTablet.h"

#include <fstream>

namespace dvtest {

namespace {

// File offsets of the fields and records written here.
constexpr uint32_t kGrade = 4;
// One byte per activity. With 13 activities the levels fill offsets 5 to 17, and the sublevels
// begin right after at 18.
constexpr uint32_t kLevel = 5;
constexpr uint32_t kSublevel = 18;
constexpr uint32_t kPlayedTutorial = 110;
constexpr uint32_t kSceneCount = 124;
constexpr uint32_t kBadge = 392;
constexpr uint32_t kFirstActivation = 430;
constexpr uint32_t kPlayTime = 432;
// Coloring-book slots are records of kColoringBookSize bytes, and kPieceCount and kStampCount are
// offsets inside a record. Slot 1's stamp count is at 440 + 192 + 68 = 700.
constexpr uint32_t kColoringBook = 440;
constexpr uint32_t kColoringBookSize = 192;
constexpr uint32_t kPieceCount = 8;
constexpr uint32_t kStampCount = 68;
constexpr uint32_t kFreeDrawTool = 1592;
// Story wings are kStoryWingSize-byte records: the step at offset 0, then completed, variant and
// maze. Wing 2's maze index is at 1616 + 48 + 12 = 1676.
constexpr uint32_t kStoryWing = 1616;
constexpr uint32_t kStoryWingSize = 24;
constexpr uint32_t kWingCompleted = 4;
constexpr uint32_t kWingVariant = 8;
constexpr uint32_t kWingMaze = 12;
constexpr uint32_t kMysterySolved = 1760;
constexpr uint32_t kExtraStickers = 1780;
constexpr uint32_t kExtraPictures = 1784;
constexpr uint32_t kCameFromMainMenu = 1792;
constexpr uint32_t kGalleryVisits = 1796;
constexpr uint32_t kHighScore = 1800;

constexpr uint32_t kActivities = 13;
constexpr uint32_t kWings = 6;

}  // namespace

// All bytes start at zero, so any field not set below reads as zero.
SaveFileWriter::SaveFileWriter() : m_bytes(kSize, '\0')
{
    // Occupies bytes 0 to 3, just before the grade at 4.
    Ident(0x0042555Au);
    Grade(255);
    for (uint32_t i = 0; i < kActivities; ++i) {
        Level(i, 1);
        Sublevel(i, 1);
    }
    FirstActivation(true);
    for (uint32_t w = 0; w < kWings; ++w)
        WingMaze(w, -1);
    // This field has no named setter, so it is stored directly.
    Put8(kCameFromMainMenu, 1);
}

SaveFileWriter& SaveFileWriter::Ident(uint32_t ident) { return Put32(0, ident); }
SaveFileWriter& SaveFileWriter::Grade(uint8_t grade) { return Put8(kGrade, grade); }
SaveFileWriter& SaveFileWriter::Level(uint32_t activity, uint8_t level) { return Put8(kLevel + activity, level); }
SaveFileWriter& SaveFileWriter::Sublevel(uint32_t activity, uint8_t sublevel)
{
    return Put8(kSublevel + activity, sublevel);
}
SaveFileWriter& SaveFileWriter::PlayedTutorial(uint32_t activity, bool played)
{
    return Put8(kPlayedTutorial + activity, played);
}
SaveFileWriter& SaveFileWriter::SceneCount(uint32_t scene, uint16_t count)
{
    // Two bytes per scene, so scene 3's count is at 124 + 6 = 130.
    dvfmt::Put16(m_bytes, kSceneCount + 2 * scene, count);
    return *this;
}
SaveFileWriter& SaveFileWriter::Badge(uint32_t badge, bool held) { return Put8(kBadge + badge, held); }
SaveFileWriter& SaveFileWriter::FirstActivation(bool first) { return Put8(kFirstActivation, first); }
SaveFileWriter& SaveFileWriter::PlayTime(uint32_t seconds) { return Put32(kPlayTime, seconds); }

SaveFileWriter& SaveFileWriter::StampCount(uint32_t slot, int32_t count)
{
    // A negative count is stored as its two's-complement bit pattern.
    return Put32(kColoringBook + slot * kColoringBookSize + kStampCount, static_cast<uint32_t>(count));
}
SaveFileWriter& SaveFileWriter::PieceCount(uint32_t slot, int32_t count)
{
    return Put32(kColoringBook + slot * kColoringBookSize + kPieceCount, static_cast<uint32_t>(count));
}
SaveFileWriter& SaveFileWriter::FreeDrawTool(uint32_t slot, uint32_t tool) { return Put32(kFreeDrawTool + 4 * slot, tool); }
SaveFileWriter& SaveFileWriter::WingStep(uint32_t wing, uint32_t step) { return Put32(kStoryWing + wing * kStoryWingSize, step); }
SaveFileWriter& SaveFileWriter::WingCompleted(uint32_t wing, bool completed)
{
    return Put8(kStoryWing + wing * kStoryWingSize + kWingCompleted, completed);
}
SaveFileWriter& SaveFileWriter::WingVariant(uint32_t wing, uint32_t variant)
{
    return Put32(kStoryWing + wing * kStoryWingSize + kWingVariant, variant);
}
SaveFileWriter& SaveFileWriter::WingMaze(uint32_t wing, int32_t index)
{
    return Put32(kStoryWing + wing * kStoryWingSize + kWingMaze, static_cast<uint32_t>(index));
}
SaveFileWriter& SaveFileWriter::MysterySolved(bool solved) { return Put8(kMysterySolved, solved); }
SaveFileWriter& SaveFileWriter::ExtraStickers(uint32_t count) { return Put32(kExtraStickers, count); }
SaveFileWriter& SaveFileWriter::ExtraPictures(uint32_t count) { return Put32(kExtraPictures, count); }
SaveFileWriter& SaveFileWriter::GalleryVisits(uint32_t visits) { return Put32(kGalleryVisits, visits); }
SaveFileWriter& SaveFileWriter::HighScore(uint32_t game, uint32_t score) { return Put32(kHighScore + 4 * game, score); }

SaveFileWriter& SaveFileWriter::Put8(uint32_t at, uint8_t value)
{
    dvfmt::Put8(m_bytes, at, value);
    return *this;
}

SaveFileWriter& SaveFileWriter::Put32(uint32_t at, uint32_t value)
{
    dvfmt::Put32(m_bytes, at, value);
    return *this;
}

std::string SaveFileWriter::Write(const TempTablet& tablet) const
{
    const std::string path = tablet.LocalDataPath() + kName;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the path is returned.
    std::ofstream(path, std::ios::binary) << m_bytes;
    return path;
}

}  // namespace dvtest
