/*
 * Advances a particle by one position-Verlet step, moves it directly, and draws it, setting
 * m_moved only when x or y changed.
 */
#include "engine/physics/Particle.h"

#include "engine/physics/PhysicsDebugDraw.h"

namespace dv {

void Particle::update(Real timeStepSquared, Real drag)
{
    // Fixed particles drop their pending acceleration and keep m_moved as it is.
    if (m_fixed) {
        m_acceleration = Vector3();
        return;
    }
    const Vector3 kept = m_position;
    m_acceleration *= timeStepSquared;
    // For example, position 10, previous 8 and acceleration * dt² = 1 give delta 3. With drag 1
    // the new position is 13 and the previous is 10.
    Vector3 delta = m_position + m_acceleration - m_previousPosition;
    delta *= drag;
    m_position += delta;
    m_previousPosition = kept;
    m_acceleration = Vector3();
    if (m_position.x != kept.x || m_position.y != kept.y)
        m_moved = true;
}

void Particle::moveBy(const Vector3& offset)
{
    const Vector3 before = m_position;
    m_position += offset;
    if (m_position.x != before.x || m_position.y != before.y)
        m_moved = true;
}

void Particle::Draw(const Vector2& /*offset*/, uint32_t colour) const
{
    PhysicsDebugDraw::Point(m_position, colour);
}

}  // namespace dv
