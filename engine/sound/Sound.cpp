/*
 * Holds the playback state of one sound and mirrors its settings to the global sound player. A
 * subclass starts the audio and passes the returned id to StartedWithId. After that, Stop, Pause,
 * Resume and the setters act on that id. The player's finished report resets the state just as
 * Stop does. Update runs per frame to move the live volume toward its ducked or restored level.
 */
#include "engine/sound/Sound.h"

#include "engine/core/Settings.h"
#include "engine/sound/SoundPlayer.h"

namespace dv {

namespace {

// The player may be null. Every call checks it first, but the fields are still updated.
SoundPlayer* Player() { return SoundPlayer::m_pSoundPlayer; }

}  // namespace

Sound::Sound(bool bind) : m_bind(bind) {}

Sound::Sound(const Sound& other)
    : EventListener<SoundPlayer>(other),
      EventSource<Sound>(),
      m_bind(other.m_bind),
      m_loop(other.m_loop),
      m_ducked(other.m_ducked),
      m_volume(other.m_volume),
      m_priority(other.m_priority),
      m_pan(other.m_pan),
      m_type(other.m_type),
      m_name(other.m_name)
{
}

Sound::~Sound()
{
    // Stop sends event 2 when the sound is playing. The unbound path only drops its registration
    // for the id with the player.
    if (m_bind) {
        Stop();
        return;
    }
    if (m_audioId != 0 && Player() != nullptr)
        Player()->RemoveSoundListener(m_audioId);
}

void Sound::OnEventOccurred(SoundPlayer*, const EventData* data)
{
    if (data == nullptr || data->type != SoundPlayer::kAudioFinished)
        return;
    m_playing = false;
    m_paused = false;
    m_pauseCount = 0;
    m_audioId = 0;
    // This is sent last, after all state is reset, because a listener may delete the sound.
    SendEvent(kSoundEventCompleted);
}

void Sound::Update(uint32_t)
{
    if (!m_playing || Player() == nullptr || Settings::s_pSettings == nullptr)
        return;
    // Every playing sound runs this each frame: a setting is read only on the branch that needs it.
    const Settings& settings = *Settings::s_pSettings;
    const uint32_t step = static_cast<uint32_t>(settings.GetU32Value("Sound Duck Step"));
    const uint32_t current = Player()->Volume(m_audioId);

    if (m_ducked) {
        const uint32_t amount = static_cast<uint32_t>(settings.GetU32Value("Sound Duck Amount"));
        // Example: amount 40, volume 100, step 5. The depth is 40, so the audio drops 5 a frame
        // from 100 and stops at 60, where 60 + 40 is no longer above 100.
        const uint32_t depth = amount < m_volume ? amount : m_volume;
        if (current + depth > m_volume)
            Player()->Volume(m_audioId, static_cast<uint8_t>(current > step ? current - step : 0));
        return;
    }
    // The climb stops at the music level, not at the sound's own volume.
    if (current < m_volume) {
        const uint32_t level = static_cast<uint32_t>(settings.GetU32Value("Background Music Level"));
        // Example: current 78, step 5, level 80. The result 83 is clamped to 80.
        Player()->Volume(m_audioId, static_cast<uint8_t>(current + step >= level ? level : current + step));
    }
}

void Sound::Stop()
{
    // A sound that is not playing sends no event.
    if (!m_playing)
        return;
    m_playing = false;
    m_paused = false;
    m_pauseCount = 0;
    if (Player() != nullptr)
        Player()->Stop(m_audioId);
    m_audioId = 0;
    SendEvent(kSoundEventStopped);
}

void Sound::Pause()
{
    if (!m_playing)
        return;
    // A Pause on a sound that is not playing is not counted, so it needs no Resume.
    if (++m_pauseCount > 1)
        return;
    m_paused = true;
    if (Player() != nullptr)
        Player()->Pause(m_audioId);
}

bool Sound::Resume()
{
    if (!m_paused || !m_playing)
        return false;
    if (--m_pauseCount > 0)
        return false;
    m_paused = false;
    if (Player() != nullptr)
        Player()->Resume(m_audioId);
    return true;
}

void Sound::SetVolume(uint32_t volume)
{
    // Example: 300 keeps 44.
    m_volume = volume & 255u;
    if (Player() != nullptr)
        Player()->Volume(m_audioId, static_cast<uint8_t>(m_volume));
}

void Sound::SetPriority(uint32_t priority)
{
    m_priority = priority;
    // Only the low byte reaches the player, read as signed. For example, priority 200 arrives as
    // -56, and pan works the same way.
    if (Player() != nullptr)
        Player()->Priority(m_audioId, static_cast<int8_t>(static_cast<uint8_t>(priority)));
}

void Sound::SetPan(int32_t pan)
{
    m_pan = pan;
    if (Player() != nullptr)
        Player()->Pan(m_audioId, static_cast<int8_t>(static_cast<uint8_t>(pan)));
}

// Without a player this is 0.
uint32_t Sound::GetElapsedTime() const { return Player() != nullptr ? Player()->GetTime(m_audioId) : 0; }

bool Sound::StartedWithId(uint32_t audioId)
{
    m_audioId = audioId;
    m_playing = audioId != 0;
    const bool started = m_playing;
    // A listener may delete this sound on event 3, so nothing of it is read afterwards.
    SendEvent(started ? kSoundEventStarted : kSoundEventPlayFailed);
    return started;
}

void Sound::SendEvent(uint32_t code)
{
    const EventData record = {code, 0};
    FireEvent(this, &record);
}

}  // namespace dv
