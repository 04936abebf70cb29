/*
 * Tracks the sounds admitted to one category. Add and Remove pair listener registration with list
 * membership. When a listed sound stops, fails or completes, the manager's post-play rules run,
 * then the entry goes and an owned copy is deleted.
 */
#include "engine/sound/SoundCategoryData.h"

#include "engine/sound/Sound.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundRule.h"

namespace dv {

SoundCategoryData::SoundCategoryData(uint32_t id, uint32_t maximumSounds) : m_id(id), m_maximumSounds(maximumSounds) {}

SoundCategoryData::~SoundCategoryData()
{
    // A sound still listed here must not call back into a deleted category.
    for (const SoundData& entry : m_sounds)
        entry.sound->RemoveListener(this);
}

void SoundCategoryData::OnEventOccurred(Sound* sound, const EventData* data)
{
    switch (data->type) {
    case kSoundEventStopped:
    case kSoundEventPlayFailed:
    case kSoundEventCompleted:
        // The rules run before Remove, so the sound is still listed and not yet deleted while they
        // run.
        if (SoundManager::sm_pInstance != nullptr)
            SoundManager::sm_pInstance->ApplyRules(sound, this, kSoundRulePostPlay);
        Remove(sound);
        break;
    default:
        break;
    }
}

// There is no duplicate check. A sound added twice is listed twice, and each Remove takes out only
// its first entry.
void SoundCategoryData::Add(const SoundData& entry)
{
    entry.sound->AddListener(this);
    m_sounds.push_back(entry);
}

void SoundCategoryData::Remove(Sound* sound)
{
    const SoundList::iterator found = FindSound(sound);
    if (found == m_sounds.end())
        return;
    // The flag is read before erase, which destroys the entry.
    const bool ownedCopy = found->ownedCopy;
    sound->RemoveListener(this);
    // The entry goes before the sound, so the list never holds a deleted sound.
    m_sounds.erase(found);
    if (ownedCopy)
        delete sound;
}

// This is a linear search that returns the first match, or end when there is none.
SoundCategoryData::SoundList::iterator SoundCategoryData::FindSound(Sound* sound)
{
    for (SoundList::iterator it = m_sounds.begin(); it != m_sounds.end(); ++it) {
        if (it->sound == sound)
            return it;
    }
    return m_sounds.end();
}

}  // namespace dv
