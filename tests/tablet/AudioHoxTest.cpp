/*
 * Exercises the audio service in stepped mode, where the test moves its clock forward by hand and
 * records the stereo mix to a wav file for measuring. The fixture plays 16-bit PCM from memory or
 * from Ogg files in a temporary folder, and Record steps a given number of milliseconds while
 * recording. Listeners keep each event with the thread it arrived on. The tests cover levels and
 * pan, resampling, end reports and where they go, loops, stop and pause, ids, unplayable input,
 * voice stealing, listeners that start and stop audio, and the real-time and pulled output paths.
 */
#include "tablet/AudioHox.h"

#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using namespace Tovarin::Kessa;

namespace {

// Integer division: the frame counts below are exact only if the mix rate is a multiple of 1000.
constexpr uint32_t kFramesPerMSec = kAudioMixRate / 1000;
constexpr int16_t kAmplitude = 16000;
// A sine of amplitude A has RMS A/√2, about 11314 for 16000.
const double kToneRms = kAmplitude / std::sqrt(2.0);

// The flags the engine's sound player passes.
constexpr uint32_t kSinglePayload = 0;
// In these tests the payload is the loop count: 0 plays once, while a count or kAudioLoopForever
// goes with kLoopFlags.
constexpr uint32_t kSingleFlags = kAudioOptionDoneMsg;
constexpr uint32_t kLoopFlags = kAudioOptionDoneMsg | kAudioOptionLooped;

// Keeps every audio event it hears, with the thread it heard it on.
class HeardListener : public IEventListener {
public:
    struct Heard {
        tAudioID id;
        tEventType type;
        std::thread::id thread;
    };

    // Subscribes to the single type kAllAudioEvents.
    HeardListener() : IEventListener(kTypes, 1) {}

    int Notify(const IEventMessage& message) override
    {
        // Any event that is not an audio event is ignored.
        if (!IsAudioEvent(message.GetMessageEventType()))
            return 0;
        const auto& audio = static_cast<const CAudioEventMessage&>(message);
        {
            // Notify runs on the service's thread while the test reads from its own, so every
            // access to m_heard holds the mutex.
            std::lock_guard<std::mutex> guard(m_mutex);
            m_heard.push_back({audio.GetAudioID(), message.GetMessageEventType(), std::this_thread::get_id()});
            m_changed.notify_all();
        }
        // Called after the lock is released, so a subclass that starts or stops audio here does
        // not hold m_mutex while doing so.
        OnHeard(audio.GetAudioID());
        return 0;
    }

    std::vector<Heard> All() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_heard;
    }

    size_t CountFor(tAudioID id) const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return static_cast<size_t>(std::count_if(m_heard.begin(), m_heard.end(), [id](const Heard& h) { return h.id == id; }));
    }

    // For the one real-time test: blocks until something is heard, at most the given time.
    bool WaitForAny(std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate covers spurious wakeups and events heard before the wait began; the result
        // is false on timeout.
        return m_changed.wait_for(lock, limit, [this] { return !m_heard.empty(); });
    }

protected:
    virtual void OnHeard(tAudioID) {}

private:
    static constexpr tEventType kTypes[1] = {kAllAudioEvents};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Heard> m_heard;
};

class AudioHoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a reset service in stepped mode, so nothing is mixed until Step is
        // called.
        CAudioHox::ResetService();
        CAudioHox::SetSteppedMode(true);
    }

    void TearDown() override { CAudioHox::ResetService(); }

    tAudioID PlayMemory(const std::vector<int16_t>& samples, uint16_t rate, IEventListener* listener,
                        uint16_t type = kAudioTypePcm16Mono, uint8_t volume = 100, int8_t pan = 0,
                        uint32_t payload = kSinglePayload, uint32_t flags = kSingleFlags, uint8_t priority = 100)
    {
        // Offset 0 and the byte size of the samples; for example, 1600 samples give 3200 bytes.
        const tAudioHeader header = {0, type, rate, static_cast<uint32_t>(samples.size() * sizeof(int16_t))};
        return m_audio.StartAudio(header, samples.data(), volume, priority, pan, listener, payload, flags);
    }

    std::string WriteOggTone(const std::string& name, uint32_t msecs, uint32_t rate, uint32_t channels = 1)
    {
        const std::string path = m_dir / name;
        EXPECT_TRUE(dvfmt::WriteOgg(path, dvfmt::Tone(1000, msecs, rate, kAmplitude, channels), channels, rate));
        return path;
    }

    dvtest::WavData Record(uint32_t msecs)
    {
        const std::string path = m_dir / "mix.wav";
        // The recording covers exactly the stepped time: Record(250) gives 250 * kFramesPerMSec
        // stereo frames.
        EXPECT_TRUE(CAudioHox::StartRecording(path));
        CAudioHox::Step(msecs);
        CAudioHox::StopRecording();
        return dvtest::ReadWav(path);
    }

    CAudioHox m_audio;
    dvtest::TempDir m_dir;
};

TEST_F(AudioHoxTest, RecordsAToneAtItsLevelAndPan)
{
    enum Source { kMemory, kOgg };
    struct Case {
        const char* what;
        Source source;
        uint32_t rate;
        uint32_t channels;
        bool silentLeft;  // a stereo source with the tone on its right channel only
        uint8_t volume;
        int8_t pan;
        uint8_t master;
        double left;  // expected gain of each side
        double right;
    };
    // Pan -128 silences the right side, and pan 64 scales the left by (127 - 64) / 127. In the
    // last case, master 25 with pan -64 gives 0.25 left and 0.25 * 63/127 ≈ 0.124 right. A volume
    // of 200 with master 50 expects 0.5, the same as a volume of 100.
    const Case kCases[] = {
        {"memory at full level", kMemory, 16000, 1, false, 100, 0, 100, 1.0, 1.0},
        {"memory at half volume", kMemory, 16000, 1, false, 50, 0, 100, 0.5, 0.5},
        {"memory panned left", kMemory, 16000, 1, false, 100, -128, 100, 1.0, 0.0},
        {"memory panned half right", kMemory, 16000, 1, false, 100, 64, 100, 63.0 / 127, 1.0},
        {"memory stereo, volume over full, master half", kMemory, 22050, 2, false, 200, 0, 50, 0.5, 0.5},
        {"memory stereo, right channel only", kMemory, 16000, 2, true, 100, 0, 100, 0.0, 1.0},
        {"ogg at full level", kOgg, 44100, 1, false, 100, 0, 100, 1.0, 1.0},
        {"ogg stereo panned right", kOgg, 22050, 2, false, 80, 127, 100, 0.0, 0.8},
        {"ogg stereo, right channel only", kOgg, 44100, 2, true, 100, 0, 100, 0.0, 1.0},
        {"ogg panned half left, master quarter", kOgg, 32000, 1, false, 100, -64, 25, 0.25, 0.125},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_audio.SetMasterVolume(c.master);
        std::vector<int16_t> samples = dvfmt::Tone(1000, 200, c.rate, kAmplitude, c.channels);
        // Even indices of interleaved stereo are the left channel.
        for (size_t i = 0; c.silentLeft && i < samples.size(); i += 2)
            samples[i] = 0;
        tAudioID id = kNoAudioID;
        if (c.source == kMemory) {
            const uint16_t type = c.channels == 2 ? kAudioTypePcm16Stereo : kAudioTypePcm16Mono;
            id = PlayMemory(samples, static_cast<uint16_t>(c.rate), nullptr, type, c.volume, c.pan);
        } else {
            const std::string path = m_dir / "tone.ogg";
            ASSERT_TRUE(dvfmt::WriteOgg(path, samples, c.channels, c.rate));
            id = m_audio.StartAudio(path, c.volume, 100, c.pan, nullptr, kSinglePayload, kSingleFlags);
        }
        ASSERT_NE(id, kNoAudioID);

        // 250 ms of recording for a 200 ms tone leaves 50 ms that must be silent.
        const dvtest::WavData wav = Record(250);
        ASSERT_TRUE(wav.ok);
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.sampleRate, kAudioMixRate);
        EXPECT_EQ(wav.Frames(), 250 * kFramesPerMSec);
        const double expected[2] = {c.left, c.right};
        for (uint32_t side = 0; side < 2; ++side) {
            // The middle of the tone, clear of the codec's edges.
            const double rms = wav.Rms(side, 50 * kFramesPerMSec, 100 * kFramesPerMSec);
            // 3% of the tone's RMS, plus 2 so that sides expected to be silent are allowed a
            // little noise.
            EXPECT_NEAR(rms, kToneRms * expected[side], kToneRms * 0.03 + 2) << "side " << side;
            // Frequency is measured only on a side that carries the tone.
            if (expected[side] > 0) {
                EXPECT_NEAR(wav.Frequency(side, 0, 200 * kFramesPerMSec), 1000.0, 10.0) << "side " << side;
            }
            // From 201 ms to 250 ms, with one millisecond of margin after the tone ends.
            EXPECT_EQ(wav.Peak(side, 201 * kFramesPerMSec, 49 * kFramesPerMSec), 0) << "silence after the end";
        }
        EXPECT_FALSE(m_audio.IsAudioPlaying(id));
    }
}

TEST_F(AudioHoxTest, ResamplingFollowsTheWaveBetweenSourceSamples)
{
    for (const uint32_t rate : {16000u, 22050u, 44100u}) {
        SCOPED_TRACE(rate);
        PlayMemory(dvfmt::Tone(1000, 100, rate, kAmplitude), static_cast<uint16_t>(rate), nullptr);
        const dvtest::WavData wav = Record(100);
        // The same tone generated at the mix rate is the reference for the left channel, samples[2
        // * i].
        const std::vector<int16_t> ideal = dvfmt::Tone(1000, 100, kAudioMixRate, kAmplitude);
        ASSERT_EQ(wav.Frames(), ideal.size());
        double error = 0.0;
        for (size_t i = 0; i + 1 < ideal.size(); ++i) {  // the last frame is held, not interpolated
            const double d = wav.samples[2 * i] - ideal[i];
            error += d * d;
        }
        // Holding each source sample instead would be off by about a tenth of the amplitude.
        EXPECT_LT(std::sqrt(error / ideal.size()), kAmplitude * 0.015);
    }
}

TEST_F(AudioHoxTest, MemoryAudioStartsAtTheHeadersOffsetAndIsCopied)
{
    // Two int16 values make the 4 bytes that the header's offset skips.
    std::vector<int16_t> data(2, 30000);  // 4 bytes before the samples, loud enough to notice
    const std::vector<int16_t> tone = dvfmt::Tone(1000, 100, 16000, kAmplitude);
    data.insert(data.end(), tone.begin(), tone.end());
    const tAudioHeader header = {4, kAudioTypePcm16Mono, 16000, static_cast<uint32_t>(tone.size() * sizeof(int16_t))};
    ASSERT_NE(m_audio.StartAudio(header, data.data(), 100, 100, 0, nullptr, kSinglePayload, kSingleFlags), kNoAudioID);
    // The buffer is zeroed after StartAudio; the full RMS recorded afterwards shows the service
    // kept its own copy.
    std::fill(data.begin(), data.end(), int16_t(0));

    const dvtest::WavData wav = Record(100);
    // A peak at or under kAmplitude shows the 30000 lead-in was never played.
    EXPECT_LE(wav.Peak(0, 0, 100 * kFramesPerMSec), kAmplitude);
    EXPECT_NEAR(wav.Rms(0, 10 * kFramesPerMSec, 80 * kFramesPerMSec), kToneRms, kToneRms * 0.03);
}

TEST_F(AudioHoxTest, FinishedSoundIsReportedOnceFromTheServiceThreadAfterItsLength)
{
    struct Case {
        const char* what;
        bool ogg;
        uint32_t rate;
    };
    const Case kCases[] = {
        {"memory at 16000", false, 16000},
        {"memory at 22050", false, 22050},
        {"ogg at 44100", true, 44100},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HeardListener listener;
        const tAudioID id = c.ogg ? m_audio.StartAudio(WriteOggTone("f.ogg", 100, c.rate), 100, 100, 0, &listener,
                                                       kSinglePayload, kSingleFlags)
                                  : PlayMemory(dvfmt::Tone(1000, 100, c.rate, kAmplitude),
                                               static_cast<uint16_t>(c.rate), &listener);
        ASSERT_NE(id, kNoAudioID);

        // 99 ms into the 100 ms tone: still playing and nothing reported yet.
        CAudioHox::Step(99);
        EXPECT_TRUE(listener.All().empty());
        EXPECT_TRUE(m_audio.IsAudioPlaying(id));
        EXPECT_EQ(m_audio.GetAudioTime(id), 99u);

        CAudioHox::Step(1);
        const auto heard = listener.All();
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].id, id);
        EXPECT_EQ(heard[0].type, kAudioCompletedEvent);
        // The report arrives on a thread other than the test's.
        EXPECT_NE(heard[0].thread, std::this_thread::get_id());
        EXPECT_FALSE(m_audio.IsAudioPlaying(id));
        // Once a sound has ended, its time reads 0.
        EXPECT_EQ(m_audio.GetAudioTime(id), 0u);

        // 200 ms more bring no second report.
        CAudioHox::Step(200);
        EXPECT_EQ(listener.All().size(), 1u);
    }
}

TEST_F(AudioHoxTest, EndGoesToTheStartsListenerElseTheDefaultOnlyWhenAsked)
{
    struct Case {
        const char* what;
        bool ownListener;
        bool defaultListener;
        uint32_t flags;
        int ownHears;
        int defaultHears;
    };
    const Case kCases[] = {
        {"own listener", true, true, kSingleFlags, 1, 0},
        {"default listener", false, true, kSingleFlags, 0, 1},
        {"nobody", false, false, kSingleFlags, 0, 0},
        {"no report asked", true, true, 0, 0, 0},
    };
    const auto tone = dvfmt::Tone(500, 20, 16000, kAmplitude);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HeardListener own;
        HeardListener fallback;
        // The default listener is set for each case and cleared at its end, so the next case
        // starts with none.
        m_audio.SetDefaultAudioEventListener(c.defaultListener ? &fallback : nullptr);
        // In the case with flags 0, kAudioOptionDoneMsg is missing, so no listener hears the end.
        PlayMemory(tone, 16000, c.ownListener ? &own : nullptr, kAudioTypePcm16Mono, 100, 0, 0, c.flags);
        // 30 ms covers the whole 20 ms tone.
        CAudioHox::Step(30);
        EXPECT_EQ(own.All().size(), static_cast<size_t>(c.ownHears));
        EXPECT_EQ(fallback.All().size(), static_cast<size_t>(c.defaultHears));
        m_audio.SetDefaultAudioEventListener(nullptr);
    }
}

TEST_F(AudioHoxTest, LoopingForeverNeverFinishesAndKeepsSounding)
{
    HeardListener listener;
    // The memory sound is fully left at volume 50 and the Ogg sound fully right, so each side
    // should carry one tone at half gain.
    const tAudioID memory = PlayMemory(dvfmt::Tone(1000, 100, 16000, kAmplitude), 16000, &listener,
                                       kAudioTypePcm16Mono, 50, -128, kAudioLoopForever, kLoopFlags);
    const tAudioID ogg = m_audio.StartAudio(WriteOggTone("loop.ogg", 100, 44100), 50, 100, 127, &listener,
                                            kAudioLoopForever, kLoopFlags);
    ASSERT_NE(memory, kNoAudioID);
    ASSERT_NE(ogg, kNoAudioID);

    CAudioHox::Step(1000);
    const dvtest::WavData wav = Record(400);
    EXPECT_TRUE(listener.All().empty());
    EXPECT_TRUE(m_audio.IsAudioPlaying(memory));
    EXPECT_TRUE(m_audio.IsAudioPlaying(ogg));
    // 1000 ms stepped plus 400 ms recorded: time keeps counting across loops.
    EXPECT_EQ(m_audio.GetAudioTime(memory), 1400u);
    EXPECT_EQ(m_audio.GetAudioTime(ogg), 1400u);
    for (uint32_t side = 0; side < 2; ++side)
        EXPECT_NEAR(wav.Rms(side, 0, 400 * kFramesPerMSec), kToneRms * 0.5, kToneRms * 0.03) << "side " << side;
}

TEST_F(AudioHoxTest, LoopCountPlaysThatManyTimes)
{
    HeardListener listener;
    const tAudioID id = PlayMemory(dvfmt::Tone(1000, 100, 16000, kAmplitude), 16000, &listener,
                                   kAudioTypePcm16Mono, 100, 0, 3, kLoopFlags);
    CAudioHox::Step(299);
    EXPECT_TRUE(listener.All().empty());
    CAudioHox::Step(1);
    EXPECT_EQ(listener.CountFor(id), 1u);
}

TEST_F(AudioHoxTest, StopEndsASoundAndReportsItOnlyWhenAsked)
{
    for (const bool report : {false, true}) {
        SCOPED_TRACE(report ? "reported" : "silent");
        HeardListener listener;
        const tAudioID id = PlayMemory(dvfmt::Tone(1000, 100, 16000, kAmplitude), 16000, &listener);
        CAudioHox::Step(50);
        m_audio.StopAudio(id, report);
        EXPECT_FALSE(m_audio.IsAudioPlaying(id));
        // The voice is gone as soon as StopAudio returns, without waiting for another step.
        EXPECT_TRUE(CAudioHox::GetVoices().empty());

        const dvtest::WavData wav = Record(100);
        // The stopped sound leaves the next 100 ms fully silent.
        EXPECT_EQ(wav.Peak(0, 0, wav.Frames()), 0);
        const auto heard = listener.All();
        ASSERT_EQ(heard.size(), report ? 1u : 0u);
        if (report) {
            EXPECT_EQ(heard[0].type, kAudioInterruptedEvent);
        }
    }
}

TEST_F(AudioHoxTest, PauseHoldsElapsedTimeAndSilence)
{
    struct Case {
        const char* what;
        bool wholeSystem;
    };
    const Case kCases[] = {{"the audio", false}, {"the system", true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HeardListener listener;
        const tAudioID id = PlayMemory(dvfmt::Tone(1000, 100, 16000, kAmplitude), 16000, &listener);
        CAudioHox::Step(40);
        if (c.wholeSystem)
            m_audio.PauseAudioSystem();
        else
            m_audio.PauseAudio(id);

        const dvtest::WavData paused = Record(500);
        EXPECT_EQ(paused.Peak(0, 0, paused.Frames()), 0);
        // The time stays at 40 through 500 ms of pause.
        EXPECT_EQ(m_audio.GetAudioTime(id), 40u);
        EXPECT_TRUE(m_audio.IsAudioPlaying(id));
        EXPECT_TRUE(listener.All().empty());

        if (c.wholeSystem)
            m_audio.ResumeAudioSystem();
        else
            m_audio.ResumeAudio(id);
        // 40 + 59 = 99 ms; one more millisecond completes the 100 ms tone.
        CAudioHox::Step(59);
        EXPECT_EQ(m_audio.GetAudioTime(id), 99u);
        EXPECT_TRUE(listener.All().empty());
        CAudioHox::Step(1);
        EXPECT_EQ(listener.CountFor(id), 1u);
    }
}

TEST_F(AudioHoxTest, IdsAreUniqueNonZeroAndNeverReused)
{
    const auto tone = dvfmt::Tone(1000, 10, 16000, kAmplitude);
    std::set<tAudioID> seen;
    tAudioID last = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            const tAudioID id = PlayMemory(tone, 16000, nullptr);
            EXPECT_NE(id, 0u);
            EXPECT_NE(id, kNoAudioID);
            // Ids strictly increase from each start to the next.
            EXPECT_GT(id, last);
            EXPECT_TRUE(seen.insert(id).second);
            last = id;
        }
        // Ended, stopped, or swept away by a reset: their ids stay spent all the same.
        if (round == 0)
            CAudioHox::Step(20);
        else if (round == 1)
            m_audio.StopAllAudio();
        else
            CAudioHox::ResetService();
        // Stepped mode is set again each round, as SetUp does after ResetService.
        CAudioHox::SetSteppedMode(true);
    }
}

TEST_F(AudioHoxTest, UnplayableStartsGiveTheInvalidId)
{
    const std::vector<int16_t> tone = dvfmt::Tone(1000, 10, 16000, kAmplitude);
    const std::string garbage = m_dir.Write("garbage.ogg", "OggS but not really a vorbis stream at all");
    const std::string ogg = WriteOggTone("whole.ogg", 50, 16000);
    const std::string whole = dvtest::ReadFile(ogg);
    // Only the first 40 bytes of a valid file are kept.
    const std::string truncated = m_dir.Write("truncated.ogg", whole.substr(0, 40));

    EXPECT_EQ(m_audio.StartAudio(m_dir / "missing.ogg", 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);
    EXPECT_EQ(m_audio.StartAudio(garbage, 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);
    EXPECT_EQ(m_audio.StartAudio(truncated, 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);
    EXPECT_EQ(m_audio.StartAudio("", 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);

    struct Case {
        const char* what;
        tAudioHeader header;
        const int16_t* data;
    };
    const uint32_t bytes = static_cast<uint32_t>(tone.size() * sizeof(int16_t));
    // Two bytes is a single sample, half of a 4-byte stereo frame.
    const Case kCases[] = {
        {"no samples", {0, kAudioTypePcm16Mono, 16000, 0}, tone.data()},
        {"half a stereo frame", {0, kAudioTypePcm16Stereo, 16000, 2}, tone.data()},
        {"no data", {0, kAudioTypePcm16Mono, 16000, bytes}, nullptr},
        {"unknown type", {0, 7, 16000, bytes}, tone.data()},
        {"rate 0", {0, kAudioTypePcm16Mono, 0, bytes}, tone.data()},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(m_audio.StartAudio(c.header, c.data, 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID) << c.what;
    // None of the failed starts left anything playing.
    EXPECT_FALSE(m_audio.IsAudioPlaying());
}

TEST_F(AudioHoxTest, DamagedOggPlaysWhatItHoldsAndEnds)
{
    // Noise keeps the codec from packing three seconds into one page, so damage hits audio pages.
    std::vector<int16_t> samples = dvfmt::Tone(1000, 3000, 32000, 8000);
    uint32_t seed = 1;
    for (int16_t& s : samples) {
        // A linear congruential sequence: seed >> 20 is 0 to 4095, so the noise runs from -2048 to
        // 2047, and with the 8000 tone it stays within int16.
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<int16_t>(s + static_cast<int16_t>(seed >> 20) - 2048);
    }
    const std::string path = m_dir / "noisy.ogg";
    ASSERT_TRUE(dvfmt::WriteOgg(path, samples, 1, 32000));
    const std::string whole = dvtest::ReadFile(path);
    std::string scrambled = whole;
    // 300 bytes from the middle of the file are flipped with XOR.
    for (size_t i = whole.size() / 2; i < whole.size() / 2 + 300; ++i)
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case kCases[] = {
        {"cut at three quarters", whole.substr(0, whole.size() * 3 / 4)},
        {"scrambled in the middle", scrambled},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        HeardListener listener;
        const tAudioID id = m_audio.StartAudio(m_dir.Write("damaged.ogg", c.bytes), 100, 100, 0, &listener, 0,
                                               kSingleFlags);
        ASSERT_NE(id, kNoAudioID);
        // After 1000 ms the damaged sound has not ended; after 2100 ms more, 3100 ms in all and
        // past the 3000 ms tone, it has ended and been reported exactly once.
        CAudioHox::Step(1000);
        EXPECT_TRUE(listener.All().empty());
        CAudioHox::Step(2100);
        EXPECT_EQ(listener.CountFor(id), 1u);
    }
}

TEST_F(AudioHoxTest, StreamWhoseDecodeFailedStaysEndedEvenWhenLooped)
{
    // Decoding again what libvorbis failed to decode once divides by zero on the service's thread.
    struct Case {
        const char* what;
        dvfmt::OggDamage damage;
        uint32_t payload;
        uint32_t flags;
        uint32_t msecs;  // until the finish is reported
    };
    const Case kCases[] = {
        {"class book that cannot be built, once", dvfmt::OggDamage::kResidueClassBookCannotBeBuilt, kSinglePayload,
         kSingleFlags, 1},
        {"class book that cannot be built, looped", dvfmt::OggDamage::kResidueClassBookCannotBeBuilt,
         kAudioLoopForever, kLoopFlags, 1},
        {"stage book of dimension 0, once", dvfmt::OggDamage::kResidueStageBookOfDimensionZero, kSinglePayload,
         kSingleFlags, 200},
        {"stage book of dimension 0, looped twice", dvfmt::OggDamage::kResidueStageBookOfDimensionZero, 2,
         kLoopFlags, 400},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = m_dir / "damaged.ogg";
        ASSERT_TRUE(dvfmt::WriteDamagedOgg(path, dvfmt::Tone(1000, 200, 16000, kAmplitude), 1, 16000, c.damage));
        HeardListener listener;
        const tAudioID id = m_audio.StartAudio(path, 100, 100, 0, &listener, c.payload, c.flags);
        ASSERT_NE(id, kNoAudioID);
        // 5 ms of margin past the time the finish should come.
        CAudioHox::Step(c.msecs + 5);
        EXPECT_FALSE(m_audio.IsAudioPlaying(id));
        // 500 ms more bring no second report, even for the looped cases.
        CAudioHox::Step(500);
        EXPECT_EQ(listener.CountFor(id), 1u);
    }
}

TEST_F(AudioHoxTest, RelativeNamesResolveAgainstTheResourcePath)
{
    const std::string audio = m_dir / "title/Audio";
    m_dir.MakeDir("title/Audio/Music");
    ASSERT_TRUE(dvfmt::WriteOgg(audio + "/Music/tune.ogg", dvfmt::Tone(440, 50, 16000, kAmplitude), 1, 16000));

    // The base path is tried with and without a trailing slash; both give a single slash in the
    // joined path.
    for (const std::string& base : {audio, audio + "/"}) {
        m_audio.SetAudioResourcePath(base);
        EXPECT_EQ(m_audio.GetAudioResourcePath(), base);
        const tAudioID id = m_audio.StartAudio("Music/tune.ogg", 100, 100, 0, nullptr, 0, kSingleFlags);
        ASSERT_NE(id, kNoAudioID);
        const auto voices = CAudioHox::GetVoices();
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0].source, audio + "/Music/tune.ogg");
        m_audio.StopAudio(id, false);
    }
    m_audio.SetAudioResourcePath(m_dir.Path());
    // Against the wrong base the relative name is not found, while the absolute path still plays.
    EXPECT_EQ(m_audio.StartAudio("Music/tune.ogg", 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);
    EXPECT_NE(m_audio.StartAudio(audio + "/Music/tune.ogg", 100, 100, 0, nullptr, 0, kSingleFlags), kNoAudioID);
}

TEST_F(AudioHoxTest, WhenEveryVoiceIsTakenOnlyAHigherPriorityDisplacesTheLowestOldest)
{
    const auto tone = dvfmt::Tone(1000, 100, 16000, kAmplitude);
    HeardListener listener;
    std::vector<tAudioID> ids;
    for (uint32_t i = 0; i < kAudioMaxVoices; ++i) {
        // Voices 3 and 7 get priority 10, the rest 50.
        const uint8_t priority = (i == 3 || i == 7) ? 10 : 50;
        ids.push_back(PlayMemory(tone, 16000, &listener, kAudioTypePcm16Mono, 100, 0, 0, kSingleFlags, priority));
        ASSERT_NE(ids.back(), kNoAudioID);
    }
    // An equal priority of 10 displaces no voice.
    EXPECT_EQ(PlayMemory(tone, 16000, nullptr, kAudioTypePcm16Mono, 100, 0, 0, kSingleFlags, 10), kNoAudioID);

    // Priority 11 displaces the lowest priority, and of voices 3 and 7 the older one, voice 3.
    EXPECT_NE(PlayMemory(tone, 16000, nullptr, kAudioTypePcm16Mono, 100, 0, 0, kSingleFlags, 11), kNoAudioID);
    // Step(0) moves the clock forward by nothing; the interrupted report is checked after it.
    CAudioHox::Step(0);
    EXPECT_FALSE(m_audio.IsAudioPlaying(ids[3]));
    EXPECT_TRUE(m_audio.IsAudioPlaying(ids[7]));
    ASSERT_EQ(listener.All().size(), 1u);
    EXPECT_EQ(listener.All()[0].id, ids[3]);
    EXPECT_EQ(listener.All()[0].type, kAudioInterruptedEvent);
    // The count stays at the maximum: one voice out, one in.
    EXPECT_EQ(CAudioHox::GetVoices().size(), kAudioMaxVoices);
}

TEST_F(AudioHoxTest, SettingsReadBackAndUnknownIdsReadZero)
{
    const tAudioID id = PlayMemory(dvfmt::Tone(1000, 100, 16000, kAmplitude), 16000, nullptr);
    m_audio.SetAudioVolume(id, 37);
    m_audio.SetAudioPan(id, -90);
    m_audio.SetAudioPriority(id, 201);
    EXPECT_EQ(m_audio.GetAudioVolume(id), 37);
    EXPECT_EQ(m_audio.GetAudioPan(id), -90);
    EXPECT_EQ(m_audio.GetAudioPriority(id), 201);
    m_audio.SetMasterVolume(70);
    EXPECT_EQ(m_audio.GetMasterVolume(), 70);

    // An id 1000 above the last one was never issued, since ids increase.
    const tAudioID unknown = id + 1000;
    m_audio.SetAudioVolume(unknown, 50);
    // Setting a value on an unknown id has no effect; every getter then reads zero.
    EXPECT_EQ(m_audio.GetAudioVolume(unknown), 0);
    EXPECT_EQ(m_audio.GetAudioPan(unknown), 0);
    EXPECT_EQ(m_audio.GetAudioPriority(unknown), 0);
    EXPECT_EQ(m_audio.GetAudioTime(unknown), 0u);
    EXPECT_FALSE(m_audio.IsAudioPlaying(unknown));
    // With no id, the call asks whether anything at all is playing.
    EXPECT_TRUE(m_audio.IsAudioPlaying());
}

// A listener that starts the next sound and stops another from inside its report.
class ChainingListener : public HeardListener {
public:
    ChainingListener(CAudioHox& audio, std::vector<int16_t> tone) : m_audio(audio), m_tone(std::move(tone)) {}

    tAudioID next = 0;
    tAudioID victim = 0;

protected:
    void OnHeard(tAudioID) override
    {
        // Acts only on the first report it hears; next is 0 until then.
        if (next != 0)
            return;
        // The victim is stopped without a report, so the only later report is the one for next.
        m_audio.StopAudio(victim, false);
        const tAudioHeader header = {0, kAudioTypePcm16Mono, 16000, static_cast<uint32_t>(m_tone.size() * 2)};
        // The listener passes itself, so the end of next is heard as well.
        next = m_audio.StartAudio(header, m_tone.data(), 100, 100, 0, this, 0, kSingleFlags);
    }

private:
    CAudioHox& m_audio;
    std::vector<int16_t> m_tone;
};

TEST_F(AudioHoxTest, ListenerMayStartAndStopAudioFromItsReport)
{
    const auto tone = dvfmt::Tone(1000, 50, 16000, kAmplitude);
    ChainingListener listener(m_audio, tone);
    const tAudioID first = PlayMemory(tone, 16000, &listener);
    listener.victim = PlayMemory(dvfmt::Tone(1000, 500, 16000, kAmplitude), 16000, &listener);

    CAudioHox::Step(50);
    ASSERT_NE(listener.next, 0u);
    ASSERT_NE(listener.next, kNoAudioID);
    EXPECT_FALSE(m_audio.IsAudioPlaying(listener.victim));
    EXPECT_TRUE(m_audio.IsAudioPlaying(listener.next));
    CAudioHox::Step(50);
    const auto heard = listener.All();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].id, first);
    EXPECT_EQ(heard[1].id, listener.next);
}

// Stops every audio, and waits out a report being delivered, when it goes out of scope. Declared
// after a listener, it runs before the listener dies on every way out of the test: in real-time
// pace the service's thread may still be inside Notify when the test has seen what it waited for.
class StopAudioOnExit {
public:
    explicit StopAudioOnExit(CAudioHox& audio) : m_audio(audio) {}
    ~StopAudioOnExit() { m_audio.StopAllAudio(); }
    StopAudioOnExit(const StopAudioOnExit&) = delete;
    StopAudioOnExit& operator=(const StopAudioOnExit&) = delete;

private:
    CAudioHox& m_audio;
};

TEST_F(AudioHoxTest, RealTimeOutputFinishesASoundAfterItsLength)
{
    CAudioHox::SetSteppedMode(false);
    HeardListener listener;
    // Declared after the listener, so it is destroyed first and stops the audio before the
    // listener dies.
    const StopAudioOnExit stopAudio(m_audio);
    const auto started = std::chrono::steady_clock::now();
    const tAudioID id = PlayMemory(dvfmt::Tone(1000, 60, 16000, kAmplitude), 16000, &listener);
    ASSERT_TRUE(listener.WaitForAny(std::chrono::seconds(10)));
    const auto took = std::chrono::steady_clock::now() - started;
    // Blocks are mixed up to 10 ms ahead of the clock.
    EXPECT_GE(took, std::chrono::milliseconds(45));
    EXPECT_EQ(listener.CountFor(id), 1u);
}

TEST_F(AudioHoxTest, PulledOutputMixesOnThePullersThreadAndReportsFromTheService)
{
    CAudioHox::SetSteppedMode(false);
    CAudioHox::SetPulledMode(true);
    HeardListener listener;
    const StopAudioOnExit stopAudio(m_audio);
    const tAudioID id = PlayMemory(dvtest::Tone(1000, 100, 16000, kAmplitude), 16000, &listener);
    ASSERT_NE(id, kNoAudioID);

    // Two samples per frame for 99 ms of stereo.
    std::vector<int16_t> out(2 * 99 * kFramesPerMSec);
    CAudioHox::Pull(out.data(), 99 * kFramesPerMSec);
    EXPECT_TRUE(m_audio.IsAudioPlaying(id));
    EXPECT_EQ(m_audio.GetAudioTime(id), 99u);
    // A peak above half the amplitude shows the mix was written into the caller's buffer.
    const auto loudest = std::max_element(out.begin(), out.end(), [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), kAmplitude / 2);

    // One more millisecond completes the 100 ms tone, and its report then comes from the service's
    // thread.
    CAudioHox::Pull(out.data(), kFramesPerMSec);
    ASSERT_TRUE(listener.WaitForAny(std::chrono::seconds(10)));
    const auto heard = listener.All();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].id, id);
    EXPECT_NE(heard[0].thread, std::this_thread::get_id());

    // Out of pulled mode a device hears silence.
    CAudioHox::SetPulledMode(false);
    // The buffer is filled with 1 so that zeros show the pull wrote silence.
    std::fill(out.begin(), out.end(), int16_t(1));
    CAudioHox::Pull(out.data(), 10 * kFramesPerMSec);
    // 20 * kFramesPerMSec samples are the 10 ms of stereo frames pulled.
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 20 * kFramesPerMSec, [](int16_t v) { return v == 0; }));
}

}  // namespace
