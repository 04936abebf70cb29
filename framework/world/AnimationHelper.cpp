/*
 * Derives a character's animation playback speed from its horizontal velocity and keeps a speed
 * factor for each animation id in a map.
 */
#include "framework/world/AnimationHelper.h"

#include "engine/agent/Character.h"
#include "engine/graphics/TileAnimation.h"

namespace dvfw {

dv::Real AnimationHelper::CalculateAnimSpeed(dv::Real referenceSpeed, dv::Real defaultSpeed,
                                             dv::Real /*unused*/)
{
    // These guards keep both divisions below away from zero.
    if (m_pOwner == nullptr || referenceSpeed == dv::Real() || defaultSpeed == dv::Real())
        return defaultSpeed;
    const dv::Vector3 v = m_pOwner->GetVelocity();
    // In this order, as tuned: b x ((|v.x| / b) / a).
    const dv::Real r = dv::kRealOne / defaultSpeed;
    const dv::Real s = dv::Abs(v.x) * r;
    const dv::Real q = s / referenceSpeed;
    // Example: default 2, reference 4, |v.x| 8 gives r 0.5, s 4, q 1 and speed 2.
    const dv::Real speed = defaultSpeed * q;
    // A character standing still gives 0, so the default is returned.
    return speed > dv::Real() ? speed : defaultSpeed;
}

void AnimationHelper::RestoreDefaultAnimSpeed()
{
    if (m_pOwner != nullptr && m_pOwner->GetTileAnimation() != nullptr)
        m_pOwner->GetTileAnimation()->SetPlaybackSpeed(dv::kRealOne);
}

dv::Real AnimationHelper::GetAnimationFrameSpeed(uint32_t animationId) const
{
    const auto found = m_frameSpeeds.find(animationId);
    // Uses find, so asking for a missing id never inserts it.
    return found != m_frameSpeeds.end() ? found->second : dv::kRealOne;
}

}  // namespace dvfw
