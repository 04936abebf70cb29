/*
 * A pre-play rule that never blocks the sound. It turns ducking on for every sound listed in the
 * target category and for the background music while it plays. SetDucked is the step that sets the
 * flag either way.
 */
#include "engine/sound/DuckMusicForNarratorSoundRule.h"

#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace dvfw {

DuckMusicForNarratorSoundRule::DuckMusicForNarratorSoundRule() : SoundRule(kAny, 1, 0, dv::kSoundRulePrePlay) {}

bool DuckMusicForNarratorSoundRule::Apply(dv::Sound*, dv::SoundCategoryData*, dv::SoundCategoryData* target,
                                          dv::SoundRuleResult& result)
{
    result.block = false;
    SetDucked(target, true);
    return false;
}

void DuckMusicForNarratorSoundRule::SetDucked(dv::SoundCategoryData* target, bool ducked)
{
    // An empty target list changes only the music.
    for (const dv::SoundData& entry : target->GetSounds())
        entry.sound->SetIsDucked(ducked);
    // Music that is not playing now keeps its flag.
    const dv::SoundManager* manager = dv::SoundManager::sm_pInstance;
    // Without a sound manager there is no music to set, but the category's sounds have already
    // been set.
    dv::StreamingSound* music = manager != nullptr ? manager->GetBackgroundMusic() : nullptr;
    if (music != nullptr && music->IsPlaying())
        music->SetIsDucked(ducked);
}

}  // namespace dvfw
