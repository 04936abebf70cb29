/*
 * Loads the named clip into the caller's streamed sound as the item begins, then plays that sound.
 */
#include "framework/scene/PlayMyStreamingSoundSeqItem.h"

#include "engine/sound/StreamingSound.h"

namespace dvfw {

PlayMyStreamingSoundSeqItem::PlayMyStreamingSoundSeqItem(dv::StreamingSound* sound, uint32_t category,
                                                         const std::string& clipName, bool noWait, uint32_t id)
    : SoundSeqItem(category, noWait, id), m_pSound(sound), m_clipName(clipName)
{
}

dv::Sound* PlayMyStreamingSoundSeqItem::GetSound()
{
    return m_pSound;
}

void PlayMyStreamingSoundSeqItem::Initialize()
{
    if (m_pSound != nullptr)
        m_pSound->Load(m_clipName);
    // False whatever m_noWait is, so the caller's sound itself plays rather than a copy.
    PlaySound(false);
}

}  // namespace dvfw
