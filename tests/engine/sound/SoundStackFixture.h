#pragma once

#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/sound/DuckMusicForNarratorSoundRule.h"
#include "engine/sound/OverrideAnyWithLowestVolumeSoundRule.h"
#include "engine/sound/OverrideSameWithLowestVolumeSoundRule.h"
#include "engine/sound/RestoreMusicAfterNarratorSoundRule.h"
#include "engine/sound/Sound.h"
#include "engine/sound/SoundCategoryData.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/SoundPlayer.h"
#include "engine/sound/StreamingSound.h"
#include "tablet/AudioHox.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/OggWriter.h"
#include "tests/support/SoundSettings.h"
#include "tests/support/TempTablet.h"
#include "tests/support/Tone.h"
#include "tests/support/WavWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace dvtest {

// The sound stack as a title sets it up, on a temporary tablet whose audio service is stepped by
// hand: the sound settings at their defaults (10, 4, 60), the path registry, the sound player
// and a sound manager carrying the game's four rules, with these categories:
//   id       0  1  2  4  5  6
//   voices   4  2  3  2  0  1
class SoundStackTest : public ::testing::Test {
protected:
    static constexpr uint32_t kFrameMs = 100;
    static constexpr uint32_t kClipRate = 16000;  // the rate the sound player describes memory audio at

    // The global limit has no setter: the configuring subclass writes it.
    class ConfiguredManager : public dv::SoundManager {
    public:
        void SetGlobalLimit(uint32_t limit) { m_globalLimit = limit; }
    };

    void SetUp() override
    {
        Tovarin::Kessa::CAudioHox::ResetService();
        Tovarin::Kessa::CAudioHox::SetSteppedMode(true);
        RegisterSoundSettings();
        dv::PathRegistry::Create();
        dv::SoundPlayer::Create(16, false);
        dv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");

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
        dv::SoundPlayer::m_pSoundPlayer->Shutdown();
        dv::SoundPlayer::Destroy();
        dv::PathRegistry::Destroy();
        dv::Settings::Destroy();
        Tovarin::Kessa::CAudioHox::ResetService();
    }

    // Clips in the title's "Audio" folder.
    void WriteClip(const std::string& name, uint32_t msecs, int16_t amplitude = 8000) const
    {
        const std::vector<int16_t> samples = Tone(500, msecs, kClipRate, amplitude);
        m_tablet.WriteTitleFile("Audio/" + name + ".wav", WavWriter::Pcm16(samples, 1, kClipRate).Bytes());
    }

    void WriteStream(const std::string& name, uint32_t msecs) const
    {
        std::filesystem::create_directories(m_tablet.TitlePath() + "/Audio");
        ASSERT_TRUE(WriteOgg(m_tablet.TitlePath() + "/Audio/" + name + ".ogg", Tone(1000, msecs, kClipRate, 16000), 1,
                             kClipRate));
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
        Tovarin::Kessa::CAudioHox::Step(ms);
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

    TempTablet                          m_tablet;
    ManualHostClock                     m_clock;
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

}  // namespace dvtest
