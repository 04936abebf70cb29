/*
 * Applies the whole correction that Stretch gives, in either direction, unless both ends are
 * fixed.
 */
#include "engine/physics/StickConstraint.h"

namespace dv {

void StickConstraint::resolve()
{
    if (BothFixed())
        return;
    const Real f = Stretch();
    Share(m_delta * f, ShareOrder::CorrectionFirst);
}

void StickConstraint::Draw(const Vector2& /*offset*/, uint32_t colour) { DrawLine(colour); }

}  // namespace dv
