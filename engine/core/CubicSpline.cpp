#include "engine/core/CubicSpline.h"

#include <GLES/gl.h>

#include <vector>

namespace dv {

namespace {

constexpr GLfixed kFixedOne = 0x10000;

}  // namespace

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
        m_pSegments[i].D = (points[next] - points[previous]) * three;
    }

    for (uint32_t i = 0; i < m_numSegments; ++i) {
        Segment& s = m_pSegments[i];
        const Segment& end = m_pSegments[(i + 1) % count];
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
