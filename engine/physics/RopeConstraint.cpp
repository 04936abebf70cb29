/*
 * Leaves a pair with both ends fixed alone and corrects only a stretch of at least kRealEpsilon.
 */
#include "engine/physics/RopeConstraint.h"

namespace dv {

void RopeConstraint::resolve()
{
    if (BothFixed())
        return;
    const Real f = Stretch();
    if (f < kRealEpsilon)
        return;
    Share(m_delta * f, ShareOrder::MassFirst);
}

}  // namespace dv
