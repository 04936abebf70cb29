/*
 * A pre-slot rule for action sounds of category 4. It refuses a new sound when one of the same
 * type and name is already listed in the target category.
 */
#include "engine/sound/VaryEnemySoundsSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

namespace dvfw {

VaryEnemySoundsSoundRule::VaryEnemySoundsSoundRule() : SoundRule(FrameworkSoundType::Action, 4, 4, dv::kSoundRulePreSlot) {}

bool VaryEnemySoundsSoundRule::Apply(dv::Sound* sound, dv::SoundCategoryData*, dv::SoundCategoryData* target,
                                     dv::SoundRuleResult& result)
{
    result.block = false;
    const std::string name = sound->GetName();
    // The returned bool only mirrors result.block, and result.block is the only thing the manager
    // reads.
    for (const dv::SoundData& entry : target->GetSounds()) {
        if (entry.sound->GetType() == sound->GetType() && entry.sound->GetName() == name) {
            result.block = true;
            return true;
        }
    }
    return false;
}

}  // namespace dvfw
