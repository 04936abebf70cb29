#pragma once

#include "engine/core/Vector2.h"
#include "framework/scene/SaveGame.h"
#include "src/common/GameScene.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace game {

constexpr uint32_t kColoringBookSlots = 6;
constexpr uint32_t kColoringPieces = 14;
constexpr uint32_t kStampsPerPicture = 10;
constexpr uint32_t kFreeDrawSlots = 6;
constexpr uint32_t kWingCount = 6;  // blue, green, magenta, orange, yellow, then the mystery and gallery wing
constexpr uint32_t kExtraUnlocksMax = 10;
constexpr uint32_t kStoryWingCount = 5;  // the coloured wings, which have level lists
// Level-list length of each coloured wing; a wing's step runs from 0 to its length + 1.
constexpr uint32_t kWingLevelCount[kStoryWingCount] = {9, 10, 8, 9, 9};
constexpr uint32_t kFreeDrawToolCount = 4;  // slot tools 1 to 4; 0 is an empty slot
constexpr uint32_t kGalleryVisitCycle = 3;

// One colouring-book save slot.
struct ColoringBookInfo {
    uint8_t    used;
    int32_t    picture;
    int32_t    pieceCount;
    int32_t    pieceFrame[kColoringPieces];
    int32_t    stampCount;  // at most kStampsPerPicture
    int32_t    stamperId[kStampsPerPicture];
    dv::Vector2 stampPos[kStampsPerPicture];
};
static_assert(sizeof(ColoringBookInfo) == 192, "a colouring-book slot is 192 bytes");
static_assert(offsetof(ColoringBookInfo, picture) == 4 && offsetof(ColoringBookInfo, pieceCount) == 8 &&
                  offsetof(ColoringBookInfo, pieceFrame) == 12 && offsetof(ColoringBookInfo, stampCount) == 68 &&
                  offsetof(ColoringBookInfo, stamperId) == 72 && offsetof(ColoringBookInfo, stampPos) == 112,
              "colouring-book slot layout");

// A wing's maze index: none until the wing's first maze is solved, 0 to 4 a maze to play again, or
// any maze. Any other value counts as any maze.
constexpr int32_t kMazeNotChosen = -1;
constexpr int32_t kMazeAny = 5;
constexpr int32_t ValidMazeIndex(int32_t index)
{
    return index < kMazeNotChosen || index > kMazeAny ? kMazeAny : index;
}

// One story wing's progress.
struct StoryWingInfo {
    uint32_t step;       // position in the wing's level list
    uint8_t  completed;  // the wing was completed at least once
    uint32_t variant;    // narration and picture variant, 0 or 1
    int32_t  mazeIndex;  // kMazeNotChosen to kMazeAny
    uint32_t mazeValue;
    uint8_t  mazeGift;
};
static_assert(sizeof(StoryWingInfo) == 24, "a wing is 24 bytes");
static_assert(offsetof(StoryWingInfo, completed) == 4 && offsetof(StoryWingInfo, variant) == 8 &&
                  offsetof(StoryWingInfo, mazeIndex) == 12 && offsetof(StoryWingInfo, mazeValue) == 16 &&
                  offsetof(StoryWingInfo, mazeGift) == 20,
              "wing layout");

using FrameworkSaveData = dvfw::SaveGameData<kActivityCount, GameBadge::Count, GameScene::Count, 1>;

// The game's part of the save record, after the framework's 440 bytes.
struct GameSaveData {
    ColoringBookInfo coloringBook[kColoringBookSlots];
    uint32_t         freeDrawSlotTool[kFreeDrawSlots];  // 0 empty, 1 dry-erase, 2 Prismburst, 3 Lumacove, 4 stamp marker
    StoryWingInfo    storyWing[kWingCount];
    uint8_t          mysterySolved;
    uint8_t          artStudioIntroHeard;
    uint8_t          mysteryIntroSeen;
    uint32_t         galleryFloor;
    uint32_t         galleryColor;
    uint32_t         galleryFrame;
    uint8_t          toolUnlocked[3];  // Prismburst, Lumacove, stamp marker
    uint32_t         extraStickers;    // 0 to kExtraUnlocksMax
    uint32_t         extraPictures;    // 0 to kExtraUnlocksMax
    uint8_t          mazeGiftHintPlayed;
    uint8_t          newUnlock;
    uint8_t          newBadge;
    uint8_t          wingFinished;
    uint8_t          cameFromMainMenu;  // the last menu built was the main menu (1) or the activity picker (0)
    uint32_t         galleryVisits;     // modulo 3
    uint32_t         highScore[2];      // tune game, colour catcher
    uint8_t          achievementGiven[4];  // colour catcher, tune game, maze, shape puzzle
    uint32_t         achievementCount[4];  // maze, tune game, colour catcher, shape puzzle
};

// The whole record, byte for byte the file "SaveGame.bin".
struct SaveRecord {
    FrameworkSaveData framework;
    GameSaveData      game;
};

constexpr uint32_t kSaveRecordSize = 1828;
constexpr uint32_t kGameOffset = 440;
static_assert(sizeof(FrameworkSaveData) == kGameOffset, "the framework's part is 440 bytes");
static_assert(sizeof(SaveRecord) == kSaveRecordSize, "the save file is 1828 bytes");
static_assert(offsetof(SaveRecord, game) == kGameOffset, "the game's part follows at 440");

static_assert(offsetof(FrameworkSaveData, ident) == 0 && offsetof(FrameworkSaveData, grade) == 4 &&
                  offsetof(FrameworkSaveData, activityLevel) == 5 && offsetof(FrameworkSaveData, activitySublevel) == 18 &&
                  offsetof(FrameworkSaveData, activityRound) == 32 && offsetof(FrameworkSaveData, activityCa) == 58 &&
                  offsetof(FrameworkSaveData, activityWa) == 84 &&
                  offsetof(FrameworkSaveData, activityPlayedTutorial) == 110 &&
                  offsetof(FrameworkSaveData, sceneCount) == 124 && offsetof(FrameworkSaveData, sceneUnlocked) == 258 &&
                  offsetof(FrameworkSaveData, sceneCompleted) == 325 && offsetof(FrameworkSaveData, badge) == 392 &&
                  offsetof(FrameworkSaveData, randomExhaustSeed) == 420 &&
                  offsetof(FrameworkSaveData, randomExhaustIndex) == 424 &&
                  offsetof(FrameworkSaveData, unlockedCount) == 428 &&
                  offsetof(FrameworkSaveData, lastSeenUnlockedCount) == 429 &&
                  offsetof(FrameworkSaveData, firstActivation) == 430 && offsetof(FrameworkSaveData, playTime) == 432 &&
                  offsetof(FrameworkSaveData, modCount) == 436,
              "framework part layout");

// Offsets in the file of the game part's fields.
static_assert(kGameOffset + offsetof(GameSaveData, coloringBook) == 440, "coloringBook");
static_assert(kGameOffset + offsetof(GameSaveData, freeDrawSlotTool) == 1592, "freeDrawSlotTool");
static_assert(kGameOffset + offsetof(GameSaveData, storyWing) == 1616, "storyWing");
static_assert(kGameOffset + offsetof(GameSaveData, mysterySolved) == 1760, "mysterySolved");
static_assert(kGameOffset + offsetof(GameSaveData, artStudioIntroHeard) == 1761, "artStudioIntroHeard");
static_assert(kGameOffset + offsetof(GameSaveData, mysteryIntroSeen) == 1762, "mysteryIntroSeen");
static_assert(kGameOffset + offsetof(GameSaveData, galleryFloor) == 1764, "galleryFloor");
static_assert(kGameOffset + offsetof(GameSaveData, galleryColor) == 1768, "galleryColor");
static_assert(kGameOffset + offsetof(GameSaveData, galleryFrame) == 1772, "galleryFrame");
static_assert(kGameOffset + offsetof(GameSaveData, toolUnlocked) == 1776, "toolUnlocked");
static_assert(kGameOffset + offsetof(GameSaveData, extraStickers) == 1780, "extraStickers");
static_assert(kGameOffset + offsetof(GameSaveData, extraPictures) == 1784, "extraPictures");
static_assert(kGameOffset + offsetof(GameSaveData, mazeGiftHintPlayed) == 1788, "mazeGiftHintPlayed");
static_assert(kGameOffset + offsetof(GameSaveData, newUnlock) == 1789, "newUnlock");
static_assert(kGameOffset + offsetof(GameSaveData, newBadge) == 1790, "newBadge");
static_assert(kGameOffset + offsetof(GameSaveData, wingFinished) == 1791, "wingFinished");
static_assert(kGameOffset + offsetof(GameSaveData, cameFromMainMenu) == 1792, "cameFromMainMenu");
static_assert(kGameOffset + offsetof(GameSaveData, galleryVisits) == 1796, "galleryVisits");
static_assert(kGameOffset + offsetof(GameSaveData, highScore) == 1800, "highScore");
static_assert(kGameOffset + offsetof(GameSaveData, achievementGiven) == 1808, "achievementGiven");
static_assert(kGameOffset + offsetof(GameSaveData, achievementCount) == 1812, "achievementCount");

// The record a save game holds, a base of it so that the record exists before the framework's
// part takes its address.
struct SaveRecordHolder {
    SaveRecord m_record{};
};

// The game's save: one record for the current player, created by the title at start-up. Game
// code reads and writes its own part through s_pSaveGame->Data(); the framework's part goes
// through the accessors. Values read from a file are clamped to their ranges before use.
class GameSaveGame : private SaveRecordHolder,
                     public dvfw::SaveGame<kActivityCount, GameBadge::Count, GameScene::Count, 1> {
public:
    // The bytes "ZUB" and a zero byte, little-endian.
    static constexpr uint32_t kIdent = 0x0042555Au;

    // Lifetime
    static void Create();   // when there is none
    static void Destroy();  // deletes the instance and clears s_pSaveGame

    // dvfw::SaveGame
    bool ReadAllData() override;
    uint32_t GetSaveGameDataIdent() override { return kIdent; }
    void InitializeData(SaveGameData* data, bool clearAll, bool guest) override;
    ~GameSaveGame() override;

    // Record
    GameSaveData& Data() { return m_record.game; }
    const GameSaveData& Data() const { return m_record.game; }
    SaveRecord& Record() { return m_record; }
    const SaveRecord& Record() const { return m_record; }

    static GameSaveGame* s_pSaveGame;

private:
    GameSaveGame();
    // Brings every value that indexes a table back into its range.
    void ClampData();
};

}  // namespace game
