#pragma once

#include "framework/scene/Sequencer.h"
#include "framework/ui/Menu.h"
#include "src/common/CommonSfx.h"
#include "src/common/menus/MenuParts.h"

#include <cstdint>
#include <string>

namespace game {

// The play-again prompt's clips.
struct M5Dialogue {
    std::string question = "QZNA0250";
    std::string reminder = "QZNA0264";
};

// Asks whether to play an activity again: yes ends the scene with the play-again reason, no with
// the back reason. A reminder follows 10 s after opening and then 30 s after each reminder, on a
// sequencer of its own that runs even while the menu is paused.
class PlayAgain : public dvfw::Menu {
public:
    enum ButtonId : uint32_t { eYes = 1, eNo = 2 };

    // The two names are not used.
    PlayAgain(const char*, const char*);
    ~PlayAgain() override;

    // dv::Window
    void Open() override;
    void Update(uint32_t ms) override;
    bool HandleInput() override;

    // dvfw::Menu
    void Activate() override;

    // The reminder, after 10 s and after 30 s.
    void SetupDelayTimer();
    void ContinueDelayTimer();

private:
    enum Slot : uint32_t { kYes, kNo, kButtonCount };

    void QueueReminder(int waitMs);

    M5Dialogue      m_dialogue;
    CommonSfx       m_sfx;
    dvfw::Sequencer m_reminders;
    MenuButton      m_owned[kButtonCount];
};

}  // namespace game
