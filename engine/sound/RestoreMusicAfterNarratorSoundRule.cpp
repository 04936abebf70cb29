/*
 * A post-play rule: it clears the narrator ducking flag on the target category's sounds and
 * reports no replacement.
 */
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"

#include "engine/sound/DuckMusicForNarratorSoundRule.h"

namespace dvfw {

RestoreMusicAfterNarratorSoundRule::RestoreMusicAfterNarratorSoundRule()
    : SoundRule(kAny, 1, 0, dv::kSoundRulePostPlay) {}

bool RestoreMusicAfterNarratorSoundRule::Apply(dv::Sound*, dv::SoundCategoryData*, dv::SoundCategoryData* target,
                                               dv::SoundRuleResult& result)
{
    result.block = false;
    DuckMusicForNarratorSoundRule::SetDucked(target, false);
    // Nothing was stopped, so result.replaced is left as it was.
    return false;
}

}  // namespace dvfw
