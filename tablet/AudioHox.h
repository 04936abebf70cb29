#pragma once

#include "tablet/EventListener.h"

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tovarin {
namespace Kessa {

typedef uint32_t tAudioID;

// Returned by a refused start; ids of started audio are never 0 and never this.
constexpr tAudioID kNoAudioID = 0xFFFFFFFFu;

// The events of the audio group. Every one of them ends its audio.
constexpr tEventType kAudioCompletedEvent = kAllAudioEvents + 1;    // played to its end
constexpr tEventType kAudioInterruptedEvent = kAllAudioEvents + 2;  // stopped with a report, or displaced
constexpr bool IsAudioEvent(tEventType type) { return (type & kEventGroupMask) == kAllAudioEvents; }

// The options flags of a start.
enum : uint32_t {
    kAudioOptionDoneMsg = 1,  // report the end of the audio to its listener
    kAudioOptionLooped = 2,   // play it payload times; kAudioLoopForever plays until stopped
};
constexpr uint32_t kAudioLoopForever = 0x40000000u;

// The sample layouts of in-memory audio.
enum : uint16_t {
    kAudioTypePcm16Mono = 0,
    kAudioTypePcm16Stereo = 1,
};

// Describes in-memory audio: 16-bit little-endian samples, dataSize bytes of them, starting
// offsetToData bytes after the data pointer passed with the header.
struct tAudioHeader {
    uint32_t offsetToData;
    uint16_t type;
    uint16_t sampleRate;
    uint32_t dataSize;
};
static_assert(sizeof(tAudioHeader) == 12, "tAudioHeader is three packed words");

// Levels: volume and master volume are percentages (0 silent, 100 and above full scale);
// pan runs from -128 (left only) through 0 (both sides full) to 127 (right only).
constexpr uint8_t kAudioVolumeFull = 100;

// The mix: stereo 16-bit frames at this rate, from at most this many audio at once.
constexpr uint32_t kAudioMixRate = 32000;
constexpr uint32_t kAudioMaxVoices = 32;

// Sent to the listener of an audio when it ends.
class CAudioEventMessage : public IEventMessage {
public:
    CAudioEventMessage(tEventType type, tAudioID id, uint32_t payload)
        : IEventMessage(type), m_id(id), m_payload(payload) {}

    tAudioID GetAudioID() const { return m_id; }
    uint32_t GetPayload() const { return m_payload; }

private:
    tAudioID m_id;
    uint32_t m_payload;
};

// What the control surface shows of one audio that has not ended.
struct tAudioVoiceInfo {
    tAudioID id;
    std::string source;  // the resolved file, or "memory"
    uint8_t volume;
    int8_t pan;
    uint8_t priority;
    bool paused;
    bool looping;
    uint32_t elapsedMSecs;
};

// The audio service. Every CAudioHox is a handle on one process-wide mixer that decodes, resamples
// and mixes up to kAudioMaxVoices audio on its own thread. Each audio whose start asked for it
// (kAudioOptionDoneMsg) is reported once when it ends, from that thread, to the listener given at
// its start, or to the default listener when none was. A listener may call back into the service.
class CAudioHox {
public:
    // A non-null listener becomes the service's default audio event listener.
    explicit CAudioHox(IEventListener* pDefaultListener = nullptr);
    ~CAudioHox() = default;

    // Starting: an ".ogg" file (absolute, or relative to the audio resource path) or 16-bit
    // samples, which are copied. Returns kNoAudioID when the audio cannot be played or when
    // every voice is taken by audio of the same or a higher priority.
    tAudioID StartAudio(const Glib::ustring& path, uint8_t volume, uint8_t priority, int8_t pan,
                        IEventListener* pListener, uint32_t payload, uint32_t optionsFlags);
    tAudioID StartAudio(const tAudioHeader& header, const int16_t* pData, uint8_t volume,
                        uint8_t priority, int8_t pan, IEventListener* pListener, uint32_t payload,
                        uint32_t optionsFlags);

    // Ending: a stopped audio is not reported unless report asks for a kAudioInterruptedEvent, and
    // StopAllAudio reports nothing. Once these return, no other report of the stopped audio is on
    // its way: they wait for a report being delivered, so a listener must not block the caller.
    void StopAudio(tAudioID id, bool report);
    void StopAllAudio();

    // Per audio; an unknown or ended id reads 0 and ignores settings.
    void PauseAudio(tAudioID id);
    void ResumeAudio(tAudioID id);
    bool IsAudioPlaying(tAudioID id) const;  // true until it ends, paused or not
    uint32_t GetAudioTime(tAudioID id) const;  // milliseconds played
    uint8_t GetAudioVolume(tAudioID id) const;
    void SetAudioVolume(tAudioID id, uint8_t volume);
    int8_t GetAudioPan(tAudioID id) const;
    void SetAudioPan(tAudioID id, int8_t pan);
    uint8_t GetAudioPriority(tAudioID id) const;
    void SetAudioPriority(tAudioID id, uint8_t priority);

    // Whole service
    bool IsAudioPlaying() const;  // any audio that has not ended
    void PauseAudioSystem();
    void ResumeAudioSystem();
    uint8_t GetMasterVolume() const;
    void SetMasterVolume(uint8_t volume);
    void SetDefaultAudioEventListener(IEventListener* pListener);
    void SetAudioResourcePath(const Glib::ustring& path);
    Glib::ustring GetAudioResourcePath() const;

    // Test and host control. Output goes to a null sink paced in real time until SetSteppedMode
    // hands the pace to Step, which returns once that much is mixed and its reports delivered
    // (Step does nothing in real-time pace or on the service's thread). A recording receives the
    // mix, silence included, in either pace.
    static void SetSteppedMode(bool stepped);
    static void Step(uint32_t msecs);
    // An output device that pulls the mix (a sound card's callback) takes the pace in pulled
    // mode: each Pull mixes that many stereo frames into stereo on the caller's thread, and the
    // service's thread delivers their reports. Stepped mode wins over it; outside pulled mode,
    // or on the service's thread, Pull gives silence.
    static void SetPulledMode(bool pulled);
    static void Pull(int16_t* stereo, uint32_t frames);
    static bool StartRecording(const std::string& wavPath);
    static void StopRecording();
    static std::vector<tAudioVoiceInfo> GetVoices();
    // Stops everything unreported and restores the defaults (ids keep counting).
    static void ResetService();
};

}  // namespace Kessa
}  // namespace Tovarin
