#pragma once

#include "engine/graphics/Screen.h"
#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The main menu's narration, slot by slot.
struct M1Dialogue {
    std::string activity = "QZNA0005";
    std::string artStudio = "QZNA0007a";
    std::string story = "QZNA0006";
    std::string unused = "NONE";
    std::string badges = "QZNA5030";
    std::string prompt = "QZNA0046";
    std::string tourStory = "QZNA0002";
    std::string tourActivity = "QZNA0047";
    std::string tourArtStudio = "QZNA0004";
    std::string tourBadges = "QZNA5005";
    std::string badgesPrompt = "QZNA5030";
    std::string newUnlock = "QZNA0052";
};

// The hub between the activities: Activity, Story, Art studio and Badges. The first time in a
// run it tours its buttons (with input locked while the player has never left it); it announces
// new unlocks and badges from the save's flags. Activation ends the scene with the button's id
// selected; B and Home never leave through the menu.
class MainMenu : public dvfw::Menu {
public:
    // eMicroMods leads to the mini-module menu; no button of this menu carries it.
    enum ButtonId : uint32_t {
        eActivity = 1,
        eStory = 2,
        eArtStudio = 3,
        eMicroMods = 4,
        eBadges = 5
    };

    // The two names are not used.
    MainMenu(bool firstVisit, bool newBadges, bool newMods, const char*, const char*);

    // dv::Window
    void Open() override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override {}

    // Queries: what the scene manager passed; the announcements follow the save's flags.
    bool IsFirstVisit() const { return m_firstVisit; }
    bool HasNewBadges() const { return m_newBadges; }
    bool HasNewMods() const { return m_newMods; }

private:
    enum Slot : uint32_t { kActivity, kStory, kArtStudio, kBadges, kButtonCount };

    void QueueTour();
    void QueuePrompted(dvfw::Button* button, const std::string& clip, uint32_t category);
    void HandleTouch(const dv::Screen::MultiTouchState& touch);

    M1Dialogue  m_dialogue;
    std::string m_badgeSfx = ShellClip::kBadge;
    CommonSfx   m_sfx;
    MenuButton  m_owned[kButtonCount];
    bool        m_firstVisit;
    bool        m_newBadges;
    bool        m_newMods;
    uint32_t    m_tourGap = 200;  // ms before each toured button
};

}  // namespace game
