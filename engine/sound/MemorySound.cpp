/*
 * A sound whose samples sit in a reference-counted SoundBuffer. Load reuses the buffer of a
 * same-named sound found in SoundGroup, or else reads the file the path registry finds. Copies
 * share one buffer, each holder drops its reference through ReleaseBuffer, and the last one
 * deletes it. Play hands the samples to the sound player.
 */
#include "engine/sound/MemorySound.h"

#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundPlayer.h"

namespace dv {

MemorySound::MemorySound(bool bind) : Sound(bind) {}

MemorySound::MemorySound(const std::string& name, bool bind) : Sound(bind) { Load(name); }

MemorySound::MemorySound(const MemorySound& other) : Sound(other), m_pBuffer(other.m_pBuffer)
{
    // The copy takes its own reference, so either sound may be destroyed first.
    if (m_pBuffer != nullptr)
        m_pBuffer->AddRef();
}

MemorySound::~MemorySound()
{
    // A bound sound's audio must stop before its samples can go.
    if (m_bind)
        Stop();
    ReleaseBuffer();
}

Sound* MemorySound::Copy() { return new MemorySound(*this); }

void MemorySound::Load(const std::string& name)
{
    // The sound is stopped before its buffer is released, so the player is not left with freed
    // samples.
    Stop();
    m_name = name;
    ReleaseBuffer();

    if (const MemorySound* shared = SoundGroup::FindSound(name)) {
        m_pBuffer = shared->m_pBuffer;
        if (m_pBuffer != nullptr)
            m_pBuffer->AddRef();
        // A found sound without a buffer leaves this one without one too, and no file is looked
        // up.
        return;
    }

    const PathRegistry* paths = PathRegistry::sm_pInstance;
    // With no registry, or no file found, the sound keeps no buffer and Play starts nothing.
    if (paths == nullptr)
        return;
    std::string found;
    if (!paths->FindAudioFile(name, paths->m_memoryExtension, found))
        return;
    m_pBuffer = new SoundBuffer(found);
}

bool MemorySound::Play()
{
    // Playing again stops the running audio first.
    if (m_playing)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    uint32_t id = 0;
    // Only a bound sound passes itself to the player. Without a buffer or a player, id stays 0 and
    // StartedWithId receives that 0.
    if (m_pBuffer != nullptr && player != nullptr)
        id = player->PlayMemory(m_pBuffer->GetData(), m_pBuffer->GetDataSize(), m_bind ? this : nullptr, m_volume,
                                m_priority, m_pan, m_loop);
    return StartedWithId(id);
}

void MemorySound::ReleaseBuffer()
{
    if (m_pBuffer == nullptr)
        return;
    m_pBuffer->Release();
    // The holder whose Release brings the count to 0 deletes the buffer. m_pBuffer is cleared
    // either way.
    if (m_pBuffer->GetRefCount() == 0)
        delete m_pBuffer;
    m_pBuffer = nullptr;
}

}  // namespace dv
