#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

class Matrix4;

// An axis-aligned box with its eight corners: corner i takes x from the maximum when bit 2 of i
// is set, y when bit 1 is, z when bit 0 is. Whoever fills a box fills all ten vectors.
struct Box {
    Vector3 m_min;
    Vector3 m_max;
    Vector3 m_corners[8];

    // The two corners and the eight derived from them.
    void Set(const Vector3& min, const Vector3& max);
};

// Six planes whose normals point inward; a point on a plane counts as inside it.
class Frustum {
public:
    enum ePlane : uint32_t { eTop, eBottom, eLeft, eRight, eNear, eFar, ePlaneCount };

    struct Plane {
        Vector3 m_normal;
        Vector3 m_point;  // any point of the plane
        Real    m_d;      // normal . point; the tests read normal and point only
    };

    // Tests, plane by plane in order, out at the first plane failed.
    bool ContainsPoint(const Vector3& point) const;
    bool ContainsSphere(const Vector3& centre, Real radius) const;
    // Conservative: a box passes a plane when some corner lies strictly inside it, so a box
    // near a frustum corner can pass although it is outside, and a box lying in a plane fails.
    bool ContainsAxisAlignedBox(const Box& box) const;

    // The planes of a combined projection x view matrix.
    void Set(const Matrix4& m);

    Plane m_planes[ePlaneCount];
};

}  // namespace dv
