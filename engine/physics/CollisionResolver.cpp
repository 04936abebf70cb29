#include "engine/physics/CollisionResolver.h"

#include "engine/physics/AbstractHull.h"
#include "engine/physics/Particle.h"

namespace dv {

namespace {

// A particle's velocity split along the normal and across it.
struct Split {
    Vector3 normal;
    Vector3 tangent;
};

// Inlined: a split returned through memory is stored a word at a time and read back in wider
// loads, which stall.
[[gnu::always_inline]] inline Split SplitVelocity(const Particle& particle, const Vector3& n)
{
    const Vector3 v = particle.m_position - particle.m_previousPosition;
    const Vector3 vn = v.project(n);
    return Split{vn, v - vn};
}

// The resolution, inlined twice: into resolvePlanar, for a normal in the plane, as every shape
// test gives, where the compiler knows its z is zero and drops the z lane's products and
// quotients (all zero), and into resolve for any other.
[[gnu::always_inline]] inline void Resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Real depth)
{
    const Real factor = -kRealOne;
    const Real e = Clamp01(a.m_elasticity + b.m_elasticity);
    const Real k = Clamp01(kRealOne - a.m_friction * b.m_friction);  // the tangential share kept
    const Particle& pa = *a.m_pParticle;
    const Particle& pb = *b.m_pParticle;
    if (pa.m_fixed && pb.m_fixed)
        return;
    const Vector3 push = normal * depth;
    if (pa.m_fixed) {
        const Split vb = SplitVelocity(pb, normal);
        b.resolveCollision(-push, vb.tangent * k - vb.normal * e, normal, depth, factor);
        return;
    }
    if (pb.m_fixed) {
        const Split va = SplitVelocity(pa, normal);
        a.resolveCollision(push, va.tangent * k - va.normal * e, normal, depth, factor);
        return;
    }
    const Split va = SplitVelocity(pa, normal);
    const Split vb = SplitVelocity(pb, normal);

    // One-dimensional collision of two masses along the normal with restitution e.
    const Real ma = pa.m_mass;
    const Real mb = pb.m_mass;
    const Real sum = ma + mb;
    const Real divisor = (sum == Real()) ? kRealEpsilon : sum;
    const Vector3 velocityA = (va.normal * (ma - e * mb) + vb.normal * ((kRealOne + e) * mb)) / divisor + va.tangent * k;
    const Vector3 velocityB = (vb.normal * (mb - e * ma) + va.normal * ((kRealOne + e) * ma)) / divisor + vb.tangent * k;

    // The lighter particle takes more of the push; massless pairs share it equally.
    const Real shareA = (sum == Real()) ? Half(kRealOne) : mb / sum;
    const Real shareB = (sum == Real()) ? -Half(kRealOne) : -(ma / sum);
    Vector3 offsetA = push * shareA;
    Vector3 offsetB = push * shareB;
    // A particle holding x leaves the whole horizontal push to the other one.
    if (pa.m_holdX && !pb.m_holdX) {
        offsetA.x = Real();
        offsetB.x = -push.x;
    } else if (pb.m_holdX && !pa.m_holdX) {
        offsetA.x = push.x;
        offsetB.x = Real();
    }
    a.resolveCollision(offsetA, velocityA, normal, depth, factor);
    b.resolveCollision(offsetB, velocityB, normal, depth, factor);
}

}  // namespace

void CollisionResolver::resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Real depth)
{
    if (normal.z == Real())
        resolvePlanar(a, b, normal.x, normal.y, depth);
    else
        Resolve(a, b, normal, depth);
}

void CollisionResolver::resolvePlanar(AbstractHull& a, AbstractHull& b, Real normalX, Real normalY, Real depth)
{
    Resolve(a, b, Vector3(normalX, normalY, Real()), depth);
}

}  // namespace dv
