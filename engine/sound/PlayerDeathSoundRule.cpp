#include "engine/sound/PlayerDeathSoundRule.h"

#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"

#include <iterator>

namespace dvfw {

PlayerDeathSoundRule::PlayerDeathSoundRule() : SoundRule(FrameworkSoundType::Death, 2, 1, dv::kSoundRulePreSlot) {}

bool PlayerDeathSoundRule::Apply(dv::Sound*, dv::SoundCategoryData*, dv::SoundCategoryData* target,
                                 dv::SoundRuleResult& result)
{
    result.block = false;
    // Each stop takes its sound out of the list at once, so the next entry is taken first.
    const dv::SoundCategoryData::SoundList& sounds = target->GetSounds();
    for (auto it = sounds.begin(); it != sounds.end();) {
        dv::Sound* listed = it->sound;
        it = std::next(it);
        listed->Stop();
        ++result.replaced;
    }
    return true;
}

}  // namespace dvfw
