/*
 * Implements the play, wait and stop behaviour shared by sound items. PlaySound does nothing
 * without a sound or a sound manager, and Update ends at once when told not to wait.
 */
#include "framework/scene/SoundSeqItem.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"

namespace dvfw {

void SoundSeqItem::PlaySound(bool copy)
{
    dv::Sound* sound = GetSound();
    if (sound != nullptr && dv::SoundManager::sm_pInstance != nullptr)
        dv::SoundManager::sm_pInstance->Play(sound, m_category, copy);
}

bool SoundSeqItem::Update(uint32_t /*ms*/)
{
    if (m_noWait)
        return false;
    const dv::Sound* sound = GetSound();
    // A sound that is null or not playing ends the item.
    return sound != nullptr && sound->IsPlaying();
}

void SoundSeqItem::Terminate()
{
    dv::Sound* sound = GetSound();
    if (!m_noWait && sound != nullptr)
        sound->Stop();
    SequencerItem::Terminate();
}

}  // namespace dvfw
