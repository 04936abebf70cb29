#include "src/common/GameSaveGame.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/BackupFile.h"

#include <algorithm>
#include <cstring>

namespace game {

GameSaveGame* GameSaveGame::s_pSaveGame = nullptr;

void GameSaveGame::Create()
{
    if (s_pSaveGame == nullptr)
        s_pSaveGame = new GameSaveGame();
}

void GameSaveGame::Destroy()
{
    delete s_pSaveGame;
    s_pSaveGame = nullptr;
}

GameSaveGame::GameSaveGame() : SaveGame(&m_record.framework, sizeof(SaveRecord)) {}

GameSaveGame::~GameSaveGame() = default;

bool GameSaveGame::ReadAllData()
{
    if (IsGuest())
        return SaveGame::ReadAllData();
    if (!m_pFile->Read() || !ValidateData()) {
        // A new player has no file yet, which loses nothing; files that fail are damage.
        const std::string& path = GetPath();
        if (dv::BackupFile::IsOnDisk(path))
            dv::AutomationPrintf(
                "Save game reset: neither %s nor its twin holds a save of this game", path.c_str());
        else
            dv::AutomationPrintf("Save game: a new player; the first save goes to %s",
                                 path.c_str());
        ResetData();
        return false;
    }
    InitializeLevelData(m_pData, m_guest);
    ClampData();
    return true;
}

void GameSaveGame::InitializeData(SaveGameData* data, bool clearAll, bool guest)
{
    SaveGame::InitializeData(data, clearAll, guest);
    // The framework's part starts every record this game makes, the scratch copies included.
    GameSaveData& game = reinterpret_cast<SaveRecord*>(data)->game;
    std::memset(static_cast<void*>(game.coloringBook), 0, sizeof game.coloringBook);
    std::fill(std::begin(game.freeDrawSlotTool), std::end(game.freeDrawSlotTool), 0u);
    for (StoryWingInfo& wing : game.storyWing) {
        wing.step = 0;
        wing.completed = 0;
        wing.variant = 0;
        wing.mazeIndex = kMazeNotChosen;
        wing.mazeValue = 0;
        wing.mazeGift = 0;
    }
    game.mysterySolved = 0;
    game.artStudioIntroHeard = 0;
    game.mysteryIntroSeen = 0;
    game.galleryFloor = 0;
    game.galleryColor = 0;
    game.galleryFrame = 0;
    std::fill(std::begin(game.toolUnlocked), std::end(game.toolUnlocked), uint8_t{0});
    game.extraStickers = 0;
    game.extraPictures = 0;
    game.mazeGiftHintPlayed = 0;
    game.newUnlock = 0;
    game.newBadge = 0;
    game.wingFinished = 0;
    game.cameFromMainMenu = 1;
    game.galleryVisits = 0;
    std::fill(std::begin(game.achievementGiven), std::end(game.achievementGiven), uint8_t{0});
    // The maze's counter (entry 0) and the high scores survive a reset that keeps the rest.
    game.achievementCount[1] = 0;
    game.achievementCount[2] = 0;
    game.achievementCount[3] = 0;
}

void GameSaveGame::ClampData()
{
    FrameworkSaveData& fw = m_record.framework;
    // Levels and sublevels count from 1; their upper bounds are each activity's own.
    for (uint32_t i = 0; i < kActivityCount; ++i) {
        fw.activityLevel[i] = std::max<uint8_t>(fw.activityLevel[i], 1);
        fw.activitySublevel[i] = std::max<uint8_t>(fw.activitySublevel[i], 1);
    }

    GameSaveData& game = m_record.game;
    for (ColoringBookInfo& slot : game.coloringBook) {
        slot.pieceCount = std::clamp<int32_t>(slot.pieceCount, 0, kColoringPieces);
        slot.stampCount = std::clamp<int32_t>(slot.stampCount, 0, kStampsPerPicture);
    }
    // A word no tool writes leaves its slot empty: the tools and the gallery room then offer
    // no picture there.
    for (uint32_t slot = 0; slot < kFreeDrawSlots; ++slot) {
        uint32_t& tool = game.freeDrawSlotTool[slot];
        if (tool <= kFreeDrawToolCount)
            continue;
        dv::AutomationPrintf(
            "Save game: free-draw slot %u holds the unknown tool %u; it counts as empty",
            unsigned(slot), unsigned(tool));
        tool = 0;
    }
    for (uint32_t w = 0; w < kWingCount; ++w) {
        StoryWingInfo& wing = game.storyWing[w];
        // Past the list's length + 1 a step means the same as length + 1: the wing completes.
        const uint32_t stepMax = w < kStoryWingCount ? kWingLevelCount[w] + 1 : 0;
        wing.step = std::min(wing.step, stepMax);
        wing.variant = std::min<uint32_t>(wing.variant, 1);
        wing.mazeIndex = ValidMazeIndex(wing.mazeIndex);
    }
    game.extraStickers = std::min(game.extraStickers, kExtraUnlocksMax);
    game.extraPictures = std::min(game.extraPictures, kExtraUnlocksMax);
    game.galleryVisits %= kGalleryVisitCycle;
}

}  // namespace game
