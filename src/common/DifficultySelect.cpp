/*
 * Builds the level-choice panel as a sprite listed in the given engine, with one menu button per
 * level, and queues the narrator's question after a half-second wait. A touch on a button triggers
 * it and queues the click, that level's confirmation and then the voice-over flag. Update advances
 * both the sprite and that sequencer, so the flag is set only after both clips have played.
 */
#include "src/common/DifficultySelect.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"

namespace game {

namespace {

// Sound categories: one for the question and confirmations, one for the button click.
constexpr uint32_t kNarration = 1;
constexpr uint32_t kClicks = 10;
constexpr int kQuestionDelayMs = 500;
constexpr const char* kQuestion = "QZNA0139";

struct LevelArt {
    const char* point;
    const char* button;
    const char* confirmation;
};
// Indexed by level: level i uses row i's button art, point name and confirmation clip.
constexpr LevelArt kLevelArt[DifficultySelect::kLevelCount] = {
    {"level1", "LevelSelect_Level1Btn", "QZNA0140"},
    {"level2", "LevelSelect_Level2Btn", "QZNA0141"},
    {"level3", "LevelSelect_Level3Btn", "QZNA0142"},
};

}  // namespace

DifficultySelect::DifficultySelect(dv::AnimDataMap& animData, dv::AnimationEngine& engine)
    : dv::TileAnimation(animData.GetAnimData("LevelSelect_Background")), m_pEngine(&engine)
{
    engine.AddAnimation(this);
    SetAnchor(dv::HashString("Origin"));
    SetPosition(dv::Real(), dv::Real());
    SetDepth(dv::Real(999));

    for (int i = 0; i < kLevelCount; ++i)
        m_levels[i].Create(engine, this, kLevelArt[i].button, kLevelArt[i].point, dv::Real(100),
                           uint32_t(i), true);

    dvfw::SeqScript(m_sequencer).Wait(kQuestionDelayMs).StreamingSound(kQuestion, true, kNarration);
}

DifficultySelect::~DifficultySelect()
{
    // The buttons follow, each taking its sprite out of the engine.
    m_pEngine->RemoveAnimation(this);
}

void DifficultySelect::Update(uint32_t ms)
{
    dv::TileAnimation::Update(ms);
    m_sequencer.Update(ms);
}

int DifficultySelect::StylusDown(dv::Vector2 point)
{
    for (int i = 0; i < kLevelCount; ++i) {
        dvfw::Button* button = m_levels[i].button;
        // Buttons are tested from level 0 upward, so where buttons overlap the lowest level hit
        // wins.
        if (!button->HitTest(point, true, true))
            continue;
        button->SetState("Trigger");
        dvfw::SeqScript(m_sequencer)
            .StreamingSound(m_sfx.menuSelect, false, kClicks)
            .StreamingSound(kLevelArt[i].confirmation, false, kNarration)
            .Call<&DifficultySelect::SetVoDone>(this);
        return i;
    }
    return -1;
}

void DifficultySelect::PlayHint()
{
    m_sequencer.Empty();
    // Only the question is queued again, with no wait before it.
    dvfw::SeqScript(m_sequencer).StreamingSound(kQuestion, false, kNarration);
}

}  // namespace game
