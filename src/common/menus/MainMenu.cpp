/*
 * Builds the hub's four buttons, queues a tour of them on a first visit, and announces a new
 * unlock or badge once per save flag, each clip with its button in "Prompt". B or the hint button
 * stops whatever is queued and replays the menu's prompt. A touch selects and activates in one
 * step. Activation empties the sequencer, locks input, marks the chosen button "Trigger", and
 * queues the scene ending with its narration.
 */
#include "src/common/menus/MainMenu.h"

#include "engine/graphics/ScreenManager.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameScene.h"
#include "src/common/menus/MenuSave.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

MainMenu::MainMenu(bool firstVisit, bool newBadges, bool newMods, const char*, const char*)
    : Menu(nullptr, "M1_Background"), m_firstVisit(firstVisit), m_newBadges(newBadges), m_newMods(newMods)
{
    SetScreen(dv::ScreenManager::Get());
    const dv::Real depth;
    m_owned[kStory].Create(*this, "M1_StoryButton", "Story", depth, eStory, true);
    m_owned[kActivity].Create(*this, "M1_ActivityButton", "Activity", depth, eActivity, true);
    m_owned[kArtStudio].Create(*this, "M1_ArtStudioButton", "ArtStudio", depth, eArtStudio, true);
    m_owned[kBadges].Create(*this, "M1_BadgeButton", "Badges", depth, eBadges, true);

    dvfw::Button* const activity = m_owned[kActivity].button;
    dvfw::Button* const story = m_owned[kStory].button;
    dvfw::Button* const artStudio = m_owned[kArtStudio].button;
    dvfw::Button* const badges = m_owned[kBadges].button;
    // Each button is linked to two others, each named twice; for example, activity moves only to
    // badges or the art studio.
    LinkButton(*this, activity, badges, badges, artStudio, artStudio);
    LinkButton(*this, story, artStudio, artStudio, badges, badges);
    LinkButton(*this, artStudio, story, story, activity, activity);
    LinkButton(*this, badges, activity, activity, story, story);
}

void MainMenu::Open()
{
    dv::Window::Open();
    // The tour is queued first, so any announcements play after it.
    if (m_firstVisit)
        QueueTour();
    // Taking clears the save flag, so each announcement is heard only once per time it is set.
    if (MenuSave::TakeNewUnlock())
        QueuePrompted(m_owned[kArtStudio].button, m_dialogue.newUnlock, MenuSound::kNarration);
    if (MenuSave::TakeNewBadge())
        QueuePrompted(m_owned[kBadges].button, m_badgeSfx, MenuSound::kEffect);
}

void MainMenu::QueueTour()
{
    // A player who has never left the main menu hears the whole tour before touching anything.
    const bool neverLeft = MenuSave::SceneCount(GameScene::MainMenu) == 0;
    if (neverLeft)
        LockInput();
    const struct {
        Slot               slot;
        const std::string& clip;
    } tour[] = {{kStory, m_dialogue.tourStory},
                {kActivity, m_dialogue.tourActivity},
                {kArtStudio, m_dialogue.tourArtStudio},
                {kBadges, m_dialogue.tourBadges}};
    for (const auto& stop : tour) {
        // With a 200 ms gap and four stops, 800 ms of waiting is spread between the clips.
        Script().Wait(int(m_tourGap));
        QueuePrompted(m_owned[stop.slot].button, stop.clip, MenuSound::kNarration);
    }
    // Unlocking is queued behind the last stop, so input returns only when the whole tour has
    // played.
    if (neverLeft)
        Script().Call<&dvfw::Menu::UnlockInput>(this);
}

// The button shows "Prompt" while the clip plays, then its state again.
void MainMenu::QueuePrompted(dvfw::Button* button, const std::string& clip, uint32_t category)
{
    Script()
        .CallWith<&dvfw::Menu::Prompt>(this, button)
        .StreamingSound(clip, false, category)
        .CallWith<&dvfw::Menu::Prompt>(this, button);
}

bool MainMenu::HandleInput()
{
    // While locked, the base handler is not consulted at all.
    if (IsInputLocked())
        return false;
    const uint32_t triggered = dvfw::TriggeredButtons();

    // B or hint plays the back click or the hint sound, then the badges prompt if Badges is
    // selected, or the general prompt otherwise. The input still reaches the base handler, whose
    // Back here does nothing.
    if ((triggered & (dv::kButtonB | dv::kButtonHint)) != 0) {
        // Stops the tour or a prompt and says what the menu is for again.
        m_sequencer.Empty();
        Script()
            .StreamingSound((triggered & dv::kButtonB) != 0 ? ShellClip::kBack : m_sfx.hintButton,
                            true, MenuSound::kButton)
            .StreamingSound(GetSelectedId() == eBadges ? m_dialogue.badgesPrompt
                                                       : m_dialogue.prompt,
                            true, MenuSound::kNarration);
        return Menu::HandleInput();
    }
    if ((triggered & (dv::kButtonA | kPadAndShoulders)) != 0) {
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
        return Menu::HandleInput();
    }
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    // A pressed touch is handled entirely here and never reaches the base handler.
    if (touch != nullptr && touch->pressed) {
        HandleTouch(*touch);
        return true;
    }
    return Menu::HandleInput();
}

void MainMenu::HandleTouch(const dv::Screen::MultiTouchState& touch)
{
    // The button is looked up where the touch began, not where it is now.
    dvfw::Button* touched = FindButton(touch.startPosition);
    if (touched == nullptr) {
        // A touch on empty space only clicks.
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
        return;
    }
    if (touched->IsEnabled())
        Select(touched);
    else
        Invalid(touched);
    // Activation follows only when the touched button ends up as the selection, so one touch both
    // selects and activates.
    if (touched == GetSelected()) {
        Trigger();
        Activate();
    }
}

void MainMenu::Activate()
{
    // An activation cuts the tour and any prompt short.
    m_sequencer.Empty();
    Menu::Activate();
    // No further input is taken until the scene ends.
    LockInput();
    const std::string* narration = nullptr;
    // eMicroMods has no button here, so it falls to the default case with no narration.
    switch (GetSelectedId()) {
    case eActivity: narration = &m_dialogue.activity; break;
    case eStory: narration = &m_dialogue.story; break;
    case eArtStudio: narration = &m_dialogue.artStudio; break;
    case eBadges: narration = &m_dialogue.badges; break;
    default: break;
    }
    if (narration != nullptr)
        GetSelected()->SetState("Trigger");
    // No button is ever handed over here; only the select sound and the narration are passed.
    MenuScene::QueueEnding(m_sequencer, nullptr, m_sfx.menuSelect, narration, MenuSound::kNarration,
                           true);
}

}  // namespace game
