/*
 * Refits the beam each step: it turns the axes to getZRotation, sets the half width to half the
 * particles' distance, refreshes the reach and marks the projection dirty.
 */
#include "engine/physics/SpringRectangleHull.h"

namespace dv {

SpringRectangleHull::SpringRectangleHull(Particle* first, Particle* second, Real height, Real elasticity,
                                         Real friction, CollisionNotifier* notifier, RTTIBase* owner, Real depth)
    : TumbleRectangleHull(first, second, kRealOne, height, elasticity, friction, notifier, owner, depth)
{
}

void SpringRectangleHull::SetWidth(Real /*width*/) {}

void SpringRectangleHull::update()
{
    setAxes(getZRotation());
    Vector2 delta;
    getDelta(delta);
    // Particles 8 apart give a half width of 4.
    m_halfWidth = Half(delta.magnitude());
    TakeOwnReach();
    m_projectionDirty = true;
}

}  // namespace dv
