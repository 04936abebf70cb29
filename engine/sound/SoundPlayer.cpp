#include "engine/sound/SoundPlayer.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"

#include <vector>

namespace dv {

SoundPlayer* SoundPlayer::m_pSoundPlayer = nullptr;

void SoundPlayer::Create(int, bool)
{
    Destroy();
    m_pSoundPlayer = new SoundPlayer();
}

void SoundPlayer::Destroy()
{
    delete m_pSoundPlayer;
    m_pSoundPlayer = nullptr;
}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

uint32_t SoundPlayer::PlayStreaming(const std::string& name, Listener* listener, uint32_t volume, uint32_t priority,
                                    int32_t pan, bool loop)
{
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    std::string path;
    if (paths != nullptr)
        paths->FindAudioFile(name, paths->m_streamExtension, path);
    if (path.empty()) {
        std::string builtIn = name;
        if (builtIn.find(".ogg") == std::string::npos)
            builtIn += ".ogg";
        path = FindBuiltInSound(builtIn);
    }
    if (path.empty())
        return 0;
    const uint32_t id = StartFile(path, volume, priority, pan, loop);
    // A file that is there but does not start (it does not decode) is named; a missing one was
    // named when its sound was loaded.
    if (id == 0)
        AutomationPrintf("Couldn't start audio file: %s", path.c_str());
    return Register(id, listener);
}

uint32_t SoundPlayer::PlayMemory(void* data, uint32_t size, Listener* listener, uint32_t volume, uint32_t priority,
                                 int32_t pan, bool loop)
{
    return Register(StartSamples(data, size, volume, priority, pan, loop), listener);
}

uint32_t SoundPlayer::Register(uint32_t id, Listener* listener)
{
    if (id != 0 && listener != nullptr)
        m_listeners[id] = listener;
    return id;
}

void SoundPlayer::Stop(uint32_t id)
{
    m_listeners.erase(id);
    StopAudio(id);
}

void SoundPlayer::RemoveSoundListener(uint32_t id) { m_listeners.erase(id); }

void SoundPlayer::RemoveSoundListener(Listener*, uint32_t id) { m_listeners.erase(id); }

void SoundPlayer::Update(uint32_t)
{
    std::vector<uint32_t> finished;
    TakeFinishedIds(finished);
    if (finished.empty())
        return;

    // Each registration is delivered at most once: a second report of an id finds no entry.
    std::vector<Listener*> delivery;
    for (const uint32_t id : finished) {
        const auto found = m_listeners.find(id);
        if (found == m_listeners.end())
            continue;
        delivery.push_back(found->second);
        m_listeners.erase(found);
    }
    // Listeners may start, stop and register audio here: none of that touches the finished ids.
    const EventData record = {kAudioFinished, 0};
    for (Listener* listener : delivery)
        listener->OnEventOccurred(this, &record);
}

}  // namespace dv
