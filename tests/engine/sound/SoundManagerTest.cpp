#include "engine/core/Settings.h"
#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/FrameworkSoundType.h"
#include "engine/sound/MemorySound.h"
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "engine/sound/PlayerDeathSoundRule.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundGroup.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "engine/sound/VaryEnemySoundsSoundRule.h"
#include "tablet/AudioHox.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/SoundStack.h"
#include "tests/support/WavReader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tovarin::Kessa::CAudioHox;

// The sound stack (settings at their defaults 10, 4, 60; the audio service stepped by hand), the
// host clock on manual time and a sound manager carrying the game's four rules, with these
// categories:
//   id       0  1  2  4  5  6
//   voices   4  2  3  2  0  1
class SoundManagerTest : public ::testing::Test {
protected:
    static constexpr uint32_t kFrameMs = 100;

    // The global limit has no setter: the configuring subclass writes it.
    class ConfiguredManager : public dv::SoundManager {
    public:
        void SetGlobalLimit(uint32_t limit) { m_globalLimit = limit; }
    };

    void SetUp() override
    {
        static const uint32_t kIds[] = {0, 1, 2, 4, 5, 6};
        static const uint32_t kVoices[] = {4, 2, 3, 2, 0, 1};
        m_pManager = new ConfiguredManager();
        dv::SoundManager::sm_pInstance = m_pManager;
        m_pManager->Initialise(6, kIds, kVoices);
        for (dv::SoundRule* rule : GameRules())
            m_pManager->AddRule(rule);
    }

    void TearDown() override
    {
        // As the game's manager does with the rules it keeps as members.
        for (dv::SoundRule* rule : GameRules())
            m_pManager->RemoveRule(rule);
        m_pMusic.reset();
        dv::SoundManager::Destroy();
    }

    // Tones in the title's "Audio" folder, found by their names without extension.
    void WriteClip(const std::string& name, uint32_t msecs) const
    {
        m_stack.WriteWavTone(name + ".wav", 500, msecs, 8000);
    }

    void WriteStream(const std::string& name, uint32_t msecs) const
    {
        m_stack.WriteOggTone(name + ".ogg", 1000, msecs, 16000);
    }

    // A looping stream set as the background music, not yet started.
    dv::StreamingSound* SetMusic(const std::string& name, uint32_t msecs = 1000)
    {
        WriteStream(name, msecs);
        m_pMusic = std::make_unique<dv::StreamingSound>(name, true);
        m_pMusic->SetLoop(true);
        m_pManager->SetBackgroundMusic(m_pMusic.get());
        return m_pMusic.get();
    }

    // One frame in the title's order: host clock, then the audio the frame lasted, the sound
    // player's deliveries and the manager's ducking step.
    void Frame(uint32_t ms = kFrameMs)
    {
        m_clock.Step(ms);
        dvtest::SoundStack::Step(ms);
        dv::SoundPlayer::m_pSoundPlayer->Update(ms);
        m_pManager->Update(ms);
    }

    // The volume the audio service plays the sound at now.
    static uint32_t ServiceVolume(const dv::Sound& sound)
    {
        return dv::SoundPlayer::m_pSoundPlayer->Volume(sound.GetId());
    }

    bool IsListed(dv::Sound* sound, uint32_t category) const
    {
        dv::SoundCategoryData* data = m_pManager->GetCategory(category);
        return data != nullptr && data->FindSound(sound) != data->GetSounds().end();
    }

    size_t CountListed(uint32_t category) const { return m_pManager->GetCategory(category)->GetSounds().size(); }

    dvtest::SoundStack                  m_stack;
    dvtest::ManualHostClock             m_clock;
    ConfiguredManager*                  m_pManager = nullptr;
    std::unique_ptr<dv::StreamingSound> m_pMusic;

    dvfw::OverrideSameWithLowestVolumeSoundRule m_overrideSame;
    dvfw::OverrideAnyWithLowestVolumeSoundRule  m_overrideAny;
    dvfw::DuckMusicForNarratorSoundRule         m_duck;
    dvfw::RestoreMusicAfterNarratorSoundRule    m_restore;

private:
    std::vector<dv::SoundRule*> GameRules() { return {&m_overrideSame, &m_overrideAny, &m_duck, &m_restore}; }
};

// Hears every event of the sounds it is added to.
class HeardSoundEvents : public dv::EventListener<dv::Sound> {
public:
    void OnEventOccurred(dv::Sound*, const dv::EventData* data) override { codes.push_back(data->type); }

    std::vector<uint32_t> codes;
};

constexpr uint32_t kAction = dvfw::FrameworkSoundType::Action;
constexpr uint32_t kDeath = dvfw::FrameworkSoundType::Death;

// One sound: the category it asks for, its volume, priority, type and clip.
struct Voice {
    uint32_t    category;
    uint32_t    volume;
    uint32_t    priority;
    uint32_t    type;
    const char* clip;
};

// A rule beyond the game's four.
enum class ExtraRule { None, VaryEnemySounds, PlayerDeath };

struct AdmissionCase {
    const char*        name;
    std::vector<Voice> playing;  // admitted in this order before the incoming sound
    Voice              incoming;
    bool               admitted;
    // One letter per playing sound afterwards: 'p' still playing and listed, 's' stopped and gone.
    const char*        afterwards;
    uint32_t           globalLimit = 0;
    bool               music = false;  // the background music plays, and counts
    std::vector<std::pair<uint32_t, uint32_t>> priorities = {};  // category, priority
    ExtraRule          extra = ExtraRule::None;
};

// Categories (fixture): 0 has 4 voices, 1 has 2, 2 has 3, 4 has 2, 5 none, 6 one; all of priority
// 50 unless a case says otherwise. The game's rules are attached.
const AdmissionCase kCases[] = {
    {"AnEmptyCategoryAdmits", {}, {2, 100, 100, 0, "a"}, true, ""},
    {"AVolumeOfZeroIsRefused", {}, {2, 0, 100, 0, "a"}, false, ""},
    {"AnUnknownCategoryRefuses", {}, {3, 100, 100, 0, "a"}, false, ""},
    {"ACategoryWithoutVoicesRefusesEverySound", {}, {5, 100, 255, 0, "a"}, false, ""},

    // Full category: the oldest sound of no higher priority makes way.
    {"AFullCategoryStopsASoundOfEqualPriority", {{6, 100, 100, 0, "a"}}, {6, 100, 100, 0, "b"}, true, "s"},
    {"AFullCategoryRefusesALowerPriority", {{6, 100, 100, 0, "a"}}, {6, 100, 99, 0, "b"}, false, "p"},
    {"AFullCategoryStopsTheOldestQualifyingSoundNotTheLowest",
     {{2, 100, 200, 0, "a"}, {2, 100, 80, 0, "a"}, {2, 100, 10, 0, "a"}}, {2, 100, 100, 0, "b"}, true, "psp"},
    {"AFullCategoryOfHigherPrioritiesRefuses",
     {{2, 100, 200, 0, "a"}, {2, 100, 150, 0, "a"}, {2, 100, 120, 0, "a"}}, {2, 100, 100, 0, "b"}, false, "ppp"},

    // OverrideAny: category 4 full of higher priorities gives up its quietest sound.
    {"OverrideAnyRefusesWhenNoSoundIsQuieter", {{4, 100, 200, 0, "a"}, {4, 100, 200, 0, "b"}},
     {4, 100, 100, 0, "b"}, false, "pp"},
    {"OverrideAnyStopsTheFirstOfEquallyQuietSoundsForALouderOne", {{4, 100, 200, 0, "a"}, {4, 100, 200, 0, "b"}},
     {4, 120, 100, 0, "b"}, true, "sp"},
    {"OverrideAnyStopsTheQuietestSound", {{4, 90, 200, 0, "a"}, {4, 70, 200, 0, "b"}}, {4, 100, 100, 0, "b"}, true,
     "ps"},

    // OverrideSame: a louder repeat of an action sound replaces a quieter one.
    {"OverrideSameStopsAQuieterRepeat", {{4, 80, 100, kAction, "a"}}, {4, 100, 100, kAction, "a"}, true, "s"},
    {"OverrideSameLeavesALouderRepeatPlaying", {{4, 100, 100, kAction, "a"}}, {4, 80, 100, kAction, "a"}, true, "p"},
    {"OverrideSameLeavesAnotherClipPlaying", {{4, 80, 100, kAction, "b"}}, {4, 100, 100, kAction, "a"}, true, "p"},
    {"OverrideSameLeavesOtherTypesAlone", {{4, 80, 100, 0, "a"}}, {4, 100, 100, 0, "a"}, true, "p"},
    {"OverrideSameMakesRoomBeforeTheVoicesAreCounted", {{4, 80, 200, kAction, "a"}, {4, 60, 200, kAction, "b"}},
     {4, 100, 100, kAction, "a"}, true, "sp"},

    // Global limit: the quietest sound of the lowest-priority category of no higher priority goes.
    {"TheGlobalLimitCountsTheMusic", {{0, 60, 100, 0, "a"}, {0, 40, 100, 0, "a"}}, {2, 50, 100, 0, "b"}, true, "ps",
     3, true},
    {"BelowTheGlobalLimitNothingStops", {{0, 60, 100, 0, "a"}, {0, 40, 100, 0, "a"}}, {2, 50, 100, 0, "b"}, true,
     "pp", 3, false},
    {"TheGlobalLimitStopsTheFirstOfTheQuietest", {{0, 40, 100, 0, "a"}, {0, 20, 100, 0, "a"}, {0, 20, 100, 0, "a"}},
     {2, 50, 100, 0, "b"}, true, "psp", 3},
    {"TheGlobalLimitRefusesWhenNoSoundIsQuieter", {{0, 60, 100, 0, "a"}}, {2, 60, 100, 0, "b"}, false, "p", 2, true},
    {"TheGlobalLimitSparesCategoriesOfHigherPriority", {{0, 10, 100, 0, "a"}}, {2, 50, 100, 0, "b"}, false, "p", 2,
     true, {{0, 80}}},
    {"TheGlobalLimitTakesFromTheLowestPriorityFirst", {{2, 30, 100, 0, "a"}, {0, 5, 100, 0, "a"}},
     {6, 50, 100, 0, "b"}, true, "sp", 2, false, {{2, 10}, {0, 40}}},

    // The two rules this title never attaches.
    {"VaryEnemySoundsRefusesARepeat", {{4, 100, 100, kAction, "a"}}, {4, 100, 100, kAction, "a"}, false, "p", 0,
     false, {}, ExtraRule::VaryEnemySounds},
    {"VaryEnemySoundsAdmitsAnotherClip", {{4, 100, 100, kAction, "b"}}, {4, 100, 100, kAction, "a"}, true, "p", 0,
     false, {}, ExtraRule::VaryEnemySounds},
    {"PlayerDeathStopsEveryNarration", {{1, 100, 100, 0, "a"}, {1, 100, 100, 0, "b"}}, {2, 100, 100, kDeath, "b"},
     true, "ss", 0, false, {}, ExtraRule::PlayerDeath},
};

class SoundAdmissionTest : public SoundManagerTest, public ::testing::WithParamInterface<AdmissionCase> {
protected:
    static std::unique_ptr<dv::MemorySound> Make(const Voice& voice)
    {
        auto sound = std::make_unique<dv::MemorySound>(voice.clip, true);
        sound->SetVolume(voice.volume);
        sound->SetPriority(voice.priority);
        sound->SetType(voice.type);
        return sound;
    }

    static std::unique_ptr<dv::SoundRule> MakeRule(ExtraRule extra)
    {
        switch (extra) {
        case ExtraRule::VaryEnemySounds:
            return std::make_unique<dvfw::VaryEnemySoundsSoundRule>();
        case ExtraRule::PlayerDeath:
            return std::make_unique<dvfw::PlayerDeathSoundRule>();
        case ExtraRule::None:
            break;
        }
        return nullptr;
    }
};

TEST_P(SoundAdmissionTest, AdmitsOrRefusesAsTheVoicesPrioritiesLimitAndRulesSay)
{
    const AdmissionCase& c = GetParam();
    WriteClip("a", 2000);
    WriteClip("b", 2000);
    for (const auto& [category, priority] : c.priorities)
        m_pManager->SetCategoryPriority(category, priority);
    m_pManager->SetGlobalLimit(c.globalLimit);
    const std::unique_ptr<dv::SoundRule> extra = MakeRule(c.extra);
    m_pManager->AddRule(extra.get());
    if (c.music) {
        SetMusic("Music");
        m_pManager->PlayBackgroundMusic("Music", false);
        ASSERT_TRUE(m_pMusic->IsPlaying());
    }
    std::vector<std::unique_ptr<dv::MemorySound>> playing;
    for (const Voice& voice : c.playing) {
        playing.push_back(Make(voice));
        ASSERT_TRUE(m_pManager->Play(playing.back().get(), voice.category, false));
    }
    Frame();  // counts the active sounds

    const std::unique_ptr<dv::MemorySound> incoming = Make(c.incoming);
    EXPECT_EQ(c.admitted, m_pManager->Play(incoming.get(), c.incoming.category, false));
    EXPECT_EQ(c.admitted, incoming->IsPlaying());
    EXPECT_EQ(c.admitted, IsListed(incoming.get(), c.incoming.category));
    for (size_t i = 0; i < playing.size(); ++i) {
        const bool stays = c.afterwards[i] == 'p';
        EXPECT_EQ(stays, playing[i]->IsPlaying()) << "playing sound " << i;
        EXPECT_EQ(stays, IsListed(playing[i].get(), c.playing[i].category)) << "playing sound " << i;
    }
    m_pManager->RemoveRule(extra.get());
}

INSTANTIATE_TEST_SUITE_P(Cases, SoundAdmissionTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AdmissionCase>& info) { return info.param.name; });

// The music sits on the left of the mix and everything else on the right, so the recording's
// left channel is the music alone.
TEST_F(SoundManagerTest, NarrationDucksMusicAndCategoryZeroFourPerFrameToFortyEightThenTheyClimbBack)
{
    SetMusic("Music")->SetPan(-128);
    WriteClip("Ambient", 3000);
    WriteClip("Narration", 550);
    dv::MemorySound ambient("Ambient", true);
    ambient.SetVolume(60);
    ambient.SetPan(127);
    dv::MemorySound narration("Narration", true);
    narration.SetPan(127);

    const std::string recording = m_stack.Tablet().Root() + "/mix.wav";
    ASSERT_TRUE(CAudioHox::StartRecording(recording));
    m_pManager->PlayBackgroundMusic("Music", false);
    ASSERT_TRUE(m_pManager->Play(&ambient, 0, false));
    Frame();
    ASSERT_EQ(60u, ServiceVolume(*m_pMusic));

    ASSERT_TRUE(m_pManager->Play(&narration, 1, false));
    EXPECT_TRUE(m_pMusic->GetIsDucked());
    EXPECT_TRUE(ambient.GetIsDucked());
    // The narration lasts into the sixth frame; its end unducks both.
    const uint32_t kVolumes[] = {56, 52, 48, 48, 48, 52, 56, 60, 60};
    for (size_t frame = 0; frame < std::size(kVolumes); ++frame) {
        Frame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(frame < 5, narration.IsPlaying());
        EXPECT_EQ(kVolumes[frame], ServiceVolume(*m_pMusic));
        EXPECT_EQ(kVolumes[frame], ServiceVolume(ambient));
    }
    EXPECT_FALSE(m_pMusic->GetIsDucked());
    CAudioHox::StopRecording();

    // Each frame's mix plays at the volume set after the frame before it.
    const dvtest::WavData mix = dvtest::ReadWav(recording);
    ASSERT_TRUE(mix.ok);
    const uint32_t kHeard[] = {60, 60, 56, 52, 48, 48, 48, 52, 56, 60};
    constexpr uint32_t kFrameFrames = Tovarin::Kessa::kAudioMixRate / 1000 * kFrameMs;
    constexpr uint32_t kMargin = kFrameFrames / 10;
    ASSERT_GE(mix.Frames(), kFrameFrames * std::size(kHeard));
    const double reference = mix.Rms(0, kMargin, kFrameFrames - 2 * kMargin);
    ASSERT_GT(reference, 1000.0);
    for (size_t window = 0; window < std::size(kHeard); ++window) {
        const uint32_t first = static_cast<uint32_t>(window) * kFrameFrames + kMargin;
        EXPECT_NEAR(kHeard[window] / 60.0, mix.Rms(0, first, kFrameFrames - 2 * kMargin) / reference, 0.015)
            << "frame " << window;
    }
}

// Replaying a narration that still plays: its own end must not unduck the music after the new
// playback's ducking, with or without a copy.
TEST_F(SoundManagerTest, ReplayingAPlayingNarrationKeepsTheMusicDucked)
{
    SetMusic("Music");
    WriteClip("Narration", 2000);
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "same sound");
        m_pManager->PlayBackgroundMusic("Music", true);
        dv::MemorySound narration("Narration", true);
        ASSERT_TRUE(m_pManager->Play(&narration, 1, false));
        Frame();
        ASSERT_EQ(56u, ServiceVolume(*m_pMusic));

        ASSERT_TRUE(m_pManager->Play(&narration, 1, copy));
        EXPECT_TRUE(m_pMusic->GetIsDucked());
        EXPECT_EQ(1u, CountListed(1));
        EXPECT_EQ(!copy, narration.IsPlaying());
        Frame();
        Frame();
        EXPECT_EQ(48u, ServiceVolume(*m_pMusic));
        m_pManager->Stop(1);
        EXPECT_FALSE(m_pMusic->GetIsDucked());
    }
}

TEST_F(SoundManagerTest, ANarrationReplacingAnotherInAFullCategoryIsDucked)
{
    SetMusic("Music");
    WriteClip("Narration", 2000);
    m_pManager->PlayBackgroundMusic("Music", false);
    dv::MemorySound first("Narration", true), second("Narration", true), third("Narration", true);
    ASSERT_TRUE(m_pManager->Play(&first, 1, false));
    ASSERT_TRUE(m_pManager->Play(&second, 1, false));

    // The replaced sound's post-play rule runs before the new sound's pre-play rule.
    ASSERT_TRUE(m_pManager->Play(&third, 1, false));
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(m_pMusic->GetIsDucked());
}

// A start that fails is still an admission, and the sound's event 3 unducks like an end.
TEST_F(SoundManagerTest, ANarrationThatFailsToStartIsAdmittedAndUnducksTheMusic)
{
    SetMusic("Music");
    WriteClip("Narration", 2000);
    m_pManager->PlayBackgroundMusic("Music", false);
    dv::MemorySound narration("Narration", true);
    dv::MemorySound missing("Missing", true);
    ASSERT_TRUE(m_pManager->Play(&narration, 1, false));
    ASSERT_TRUE(m_pMusic->GetIsDucked());

    EXPECT_TRUE(m_pManager->Play(&missing, 1, false));
    EXPECT_FALSE(missing.IsPlaying());
    EXPECT_FALSE(IsListed(&missing, 1));
    EXPECT_FALSE(m_pMusic->GetIsDucked());
}

TEST_F(SoundManagerTest, OnlySoundsPlayingWhenANarrationStartsAreDucked)
{
    SetMusic("Music");
    WriteClip("Narration", 2000);
    WriteClip("Ambient", 2000);
    dv::MemorySound narration("Narration", true);
    dv::MemorySound ambient("Ambient", true);
    ASSERT_TRUE(m_pManager->Play(&narration, 1, false));

    EXPECT_FALSE(m_pMusic->GetIsDucked());
    ASSERT_TRUE(m_pManager->Play(&ambient, 0, false));
    EXPECT_FALSE(ambient.GetIsDucked());
    // Starting the music clears its ducked flag whatever plays.
    m_pMusic->SetIsDucked(true);
    m_pManager->PlayBackgroundMusic("Music", false);
    EXPECT_FALSE(m_pMusic->GetIsDucked());
}

TEST_F(SoundManagerTest, ASoundPlayedInACategoryFinishesIsHeardOnceAndLeavesTheCategory)
{
    WriteStream("Chime", 250);
    dv::StreamingSound chime("Chime", true);
    HeardSoundEvents heard;
    chime.AddListener(&heard);
    ASSERT_TRUE(m_pManager->Play(&chime, 2, false));
    Frame();
    Frame();
    EXPECT_TRUE(chime.IsPlaying());
    EXPECT_EQ(&chime, m_pManager->GetSound(2));

    Frame();
    EXPECT_FALSE(chime.IsPlaying());
    EXPECT_EQ(0u, CountListed(2));
    Frame();
    Frame();
    EXPECT_EQ((std::vector<uint32_t>{dv::kSoundEventStarted, dv::kSoundEventCompleted}), heard.codes);
    chime.RemoveListener(&heard);
}

// The group sound holds one reference to the buffer, and every sound sharing it one more, so
// the count shows when the copy is gone.
TEST_F(SoundManagerTest, ACopyPlayedAndOrphanedIsDeletedByItsCategoryWhenItEnds)
{
    WriteClip("Click", 250);
    dv::SoundGroup group(1, "Audio/");
    ASSERT_NE(nullptr, group.Load("Click"));
    dv::SoundBuffer* buffer = group.GetSound("Click")->GetBuffer();
    auto local = std::make_unique<dv::MemorySound>("Click", true);
    ASSERT_EQ(buffer, local->GetBuffer());

    ASSERT_TRUE(m_pManager->Play(local.get(), 2, true));
    EXPECT_FALSE(local->IsPlaying());
    dv::Sound* copy = m_pManager->GetSound(2);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(local.get(), copy);
    EXPECT_TRUE(copy->IsPlaying());
    local.reset();
    EXPECT_EQ(2u, buffer->GetRefCount());

    Frame();
    Frame();
    EXPECT_EQ(copy, m_pManager->GetSound(2));
    Frame();
    EXPECT_EQ(nullptr, m_pManager->GetSound(2));
    EXPECT_EQ(1u, buffer->GetRefCount());
}

TEST_F(SoundManagerTest, PlayFromGroupPlaysACopyAtAVolumeTheGroupSoundKeeps)
{
    WriteClip("Click", 250);
    dv::SoundGroup group(1, "Audio/");
    dv::MemorySound* groupSound = group.Load("Click");
    ASSERT_NE(nullptr, groupSound);

    ASSERT_TRUE(m_pManager->PlayFromGroup("Click", 2, 70));
    EXPECT_EQ(70u, groupSound->GetVolume());
    EXPECT_FALSE(groupSound->IsPlaying());
    dv::Sound* copy = m_pManager->GetSound(2);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(groupSound, copy);
    EXPECT_EQ(70u, ServiceVolume(*copy));
    EXPECT_FALSE(m_pManager->PlayFromGroup("Missing", 2, 70));
    EXPECT_FALSE(m_pManager->PlayFromGroup(static_cast<const char*>(nullptr), 2, 70));

    m_pManager->Stop(2);
    EXPECT_EQ(1u, groupSound->GetBuffer()->GetRefCount());
}

TEST_F(SoundManagerTest, PlayBackgroundMusicKeepsRestartsSwitchesAndStops)
{
    SetMusic("Music");
    WriteStream("Other", 1000);
    dv::Settings::s_pSettings->SetU32Value("Background Music Level", 40);
    m_pManager->PlayBackgroundMusic("Music", false);
    ASSERT_TRUE(m_pMusic->IsPlaying());
    EXPECT_EQ(40u, ServiceVolume(*m_pMusic));
    const uint32_t first = m_pMusic->GetId();
    Frame();

    m_pManager->PlayBackgroundMusic("Music", false);
    EXPECT_EQ(first, m_pMusic->GetId());
    m_pMusic->Pause();
    m_pManager->PlayBackgroundMusic("Music", false);
    EXPECT_FALSE(m_pMusic->IsPaused());
    EXPECT_EQ(first, m_pMusic->GetId());

    m_pManager->PlayBackgroundMusic("Music", true);
    EXPECT_TRUE(m_pMusic->IsPlaying());
    EXPECT_NE(first, m_pMusic->GetId());
    EXPECT_EQ(0u, m_pMusic->GetElapsedTime());

    m_pManager->PlayBackgroundMusic("Other", false);
    EXPECT_EQ("Other", m_pMusic->GetName());
    EXPECT_TRUE(m_pMusic->IsPlaying());

    // An empty name is silence, the second time too.
    m_pManager->PlayBackgroundMusic("", false);
    EXPECT_FALSE(m_pMusic->IsPlaying());
    m_pManager->PlayBackgroundMusic("", false);
    EXPECT_FALSE(m_pMusic->IsPlaying());
    m_pManager->StopBackgroundMusic();
}

TEST_F(SoundManagerTest, StopAllEmptiesEveryCategoryAndLeavesTheMusicPlaying)
{
    SetMusic("Music");
    WriteClip("Clip", 2000);
    m_pManager->PlayBackgroundMusic("Music", false);
    dv::MemorySound a("Clip", true), b("Clip", true);
    ASSERT_TRUE(m_pManager->Play(&a, 0, false));
    ASSERT_TRUE(m_pManager->Play(&b, 2, true));

    m_pManager->StopAll();
    EXPECT_FALSE(m_pManager->IsPlaying(0));
    EXPECT_EQ(nullptr, m_pManager->GetSound(2));
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(m_pMusic->IsPlaying());
}

TEST_F(SoundManagerTest, ResumeOfACategoryUndoesOneLevelOfNestedPauses)
{
    WriteClip("Clip", 2000);
    dv::MemorySound sound("Clip", true);
    ASSERT_TRUE(m_pManager->Play(&sound, 2, false));
    m_pManager->Pause(2);
    m_pManager->Pause(2);

    m_pManager->Resume(2);
    EXPECT_TRUE(sound.IsPaused());
    m_pManager->Resume(2);
    EXPECT_FALSE(sound.IsPaused());
    EXPECT_TRUE(m_pManager->IsPlaying(2));
    m_pManager->Pause(9);  // no such category
}

// Records each call: the stage it ran at and the target it was given.
class RecordingRule : public dv::SoundRule {
public:
    RecordingRule(uint32_t type, uint32_t category, uint32_t target, uint32_t stage,
                  std::vector<std::pair<uint32_t, uint32_t>>& calls)
        : SoundRule(type, category, target, stage), m_calls(calls) {}

    bool Apply(dv::Sound*, dv::SoundCategoryData*, dv::SoundCategoryData* target, dv::SoundRuleResult&) override
    {
        m_calls.emplace_back(m_stage, target->GetId());
        return false;
    }

private:
    std::vector<std::pair<uint32_t, uint32_t>>& m_calls;
};

// A rule of any target runs once per category in ascending id order; a replacement rule is
// given its own category whatever it names; a target without a category is skipped; a type
// filter that does not match skips the rule.
TEST_F(SoundManagerTest, RulesRunOverTheirTargetsInOrder)
{
    using Calls = std::vector<std::pair<uint32_t, uint32_t>>;
    constexpr uint32_t kAny = dv::SoundRule::kAny;
    Calls calls;
    // Left attached: the manager deletes them.
    m_pManager->AddRule(new RecordingRule(kAny, 6, kAny, dv::kSoundRulePreSlot, calls));
    m_pManager->AddRule(new RecordingRule(kAny, 6, 0, dv::kSoundRuleReplacement, calls));
    m_pManager->AddRule(new RecordingRule(kAny, 6, 9, dv::kSoundRulePrePlay, calls));
    m_pManager->AddRule(new RecordingRule(kAny, 6, 2, dv::kSoundRulePostPlay, calls));
    m_pManager->AddRule(new RecordingRule(7, 6, 6, dv::kSoundRulePrePlay, calls));
    WriteClip("Clip", 2000);
    dv::MemorySound held("Clip", true), refused("Clip", true);
    held.SetPriority(200);

    ASSERT_TRUE(m_pManager->Play(&held, 6, false));
    EXPECT_EQ((Calls{{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}}), calls);
    calls.clear();
    EXPECT_FALSE(m_pManager->Play(&refused, 6, false));
    EXPECT_EQ((Calls{{0, 0}, {0, 1}, {0, 2}, {0, 4}, {0, 5}, {0, 6}, {1, 6}}), calls);
    calls.clear();
    held.Stop();
    EXPECT_EQ((Calls{{3, 2}}), calls);
}

// Counts its deletions.
class CountedRule : public dv::SoundRule {
public:
    CountedRule(uint32_t category, int& deleted)
        : SoundRule(kAny, category, kAny, dv::kSoundRulePostPlay), m_deleted(deleted) {}
    ~CountedRule() override { ++m_deleted; }

    bool Apply(dv::Sound*, dv::SoundCategoryData*, dv::SoundCategoryData*, dv::SoundRuleResult&) override { return false; }

private:
    int& m_deleted;
};

TEST(SoundManagerLifetimeTest, DestroyDeletesEachAttachedRuleOnceThroughItsBase)
{
    const uint32_t ids[] = {3, 1};
    const uint32_t voices[] = {2, 0};
    dv::SoundManager::Create(2, ids, voices);
    dv::SoundManager* manager = dv::SoundManager::sm_pInstance;
    ASSERT_NE(nullptr, manager);
    dv::SoundManager::Create(1, ids, voices);
    EXPECT_EQ(manager, dv::SoundManager::sm_pInstance);
    const uint32_t again[] = {5};
    manager->Initialise(1, ids, again);
    EXPECT_EQ(2u, manager->GetCategory(3)->GetMaximumSounds());
    ASSERT_NE(nullptr, manager->GetCategory(1));
    EXPECT_EQ(0u, manager->GetCategory(1)->GetMaximumSounds());
    EXPECT_EQ(50u, manager->GetCategory(3)->GetPriority());

    int deleted = 0;
    manager->AddRule(new CountedRule(dv::SoundRule::kAny, deleted));  // in both categories
    manager->AddRule(new CountedRule(3, deleted));
    CountedRule unattached(7, deleted);  // no such category
    manager->AddRule(&unattached);
    CountedRule kept(1, deleted);
    manager->AddRule(&kept);
    manager->RemoveRule(&kept);

    dv::SoundManager::Destroy();
    EXPECT_EQ(2, deleted);
    EXPECT_EQ(nullptr, dv::SoundManager::sm_pInstance);
}

}  // namespace
