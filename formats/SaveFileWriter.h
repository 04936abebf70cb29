#pragma once

#include <cstdint>
#include <string>

namespace dvfmt {

// A player's folder for a title, where the save file lives (it ends in "/").
struct PlayerFolder {
    std::string path;
};

// The save file "SaveGame.bin": 1828 little-endian bytes starting "ZUB\0", written by byte
// offset so that a reader's record layout is checked against the file's, not against itself.
// It starts as a reset leaves a record for a player without a grade: ident, grade 255, every
// activity at level 1 and sublevel 1, first activation set, every wing's maze -1, the main menu
// as the last menu.
class SaveFileWriter {
public:
    static constexpr uint32_t kSize = 1828;
    static constexpr const char* kName = "SaveGame.bin";

    SaveFileWriter();

    // Framework part
    SaveFileWriter& Ident(uint32_t ident);
    SaveFileWriter& Grade(uint8_t grade);
    SaveFileWriter& Level(uint32_t activity, uint8_t level);
    SaveFileWriter& Sublevel(uint32_t activity, uint8_t sublevel);
    SaveFileWriter& PlayedTutorial(uint32_t activity, bool played);
    SaveFileWriter& SceneCount(uint32_t scene, uint16_t count);
    SaveFileWriter& Badge(uint32_t badge, bool held);
    SaveFileWriter& FirstActivation(bool first);
    SaveFileWriter& PlayTime(uint32_t seconds);

    // Game part
    SaveFileWriter& StampCount(uint32_t slot, int32_t count);
    SaveFileWriter& PieceCount(uint32_t slot, int32_t count);
    SaveFileWriter& FreeDrawTool(uint32_t slot, uint32_t tool);
    SaveFileWriter& WingStep(uint32_t wing, uint32_t step);
    SaveFileWriter& WingCompleted(uint32_t wing, bool completed);
    SaveFileWriter& WingVariant(uint32_t wing, uint32_t variant);
    SaveFileWriter& WingMaze(uint32_t wing, int32_t index);
    SaveFileWriter& MysterySolved(bool solved);
    SaveFileWriter& MysteryIntroSeen(bool seen);
    SaveFileWriter& ToolUnlocked(uint32_t tool, bool unlocked);
    SaveFileWriter& ExtraStickers(uint32_t count);
    SaveFileWriter& ExtraPictures(uint32_t count);
    SaveFileWriter& GalleryVisits(uint32_t visits);
    SaveFileWriter& HighScore(uint32_t game, uint32_t score);

    // A field by the save record's name for it, as a script states a save: "mysterySolved",
    // "toolUnlocked[2]", "storyWing[0].step". False, with the reason in error (which does not
    // repeat the name), for a name the record does not have, an index past its array or a value
    // its bytes cannot hold.
    bool Set(const std::string& field, int64_t value, std::string& error);

    // Any byte or word, for damage the setters above do not name.
    SaveFileWriter& Put8(uint32_t at, uint8_t value);
    SaveFileWriter& Put32(uint32_t at, uint32_t value);

    const std::string& Bytes() const { return m_bytes; }
    // Into the player's folder; returns the path.
    std::string Write(const PlayerFolder& folder) const;

private:
    std::string m_bytes;
};

}  // namespace dvfmt
