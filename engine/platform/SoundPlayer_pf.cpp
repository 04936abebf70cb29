/*
 * Connects the sound player to the tablet's audio service. Each start passes this object as the
 * listener. The service reports ends on its own thread through Notify, which queues the audio ids
 * under the mutex, and the main thread takes them all in one swap through TakeFinishedIds.
 * m_needsShutdown is set by Initialize and by any start and cleared by Shutdown; it tells the
 * destructor whether it must still detach from the service. The SoundPlayer methods pass an id or
 * value straight to the service, and the setters return the value read back afterwards.
 */
#include "engine/platform/SoundPlayer_pf.h"

#include "engine/sound/SoundPlayer.h"
#include "tablet/AudioHox.h"
#include "tablet/KernelHox.h"
#include "tablet/SystemData.h"

#include <type_traits>

using Tovarin::Kessa::CAudioEventMessage;
using Tovarin::Kessa::IEventMessage;
using Tovarin::Kessa::kNoAudioID;
using Tovarin::Kessa::tAudioHeader;

namespace dv {

namespace {

// The kernel's mutex calls work on the pthread_mutex_t member, so the two types must agree.
static_assert(std::is_same<Tovarin::Kessa::tMutex, pthread_mutex_t>::value,
              "the header holds the kernel's mutex as the POSIX mutex it is");

// A looping start plays until stopped; every start asks for the report of its end.
constexpr uint32_t kLoopPayload = 0x40000000u;
// Both start methods pick the loop or single payload and flags together, from the loop argument.
constexpr uint32_t kLoopFlags = 3;
constexpr uint32_t kSinglePayload = 0;
constexpr uint32_t kSingleFlags = 1;

// The service's no-audio id is turned into 0, the value that marks a refused start.
uint32_t IdOrZero(Tovarin::Kessa::tAudioID id) { return id == kNoAudioID ? 0 : id; }

// Keeps the low 8 bits of pan as a signed byte: -1 stays -1 and 300 becomes 44.
int8_t Pan8(int32_t pan) { return static_cast<int8_t>(static_cast<uint8_t>(pan)); }

}  // namespace

// The listener is set up with the one entry of kSoundTypes. The mutex is then set up with default
// kernel attributes.
SoundPlayer_pf::SoundPlayer_pf()
    : IEventListener(kSoundTypes, 1),
      m_pKernel(std::make_unique<Tovarin::Kessa::CKernelHox>()),
      m_pAudio(std::make_unique<Tovarin::Kessa::CAudioHox>())
{
    Tovarin::Kessa::tMutexAttr attributes;
    m_pKernel->InitMutexAttributeObject(attributes);
    m_pKernel->InitMutex(m_mutex, attributes);
}

SoundPlayer_pf::~SoundPlayer_pf()
{
    // Without Shutdown the service would go on reporting to this freed listener: stop what
    // it may report and leave the default-listener slot. Nothing is delivered now.
    if (m_needsShutdown) {
        m_pAudio->StopAllAudio();
        m_pAudio->SetDefaultAudioEventListener(nullptr);
    }
    // The mutex is torn down last, after the service has been told to stop reporting.
    m_pKernel->DeInitMutex(m_mutex);
}

int SoundPlayer_pf::Notify(const IEventMessage& message)
{
    // The cast is done outside the lock. The lock is taken either way, but only audio messages add
    // an id.
    const auto* audio = dynamic_cast<const CAudioEventMessage*>(&message);
    m_pKernel->LockMutex(m_mutex);
    if (audio != nullptr)
        m_finishedIds.push_back(audio->GetAudioID());
    m_pKernel->UnlockMutex(m_mutex);
    return 0;
}

uint32_t SoundPlayer_pf::StartFile(const std::string& path, uint32_t volume, uint32_t priority, int32_t pan, bool loop)
{
    // The flag is set before the start, so even a refused start makes the destructor detach from
    // the service.
    m_needsShutdown = true;
    return IdOrZero(m_pAudio->StartAudio(Glib::ustring(path), static_cast<uint8_t>(volume),
                                         static_cast<uint8_t>(priority), Pan8(pan), this,
                                         loop ? kLoopPayload : kSinglePayload, loop ? kLoopFlags : kSingleFlags));
}

uint32_t SoundPlayer_pf::StartSamples(const void* data, uint32_t size, uint32_t volume, uint32_t priority,
                                      int32_t pan, bool loop)
{
    m_needsShutdown = true;
    // The rate is fixed at 16000 and the size is passed through unchanged.
    const tAudioHeader header = {0, 0, 16000, size};
    return IdOrZero(m_pAudio->StartAudio(header, static_cast<const int16_t*>(data), static_cast<uint8_t>(volume),
                                         static_cast<uint8_t>(priority), Pan8(pan), this,
                                         loop ? kLoopPayload : kSinglePayload, loop ? kLoopFlags : kSingleFlags));
}

std::string SoundPlayer_pf::FindBuiltInSound(const std::string& name)
{
    return CSystemData::Instance()->FindAudio(Glib::ustring(name)).raw();
}

void SoundPlayer_pf::StopAudio(uint32_t id) { m_pAudio->StopAudio(id, false); }

void SoundPlayer_pf::TakeFinishedIds(std::vector<uint32_t>& out)
{
    m_pKernel->LockMutex(m_mutex);
    // The swap hands over the whole queue in one step. It leaves m_finishedIds holding whatever
    // out held, which is why out should come empty.
    out.swap(m_finishedIds);
    m_pKernel->UnlockMutex(m_mutex);
}

// The sound player's calls on the audio service.

void SoundPlayer::Initialize(const std::string& path)
{
    m_audioPath = path;
    m_needsShutdown = true;
    // Registering as the default listener is why the flag is set here as well as on a start.
    m_pAudio->SetDefaultAudioEventListener(this);
    // A title path given without its closing separator must not run into the audio folder.
    std::string folder = CSystemData::Instance()->GetCurrentTitlePath().raw();
    // Example: title path /title and path audio give /title/audio. If either side already has the
    // slash, or either is empty, nothing is added.
    if (!folder.empty() && folder.back() != '/' && !path.empty() && path.front() != '/')
        folder += '/';
    m_pAudio->SetAudioResourcePath(Glib::ustring(folder + path));
}

void SoundPlayer::Shutdown()
{
    m_pAudio->StopAllAudio();
    // Update(0) runs after all audio has been stopped and while this object is still the listener.
    Update(0);
    m_pAudio->SetDefaultAudioEventListener(nullptr);
    // Cleared last, so the destructor then leaves the service alone.
    m_needsShutdown = false;
}

void SoundPlayer::Pause(uint32_t id) { m_pAudio->PauseAudio(id); }
void SoundPlayer::Resume(uint32_t id) { m_pAudio->ResumeAudio(id); }
uint8_t SoundPlayer::Volume(uint32_t id) { return m_pAudio->GetAudioVolume(id); }

// The setters read the value back, so the caller gets what the service kept rather than what was
// asked.
uint8_t SoundPlayer::Volume(uint32_t id, uint8_t volume)
{
    m_pAudio->SetAudioVolume(id, volume);
    return m_pAudio->GetAudioVolume(id);
}

int8_t SoundPlayer::Pan(uint32_t id) const { return m_pAudio->GetAudioPan(id); }

int8_t SoundPlayer::Pan(uint32_t id, int8_t pan)
{
    m_pAudio->SetAudioPan(id, pan);
    return m_pAudio->GetAudioPan(id);
}

uint8_t SoundPlayer::Priority(uint32_t id) const { return m_pAudio->GetAudioPriority(id); }

// The priority comes in signed and is passed as its low 8 bits, so -1 becomes 255.
uint8_t SoundPlayer::Priority(uint32_t id, int8_t priority)
{
    m_pAudio->SetAudioPriority(id, static_cast<uint8_t>(priority));
    return m_pAudio->GetAudioPriority(id);
}

bool SoundPlayer::IsPlaying(uint32_t id) const { return m_pAudio->IsAudioPlaying(id); }
uint32_t SoundPlayer::GetTime(uint32_t id) const { return m_pAudio->GetAudioTime(id); }

void SoundPlayer::StopAll() { m_pAudio->StopAllAudio(); }
// Unlike the overloads taking an id, these act on the whole audio system.
void SoundPlayer::Pause() { m_pAudio->PauseAudioSystem(); }
void SoundPlayer::Resume() { m_pAudio->ResumeAudioSystem(); }
uint8_t SoundPlayer::Volume() const { return m_pAudio->GetMasterVolume(); }

uint8_t SoundPlayer::Volume(uint8_t masterVolume)
{
    m_pAudio->SetMasterVolume(masterVolume);
    return m_pAudio->GetMasterVolume();
}

bool SoundPlayer::IsPlaying() const { return m_pAudio->IsAudioPlaying(); }

}  // namespace dv
