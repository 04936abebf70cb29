#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/AbstractHull.h"
#include "engine/physics/CollisionInfo.h"
#include "engine/physics/Interval.h"

namespace dv {

class AbstractHull;
class CircleHull;
class CollisionPool;
class HeightMap;
class PolyHull;
class RectangleHull;

// The narrow phase: the separating-axis shape tests of each pair of hull kinds, and the contact
// test that runs one of them for a pair found by a pool's sweep and hands the result to the
// resolve handlers, the resolver and the notifiers.
class CollisionDetector {
public:
    // Contact
    static void test(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                     InteractionType::eInteractionType type);
    // The rest of test, for a pair of collidable hulls whose y intervals the caller has just
    // found overlapping: true when the shapes met, whether or not a handler then let them.
    static bool testOverlapping(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                                InteractionType::eInteractionType type)
    {
        return testOverlapping(a, b, poolA, poolB, type, Heard(a, type) || Heard(b, type));
    }
    // The same, told whether either hull hears of the contact.
    static bool testOverlapping(AbstractHull& a, AbstractHull& b, CollisionPool& poolA, CollisionPool& poolB,
                                InteractionType::eInteractionType type, bool heard);
    // Whether anything hears of the hull's contacts of this type: a handler, or notifiers when the
    // contact notifies. A contact neither hull hears of runs no code but the resolution.
    static bool Heard(const AbstractHull& hull, InteractionType::eInteractionType type)
    {
        return hull.m_pResolveHandler != nullptr ||
               ((type & InteractionType::eNotify) != 0 && hull.m_pNotifiers != nullptr);
    }

    // The shape tests that part a pair on their x intervals (GetProjectionX) before anything else,
    // so that two such intervals that only touch are a miss: those of circles and unturned
    // boxes, and of an unturned box and a polygon. A hull's kind for them (0 for one of any other
    // class, which is never taken as parted), and whether two kinds' test is one of those.
    static uint8_t PartsOnX(const AbstractHull& hull);
    static bool PartsOnX(uint8_t a, uint8_t b) { return (kPartsOnX >> (a * 4 + b)) & 1; }

    // The signed overlap: 0 when apart or touching, else whichever of second.min - first.max and
    // second.max - first.min is smaller in magnitude (the first on a tie). Moving the first
    // interval by it separates the two.
    static Real testIntervals(Interval first, Interval second);

    // Shape tests: moving the first operand by m_depth * m_normal separates the pair. A polygon
    // without normals meets nothing.
    static CollisionInfo testOBBvsOBB(RectangleHull& first, RectangleHull& second);
    static CollisionInfo testOBBvsCircle(RectangleHull& first, CircleHull& second);
    static CollisionInfo testOBBvsPoly(RectangleHull& first, PolyHull& second);
    static CollisionInfo testCirclevsCircle(CircleHull& first, CircleHull& second);
    static CollisionInfo testCirclevsPoly(CircleHull& first, PolyHull& second);
    static CollisionInfo testPolyvsPoly(PolyHull& first, PolyHull& second);
    static void testHeightMap(AbstractHull& hull, HeightMap& map, InteractionType::eInteractionType type);

    // Helpers
    // The corner of the rectangle on the side of p.
    static Vector2 closestVertexOnOBB(const Vector2& p, const RectangleHull& r);
    // The middle of the overlap of the record's two hulls along its axis and across it, just in
    // front of the nearer of them.
    static Vector3 getPointOfIntersection(const CollisionInfo& info);

private:
    // PartsOnX's kinds: 1 a circle, 2 a box, 3 a polygon; bit a * 4 + b for each pair.
    static constexpr uint16_t kPartsOnX = (1u << (1 * 4 + 1)) | (1u << (1 * 4 + 2)) | (1u << (2 * 4 + 1)) |
                                          (1u << (2 * 4 + 2)) | (1u << (2 * 4 + 3)) | (1u << (3 * 4 + 2));
};

}  // namespace dv
