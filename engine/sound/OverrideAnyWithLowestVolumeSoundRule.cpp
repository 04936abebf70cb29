/*
 * Admits a sound to a full category by stopping the one listed sound that is quieter than it, if
 * there is one. It never blocks.
 */
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace dvfw {

OverrideAnyWithLowestVolumeSoundRule::OverrideAnyWithLowestVolumeSoundRule()
    : SoundRule(kAny, 4, 4, dv::kSoundRuleReplacement) {}

bool OverrideAnyWithLowestVolumeSoundRule::Apply(dv::Sound* sound, dv::SoundCategoryData*,
                                                 dv::SoundCategoryData* target, dv::SoundRuleResult& result)
{
    result.block = false;
    // Of equally quiet sounds the first listed goes.
    dv::Sound* quietest = sound;
    for (const dv::SoundData& entry : target->GetSounds()) {
        if (entry.sound->GetVolume() < quietest->GetVolume())
            quietest = entry.sound;
    }
    // Nothing listed is strictly quieter, so nothing stops. For example, with a new sound at 80
    // and every listed sound at 80 or louder, false is returned.
    if (quietest == sound)
        return false;
    // Stop sends event 2. The category then removes this sound and may delete it, so it is not
    // touched afterwards.
    quietest->Stop();
    ++result.replaced;
    return true;
}

}  // namespace dvfw
