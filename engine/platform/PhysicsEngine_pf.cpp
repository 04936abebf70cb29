/*
 * Cheats count as enabled exactly when the tablet's system reports them enabled.
 */
#include "engine/physics/PhysicsEngine.h"

#include "tablet/System.h"

namespace dv {

bool PhysicsEngine::AreCheatsEnabled() { return Kro::CSystem().AreCheatsEnabled(); }

}  // namespace dv
