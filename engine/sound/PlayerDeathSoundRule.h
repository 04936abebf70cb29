#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// Before a death sound of category 2 takes a slot: every sound of category 1 stops. Never blocks.
class PlayerDeathSoundRule : public dv::SoundRule {
public:
    PlayerDeathSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;
};

}  // namespace dvfw
