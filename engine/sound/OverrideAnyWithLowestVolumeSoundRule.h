#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// Category 4 is full: its quietest sound, when quieter than the new one, makes way.
class OverrideAnyWithLowestVolumeSoundRule : public dv::SoundRule {
public:
    OverrideAnyWithLowestVolumeSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;
};

}  // namespace dvfw
