/*
 * Exercises the global sound player against an audio service that is stepped by hand. Each test
 * plays memory tones or streamed files, advances the service with SoundStack::Step, then calls
 * Update, which is where listeners hear ended audio on the calling thread. Player() reaches the
 * single instance through SoundPlayer::m_pSoundPlayer, which the fixture's SoundStack must have
 * created. PlayerListener records player codes and can run a callback on each delivery;
 * SoundEvents records a sound's codes and the thread each one arrived on. The cases cover end
 * delivery, duplicate or cancelled reports, name resolution, value widths, shutdown and
 * replacement of the player.
 */
#include "engine/sound/SoundPlayer.h"

#include "engine/sound/StreamingSound.h"
#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "tablet/AudioHox.h"
#include "tests/support/SoundStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

using dv::EventData;
using dv::SoundPlayer;
using Tovarin::Kessa::CAudioEventMessage;
using Tovarin::Kessa::CAudioHox;

namespace {

constexpr int16_t kAmplitude = 12000;

// Keeps what the player tells it; may act on each delivery.
class PlayerListener : public dv::EventListener<SoundPlayer> {
public:
    // Records the code before running onHeard, so a callback that starts more audio sees this
    // delivery already counted.
    void OnEventOccurred(SoundPlayer*, const EventData* data) override
    {
        codes.push_back(data->type);
        // onHeard is optional, and calling an empty std::function would throw, hence the check.
        if (onHeard)
            onHeard();
    }

    std::vector<uint32_t> codes;
    std::function<void()> onHeard;
};

// Keeps the events a sound sends.
class SoundEvents : public dv::EventListener<dv::Sound> {
public:
    void OnEventOccurred(dv::Sound*, const EventData* data) override
    {
        codes.push_back(data->type);
        // Keeping the thread id lets a test show that delivery happens on the thread calling
        // Update, not the service's.
        threads.push_back(std::this_thread::get_id());
    }

    std::vector<uint32_t> codes;
    std::vector<std::thread::id> threads;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    // Dereferences the static instance without a check, so the stack must already have created the
    // player.
    SoundPlayer& Player() { return *SoundPlayer::m_pSoundPlayer; }

    // 16000 Hz mono samples, as the player describes every memory start.
    uint32_t PlayTone(uint32_t msecs, dv::EventListener<SoundPlayer>* listener, bool loop = false)
    {
        // The tone goes into a member rather than a local, so the buffer passed by pointer stays
        // valid until the next PlayTone or the end of the test.
        m_samples = dvfmt::Tone(1000, msecs, 16000, kAmplitude);
        // The length is in bytes: each int16_t sample takes two, so the sample count is doubled.
        // Volume and priority are 100, pan 0.
        return Player().PlayMemory(m_samples.data(), static_cast<uint32_t>(m_samples.size() * 2), listener, 100, 100,
                                   0, loop);
    }

    dvtest::SoundStack m_stack;
    std::vector<int16_t> m_samples;
};

TEST_F(SoundPlayerTest, BoundStreamedSoundFinishesOnTheServiceThreadAndIsHeardOnceAtTheNextUpdate)
{
    m_stack.WriteOggTone("Narration.ogg", 1000, 200, kAmplitude, 22050);
    dv::StreamingSound sound("Narration", true);
    SoundEvents events;
    sound.AddListener(&events);
    ASSERT_TRUE(sound.Play());
    const uint32_t id = sound.GetId();
    ASSERT_NE(id, 0u);

    // At 190 ms the 200 ms stream is still playing; 20 ms more takes it past its end.
    dvtest::SoundStack::Step(190);
    EXPECT_TRUE(Player().IsPlaying(id));
    dvtest::SoundStack::Step(20);
    EXPECT_FALSE(Player().IsPlaying(id));  // the service has ended it on its own thread...
    EXPECT_TRUE(sound.IsPlaying());        // ...but the sound learns of it only from Update
    EXPECT_EQ(events.codes, (std::vector<uint32_t>{dv::kSoundEventStarted}));

    // The first Update after the end delivers Completed on this thread and clears the sound's id
    // to 0.
    Player().Update(16);
    EXPECT_EQ(events.codes, (std::vector<uint32_t>{dv::kSoundEventStarted, dv::kSoundEventCompleted}));
    EXPECT_EQ(events.threads.back(), std::this_thread::get_id());
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_EQ(sound.GetId(), 0u);

    // A second Update must not resend Completed, so the count stays at two.
    Player().Update(16);
    EXPECT_EQ(events.codes.size(), 2u);
}

TEST_F(SoundPlayerTest, MemoryAudioPlaysAsSixteenKilohertzMonoForItsLength)
{
    PlayerListener listener;
    const uint32_t id = PlayTone(100, &listener);
    ASSERT_NE(id, 0u);
    // At 95 ms into a 100 ms tone, GetTime reads the exact position and Update has nothing to
    // deliver.
    dvtest::SoundStack::Step(95);
    EXPECT_EQ(Player().GetTime(id), 95u);
    Player().Update(0);
    EXPECT_TRUE(listener.codes.empty());

    // At 105 ms the tone has passed its end, but the report waits for the Update that follows.
    dvtest::SoundStack::Step(10);
    Player().Update(0);
    EXPECT_EQ(listener.codes, (std::vector<uint32_t>{SoundPlayer::kAudioFinished}));
}

TEST_F(SoundPlayerTest, LoopingAudioPlaysUntilStoppedAndNeverEnds)
{
    PlayerListener listener;
    const uint32_t id = PlayTone(40, &listener, true);
    // A 40 ms tone loops five times in 200 ms. GetTime reports the 200 ms played in total, not the
    // position within the loop, and a looping voice raises no end.
    dvtest::SoundStack::Step(200);
    Player().Update(0);
    EXPECT_TRUE(Player().IsPlaying(id));
    EXPECT_EQ(Player().GetTime(id), 200u);
    EXPECT_TRUE(listener.codes.empty());

    // Stopping ends the voice at once, and a stop is not reported as an end.
    Player().Stop(id);
    EXPECT_FALSE(Player().IsPlaying(id));
    Player().Update(0);
    EXPECT_TRUE(listener.codes.empty());
}

TEST_F(SoundPlayerTest, EachRegistrationIsDeliveredAtMostOnce)
{
    // Each case acts after the 50 ms tone has ended at 60 ms but before Update, and gives the
    // number of deliveries the listener should see.
    struct Case {
        const char* what;
        std::function<void(SoundPlayer&, uint32_t id)> betweenEndAndUpdate;
        size_t heard;
    };
    const Case kCases[] = {
        {"ended once", [](SoundPlayer&, uint32_t) {}, 1},
        {"reported twice",
         [](SoundPlayer& player, uint32_t id) {
             // A second completion report for the same id must not cause a second delivery.
             player.Notify(CAudioEventMessage(Tovarin::Kessa::kAudioCompletedEvent, id, 0));
         },
         1},
        {"stopped after its end was queued", [](SoundPlayer& player, uint32_t id) { player.Stop(id); }, 0},
        {"listener removed", [](SoundPlayer& player, uint32_t id) { player.RemoveSoundListener(id); }, 0},
        {"listener removed with another listener named",
         [](SoundPlayer& player, uint32_t id) { player.RemoveSoundListener(nullptr, id); }, 0},
    };
    // Two Updates per case show that nothing is delivered late or twice.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PlayerListener listener;
        const uint32_t id = PlayTone(50, &listener);
        dvtest::SoundStack::Step(60);
        c.betweenEndAndUpdate(Player(), id);
        Player().Update(0);
        Player().Update(0);
        EXPECT_EQ(listener.codes.size(), c.heard);
    }
}

TEST_F(SoundPlayerTest, ReportsWithoutARegistrationAreDropped)
{
    // Audio with no listener still gets an id; its end has no registration to go to.
    const uint32_t unheard = PlayTone(20, nullptr);
    ASSERT_NE(unheard, 0u);
    // Both a message that is not an audio event and a completion for an id never issued are
    // ignored.
    Player().Notify(Tovarin::Kessa::IEventMessage(Tovarin::Kessa::kAllAudioEvents));  // not an audio message
    Player().Notify(CAudioEventMessage(Tovarin::Kessa::kAudioCompletedEvent, 777777, 0));
    dvtest::SoundStack::Step(30);
    Player().Update(0);  // nothing to deliver to, nothing breaks

    PlayerListener listener;
    // After the dropped reports, a registered tone is still heard exactly once.
    PlayTone(20, &listener);
    dvtest::SoundStack::Step(30);
    Player().Update(0);
    EXPECT_EQ(listener.codes.size(), 1u);
}

TEST_F(SoundPlayerTest, ListenerMayStartAudioFromItsEventAndHearsThatToo)
{
    PlayerListener listener;
    std::vector<int16_t> second = dvfmt::Tone(500, 40, 16000, kAmplitude);
    uint32_t secondId = 0;
    // The guard starts the second tone only from the first delivery; without it, the second tone's
    // end would start a third.
    listener.onHeard = [&] {
        if (secondId == 0)
            secondId = Player().PlayMemory(second.data(), static_cast<uint32_t>(second.size() * 2), &listener, 100,
                                           100, 0, false);
    };
    PlayTone(30, &listener);
    // 35 ms takes the 30 ms first tone past its end. Its delivery starts the 40 ms second tone
    // from inside Update.
    dvtest::SoundStack::Step(35);
    Player().Update(0);
    ASSERT_NE(secondId, 0u);
    EXPECT_TRUE(Player().IsPlaying(secondId));

    // 45 ms more ends the second tone, which the same listener hears, so two codes in all.
    dvtest::SoundStack::Step(45);
    Player().Update(0);
    EXPECT_EQ(listener.codes.size(), 2u);
}

TEST_F(SoundPlayerTest, StreamedNamesResolveInTheAudioFoldersThenAmongTheBuiltInSounds)
{
    m_stack.WriteOggTone("Music/Theme.ogg", 440, 100, kAmplitude);
    m_stack.WriteOggTone("Song.ogg.v2", 440, 100, kAmplitude);
    // One file sits a level up and another is written at an absolute path handed back to the test;
    // neither may be reached by name.
    m_stack.WriteOggTone("../Outside.ogg", 440, 100, kAmplitude);
    const std::string absolute = m_stack.WriteOggTone("Absolute.ogg", 440, 100, kAmplitude);
    // The built-in sound file is created empty and then overwritten with a real Ogg tone.
    const std::string builtIn = m_stack.WriteBuiltInSound("Click.ogg", "");
    ASSERT_TRUE(dvfmt::WriteOgg(builtIn, dvfmt::Tone(440, 100, 16000, kAmplitude), 1, 16000));

    struct Case {
        const char* name;
        std::string source;  // the file the service plays; empty: nothing starts
    };
    // Names are looked up first under the title's Audio folder, including subfolders such as
    // Music, with ".ogg" appended when absent, and then among the built-in sounds. The expected
    // source is the exact path the service is handed.
    const Case kCases[] = {
        {"Theme", m_stack.Tablet().TitlePath() + "/Audio/Music/Theme.ogg"},
        {"Theme.ogg", m_stack.Tablet().TitlePath() + "/Audio/Music/Theme.ogg"},
        {"Song.ogg.v2", m_stack.Tablet().TitlePath() + "/Audio/Song.ogg.v2"},  // ".ogg" anywhere: none appended
        {"Click", builtIn},
        {"Click.ogg", builtIn},
        {"Nothing", ""},
        // Names from files must not leave the asset folders.
        {"../Outside", ""},
        {"Music/../../Outside", ""},
        {absolute.c_str(), ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Volume 70, priority 90, pan -20 and looping must reach the service voice unchanged.
        const uint32_t id = Player().PlayStreaming(c.name, nullptr, 70, 90, -20, true);
        const auto voices = CAudioHox::GetVoices();
        // An unresolved or escaping name returns id 0 and starts no voice.
        if (c.source.empty()) {
            EXPECT_EQ(id, 0u);
            EXPECT_TRUE(voices.empty());
            continue;
        }
        ASSERT_EQ(voices.size(), 1u);
        EXPECT_EQ(voices[0].id, id);
        EXPECT_EQ(voices[0].source, c.source);
        EXPECT_EQ(voices[0].volume, 70);
        EXPECT_EQ(voices[0].priority, 90);
        EXPECT_EQ(voices[0].pan, -20);
        EXPECT_TRUE(voices[0].looping);
        // Stopping each voice keeps the next case's voice list down to one entry.
        Player().Stop(id);
    }
}

// The host may name the tablet's folders relative to its working directory; the audio service
// resolves relative names against its own resource path, so what it is handed must be absolute.
TEST(SoundPlayerRelativeRoot, StreamedAndBuiltInSoundsPlayFromATabletNamedRelativeToTheWorkingDirectory)
{
    // The stack puts the tablet under the working directory, so its root is a relative path, as
    // the asserts below confirm.
    dvtest::SoundStack stack(dvtest::TempPlace::kWorkingDirectory);
    const std::string root = stack.Tablet().Root();
    ASSERT_FALSE(root.empty());
    ASSERT_NE(root.front(), '/');
    stack.WriteOggTone("Theme.ogg", 440, 100, kAmplitude);
    ASSERT_TRUE(dvfmt::WriteOgg(stack.WriteBuiltInSound("Click.ogg", ""), dvfmt::Tone(440, 100, 16000, kAmplitude),
                                 1, 16000));

    struct Case {
        const char* name;
        std::string file;  // under the working directory
    };
    const Case kCases[] = {
        {"Theme", root + "/Title/Audio/Theme.ogg"},
        {"Click", root + "/Sounds/Click.ogg"},
    };
    SoundPlayer& player = *SoundPlayer::m_pSoundPlayer;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        PlayerListener listener;
        const uint32_t id = player.PlayStreaming(c.name, &listener, 100, 100, 0, false);
        ASSERT_NE(id, 0u);
        const auto voices = CAudioHox::GetVoices();
        ASSERT_EQ(voices.size(), 1u);
        // The service must be given the file joined to the current directory, that is, an absolute
        // path.
        EXPECT_EQ(voices[0].source, (std::filesystem::current_path() / c.file).string());
        // 110 ms takes each 100 ms file past its end, so each case's listener hears one finish.
        dvtest::SoundStack::Step(110);
        player.Update(0);
        EXPECT_EQ(listener.codes, (std::vector<uint32_t>{SoundPlayer::kAudioFinished}));
    }
}

TEST_F(SoundPlayerTest, ValuesAreCutToTheServiceWidthsAndSettersReturnWhatItReports)
{
    const uint32_t id = Player().PlayMemory(nullptr, 0, nullptr, 100, 100, 0, false);
    EXPECT_EQ(id, 0u);  // refused: no registration, id 0

    PlayerListener listener;
    m_samples = dvfmt::Tone(1000, 100, 16000, kAmplitude);
    // Volume 300, priority 257 and pan -130 exceed the service's byte widths; the reads below show
    // each cut to its low byte, so priority 257 reads 1.
    const uint32_t playing = Player().PlayMemory(m_samples.data(), static_cast<uint32_t>(m_samples.size() * 2),
                                                 &listener, 300, 257, -130, false);
    ASSERT_NE(playing, 0u);
    EXPECT_EQ(Player().Volume(playing), 44);  // 300 & 255
    EXPECT_EQ(Player().Priority(playing), 1);
    EXPECT_EQ(Player().Pan(playing), 126);  // -130 cut to a signed byte

    EXPECT_EQ(Player().Volume(playing, static_cast<uint8_t>(80)), 80);
    EXPECT_EQ(Player().Pan(playing, static_cast<int8_t>(-5)), -5);
    // Priority is held as a byte: -56 passed as int8_t reads back as 200, its unsigned value.
    EXPECT_EQ(Player().Priority(playing, static_cast<int8_t>(-56)), 200);
    // An id the service does not know reads 0, whatever was asked.
    EXPECT_EQ(Player().Volume(4242u, static_cast<uint8_t>(80)), 0);

    // The overloads without an id act on the player as a whole.
    EXPECT_EQ(Player().Volume(static_cast<uint8_t>(40)), 40);
    EXPECT_EQ(Player().Volume(), 40);
    EXPECT_TRUE(Player().IsPlaying());
    // A global pause holds the voice, so 30 ms of service time leaves its position at 0.
    Player().Pause();
    dvtest::SoundStack::Step(30);
    EXPECT_EQ(Player().GetTime(playing), 0u);
    Player().Resume();
    // Pausing by id holds the voice the same way; only after the per-id Resume does time advance,
    // to 30 ms.
    Player().Pause(playing);
    dvtest::SoundStack::Step(30);
    EXPECT_EQ(Player().GetTime(playing), 0u);
    Player().Resume(playing);
    dvtest::SoundStack::Step(30);
    EXPECT_EQ(Player().GetTime(playing), 30u);

    // StopAll ends every voice without reporting an end.
    Player().StopAll();
    EXPECT_FALSE(Player().IsPlaying());
    Player().Update(0);
    EXPECT_TRUE(listener.codes.empty());  // a stop is not an end
}

TEST_F(SoundPlayerTest, ShutdownDeliversWhatEndedStopsTheRestAndLetsGoOfTheService)
{
    // After set-up, the service resolves relative names against the title's Audio folder.
    EXPECT_EQ(CAudioHox().GetAudioResourcePath().raw(), m_stack.Tablet().TitlePath() + "/Audio/");

    PlayerListener ended;
    PlayerListener stopped;
    const uint32_t endedId = PlayTone(20, &ended);
    // At 30 ms the 20 ms tone has ended but is undelivered, while the 500 ms tone will still be
    // playing at Shutdown.
    dvtest::SoundStack::Step(30);
    const uint32_t stoppedId = PlayTone(500, &stopped);
    // Shutdown delivers the ended tone and stops the playing one without reporting it.
    Player().Shutdown();
    EXPECT_EQ(ended.codes.size(), 1u);
    EXPECT_TRUE(stopped.codes.empty());
    EXPECT_FALSE(Player().IsPlaying(endedId));
    EXPECT_FALSE(Player().IsPlaying(stoppedId));

    // No longer the default listener: audio started without one reports to nobody, so the
    // freed player is never called.
    SoundPlayer::Destroy();
    // A fresh service starts audio with no listener and steps past its end; the test passes only
    // if nothing calls into the destroyed player.
    CAudioHox service;
    std::vector<int16_t> samples = dvfmt::Tone(1000, 20, 16000, kAmplitude);
    // The header carries the 16000 Hz rate and the byte length, at two bytes per sample.
    const Tovarin::Kessa::tAudioHeader header = {0, 0, 16000, static_cast<uint32_t>(samples.size() * 2)};
    EXPECT_NE(service.StartAudio(header, samples.data(), 100, 100, 0, nullptr, 0, 1), Tovarin::Kessa::kNoAudioID);
    dvtest::SoundStack::Step(30);
}

TEST_F(SoundPlayerTest, CreateReplacesAPlayerWhoseAudioStillPlays)
{
    PlayerListener listener;
    const uint32_t id = PlayTone(50, &listener);
    ASSERT_NE(id, 0u);
    // The old player goes without Shutdown: its audio must not report to it once it is freed.
    SoundPlayer::Create(16, false);
    dvtest::SoundStack::Step(100);
    Player().Update(0);
    EXPECT_TRUE(listener.codes.empty());
    // The new player does not know the old id.
    EXPECT_FALSE(Player().IsPlaying(id));
    // Gives the replacement the same "Audio/" folder before the fixture tears the stack down.
    Player().Initialize("Audio/");
}

}  // namespace
