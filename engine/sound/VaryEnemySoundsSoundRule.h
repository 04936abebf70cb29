#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// Before an action sound of category 4 takes a slot: it is refused while the same sound (type and
// name) is listed there.
class VaryEnemySoundsSoundRule : public dv::SoundRule {
public:
    VaryEnemySoundsSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;
};

}  // namespace dvfw
