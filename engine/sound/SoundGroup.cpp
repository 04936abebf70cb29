/*
 * Groups of memory sounds registered by id in a static map. Load finds the file through the path
 * registry and makes a bound sound named "<name>.wav", stored under the bare name. Unload and the
 * destructor delete every stored sound. FindSound searches all registered groups for a name.
 */
#include "engine/sound/SoundGroup.h"

#include "engine/core/PathRegistry.h"
#include "engine/sound/MemorySound.h"

namespace dv {

// Holds raw pointers. A group adds itself on construction and erases its id on destruction.
std::map<uint32_t, SoundGroup*> SoundGroup::sm_groups;

// Example: "door" becomes "door.wav".
std::string AppendSuffix(std::string name) { return name + ".wav"; }

SoundGroup::SoundGroup(uint32_t id, const std::string& resourcePath) : m_id(id), m_resourcePath(resourcePath)
{
    // A second group with the same id replaces the map entry.
    sm_groups[id] = this;
}

SoundGroup::~SoundGroup()
{
    Unload();
    // The entry may belong to a later group of the same id by now; it goes all the same.
    sm_groups.erase(m_id);
}

MemorySound* SoundGroup::GetSound(const std::string& name)
{
    const auto found = m_sounds.find(name);
    return found != m_sounds.end() ? found->second : nullptr;
}

MemorySound* SoundGroup::Load(const std::string& name)
{
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    if (paths == nullptr)
        return nullptr;
    std::string found;
    // If the file is not found, null is returned and the map is unchanged.
    if (!paths->FindAudioFile(AppendSuffix(name), paths->m_memoryExtension, found))
        return nullptr;

    // The earlier sound of this name, if any, stays with whoever holds it.
    MemorySound* sound = new MemorySound(name + ".wav", true);
    m_sounds[name] = sound;
    return sound;
}

void SoundGroup::Unload()
{
    // Pointers given out by Load, GetSound or FindSound become invalid here.
    for (auto& entry : m_sounds)
        delete entry.second;
    m_sounds.clear();
}

bool SoundGroup::Contains(const std::string& name) const { return m_sounds.count(name) != 0; }

SoundGroup* SoundGroup::GetGroup(uint32_t id)
{
    const auto found = sm_groups.find(id);
    return found != sm_groups.end() ? found->second : nullptr;
}

MemorySound* SoundGroup::FindSound(const std::string& name)
{
    // The map runs in ascending id order, so when several groups hold the name, the lowest id
    // wins.
    for (auto& entry : sm_groups) {
        if (entry.second->Contains(name))
            return entry.second->GetSound(name);
    }
    return nullptr;
}

// A null pointer is not read; it is searched as the empty name.
MemorySound* SoundGroup::FindSound(const char* name) { return FindSound(std::string(name != nullptr ? name : "")); }

}  // namespace dv
