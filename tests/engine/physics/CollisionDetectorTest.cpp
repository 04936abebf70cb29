/*
 * Exercises the collision detector's pieces and the contact pass built on them. Interval overlap
 * gives a signed depth. Shape tests, reached through each hull's collide overloads, give an axis
 * and depth that must separate the pair, and the contact test must reproduce those answers and
 * their side effects exactly. Further tests cover degenerate and moving polygons, the corner and
 * intersection-point helpers, and how a contact is delivered: who hears it, what a veto stops,
 * what each interaction type does and which owners may meet.
 */
#include "engine/physics/CollisionDetector.h"

#include "engine/physics/CircleHull.h"
#include "engine/physics/CollisionPool.h"
#include "engine/physics/PolyHull.h"
#include "engine/physics/RectangleHull.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvtest::MakeCircle;
using dvtest::MakePolygon;
using dvtest::MakeRectangle;
using dvtest::MakeSpring;
using dvtest::MakeSquare;
using dvtest::MakeTumble;
using dvtest::Near;
using dvtest::Solid;

// An interval pair and the signed depth expected when the first is tested against the second. The
// depth is zero when they are apart, negative when the first should move down and positive when it
// should move up.
struct IntervalCase {
    const char* name;
    dv::Interval first;
    dv::Interval second;
    Real depth;
};

// Worked: {0,10} against {8,20} overlaps by 2 with the first lower, so −2. For {0,4} around {1,3},
// moving down needs 4 − 1 = 3 and moving up needs 3 − 0 = 3; the tie goes down. For {0,10} around
// {1,3}, down needs 9 and up needs 3, so +3.
const IntervalCase kIntervals[] = {
    {"Apart", {0, 1}, {2, 3}, 0},
    {"TouchingCountsAsApart", {0, 2}, {2, 3}, 0},
    {"FirstOnTheLowSideGoesDown", {0, 10}, {8, 20}, -2},
    {"FirstOnTheHighSideGoesUp", {8, 20}, {0, 10}, 2},
    {"TieTakesTheDownwardMove", {0, 4}, {1, 3}, -3},
    {"ContainedTakesTheShorterWayOut", {0, 10}, {1, 3}, 3},
};

class Intervals : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Intervals, GiveTheSignedOverlap)
{
    const IntervalCase& c = GetParam();
    EXPECT_EQ(dv::CollisionDetector::testIntervals(c.first, c.second), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Cases, Intervals, ::testing::ValuesIn(kIntervals),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) { return info.param.name; });

// One pair as the detector meets it: Y.collide(X) runs the shape test with X as first operand and
// must give this axis and depth, and moving X by slightly more than depth * axis must part them.
// The typed overloads answer from the receiver's side, which the untyped call hands on to.
struct ShapeCase {
    // Factories rather than solids, so each run gets fresh hulls that it may move.
    const char*                            name;
    std::function<std::unique_ptr<Solid>()> x;
    std::function<std::unique_ptr<Solid>()> y;
    Vector3                                normal;
    Real                                   depth;
};

// 1/√2, each component of a 45° unit axis.
const Real kDiagonal = Real(0.70710678);

// Rectangles are centred on their first two arguments with full width and height, so (0,0,10,10)
// spans −5 to 5. Against a radius-2 circle at (6,6), the corner (5,5) is √2 away, giving depth 2 −
// √2 ≈ 0.58578644. Circles at (0,0,0) and (3,0,4), both radius 3, are 5 apart with radii summing
// to 6, so depth 1 along −(0.6, 0, 0.8). Coincident circles have no line of centres and part along
// Y by 5.
const ShapeCase kShapes[] = {
    {"AlignedRectanglesPartAlongTheShallowerAxis", [] { return MakeRectangle(0, 0, 10, 10); },
     [] { return MakeRectangle(8, 1, 10, 10); }, {1, 0, 0}, -2},
    {"RectangleOffACircleCornerPartsAlongTheCornerLine", [] { return MakeRectangle(0, 0, 10, 10); },
     [] { return MakeCircle(6, 6, 2); }, {-kDiagonal, -kDiagonal, 0}, Real(0.58578644)},
    {"CircleOffARectangleCornerIsTheSameContactFromItsSide", [] { return MakeCircle(6, 6, 2); },
     [] { return MakeRectangle(0, 0, 10, 10); }, {kDiagonal, kDiagonal, 0}, Real(0.58578644)},
    {"RectangleAgainstACircleOnItsSide", [] { return MakeRectangle(0, 0, 10, 10); },
     [] { return MakeCircle(0, 6, 2); }, {0, 1, 0}, -1},
    {"CirclesPartAlongTheLineOfCentres", [] { return MakeCircle(0, 0, 3); }, [] { return MakeCircle(4, 0, 2); },
     {-1, 0, 0}, 1},
    {"CirclesAtDifferentDepthsPartInThreeDimensions", [] { return MakeCircle(0, 0, 3); },
     [] { return MakeCircle(3, 0, 3, 4); }, {Real(-0.6), 0, Real(-0.8)}, 1},
    {"CoincidentCirclesPartAlongY", [] { return MakeCircle(2, 2, 3); }, [] { return MakeCircle(2, 2, 2); },
     {0, 1, 0}, 5},
    {"RectangleAgainstAPolygon", [] { return MakeRectangle(0, 0, 4, 4); }, [] { return MakeSquare(3, 0, 2); },
     {1, 0, 0}, -1},
    {"PolygonAgainstARectangle", [] { return MakeSquare(3, 0, 2); }, [] { return MakeRectangle(0, 0, 4, 4); },
     {-1, 0, 0}, -1},
    {"RectangleAgainstAPolygonAsDeepAlongBothAxesKeepsY", [] { return MakeRectangle(0, 0, 4, 4); },
     [] { return MakeSquare(3, 3, 2); }, {0, 1, 0}, -1},
    {"CircleAgainstAPolygon", [] { return MakeCircle(0, 0, 2); }, [] { return MakeSquare(3, 0, 2); }, {1, 0, 0},
     -1},
    {"PolygonAgainstACircle", [] { return MakeSquare(3, 0, 2); }, [] { return MakeCircle(0, 0, 2); }, {-1, 0, 0},
     -1},
    {"PolygonsPartAlongAnEdgeNormal", [] { return MakeSquare(0, 0, 2); }, [] { return MakeSquare(3, 0, 2); },
     {1, 0, 0}, -1},
    {"TurnedRectangleTakesTheSecondAxisOnATie", [] { return MakeTumble({0, 0}, {10, 0}, 4, 2); },
     [] { return MakeRectangle(7, 0, 4, 4); }, {1, 0, 0}, -2},
    {"RectangleAgainstATurnedRectangle", [] { return MakeRectangle(7, 0, 4, 4); },
     [] { return MakeTumble({0, 0}, {10, 0}, 4, 2); }, {1, 0, 0}, 2},
    {"TurnedRectangleAgainstACircle", [] { return MakeTumble({0, -5}, {0, 5}, 6, 2); },
     [] { return MakeCircle(2, 0, 2); }, {-1, 0, 0}, 1},
    {"TurnedRectangleAgainstAPolygon", [] { return MakeTumble({0, 0}, {10, 0}, 4, 2); },
     [] { return MakeSquare(8, 0, 2); }, {1, 0, 0}, -1},
};

class ShapeTests : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTests, GiveTheAxisThatPartsTheReceiver)
{
    const ShapeCase& c = GetParam();
    std::unique_ptr<Solid> x = c.x();
    std::unique_ptr<Solid> y = c.y();

    // y is the receiver, so the answer is the axis along which x must move to leave y.
    const dv::CollisionInfo info = y->hull->collide(*x->hull);
    ASSERT_TRUE(info.m_hit);
    EXPECT_PRED3(Near, info.m_normal, c.normal, 8) << info.m_normal.x.ToFloat() << ", " << info.m_normal.y.ToFloat();
    EXPECT_NEAR(info.m_depth.ToFloat(), c.depth.ToFloat(), 0.001);
    EXPECT_EQ(info.m_interaction, dv::InteractionType::eShapeTest);
    // The reverse call must also see the overlap, though its axis is not checked.
    EXPECT_TRUE(x->hull->collide(*y->hull).m_hit);

    // Two percent beyond the depth, so the moved solid ends clear rather than exactly touching,
    // which the interval test already counts as apart.
    x->MoveBy(info.m_normal * (info.m_depth * Real(1.02)));
    EXPECT_FALSE(x->hull->collide(*y->hull).m_hit);
    EXPECT_FALSE(y->hull->collide(*x->hull).m_hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeTests, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// A rectangle of a kind of its own, whose untyped overload answers for itself: it says so by
// leaving its shape kOther.
class OwnAnswer : public dv::RectangleHull {
public:
    explicit OwnAnswer(dv::Particle* particle)
        : RectangleHull(particle, 6, 6, 0, 0, nullptr, nullptr, 10)
    {
        m_shape = Shape::kOther;
    }
    // Gives a fixed hit on the Y axis at depth 0.25 whatever the other hull is, so a contact
    // carrying these values shows that this override was used.
    dv::CollisionInfo collide(dv::AbstractHull& other) override
    {
        dv::CollisionInfo info(other, true, dv::InteractionType::eShapeTest);
        info.m_normal = Vector3(0, 1, 0);
        info.m_depth = Real(0.25);
        return info;
    }
    using RectangleHull::collide;
};

// The contact test runs the shape test the pair's overloads would run, updates included, for
// every pair of kinds both ways round and in several offsets: the contact carries
// second.collide(first)'s axis and depth, to the raw unit, and misses where it misses.
TEST(ShapeTests, TheContactTestAsksWhatTheOverloadsWouldAnswer)
{
    using Make = std::function<std::unique_ptr<Solid>(Real, Real)>;
    // Each kind builds a solid positioned by an offset, so the second solid of a pair can be
    // placed relative to the first at the origin.
    struct Kind {
        const char* name;
        Make make;
    };
    const Kind kKinds[] = {
        {"circle", [](Real x, Real y) { return MakeCircle(x, y, Real::FromRaw(0x30001)); }},
        {"rectangle",
         [](Real x, Real y) { return MakeRectangle(x, y, 6, Real::FromRaw(0x50003)); }},
        {"square", [](Real x, Real y) { return MakeSquare(x, y, 3); }},
        {"triangle",
         [](Real x, Real y) {
             return MakePolygon({{x - 3, y - 2}, {x + 3, y}, {x, y + 4}});
         }},
        {"tumble",
         [](Real x, Real y) {
             return MakeTumble({x - 3, y - 1}, {x + 3, y + 2}, 7, 3);
         }},
        {"spring",
         [](Real x, Real y) {
             return MakeSpring({x - 2, y + 2}, {x + 3, y - 1}, 2);
         }},
        {"own answer",
         [](Real x, Real y) {
             std::unique_ptr<Solid> solid = MakeRectangle(x, y, 6, 6);
             // The OwnAnswer hull replaces the rectangle's own and is bound to the solid's
             // particle.
             solid->hull = std::make_unique<OwnAnswer>(&solid->first);
             solid->hull->m_collideWithSameOwner = true;
             return solid;
         }},
    };
    // Four offsets for the second solid, giving 7 × 7 × 4 = 196 pairings in all.
    const std::array<Vector2, 4> kOffsets = {
        Vector2(1, 0), Vector2(Real::FromRaw(0x3A001), Real::FromRaw(-0x20003)), Vector2(-4, 3),
        Vector2(Real(5.5), Real(1.5))};
    dvtest::PhysicsWorld world;
    dv::CollisionPool pool(world.engine, 0, false);
    int hits = 0;
    for (const Kind& firstKind : kKinds) {
        for (const Kind& secondKind : kKinds) {
            for (const Vector2& offset : kOffsets) {
                SCOPED_TRACE(std::string(firstKind.name) + " against " + secondKind.name + " at " +
                             std::to_string(offset.x.ToFloat()) + ", " +
                             std::to_string(offset.y.ToFloat()));
                // The twins are built identically and only ever see collide. The expected answer
                // therefore comes from the overloads without touching the pair under test, and any
                // state either path leaves behind can be compared afterwards.
                const auto first = firstKind.make(0, 0);
                const auto second = secondKind.make(offset.x, offset.y);
                const auto firstTwin = firstKind.make(0, 0);
                const auto secondTwin = secondKind.make(offset.x, offset.y);
                const dv::CollisionInfo expected = secondTwin->hull->collide(*firstTwin->hull);
                dvtest::ContactProbe probe;
                // Only the first hull is probed, so a hit must produce exactly one contact for it.
                probe.Attach(*first->hull);
                dv::CollisionDetector::testOverlapping(*first->hull, *second->hull, pool, pool,
                                                       dv::InteractionType::eNotify);
                ASSERT_EQ(probe.Contacts().size(), expected.m_hit ? 1u : 0u);
                if (expected.m_hit) {
                    ++hits;
                    const dv::CollisionInfo& contact = probe.Contacts()[0];
                    // m_axis is two-dimensional here, so only x and y are compared. They are
                    // compared by raw value, so any difference in rounding between the two paths
                    // fails.
                    EXPECT_EQ(contact.m_axis.x.raw, expected.m_normal.x.raw);
                    EXPECT_EQ(contact.m_axis.y.raw, expected.m_normal.y.raw);
                    EXPECT_EQ(contact.m_depth.raw, expected.m_depth.raw);
                }
                // Whatever the test updated on the way, on both hulls.
                for (const auto& [hull, twin] : {std::pair(first.get(), firstTwin.get()),
                                                 std::pair(second.get(), secondTwin.get())}) {
                    // Projections onto the unit axis (0.6, 0.8) show whether either path refreshed
                    // a hull's shape differently, and the dirty flag must also be left the same.
                    const dv::Interval x = hull->hull->getProjection(Vector2(Real(0.6), Real(0.8)));
                    const dv::Interval twinX =
                        twin->hull->getProjection(Vector2(Real(0.6), Real(0.8)));
                    EXPECT_EQ(x.min.raw, twinX.min.raw);
                    EXPECT_EQ(x.max.raw, twinX.max.raw);
                    EXPECT_EQ(hull->hull->m_projectionDirty, twin->hull->m_projectionDirty);
                }
            }
        }
    }
    // Guards against pairings that mostly miss, which would leave the raw comparison above largely
    // unexercised.
    EXPECT_GT(hits, 100);
}

TEST(ShapeTests, AMissNamesTheFirstOperandInBothHullFields)
{
    auto a = MakeRectangle(0, 0, 2, 2);
    auto b = MakeRectangle(10, 0, 2, 2);
    // Tests two separated rectangles directly, without going through collide dispatch.
    const dv::CollisionInfo info = dv::CollisionDetector::testOBBvsOBB(static_cast<dv::RectangleHull&>(*a->hull),
                                                                      static_cast<dv::RectangleHull&>(*b->hull));
    EXPECT_FALSE(info.m_hit);
    // A miss records the first operand as both other and self.
    EXPECT_EQ(info.m_pOther, a->hull.get());
    EXPECT_EQ(info.m_pSelf, a->hull.get());
    EXPECT_EQ(info.m_interaction, dv::InteractionType::eShapeTest);
}

// Degenerate polygons meet nothing and never divide by zero; a zero-length edge is only skipped.
TEST(ShapeTests, DegeneratePolygonsAreHandledWithoutDividingByZero)
{
    // Three equal vertices make a polygon with no area; the empty polygon has no vertices at all.
    auto point = MakePolygon({{3, 3}, {3, 3}, {3, 3}});
    auto empty = MakePolygon({});
    auto& pointHull = static_cast<dv::PolyHull&>(*point->hull);
    // Every edge of the point polygon has zero length, so no normal can be formed and each stored
    // normal stays zero.
    EXPECT_FALSE(pointHull.HasNormals());
    for (const Vector2& normal : pointHull.GetNormals())
        EXPECT_EQ(normal, Vector2());
    std::vector<std::unique_ptr<Solid>> others;
    others.push_back(MakeRectangle(3, 3, 4, 4));
    others.push_back(MakeCircle(3, 3, 2));
    others.push_back(MakeSquare(3, 3, 2));
    others.push_back(MakeTumble({0, 3}, {6, 3}, 4, 4));
    // Each degenerate shape is tried both as receiver and as argument against every kind.
    for (auto& other : others) {
        for (auto* degenerate : {point.get(), empty.get()}) {
            EXPECT_FALSE(degenerate->hull->collide(*other->hull).m_hit);
            EXPECT_FALSE(other->hull->collide(*degenerate->hull).m_hit);
        }
    }
    // The sentinel value shows that a missed ray leaves the output point untouched.
    Vector3 hit(7, 7, 7);
    EXPECT_FALSE(empty->hull->intersectsRay({-10, 0, 0}, {10, 0, 0}, hit));
    EXPECT_EQ(hit, Vector3(7, 7, 7));

    // A repeated vertex leaves a zero normal that is skipped: the triangle behaves as one.
    auto clean = MakePolygon({{0, -2}, {2, 2}, {-2, 2}});
    // The duplicated (2,2) makes a zero-length edge between the second and third vertices.
    auto repeated = MakePolygon({{0, -2}, {2, 2}, {2, 2}, {-2, 2}});
    auto circle = MakeCircle(1, 0, 1);
    const dv::CollisionInfo expected = circle->hull->collide(*clean->hull);
    const dv::CollisionInfo actual = circle->hull->collide(*repeated->hull);
    ASSERT_TRUE(expected.m_hit);
    EXPECT_TRUE(actual.m_hit);
    // A looser tolerance than elsewhere, but the axis must still match the clean triangle's.
    EXPECT_PRED3(Near, actual.m_normal, expected.m_normal, 64);
}

// A polygon keeps what it met another polygon with while both stand still; once either has moved,
// or another polygon was made where one stood, the pair meets as a fresh pair would.
TEST(ShapeTests, PolygonsMeetAsTheyStandNow)
{
    // Calls the polygon test directly, with a as the first operand.
    const auto test = [](Solid& a, dv::AbstractHull& b) {
        return dv::CollisionDetector::testPolyvsPoly(static_cast<dv::PolyHull&>(*a.hull), static_cast<dv::PolyHull&>(b));
    };
    // A brand-new pair at the given centres: a half-size-3 square against a square of half-size
    // half, with nothing kept from earlier calls.
    const auto fresh = [&](Vector2 a, Vector2 b, Real half) {
        auto second = MakeSquare(b.x, b.y, half);
        return test(*MakeSquare(a.x, a.y, 3), *second->hull);
    };
    const auto expectSame = [](const dv::CollisionInfo& actual, const dv::CollisionInfo& expected) {
        EXPECT_EQ(actual.m_hit, expected.m_hit);
        EXPECT_EQ(actual.m_normal, expected.m_normal);
        EXPECT_EQ(actual.m_depth, expected.m_depth);
    };
    auto keeper = MakeSquare(0, 0, 3);
    auto other = MakeSquare(4, 1, 3);
    const dv::CollisionInfo first = test(*keeper, *other->hull);
    ASSERT_TRUE(first.m_hit);
    // Unchanged positions must give the identical result a second time.
    expectSame(test(*keeper, *other->hull), first);

    // After each move the pair must match a fresh pair at the new positions, whichever hull moved.
    other->MoveBy(Vector3(1, 0, 0));
    expectSame(test(*keeper, *other->hull), fresh({0, 0}, {5, 1}, 3));
    keeper->MoveBy(Vector3(0, 1, 0));
    expectSame(test(*keeper, *other->hull), fresh({0, 1}, {5, 1}, 3));
    // Moved 10 further, the squares miss. Moved back, they must again match a fresh pair, so the
    // miss leaves nothing stale.
    other->MoveBy(Vector3(10, 0, 0));
    EXPECT_FALSE(test(*keeper, *other->hull).m_hit);
    other->MoveBy(Vector3(-10, 0, 0));
    expectSame(test(*keeper, *other->hull), fresh({0, 1}, {5, 1}, 3));

    // A larger square made in the place of the last one, at its address.
    dv::Particle place = dvtest::ParticleAt(5, 1);
    // Raw storage lets two different polygons occupy the same address in turn. Each must be
    // destroyed explicitly before the storage is reused.
    alignas(dv::PolyHull) unsigned char storage[sizeof(dv::PolyHull)];
    const auto square = [&](Real half) {
        return new (storage) dv::PolyHull(&place, {{half, -half}, {half, half}, {-half, half}, {-half, -half}}, 0, 0,
                                          nullptr, nullptr, dvtest::kSolidDepth);
    };
    dv::PolyHull* before = square(3);
    expectSame(test(*keeper, *before), fresh({0, 1}, {5, 1}, 3));
    before->~PolyHull();
    dv::PolyHull* after = square(4);
    // The larger square at the old address must give its own result, not the one kept for the
    // size-3 square.
    expectSame(test(*keeper, *after), fresh({0, 1}, {5, 1}, 4));
    after->~PolyHull();
}

TEST(ShapeTests, ACircleCentredOnAPolygonVertexStillGetsAUnitAxis)
{
    // The circle's centre (2,2) is exactly the square's corner, so the centre-to-vertex direction
    // has zero length. The axis must still have unit length.
    auto square = MakeSquare(0, 0, 2);
    auto circle = MakeCircle(2, 2, 1);
    const dv::CollisionInfo info = circle->hull->collide(*square->hull);
    ASSERT_TRUE(info.m_hit);
    EXPECT_NEAR(info.m_normal.magnitude().ToFloat(), 1.0, 0.001);
}

TEST(CollisionDetector, ClosestVertexIsTheCornerOnThePointsSide)
{
    auto box = MakeRectangle(10, 20, 4, 6);
    const auto& rectangle = static_cast<const dv::RectangleHull&>(*box->hull);
    // The box is centred at (10,20) with width 4 and height 6, so its corners sit at x 8 or 12 and
    // y 17 or 23. (0,0) lies below and left, giving (8,17). (11,30) is right of centre and above,
    // giving (12,23).
    EXPECT_EQ(dv::CollisionDetector::closestVertexOnOBB({0, 0}, rectangle), Vector2(8, 17));
    EXPECT_EQ(dv::CollisionDetector::closestVertexOnOBB({11, 30}, rectangle), Vector2(12, 23));
}

TEST(CollisionDetector, PointOfIntersectionIsTheMiddleOfTheOverlapInFrontOfBoth)
{
    auto a = MakeRectangle(0, 0, 10, 10);
    auto b = MakeRectangle(8, 2, 10, 10);
    b->first.m_position.z = -3;
    dv::CollisionInfo info;
    info.m_pOther = a->hull.get();
    info.m_pSelf = b->hull.get();
    info.m_axis = Vector2(1, 0);
    // On x the boxes span −5..5 and 3..13, overlapping 3..5 with middle 4. On y, −5..5 and −3..7
    // overlap −3..5 with middle 1. z = −4 is one unit beyond b's −3, on the side of smaller z.
    EXPECT_EQ(dv::CollisionDetector::getPointOfIntersection(info), Vector3(4, 1, -4));
    // A default info with no hulls gives the zero vector.
    EXPECT_EQ(dv::CollisionDetector::getPointOfIntersection(dv::CollisionInfo()), Vector3());
}

// The contact test itself, on two overlapping circles in one pool.
class ContactTest : public ::testing::Test {
protected:
    // Runs the full contact test on the fixture's pair, with the one pool on both sides.
    void Test(dv::InteractionType::eInteractionType type = dv::InteractionType::eResolveAndNotify)
    {
        dv::CollisionDetector::test(*m_a->hull, *m_b->hull, m_pool, m_pool, type);
    }

    dvtest::PhysicsWorld   m_world;
    dv::CollisionPool      m_pool{m_world.engine, 0, false};
    // Radius-2 circles 3 apart overlap by 4 − 3 = 1.
    std::unique_ptr<Solid> m_a = MakeCircle(0, 0, 2);
    std::unique_ptr<Solid> m_b = MakeCircle(3, 0, 2);
    dvtest::ContactProbe   m_probeA;
    dvtest::ContactProbe   m_probeB;
};

TEST_F(ContactTest, AHullNeverMeetsItselfEvenWhenItAllowsItsOwner)
{
    m_a->hull->m_collideWithSameOwner = true;
    m_probeA.Attach(*m_a->hull);
    // The same hull is passed on both sides.
    dv::CollisionDetector::test(*m_a->hull, *m_a->hull, m_pool, m_pool, dv::InteractionType::eResolveAndNotify);
    EXPECT_TRUE(m_probeA.Contacts().empty());
    // No contact is heard and no position changes.
    EXPECT_EQ(m_a->first.m_position, Vector3());
}

TEST_F(ContactTest, EachHullHearsTheContactFromItsSideWithItsVelocityBeforeTheContact)
{
    // a's velocity is current minus previous, (0,0,0) − (−1,0,0) = (1,0,0); b has no earlier
    // position set and is expected to report zero.
    m_a->first.m_previousPosition = Vector3(-1, 0, 0);
    m_probeA.Attach(*m_a->hull);
    m_probeB.Attach(*m_b->hull);
    Test();

    ASSERT_EQ(m_probeA.Contacts().size(), 1u);
    ASSERT_EQ(m_probeB.Contacts().size(), 1u);
    const dv::CollisionInfo& a = m_probeA.Contacts()[0];
    const dv::CollisionInfo& b = m_probeB.Contacts()[0];
    EXPECT_EQ(a.m_pSelf, m_a->hull.get());
    EXPECT_EQ(a.m_pOther, m_b->hull.get());
    EXPECT_EQ(a.m_pSelfPool, &m_pool);
    // The normals are opposite, one for each side, and a's m_axis runs against a's normal.
    EXPECT_EQ(a.m_normal, Vector3(1, 0, 0));
    EXPECT_EQ(b.m_normal, Vector3(-1, 0, 0));
    EXPECT_EQ(a.m_axis, Vector2(-1, 0));
    EXPECT_EQ(a.m_depth, Real(1));
    EXPECT_EQ(a.m_velocity, Vector3(1, 0, 0));
    EXPECT_EQ(b.m_velocity, Vector3());
    EXPECT_EQ(a.m_interaction, dv::InteractionType::eResolveAndNotify);
    EXPECT_TRUE(m_a->hull->m_resolved && m_b->hull->m_resolved);
    EXPECT_FALSE(m_a->hull->m_notifying);
    // Resolved: equal masses share the push.
    EXPECT_EQ(m_a->first.m_position, Vector3(-Real(0.5), 0, 0));
    EXPECT_EQ(m_b->first.m_position, Vector3(Real(3.5), 0, 0));
}

TEST_F(ContactTest, AVetoOnTheFirstHullStopsTheContactBeforeTheSecondIsAsked)
{
    std::vector<std::string> asked;
    // Records its name each time it is asked and returns its fixed answer, where true allows the
    // contact.
    struct Handler {
        std::vector<std::string>* asked;
        std::string               name;
        bool                      answer;
        static bool Ask(void* object, const dv::CollisionInfo&)
        {
            auto* self = static_cast<Handler*>(object);
            self->asked->push_back(self->name);
            return self->answer;
        }
    };
    Handler vetoA{&asked, "A", false};
    Handler allowB{&asked, "B", true};
    dv::ResolveHandler handlerA{&vetoA, &Handler::Ask};
    dv::ResolveHandler handlerB{&allowB, &Handler::Ask};
    m_a->hull->SetResolveHandler(&handlerA);
    m_b->hull->SetResolveHandler(&handlerB);
    m_probeB.Attach(*m_b->hull);

    Test();
    // A's refusal ends the contact before B's handler runs, so B hears nothing and nothing moves.
    EXPECT_EQ(asked, std::vector<std::string>{"A"});
    EXPECT_TRUE(m_probeB.Contacts().empty());
    EXPECT_EQ(m_a->first.m_position, Vector3());

    vetoA.answer = true;
    allowB.answer = false;
    asked.clear();
    Test();
    // With A allowing, B is asked second, and its refusal still withholds the contact from B.
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(m_probeB.Contacts().empty());
}

TEST_F(ContactTest, NotifyOnlyMovesNothingAndResolveOnlyTellsNoOne)
{
    m_probeA.Attach(*m_a->hull);
    m_probeB.Attach(*m_b->hull);
    // Notify delivers the contact to both hulls but moves neither.
    Test(dv::InteractionType::eNotify);
    EXPECT_EQ(m_probeA.Contacts().size(), 1u);
    EXPECT_EQ(m_probeB.Contacts().size(), 1u);
    EXPECT_EQ(m_a->first.m_position, Vector3());
    EXPECT_EQ(m_b->first.m_position, Vector3(3, 0, 0));

    // Resolve moves a but adds no contact, so the count stays at one.
    Test(dv::InteractionType::eResolve);
    EXPECT_EQ(m_probeA.Contacts().size(), 1u);
    EXPECT_NE(m_a->first.m_position, Vector3());
}

// Owners as the world's agents are: each character its own, every wall the one shared instance.
class Critter : public dv::RTTIBase {
public:
    // Chains to RTTIBase's type info so that IsA can tell a Critter from a Wall.
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Critter", dv::RTTIBase::typeInfo);
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

class Wall : public dv::RTTIBase {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("Wall", dv::RTTIBase::typeInfo);
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }
};

// Two distinct critters, and one wall standing for every wall.
Critter g_firstCritter;
Critter g_secondCritter;
Wall    g_sharedWall;

struct OwnerCase {
    const char*    name;
    dv::RTTIBase*  ownerA;
    dv::RTTIBase*  ownerB;
    // allowA and allowB set each hull's m_collideWithSameOwner, and collidableB sets whether b can
    // collide at all.
    bool           allowA;
    bool           allowB;
    bool           collidableB;
    bool           meet;
};

// The same owner means the same pointer, including two null owners. Such hulls meet only if both
// allow it, while distinct owners meet whatever their classes, unless b is not collidable.
const OwnerCase kOwners[] = {
    {"TwoOwnersOfOneClassMeet", &g_firstCritter, &g_secondCritter, false, false, true, true},
    {"OwnersOfTwoClassesMeet", &g_firstCritter, &g_sharedWall, false, false, true, true},
    {"OneOwnersHullsDoNotMeet", &g_firstCritter, &g_firstCritter, false, false, true, false},
    {"HullsOfASharedOwnerDoNotMeet", &g_sharedWall, &g_sharedWall, false, false, true, false},
    {"OneOwnersHullsMeetWhenBothAllowIt", &g_firstCritter, &g_firstCritter, true, true, true, true},
    {"OneAllowingIsNotEnough", &g_firstCritter, &g_firstCritter, true, false, true, false},
    {"HullsWithoutOwnersAreOneOwner", nullptr, nullptr, false, false, true, false},
    {"AHullThatIsNotCollidableMeetsNothing", &g_firstCritter, &g_secondCritter, false, false, false, false},
};

class ContactOwners : public ContactTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ContactOwners, DecideWhetherHullsMeet)
{
    const OwnerCase& c = GetParam();
    m_a->hull->m_pOwnerType = c.ownerA;
    m_b->hull->m_pOwnerType = c.ownerB;
    m_a->hull->m_collideWithSameOwner = c.allowA;
    m_b->hull->m_collideWithSameOwner = c.allowB;
    m_b->hull->m_collidable = c.collidableB;
    m_probeA.Attach(*m_a->hull);
    Test();
    EXPECT_EQ(m_probeA.Contacts().size(), c.meet ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContactOwners, ::testing::ValuesIn(kOwners),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) { return info.param.name; });

TEST_F(ContactTest, AHandlerReachesTheOtherHullsOwnerAndItsKind)
{
    m_a->hull->m_pOwnerType = &g_firstCritter;
    m_b->hull->m_pOwnerType = &g_sharedWall;
    m_probeA.Attach(*m_a->hull);
    Test();
    ASSERT_EQ(m_probeA.Contacts().size(), 1u);
    // The other hull's owner pointer is reachable from a's contact, and its type info answers IsA.
    const dv::RTTIBase* other = m_probeA.Contacts()[0].m_pOther->m_pOwnerType;
    EXPECT_EQ(other, &g_sharedWall);
    EXPECT_TRUE(other->IsA(Wall::typeInfo));
    EXPECT_FALSE(other->IsA(Critter::typeInfo));
}

}  // namespace
