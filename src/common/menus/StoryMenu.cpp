/*
 * Builds the story menu from the kRows table and links the pad directions for either layout. The
 * gallery button is added only when everything is unlocked or the mystery is solved. Open picks
 * the opening clips from the saved wing progress and starts an inactivity prompt on
 * m_promptSequencer, which Update runs beside the menu. HandleInput deals with B/Home, hint and
 * clicks before the base menu does. Activate stops the prompt and passes the chosen button, its
 * narration and the select sound to MenuScene::QueueEnding.
 */
#include "src/common/menus/StoryMenu.h"

#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/menus/MenuSave.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

// Presses that play the default click before the base menu handles them; B, Home and hint are
// dealt with earlier.
constexpr uint32_t kPressesThatClick = dv::kButtonA | dv::kButtonUp | dv::kButtonDown |
                                       dv::kButtonLeft | dv::kButtonRight |
                                       dv::kButtonLeftShoulder | dv::kButtonRightShoulder;
const dv::Real kButtonDepth(100);
constexpr int kFirstPromptMs = 10000;
constexpr int kNextPromptMs = 30000;

struct ButtonRow {
    uint32_t id;
    const char* data;
    const char* point;
    int32_t wing;  // -1: no wing record
};
// Rows are in Slot order, and each id is its slot plus one, which Activate relies on. Wing indexes
// 0 to 4 are the ones passed to the save queries and match the order of Open's nextClips.
const ButtonRow kRows[] = {
    {StoryMenu::eBack, "BackButton", "Back", -1},
    {StoryMenu::eBlue, "M6_BlueButton", "Blue", 0},
    {StoryMenu::eGallery, "M6_GalleryButton", "Gallery", -1},
    {StoryMenu::eGreen, "M6_GreenButton", "Green", 1},
    {StoryMenu::eMagenta, "M6_MagentaButton", "Magenta", 2},
    {StoryMenu::eOrange, "M6_OrangeButton", "Orange", 3},
    {StoryMenu::eYellow, "M6_YellowButton", "Yellow", 4},
};

}  // namespace

StoryMenu::StoryMenu(const char*, const char*)
    : Menu(nullptr, "M6_Background")
{
    SetScreen(dv::ScreenManager::Get());
    const bool unlockAll = SettingOn("Unlock All Unlockables");
    const bool gallery = unlockAll || MenuSave::IsMysterySolved();
    for (uint32_t slot = 0; slot < kButtonCount; ++slot) {
        // Without the gallery its slot keeps a null button, which the gallery link check, the
        // enabling loop and GetButton all test for.
        if (slot == kGallery && !gallery)
            continue;
        m_owned[slot].Create(*this, kRows[slot].data, kRows[slot].point, kButtonDepth,
                             kRows[slot].id, slot == kBack);
    }

    dvfw::Button* const back = m_owned[kBack].button;
    dvfw::Button* const blue = m_owned[kBlue].button;
    dvfw::Button* const green = m_owned[kGreen].button;
    dvfw::Button* const magenta = m_owned[kMagenta].button;
    dvfw::Button* const orange = m_owned[kOrange].button;
    dvfw::Button* const yellow = m_owned[kYellow].button;
    if (dvfw::Button* const galleryButton = m_owned[kGallery].button) {
        // The two layouts differ only around the gallery; without it, its neighbours orange, green
        // and yellow are linked to each other instead.
        LinkButton(*this, magenta, orange, blue, yellow, yellow);
        LinkButton(*this, blue, magenta, orange, green, green);
        LinkButton(*this, galleryButton, green, yellow, orange, orange);
        LinkButton(*this, green, yellow, galleryButton, blue, blue);
        LinkButton(*this, yellow, galleryButton, green, magenta, magenta);
        LinkButton(*this, orange, blue, magenta, galleryButton, galleryButton);
    } else {
        LinkButton(*this, magenta, orange, blue, yellow, yellow);
        LinkButton(*this, blue, magenta, orange, green, green);
        LinkButton(*this, orange, blue, magenta, green, green);
        LinkButton(*this, green, yellow, yellow, blue, blue);
        LinkButton(*this, yellow, green, green, magenta, magenta);
    }
    LinkButton(*this, back, green, yellow, orange, orange);

    for (uint32_t slot = kBlue; slot < kButtonCount; ++slot) {
        if (m_owned[slot].button != nullptr)
            m_owned[slot].button->Enable();
    }
    for (uint32_t slot = kBlue; slot < kButtonCount; ++slot) {
        // The gallery row has wing -1 and is skipped, so only wing buttons can get "Solved".
        if (kRows[slot].wing >= 0 && MenuSave::IsWingCompleted(uint32_t(kRows[slot].wing)))
            m_owned[slot].button->SetState("Solved");
    }
}

StoryMenu::~StoryMenu()
{
    m_promptSequencer.Empty();
}

dvfw::Button* StoryMenu::GetButton(ButtonId id) const
{
    for (const MenuButton& owned : m_owned) {
        if (owned.button != nullptr && owned.button->m_id == id)
            return owned.button;
    }
    return nullptr;
}

void StoryMenu::Open()
{
    dv::Window::Open();
    // When no wing has just been finished, only the welcome, played as a copy, and the prompt
    // timer start.
    if (!MenuSave::TakeWingFinished()) {
        Script().StreamingSound(m_dialogue.welcome, true, MenuSound::kButton);
        SetupDelay();
        return;
    }
    uint32_t completed = 0;
    int32_t next = -1;
    // Counts completed wings and keeps the lowest unfinished one. For example, with wings 0 and 2
    // done, completed is 2, so progress[1] plays; next is 1, so the green clip follows.
    for (uint32_t wing = 0; wing < MenuSave::kStoryWingCount; ++wing) {
        if (MenuSave::IsWingCompleted(wing))
            ++completed;
        else if (next < 0)
            next = int32_t(wing);
    }
    if (completed >= 1 && completed <= 4)
        Script().StreamingSound(m_dialogue.progress[completed - 1], false, MenuSound::kButton);
    const std::string* const nextClips[MenuSave::kStoryWingCount] = {
        &m_dialogue.nextBlue, &m_dialogue.nextGreen, &m_dialogue.nextMagenta,
        &m_dialogue.nextOrange, &m_dialogue.nextYellow};
    if (next >= 0)
        Script().StreamingSound(*nextClips[next], false, MenuSound::kButton);
    else
        Script().StreamingSound(m_dialogue.welcome, true, MenuSound::kButton);
    SetupDelay();
}

void StoryMenu::QueuePrompt(int waitMs)
{
    // The Call at the end queues the next pass with 30 s, so the prompt repeats until
    // m_promptSequencer is emptied in Activate or the destructor.
    dvfw::SeqScript(m_promptSequencer)
        .Wait(waitMs)
        .StreamingSound(m_dialogue.prompt, false, MenuSound::kNarration)
        .Call<&StoryMenu::ContinueDelay>(this);
}

void StoryMenu::SetupDelay() { QueuePrompt(kFirstPromptMs); }

void StoryMenu::ContinueDelay() { QueuePrompt(kNextPromptMs); }

void StoryMenu::Update(uint32_t ms)
{
    Menu::Update(ms);
    // The prompt runs on while the menu is paused.
    m_promptSequencer.Update(ms);
}

bool StoryMenu::HandleInput()
{
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (MenuScreen::BackOnHomeOrB(*this, triggered))
        return true;
    if (triggered & dv::kButtonHint) {
        PlayClipCopy(ShellClip::kHint, MenuSound::kButton);
        return true;
    }
    // Unlike the hint, these clicks do not consume the press: the base menu still moves or
    // activates with it.
    if (triggered & kPressesThatClick)
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
    return Menu::HandleInput();
}

void StoryMenu::Activate()
{
    Menu::Activate();
    LockInput();
    m_promptSequencer.Empty();
    const std::string* narration = nullptr;
    dvfw::Button* const selected = GetSelected();
    const int32_t id = GetSelectedId();
    const std::string* const wingClips[] = {&m_dialogue.blue,   nullptr,
                                            &m_dialogue.green,  &m_dialogue.magenta,
                                            &m_dialogue.orange, &m_dialogue.yellow};
    if (id >= int32_t(eBlue) && id <= int32_t(eYellow) && selected != nullptr) {
        // For example, eGreen (4) gives slot 3, kGreen, and wingClips[2], the green clip. The
        // gallery (3) gets no narration and, having no wing, the plain "Trigger" state.
        const uint32_t slot = uint32_t(id) - 1;  // ids follow the creation order
        narration = wingClips[id - eBlue];
        const bool solved =
            kRows[slot].wing >= 0 && MenuSave::IsWingCompleted(uint32_t(kRows[slot].wing));
        selected->SetState(solved ? "TriggerSolved" : "Trigger");
    }
    // Only the back id passes the back button, which gets the back click and its Trigger state.
    // Every other choice gets the select sound, which is waited for before its narration.
    MenuScene::QueueEnding(m_sequencer, id == int32_t(eBack) ? m_owned[kBack].button : nullptr,
                           m_sfx.menuSelect, narration, MenuSound::kButton);
}

void StoryMenu::Back()
{
    // A Back during a fade or transition is dropped instead of ending the scene again.
    if (MenuScene::IsChanging())
        return;
    Pause();
    MenuScene::End(dvfw::ExitReason::eFinished);
}

void StoryMenu::Invalid(dvfw::Button* button)
{
    Menu::Invalid(button);
    m_sequencer.Empty();
}

}  // namespace game
