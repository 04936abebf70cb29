#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

class AbstractHull;
class CollisionPool;

namespace InteractionType {
// What a pool does with the contacts it finds against another pool (or itself). The shape tests
// mark their own results with eShapeTest, which means nothing to pools.
enum eInteractionType : uint32_t {
    eNone = 0,
    eResolve = 1,
    eNotify = 2,
    eResolveAndNotify = 3,
    eShapeTest = 4,
};
}  // namespace InteractionType

// One contact. A shape test of (first, second) returns its axis in m_normal and a signed depth
// such that moving the first hull by m_depth * m_normal separates the pair, with m_pOther the
// first operand and m_pSelf the second. The copy each hull's handler and notifiers receive names
// that hull as m_pSelf, with m_normal pointing from it towards the other hull, the pools filled
// in and its particle's velocity from before the contact was resolved.
struct CollisionInfo {
    AbstractHull*                     m_pOther = nullptr;
    AbstractHull*                     m_pSelf = nullptr;
    CollisionPool*                    m_pOtherPool = nullptr;
    CollisionPool*                    m_pSelfPool = nullptr;
    Vector3                           m_normal;
    Vector2                           m_axis;
    Real                              m_depth;
    uint8_t                           m_hit = false;
    Vector3                           m_velocity;
    InteractionType::eInteractionType m_interaction = InteractionType::eNone;

    CollisionInfo() = default;
    // A result without contact: both hull fields the given hull, everything else zero.
    CollisionInfo(AbstractHull& hull, bool hit, InteractionType::eInteractionType type)
        : m_pOther(&hull), m_pSelf(&hull), m_hit(hit), m_interaction(type)
    {
    }

    // A shape test's result turned round, as the test of its operands the other way round gives
    // it (the test fills in only hit, hulls, normal and depth): the normal is negated.
    void TurnRound() { m_normal = -m_normal; }
};

}  // namespace dv
