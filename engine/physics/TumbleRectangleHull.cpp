#include "engine/physics/TumbleRectangleHull.h"

#include "engine/physics/CollisionDetector.h"
#include "engine/physics/Particle.h"

#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace dv {

namespace {

void Carry(Particle& particle, const Vector3& offset, const Vector3& velocity)
{
    if (particle.m_fixed)
        return;
    // Taken in registers: reading the position back whole right after storing its parts stalls.
    const Vector3 position = particle.m_position + offset;
    particle.m_position = position;
    particle.m_previousPosition = position - velocity;
}

}  // namespace

TumbleRectangleHull::TumbleRectangleHull(Particle* first, Particle* second, Real width, Real height, Real elasticity,
                                         Real friction, CollisionNotifier* notifier, RTTIBase* owner, Real depth)
    : RotateRectHull(first, width, height, elasticity, friction, notifier, owner, depth)
{
    m_pSecondParticle = second;
    m_shape = Shape::kTumble;
}

// The vector goes back in two registers, x and y in one. Built a part at a time, it can be put
// together in memory and read back whole, which stalls: x and y are joined as one word instead,
// x in its low half.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "x is the low half of the word");
Vector3 TumbleRectangleHull::getPosition() const
{
    const Vector3& a = m_pParticle->m_position;
    const Vector3& b = m_pSecondParticle->m_position;
    const uint64_t x = static_cast<uint32_t>(Midpoint(a.x, b.x).raw);
    const uint64_t y = static_cast<uint32_t>(Midpoint(a.y, b.y).raw);
    const uint64_t xy = x | y << 32;
    Vector3 centre;
    std::memcpy(static_cast<void*>(&centre), &xy, sizeof xy);
    centre.z = Midpoint(a.z, b.z);
    return centre;
}

// Contacts move both particles alike, so the line between them keeps its angle through a pass,
// and the angle of the last line is kept.
Real TumbleRectangleHull::getZRotation() const
{
    const Vector3& first = m_pParticle->m_position;
    const Vector3& second = m_pSecondParticle->m_position;
    const Vector2 delta(second.x - first.x, second.y - first.y);
    if (!m_angleKnown || delta != m_angleOf) {
        m_angle = atan2(delta.y, delta.x);
        m_angleOf = delta;
        m_angleKnown = true;
    }
    return m_angle;
}

void TumbleRectangleHull::setZRotation(Real /*radians*/) {}

void TumbleRectangleHull::getDelta(Vector2& delta) const
{
    const Vector3 d = m_pSecondParticle->m_position - m_pParticle->m_position;
    delta = Vector2(d.x, d.y);
}

void TumbleRectangleHull::getDelta(Vector3& delta) const
{
    delta = m_pSecondParticle->m_position - m_pParticle->m_position;
}

bool TumbleRectangleHull::HoldsItsShape() const { return typeid(*this) == typeid(TumbleRectangleHull); }

void TumbleRectangleHull::update()
{
    m_rotation = getZRotation();
    setAxes(m_rotation);
}

// Both particles take the one offset and velocity; their moved flags are left alone, since the
// hull is projected again every step anyway.
void TumbleRectangleHull::resolveCollision(Vector3 offset, Vector3 velocity, Vector3 /*normal*/, Real /*depth*/,
                                           Real /*factor*/)
{
    Carry(*m_pParticle, offset, velocity);
    Carry(*m_pSecondParticle, offset, velocity);
}

CollisionInfo TumbleRectangleHull::collide(AbstractHull& other)
{
    update();
    return other.collide(static_cast<RectangleHull&>(*this));
}

CollisionInfo TumbleRectangleHull::collide(RectangleHull& other)
{
    update();
    return CollisionDetector::testOBBvsOBB(*this, other);
}

CollisionInfo TumbleRectangleHull::collide(CircleHull& other)
{
    update();
    return CollisionDetector::testOBBvsCircle(*this, other);
}

bool TumbleRectangleHull::intersectsRay(Vector3 /*origin*/, Vector3 /*destination*/, Vector3& /*hit*/) { return false; }

}  // namespace dv
