#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <map>

namespace dv {
class Character;
}

namespace dvfw {

// Scales a character's animation speed by how fast it moves, and keeps a speed factor for each
// animation id. The character is not owned.
class AnimationHelper {
public:
    explicit AnimationHelper(dv::Character* owner) : m_pOwner(owner) {}
    virtual ~AnimationHelper() = default;

    // Speed: |horizontal velocity| / reference, or the default speed when that is not above 0,
    // either speed is 0 or there is no owner. The third value plays no part.
    virtual dv::Real CalculateAnimSpeed(dv::Real referenceSpeed, dv::Real defaultSpeed,
                                        dv::Real unused);
    // The owner's sprite back at normal speed.
    virtual void RestoreDefaultAnimSpeed();

    // Factors: 1.0 for an id without one.
    dv::Real GetAnimationFrameSpeed(uint32_t animationId) const;
    void AddAnimationFrameSpeed(uint32_t animationId, dv::Real factor)
    {
        m_frameSpeeds[animationId] = factor;
    }

private:
    dv::Character*               m_pOwner;
    std::map<uint32_t, dv::Real> m_frameSpeeds;
};

}  // namespace dvfw
