/*
 * Builds a fixed-size save file image as a byte string, starting from the defaults set in the
 * constructor. Typed setters write one field each at a known offset through Put8, Put16 and Put32.
 * Set finds a field by its text name in kFields, checks the index and range, and writes the same
 * bytes. Write stores the image in the player folder under kName.
 */
#include "formats/SaveFileWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

#include <charconv>
#include <cstdint>

namespace dvfmt {

namespace {

// File offsets of the fields and records written here.
constexpr uint32_t kGrade = 4;
constexpr uint32_t kLevel = 5;
constexpr uint32_t kSublevel = 18;
constexpr uint32_t kPlayedTutorial = 110;
constexpr uint32_t kSceneCount = 124;
constexpr uint32_t kBadge = 392;
constexpr uint32_t kFirstActivation = 430;
constexpr uint32_t kPlayTime = 432;
constexpr uint32_t kColoringBook = 440;
// One colouring-book record per slot: six records of 192 bytes from 440 end at 1592, where the
// free-draw tools begin.
constexpr uint32_t kColoringBookSize = 192;
constexpr uint32_t kPieceCount = 8;
constexpr uint32_t kStampCount = 68;
constexpr uint32_t kFreeDrawTool = 1592;
constexpr uint32_t kStoryWing = 1616;
// Six wing records of 24 bytes from 1616 end at 1760, the first single-byte flag.
constexpr uint32_t kStoryWingSize = 24;
constexpr uint32_t kWingCompleted = 4;
constexpr uint32_t kWingVariant = 8;
constexpr uint32_t kWingMaze = 12;
constexpr uint32_t kMysterySolved = 1760;
constexpr uint32_t kArtStudioIntroHeard = 1761;
constexpr uint32_t kMysteryIntroSeen = 1762;
constexpr uint32_t kToolUnlocked = 1776;
constexpr uint32_t kExtraStickers = 1780;
constexpr uint32_t kExtraPictures = 1784;
constexpr uint32_t kCameFromMainMenu = 1792;
constexpr uint32_t kGalleryVisits = 1796;
constexpr uint32_t kHighScore = 1800;

// Entry counts of the arrays above, used for the constructor's defaults and for Set's index
// checks.
constexpr uint32_t kActivities = 13;
constexpr uint32_t kScenes = 67;
constexpr uint32_t kBadges = 26;
constexpr uint32_t kSlots = 6;
constexpr uint32_t kWings = 6;
constexpr uint32_t kTools = 3;

// A field of the record by its name: an array's entries ("activityLevel[3]") lie stride bytes
// apart, and a record's fields are named after it ("storyWing[0].step"). Bytes 1, 2 or 4.
struct Field {
    const char* name;
    uint32_t offset;
    uint32_t bytes;
    uint32_t count;  // 0: not an array
    uint32_t stride;
};

// The names Set accepts. Each array's offset plus count times stride ends before the next field:
// sceneCount's 67 two-byte entries span bytes 124 to 257.
const Field kFields[] = {
    {"grade", kGrade, 1, 0, 0},
    {"activityLevel", kLevel, 1, kActivities, 1},
    {"activitySublevel", kSublevel, 1, kActivities, 1},
    {"activityPlayedTutorial", kPlayedTutorial, 1, kActivities, 1},
    {"sceneCount", kSceneCount, 2, kScenes, 2},
    {"badge", kBadge, 1, kBadges, 1},
    {"firstActivation", kFirstActivation, 1, 0, 0},
    {"playTime", kPlayTime, 4, 0, 0},
    {"coloringBook.pieceCount", kColoringBook + kPieceCount, 4, kSlots, kColoringBookSize},
    {"coloringBook.stampCount", kColoringBook + kStampCount, 4, kSlots, kColoringBookSize},
    {"freeDrawSlotTool", kFreeDrawTool, 4, kSlots, 4},
    {"storyWing.step", kStoryWing, 4, kWings, kStoryWingSize},
    {"storyWing.completed", kStoryWing + kWingCompleted, 1, kWings, kStoryWingSize},
    {"storyWing.variant", kStoryWing + kWingVariant, 4, kWings, kStoryWingSize},
    {"storyWing.mazeIndex", kStoryWing + kWingMaze, 4, kWings, kStoryWingSize},
    {"mysterySolved", kMysterySolved, 1, 0, 0},
    {"artStudioIntroHeard", kArtStudioIntroHeard, 1, 0, 0},
    {"mysteryIntroSeen", kMysteryIntroSeen, 1, 0, 0},
    {"toolUnlocked", kToolUnlocked, 1, kTools, 1},
    {"extraStickers", kExtraStickers, 4, 0, 0},
    {"extraPictures", kExtraPictures, 4, 0, 0},
    {"cameFromMainMenu", kCameFromMainMenu, 1, 0, 0},
    {"galleryVisits", kGalleryVisits, 4, 0, 0},
    {"highScore", kHighScore, 4, 2, 4},
};

// "name", "name[index]" or "name[index].member" as the field's key ("name.member") and index.
bool SplitField(const std::string& text, std::string& key, uint32_t& index, bool& indexed)
{
    // Without a bracket, the whole text is the key, as with grade.
    const size_t open = text.find('[');
    indexed = open != std::string::npos;
    if (!indexed) {
        key = text;
        return true;
    }
    const size_t close = text.find(']', open);
    if (close == std::string::npos)
        return false;
    const char* first = text.data() + open + 1;
    const char* last = text.data() + close;
    // The index must be all decimal digits and fit in 32 bits; an empty or signed index, or any
    // character before the bracket closes, fails.
    const auto [stop, failure] = std::from_chars(first, last, index);
    if (first == last || failure != std::errc() || stop != last)
        return false;
    // The bracket is cut out, so storyWing[2].mazeIndex gives the key storyWing.mazeIndex and
    // index 2.
    key = text.substr(0, open) + text.substr(close + 1);
    return true;
}

}  // namespace

SaveFileWriter::SaveFileWriter() : m_bytes(kSize, '\0')
{
    // A new save sets every activity to level and sublevel 1 and each wing's maze index to -1,
    // stored as 0xFFFFFFFF, besides the fields listed. Everything else stays zero.
    Ident(0x0042555Au);
    Grade(255);
    for (uint32_t i = 0; i < kActivities; ++i) {
        Level(i, 1);
        Sublevel(i, 1);
    }
    FirstActivation(true);
    for (uint32_t w = 0; w < kWings; ++w)
        WingMaze(w, -1);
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
    // No member writes 2 bytes, so the shared helper is called on m_bytes directly; scene i sits
    // at 124 + 2i.
    dvfmt::Put16(m_bytes, kSceneCount + 2 * scene, count);
    return *this;
}
SaveFileWriter& SaveFileWriter::Badge(uint32_t badge, bool held) { return Put8(kBadge + badge, held); }
SaveFileWriter& SaveFileWriter::FirstActivation(bool first) { return Put8(kFirstActivation, first); }
SaveFileWriter& SaveFileWriter::PlayTime(uint32_t seconds) { return Put32(kPlayTime, seconds); }

SaveFileWriter& SaveFileWriter::StampCount(uint32_t slot, int32_t count)
{
    // Negative counts are stored in two's complement, -1 as 0xFFFFFFFF.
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
SaveFileWriter& SaveFileWriter::MysteryIntroSeen(bool seen) { return Put8(kMysteryIntroSeen, seen); }
SaveFileWriter& SaveFileWriter::ToolUnlocked(uint32_t tool, bool unlocked) { return Put8(kToolUnlocked + tool, unlocked); }
SaveFileWriter& SaveFileWriter::ExtraStickers(uint32_t count) { return Put32(kExtraStickers, count); }
SaveFileWriter& SaveFileWriter::ExtraPictures(uint32_t count) { return Put32(kExtraPictures, count); }
SaveFileWriter& SaveFileWriter::GalleryVisits(uint32_t visits) { return Put32(kGalleryVisits, visits); }
SaveFileWriter& SaveFileWriter::HighScore(uint32_t game, uint32_t score) { return Put32(kHighScore + 4 * game, score); }

bool SaveFileWriter::Set(const std::string& text, int64_t value, std::string& error)
{
    std::string key;
    uint32_t index = 0;
    bool indexed = false;
    const Field* field = nullptr;
    // A malformed name leaves field null and so gives the same error as an unknown one.
    if (SplitField(text, key, index, indexed)) {
        for (const Field& entry : kFields)
            if (key == entry.name)
                field = &entry;
    }
    if (field == nullptr) {
        error = "not a field of the save";
        return false;
    }
    // Arrays need an index and scalars refuse one: grade[0] gives "not an array", while badge
    // alone gives "takes an index of 0 to 25".
    if (indexed != (field->count != 0) || (indexed && index >= field->count)) {
        error = field->count == 0 ? "not an array"
                                  : "takes an index of 0 to " + std::to_string(field->count - 1);
        return false;
    }
    // A four-byte field holds a signed or an unsigned number.
    const int64_t low = field->bytes == 4 ? INT32_MIN : 0;
    // Four-byte fields accept INT32_MIN to 4294967295, so both signed and unsigned values fit.
    // One-byte fields accept 0 to 255 and two-byte fields 0 to 65535.
    const int64_t high = (int64_t(1) << (8 * field->bytes)) - 1;
    if (value < low || value > high) {
        error = "holds " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    // storyWing[2].completed writes one byte at 1620 + 2 * 24 = 1668.
    const uint32_t at = field->offset + index * field->stride;
    // The cast keeps the low 32 bits, so -1 given for playTime becomes 0xFFFFFFFF.
    const uint32_t word = static_cast<uint32_t>(value);
    if (field->bytes == 1)
        Put8(at, uint8_t(word));
    else if (field->bytes == 2)
        dvfmt::Put16(m_bytes, at, uint16_t(word));
    else
        Put32(at, word);
    return true;
}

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

std::string SaveFileWriter::Write(const PlayerFolder& folder) const
{
    // The image goes to the folder's path joined with kName; the result is whatever WriteFile
    // returns.
    return WriteFile(folder.path + kName, m_bytes);
}

}  // namespace dvfmt
