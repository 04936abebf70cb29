#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"

#include <cstdint>

namespace dv {

// A 2D polygon traced by touch input: at most 500 points, with a bounding box, an even-odd
// point-in-polygon test, a translation, a crude union and an outline drawing. Needs no allocation.
class Shape {
public:
    static constexpr int32_t kMaxPoints = 500;
    // The minimum spacing between consecutive points, in both x and y.
    static Real s_TouchPointSeparation;

    Shape() = default;

    // Building
    void AddPoint(Vector2 const& point);
    // Moves every point by to - from. The box only widens, so it then covers old and new extent.
    void Move(Vector2 const& from, Vector2 const& to);
    // Keeps the points of both shapes that lie outside the other, this shape's first. Not a
    // geometric union: the kept points are joined in that order.
    void Union(Shape const& other);

    // Queries
    // Even-odd test; points on the box's edges count as inside the box.
    bool IsPointInShape(Vector2 const& point) const;
    int32_t GetPointCount() const { return m_numPoints; }
    Vector2 const& GetPoint(int32_t index) const { return m_points[index]; }
    Real GetMinX() const { return m_minX; }
    Real GetMinY() const { return m_minY; }
    Real GetMaxX() const { return m_maxX; }
    Real GetMaxY() const { return m_maxY; }

    // Drawing (engine/graphics/ShapeDraw.cpp: core holds no GL)
    // The outline as a closed line loop, in the current colour and line width.
    void Draw() const;

private:
    void ResetBox(Vector2 const& point);
    void WidenBox(Vector2 const& point);

    Vector2 m_points[kMaxPoints];
    int32_t m_numPoints = 0;
    Real    m_minX;
    Real    m_minY;
    Real    m_maxX;
    Real    m_maxY;
};

}  // namespace dv
