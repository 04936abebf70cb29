#pragma once

#include "tests/support/TempTablet.h"

#include <cstdint>
#include <string>

namespace dvtest {

// The sound layer's surroundings for a test: a temporary tablet, the path registry over it, the
// title's settings (the sound levels among them), the audio service in its stepped mode and a
// sound player initialised on "Audio/". The destructor shuts everything down in reverse and
// restores the service's defaults.
class SoundStack {
public:
    explicit SoundStack(TempPlace place = TempPlace::kSystemTemp);
    ~SoundStack();
    SoundStack(const SoundStack&) = delete;
    SoundStack& operator=(const SoundStack&) = delete;

    // Files: name is relative to the title's "Audio" folder. Each returns the full path.
    std::string WriteAudio(const std::string& name, const std::string& bytes) const;
    // A mono 16-bit tone, as ".ogg" (any rate) or as ".wav" at the 16000 Hz the player describes.
    std::string WriteOggTone(const std::string& name, uint32_t hz, uint32_t msecs, int16_t amplitude,
                             uint32_t sampleRate = 16000) const;
    std::string WriteWavTone(const std::string& name, uint32_t hz, uint32_t msecs, int16_t amplitude) const;
    // A clip among the tablet's built-in sounds.
    std::string WriteBuiltInSound(const std::string& name, const std::string& bytes) const;

    // Audio service: mixes exactly msecs on the service's thread and delivers its reports there;
    // the sound player hears of them only at its next Update.
    static void Step(uint32_t msecs);
    // Records the mix of the next msecs into a ".wav" file in the tablet's folder and returns its path.
    std::string Record(uint32_t msecs) const;

    const TempTablet& Tablet() const { return m_tablet; }

private:
    TempTablet m_tablet;
};

}  // namespace dvtest
