#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// Before an action sound of category 4 takes a slot: its quietest playing repeat (same type and
// name) that is quieter than it makes way. Copies of equal volume stay; it never blocks.
class OverrideSameWithLowestVolumeSoundRule : public dv::SoundRule {
public:
    OverrideSameWithLowestVolumeSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;
};

}  // namespace dvfw
