#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace dv {

class SoundPlayer;

// The codes a sound sends to its listeners in the event record's type word (the data word is 0).
// Code 1 is never sent.
enum SoundEventCode : uint32_t {
    kSoundEventStarted = 0,
    kSoundEventStopped = 2,
    kSoundEventPlayFailed = 3,
    kSoundEventCompleted = 4,
};

// One piece of audio as game code holds it: volume, priority, pan, loop, ducking and pause
// nesting, whatever the audio's source. It plays through the sound player, which reports the
// end of a bound sound's audio back to it on the main thread.
//
// Listeners may delete the sound on the events 2, 3 and 4: after sending one of them the sound
// touches none of its own fields.
class Sound : public EventListener<SoundPlayer>, public EventSource<Sound> {
public:
    // The sound player's "audio finished" code.
    void OnEventOccurred(SoundPlayer* player, const EventData* data) override;
    // A bound sound stops its audio; an unbound one leaves it playing.
    virtual ~Sound();
    Sound& operator=(const Sound&) = delete;

    // Playback
    virtual Sound* Copy() = 0;  // the caller owns the copy
    virtual bool Play() = 0;
    virtual std::string GetName() const { return m_name; }
    // The per-frame ducking step; the time is not used.
    virtual void Update(uint32_t milliseconds);
    virtual void Stop();
    // Pauses nest; only the first pauses the audio and only the last Resume (true) resumes it.
    virtual void Pause();
    virtual bool Resume();

    // Settings: volume, priority and pan also go to the audio playing now.
    virtual void SetVolume(uint32_t volume);  // keeps the low 8 bits
    virtual void SetPriority(uint32_t priority);
    virtual void SetPan(int32_t pan);
    virtual void SetIsDucked(bool ducked) { m_ducked = ducked; }
    virtual void SetLoop(bool loop) { m_loop = loop; }  // takes effect at the next Play
    virtual void SetBind(bool bind) { m_bind = bind; }
    virtual void SetType(uint32_t type) { m_type = type; }

    // Queries
    virtual uint32_t GetVolume() const { return m_volume; }
    virtual uint32_t GetPriority() const { return m_priority; }
    virtual int32_t GetPan() const { return m_pan; }
    virtual bool GetIsDucked() const { return m_ducked; }
    virtual uint32_t GetId() const { return m_audioId; }
    virtual bool GetLoop() const { return m_loop; }
    virtual bool GetBind() const { return m_bind; }
    virtual uint32_t GetType() const { return m_type; }
    virtual bool IsPlaying() const { return m_playing; }
    virtual bool IsPaused() const { return m_paused; }
    // Milliseconds played of the current audio, as the audio service counts them.
    virtual uint32_t GetElapsedTime() const;

protected:
    explicit Sound(bool bind);
    // For Copy: the settings and the name, but no audio, no pause and no listeners.
    Sound(const Sound& other);

    // Takes the id a start returned and sends event 0, or 3 when it is 0. Returns whether the
    // audio started; when it did not, a listener may have deleted this sound.
    bool StartedWithId(uint32_t audioId);
    void SendEvent(uint32_t code);

    bool        m_bind;
    bool        m_playing = false;
    bool        m_paused = false;
    bool        m_loop = false;
    bool        m_ducked = false;
    uint32_t    m_volume = 100;
    uint32_t    m_audioId = 0;
    uint32_t    m_priority = 100;
    uint32_t    m_pauseCount = 0;
    int32_t     m_pan = 0;
    uint32_t    m_type = 0;
    std::string m_name = "<unnamed>";
};

}  // namespace dv
