#pragma once

#include <cstdint>

namespace dv {
class Camera3D;
}

namespace dvfw {

// Steers a 3D camera once a frame: the owner calls HandleInput and Update in its input and update
// steps. The base does nothing but hold the camera, which it does not own.
class Director {
public:
    Director() = default;
    virtual ~Director() = default;

    // Frame
    virtual void HandleInput() {}
    virtual void Update(uint32_t /*ms*/) {}

    // Camera
    virtual void SetCamera(dv::Camera3D* camera) { m_pCamera = camera; }

protected:
    dv::Camera3D* m_pCamera = nullptr;
};

}  // namespace dvfw
