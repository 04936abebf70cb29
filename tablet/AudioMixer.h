#pragma once

#include "tablet/AudioHox.h"
#include "tablet/AudioRecorder.h"
#include "tablet/AudioVoice.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Tovarin {
namespace Kessa {

// The process-wide mixer behind every CAudioHox. Its thread mixes blocks of up to 10 ms, paced by
// the real clock or by Step, and then delivers the reports of the audio that ended, outside the
// lock, so a listener may call back into the service. In pulled mode an output device's thread
// mixes through Pull instead, and this thread only delivers.
class CAudioMixer {
public:
    static CAudioMixer& Instance();
    ~CAudioMixer();
    CAudioMixer(const CAudioMixer&) = delete;
    CAudioMixer& operator=(const CAudioMixer&) = delete;

    // Voices
    tAudioID Start(std::unique_ptr<CAudioVoice> voice);
    void Stop(tAudioID id, bool report);
    void StopAll();
    void SetVolume(tAudioID id, uint8_t volume);
    void SetPan(tAudioID id, int8_t pan);
    void SetPriority(tAudioID id, uint8_t priority);
    void SetPaused(tAudioID id, bool paused);

    // Queries
    struct tLevels {
        bool found = false;
        uint8_t volume = 0;
        int8_t pan = 0;
        uint8_t priority = 0;
        uint32_t elapsedMSecs = 0;
    };
    tLevels Levels(tAudioID id) const;
    bool HasVoices() const;
    std::vector<tAudioVoiceInfo> Voices() const;

    // Service
    void SetSystemPaused(bool paused);
    uint8_t MasterVolume() const;
    void SetMasterVolume(uint8_t volume);
    void SetDefaultListener(IEventListener* pListener);
    std::string ResourcePath() const;
    void SetResourcePath(const std::string& path);

    // Control
    void SetStepped(bool stepped);
    void Step(uint32_t msecs);
    void SetPulled(bool pulled);
    void Pull(int16_t* stereo, uint32_t frames);
    bool StartRecording(const std::string& path);
    void StopRecording();

private:
    struct tReport {
        IEventListener* pListener;  // null: the default listener at delivery
        tEventType type;
        tAudioID id;
        uint32_t payload;
    };

    CAudioMixer();
    void Run();
    uint32_t NextStepFrames(std::unique_lock<std::mutex>& lock);
    uint32_t NextRealTimeFrames(std::unique_lock<std::mutex>& lock);
    uint32_t WaitWhilePulled(std::unique_lock<std::mutex>& lock);
    void MixBlock(uint32_t frames);
    void Deliver();
    void Report(const CAudioVoice& voice, tEventType type);
    void ForgetReports(tAudioID id);
    void WaitForDelivery(std::unique_lock<std::mutex>& lock);
    bool DisplaceVoiceFor(uint8_t priority);
    CAudioVoice* Find(tAudioID id) const;
    bool OnMixerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;      // the thread: work, a step or a mode change
    std::condition_variable m_progress;  // callers: a step done, a delivery over
    std::vector<std::unique_ptr<CAudioVoice>> m_voices;  // in start order, oldest first
    std::deque<tReport> m_reports;
    std::vector<int32_t> m_mix;
    std::vector<int16_t> m_output;
    CAudioRecorder m_recorder;
    IEventListener* m_pDefaultListener = nullptr;
    std::string m_resourcePath;
    tAudioID m_lastId = 0;
    uint8_t m_masterVolume = kAudioVolumeFull;
    bool m_systemPaused = false;
    bool m_delivering = false;
    bool m_quit = false;

    // Stepped pace: frames asked for, mixed, and mixed with their reports delivered. The epoch
    // counts mode changes, which release every caller still waiting for a step.
    bool m_stepped = false;
    uint32_t m_stepEpoch = 0;
    uint64_t m_stepAsked = 0;
    uint64_t m_stepMixed = 0;
    uint64_t m_stepDone = 0;

    // Pulled pace: the device's Pull mixes; the thread waits for reports.
    bool m_pulled = false;

    // Real-time pace: frames mixed since the clock was last taken as the origin.
    bool m_rebase = true;
    std::chrono::steady_clock::time_point m_origin;
    uint64_t m_realMixed = 0;

    std::thread m_thread;  // last: it starts once everything above is built
};

}  // namespace Kessa
}  // namespace Tovarin
