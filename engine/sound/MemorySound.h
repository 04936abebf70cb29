#pragma once

#include "engine/sound/Sound.h"

#include <string>

namespace dv {

class SoundBuffer;

// A ".wav" file decoded once into a reference-counted buffer, shared with the same-named sound
// of a sound group and with every copy.
class MemorySound : public Sound {
public:
    explicit MemorySound(bool bind);
    MemorySound(const std::string& name, bool bind);
    // Shares the other sound's buffer (one more reference).
    MemorySound(const MemorySound& other);
    ~MemorySound() override;

    // Playback
    Sound* Copy() override;
    // Without a buffer nothing starts and event 3 is sent.
    bool Play() override;
    // Stops the sound, drops its buffer, then shares a sound group's buffer of this very name
    // or reads the file; a missing file leaves it without a buffer.
    virtual void Load(const std::string& name);

    // Queries
    SoundBuffer* GetBuffer() const { return m_pBuffer; }

private:
    void ReleaseBuffer();

    SoundBuffer* m_pBuffer = nullptr;
};

}  // namespace dv
