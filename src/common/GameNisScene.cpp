/*
 * Provides the shared behaviour of the game's cut-scenes. It plays a click when a scene is skipped
 * and on the listed buttons. It holds the main animation and queues narration and sequences into
 * the framework's sequencer. Sprite ties an animation and the data it owns to an engine for as
 * long as the sprite exists. The static save accessors read and write the story-wing records and
 * the mystery flag in the global save. They act as empty when no save is loaded or the wing is
 * outside the story range.
 */
#include "src/common/GameNisScene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"
#include "src/common/ShellClips.h"

namespace game {

namespace {

// The cut-scenes name the click's file.
const std::string kClickFile = std::string(ShellClip::kDefaultClick) + ".ogg";
// The D-pad, B and Hint click even when they skip nothing.
constexpr uint32_t kClickButtons = 0x3 | 0xC | 0x20 | 0x200;

}  // namespace

// Members are built in declaration order, so the data exists before the animation that points at
// it. They are destroyed in reverse order, so the animation goes first. The engine reference must
// outlive the sprite.
GameNisScene::Sprite::Sprite(const char* name, uint32_t heldSequence, dv::AnimationEngine& engine)
    : m_engine(engine),
      m_pData(std::make_unique<dv::TileAnimData>(name, false, false)),
      m_pAnimation(std::make_unique<dv::TileAnimation>(m_pData.get()))
{
    m_pAnimation->Hold(heldSequence);
    m_pAnimation->SetDepth(dv::kRealOne);
    m_engine.AddAnimation(m_pAnimation.get());
}

GameNisScene::Sprite::~Sprite()
{
    // The destructor body runs before the members are destroyed, so the engine drops the animation
    // while it is still alive.
    m_engine.RemoveAnimation(m_pAnimation.get());
}

GameNisScene::GameNisScene(const char* name) : dvfw::NisScene(name, nullptr) {}

void GameNisScene::Skip()
{
    // The click is started before the base skip, so it plays even as the scene ends.
    PlayClipCopy(kClickFile, GameSoundManager::kCutSceneSkip);
    dvfw::NisScene::Skip();
}

bool GameNisScene::HandleInput(dvfw::NisView& view)
{
    // The base handles the input first. The click then depends only on which buttons were pressed,
    // not on whether anything was skipped. The result is always true.
    dvfw::NisScene::HandleInput(view);
    if ((dvfw::TriggeredButtons() & kClickButtons) != 0)
        PlayClipCopy(kClickFile, GameSoundManager::kCutSceneSkip);
    return true;
}

void GameNisScene::HoldMain(uint32_t sequenceHash)
{
    m_pMain->Hold(sequenceHash);
}

void GameNisScene::BeginScript()
{
    // Clears any steps left over from an earlier run, so a replayed script starts fresh.
    if (!m_sequencer.IsEmpty())
        m_sequencer.Empty();
}

void GameNisScene::SeqSay(const char* clip)
{
    SeqStreamingSound(clip, false, kNarrationCategory);
}

void GameNisScene::SeqShow(const char* sequence)
{
    // The sequence name is hashed at run time on every call.
    SeqAnim(m_pMain, dv::HashString(sequence), true);
}

// Save

namespace {

// The wing's record, or null for a wing without one or without a save.
StoryWingInfo* WingRecord(int32_t wing)
{
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // The range check keeps the index inside storyWing; for example, wing 7 returns null before
    // the array is touched.
    if (save == nullptr || !GameNisScene::IsStoryWing(wing))
        return nullptr;
    return &save->Data().storyWing[wing];
}

}  // namespace

uint32_t GameNisScene::SavedStep(int32_t wing)
{
    const StoryWingInfo* record = WingRecord(wing);
    // With no record the step reads 0, the same as a wing that has not started.
    return record != nullptr ? record->step : 0;
}

uint32_t GameNisScene::SavedVariant(int32_t wing)
{
    const StoryWingInfo* record = WingRecord(wing);
    // Any nonzero stored value reads as 1; for example, a stored 7 reads 1.
    return record != nullptr && record->variant != 0 ? 1 : 0;
}

void GameNisScene::SaveVariant(int32_t wing, uint32_t variant)
{
    if (StoryWingInfo* record = WingRecord(wing))
        record->variant = variant != 0 ? 1 : 0;
}

bool GameNisScene::MysteryIntroSeen()
{
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // With no save loaded, the intro counts as unseen.
    return save != nullptr && save->Data().mysteryIntroSeen != 0;
}

void GameNisScene::SetMysteryIntroSeen()
{
    if (GameSaveGame* save = GameSaveGame::s_pSaveGame)
        save->Data().mysteryIntroSeen = 1;
}

}  // namespace game
