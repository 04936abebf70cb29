#pragma once

#include "engine/physics/AbstractHull.h"

namespace dv {

// A circle of m_radius around its particle. Its radius can grow or shrink towards a target by a
// fixed step per update.
class CircleHull final : public AbstractHull {
public:
    // Everything null or zero, the depth included; to be initialised before use.
    CircleHull();
    CircleHull(Particle* particle, Real radius, Real elasticity, Real friction, CollisionNotifier* notifier,
               RTTIBase* owner, Real depth);
    ~CircleHull() override = default;

    // Set-up
    using AbstractHull::Initialize;
    virtual void Initialize(Particle* particle, Real radius, Real elasticity, Real friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    // Starts a radius change towards the target, by the current step or the given one.
    void resizeTo(Real target);
    void resizeTo(Real target, Real step);

    // Extent
    Real GetRadius() const { return m_radius; }
    bool IsResizing() const { return m_resizing; }
    Real GetHeight() const override { return m_radius + m_radius; }
    Real GetWidth() const override { return m_radius + m_radius; }
    Interval getProjection(const Vector2& axis) const override { return Around(Centre().dot(axis), m_radius); }
    Interval getIntervalX() const { return Around(Centre().x, m_radius); }
    Interval getIntervalY() const { return Around(Centre().y, m_radius); }
    // As getProjection along (1, 0) and (0, 1), where the centre's dot product is its x or y.
    Interval GetProjectionX() const override { return getIntervalX(); }
    Interval GetProjectionY() const override { return getIntervalY(); }
    void GetProjectionXY(Interval& x, Interval& y) const override;

    // Stepping: one step of a radius change.
    void update() override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
    // Until a radius change starts, which marks the projection dirty.
    bool HoldsItsShape() const override { return !m_resizing; }

    // Shape tests
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit) override;

    // Debug drawing: an octagon.
    void Draw(const Vector2& offset, uint32_t colour) override;

private:
    // The class is final: its position is its particle's.
    const Vector3& Centre() const { return m_pParticle->m_position; }

    Real m_radius;
    Real m_targetRadius;
    Real m_radiusStep;
    bool m_resizing;
};

}  // namespace dv
