// The drawing half of CubicSpline: the debug drawing of the curve, its points and tangents. It
// lives in graphics so that core stays free of GL.

#include "engine/core/CubicSpline.h"

#include <GLES/gl.h>

#include <vector>

namespace dv {

namespace {

constexpr GLfixed kFixedOne = 0x10000;

}  // namespace

void CubicSpline::Draw(uint32_t steps) const
{
    if (!m_pSegments)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    DrawCurve(steps);
    DrawPoints();
    DrawTangents();
    glDisableClientState(GL_VERTEX_ARRAY);
}

void CubicSpline::DrawCurve(uint32_t steps) const
{
    std::vector<Vector3> vertices;
    if (steps == 0) {
        // One vertex per point: the curve at f = 0 of each record.
        vertices.reserve(m_numPoints);
        for (uint32_t i = 0; i < m_numPoints; ++i)
            vertices.push_back(m_pSegments[i].P);
    } else {
        const uint32_t perSegment = steps + 1;
        const Real divisor = Real::FromRaw(static_cast<int32_t>(perSegment << 16));
        vertices.reserve(static_cast<size_t>(m_numSegments) * perSegment + 1);
        for (uint32_t s = 0; s < m_numSegments; ++s) {
            for (uint32_t j = 0; j < perSegment; ++j)
                vertices.push_back(GetPosition(s, Real::FromRaw(static_cast<int32_t>(j << 16)) / divisor));
        }
        // The end: the last point of an open curve, the first again of a closed one.
        vertices.push_back(m_pSegments[m_closed ? 0 : m_numSegments].P);
    }

    glLineWidthx(2 * kFixedOne);
    glColor4x(kFixedOne, 0, 0, kFixedOne);
    glVertexPointer(3, GL_FIXED, 0, vertices.data());
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(vertices.size()));
}

void CubicSpline::DrawPoints() const
{
    glPointSizex(4 * kFixedOne);
    glColor4x(kFixedOne, kFixedOne, kFixedOne, kFixedOne);
    glVertexPointer(3, GL_FIXED, sizeof(Segment), &m_pSegments[0].P);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(m_numPoints));
}

void CubicSpline::DrawTangents() const
{
    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(m_numPoints) * 2);
    for (uint32_t i = 0; i < m_numPoints; ++i) {
        const Segment& s = m_pSegments[i];
        vertices.push_back(s.P - s.D);
        vertices.push_back(s.P + s.D);
    }
    glColor4x(0, kFixedOne, 0, kFixedOne);
    glVertexPointer(3, GL_FIXED, 0, vertices.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace dv
