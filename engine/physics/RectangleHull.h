#pragma once

#include "engine/physics/AbstractHull.h"

namespace dv {

// An axis-aligned rectangle centred on its particle, the hull of characters, volumes and level
// geometry. Width and height are stored halved; the axes stay (1, 0) and (0, 1) unless a rotated
// kind turns them.
class RectangleHull : public AbstractHull {
public:
    // Everything null or zero, the depth included; to be initialised before use.
    RectangleHull();
    RectangleHull(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                  CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    ~RectangleHull() override = default;

    // Set-up
    using AbstractHull::Initialize;
    virtual void Initialize(Particle* particle, Real width, Real height, Real elasticity, Real friction,
                            CollisionNotifier* notifier, RTTIBase* owner, Real depth);
    virtual void SetWidth(Real width);
    virtual void SetHeight(Real height);

    // Extent
    Real GetHeight() const override { return m_halfHeight + m_halfHeight; }
    Real GetWidth() const override { return m_halfWidth + m_halfWidth; }
    Real GetLeft() const override { return getPosition().x - m_halfWidth; }
    Real GetTop() const override { return getPosition().y - m_halfHeight; }
    Real GetRight() const override { return getPosition().x + m_halfWidth; }
    Real GetBottom() const override { return getPosition().y + m_halfHeight; }
    Real GetHalfWidth() const { return m_halfWidth; }
    Real GetHalfHeight() const { return m_halfHeight; }
    const Vector2& GetAxisX() const { return m_axisX; }
    const Vector2& GetAxisY() const { return m_axisY; }
    virtual bool IsAABB() const { return true; }

    // Projections
    Interval getProjection(const Vector2& axis) const override;
    // The interval along the axis with the rectangle centred at centre and turned by its axes.
    // With the axes (1, 0) and (0, 1) it multiplies by one and zero only, so it is exactly
    // getProjection's; the shape tests take a hull's centre once for several axes.
    Interval ProjectionAround(const Vector3& centre, const Vector2& axis) const
    {
        return Around(centre.dot(axis),
                      Abs(axis.dot(m_axisX)) * m_halfWidth + Abs(axis.dot(m_axisY)) * m_halfHeight);
    }
    // The same for axes known to be (1, 0) and (0, 1), whose dot products with the axis are
    // exactly its x and y: getProjection's interval about the centre.
    Interval UnturnedProjectionAround(const Vector3& centre, const Vector2& axis) const
    {
        return Around(centre.dot(axis), Abs(axis.x) * m_halfWidth + Abs(axis.y) * m_halfHeight);
    }
    // ProjectionAround along the rectangle's own axes, from the reach it keeps along each.
    Interval AlongOwnX(const Vector3& centre) const { return Around(centre.dot(m_axisX), m_ownReach[0]); }
    Interval AlongOwnY(const Vector3& centre) const { return Around(centre.dot(m_axisY), m_ownReach[1]); }
    Interval GetProjectionX() const override;
    Interval GetProjectionY() const override;
    void GetProjectionXY(Interval& x, Interval& y) const override;
    bool UpdateAndProject(Interval& x, Interval& y) override
    {
        return UpdateAndProjectAs(*this, x, y);
    }
    // A rectangle as it is, not a class deriving from it, which may turn or reshape it.
    bool HoldsItsShape() const override;

    // Shape tests
    CollisionInfo collide(AbstractHull& other) override;
    CollisionInfo collide(RectangleHull& other) override;
    CollisionInfo collide(CircleHull& other) override;
    CollisionInfo collide(PolyHull& other) override;
    // Against the axis-aligned box of centre +- (half width, half height, half depth), whatever
    // the axes.
    bool intersectsRay(Vector3 origin, Vector3 destination, Vector3& hit) override;

    // Debug drawing: the four edges along the axes.
    void Draw(const Vector2& offset, uint32_t colour) override;

protected:
    // Takes the reach along the own axes again: every change of the sizes or the axes calls it.
    void TakeOwnReach();

    Real    m_halfWidth;
    Real    m_halfHeight;
    Vector2 m_axisX;
    Vector2 m_axisY;

private:
    // ProjectionAround's half length along each own axis: the shape tests of a turned rectangle
    // ask for it at every contact.
    Real m_ownReach[2];
};

}  // namespace dv
