#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/Animation.h"

namespace dv {

// A solid or outlined coloured rectangle centred on its position, drawn at its depth.
class RectAnimation : public Animation {
public:
    RectAnimation(Real width, Real height);

    // Frame
    void Update(uint32_t /*ms*/) override {}
    void Draw() override;

    // Appearance: colour components and alpha from 0 to 1.0.
    void SetColor(const Vector3& color) { m_color = color; }
    void SetAlpha(Real alpha) { m_alpha = alpha; }
    void SetWidth(Real width) { m_width = width; }
    void SetHeight(Real height) { m_height = height; }

    // Geometry: each recomputes the box from the position and size first.
    void CalculateBoundingBox();
    void ConfigureVertices();
    // Edges count as inside.
    bool ContainsPoint(const Vector2& point);

    // Queries
    Real GetX0() const { return m_x0; }
    Real GetY0() const { return m_y0; }
    Real GetX1() const { return m_x1; }
    Real GetY1() const { return m_y1; }

    // Set directly: an outline is drawn this wide instead of the filled rectangle.
    Real m_lineWidth = Real(3);
    bool m_outline = false;

private:
    static constexpr int kFilledVertices = 6;
    static constexpr int kOutlineVertices = 5;

    Vector3 m_color;
    Real    m_alpha = kRealOne;
    Real    m_width;
    Real    m_height;
    Real    m_x0, m_y0, m_x1, m_y1;
    Vector3 m_vertices[kFilledVertices];
};

}  // namespace dv
