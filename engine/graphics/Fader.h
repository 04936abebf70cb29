#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Window.h"

#include <cstdint>

namespace dv {

// A window that covers the screen with a coloured quad whose opacity ramps linearly over a
// number of milliseconds of the host clock. Level 0 is clear (nothing drawn), 1.0 fully covered.
class Fader : public Window {
public:
    // Fades of this length or longer are cut to it: elapsed times and durations are 16.16 values.
    static constexpr uint16_t kMaxFadeMs = 32767;

    Fader();

    // Fades
    void FadeIn(uint16_t ms);
    void FadeOut(uint16_t ms);
    void SetLevel(Real level) { m_level = level; }
    Real GetLevel() const { return m_level; }
    bool IsFadeComplete() const { return m_rate == Real(); }

    // Colour of the quad, black unless set.
    void SetColor(const Vector3& color) { m_color = color; }
    const Vector3& GetColor() const { return m_color; }

    // Frame
    void Update(uint32_t ms) override;
    void Draw() override;

private:
    struct QuadVertex {
        int16_t x, y, z;
    };
    static_assert(sizeof(QuadVertex) == 6, "GL reads the quad as packed shorts");

    void StartFade(uint16_t ms, Real target);
    void BuildQuad(uint32_t orientation);

    uint32_t   m_quadOrientation = 0;
    QuadVertex m_quad[6] = {};
    Real       m_rate;         // level per ms; 0 when no fade runs
    Real       m_level;
    Real       m_targetLevel;
    Real       m_startLevel;
    uint32_t   m_startTime = 0;  // host frame time, ms
    uint32_t   m_endTime = 0;
    Vector3    m_color;
};

}  // namespace dv
