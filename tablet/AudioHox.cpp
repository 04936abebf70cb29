/*
 * Forwards each CAudioHox call to the process-wide CAudioMixer, so every handle shares one set of
 * voices, levels and settings. Each start builds a source: an Ogg file opened from a resolved
 * path, or a copy of the caller's samples. It wraps that source, its name and the start settings
 * in a CAudioVoice and hands the voice to the mixer, which assigns the id. Each per-audio getter
 * reads a fresh Levels snapshot and takes the mixer's lock separately, so two getters may see
 * different moments.
 */
#include "tablet/AudioHox.h"

#include "tablet/AudioMixer.h"
#include "tablet/AudioSource.h"
#include "tablet/AudioVoice.h"

#include <cstring>

namespace Tovarin {
namespace Kessa {

// The samples are copied without byte swapping, which matches the header's little-endian layout
// only on a little-endian machine.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "samples are taken as the machine holds them");

namespace {

CAudioMixer& Mixer() { return CAudioMixer::Instance(); }

// Examples with resource path "snd": "a.ogg" becomes "snd/a.ogg" and "/x/a.ogg" stays as it is.
// With "snd/" no second slash is added, and with an empty path the name is used unchanged.
std::string ResolvePath(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return name;
    std::string base = Mixer().ResourcePath();
    if (!base.empty() && base.back() != '/')
        base += '/';
    return base + name;
}

tAudioID Start(std::unique_ptr<CAudioSource> source, std::string name, const tAudioStart& start)
{
    // A null source means the file or samples could not be opened, and the caller sees the same
    // result as a refused start.
    if (source == nullptr)
        return kNoAudioID;
    return Mixer().Start(std::make_unique<CAudioVoice>(std::move(source), std::move(name), start));
}

// Any other type yields 0 channels, which makes the memory start refuse.
uint32_t ChannelsOf(uint16_t type)
{
    switch (type) {
    case kAudioTypePcm16Mono: return 1;
    case kAudioTypePcm16Stereo: return 2;
    default: return 0;
    }
}

}  // namespace

CAudioHox::CAudioHox(IEventListener* pDefaultListener)
{
    // A null listener leaves any earlier default in place.
    if (pDefaultListener != nullptr)
        Mixer().SetDefaultListener(pDefaultListener);
}

tAudioID CAudioHox::StartAudio(const Glib::ustring& path, uint8_t volume, uint8_t priority, int8_t pan,
                               IEventListener* pListener, uint32_t payload, uint32_t optionsFlags)
{
    const std::string file = ResolvePath(path.raw());
    return Start(OpenOggAudioSource(file), file, {volume, priority, pan, pListener, payload, optionsFlags});
}

tAudioID CAudioHox::StartAudio(const tAudioHeader& header, const int16_t* pData, uint8_t volume, uint8_t priority,
                               int8_t pan, IEventListener* pListener, uint32_t payload, uint32_t optionsFlags)
{
    const uint32_t channels = ChannelsOf(header.type);
    // An odd trailing byte is dropped: a dataSize of 9 gives 4 samples. A stereo buffer needs at
    // least one whole frame of two samples, and a mono buffer needs one sample.
    const uint32_t count = header.dataSize / sizeof(int16_t);
    if (pData == nullptr || channels == 0 || count < channels)
        return kNoAudioID;
    // A copy: the caller may free or reuse its buffer while the audio still plays.
    std::vector<int16_t> samples(count);
    // offsetToData counts bytes from pData, so it need not be a multiple of two.
    std::memcpy(samples.data(), reinterpret_cast<const uint8_t*>(pData) + header.offsetToData,
                samples.size() * sizeof(int16_t));
    // The name "memory" is what GetVoices shows as the source of this audio.
    return Start(MakeMemoryAudioSource(std::move(samples), channels, header.sampleRate), "memory",
                 {volume, priority, pan, pListener, payload, optionsFlags});
}

void CAudioHox::StopAudio(tAudioID id, bool report) { Mixer().Stop(id, report); }
void CAudioHox::StopAllAudio() { Mixer().StopAll(); }

void CAudioHox::PauseAudio(tAudioID id) { Mixer().SetPaused(id, true); }
void CAudioHox::ResumeAudio(tAudioID id) { Mixer().SetPaused(id, false); }
// True while the voice is in the mixer's list, whether paused or not.
bool CAudioHox::IsAudioPlaying(tAudioID id) const { return Mixer().Levels(id).found; }
uint32_t CAudioHox::GetAudioTime(tAudioID id) const { return Mixer().Levels(id).elapsedMSecs; }
uint8_t CAudioHox::GetAudioVolume(tAudioID id) const { return Mixer().Levels(id).volume; }
void CAudioHox::SetAudioVolume(tAudioID id, uint8_t volume) { Mixer().SetVolume(id, volume); }
int8_t CAudioHox::GetAudioPan(tAudioID id) const { return Mixer().Levels(id).pan; }
void CAudioHox::SetAudioPan(tAudioID id, int8_t pan) { Mixer().SetPan(id, pan); }
uint8_t CAudioHox::GetAudioPriority(tAudioID id) const { return Mixer().Levels(id).priority; }
void CAudioHox::SetAudioPriority(tAudioID id, uint8_t priority) { Mixer().SetPriority(id, priority); }

bool CAudioHox::IsAudioPlaying() const { return Mixer().HasVoices(); }
void CAudioHox::PauseAudioSystem() { Mixer().SetSystemPaused(true); }
void CAudioHox::ResumeAudioSystem() { Mixer().SetSystemPaused(false); }
uint8_t CAudioHox::GetMasterVolume() const { return Mixer().MasterVolume(); }
void CAudioHox::SetMasterVolume(uint8_t volume) { Mixer().SetMasterVolume(volume); }
void CAudioHox::SetDefaultAudioEventListener(IEventListener* pListener) { Mixer().SetDefaultListener(pListener); }
void CAudioHox::SetAudioResourcePath(const Glib::ustring& path) { Mixer().SetResourcePath(path.raw()); }
Glib::ustring CAudioHox::GetAudioResourcePath() const { return Glib::ustring(Mixer().ResourcePath()); }

void CAudioHox::SetSteppedMode(bool stepped) { Mixer().SetStepped(stepped); }
void CAudioHox::Step(uint32_t msecs) { Mixer().Step(msecs); }
void CAudioHox::SetPulledMode(bool pulled) { Mixer().SetPulled(pulled); }
void CAudioHox::Pull(int16_t* stereo, uint32_t frames) { Mixer().Pull(stereo, frames); }
bool CAudioHox::StartRecording(const std::string& wavPath) { return Mixer().StartRecording(wavPath); }
void CAudioHox::StopRecording() { Mixer().StopRecording(); }
std::vector<tAudioVoiceInfo> CAudioHox::GetVoices() { return Mixer().Voices(); }

void CAudioHox::ResetService()
{
    // StopAll runs first so no stopped voice reports to the listener being cleared. Clearing the
    // listener then waits for any delivery in progress.
    CAudioMixer& mixer = Mixer();
    mixer.StopAll();
    mixer.SetDefaultListener(nullptr);
    mixer.SetMasterVolume(kAudioVolumeFull);
    mixer.SetSystemPaused(false);
    mixer.SetResourcePath("");
    mixer.StopRecording();
    mixer.SetStepped(false);
    mixer.SetPulled(false);
}

}  // namespace Kessa
}  // namespace Tovarin
