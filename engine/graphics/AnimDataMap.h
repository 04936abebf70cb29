#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace dv {

class TileAnimData;

// A scene's cache of tile-animation data by name hash: each file set is loaded once and shared
// by every sprite made from it. The cache owns what it holds, so those sprites must go first.
class AnimDataMap {
public:
    AnimDataMap() = default;
    virtual ~AnimDataMap();
    AnimDataMap(const AnimDataMap&) = delete;
    AnimDataMap& operator=(const AnimDataMap&) = delete;

    // Loads on first use; never null (a missing file gives empty data). Names with the same
    // hash share one entry.
    TileAnimData* GetAnimData(const std::string& name);
    // Takes the data only when the name's hash is absent; otherwise it stays the caller's.
    void SetAnimData(const std::string& name, TileAnimData* data);

private:
    std::map<uint32_t, TileAnimData*> m_animData;  // owned
};

}  // namespace dv
