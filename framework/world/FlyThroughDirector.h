#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "framework/world/Director.h"

namespace dv {
class Controller;
class Screen;
}  // namespace dv

namespace dvfw {

// Flies the camera freely for inspecting a 3D scene: the held pad, A and B move it one step a
// call in its own axes (in the world's while the left shoulder is held), and a stylus drag turns
// it. By default a drag accumulates pitch (held within +-90) and yaw and rebuilds the orientation
// from them; in local-rotation mode each drag turns the camera about its own axes.
class FlyThroughDirector : public Director {
public:
    FlyThroughDirector() = default;
    ~FlyThroughDirector() override = default;

    // Wiring: the screen's first touch turns, the controller's held buttons move; neither is owned.
    void SetScreen(dv::Screen* screen) { m_pScreen = screen; }
    void SetController(dv::Controller* controller) { m_pController = controller; }
    void SetLocalRotation(bool local) { m_localRotation = local; }

    // Director: rotation, then translation; nothing without a camera.
    void HandleInput() override;

    // Input steps
    virtual void HandleRotationInput();
    virtual void HandleTranslationInput();

private:
    dv::Screen*     m_pScreen = nullptr;
    dv::Controller* m_pController = nullptr;
    dv::Vector2     m_lastTouch;
    dv::Real        m_translationStep = dv::kRealOne;  // per held button and call, not per second
    dv::Real        m_rotationFactor = dv::kRealOne;   // degrees per pixel of drag
    dv::Real        m_pitch;                           // degrees
    dv::Real        m_yaw;                             // degrees
    bool            m_localRotation = false;
};

}  // namespace dvfw
