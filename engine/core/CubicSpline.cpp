/*
 * Turns a point list into one cubic record per point and evaluates those records. Initialize
 * copies the points, sets each tangent from its neighbours, then solves each segment's C and E
 * from its two end records. GetPosition only reads them, so Initialize must have run first.
 */
#include "engine/core/CubicSpline.h"

namespace dv {

void CubicSpline::Initialize(Vector3 const* points, uint32_t count, bool closed)
{
    if (m_pSegments || points == nullptr || count < 2)
        return;

    m_numPoints = count;
    m_closed = closed ? 1 : 0;
    m_numSegments = closed ? count : count - 1;
    m_pSegments.reset(new Segment[count]());
    for (uint32_t i = 0; i < count; ++i)
        m_pSegments[i].P = points[i];

    const Real three = Real(3);
    const Real two = Real(2);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t next = i + 1;
        uint32_t previous = i - 1;
        if (closed) {
            next %= count;
            previous = (i + count - 1) % count;
        } else if (i == 0) {
            previous = 0;
        } else if (i == count - 1) {
            next = i;
        }
        // An open curve's end uses itself as the missing neighbour: x = 0, 1, 3 gives tangents 3,
        // 9, 6.
        m_pSegments[i].D = (points[next] - points[previous]) * three;
    }

    for (uint32_t i = 0; i < m_numSegments; ++i) {
        Segment& s = m_pSegments[i];
        const Segment& end = m_pSegments[(i + 1) % count];
        // These two make the cubic end at end.P with tangent end.D at f = 1: P + D + C + E =
        // end.P.
        s.C = (end.P - s.P) * three - s.D * two - end.D;
        s.E = (s.P - end.P) * two + s.D + end.D;
    }
}

Vector3 CubicSpline::GetPosition(uint32_t index, Real f) const
{
    const Segment& s = m_pSegments[index];
    const Real f2 = f * f;
    const Real f3 = f2 * f;
    return s.P + s.D * f + s.C * f2 + s.E * f3;
}

}  // namespace dv
