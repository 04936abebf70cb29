#pragma once

#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The activity picker's clips, slot by slot.
struct M2Dialogue {
    std::string unused0 = "NONE";
    std::string unused1 = "NONE";
    std::string artStudio = "QZNA0007a";
    std::string catcher = "QZNA0060";
    std::string tune = "QZNA0007b";
    std::string puzzle = "QZNA0007d";
    std::string drawing = "QZNA0008";
    std::string opening = "QZNA0055";
};

// The activity picker's own sound names; neither is played.
struct M2Sfx {
    std::string unused0 = "NONE";
    std::string unused1 = "NONE";
};

// The activities to play outside the story, the way to the art studio and a back button. An
// activity's button works once the save counts a visit of its scene, or while "Unlock All Games"
// is on; the fifth button follows the gallery room's visits. Activated once; the scene ends with
// the button's id selected.
class ActivityPicker : public dvfw::Menu {
public:
    enum ButtonId : uint32_t { eTune = 1, eCatcher = 2, ePuzzle = 3, eDrawing = 4, eArtStudio = 5, eBack = 6 };

    // The two names are not used.
    ActivityPicker(const char*, const char*);

    // dv::Window
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;
    void Invalid(dvfw::Button* button) override;

private:
    enum Slot : uint32_t { kTune, kCatcher, kPuzzle, kDrawing, kArtStudio, kBack, kButtonCount };

    M2Dialogue m_dialogue;
    M2Sfx      m_sfxNames;
    CommonSfx  m_sfx;
    bool       m_activated = false;
    MenuButton m_owned[kButtonCount];
};

}  // namespace game
