/*
 * Tests what every Sound does, through MemorySound and StreamingSound on a stepped audio service.
 * It covers the event codes sent on play, stop, pause and load, nested pauses, settings cut to the
 * service's byte widths, ducking, copying, binding, and deletion from inside a listener. The
 * fixture writes a 300 ms Beep.wav before each test, and Voices() reads the service's voice list
 * so a test can check what each call changed there. Listeners hear a sound's events from its own
 * calls, or from Player().Update once the service has ended the audio. The last test records the
 * mixed output and measures its level, pitch and pan.
 */
#include "engine/sound/Sound.h"

#include "engine/core/Settings.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "formats/Tone.h"
#include "formats/WavWriter.h"
#include "tablet/AudioHox.h"
#include "tests/support/SoundStack.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using dv::MemorySound;
using dv::Sound;
using dv::SoundPlayer;
using Tovarin::Kessa::CAudioHox;

namespace {

constexpr int16_t kAmplitude = 12000;
// Mix frames per millisecond, so a time in milliseconds times this gives a frame index into the
// recording.
constexpr uint32_t kFramesPerMSec = Tovarin::Kessa::kAudioMixRate / 1000;

// Keeps the codes a sound sends; may delete the sound on one of them.
class SoundEvents : public dv::EventListener<Sound> {
public:
    // Deleting the sound inside the callback lets a test check that the sound survives being freed
    // by its own listener.
    void OnEventOccurred(Sound* sound, const dv::EventData* data) override
    {
        codes.push_back(data->type);
        if (data->type == deleteOn)
            delete sound;
    }

    std::vector<uint32_t> codes;
    // Only a code equal to deleteOn deletes the sound; tests that want the delete set it to a real
    // event code.
    uint32_t deleteOn = 99;
};

class SoundTest : public ::testing::Test {
protected:
    // Each test starts with a 300 ms, 1000 Hz tone named Beep in the title's audio folder.
    void SetUp() override { m_stack.WriteWavTone("Beep.wav", 1000, 300, kAmplitude); }

    static SoundPlayer& Player() { return *SoundPlayer::m_pSoundPlayer; }
    static std::vector<Tovarin::Kessa::tAudioVoiceInfo> Voices() { return CAudioHox::GetVoices(); }

    dvtest::SoundStack m_stack;
};

TEST_F(SoundTest, EventsFollowTheSoundsStateChanges)
{
    struct Case {
        const char* what;
        const char* name;
        std::function<void(MemorySound&)> act;
        std::vector<uint32_t> codes;
    };
    // Each case names a file, acts on a fresh bound sound and lists the codes expected. A second
    // Play stops the first audio before starting again, and Load on a playing sound stops it.
    const Case kCases[] = {
        {"play", "Beep", [](MemorySound& s) { EXPECT_TRUE(s.Play()); }, {dv::kSoundEventStarted}},
        {"play without a file", "Absent", [](MemorySound& s) { EXPECT_FALSE(s.Play()); }, {dv::kSoundEventPlayFailed}},
        {"play twice", "Beep",
         [](MemorySound& s) {
             s.Play();
             s.Play();
         },
         {dv::kSoundEventStarted, dv::kSoundEventStopped, dv::kSoundEventStarted}},
        {"stop when idle", "Beep", [](MemorySound& s) { s.Stop(); }, {}},
        {"stop a paused sound", "Beep",
         [](MemorySound& s) {
             s.Play();
             s.Pause();
             s.Stop();
         },
         {dv::kSoundEventStarted, dv::kSoundEventStopped}},
        {"load while playing", "Beep",
         [](MemorySound& s) {
             s.Play();
             s.Load("Beep");
         },
         {dv::kSoundEventStarted, dv::kSoundEventStopped}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        MemorySound sound(c.name, true);
        SoundEvents events;
        sound.AddListener(&events);
        c.act(sound);
        EXPECT_EQ(events.codes, c.codes);
        // events is declared after sound and so destroyed before it; removing the listener here
        // keeps the sound's destruction from reaching it.
        sound.RemoveListener(&events);
    }
}

TEST_F(SoundTest, PausesNestAndOnlyTheLastResumeResumesTheAudio)
{
    MemorySound sound("Beep", true);
    sound.Pause();  // idle: nothing to count
    ASSERT_TRUE(sound.Play());
    EXPECT_FALSE(sound.IsPaused());

    // Two pauses need two resumes. The first Resume returns false and leaves the voice paused, the
    // second returns true and unpauses it, and a third has nothing to undo.
    sound.Pause();
    sound.Pause();
    EXPECT_TRUE(Voices().at(0).paused);
    EXPECT_FALSE(sound.Resume());
    EXPECT_TRUE(sound.IsPaused());
    EXPECT_TRUE(Voices().at(0).paused);
    EXPECT_TRUE(sound.Resume());
    EXPECT_FALSE(sound.IsPaused());
    EXPECT_FALSE(Voices().at(0).paused);
    EXPECT_FALSE(sound.Resume());

    // A stop forgets outstanding pauses.
    sound.Pause();
    sound.Pause();
    sound.Stop();
    // After Stop and Play, one Pause needs only one Resume, which shows the earlier count was
    // cleared.
    sound.Play();
    sound.Pause();
    EXPECT_TRUE(sound.Resume());
}

TEST_F(SoundTest, SettingsAreStoredAndCutToTheServiceWidthsOnThePlayingAudio)
{
    MemorySound sound("Beep", true);
    // 300 reads back as 44, its low byte, even before any audio exists.
    sound.SetVolume(300);
    EXPECT_EQ(sound.GetVolume(), 44u);  // idle: stored only

    ASSERT_TRUE(sound.Play());
    EXPECT_EQ(Voices().at(0).volume, 44);
    sound.SetVolume(70);
    sound.SetPan(-200);
    // The sound keeps its own values, pan -200 and priority 300, while the voice gets them cut to
    // a byte: pan 56 is -200 + 256 and priority 44 is 300 - 256.
    sound.SetPriority(300);
    EXPECT_EQ(sound.GetVolume(), 70u);
    EXPECT_EQ(sound.GetPan(), -200);
    EXPECT_EQ(sound.GetPriority(), 300u);
    const auto voice = Voices().at(0);
    EXPECT_EQ(voice.volume, 70);
    EXPECT_EQ(voice.pan, 56);  // -200 as a signed byte
    EXPECT_EQ(voice.priority, 44);

    // Loop takes effect at the next Play.
    sound.SetLoop(true);
    // SetLoop alone leaves the playing voice unlooped; the next Play starts it again with looping
    // set.
    EXPECT_FALSE(Voices().at(0).looping);
    sound.Play();
    EXPECT_TRUE(Voices().at(0).looping);

    // Elapsed time follows the service clock, so 40 ms stepped reads 40.
    dvtest::SoundStack::Step(40);
    EXPECT_EQ(sound.GetElapsedTime(), 40u);
}

TEST_F(SoundTest, DuckingMovesTheServiceVolumeByOneStepPerUpdate)
{
    // Each case sets the duck amount, the step and the music level, puts the service volume at
    // current, then records the volume after each Update.
    struct Case {
        const char* what;
        uint32_t volume;   // the sound's own
        uint8_t current;   // the service's at the start
        bool ducked;
        uint32_t amount, step, level;
        std::vector<uint8_t> updates;
    };
    // A ducked sound drops by step toward its volume minus the amount and holds once at or below
    // it: 60 with amount 10 and step 4 reads 56, 52, 48, 48. Unducked, it climbs by step and stops
    // at the music level: from 40 with level 50 it reads 44, 48, 50. It never goes below 0.
    const Case kCases[] = {
        {"ducked", 60, 60, true, 10, 4, 60, {56, 52, 48, 48, 48}},
        {"unducked again", 60, 48, false, 10, 4, 60, {52, 56, 60, 60}},
        // The climb stops at the music level, not at the sound's own volume.
        {"unducked above the music level", 100, 40, false, 10, 4, 60, {44, 48, 52, 56, 60, 60}},
        {"unducked up to a lower level", 60, 40, false, 10, 4, 50, {44, 48, 50, 50}},
        {"ducked by more than its volume", 6, 6, true, 10, 4, 60, {2, 0, 0}},
        {"bigger amount and step", 60, 60, true, 20, 10, 60, {50, 40, 40}},
        {"no ducking amount", 60, 60, true, 0, 4, 60, {60, 60}},
    };
    dv::Settings& settings = *dv::Settings::s_pSettings;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        settings.SetU32Value("Sound Duck Amount", c.amount);
        settings.SetU32Value("Sound Duck Step", c.step);
        settings.SetU32Value("Background Music Level", c.level);
        MemorySound sound("Beep", true);
        sound.SetVolume(c.volume);
        ASSERT_TRUE(sound.Play());
        // Sets the service volume directly and leaves the sound's own volume untouched, as the
        // last check confirms.
        Player().Volume(sound.GetId(), c.current);
        sound.SetIsDucked(c.ducked);
        std::vector<uint8_t> seen;
        for (size_t i = 0; i < c.updates.size(); ++i) {
            // Each Update moves the service volume by at most one step.
            sound.Update(33);
            seen.push_back(Player().Volume(sound.GetId()));
        }
        EXPECT_EQ(seen, c.updates);
        EXPECT_EQ(sound.GetVolume(), c.volume);
    }
}

TEST_F(SoundTest, CopyTakesTheSettingsButNoAudioPauseOrListeners)
{
    // Unbound, and given settings, a listener, audio and a pause, so the copy can be checked
    // against each of them.
    MemorySound sound("Beep", false);
    sound.SetVolume(77);
    sound.SetPriority(12);
    sound.SetPan(-9);
    sound.SetLoop(true);
    sound.SetIsDucked(true);
    sound.SetType(4);
    SoundEvents events;
    sound.AddListener(&events);
    sound.Play();
    sound.Pause();

    // Copy keeps the name and settings but not bind, the audio id, the pause count or the
    // listeners.
    std::unique_ptr<Sound> copy(sound.Copy());
    EXPECT_EQ(copy->GetName(), "Beep");
    EXPECT_EQ(copy->GetVolume(), 77u);
    EXPECT_EQ(copy->GetPriority(), 12u);
    EXPECT_EQ(copy->GetPan(), -9);
    EXPECT_TRUE(copy->GetLoop());
    EXPECT_TRUE(copy->GetIsDucked());
    EXPECT_EQ(copy->GetType(), 4u);
    EXPECT_FALSE(copy->GetBind());
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FALSE(copy->IsPaused());
    EXPECT_EQ(copy->GetId(), 0u);
    EXPECT_TRUE(copy->GetListeners().empty());
    // The copy plays on its own, and since no pause came with it, Resume returns false.
    EXPECT_TRUE(copy->Play());
    EXPECT_FALSE(copy->Resume());  // no pause came with it
    sound.Stop();
}

TEST_F(SoundTest, BindDecidesWhetherTheSoundHearsItsEndAndWhetherDeletingStopsIt)
{
    // A bound sound destroyed while playing stops its audio.
    auto bound = std::make_unique<MemorySound>("Beep", true);
    // Resetting the pointer destroys the sound mid-play, and its id is no longer playing.
    bound->Play();
    const uint32_t boundId = bound->GetId();
    bound.reset();
    EXPECT_FALSE(Player().IsPlaying(boundId));

    // An unbound sound never hears its end; destroyed, it leaves its audio playing.
    auto unbound = std::make_unique<MemorySound>("Beep", false);
    SoundEvents events;
    unbound->AddListener(&events);
    unbound->Play();
    // Even after 310 ms, past the 300 ms Beep, and an Update, the unbound sound still reads as
    // playing and its listener has heard only Started.
    dvtest::SoundStack::Step(310);
    Player().Update(0);
    EXPECT_TRUE(unbound->IsPlaying());
    EXPECT_EQ(events.codes, std::vector<uint32_t>{dv::kSoundEventStarted});

    // After a fresh Play the listener is removed before destruction, and the audio outlives the
    // sound.
    unbound->Play();
    const uint32_t unboundId = unbound->GetId();
    unbound->RemoveListener(&events);
    unbound.reset();
    EXPECT_TRUE(Player().IsPlaying(unboundId));
    // Steps and updates past the orphaned audio's end, with no sound left to hear it.
    dvtest::SoundStack::Step(310);
    Player().Update(0);
}

TEST_F(SoundTest, ListenerMayDeleteTheSoundOnItsCompletion)
{
    // Allocated with new because the listener deletes it on Completed; nothing else frees it.
    auto* sound = new MemorySound("Beep", true);
    SoundEvents events;
    events.deleteOn = dv::kSoundEventCompleted;
    sound->AddListener(&events);
    sound->Play();
    dvtest::SoundStack::Step(310);
    Player().Update(0);
    EXPECT_EQ(events.codes, (std::vector<uint32_t>{dv::kSoundEventStarted, dv::kSoundEventCompleted}));
}

TEST_F(SoundTest, ListenerMayDeleteTheSoundWhenItFailsToPlay)
{
    // Same idea for a failed Play: the listener deletes the sound from inside Play.
    auto* sound = new MemorySound("Absent", true);
    SoundEvents events;
    events.deleteOn = dv::kSoundEventPlayFailed;
    sound->AddListener(&events);
    EXPECT_FALSE(sound->Play());
    EXPECT_EQ(events.codes, std::vector<uint32_t>{dv::kSoundEventPlayFailed});
}

TEST_F(SoundTest, RecordingOfAToneThroughSoundPlayerAndServiceHasItsLevelAndPan)
{
    m_stack.WriteOggTone("Tone.ogg", 1000, 300, kAmplitude, 22050);
    // The same tone is also written as 16000 Hz IMA ADPCM, so that decoding is checked along with
    // the other two sources.
    m_stack.WriteAudio("Adpcm.wav",
                       dvfmt::WavWriter::ImaAdpcmMono(dvfmt::Tone(1000, 300, 16000, kAmplitude), 16000, 256).Bytes());
    struct Case {
        const char* what;
        std::function<Sound*()> make;
        uint32_t volume;
        int32_t pan;
        double left;  // expected gain of each side
        double right;
    };
    // Each side's gain is volume over 100, with the side away from the pan scaled by (127 -
    // |pan|)/127. Pan 64 at volume 50 gives left 0.5 × 63/127 and right 0.5; pan -64 at 80 gives
    // left 0.8 and right about 0.4.
    const Case kCases[] = {
        {"memory, half volume, panned half right", [] { return new MemorySound("Beep", true); }, 50, 64,
         0.5 * 63 / 127, 0.5},
        {"streamed, panned half left", [] { return new dv::StreamingSound("Tone", true); }, 80, -64, 0.8, 0.4},
        {"memory from IMA ADPCM, centred", [] { return new MemorySound("Adpcm", true); }, 100, 0, 1.0, 1.0},
    };
    // A sine with peak A has an RMS of A/√2, the level expected at full gain.
    const double toneRms = kAmplitude / std::sqrt(2.0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Sound> sound(c.make());
        sound->SetVolume(c.volume);
        sound->SetPan(c.pan);
        ASSERT_TRUE(sound->Play());

        // Records 320 ms of mixed output, which covers the 300 ms tone and a tail after it.
        const dvtest::WavData wav = dvtest::ReadWav(m_stack.Record(320));
        ASSERT_TRUE(wav.ok);
        const double expected[2] = {c.left, c.right};
        for (uint32_t side = 0; side < 2; ++side) {
            // Measured in a window starting at 50 ms, clear of the tone's start, the level must be
            // within 3% of the expected gain and the pitch within 10 Hz of 1000.
            const double rms = wav.Rms(side, 50 * kFramesPerMSec, 200 * kFramesPerMSec);
            EXPECT_NEAR(rms, toneRms * expected[side], toneRms * 0.03) << "side " << side;
            EXPECT_NEAR(wav.Frequency(side, 50 * kFramesPerMSec, 200 * kFramesPerMSec), 1000.0, 10.0);
            // From 305 ms, just past the 300 ms tone, each side must be silent.
            EXPECT_EQ(wav.Peak(side, 305 * kFramesPerMSec, 15 * kFramesPerMSec), 0) << "silence after the end";
        }
        // The service has ended the audio, and Update passes that on so the sound stops reading as
        // playing.
        Player().Update(0);
        EXPECT_FALSE(sound->IsPlaying());
    }
}

}  // namespace
