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

// The buttons by id - 1, with the scene whose visits unlock each activity (0: always open).
struct ButtonRow {
    const char* anim;
    const char* point;
    uint32_t    unlockScene;
};
const ButtonRow kButtonRows[] = {
    {"M2_A2Button", "A2", GameScene::A2},
    {"M2_A3Button", "A3", GameScene::A3},
    {"M2_A4Button", "A4", GameScene::A4},
    {"M2_A5Button", "A5", GameScene::A5},
    {"M2_A8Button", "A8", GameScene::A8},
    {"BackButton", "BackButton", 0},
};

constexpr int kOpeningWait = 500;  // ms

}  // namespace

ActivityPicker::ActivityPicker(const char*, const char*) : Menu(nullptr, "M2_Background")
{
    SetScreen(dv::ScreenManager::Get());
    const dv::Real depth(100);
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        const ButtonRow& row = kButtonRows[i];
        m_buttons[i].Create(*this, row.anim, row.point, depth, i + 1, row.unlockScene == 0);
    }

    dvfw::Button* const tune = m_buttons[eTune - 1].button;
    dvfw::Button* const catcher = m_buttons[eCatcher - 1].button;
    dvfw::Button* const puzzle = m_buttons[ePuzzle - 1].button;
    dvfw::Button* const drawing = m_buttons[eDrawing - 1].button;
    dvfw::Button* const artStudio = m_buttons[eArtStudio - 1].button;
    dvfw::Button* const back = m_buttons[eBack - 1].button;
    LinkButton(*this, tune, drawing, drawing, puzzle, puzzle);
    LinkButton(*this, catcher, artStudio, puzzle, drawing, drawing);
    LinkButton(*this, puzzle, catcher, artStudio, drawing, tune);
    LinkButton(*this, drawing, tune, tune, puzzle, artStudio);
    LinkButton(*this, artStudio, puzzle, catcher, tune, tune);
    LinkButton(*this, back, tune, drawing, artStudio, artStudio);

    const bool unlockAll = SettingOn("Unlock All Games");
    for (uint32_t i = 0; i < kButtonCount; ++i) {
        const uint32_t scene = kButtonRows[i].unlockScene;
        if (scene != 0 && (unlockAll || MenuSave::SceneCount(scene) != 0))
            m_buttons[i].button->Enable();
    }

    Script().Wait(kOpeningWait);
    QueueClip(m_sequencer, m_dialogue.opening, MenuSound::kNarration, false);
}

bool ActivityPicker::HandleInput()
{
    // No lock test here: after an activation B and Home still click, and Back does nothing.
    const uint32_t triggered = dvfw::TriggeredButtons();
    if (MenuScreen::BackOnHomeOrB(*this, triggered))
        return true;
    if ((triggered & dv::kButtonHint) != 0) {
        PlayClipCopy(m_sfx.hintButton, MenuSound::kClick);
        return true;
    }
    if ((triggered & (dv::kButtonA | kPadAndShoulders)) != 0)
        PlayClipCopy(ShellClip::kDefaultClick, MenuSound::kButton);
    return Menu::HandleInput();
}

void ActivityPicker::Back()
{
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
    if (narration != nullptr)
        GetSelected()->SetState("Trigger");
    // Not emptied first: an activation in the first half second follows the opening.
    MenuScene::QueueEnding(m_sequencer, id == eBack ? GetSelected() : nullptr, m_sfx.menuSelect, narration,
                           MenuSound::kNarration, false);
    m_activated = true;
}

}  // namespace game
