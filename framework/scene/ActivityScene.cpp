/*
 * Runs an activity scene's frame and turns controller and touch input into the scene's handler and
 * hook calls. Update follows any touch the input pass left untaken, steps both animation engines
 * and the agents, runs physics once it is on, and moves the camera. Draw renders the world under
 * the camera and the HUD outside it. HandleInput, reached through the view, reads controller 0 and
 * the first touch, and m_stylusTaken, set by HandleStylus and cleared by Update, decides which of
 * the two follows the touch in a frame.
 */
#include "framework/scene/ActivityScene.h"

#include "engine/core/GameHost.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/input/Controller.h"
#include "engine/input/Input.h"
#include "framework/platform/TabletSystem.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/PlayerInput.h"

#include <GLES/gl.h>

namespace dvfw {

namespace {

// All four directions, so one read of the triggered or held mask covers the whole pad.
constexpr uint32_t kPad = dv::kButtonLeft | dv::kButtonRight | dv::kButtonUp | dv::kButtonDown;
// A touch must be held strictly longer than this before its release counts as a shortcut exit.
constexpr uint32_t kCheatTouchMs = 3000;
constexpr int32_t  kCheatCorner = 15;  // virtual pixels from the top corners

// The touch gesture of the shortcut exits, shared by every activity scene and kept across
// scene changes.
uint32_t sSylusTriggerMS = 0;
uint32_t sSylusHeldMS = 0;

uint32_t Now()
{
    return dv::GameHost::s_pGameHost != nullptr ? dv::GameHost::s_pGameHost->GetCurrentMilliseconds() : 0;
}

void EndScene(ExitReason::eExitReason reason)
{
    if (SceneManager::sm_pInstance != nullptr)
        SceneManager::sm_pInstance->DoneScene(reason);
}

}  // namespace

// The contexts hold addresses of member engines and maps, so they are filled in the body, and the
// pool goes last since it holds the contexts' addresses.
ActivityScene::ActivityScene(bool flag)
    : m_physicsEngine(dv::kRealOne, 825),
      m_collisionPoolMap(m_physicsEngine),
      m_flag(flag)
{
    m_agentContext = {&m_agentEngine};
    m_worldAnimationContext = {&m_worldAnimationEngine, &m_animDataMap};
    m_hudAnimationContext = {&m_hudAnimationEngine, &m_animDataMap};
    m_physicsContext = {&m_physicsEngine, &m_collisionPoolMap};
    m_contextPool = {1, this, &m_worldAnimationContext, &m_hudAnimationContext, &m_physicsContext, &m_agentContext};

    m_view.m_pScene = this;
    m_view.SetVisible(true);
    m_view.SetScreen(dv::ScreenManager::Get());
    m_view.m_pNotifier = std::make_unique<dv::CameraNotifier>();
    m_view.m_camera.SetCallback(m_view.m_pNotifier.get());
    const dv::Vector2 size = m_view.GetSize();
    // Centres the camera with whole-pixel halves: a 321 by 240 view snaps it to (160, 120, 0).
    m_view.m_camera.SnapToPosition(dv::Vector3(dv::Real(size.x.ToInt() / 2), dv::Real(size.y.ToInt() / 2), dv::Real()));
}

ActivityScene::~ActivityScene()
{
    // The qualified call names this class's teardown, since derived parts are already destroyed
    // here.
    m_agentEngine.DestroyAllAgents();
    ActivityScene::TearDownPhysics();
}

void ActivityScene::Pause()
{
    // The base pause comes first, so the end hooks that LoseTouch runs see the scene paused.
    dv::Scene::Pause();
    LoseTouch();
}

void ActivityScene::LockInput()
{
    // The extra locks end no touch; while they hold, Update follows the touch instead of
    // HandleStylus.
    dv::Scene::LockInput();
    LockDPad(true);
    LockStylus(true);
}

void ActivityScene::UnlockInput()
{
    dv::Scene::UnlockInput();
    LockDPad(false);
    LockStylus(false);
}

void ActivityScene::TearDownPhysics()
{
    m_collisionPoolMap.Destroy();
}

void ActivityScene::Update(uint32_t ms)
{
    // Runs only when no HandleStylus took the stylus since the last Update; the flag is cleared at
    // once, so each frame must set it anew.
    if ((m_touchDown || m_strokeDown) && !m_stylusTaken)
        FollowTouch();
    m_stylusTaken = false;
    m_worldAnimationEngine.Update(ms);
    m_hudAnimationEngine.Update(ms);
    m_agentEngine.Update(ms);
    if (m_physicsOn) {
        PrePhysics();
        m_physicsEngine.step(1);
        PostPhysics();
    }
    static_cast<ActivityView*>(GetView(0))->m_camera.Update(ms);
}

void ActivityScene::Draw(ActivityView& view)
{
    dv::Rectangle area{};
    if (const dv::Screen* screen = dv::ScreenManager::Get())
        screen->GetVirtualPixelMapping(area);

    glMatrixMode(GL_MODELVIEW);
    // The camera's transform goes on a pushed modelview matrix, popped before the HUD, so the HUD
    // is drawn without it.
    glPushMatrix();
    glLoadIdentity();
    view.m_camera.Apply();
    m_worldAnimationEngine.m_cullRect = area;
    m_worldAnimationEngine.Draw();
    m_physicsEngine.Draw();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    m_hudAnimationEngine.Draw();
}

bool ActivityScene::HandleInput(ActivityView& view)
{
    if (IsPaused() || IsInputLocked())
        return false;
    const dv::Controller* controller = dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(0) : nullptr;
    if (controller == nullptr)
        return false;

    // Each handler may change the controller's state, so the mask is read again before each test.
    if (controller->GetTriggeredButtons(dv::kButtonA) != 0)
        PressedA();
    if (controller->GetTriggeredButtons(dv::kButtonB) != 0)
        PressedB();
    if (controller->GetTriggeredButtons(dv::kButtonHint) != 0)
        PressedHint();
    if (controller->GetTriggeredButtons(dv::kButtonMenu) != 0) {
        // Here and for Pause the touch and its stroke end before the handler runs.
        LoseTouch();
        PressedMenu();
    }
    if (controller->GetTriggeredButtons(dv::kButtonPause) != 0) {
        LoseTouch();
        PressedPause();
    }
    if (controller->GetTriggeredButtons(dv::kButtonLeftShoulder) != 0)
        PressedLeftShoulder();
    if (controller->GetTriggeredButtons(dv::kButtonRightShoulder) != 0)
        PressedRightShoulder();

    // The shortcut exits run only while the tablet system reports cheats enabled.
    if (TabletSystem::AreCheatsEnabled())
        HandleCheatExits(*controller);

    // A DoneScene above may have locked the scene; the locks are obeyed from here on.
    if (!DPadLocked())
        HandleDPad(*controller);
    if (!StylusLocked())
        HandleStylus(view);
    return true;
}

// A frame with a press only restarts the timer and one with a release only judges the gesture, so
// the shoulder combinations are checked only in frames with neither. Example: held 3500 ms and let
// go at (310, 8) on a 320-wide screen passes 3500 > 3000 and 8 < 15, and 310 > 305 finishes the
// scene; at x 10 it goes back, between the corners nothing happens.
void ActivityScene::HandleCheatExits(const dv::Controller& controller)
{
    const dv::Screen* screen = dv::ScreenManager::Get();
    const dv::Screen::MultiTouchState* touch = FirstTouch(screen);
    if (touch != nullptr && touch->pressed) {
        sSylusTriggerMS = Now();
        sSylusHeldMS = 0;
        return;
    }
    if (touch != nullptr && touch->released) {
        sSylusHeldMS = Now() - sSylusTriggerMS;
        const dv::Vector2 at = touch->releasePosition;
        if (sSylusHeldMS > kCheatTouchMs && at.y < dv::Real(kCheatCorner)) {
            if (at.x > dv::Real(screen->GetVirtualWidth().ToInt() - kCheatCorner))
                EndScene(ExitReason::eFinished);
            else if (at.x < dv::Real(kCheatCorner))
                EndScene(ExitReason::eBack);
        }
        return;
    }
    // Right shoulder held with right newly pressed finishes; the left pair goes back; the right
    // pair wins if both occur.
    if (controller.GetHeldButtons(dv::kButtonRightShoulder) != 0 && controller.GetTriggeredButtons(dv::kButtonRight) != 0)
        EndScene(ExitReason::eFinished);
    else if (controller.GetHeldButtons(dv::kButtonLeftShoulder) != 0 && controller.GetTriggeredButtons(dv::kButtonLeft) != 0)
        EndScene(ExitReason::eBack);
}

void ActivityScene::HandleDPad(const dv::Controller& controller)
{
    const uint32_t pressed = controller.GetTriggeredButtons(kPad);
    if (pressed != 0) {
        PressedDpad((pressed & dv::kButtonLeft) != 0, (pressed & dv::kButtonRight) != 0, (pressed & dv::kButtonUp) != 0,
                    (pressed & dv::kButtonDown) != 0);
    }
    const uint32_t held = controller.GetHeldButtons(kPad);
    if (held != 0) {
        HeldDpad((held & dv::kButtonLeft) != 0, (held & dv::kButtonRight) != 0, (held & dv::kButtonUp) != 0,
                 (held & dv::kButtonDown) != 0);
    }
}

void ActivityScene::HandleStylus(const ActivityView& view)
{
    // The next Update then leaves the touch to this frame's handling.
    m_stylusTaken = true;
    const dv::Screen::MultiTouchState* touch = FirstTouch(view);
    // The touch ended in a frame the scene did not see.
    if ((m_touchDown || m_strokeDown) &&
        (touch == nullptr || touch->pressed || (!touch->down && !touch->released)))
        LoseTouch();
    if (touch == nullptr || !touch->down)
        m_touchSpent = false;
    if (touch == nullptr)
        return;
    if (touch->pressed) {
        // Down before the handler runs: a prompt it opens loses the touch.
        m_touchSpent = false;
        m_touchDown = true;
        m_touchPoint = touch->startPosition;
        StylusDown(touch->startPosition);
    } else if (touch->down && !m_touchDown && !m_touchSpent) {
        // Adopted: down, yet neither taken by a press nor already ended, so TouchAdopted replaces
        // StylusDown.
        m_touchDown = true;
        m_touchPoint = touch->currentPosition;
        TouchAdopted(touch->currentPosition);
    }
    if (touch->down) {
        if (m_touchDown)
            m_touchPoint = touch->currentPosition;
        StylusHeld(touch->currentPosition);
        // The hook may cut the stroke; a point it declines stays.
        const dv::Vector2 to = touch->currentPosition;
        // The second test of m_strokeDown keeps an ended stroke's last point where its end left
        // it, even when the hook returned true.
        if (m_strokeDown && to != m_strokePoint &&
            StrokeMoved(m_strokePoint, to, touch->pressure) && m_strokeDown)
            m_strokePoint = to;
    }
    if (touch->released) {
        // The lock is read before any end hook runs, so a lock that StrokeEnded sets is not
        // counted.
        const bool locked = IsTouchLocked();
        FinishStroke(eReleased, touch->releasePosition);
        EndTouch(eLetGo, touch->releasePosition, locked);
        StylusUp(touch->releasePosition);
    }
}

// Touches

void ActivityScene::LoseTouch()
{
    const bool locked = IsTouchLocked();
    CutStroke();
    // A touch still down is marked spent, so a later frame does not adopt it.
    if (m_touchDown)
        m_touchSpent = true;
    EndTouch(eLost, m_touchPoint, locked);
}

void ActivityScene::EndTouch(eTouchEnd end, dv::Vector2 at, bool locked)
{
    // Without a taken touch nothing happens, so a second end is dropped and a release after a loss
    // reaches only StylusUp.
    if (!m_touchDown)
        return;
    // Over before the hook runs, so that nothing the hook calls ends it twice.
    m_touchDown = false;
    m_touchEndLocked = locked;
    TouchEnded(at, end);
}

void ActivityScene::FollowTouch()
{
    const dv::Screen::MultiTouchState* touch = FirstTouch(m_view);
    // No touch, one no longer down, or a fresh press: the taken touch is gone, and clearing the
    // spent mark lets a new touch still down be adopted later.
    if (touch == nullptr || !touch->down || touch->pressed) {
        LoseTouch();
        m_touchSpent = false;
        return;
    }
    if (m_touchDown)
        m_touchPoint = touch->currentPosition;
    if (m_strokeDown)
        m_strokePoint = touch->currentPosition;
}

// Strokes

void ActivityScene::BeginStroke(dv::Vector2 point)
{
    // Cutting first keeps one end per stroke when StylusDown begins a stroke over another.
    CutStroke();
    m_strokeDown = true;
    m_strokePoint = point;
}

void ActivityScene::CutStroke() { FinishStroke(eCut, m_strokePoint); }

void ActivityScene::StopStroke() { FinishStroke(eStopped, m_strokePoint); }

void ActivityScene::FinishStroke(eStrokeEnd end, dv::Vector2 at)
{
    if (!m_strokeDown)
        return;
    // Over before the hook runs, so that nothing the hook calls ends it twice.
    m_strokeDown = false;
    StrokeEnded(at, end);
}

}  // namespace dvfw
