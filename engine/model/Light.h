#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

// A fixed-function GL light: its colours and on/off, applied each frame by its owner.
// Apply is idempotent; a disabled light only switches its GL light off.
class Light {
public:
    // id 0 to 7: GL_LIGHT0 + id.
    explicit Light(uint32_t id);
    virtual ~Light() = default;

    virtual void Apply() const;
    uint32_t GetId() const;

    // Written directly by the renderer.
    Real     m_ambient[4];   // RGBA
    Real     m_diffuse[4];
    Real     m_specular[4];
    uint32_t m_glLight;
    bool     m_enabled = true;
};

// A light at a place (w 1.0), placed by the model-view matrix current at Apply.
class PointLight : public Light {
public:
    explicit PointLight(uint32_t id);
    void Apply() const override;

    Real m_position[4];  // x, y, z, w
};

// A light from a direction (w 0): (x, y, z) points towards the light.
class DirectionalLight : public Light {
public:
    explicit DirectionalLight(uint32_t id);
    void Apply() const override;

    Real m_position[4];
};

}  // namespace dv
