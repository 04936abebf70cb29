/*
 * Builds the menu of free-play activities from a table of button rows, enables each activity once
 * the save counts a visit of its scene or the unlock-all setting is on, and queues an opening
 * narration. HandleInput plays clicks or the hint itself before handing the rest to the base menu.
 * An activated button takes its look, locks input and queues the scene's ending with its
 * narration. From then on the activation flag keeps Back from ending the scene a second way.
 */
#include "src/common/menus/ActivityPicker.h"

#include "engine/graphics/ScreenManager.h"
#include "framework/scene/SceneData.h"
#include "framework/ui/Button.h"
#include "framework/ui/PlayerInput.h"
#include "src/common/GameScene.h"
#include "src/common/menus/MenuSave.h"
#include "src/common/menus/MenuScreen.h"

namespace game {

namespace {

// The buttons slot by slot, with the scene whose visits unlock each activity (0: always open).
struct ButtonRow {
    uint32_t    id;
    const char* anim;
    const char* point;
    uint32_t    unlockScene;
};
// Row order must match the Slot enum, since one slot index reads both this table and m_owned; the
// static_assert below checks only the count.
const ButtonRow kButtonRows[] = {
    {ActivityPicker::eTune, "M2_A2Button", "A2", GameScene::A2},
    {ActivityPicker::eCatcher, "M2_A3Button", "A3", GameScene::A3},
    {ActivityPicker::ePuzzle, "M2_A4Button", "A4", GameScene::A4},
    {ActivityPicker::eDrawing, "M2_A5Button", "A5", GameScene::A5},
    {ActivityPicker::eArtStudio, "M2_A8Button", "A8", GameScene::A8},
    {ActivityPicker::eBack, "BackButton", "BackButton", 0},
};

constexpr int kOpeningWait = 500;  // ms

}  // namespace

ActivityPicker::ActivityPicker(const char*, const char*) : Menu(nullptr, "M2_Background")
{
    SetScreen(dv::ScreenManager::Get());
    const dv::Real depth(100);
    static_assert(sizeof kButtonRows / sizeof kButtonRows[0] == kButtonCount, "a row a slot");
    for (uint32_t slot = 0; slot < kButtonCount; ++slot) {
        const ButtonRow& row = kButtonRows[slot];
        // Only rows with no unlock scene (here the back button) are created enabled; the rest wait
        // for the loop below.
        m_owned[slot].Create(*this, row.anim, row.point, depth, row.id, row.unlockScene == 0);
    }

    dvfw::Button* const tune = m_owned[kTune].button;
    dvfw::Button* const catcher = m_owned[kCatcher].button;
    dvfw::Button* const puzzle = m_owned[kPuzzle].button;
    dvfw::Button* const drawing = m_owned[kDrawing].button;
    dvfw::Button* const artStudio = m_owned[kArtStudio].button;
    dvfw::Button* const back = m_owned[kBack].button;
    // Each call gives a button its four neighbours for pad movement, in LinkButton's own order.
    LinkButton(*this, tune, drawing, drawing, puzzle, puzzle);
    LinkButton(*this, catcher, artStudio, puzzle, drawing, drawing);
    LinkButton(*this, puzzle, catcher, artStudio, drawing, tune);
    LinkButton(*this, drawing, tune, tune, puzzle, artStudio);
    LinkButton(*this, artStudio, puzzle, catcher, tune, tune);
    LinkButton(*this, back, tune, drawing, artStudio, artStudio);

    const bool unlockAll = SettingOn("Unlock All Games");
    for (uint32_t slot = 0; slot < kButtonCount; ++slot) {
        const uint32_t scene = kButtonRows[slot].unlockScene;
        // The back row is skipped because it is already enabled. For example, with the setting off
        // and no visit of the puzzle's scene counted, the puzzle stays disabled and a press on it
        // reaches Invalid.
        if (scene != 0 && (unlockAll || MenuSave::SceneCount(scene) != 0))
            m_owned[slot].button->Enable();
    }

    // The narration is only a queued item for its first half second, so Invalid or an activation
    // can still drop or follow it.
    Script().Wait(kOpeningWait).StreamingSound(m_dialogue.opening, true, MenuSound::kNarration);
}

bool ActivityPicker::HandleInput()
{
    // No lock test here: after an activation B and Home still click, and Back does nothing.
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (MenuScreen::BackOnHomeOrB(*this, triggered))
        return true;
    // The hint press is used up here and never reaches the base menu.
    if ((triggered & dv::kButtonHint) != 0) {
        PlayClipCopy(m_sfx.hintButton, MenuSound::kClick);
        return true;
    }
    // A, the pad and the shoulders only add a click; the press still goes on to the base menu.
    if ((triggered & (dv::kButtonA | kPadAndShoulders)) != 0)
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
    return Menu::HandleInput();
}

void ActivityPicker::Back()
{
    // After an activation the queued ending closes the scene, so a later back request is ignored.
    if (!m_activated)
        MenuScene::End(dvfw::ExitReason::eFinished);
}

void ActivityPicker::Invalid(dvfw::Button* button)
{
    Menu::Invalid(button);
    // A locked activity answers with silence, and the opening narration is dropped if it has
    // not begun.
    m_sequencer.Empty();
}

void ActivityPicker::Activate()
{
    Menu::Activate();
    LockInput();
    const std::string* narration = nullptr;
    const int32_t id = GetSelectedId();
    switch (id) {
    case eTune: narration = &m_dialogue.tune; break;
    case eCatcher: narration = &m_dialogue.catcher; break;
    case ePuzzle: narration = &m_dialogue.puzzle; break;
    case eDrawing: narration = &m_dialogue.drawing; break;
    case eArtStudio: narration = &m_dialogue.artStudio; break;
    default: break;
    }
    // Only the five activities take the "Trigger" look; the back button is handed to QueueEnding
    // instead.
    if (narration != nullptr)
        GetSelected()->SetState("Trigger");
    // Not emptied first: an activation in the first half second follows the opening.
    MenuScene::QueueEnding(m_sequencer, id == eBack ? GetSelected() : nullptr, m_sfx.menuSelect,
                           narration, MenuSound::kNarration, true);
    // Set after the ending is queued; Back reads it.
    m_activated = true;
}

}  // namespace game
