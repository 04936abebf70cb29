#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace dv {

class Window;

// The heading of a vector in degrees, in [0, 360): 0 along +z, 90 along +x.
Real GetVectorYaw(const Vector3& v);
// The elevation of a non-zero vector in degrees, in [-90, 90]. The horizontal extent is taken
// from the larger of |x| and |z| alone, not from their combined length.
Real GetVectorPitch(const Vector3& v);
// A viewing matrix whose 3 x 3 rows are s, u and -f (f towards the target, s = f x up, u = s x f),
// with no translation: the eye only sets the direction.
void CreateLookAtMatrix(Real out[16], const Vector3& eye, const Vector3& target, const Vector3& up);
// Loads a perspective projection for the window (vertical angle in degrees, the window's
// aspect), turned for its screen's orientation, and leaves the model-view matrix selected.
void ApplyPerspectiveProjection(const Window* window, Real fovy, Real nearPlane, Real farPlane);

}  // namespace dv
