#pragma once

#include "framework/scene/Sequencer.h"
#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The story menu's clips, slot by slot.
struct M6Dialogue {
    std::string welcome = "QZNA0011";
    std::string yellow = "QZYE0021_b";
    std::string blue = "QZBL0012_b";
    std::string green = "QZGR0011_b";
    std::string magenta = "QZPR0014_b";
    std::string orange = "QZOR0011_b";
    std::string prompt = "QZNA0085";
    std::string progress[4] = {"QZNA0095", "QZNA0096", "QZNA0097",
                               "QZNA0098"};  // 1 to 4 wings done
    std::string nextYellow = "QZNA0099";
    std::string nextBlue = "QZNA0100";
    std::string nextGreen = "QZNA0101";
    std::string nextMagenta = "QZNA0102";
    std::string nextOrange = "QZNA0103";
};

// The story menu (scene 59): the five wing buttons, the gallery once the mystery is solved and
// a back button. Completed wings show "Solved". Entered right after a wing was completed, it says
// how far the child has come and which wing is next; a prompt repeats while nothing is chosen.
// Every way out ends the scene with exit reason 2; the selected id picks the wing.
class StoryMenu : public dvfw::Menu {
public:
    enum ButtonId : uint32_t {
        eBack = 1,
        eBlue = 2,
        eGallery = 3,
        eGreen = 4,
        eMagenta = 5,
        eOrange = 6,
        eYellow = 7
    };

    // The two names are not used.
    StoryMenu(const char*, const char*);
    ~StoryMenu() override;

    // dv::Window
    void Open() override;
    void Update(uint32_t ms) override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;
    void Back() override;
    void Invalid(dvfw::Button* button) override;

    // The inactivity prompt: 10 s after opening, then 30 s after each prompt ended.
    void SetupDelay();
    void ContinueDelay();

    // Queries
    dvfw::Button* GetButton(ButtonId id) const;
    dvfw::Sequencer& GetPromptSequencer() { return m_promptSequencer; }

private:
    // Buttons in creation order.
    enum Slot : uint32_t { kBack, kBlue, kGallery, kGreen, kMagenta, kOrange, kYellow, kButtonCount };

    void QueuePrompt(int waitMs);

    M6Dialogue      m_dialogue;
    CommonSfx       m_sfx;
    MenuButton      m_owned[kButtonCount];  // the gallery's stays empty when not built
    dvfw::Sequencer m_promptSequencer;
};

}  // namespace game
