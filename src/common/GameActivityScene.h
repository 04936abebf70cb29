#pragma once

#include "framework/scene/ActivityScene.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "src/common/ActivityInvalidInputWindow.h"
#include "src/common/CommonSfx.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class AnimationEngine;
class TileAnimation;
}  // namespace dv

namespace dvfw {
class Button;
}

namespace game {

class TallyScreenWindow;

// The base of every activity of the game: a full-screen background, a back button that leads to
// the exit or save prompt, click sounds for the inputs an activity leaves alone, the common clip
// names, a script queue of its own, the tally screen of the games that keep a high score, a
// training overlay and the input hints of its invalid-input window. It is also the one home of
// what every activity does alike: the inactivity reminder, the answer to A and the pad in an
// activity played with the stylus, and the sprites it owns.
class GameActivityScene : public dvfw::ActivityScene {
public:
    // Takes a sprite out of its engine, as often as it is listed there (none is fine), and
    // deletes it.
    struct SpriteRemover {
        // Null: the sprite is only deleted. No initialiser here: inside this class one would
        // keep a Sprite member from being default-constructed.
        dv::AnimationEngine* engine;
        void operator()(dv::TileAnimation* sprite) const;
    };
    // A sprite the scene owns. It belongs to one engine, listed there or not (a sprite only
    // stamped on a canvas, or shown now and then); letting go of the handle takes it out of that
    // engine and deletes it, once. A handle must not outlive the scene's engines, and a script
    // item that points at the sprite must be gone first.
    using Sprite = std::unique_ptr<dv::TileAnimation, SpriteRemover>;
    // A row of buttons the scene owns (NewButton), such as an open pop-up's.
    using Buttons = std::vector<std::unique_ptr<dvfw::Button>>;

    // The inactivity reminder: said kReminderFirstMs after it is armed, then kReminderRepeatMs
    // after each reminder. Its queue runs where the scene's Update calls UpdateReminder, and
    // waits while the scene is paused.
    static constexpr uint32_t kReminderFirstMs = 10000;
    static constexpr uint32_t kReminderRepeatMs = 30000;

    // How an activity played with the stylus answers A and the pad (AnswerNotStylus).
    enum StylusAnswer : uint8_t {
        // The dead click, then, at the first answer of the visit, the request to use the stylus;
        // the script waits for each.
        kClickThenRequest,
        // The same with the dead click played as a copy; the script waits for the request only.
        kCopiedClickThenRequest,
        // The first answer of the visit is the request alone, later ones the dead click; both
        // are copies.
        kRequestThenClicks,
    };

    // background: the animation shown behind everything, held on "Idle".
    GameActivityScene(bool flag, const char* background);
    // Closes the tally and the invalid-input window first: the window manager must never keep
    // a window that is gone.
    ~GameActivityScene() override;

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
    // A touch pressed under a lock and adopted at its end holds the reminder, as most scenes'
    // touches do; a scene whose touches hold nothing, or only some, says so in its own.
    void TouchAdopted(dv::Vector2 /*at*/) override { HoldReminder(); }
    // A touch that held the reminder arms it again here, however the touch ended.
    void TouchEnded(dv::Vector2 at, eTouchEnd end) override;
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
    // Where the back button (and B, in the tools that make a picture) leads: the exit prompt,
    // else the save prompt, else straight out.
    void OfferExit();

    // Inactivity reminder. Arm appends a chain to the reminder's queue without emptying it, so a
    // scene that arms twice hears two chains; Restart empties it first; Stop empties it, cutting
    // a reminder being said. Continue appends the next round, kReminderRepeatMs: the chain's own
    // re-arm (AppendReminder). What the reminder says is AppendReminder's.
    void ArmReminder();
    void RestartReminder();
    void StopReminder();
    void ContinueReminder();
    bool IsReminderArmed() const { return !m_reminder.IsEmpty(); }
    // A touch holds the reminder: stopped now, restarted when the touch ends (let go, just
    // before StylusUp, or lost), unless RemindsAfterTouch says no then. The scene's StylusDown
    // calls it for the touches that hold it; a touch already lost in its own StylusDown (the
    // back button's prompt) holds nothing, and the reminder goes on as if nothing were held.
    // A touch that ends under the scene's own lock (not paused, and set before the end: not by
    // the stroke's end answering the release) leaves the reminder to the script that holds the
    // lock: a chain the scene armed while the touch was down runs on; without one the reminder
    // waits until the lock lifts, and an arm, restart or stop of the scene's own ends the wait;
    // a script that unlocks without one has the reminder restarted in the first frame its queue
    // runs unlocked, a chain that still gives way to the scene's next arm.
    void HoldReminder();
    bool IsReminderHeld() const { return m_reminderHold == eHeldByTouch; }

    // The answer to A or the pad in an activity played with the stylus, queued on the script:
    // the dead click (category 10) and, once a visit for A and the pad together, the request to
    // use the stylus (m_useStylusClip, category 1), as the style says. A click id other than 0
    // first cuts every item of that id in the script, so that presses do not pile up; the
    // request carries its own id.
    void AnswerNotStylus(dvfw::Sequencer& script, StylusAnswer style, uint32_t clickId = 0, uint32_t requestId = 0);
    bool WasStylusRequested() const { return m_stylusRequested; }

    // Queries
    dvfw::Button* GetBackButton() const { return m_pBackButton.get(); }
    dv::TileAnimation* GetBackground() const { return m_background.get(); }
    dv::TileAnimation* GetDPadHint() const { return m_dpadHint.get(); }
    dv::TileAnimation* GetStylusHint() const { return m_stylusHint.get(); }
    dv::TileAnimation* GetTrainingOverlay() const { return m_trainingOverlay.get(); }
    ActivityInvalidInputWindow& GetInvalidInputWindow() { return m_invalidInputWindow; }
    TallyScreenWindow* GetTallyScreen() const { return m_pTallyScreen; }
    dvfw::Sequencer& GetSequencer() { return m_sequencer; }
    // The script words over the scene's own sequencer.
    dvfw::SeqScript Script() { return dvfw::SeqScript(m_sequencer); }

protected:
    // What follows each wait of the reminder's chain, appended to its queue behind the wait when
    // the reminder is armed and at each ContinueReminder: the reminder (a clip waited for, or a
    // call that chooses and queues what to say on a script of the scene's), then the re-arm of
    // the next wait, ContinueReminder, as the scene's chain has it: a call item of its own
    // behind the reminder, or called by the reminder's call itself, a step sooner. Nothing here:
    // an activity without one is silent.
    virtual void AppendReminder(dvfw::SeqScript& /*script*/) {}
    // Whether a touch's end arms the held reminder again, asked when the touch ends.
    virtual bool RemindsAfterTouch() const { return true; }
    // The frame's queues are the scene's to run, as its Update orders them among its own
    // sequencers and checks: the base's Update is the framework's alone. UpdateScript advances
    // the scene's script (Script()), paused or not; UpdateReminder the reminder's queue, unless
    // the scene is paused. Each scene calls both once a frame.
    void UpdateScript(uint32_t ms) { m_sequencer.Update(ms); }
    void UpdateReminder(uint32_t ms);

    // Sprites, each of the named animation of the scene's cache. NewSprite belongs to the
    // engine (the world's unless said) without being listed there yet. AddWorldSprite is listed
    // in the world engine at once, then anchored at "Origin", placed at the position (z the
    // depth) and held on a frame of the sequence: listed before it is placed, it draws over the
    // sprites already at its depth.
    Sprite NewSprite(const char* name);
    Sprite NewSprite(const char* name, dv::AnimationEngine& engine);
    Sprite AddWorldSprite(const char* name, const dv::Vector3& at, uint32_t sequence, int32_t frame = 0);
    // A point of the background's sequence and frame shown now; (0, 0, 0) when it has none.
    dv::Vector3 BackgroundPoint(const char* name) const;
    // A button of the named animation of the scene's cache, listed in the world engine with its
    // "Origin" at the position (z the depth), enabled ("Active") or not ("Inactive"), with its
    // id. Letting go of it takes its animation out of the engine: like a Sprite, it must not
    // outlive the scene's engines, and a script item that points at it must be gone first.
    std::unique_ptr<dvfw::Button> NewButton(const char* name, const dv::Vector3& at,
                                            bool enabled = true, uint32_t id = 0);

    Sprite                     m_dpadHint;
    Sprite                     m_stylusHint;
    Sprite                     m_background;
    Sprite                     m_trainingOverlay;
    dvfw::Sequencer            m_sequencer;
    std::unique_ptr<dvfw::Button> m_pBackButton;
    // Where the back button leads: the exit prompt, else the save prompt, else straight out.
    bool                       m_exitPrompt = true;
    bool                       m_savePrompt = false;
    ActivityInvalidInputWindow m_invalidInputWindow;
    TallyScreenWindow*         m_pTallyScreen = nullptr;  // owned; made by the first ShowTallyScreen
    // Asks the child to use the stylus; derived scenes play it for A or the pad.
    std::string                m_useStylusClip = "QZNA0137";
    CommonSfx                  m_sfx;

private:
    // One of the base's own sprites, at the screen's centre.
    Sprite BaseSprite(const char* name, dv::Real depth, const char* heldOn, bool visible);
    void AppendReminderChain(uint32_t waitMs);
    // The scene's own decision ends a wait for the unlock; true when it replaces a chain
    // started at the unlock in its stead.
    bool TakeReminderBack();

    // Who holds the reminder back, or started it in the scene's stead.
    enum ReminderHold : uint8_t {
        eFree,
        eHeldByTouch,  // the touch down now
        eHeldByLock,   // a touch that ended under the lock, until the lock lifts
        eStandIn,      // restarted at that unlock, until the scene arms it itself
    };

    dvfw::Sequencer m_reminder;
    ReminderHold    m_reminderHold = eFree;
    bool            m_stylusRequested = false;  // the request to use the stylus was made
};

}  // namespace game
