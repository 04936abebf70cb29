#pragma once

#include "framework/scene/ActivityScene.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "src/common/ActivityInvalidInputWindow.h"
#include "src/common/CommonSfx.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimation;
}

namespace dvfw {
class Button;
}

namespace game {

class TallyScreenWindow;

// The base of every activity of the game: a full-screen background, a back button that leads to
// the exit or save prompt, click sounds for the inputs an activity leaves alone, the common clip
// names, a script queue of its own, the tally screen of the games that keep a high score, a
// training overlay and the input hints of its invalid-input window.
class GameActivityScene : public dvfw::ActivityScene {
public:
    // background: the animation shown behind everything, held on "Idle".
    GameActivityScene(bool flag, const char* background);
    // Closes the tally and the invalid-input window first: the window manager must never keep
    // a window that is gone.
    ~GameActivityScene() override;

    // Frame: the framework's, then the scene's own script.
    void Update(uint32_t ms) override;

    // Life
    // Also closes the invalid-input window when it is open.
    void Pause() override;
    // The back button shows "Active" again after its touch.
    void Resume() override;

    // Input: clicks for what the activity does not use; a touch on the back button prompts.
    void PressedA() override;
    void PressedB() override;
    void PressedLeftShoulder() override;
    void PressedRightShoulder() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void HeldDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) override {}
    void StylusDown(dv::Vector2 position) override;
    void StylusUp(dv::Vector2 /*position*/) override {}
    void StylusHeld(dv::Vector2 /*position*/) override {}
    void PressedHint() override;
    void PressedPause() override {}
    void PressedMenu() override {}

    // Input hints: pause the scene and blink the picture of the input to use.
    virtual void StylusIsInvalid();
    virtual void DPadIsInvalid();
    virtual void ShowTrainingOverlay(bool show);
    // Stores a beaten high score of the tune game or the catcher in the save data, then opens
    // the tally once per scene.
    virtual void ShowTallyScreen(int score);
    virtual bool TallyScreenIsClosed();
    // The save pop-up's yes; the art-studio tools save their picture here.
    virtual void SavePopup() {}
    // Moves the back button off the screen, where no touch reaches it.
    virtual void HideBackButton();

    // Closes an open invalid-input window and resumes the scene.
    void CloseActivityInvalidInputWindow();

    // Queries
    dvfw::Button* GetBackButton() const { return m_pBackButton; }
    dv::TileAnimation* GetBackground() const { return m_pBackground; }
    dv::TileAnimation* GetDPadHint() const { return m_pDPadHint; }
    dv::TileAnimation* GetStylusHint() const { return m_pStylusHint; }
    dv::TileAnimation* GetTrainingOverlay() const { return m_pTrainingOverlay; }
    ActivityInvalidInputWindow& GetInvalidInputWindow() { return m_invalidInputWindow; }
    TallyScreenWindow* GetTallyScreen() const { return m_pTallyScreen; }
    dvfw::Sequencer& GetSequencer() { return m_sequencer; }
    // The script words over the scene's own sequencer.
    dvfw::SeqScript Script() { return dvfw::SeqScript(m_sequencer); }

protected:
    // Sprites of the world engine: the named animation anchored at "Origin", placed at the
    // position (z the depth) and held on a frame of the sequence; the caller owns it and gives
    // it back through RemoveSprite, which takes it out of the engine and deletes it (null is
    // nothing).
    dv::TileAnimation* AddSprite(const char* name, const dv::Vector3& at, uint32_t sequence, int32_t frame = 0);
    void RemoveSprite(dv::TileAnimation* sprite);
    // A point of the background's sequence and frame shown now; (0, 0, 0) when it has none.
    dv::Vector3 BackgroundPoint(const char* name) const;

    dv::TileAnimation*         m_pDPadHint;         // owned
    dv::TileAnimation*         m_pStylusHint;       // owned
    dv::TileAnimation*         m_pBackground;       // owned
    dv::TileAnimation*         m_pTrainingOverlay;  // owned
    dvfw::Sequencer            m_sequencer;
    dvfw::Button*              m_pBackButton;       // owned
    // Where the back button leads: the exit prompt, else the save prompt, else straight out.
    bool                       m_exitPrompt = true;
    bool                       m_savePrompt = false;
    ActivityInvalidInputWindow m_invalidInputWindow;
    TallyScreenWindow*         m_pTallyScreen = nullptr;  // owned; made by the first ShowTallyScreen
    // Asks the child to use the stylus; derived scenes play it for A or the pad.
    std::string                m_useStylusClip = "QZNA0137";
    CommonSfx                  m_sfx;

private:
    dv::TileAnimation* MakeSprite(const char* name, dv::Real depth, const char* heldOn, bool visible);
};

}  // namespace game
