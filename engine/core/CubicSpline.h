#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>

namespace dv {

// A cubic Hermite curve through a list of 3D points, open or closed, with a debug drawing.
// The tangents are three times the chord between the neighbours; no equation system is solved.
class CubicSpline {
public:
    // One record per point. Segment i runs from point i to the next at parameter f in [0, 1):
    // P + D f + C f^2 + E f^3. The last record of an open curve has C = E = 0.
    struct Segment {
        Vector3 P;  // the point
        Vector3 D;  // its tangent
        Vector3 C;
        Vector3 E;
    };
    static_assert(sizeof(Segment) == 48, "the points are drawn from the records with a 48-byte stride");

    CubicSpline() = default;

    // Setup
    // Builds the segments once; later calls are ignored, and so is a list of fewer than two points.
    void Initialize(Vector3 const* points, uint32_t count, bool closed);

    // Queries
    uint32_t GetSegmentCount() const { return m_numSegments; }
    uint32_t GetPointCount() const { return m_numPoints; }
    bool IsClosed() const { return m_closed != 0; }
    Segment const& GetSegment(uint32_t index) const { return m_pSegments[index]; }
    // The curve on segment index at parameter f.
    Vector3 GetPosition(uint32_t index, Real f) const;

    // Drawing (engine/graphics/CubicSplineDraw.cpp: core holds no GL)
    // The curve as a red strip with steps extra vertices per segment, the points in white and
    // each tangent from P - D to P + D in green. Leaves the colour, line width and point size set.
    void Draw(uint32_t steps) const;

private:
    void DrawCurve(uint32_t steps) const;
    void DrawPoints() const;
    void DrawTangents() const;

    uint32_t                   m_numSegments = 0;  // points - 1 when open, points when closed
    uint32_t                   m_numPoints = 0;
    std::unique_ptr<Segment[]> m_pSegments;
    uint8_t                    m_closed = 0;
};

}  // namespace dv
