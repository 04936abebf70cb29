#pragma once

#include "engine/agent/AgentEngine.h"
#include "engine/agent/ContextPool.h"
#include "engine/agent/Scene.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/physics/CollisionPoolMap.h"
#include "engine/physics/PhysicsEngine.h"
#include "framework/scene/ActivityView.h"

#include <cstdint>

namespace dv {
class Controller;
}

namespace dvfw {

// The base of every playable activity: a small world of its own (world and HUD animation
// engines sharing one data cache, agents, physics with collision pools, a camera) shown through
// one view. Each frame it updates and draws them in a fixed order and turns the frame's buttons
// and touches into the handlers below, which derived scenes override; under the handlers it
// follows the one touch the scene took and the stroke that touch may draw (Touches, below).
class ActivityScene : public dv::Scene {
public:
    // How a touch ended (Touches, below).
    enum eTouchEnd : uint32_t { eLetGo, eLost };
    // How a stroke ended (Strokes, below).
    enum eStrokeEnd : uint32_t { eReleased, eCut, eStopped };

    // flag: kept for derived scenes; this class never reads it.
    explicit ActivityScene(bool flag);
    // Agents go first, while every engine they reach still exists.
    ~ActivityScene() override;

    // Frame
    // Follows a touch the frame's input did not take, before the engines.
    void Update(uint32_t ms) override;
    virtual void Draw(ActivityView& view);
    // False when paused or input-locked, so the next window is offered the input.
    virtual bool HandleInput(ActivityView& view);

    // Life: Pause and Leave lose a touch; Pause first sets the flag the end hooks may read.
    void Enter() override {}
    void Leave() override { LoseTouch(); }
    void Pause() override;
    void Resume() override { dv::Scene::Resume(); }
    void LockInput() override;
    void UnlockInput() override;

    // Locks of the pad and the stylus; the buttons stay open.
    virtual void LockDPad(bool lock) { m_dPadLocked = lock; }
    virtual bool DPadLocked() const { return m_dPadLocked; }
    virtual void LockStylus(bool lock) { m_stylusLocked = lock; }
    virtual bool StylusLocked() const { return m_stylusLocked; }
    // Either lock keeps the touch from the handlers.
    bool IsTouchLocked() const { return IsInputLocked() || StylusLocked(); }

    // Contexts
    dv::AgentContext* GetAgentContext() override { return &m_agentContext; }
    dv::AnimationContext* GetAnimationContext() override { return &m_worldAnimationContext; }
    dv::PhysicsContext* GetPhysicsContext() override { return &m_physicsContext; }
    dv::ContextPool* GetContextPool() override { return &m_contextPool; }

    // Views: the one view, whatever the index.
    uint32_t GetNumViews() const override { return 1; }
    dv::Window* GetView(uint32_t /*index*/) override { return &m_view; }

    // Handlers, empty here. The pad flags are left, right, up, down; positions are virtual pixels.
    virtual void PressedA() {}
    virtual void PressedB() {}
    virtual void PressedLeftShoulder() {}
    virtual void PressedRightShoulder() {}
    virtual void PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    virtual void HeldDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) {}
    virtual void StylusDown(dv::Vector2 /*position*/) {}
    virtual void StylusUp(dv::Vector2 /*position*/) {}
    virtual void StylusHeld(dv::Vector2 /*position*/) {}
    virtual void PressedHint() {}
    virtual void PressedPause() {}
    virtual void PressedMenu() {}

    // Touches. A touch is one the scene took: from the StylusDown the base calls for its press
    // to its one end, which TouchEnded(at, end) hears exactly once (IsTouchDown() is false in
    // it):
    //   eLetGo, at the release point: let go in a frame whose stylus HandleInput takes; after
    //     the stroke's end and just before StylusUp, which gets the same point;
    //   eLost, at the touch's last point: every way out the child did not choose, as a stroke is
    //     cut (below): Pause, Leave, the Pause or Home button, the touch let go or pressed anew
    //     in a frame whose stylus the scene did not take. A touch lost inside its own StylusDown
    //     (the back button's prompt pauses the scene) has ended when StylusDown goes on.
    // Once a touch has ended, its release calls StylusUp alone. A touch pressed in a frame the
    // scene did not take (a lock, a window above) and still down in the first frame it takes
    // the stylus again is adopted there: the scene's from then on, without a StylusDown,
    // TouchAdopted(at) telling it so, and it ends as any touch does.
    // IsTouchEndLocked, read in TouchEnded, says whether the input or the stylus was locked as
    // the touch ended, before any hook of that end ran: a lock that the stroke's end sets in
    // answer to the release is not counted.
    bool IsTouchDown() const { return m_touchDown; }
    bool IsTouchEndLocked() const { return m_touchEndLocked; }
    virtual void TouchAdopted(dv::Vector2 /*at*/) {}
    virtual void TouchEnded(dv::Vector2 /*at*/, eTouchEnd /*end*/) {}

    // Strokes. A stroke is the trace of one touch, from the StylusDown that begins it to its one
    // end. The base follows the touch and keeps the stroke's last point; the scene draws and
    // judges in two hooks, and decides in the second what each end means to it.
    //
    // - BeginStroke(point): the scene's StylusDown begins a stroke at the point it was given,
    //   which becomes the last point. A stroke still down is cut first.
    // - StrokeMoved(from, to, pressure): in each frame in which HandleInput takes the stylus and
    //   the touch is down away from the last point, right after StylusHeld: from the last point
    //   to the touch, with the touch's pressure. True makes the touch the last point; false keeps
    //   the last point (a stamp is measured from the last stamp). The frames of the press and of
    //   the release call it never: a release draws no last segment.
    // - StrokeEnded(at, end): exactly once for each stroke, once it is over (IsStrokeDown() is
    //   false in it, and a CutStroke or StopStroke there does nothing):
    //     eReleased, at the release point: the touch let go in a frame whose stylus HandleInput
    //       takes; just before StylusUp, which gets the same point;
    //     eCut, at the last point: the stroke lost with its touch (Pause, and the exit prompt
    //       pauses the scene: the hook sees it paused; Leave; the Pause or Home button, just
    //       before PressedPause or PressedMenu; the touch let go or a new one down in a frame
    //       whose stylus the scene did not take), just before the touch's end; or CutStroke;
    //     eStopped, at the last point (in the move hook, its from): StopStroke.
    // - CutStroke(): the scene cuts its stroke off, as the ways out above do, and its touch goes
    //   on; where a lock of its own invalidates the stroke (a hint that wipes the paper), the one
    //   line that says so.
    // - StopStroke(): the scene ends its stroke having judged it itself (a line that meets a wall
    //   or reaches its goal, a picture revealed); the hook then ends only what the stroke started.
    //   Both do nothing without a stroke, and may be called from anywhere, the move hook included.
    //
    // A lock follows a touch and its stroke; it ends neither. In a frame whose stylus HandleInput
    // does not take (the input or the stylus locked, or a window above taking the input), Update
    // follows the touch without drawing, so that a touch still down at the unlock goes on from
    // where it is, never from where it was (each scene's Update calls this class's, so the
    // following runs in every frame but a paused one, and a paused scene has no touch).
    // A scene overrides HandleInput only for a reason of its own, never to read the touch; it
    // hands every other frame to this one. The base cannot end a stroke from its destructor: a
    // scene whose end reaches past the scene (the panel's touch mode) cuts it in its own.
    void BeginStroke(dv::Vector2 point);
    void CutStroke();
    void StopStroke();
    bool IsStrokeDown() const { return m_strokeDown; }
    dv::Vector2 GetStrokePoint() const { return m_strokePoint; }
    virtual bool StrokeMoved(dv::Vector2 /*from*/, dv::Vector2 /*to*/, dv::Real /*pressure*/)
    {
        return true;
    }
    virtual void StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd /*end*/) {}

    // Physics: off until a derived scene sets it up; once on it stays on.
    virtual void SetupPhysics() { m_physicsOn = true; }
    virtual void TearDownPhysics();
    virtual void PrePhysics() {}
    virtual void PostPhysics() {}

    bool IsPhysicsOn() const { return m_physicsOn; }
    bool GetFlag() const { return m_flag; }

protected:
    // The agents' way to the engines: the pool holds the four contexts below.
    dv::ContextPool      m_contextPool;
    dv::AgentContext     m_agentContext;
    dv::AnimationContext m_worldAnimationContext;
    dv::AnimationContext m_hudAnimationContext;
    dv::PhysicsContext   m_physicsContext;

    // The engine outlives the pool map, whose destruction takes its pools out of the engine.
    dv::PhysicsEngine    m_physicsEngine;
    dv::CollisionPoolMap m_collisionPoolMap;
    dv::AnimDataMap      m_animDataMap;
    dv::AnimationEngine  m_worldAnimationEngine;
    dv::AnimationEngine  m_hudAnimationEngine;
    dv::AgentEngine      m_agentEngine;
    bool                 m_physicsOn = false;
    bool                 m_stylusLocked = false;
    bool                 m_dPadLocked = false;
    bool                 m_flag;
    ActivityView         m_view;

private:
    // The developer's shortcut exits: a long touch let go in a top corner, or a shoulder held
    // and the pad pressed toward it.
    void HandleCheatExits(const dv::Controller& controller);
    void HandleDPad(const dv::Controller& controller);
    void HandleStylus(const ActivityView& view);
    // A frame whose stylus the scene did not take: the touch's point and the stroke's follow the
    // touch, and a touch let go or replaced is lost.
    void FollowTouch();
    // Cuts the stroke, then ends the touch as lost.
    void LoseTouch();
    // locked: IsTouchLocked() as the end came, before the stroke's end could answer it.
    void EndTouch(eTouchEnd end, dv::Vector2 at, bool locked);
    void FinishStroke(eStrokeEnd end, dv::Vector2 at);

    dv::Vector2 m_touchPoint;
    dv::Vector2 m_strokePoint;
    bool        m_touchDown = false;
    bool        m_touchSpent = false;  // the touch still down has ended: none to adopt
    bool        m_touchEndLocked = false;
    bool        m_strokeDown = false;
    bool        m_stylusTaken = false;  // HandleInput took the stylus in this frame
};

}  // namespace dvfw
