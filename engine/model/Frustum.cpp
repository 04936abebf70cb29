/*
 * Builds and tests the six culling planes. Side gives a point's signed distance from a plane,
 * positive on the inward side and scaled by the normal's length, and every test reads its result.
 * Set derives the planes from a 4×4 matrix by adding or subtracting its groups of four values,
 * then normalises each plane.
 */
#include "engine/model/Frustum.h"

#include "engine/model/Matrix4.h"

namespace dv {

namespace {

Real Side(const Frustum::Plane& plane, const Vector3& p) { return (p - plane.m_point).dot(plane.m_normal); }

}  // namespace

void Box::Set(const Vector3& min, const Vector3& max)
{
    m_min = min;
    m_max = max;
    // Example: i = 5 (binary 101) gives (max.x, min.y, max.z).
    for (uint32_t i = 0; i < 8; ++i)
        m_corners[i] = Vector3((i & 4) != 0 ? max.x : min.x, (i & 2) != 0 ? max.y : min.y,
                               (i & 1) != 0 ? max.z : min.z);
}

bool Frustum::ContainsPoint(const Vector3& point) const
{
    for (const Plane& plane : m_planes)
        if (Side(plane, point) < Real())
            return false;
    return true;
}

bool Frustum::ContainsSphere(const Vector3& centre, Real radius) const
{
    // A sphere fails only when its centre lies more than a radius outside: radius 2 with the
    // centre 1.5 outside still passes.
    for (const Plane& plane : m_planes)
        if (Side(plane, centre) < -radius)
            return false;
    return true;
}

bool Frustum::ContainsAxisAlignedBox(const Box& box) const
{
    for (const Plane& plane : m_planes) {
        bool passed = false;
        for (const Vector3& corner : box.m_corners)
            if (Side(plane, corner) > Real()) {
                passed = true;
                break;
            }
        if (!passed)
            return false;
    }
    return true;
}

void Frustum::Set(const Matrix4& m)
{
    struct Quad {
        Real a, b, c, w;
    };
    const auto column = [&m](int i) { return Quad{m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2], m.m[i * 4 + 3]}; };
    const auto add = [](Quad p, Quad q) { return Quad{p.a + q.a, p.b + q.b, p.c + q.c, p.w + q.w}; };
    const auto sub = [](Quad p, Quad q) { return Quad{p.a - q.a, p.b - q.b, p.c - q.c, p.w - q.w}; };
    const Quad c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    const Quad quads[ePlaneCount] = {sub(c3, c1), add(c3, c1), add(c3, c0),
                                     sub(c3, c0), add(c3, c2), sub(c3, c2)};
    for (uint32_t i = 0; i < ePlaneCount; ++i) {
        const Quad& q = quads[i];
        // Example: (0, 0, 2, 4) gives normal (0, 0, 1), d 2 and point (0, 0, -2), which lies on
        // the plane.
        const Real reciprocal = kRealOne / Vector3(q.a, q.b, q.c).magnitude();
        Plane& plane = m_planes[i];
        plane.m_normal = Vector3(q.a, q.b, q.c) * reciprocal;
        plane.m_d = q.w * reciprocal;
        // The point of the plane nearest the origin, so that normal . P + d >= 0 is inside.
        plane.m_point = plane.m_normal * -plane.m_d;
    }
}

}  // namespace dv
