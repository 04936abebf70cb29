#pragma once

#include "engine/core/Event.h"
#include "engine/core/NoCopy.h"
#include "engine/platform/SoundPlayer_pf.h"

#include <cstdint>
#include <map>
#include <string>

namespace dv {

// The only link to the tablet's audio service. Starts files and sample data, forwards settings
// to running audio by id, and remembers per id which listener wants to hear of its end. The
// service reports ends on its own thread; Update hands them to the listeners on the main thread.
class SoundPlayer : public SoundPlayer_pf, public EventSource<SoundPlayer>, public NoCopy {
public:
    using Listener = EventListener<SoundPlayer>;

    // The code of the event a listener receives when its audio has finished.
    static constexpr uint32_t kAudioFinished = 0;

    // Lifetime: Create replaces an existing player; neither argument is used.
    static void Create(int voices, bool unused);
    static void Destroy();
    ~SoundPlayer() override;

    // Set-up
    // Becomes the service's default listener; audio is then found under the title path + path.
    void Initialize(const std::string& path);
    // Stops all audio, delivers what had already finished and leaves the default-listener slot.
    void Shutdown();

    // Playing: the audio id, or 0 when nothing started. A listener hears the end of the audio
    // at most once. A streamed name is looked up in the Audio folders, then among the tablet's
    // built-in sounds.
    uint32_t PlayStreaming(const std::string& name, Listener* listener, uint32_t volume, uint32_t priority,
                           int32_t pan, bool loop);
    uint32_t PlayMemory(void* data, uint32_t size, Listener* listener, uint32_t volume, uint32_t priority,
                        int32_t pan, bool loop);

    // Per audio id; the setters return what the service reports afterwards.
    // Stop forgets the id's listener without telling it.
    void Stop(uint32_t id);
    void Pause(uint32_t id);
    void Resume(uint32_t id);
    // Not const: a const overload would make Volume(id) on a player ambiguous with Volume(master).
    uint8_t Volume(uint32_t id);
    uint8_t Volume(uint32_t id, uint8_t volume);
    int8_t Pan(uint32_t id) const;
    int8_t Pan(uint32_t id, int8_t pan);
    uint8_t Priority(uint32_t id) const;
    uint8_t Priority(uint32_t id, int8_t priority);
    bool IsPlaying(uint32_t id) const;
    uint32_t GetTime(uint32_t id) const;
    // Both forget the id's listener, whichever it is.
    void RemoveSoundListener(uint32_t id);
    void RemoveSoundListener(Listener* listener, uint32_t id);

    // Whole service
    void StopAll();
    void Pause();
    void Resume();
    uint8_t Volume() const;
    uint8_t Volume(uint8_t masterVolume);
    bool IsPlaying() const;

    // Delivery, once per frame on the main thread; the time is not used.
    void Update(uint32_t milliseconds);

    static SoundPlayer* m_pSoundPlayer;

private:
    SoundPlayer();
    uint32_t Register(uint32_t id, Listener* listener);

    std::map<uint32_t, Listener*> m_listeners;
};

}  // namespace dv
