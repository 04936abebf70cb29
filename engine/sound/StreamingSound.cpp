/*
 * Finds and starts a streamed audio file through the shared SoundPlayer. Load stops the sound,
 * records the name and only checks that the audio folders know it. Play asks the player to stream
 * that name, so the file is looked up again at every start.
 */
#include "engine/sound/StreamingSound.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/PathRegistry.h"
#include "engine/sound/SoundPlayer.h"

namespace dv {

namespace {

// True only when a path registry exists and it finds the name with the stream extension; the found
// path is thrown away.
bool FindStream(const std::string& name)
{
    const PathRegistry* paths = PathRegistry::sm_pInstance;
    std::string found;
    return paths != nullptr && paths->FindAudioFile(name, paths->m_streamExtension, found);
}

}  // namespace

StreamingSound::StreamingSound() : Sound(true) {}

StreamingSound::StreamingSound(const std::string& name, bool bind) : Sound(bind) { Load(name); }

Sound* StreamingSound::Copy() { return new StreamingSound(*this); }

void StreamingSound::Load(const std::string& name)
{
    Stop();
    m_name = name;
    // The path is not kept: the player resolves the name again at every Play.
    if (!FindStream(m_name))
        AutomationPrintf("Failed to find audio: %s\n", m_name.c_str());
}

bool StreamingSound::Play()
{
    if (m_playing)
        Stop();
    SoundPlayer* player = SoundPlayer::m_pSoundPlayer;
    uint32_t id = 0;
    if (player != nullptr)
        id = player->PlayStreaming(m_name, m_bind ? this : nullptr, m_volume, m_priority, m_pan, m_loop);
    if (!StartedWithId(id))
        return false;
    AutomationPrintf("Playing audio file: %s\n", m_name.c_str());
    return true;
}

}  // namespace dv
