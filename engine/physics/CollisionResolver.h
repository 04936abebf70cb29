#pragma once

#include "engine/core/Vector3.h"

namespace dv {

class AbstractHull;

// Turns one contact into position corrections and new velocities, applied through the hulls'
// resolveCollision. Moving a by depth * normal separates a from b; normal is of unit length.
class CollisionResolver {
public:
    static void resolve(AbstractHull& a, AbstractHull& b, Vector3 normal, Real depth);
};

}  // namespace dv
