/*
 * Gives its own in-memory sound the stored priority, then plays it as the item begins.
 */
#include "framework/scene/PlayMemorySoundSeqItem.h"

namespace dvfw {

PlayMemorySoundSeqItem::PlayMemorySoundSeqItem(const std::string& clipName, uint32_t category, uint32_t id,
                                                 bool noWait, uint32_t priority)
    : SoundSeqItem(category, noWait, id), m_sound(clipName, true), m_priority(priority)
{
}

void PlayMemorySoundSeqItem::Initialize()
{
    m_sound.SetPriority(m_priority);
    // Unlike the items that play the caller's sound, this one passes m_noWait on.
    PlaySound(m_noWait);
}

}  // namespace dvfw
