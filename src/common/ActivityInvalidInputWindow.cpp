/*
 * Runs the pop-up that shows which input to use. Open pauses the background music and the listed
 * sound categories, and Close resumes them. StylusIsInvalid and DPadIsInvalid take turns between
 * queuing a blink of the other input's hint and only playing a dead click. HandleInput keeps the
 * window open while the blink is queued, then has the bound scene close it. Update must run each
 * frame for the blink to advance.
 */
#include "src/common/ActivityInvalidInputWindow.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/SeqScript.h"
#include "src/common/ShellClips.h"
#include "src/common/GameActivityScene.h"
#include "src/common/PlayClipCopy.h"

namespace game {

namespace {

// Sound category of the click played on the turns that do not blink.
constexpr uint32_t kDeadClickCategory = 10;
// Four on/off cycles of 250 ms per half give 4 * 2 * 250 = 2000 ms of blinking.
constexpr uint32_t kBlinks = 4;
constexpr int kBlinkHalfMs = 250;

constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kIdleHighlight = dv::HashString("IdleHighlight");
constexpr uint32_t kShow = dv::HashString("Show");
constexpr uint32_t kBlank = dv::HashString("Blank");

// Categories 0, 8 and 12 keep playing while the hint shows.
constexpr uint32_t kPausedCategories[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};

// The one-argument Hold: frame 0 of the sequence, flips kept.
constexpr void (dv::TileAnimation::*kHold)(uint32_t) = &dv::TileAnimation::Hold;

}  // namespace

void ActivityInvalidInputWindow::Bind(dv::TileAnimation* dpadHint, dv::TileAnimation* stylusHint,
                                      GameActivityScene* scene)
{
    m_pDPadHint = dpadHint;
    m_pStylusHint = stylusHint;
    m_pScene = scene;
}

void ActivityInvalidInputWindow::Update(uint32_t ms)
{
    m_sequencer.Update(ms);
}

void ActivityInvalidInputWindow::Open()
{
    dv::Window::Open();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    // Without a sound manager the window still opens, but no sound is paused.
    if (sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    // Music that is stopped or already paused is left as it is.
    if (music != nullptr && music->IsPlaying() && !music->IsPaused())
        music->Pause();
    for (uint32_t category : kPausedCategories)
        sounds->Pause(category);
}

void ActivityInvalidInputWindow::Close()
{
    dv::Window::Close();
    // Drops any blink steps still queued, so the sequencer is empty after closing and a later
    // TakeTurn can start a new blink.
    m_sequencer.Empty();
    HideHints();
    dv::SoundManager* sounds = dv::SoundManager::sm_pInstance;
    if (sounds == nullptr)
        return;
    dv::StreamingSound* music = sounds->GetBackgroundMusic();
    if (music != nullptr && music->IsPlaying() && music->IsPaused())
        music->Resume();
    for (uint32_t category : kPausedCategories)
        sounds->Resume(category);
}

bool ActivityInvalidInputWindow::HandleInput()
{
    // The paused scene behind ignores what it is offered meanwhile.
    if (!m_sequencer.IsEmpty())
        return false;
    // Any input after the blink closes the window through the scene, which also resumes it.
    if (m_pScene != nullptr)
        m_pScene->CloseActivityInvalidInputWindow();
    return true;
}

void ActivityInvalidInputWindow::StylusIsInvalid()
{
    if (!TakeTurn(m_stylusToggle, m_pDPadHint))
        return;
    m_pDPadHint->Hold(kIdle);
    HideHints();
    QueueBlink(m_pDPadHint, kIdleHighlight, kIdle);
}

void ActivityInvalidInputWindow::DPadIsInvalid()
{
    if (!TakeTurn(m_dPadToggle, m_pStylusHint))
        return;
    HideHints();
    // The stylus picture blinks between Show and Blank, while the pad's blinks between
    // IdleHighlight and Idle.
    QueueBlink(m_pStylusHint, kShow, kBlank);
}

bool ActivityInvalidInputWindow::TakeTurn(bool& toggle, const dv::TileAnimation* hint)
{
    // A running blink or an unbound hint leaves the toggle unchanged and plays nothing.
    if (!m_sequencer.IsEmpty() || hint == nullptr)
        return false;
    // Starting from false, calls 1, 3 and 5 return true and blink, while calls 2 and 4 play the
    // dead click; each input kind keeps its own toggle.
    toggle = !toggle;
    if (toggle)
        return true;
    PlayClipCopy(ShellClip::kHintDeadClick, kDeadClickCategory);
    return false;
}

void ActivityInvalidInputWindow::QueueBlink(dv::TileAnimation* hint, uint32_t onSequence, uint32_t offSequence)
{
    // The whole blink is queued at once: shown, four held on/off pairs with their waits, then
    // hidden, so IsBlinking stays true until those steps have run.
    dvfw::SeqScript script(m_sequencer);
    script.CallWith<&dv::Animation::SetVisible>(hint, true);
    for (uint32_t i = 0; i < kBlinks; ++i) {
        script.CallWith<kHold>(hint, onSequence)
            .Wait(kBlinkHalfMs)
            .CallWith<kHold>(hint, offSequence)
            .Wait(kBlinkHalfMs);
    }
    script.CallWith<&dv::Animation::SetVisible>(hint, false);
}

void ActivityInvalidInputWindow::HideHints()
{
    // The null checks cover a window closed or hidden before Bind.
    if (m_pDPadHint != nullptr)
        m_pDPadHint->SetVisible(false);
    if (m_pStylusHint != nullptr)
        m_pStylusHint->SetVisible(false);
}

}  // namespace game
