/*
 * Runs the art-studio menu: four buttons, a queued script of narration and button prompts, and a
 * scene ending once a choice is made. Open queues either the one-time introduction, which prompts
 * each tool in turn around its clip, or a welcome tagged with its own id. During the welcome the
 * tools show their prompt look until a queued ClearButtons returns them to "Active". HandleInput
 * routes hardware buttons and touches. A touch on an enabled button selects, triggers and
 * activates it, and Activate cuts the welcome, locks input and queues the ending with the chosen
 * tool's narration.
 */
#include "src/common/menus/ArtStudio.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/menus/MenuSave.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

// The id the welcome carries, so that an activation can cut it alone.
constexpr uint32_t kWelcomeId = 1;

}  // namespace

ArtStudio::ArtStudio(bool firstVisit, const char*, const char*)
    : Menu(nullptr, "M7_Background"), m_firstVisit(firstVisit)
{
    SetScreen(dv::ScreenManager::Get());
    // The tools sit at depth zero and the back button at 100; every button is created enabled.
    m_owned[kFreeDraw].Create(*this, "M7_FreeDraw", "freeDraw", dv::Real(), eFreeDraw, true);
    m_owned[kMelodyMaker].Create(*this, "M7_MelodyMaker", "melody", dv::Real(), eMelodyMaker, true);
    m_owned[kColouringBook].Create(*this, "M7_ColoringBook", "colorBook", dv::Real(),
                                   eColouringBook, true);
    m_owned[kBack].Create(*this, "BackButton", "Back", dv::Real(100), eBack, true);

    dvfw::Button* const freeDraw = m_owned[kFreeDraw].button;
    dvfw::Button* const melody = m_owned[kMelodyMaker].button;
    dvfw::Button* const colouring = m_owned[kColouringBook].button;
    dvfw::Button* const back = m_owned[kBack].button;
    // Neighbours for pad movement, in LinkButton's own order.
    LinkButton(*this, freeDraw, colouring, colouring, melody, melody);
    LinkButton(*this, melody, freeDraw, colouring, freeDraw, freeDraw);
    LinkButton(*this, colouring, colouring, colouring, melody, melody);
    LinkButton(*this, back, colouring, freeDraw, colouring, melody);
}

dvfw::Button* ArtStudio::GetButton(ButtonId id) const
{
    // Ids run one above the slots: eBack (4) maps to slot 3, while 0 or any id past eBack gives
    // null.
    return id >= eFreeDraw && id <= eBack ? m_owned[id - eFreeDraw].button : nullptr;
}

// A pause of m_gapMs (200 ms unless changed) between queued clips.
void ArtStudio::QueueWait() { Script().Wait(int(m_gapMs)); }

void ArtStudio::QueueNarration(const std::string& clip, uint32_t id)
{
    // A non-zero id tags the item so that TerminateItemID can cut it alone; 0 leaves it untagged.
    Script().StreamingSound(clip, false, MenuSound::kNarration, dvfw::SeqScript::kSoundPriority,
                            id);
}

void ArtStudio::QueuePrompt(dvfw::Button* button)
{
    // The prompt runs when the script reaches it, not when it is queued.
    Script().CallWith<&dvfw::Menu::Prompt>(this, button);
}

// The first prompt starts the button's "Prompt" look, the second returns it to its state's.
void ArtStudio::QueuePromptedClip(dvfw::Button* button, const std::string& clip)
{
    QueuePrompt(button);
    QueueNarration(clip, 0);
    QueuePrompt(button);
    QueueWait();
}

void ArtStudio::Open()
{
    dv::Window::Open();
    QueueWait();
    // Heard once queued, even if the child leaves before its end.
    if (MenuSave::TakeArtStudioIntro()) {
        // The tools are introduced as free draw, colouring book, then melody maker, which is not
        // the slot order.
        QueueNarration(m_dialogue.intro1, 0);
        QueueWait();
        QueueNarration(m_dialogue.intro2, 0);
        QueueWait();
        QueuePromptedClip(m_owned[kFreeDraw].button, m_dialogue.introFreeDraw);
        QueuePromptedClip(m_owned[kColouringBook].button, m_dialogue.introColouringBook);
        QueuePromptedClip(m_owned[kMelodyMaker].button, m_dialogue.introMelodyMaker);
        QueueNarration(m_dialogue.introLast, 0);
        // The introduction replaces the welcome, so on this path the tools are not given the
        // prompt look all at once.
        return;
    }
    // Slots 0 to 2 are the three tools; the back button keeps its look.
    for (uint32_t slot = kFreeDraw; slot <= kColouringBook; ++slot)
        m_owned[slot].button->SetState("Prompt");
    QueueNarration(m_dialogue.welcome, kWelcomeId);
    // Queued after the welcome so the prompt looks last as long as the welcome plays.
    Script().Call<&ArtStudio::ClearButtons>(this);
}

void ArtStudio::ClearButtons()
{
    for (uint32_t slot = kFreeDraw; slot <= kColouringBook; ++slot)
        m_owned[slot].button->SetState("Active");
}

bool ArtStudio::HandleInput()
{
    // Locked input is reported as unhandled; Activate locks it, and only its fallback case unlocks
    // it again.
    if (IsInputLocked())
        return false;
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (triggered & dv::kButtonB) {
        PlayClipCopy(ShellClip::kBack, MenuSound::kButton);
        return Menu::HandleInput();
    }
    if (triggered & dv::kButtonHint) {
        // Emptying first cuts any narration or prompt still queued before the hint clip is queued.
        m_sequencer.Empty();
        Script().StreamingSound(m_sfx.hintButton, true, MenuSound::kButton);
        return Menu::HandleInput();
    }
    if (triggered & dv::kButtonMenu) {
        PlayClipCopy(ShellClip::kHome, MenuSound::kButton);
        // Home leaves at once without passing through the base menu.
        Back();
        return true;
    }
    if (triggered & kPadAndShoulders) {
        // The pad only ever makes the first choice; it never moves the selection further.
        if (GetSelected() == nullptr)
            Select(m_owned[kFreeDraw].button);
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
        return true;
    }
    const dv::Screen::MultiTouchState* touch = dvfw::FirstTouch(*this);
    // Only the moment of a press acts here; a release, or no touch at all, goes to the base menu.
    if (touch == nullptr || !touch->pressed)
        return Menu::HandleInput();
    dvfw::Button* const button = FindButton(touch->startPosition);
    if (button == nullptr) {
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
        return true;
    }
    if (button->IsEnabled())
        Select(button);
    else
        Invalid(button);
    // Activation follows only when the touched button became the selection.
    if (GetSelected() == button) {
        Trigger();
        Activate();
    }
    return true;
}

void ArtStudio::Activate()
{
    Menu::Activate();
    LockInput();
    m_sequencer.TerminateItemID(kWelcomeId, true);
    const std::string* narration = nullptr;
    const int32_t id = GetSelectedId();
    switch (id) {
    case eFreeDraw: narration = &m_dialogue.freeDraw; break;
    case eMelodyMaker: narration = &m_dialogue.melodyMaker; break;
    case eColouringBook: narration = &m_dialogue.colouringBook; break;
    case eBack: break;
    // Any other id undoes the lock and queues nothing.
    default: UnlockInput(); return;
    }
    // The tools take the "Trigger" look; the back button is handed to QueueEnding instead.
    if (narration != nullptr)
        GetSelected()->SetState("Trigger");
    m_sequencer.Empty();
    MenuScene::QueueEnding(m_sequencer, id == int32_t(eBack) ? m_owned[kBack].button : nullptr,
                           m_sfx.menuSelect, narration, MenuSound::kNarration);
}

void ArtStudio::Back()
{
    // Keeps a second exit, such as Home after an activation, from ending the scene again.
    if (MenuScene::IsChanging())
        return;
    Pause();
    MenuScene::End(dvfw::ExitReason::eFinished);
}

}  // namespace game
