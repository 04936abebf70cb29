/*
 * Builds the sound layer over a temporary tablet in dependency order and tears it down in reverse:
 * the audio service is reset and put into stepped mode, then the path registry, the settings with
 * the title's registrations, and finally the sound player on "Audio/". The writers put tone files
 * where that player looks. Step and Record drive the stepped mixer by hand, so audio advances only
 * when a test calls them.
 */
#include "tests/support/SoundStack.h"

#include "engine/core/PathRegistry.h"
#include "engine/core/Settings.h"
#include "engine/sound/SoundPlayer.h"
#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "formats/WavWriter.h"
#include "framework/scene/Title.h"
#include "tablet/AudioHox.h"

using Tovarin::Kessa::CAudioHox;

namespace dvtest {

// m_tablet is built before this body runs, so the tablet's folders exist before any of the
// services below are created.
SoundStack::SoundStack(TempPlace place) : m_tablet(Kro::CSystem::kDefaultPlayer, place)
{
    CAudioHox::ResetService();
    CAudioHox::SetSteppedMode(true);
    dv::PathRegistry::Create();
    // The sound levels the sound layer reads by name, registered as the title does.
    dv::Settings::Create();
    dvfw::Title().RegisterSettings();
    dv::SoundPlayer::Create(16, false);
    dv::SoundPlayer::m_pSoundPlayer->Initialize("Audio/");
}

SoundStack::~SoundStack()
{
    // Shutdown is called only on a player that exists, while Destroy is called in every case.
    if (dv::SoundPlayer::m_pSoundPlayer != nullptr)
        dv::SoundPlayer::m_pSoundPlayer->Shutdown();
    dv::SoundPlayer::Destroy();
    dv::Settings::Destroy();
    dv::PathRegistry::Destroy();
    CAudioHox::ResetService();
}

std::string SoundStack::WriteAudio(const std::string& name, const std::string& bytes) const
{
    return m_tablet.WriteTitleFile("Audio/" + name, bytes);
}

std::string SoundStack::WriteOggTone(const std::string& name, uint32_t hz, uint32_t msecs, int16_t amplitude,
                                     uint32_t sampleRate) const
{
    // An empty file is written first through WriteAudio, which makes the folders and yields the
    // full path; the Ogg writer then fills it.
    const std::string path = WriteAudio(name, "");
    dvfmt::WriteOgg(path, dvfmt::Tone(hz, msecs, sampleRate, amplitude), 1, sampleRate);
    return path;
}

std::string SoundStack::WriteWavTone(const std::string& name, uint32_t hz, uint32_t msecs, int16_t amplitude) const
{
    return WriteAudio(name, dvfmt::WavWriter::Pcm16(dvfmt::Tone(hz, msecs, 16000, amplitude), 1, 16000).Bytes());
}

std::string SoundStack::WriteBuiltInSound(const std::string& name, const std::string& bytes) const
{
    return m_tablet.WriteSound(name, bytes);
}

void SoundStack::Step(uint32_t msecs) { CAudioHox::Step(msecs); }

std::string SoundStack::Record(uint32_t msecs) const
{
    // Every call records to this same path at the tablet's root.
    const std::string path = m_tablet.Root() + "/mix.wav";
    CAudioHox::StartRecording(path);
    CAudioHox::Step(msecs);
    CAudioHox::StopRecording();
    return path;
}

}  // namespace dvtest
