/*
 * Plays a clip by name from a temporary streaming sound that lives only until the call returns.
 */
#include "src/common/PlayClipCopy.h"

#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"

namespace game {

void PlayClipCopy(const std::string& clip, uint32_t category)
{
    if (dv::SoundManager::sm_pInstance == nullptr)
        return;
    dv::StreamingSound sound(clip, true);
    dv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

}  // namespace game
