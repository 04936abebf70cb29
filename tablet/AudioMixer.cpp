/*
 * Mixes up to kAudioMaxVoices voices into 16-bit stereo on one worker thread, Run, which the
 * constructor starts and the destructor joins. m_mutex guards all state. m_wake wakes the worker,
 * and m_progress wakes callers waiting in Step, Stop, StopAll and SetDefaultListener. The pace
 * comes from one of three modes: stepped, where Step asks for frames; pulled, where Pull mixes on
 * its caller's thread; or real time, measured against the steady clock. Ended voices queue reports
 * in m_reports, and the worker delivers them with the mutex released and m_delivering set, so
 * listeners may call back in.
 */
#include "tablet/AudioMixer.h"

#include <algorithm>

namespace Tovarin {
namespace Kessa {

namespace {

// At 32000 frames a second a block is 320 frames and a millisecond is 32. m_mix and m_output hold
// one block of interleaved stereo, so a single MixBlock call never mixes more than kBlockFrames.
constexpr uint32_t kBlockFrames = kAudioMixRate / 100;  // 10 ms
constexpr uint32_t kFramesPerMSec = kAudioMixRate / 1000;
static_assert(kAudioMixRate % 1000 == 0, "a step of whole milliseconds is a whole number of frames");

// Example: a sum of 40000 becomes 32767, and -40000 becomes -32768.
int16_t Saturate(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

CAudioMixer& CAudioMixer::Instance()
{
    static CAudioMixer s_mixer;
    return s_mixer;
}

CAudioMixer::CAudioMixer()
    : m_mix(2 * kBlockFrames), m_output(2 * kBlockFrames), m_thread(&CAudioMixer::Run, this)
{
}

CAudioMixer::~CAudioMixer()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Setting m_quit under the lock means no waiter can miss it. The worker waits on m_wake
        // and callers wait on m_progress, so both are notified.
        m_quit = true;
    }
    m_wake.notify_all();
    m_progress.notify_all();
    m_thread.join();
}

tAudioID CAudioMixer::Start(std::unique_ptr<CAudioVoice> voice)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    // Refuses before the increment would produce kNoAudioID, so the last id handed out is one
    // below it.
    if (m_lastId + 1 == kNoAudioID)
        return kNoAudioID;  // every id has been given out once: none is ever reused
    // With every voice busy, the start must displace a voice of strictly lower priority or be
    // refused.
    if (m_voices.size() >= kAudioMaxVoices && !DisplaceVoiceFor(voice->Priority()))
        return kNoAudioID;
    voice->SetId(++m_lastId);
    m_voices.push_back(std::move(voice));
    m_wake.notify_all();
    return m_lastId;
}

void CAudioMixer::Stop(tAudioID id, bool report)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Queued reports of this id are dropped first. A voice that already finished but was not yet
    // reported then yields only the interrupted report asked for here, or none.
    ForgetReports(id);
    const auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const auto& v) { return v->Id() == id; });
    if (it != m_voices.end()) {
        if (report)
            Report(**it, kAudioInterruptedEvent);
        m_voices.erase(it);
        m_wake.notify_all();
    }
    // Waits while the worker is delivering, so no report already taken off the queue is still
    // being handed to a listener when Stop returns.
    WaitForDelivery(lock);
}

void CAudioMixer::StopAll()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_voices.clear();
    // Queued completions are discarded too, which is why StopAll reports nothing.
    m_reports.clear();
    WaitForDelivery(lock);
}

void CAudioMixer::SetVolume(tAudioID id, uint8_t volume)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (CAudioVoice* voice = Find(id))
        voice->SetVolume(volume);
}

void CAudioMixer::SetPan(tAudioID id, int8_t pan)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (CAudioVoice* voice = Find(id))
        voice->SetPan(pan);
}

void CAudioMixer::SetPriority(tAudioID id, uint8_t priority)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (CAudioVoice* voice = Find(id))
        voice->SetPriority(priority);
}

void CAudioMixer::SetPaused(tAudioID id, bool paused)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (CAudioVoice* voice = Find(id))
        voice->SetPaused(paused);
}

CAudioMixer::tLevels CAudioMixer::Levels(tAudioID id) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    tLevels levels;
    if (const CAudioVoice* voice = Find(id)) {
        levels.found = true;
        levels.volume = voice->Volume();
        levels.pan = voice->Pan();
        levels.priority = voice->Priority();
        levels.elapsedMSecs = voice->ElapsedMSecs();
    }
    return levels;
}

bool CAudioMixer::HasVoices() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return !m_voices.empty();
}

std::vector<tAudioVoiceInfo> CAudioMixer::Voices() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    std::vector<tAudioVoiceInfo> infos;
    for (const auto& voice : m_voices) {
        infos.push_back({voice->Id(), voice->Name(), voice->Volume(), voice->Pan(), voice->Priority(),
                         voice->IsPaused(), voice->IsLooping(), voice->ElapsedMSecs()});
    }
    return infos;
}

void CAudioMixer::SetSystemPaused(bool paused)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_systemPaused = paused;
}

uint8_t CAudioMixer::MasterVolume() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_masterVolume;
}

void CAudioMixer::SetMasterVolume(uint8_t volume)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_masterVolume = volume;
}

void CAudioMixer::SetDefaultListener(IEventListener* pListener)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_pDefaultListener = pListener;
    WaitForDelivery(lock);  // the listener replaced is not called once this returns
}

std::string CAudioMixer::ResourcePath() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_resourcePath;
}

void CAudioMixer::SetResourcePath(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_resourcePath = path;
}

void CAudioMixer::SetStepped(bool stepped)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_stepped == stepped)
        return;
    m_stepped = stepped;
    // Bumping the epoch releases Step callers waiting under the previous mode. The counters
    // restart at 0, and m_rebase makes real-time pacing start again from now.
    ++m_stepEpoch;
    m_stepAsked = m_stepMixed = m_stepDone = 0;
    m_rebase = true;
    m_wake.notify_all();
    m_progress.notify_all();
}

void CAudioMixer::Step(uint32_t msecs)
{
    if (OnMixerThread())
        return;  // a listener cannot wait for its own thread
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_stepped)
        return;
    // Example: Step(25) adds 800 frames, which the worker mixes as blocks of 320, 320 and 160.
    m_stepAsked += static_cast<uint64_t>(msecs) * kFramesPerMSec;
    const uint64_t target = m_stepAsked;
    const uint32_t epoch = m_stepEpoch;
    m_wake.notify_all();
    m_progress.wait(lock, [&] {
        // Run advances m_stepDone only after delivery, so a step counts as done only once the
        // reports of its frames are out.
        const bool done = m_stepDone >= target && m_reports.empty() && !m_delivering;
        return done || m_quit || m_stepEpoch != epoch;
    });
}

void CAudioMixer::SetPulled(bool pulled)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_pulled == pulled)
        return;
    m_pulled = pulled;
    m_rebase = true;
    m_wake.notify_all();
}

void CAudioMixer::Pull(int16_t* stereo, uint32_t frames)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // In each of these cases the caller gets silence and no voice advances.
    if (!m_pulled || m_stepped || m_quit || OnMixerThread()) {
        std::fill_n(stereo, 2 * size_t(frames), int16_t(0));
        return;
    }
    while (frames > 0) {
        // Splitting keeps each MixBlock within the one-block buffers: 700 frames are mixed as 320,
        // 320 and 60.
        const uint32_t block = std::min(frames, kBlockFrames);
        MixBlock(block);
        stereo = std::copy_n(m_output.data(), 2 * size_t(block), stereo);
        frames -= block;
    }
    // The worker delivers reports raised here, and WaitWhilePulled wakes for them.
    if (!m_reports.empty())
        m_wake.notify_all();
}

bool CAudioMixer::StartRecording(const std::string& path)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const bool opened = m_recorder.Open(path, kAudioMixRate);
    // An open recording keeps real-time pacing running even with no voices, so an idle worker must
    // wake.
    m_wake.notify_all();
    return opened;
}

void CAudioMixer::StopRecording()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_recorder.Close();
}

void CAudioMixer::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_quit) {
        // Each pacing helper waits as needed and returns the frames to mix now. A return of 0
        // means there are only reports to deliver, or the mode changed.
        const uint32_t frames = m_stepped  ? NextStepFrames(lock)
                                : m_pulled ? WaitWhilePulled(lock)
                                           : NextRealTimeFrames(lock);
        if (frames > 0) {
            MixBlock(frames);
            if (m_stepped)
                m_stepMixed += frames;
        }
        if (!m_reports.empty()) {
            m_delivering = true;
            // The mutex is released so a listener can call back into the mixer without deadlock.
            // m_delivering tells WaitForDelivery and Step that a report is in flight.
            lock.unlock();
            Deliver();
            lock.lock();
            m_delivering = false;
        }
        if (m_stepped)
            m_stepDone = m_stepMixed;
        m_progress.notify_all();
    }
}

uint32_t CAudioMixer::NextStepFrames(std::unique_lock<std::mutex>& lock)
{
    // Queued reports also wake the worker, so they are delivered even when no step is pending.
    m_wake.wait(lock, [this] { return m_quit || !m_stepped || m_stepAsked > m_stepMixed || !m_reports.empty(); });
    if (m_quit || !m_stepped || m_stepAsked <= m_stepMixed)
        return 0;
    // Mixing at most one block per pass lets delivery and mode changes be checked between blocks.
    return static_cast<uint32_t>(std::min<uint64_t>(m_stepAsked - m_stepMixed, kBlockFrames));
}

uint32_t CAudioMixer::WaitWhilePulled(std::unique_lock<std::mutex>& lock)
{
    // The worker never mixes in pulled mode. It wakes only to deliver reports, quit or change
    // mode.
    m_wake.wait(lock, [this] { return m_quit || m_stepped || !m_pulled || !m_reports.empty(); });
    return 0;
}

uint32_t CAudioMixer::NextRealTimeFrames(std::unique_lock<std::mutex>& lock)
{
    if (m_voices.empty() && !m_recorder.IsOpen()) {
        // Marking a rebase while idle keeps a later start from counting as late.
        m_rebase = true;
        if (m_reports.empty())
            m_wake.wait(lock);
        return 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (m_rebase) {
        m_origin = now;
        m_realMixed = 0;
        m_rebase = false;
    }
    // Example: after 960 frames the next block is due 30000 microseconds after m_origin.
    const auto due = m_origin + std::chrono::microseconds(m_realMixed * 1000000 / kAudioMixRate);
    if (now < due) {
        if (m_reports.empty())
            m_wake.wait_until(lock, due);
        return 0;
    }
    // A process held up for long goes on from now rather than rushing through what it missed.
    if (now - due > std::chrono::seconds(1))
        m_rebase = true;
    // A worker less than a second behind gets a block on every pass without waiting, and so
    // catches up on the missed blocks.
    m_realMixed += kBlockFrames;
    return kBlockFrames;
}

void CAudioMixer::MixBlock(uint32_t frames)
{
    int32_t* mix = m_mix.data();
    // Sums are kept in 32 bits so many voices can exceed the 16-bit range before saturation.
    std::fill_n(mix, 2 * frames, 0);
    // While the system is paused the block is silence and no voice advances, yet the recording
    // still receives the block.
    if (!m_systemPaused) {
        for (size_t i = 0; i < m_voices.size();) {
            CAudioVoice& voice = *m_voices[i];
            // Paused voices neither advance nor end. When Mix returns false, the voice is reported
            // as completed and removed, and i then already points at the next voice.
            if (voice.IsPaused() || voice.Mix(mix, frames, m_masterVolume)) {
                ++i;
                continue;
            }
            Report(voice, kAudioCompletedEvent);
            m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (uint32_t k = 0; k < 2 * frames; ++k)
        m_output[k] = Saturate(mix[k]);
    m_recorder.Write(m_output.data(), frames);
}

void CAudioMixer::Deliver()
{
    for (;;) {
        tReport report;
        IEventListener* pListener;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            if (m_reports.empty())
                return;
            report = m_reports.front();
            m_reports.pop_front();
            // The default listener is read at delivery time. A report with no listener of its own
            // goes to whichever default is set when it is delivered.
            pListener = report.pListener != nullptr ? report.pListener : m_pDefaultListener;
        }
        // Notify runs without the mutex held. A listener whose ListensTo rejects the type gets
        // nothing.
        if (pListener != nullptr && pListener->ListensTo(report.type))
            pListener->Notify(CAudioEventMessage(report.type, report.id, report.payload));
    }
}

void CAudioMixer::Report(const CAudioVoice& voice, tEventType type)
{
    if (voice.WantsReport())
        m_reports.push_back({voice.Listener(), type, voice.Id(), voice.Payload()});
}

void CAudioMixer::ForgetReports(tAudioID id)
{
    m_reports.erase(std::remove_if(m_reports.begin(), m_reports.end(), [id](const tReport& r) { return r.id == id; }),
                    m_reports.end());
}

void CAudioMixer::WaitForDelivery(std::unique_lock<std::mutex>& lock)
{
    // On the worker, m_delivering was set by the very delivery making this call, so the wait would
    // never end.
    if (!OnMixerThread())
        m_progress.wait(lock, [this] { return !m_delivering || m_quit; });
}

bool CAudioMixer::DisplaceVoiceFor(uint8_t priority)
{
    // The lowest priority goes first, the oldest of equals; never one of the start's own rank.
    auto lowest = m_voices.end();
    for (auto it = m_voices.begin(); it != m_voices.end(); ++it) {
        if (lowest == m_voices.end() || (*it)->Priority() < (*lowest)->Priority())
            lowest = it;
    }
    // Example: with priorities 3, 1 and 1, a start of priority 2 displaces the first voice of
    // priority 1, while a start of priority 1 is refused.
    if (lowest == m_voices.end() || (*lowest)->Priority() >= priority)
        return false;
    Report(**lowest, kAudioInterruptedEvent);
    m_voices.erase(lowest);
    m_wake.notify_all();
    return true;
}

CAudioVoice* CAudioMixer::Find(tAudioID id) const
{
    for (const auto& voice : m_voices) {
        if (voice->Id() == id)
            return voice.get();
    }
    return nullptr;
}

}  // namespace Kessa
}  // namespace Tovarin
