#pragma once

#include "engine/sound/SoundRule.h"

namespace dvfw {

// Before a narration (category 1) plays: the sounds of category 0 and the playing background
// music are ducked, and their ducking step lowers them frame by frame.
class DuckMusicForNarratorSoundRule : public dv::SoundRule {
public:
    DuckMusicForNarratorSoundRule();

    bool Apply(dv::Sound* sound, dv::SoundCategoryData* own, dv::SoundCategoryData* target,
               dv::SoundRuleResult& result) override;

    // Sets the ducked flag of every sound listed in target and of the background music when it
    // plays; the restoring rule shares it.
    static void SetDucked(dv::SoundCategoryData* target, bool ducked);
};

}  // namespace dvfw
