/*
 * Wraps the framework's question manager so that each state change also prints an automation line,
 * each level change is written to this activity's entry in the save record, and each hint ends
 * with a streamed sound. SaveIndex is the gate all three level setters share: it turns the
 * activity id into an index into the per-activity arrays, or -1, and the setters write nothing on
 * -1. The achievement helpers count qualifying games on a counter the caller owns and hand the
 * badge to the learning logger once.
 */
#include "src/common/GameQuestionManager.h"

#include "engine/core/AutomationPrintf.h"
#include "framework/scene/Logger.h"
#include "src/common/GameActivityScene.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/ShellClips.h"

namespace game {

namespace {

constexpr uint32_t kHintCategory = 12;

}  // namespace

void GameQuestionManager::Setup()
{
    dvfw::QuestionManager::Setup();
    // The id is read after the base setup; for id 14 the line reads Name=A3 (14 - 12 + 1).
    const uint32_t id = GetActivityId();
    // Automation names only the first three activities.
    if (id >= GameScene::A1 && id <= GameScene::A3)
        dv::AutomationPrintf("Name=A%u", static_cast<unsigned>(id - GameScene::A1 + 1));
}

void GameQuestionManager::AskQuestion()
{
    dvfw::QuestionManager::AskQuestion();
    // Printed after the base call, so it reports the level and sublevel the base holds once it has
    // asked.
    dv::AutomationPrintf("Level=[%u],Sublevel=[%u]", static_cast<unsigned>(GetLevel()),
                         static_cast<unsigned>(GetSublevel()));
}

void GameQuestionManager::FeedbackCa()
{
    dvfw::QuestionManager::FeedbackCa();
    dv::AutomationPrintf("[Correct Answer]");
}

void GameQuestionManager::FeedbackWa()
{
    dvfw::QuestionManager::FeedbackWa();
    dv::AutomationPrintf("[Wrong Answer]");
}

void GameQuestionManager::PlayHint()
{
    dvfw::QuestionManager::PlayHint();
    SeqStreamingSound(ShellClip::kHint, false, kHintCategory, 100);
}

// A missing save returns -1 without a log line. For an id below A1, ActivityIndex's unsigned
// subtraction wraps: id 11 gives 4294967295. Id 25 gives 13, which equals kActivityCount and is
// rejected, while id 24 gives 12, the last entry.
int GameQuestionManager::SaveIndex()
{
    const uint32_t id = GetActivityId();
    if (GameSaveGame::s_pSaveGame == nullptr)
        return -1;
    // A wrong id would write another activity's entry or past the arrays.
    if (id < GameScene::A1 || ActivityIndex(id) >= kActivityCount) {
        dv::AutomationPrintf("GameQuestionManager: activity id %u has no save entry", static_cast<unsigned>(id));
        return -1;
    }
    return static_cast<int>(ActivityIndex(id));
}

void GameQuestionManager::SetLevel(uint32_t level)
{
    // The save stores the level narrowed to uint8_t, so a level above 255 is stored modulo 256.
    dvfw::QuestionManager::SetLevel(level);
    const int index = SaveIndex();
    if (index >= 0)
        GameSaveGame::s_pSaveGame->SetData_ActivityLevel(index, static_cast<uint8_t>(level));
}

void GameQuestionManager::SetSublevelsPerLevel(uint32_t level, uint32_t count)
{
    // The count itself is not saved; only the sublevel the base holds after the change is written.
    dvfw::QuestionManager::SetSublevelsPerLevel(level, count);
    const int index = SaveIndex();
    if (index >= 0)
        GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(index, static_cast<uint8_t>(GetSublevel()));
}

void GameQuestionManager::SetMaxLevel(uint32_t max)
{
    dvfw::QuestionManager::SetMaxLevel(max);
    const int index = SaveIndex();
    // Both values are read back from the base after the call, so the save matches whatever level
    // and sublevel the base keeps once the maximum is set.
    if (index < 0)
        return;
    GameSaveGame::s_pSaveGame->SetData_ActivityLevel(index, static_cast<uint8_t>(GetLevel()));
    GameSaveGame::s_pSaveGame->SetData_ActivitySublevel(index, static_cast<uint8_t>(GetSublevel()));
}

void GameQuestionManager::SeqTally(GameActivityScene* scene, int points)
{
    // The wait step holds back the script's later steps until TallyScreenIsClosed returns true.
    Script()
        .CallWith<&GameActivityScene::ShowTallyScreen>(scene, points)
        .WaitUntil<&GameActivityScene::TallyScreenIsClosed>(scene);
}

void GameQuestionManager::CountAchievementGame(uint32_t& counter, uint32_t limit, uint8_t& given, uint8_t id)
{
    // With limit 3 and the counter at 0, games 1 to 3 raise it to 3 and award nothing. Game 4
    // finds counter == limit, awards, and sets given to 1, and every later game returns at the
    // given check. A limit of 0 awards on the first call.
    if (counter < limit) {
        ++counter;
        return;
    }
    if (given != 0)
        return;
    AwardAchievement(id);
    given = 1;
}

void GameQuestionManager::AwardAchievement(uint8_t id)
{
    // With no logger instance the award is dropped, and nothing else records it.
    if (dvfw::Logger::sm_pInstance != nullptr)
        dvfw::Logger::sm_pInstance->LogBadge(id);
}

}  // namespace game
