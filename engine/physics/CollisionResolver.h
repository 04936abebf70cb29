#pragma once

#include "engine/core/Vector3.h"

namespace dv {

class AbstractHull;

// Turns one contact into position corrections and new velocities, applied through the hulls'
// resolveCollision. Moving a by depth * normal separates a from b; normal is of unit length.
class CollisionResolver {
public:
    static void resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Real depth);
    // The same for a normal in the plane, as every shape test gives, passed by its parts: a
    // vector of three words passed whole can go through memory and be read back in wider words,
    // which stalls.
    static void resolvePlanar(AbstractHull& a, AbstractHull& b, Real normalX, Real normalY, Real depth);
};

}  // namespace dv
