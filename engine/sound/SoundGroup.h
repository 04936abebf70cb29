#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace dv {

class MemorySound;

// name + ".wav": group sounds carry the extension, while the group's map keys do not.
std::string AppendSuffix(std::string name);

// A set of memory sounds that stay loaded so that their decoded data can be shared. Groups
// register themselves by id; FindSound searches them all in ascending id order.
class SoundGroup {
public:
    // Takes over the registry entry of an existing group of the same id.
    SoundGroup(uint32_t id, const std::string& resourcePath);
    // Unloads, then frees the registry entry of its id, whichever group holds it now.
    virtual ~SoundGroup();
    SoundGroup(const SoundGroup&) = delete;
    SoundGroup& operator=(const SoundGroup&) = delete;

    // Sounds, by name without extension
    virtual MemorySound* GetSound(const std::string& name);
    // Loads a bound memory sound of name + ".wav"; null when the file is not found. A sound
    // already held under that name is replaced in the map but not deleted.
    virtual MemorySound* Load(const std::string& name);
    // Deletes every sound of the group.
    virtual void Unload();
    virtual bool Contains(const std::string& name) const;
    virtual void SetResourcePath(const std::string& path) { m_resourcePath = path; }

    // Registry
    static SoundGroup* GetGroup(uint32_t id);
    static MemorySound* FindSound(const std::string& name);
    static MemorySound* FindSound(const char* name);

    uint32_t GetId() const { return m_id; }

private:
    static std::map<uint32_t, SoundGroup*> sm_groups;

    uint32_t m_id;
    std::map<std::string, MemorySound*> m_sounds;
    std::string m_resourcePath;  // kept, but loading uses the path registry's Audio list
};

}  // namespace dv
