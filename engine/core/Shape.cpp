/*
 * Builds a polygon from touch points while keeping a bounding box beside them. AddPoint and Union
 * keep the box exactly around the points, while Move only widens it. IsPointInShape first rejects
 * points outside the box and then runs an even-odd crossing test. Union and Move both depend on
 * that test and on the box helpers below.
 */
#include "engine/core/Shape.h"

namespace dv {

Real Shape::s_TouchPointSeparation = Real(3);

void Shape::AddPoint(Vector2 const& point)
{
    // Once 500 points are held, further points are dropped without notice.
    if (m_numPoints >= kMaxPoints)
        return;
    if (m_numPoints == 0) {
        // The first point sets the box to that single point.
        ResetBox(point);
    } else {
        const Vector2& last = m_points[m_numPoints - 1];
        // A point is skipped only when it is close in both axes. After (10,10), the point (12,20)
        // is kept because dy is 10.
        if (Abs(point.x - last.x) < s_TouchPointSeparation && Abs(point.y - last.y) < s_TouchPointSeparation)
            return;
        WidenBox(point);
    }
    m_points[m_numPoints++] = point;
}

void Shape::Move(Vector2 const& from, Vector2 const& to)
{
    const Vector2 offset = to - from;
    for (int32_t i = 0; i < m_numPoints; ++i) {
        m_points[i] += offset;
        WidenBox(m_points[i]);
    }
}

void Shape::Union(Shape const& other)
{
    // Both tests run against the shapes as they were, so the points are gathered aside first.
    Vector2 kept[kMaxPoints];
    int32_t count = 0;
    // The combined count is capped at kMaxPoints, so points beyond 500 are dropped, this shape's
    // points first in line.
    for (int32_t i = 0; i < m_numPoints && count < kMaxPoints; ++i) {
        if (!other.IsPointInShape(m_points[i]))
            kept[count++] = m_points[i];
    }
    for (int32_t i = 0; i < other.m_numPoints && count < kMaxPoints; ++i) {
        if (!IsPointInShape(other.m_points[i]))
            kept[count++] = other.m_points[i];
    }

    m_numPoints = count;
    // With no points kept, the box collapses to a default Vector2.
    ResetBox(count > 0 ? kept[0] : Vector2());
    for (int32_t i = 0; i < count; ++i) {
        m_points[i] = kept[i];
        WidenBox(kept[i]);
    }
}

bool Shape::IsPointInShape(Vector2 const& point) const
{
    if (m_numPoints <= 0)
        return false;
    // Points outside the box are rejected before the edge loop runs.
    if (point.x < m_minX || point.x > m_maxX || point.y < m_minY || point.y > m_maxY)
        return false;

    bool inside = false;
    // i % m_numPoints makes the last pass the closing edge from the last point back to the first.
    for (int32_t i = 1; i <= m_numPoints; ++i) {
        const Vector2& a = m_points[i - 1];
        const Vector2& b = m_points[i % m_numPoints];
        // The half-open rule counts a vertex lying exactly at point.y once rather than twice.
        const bool crosses = (b.y < point.y && a.y >= point.y) || (b.y >= point.y && a.y < point.y);
        if (!crosses)
            continue;
        // crosses guarantees that a.y != b.y, so the division is safe. x is where the edge meets
        // the horizontal line through the point, and only crossings to its left flip the result.
        const Real x = b.x + (a.x - b.x) * ((point.y - b.y) / (a.y - b.y));
        if (x < point.x)
            inside = !inside;
    }
    return inside;
}

void Shape::ResetBox(Vector2 const& point)
{
    m_minX = m_maxX = point.x;
    m_minY = m_maxY = point.y;
}

void Shape::WidenBox(Vector2 const& point)
{
    if (point.x < m_minX)
        m_minX = point.x;
    if (point.x > m_maxX)
        m_maxX = point.x;
    if (point.y < m_minY)
        m_minY = point.y;
    if (point.y > m_maxY)
        m_maxY = point.y;
}

}  // namespace dv
