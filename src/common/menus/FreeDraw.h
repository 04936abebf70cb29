#pragma once

#include "framework/scene/Sequencer.h"
#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The free-draw tool menu's clips, slot by slot.
struct M8Dialogue {
    std::string markers = "QZNA0146";
    std::string lumacove = "QZNA0148";
    std::string prismburst = "QZNA0148_f";
    std::string stampMarker = "QZNA5510";
    std::string welcome = "QZNA0144";
    std::string locked = "QZNA0149";
};

// The free-draw tool menu's own sound names; neither is played.
struct M8Sfx {
    std::string unused0 = "NONE";
    std::string unused1 = "NONE";
};

// The four free-draw tools and the way back to the art studio. The markers are always there;
// the maze's gift tools stay locked ("Inactive", never found under a touch, which gets a
// narration instead) until the save unlocks them or "Unlock All Unlockables" is on. Every
// scripted item runs on the menu's own sequencer, which runs even while the menu is paused.
class FreeDraw : public dvfw::Menu {
public:
    enum ButtonId : uint32_t { eMarkers = 1, ePrismburst = 2, eLumacove = 3, eStampMarker = 4, eBack = 5 };

    // The two names are not used.
    FreeDraw(const char*, const char*);
    ~FreeDraw() override;

    // dv::Window
    void Open() override;
    void Update(uint32_t ms) override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;
    void Invalid(dvfw::Button* button) override;

    // Markers and the enabled tools back to "Active" after the welcome.
    void ClearButtons();

private:
    enum Slot : uint32_t { kMarkers, kPrismburst, kLumacove, kStampMarker, kBack, kButtonCount };
    static constexpr uint32_t kWelcomeId = 1;

    void SayLocked(const dv::Vector2& point);

    M8Dialogue      m_dialogue;
    M8Sfx           m_sfxNames;
    CommonSfx       m_sfx;
    dvfw::Sequencer m_script;
    MenuButton      m_owned[kButtonCount];
    bool            m_activated = false;
};

}  // namespace game
