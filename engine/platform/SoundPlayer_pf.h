#pragma once

#include "tablet/EventListener.h"

#include <pthread.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tovarin {
namespace Kessa {
class CAudioHox;
class CKernelHox;
}  // namespace Kessa
}  // namespace Tovarin

namespace dv {

// The platform half of the sound player: the audio and kernel services, and the ids of audio
// that the audio service reported finished on its own thread. The mutex guards those ids and
// nothing else.
class SoundPlayer_pf : public Tovarin::Kessa::IEventListener {
public:
    ~SoundPlayer_pf() override;

    // Audio thread: queues the id of the finished audio; the kind of audio event is not looked at.
    int Notify(const Tovarin::Kessa::IEventMessage& message) override;

protected:
    SoundPlayer_pf();

    // Starts, each giving 0 when the service refuses. A looping start plays until stopped.
    uint32_t StartFile(const std::string& path, uint32_t volume, uint32_t priority, int32_t pan, bool loop);
    // Memory audio is described to the service as 16-bit mono at 16000 Hz, whatever it holds.
    uint32_t StartSamples(const void* data, uint32_t size, uint32_t volume, uint32_t priority, int32_t pan,
                          bool loop);
    // The tablet's built-in clip of that file name, or the empty text.
    static std::string FindBuiltInSound(const std::string& name);
    void StopAudio(uint32_t id);

    // Main thread: moves the queued ids into out (which should come empty) in arrival order.
    void TakeFinishedIds(std::vector<uint32_t>& out);

    static constexpr Tovarin::Kessa::tEventType kSoundTypes[1] = {Tovarin::Kessa::kAllAudioEvents};

    std::string m_audioPath;
    std::vector<uint32_t> m_finishedIds;
    pthread_mutex_t m_mutex;  // made and used through the kernel module
    std::unique_ptr<Tovarin::Kessa::CKernelHox> m_pKernel;
    std::unique_ptr<Tovarin::Kessa::CAudioHox> m_pAudio;
    // Set from the first start or Initialize until Shutdown: the service may still report to us.
    bool m_needsShutdown = false;
};

}  // namespace dv
