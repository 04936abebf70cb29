/*
 * Tests the shared behaviour of AbstractHull: its linked chain of CollisionNotifier nodes, how
 * Initialize and SetCollidable set the resolve and projection flags, its default depth and edge
 * answers, resolveCollision and the combined projection calls. PointHull gives empty shape methods
 * so the base code runs alone. The projection tests build each shape kind twice from the same
 * values and put both through the same sequence of poses. They then require GetProjectionXY and
 * UpdateAndProject on one copy to match, raw unit for raw unit, the separate virtual calls on the
 * other.
 */
#include "engine/physics/AbstractHull.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/RectangleHull.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector3;

// The base behaviour alone: a hull without a shape.
class PointHull : public dv::AbstractHull {
public:
    using AbstractHull::AbstractHull;
    // Every shape-specific call answers empty or false, so only AbstractHull's own code has any
    // effect.
    dv::CollisionInfo collide(dv::AbstractHull&) override { return dv::CollisionInfo(); }
    dv::CollisionInfo collide(dv::RectangleHull&) override { return dv::CollisionInfo(); }
    dv::CollisionInfo collide(dv::CircleHull&) override { return dv::CollisionInfo(); }
    dv::CollisionInfo collide(dv::PolyHull&) override { return dv::CollisionInfo(); }
    bool intersectsRay(Vector3, Vector3, Vector3&) override { return false; }
    void Draw(const dv::Vector2&, uint32_t) override {}
};

struct Chain {
    std::vector<std::string> calls;
    // Each node carries the fixture as its object, a callback that records its letter, and a null
    // next link, which is filled in as the hull chains them.
    dv::CollisionNotifier    first{this, &Chain::Call<'1'>, nullptr};
    dv::CollisionNotifier    second{this, &Chain::Call<'2'>, nullptr};
    dv::CollisionNotifier    third{this, &Chain::Call<'3'>, nullptr};

    template <char Name>
    static void Call(void* object, const dv::CollisionInfo&)
    {
        // The object pointer comes back as the void* given to the node, so it is cast to Chain.
        static_cast<Chain*>(object)->calls.push_back(std::string(1, Name));
    }

    // At most ten nodes: a chain that loops shows as a long one instead of hanging the test.
    static std::vector<dv::CollisionNotifier*> Walk(const dv::AbstractHull& hull)
    {
        std::vector<dv::CollisionNotifier*> nodes;
        for (dv::CollisionNotifier* node = hull.m_pNotifiers; node != nullptr && nodes.size() < 10; node = node->m_pNext)
            nodes.push_back(node);
        return nodes;
    }
};

TEST(AbstractHull, NotifiersArePushedInFrontAndRemovedWherever)
{
    Chain chain;
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    // The notifier passed to the constructor starts the chain, and each AddNotifier puts its node
    // in front, so the walk reads third, second, first.
    PointHull hull(&particle, 0, 0, &chain.first, nullptr, 10, false);
    hull.AddNotifier(&chain.second);
    hull.AddNotifier(&chain.third);
    using Nodes = std::vector<dv::CollisionNotifier*>;
    EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.third, &chain.second, &chain.first}));

    // A node never added is ignored by RemoveNotifier, while removing from the middle or the head
    // relinks the rest.
    dv::CollisionNotifier stranger{&chain, &Chain::Call<'x'>, nullptr};
    hull.RemoveNotifier(&stranger);
    EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.third, &chain.second, &chain.first}));
    hull.RemoveNotifier(&chain.second);
    EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.third, &chain.first}));
    hull.RemoveNotifier(&chain.third);
    EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.first}));
}

TEST(AbstractHull, InitializeReplacesTheSetUpAndKeepsTheChain)
{
    Chain chain;
    dv::Particle first = dvtest::ParticleAt(0, 0);
    dv::Particle second = dvtest::ParticleAt(1, 1);
    dv::ResolveHandler handler{nullptr, nullptr};
    // Owner only needs to be an RTTIBase to serve as m_pOwnerType.
    struct Owner : dv::RTTIBase {} owner;
    PointHull hull(&first, 1, 2, &chain.first, nullptr, 10, false);
    hull.SetResolveHandler(&handler);
    hull.m_resolved = true;
    hull.m_projectionDirty = true;

    // Initialize overwrites particle, elasticity, friction and owner, turns the depth of 20 into a
    // half depth of 10, and drops the resolve handler and the resolved flag.
    hull.Initialize(&second, 3, 4, &chain.second, &owner, 20, true);
    EXPECT_EQ(hull.m_pParticle, &second);
    EXPECT_EQ(hull.m_elasticity, Real(3));
    EXPECT_EQ(hull.m_friction, Real(4));
    EXPECT_EQ(hull.m_halfDepth, Real(10));
    EXPECT_EQ(hull.m_pOwnerType, &owner);
    EXPECT_TRUE(hull.m_collideWithSameOwner);
    EXPECT_EQ(hull.m_pResolveHandler, nullptr);
    EXPECT_FALSE(hull.m_resolved);
    // Collidable before: the projection is taken as current.
    EXPECT_FALSE(hull.m_projectionDirty);
    // The new node is pushed in front of the chain the hull already had.
    EXPECT_EQ(Chain::Walk(hull), (std::vector<dv::CollisionNotifier*>{&chain.second, &chain.first}));

    hull.SetCollidable(false);
    // Initialize turns collision back on, which marks the projection dirty just as
    // SetCollidable(true) does after false.
    hull.Initialize(&second, 3, 4, nullptr, &owner, 20, true);
    EXPECT_TRUE(hull.m_collidable);
    EXPECT_TRUE(hull.m_projectionDirty);
}

// A character initialised again hands its hull the node the chain already holds.
TEST(AbstractHull, ANodeAlreadyInTheChainIsNotAddedAgain)
{
    Chain chain;
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    PointHull hull(&particle, 0, 0, &chain.first, nullptr, 10, false);
    hull.AddNotifier(&chain.second);
    using Nodes = std::vector<dv::CollisionNotifier*>;
    // Passing a node that is already linked, whether at the head or behind it, to Initialize and
    // then to AddNotifier leaves the chain as it was.
    for (dv::CollisionNotifier* again : {&chain.second, &chain.first}) {
        hull.Initialize(&particle, 0, 0, again, nullptr, 10, false);
        hull.AddNotifier(again);
        EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.second, &chain.first}));
    }
    hull.AddNotifier(&chain.third);
    EXPECT_EQ(Chain::Walk(hull), (Nodes{&chain.third, &chain.second, &chain.first}));
}

TEST(AbstractHull, TurningCollisionBackOnMarksTheProjectionDirty)
{
    dv::Particle particle = dvtest::ParticleAt(0, 0);
    PointHull hull(&particle, 0, 0, nullptr, nullptr, 10, false);
    // Setting collidable when it already is leaves the flag alone; only a change from off to on
    // marks the projection dirty.
    hull.m_projectionDirty = false;
    hull.SetCollidable(true);
    EXPECT_FALSE(hull.m_projectionDirty);
    hull.SetCollidable(false);
    hull.SetCollidable(true);
    EXPECT_TRUE(hull.m_projectionDirty);
}

TEST(AbstractHull, DepthExtentAroundItsOwnParticle)
{
    dv::Particle particle = dvtest::ParticleAt(4, 5, 30);
    PointHull point;
    point.m_pParticle = &particle;
    dv::CircleHull circle;
    circle.m_pParticle = &particle;
    dv::RectangleHull rectangle;
    rectangle.m_pParticle = &particle;
    // A default PointHull reaches 500 on either side of z = 30, giving -470 to 530, while default
    // circle and rectangle hulls report 30 at the ends checked.
    EXPECT_EQ(point.GetProjectionZ().min, Real(-470));
    EXPECT_EQ(point.GetProjectionZ().max, Real(530));
    EXPECT_EQ(circle.GetProjectionZ().min, Real(30));
    EXPECT_EQ(rectangle.GetProjectionZ().max, Real(30));
    // The base answers a width of 1 and uses the particle's own x and y for left and bottom.
    EXPECT_EQ(point.GetWidth(), Real(1));
    EXPECT_EQ(point.GetLeft(), Real(4));
    EXPECT_EQ(point.GetBottom(), Real(5));
}

TEST(AbstractHull, ResolveCollisionSetsTheVelocityAndLeavesFixedParticles)
{
    dv::Particle particle = dvtest::ParticleAt(1, 1);
    // m_moved is cleared first to show that resolveCollision sets it.
    particle.m_moved = false;
    PointHull hull(&particle, 0, 0, nullptr, nullptr, 10, false);
    // The first vector moves the particle from (1, 1) to (1, 1, 2) and the second becomes its
    // velocity.
    hull.resolveCollision(Vector3(0, 0, 2), Vector3(3, 0, 0), Vector3(), 0, -1);
    EXPECT_EQ(particle.m_position, Vector3(1, 1, 2));
    EXPECT_EQ(dvtest::VelocityOf(particle), Vector3(3, 0, 0));
    EXPECT_TRUE(particle.m_moved);

    particle.m_fixed = true;
    // A fixed particle keeps its position whatever correction is asked for.
    hull.resolveCollision(Vector3(5, 5, 5), Vector3(), Vector3(), 0, -1);
    EXPECT_EQ(particle.m_position, Vector3(1, 1, 2));
}

// Through the base interface a rectangle answers with its edges, not its centre.
TEST(AbstractHull, EdgesThroughTheBaseAreTheShapesOwn)
{
    // Centre (10, 20) with width 4 and height 6: left and right are 10 - 2 and 10 + 2, top is 20 -
    // 3 = 17 and bottom 20 + 3 = 23, so y grows toward the bottom.
    auto box = dvtest::MakeRectangle(10, 20, 4, 6);
    const dv::AbstractHull& hull = *box->hull;
    EXPECT_EQ(hull.GetLeft(), Real(8));
    EXPECT_EQ(hull.GetRight(), Real(12));
    EXPECT_EQ(hull.GetTop(), Real(17));
    EXPECT_EQ(hull.GetBottom(), Real(23));
}

using Make = std::unique_ptr<dvtest::Solid> (*)();
struct Kind {
    const char* name;
    Make make;
};
// Odd raw values, so that halving and midpoints round.
const Kind kKinds[] = {
    {"circle",
     [] { return dvtest::MakeCircle(Real::FromRaw(0x30001), -7, Real::FromRaw(0x2C00F)); }},
    {"rectangle",
     [] { return dvtest::MakeRectangle(12, Real::FromRaw(-0x50003), Real::FromRaw(0x90007), 3); }},
    {"square", [] { return dvtest::MakeSquare(-20, 8, 4); }},
    {"triangle",
     [] {
         return dvtest::MakePolygon({{0, 0}, {Real::FromRaw(0x70005), 2}, {1, 9}});
     }},
    {"tumble",
     [] {
         return dvtest::MakeTumble({Real::FromRaw(0x10001), 0}, {9, Real::FromRaw(0x60003)}, 5, 3);
     }},
    {"spring",
     [] {
         return dvtest::MakeSpring({-4, 2}, {Real::FromRaw(0x80001), Real::FromRaw(-0x30005)}, 2);
     }},
};

// Each pose starts where the one before left the twins; those that move a hull into place
// update it after, those that leave it at rest do not.
struct Pose {
    const char* name;
    void (*apply)(dvtest::Solid&);
    bool updates;
};
const Pose kPoses[] = {
    {"as made", [](dvtest::Solid&) {}, true},
    {"moved",
     [](dvtest::Solid& s) {
         s.MoveBy(Vector3(Real::FromRaw(0x2A5F3), Real::FromRaw(-0x1C0DF), 0));
     },
     true},
    {"turned", [](dvtest::Solid& s) { s.second.moveBy(Vector3(-3, 5, 0)); }, true},
    // Moved unseen while at rest and clean: a cached interval stays as it was.
    {"resting",
     [](dvtest::Solid& s) {
         s.MoveBy(Vector3(6, 0, 0));
         s.first.m_moved = s.second.m_moved = false;
         s.hull->m_projectionDirty = false;
     },
     false},
    {"dirty",
     [](dvtest::Solid& s) {
         s.MoveBy(Vector3(0, -5, 0));
         s.first.m_moved = s.second.m_moved = false;
         s.hull->m_projectionDirty = true;
     },
     false},
};

void Place(dvtest::Solid& solid, const Pose& pose)
{
    pose.apply(solid);
    if (pose.updates)
        solid.hull->update();
}

std::array<int32_t, 4> Raw(const dv::Interval& x, const dv::Interval& y)
{
    // Raw fixed-point words, so the comparison allows no rounding difference.
    return {x.min.raw, x.max.raw, y.min.raw, y.max.raw};
}

// The pools take both intervals in one call, which must answer to the raw unit as GetProjectionX
// then GetProjectionY do on a twin, the polygon's cached x interval included.
TEST(AbstractHull, ProjectionXYIsXThenYOnATwinInEveryPose)
{
    for (const Kind& kind : kKinds) {
        // The twins are made once per kind, so each pose builds on the state the poses before it
        // left.
        const auto one = kind.make();
        const auto twin = kind.make();
        for (const Pose& pose : kPoses) {
            SCOPED_TRACE(std::string(kind.name) + ", " + pose.name);
            Place(*one, pose);
            Place(*twin, pose);
            dv::Interval x;
            dv::Interval y;
            // One hull answers through the combined call and the twin through the two separate
            // virtual calls.
            one->hull->GetProjectionXY(x, y);
            const dv::Interval twinX = twin->hull->GetProjectionX();
            const dv::Interval twinY = twin->hull->GetProjectionY();
            EXPECT_EQ(Raw(x, y), Raw(twinX, twinY));
        }
    }
}

// UpdateAndProject, bound to each kind's own calls, is update and then both intervals, or the y
// interval alone, as the virtual calls give them on a twin; a hull switched off takes y alone.
// Each pose moves the twins without updating them, so that every kind's own update shows.
TEST(AbstractHull, UpdateAndProjectIsUpdateThenTheIntervalsOnATwin)
{
    for (const Kind& kind : kKinds) {
        const auto one = kind.make();
        const auto twin = kind.make();
        for (const bool collidable : {true, false}) {
            for (const Pose& pose : kPoses) {
                SCOPED_TRACE(std::string(kind.name) + ", " + pose.name +
                             (collidable ? "" : ", switched off"));
                // Collidable is set on both twins before the pose, so a switched-off hull is
                // projected from the same state.
                one->hull->m_collidable = twin->hull->m_collidable = collidable;
                pose.apply(*one);
                pose.apply(*twin);
                dv::Interval x;
                dv::Interval y;
                // True means both intervals were filled; false means only y was.
                const bool both = one->hull->UpdateAndProject(x, y);
                twin->hull->update();
                // The twin's expected answer is both intervals only when it is collidable and
                // either its first particle moved or its projection is dirty.
                const bool twinBoth =
                    collidable && (twin->first.m_moved || twin->hull->m_projectionDirty);
                EXPECT_EQ(both, twinBoth);
                dv::Interval twinX;
                dv::Interval twinY;
                if (twinBoth)
                    twin->hull->GetProjectionXY(twinX, twinY);
                else
                    twinY = twin->hull->GetProjectionY();
                EXPECT_EQ(Raw(x, y), Raw(twinX, twinY));
                // The dirty flag left behind must match too, so the combined call leaves it as the
                // separate calls do.
                EXPECT_EQ(one->hull->m_projectionDirty, twin->hull->m_projectionDirty);
            }
        }
    }
}

// A hull class of its own that overrides update alone still has it run at each projection.
TEST(AbstractHull, UpdateAndProjectRunsAnOverriddenUpdate)
{
    struct Counting : PointHull {
        using PointHull::PointHull;
        // This update only counts, so the count shows whether UpdateAndProject reaches the derived
        // update.
        void update() override { ++updates; }
        int updates = 0;
    };
    dv::Particle particle = dvtest::ParticleAt(3, 4);
    Counting hull(&particle, 0, 0, nullptr, nullptr, 10, false);
    dv::Interval x;
    dv::Interval y;
    // A moved particle makes UpdateAndProject return both intervals.
    particle.m_moved = true;
    EXPECT_TRUE(hull.UpdateAndProject(x, y));
    EXPECT_EQ(hull.updates, 1);
    EXPECT_EQ(Raw(x, y), Raw(hull.GetProjectionX(), hull.GetProjectionY()));
}

TEST(AbstractHull, HullCallbackForwardsToTheMember)
{
    struct Owner {
        int  hits = 0;
        void OnCollision(const dv::CollisionInfo&) { ++hits; }
    } owner;
    // HullCallback turns a member function into the notifier's plain callback, casting the object
    // pointer back to Owner.
    dv::CollisionNotifier node{&owner, &dv::HullCallback<Owner, &Owner::OnCollision>, nullptr};
    node.m_callback(node.m_pObject, dv::CollisionInfo());
    EXPECT_EQ(owner.hits, 1);
}

}  // namespace
