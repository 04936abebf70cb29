#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// A narration (category 1) stopped, failed or completed: the sounds of category 0 and the playing
// background music are unducked and climb back frame by frame.
class RestoreMusicAfterNarratorSoundRule : public dv::SoundRule {
public:
    RestoreMusicAfterNarratorSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;
};

}  // namespace dvfw
