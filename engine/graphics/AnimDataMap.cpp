/*
 * Caches tile-animation data by the hash of its name. Lookup creates and stores data on a miss,
 * SetAnimData adds only hashes not yet present, and the destructor deletes every stored pointer.
 */
#include "engine/graphics/AnimDataMap.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"

namespace dv {

AnimDataMap::~AnimDataMap()
{
    for (auto& entry : m_animData)
        delete entry.second;
}

TileAnimData* AnimDataMap::GetAnimData(const std::string& name)
{
    const uint32_t key = HashString(name.c_str());
    const auto found = m_animData.find(key);
    if (found != m_animData.end())
        return found->second;
    // On a miss the data is built from the name and stored under its hash; the map then owns it
    // until destruction.
    TileAnimData* data = new TileAnimData(name.c_str(), false, false);
    m_animData.emplace(key, data);
    return data;
}

void AnimDataMap::SetAnimData(const std::string& name, TileAnimData* data)
{
    if (!data)
        return;
    // emplace keeps an existing entry, so for a hash already present the passed data is not
    // stored.
    m_animData.emplace(HashString(name.c_str()), data);
}

}  // namespace dv
