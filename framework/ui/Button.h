#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>

namespace dv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace dvfw {

// A touch button: one sprite whose sequences are the button's looks, the name of the look shown
// (its state), an id its owner writes and the enabled and locked flags. The sprite lives in an
// engine that a window or scene updates and draws; the button itself draws nothing.
class Button {
public:
    // The data stays the caller's and must outlive the button; the engine too.
    Button(dv::TileAnimData* data, dv::AnimationEngine& engine, const dv::Vector3& position);
    virtual ~Button();
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;

    // State: the name of the sequence shown. Setting the current state again restarts it.
    const char* GetState() const { return m_state.c_str(); }
    void SetState(const std::string& name);
    void SetState(const char* name);
    virtual void Enable();
    virtual void Disable();
    // Starts the "Prompt" sequence, or stops it by replaying the state; the state is kept.
    virtual void Prompt();
    virtual void Trigger() {}

    // Queries
    virtual bool IsActive() const { return m_state == "Active"; }
    virtual bool IsTriggered() const { return m_state == "Trigger"; }
    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetLocked(bool locked) { m_locked = locked; }
    virtual bool IsLocked() const { return m_locked; }
    // Inside the world-space "Hotspot0" rectangle of the current frame, edges included.
    bool HitTest(const dv::Vector2& point, bool checkVisible, bool checkLocked) const;

    // Frame: the engine that holds the sprite advances it.
    void Update(uint32_t /*ms*/) {}

    // Placement
    void SetPosition(const dv::Vector3& position);
    void SetPosition(const dv::Vector2& position);
    void SetPosition(dv::Real x, dv::Real y);
    dv::Vector3 GetPosition() const;
    void SetVisible(bool visible);
    bool IsVisible() const;

    dv::TileAnimation* GetAnimation() const { return m_pAnimation; }

    // The owner writes it right after construction; menus report it as the selected id.
    uint32_t m_id = 0;

private:
    dv::AnimationEngine* m_pEngine;     // not owned
    dv::TileAnimation*   m_pAnimation;  // owned
    bool                 m_enabled = false;
    bool                 m_locked = false;
    std::string          m_state;
};

}  // namespace dvfw
