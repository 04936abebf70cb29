#pragma once

#include "framework/ui/Menu.h"
#include "src/common/MenuButton.h"

#include <cstdint>

namespace dvfw {
class Button;
}

namespace game {

// What the exit and save prompts share: the "ExitPopUp" background with a yes button (id 1)
// and a no button (id 2) placed at its points of those names, an opening narration, and the
// input rules of a yes/no prompt over a paused scene: B always chooses no, Home is swallowed, a
// touch beside the buttons only clicks. The derived prompt decides what each choice does.
class GamePopUpMenu : public dvfw::Menu {
public:
    static constexpr int32_t kYesId = 1;
    static constexpr int32_t kNoId = 2;

    // dv::Window
    void Open() override;
    bool HandleInput() override;

    // When set, the leaving choice ends the application instead of the scene.
    void SetLeaveApplication(bool leave) { m_leaveApplication = leave ? 1u : 0u; }

    dvfw::Button* GetYesButton() const { return m_owned[kYes].button; }
    dvfw::Button* GetNoButton() const { return m_owned[kNo].button; }

protected:
    explicit GamePopUpMenu(const char* narration);

    // The start of every choice: the base look and the lock. False when a choice was already
    // made since the prompt opened, which must not be made twice.
    bool BeginChoice();
    // The choice that leaves: the leaving click (waited for), the music and every category but
    // the click's stopped at once, then the end of the scene (or of the application) and the
    // prompt's close once the click has finished.
    void QueueLeave(dvfw::Button* chosen);
    // The choice that stays: the back click (waited for) and the prompt's follow-up calls.
    void QueueStayClick(dvfw::Button* chosen);
    void QueueResumeScene();
    void QueueSavePopup();
    // The last item of every choice: a closed prompt is not updated, so an item behind the close
    // would wait for the next opening and run there, on whatever scene is current then.
    void QueueClose();

private:
    enum Slot : uint32_t { kYes, kNo, kButtonCount };

    const char* m_pNarration;
    uint32_t m_leaveApplication = 0;
    MenuButton m_owned[kButtonCount];
};

}  // namespace game
