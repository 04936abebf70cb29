/*
 * Stops the quietest playing repeat of an action sound before the new sound takes a slot. A repeat
 * has the same type and name and must be strictly quieter.
 */
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace dvfw {

OverrideSameWithLowestVolumeSoundRule::OverrideSameWithLowestVolumeSoundRule()
    : SoundRule(FrameworkSoundType::Action, 4, 4, dv::kSoundRulePreSlot) {}

bool OverrideSameWithLowestVolumeSoundRule::Apply(dv::Sound* sound, dv::SoundCategoryData*,
                                                  dv::SoundCategoryData* target, dv::SoundRuleResult& result)
{
    result.block = false;
    // GetName returns a copy, so the name is taken once rather than per entry.
    const std::string name = sound->GetName();
    dv::Sound* quietest = sound;
    for (const dv::SoundData& entry : target->GetSounds()) {
        dv::Sound* listed = entry.sound;
        // Example: a new sound at 60 with repeats at 70, 40 and 30 picks the one at 30. A repeat
        // at 60 is never picked, because the comparison is strict.
        if (listed->GetType() == sound->GetType() && listed->GetVolume() < quietest->GetVolume() &&
            listed->GetName() == name)
            quietest = listed;
    }
    if (quietest == sound)
        return false;
    // Stopping sends event 2, and the category removes the entry only after the loop has finished.
    quietest->Stop();
    ++result.replaced;
    return true;
}

}  // namespace dvfw
