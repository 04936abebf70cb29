#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace Tovarin {
namespace Kessa {

// Writes the mixer's output to a 16-bit stereo PCM ".wav" file; the sizes in its header are
// filled in when it is closed.
class CAudioRecorder {
public:
    CAudioRecorder() = default;
    ~CAudioRecorder() { Close(); }
    CAudioRecorder(const CAudioRecorder&) = delete;
    CAudioRecorder& operator=(const CAudioRecorder&) = delete;

    bool Open(const std::string& path, uint32_t sampleRate);
    void Write(const int16_t* pFrames, uint32_t frames);
    void Close();
    bool IsOpen() const { return m_pFile != nullptr; }

private:
    FILE*    m_pFile = nullptr;
    uint32_t m_sampleRate = 0;
    uint32_t m_dataBytes = 0;
};

}  // namespace Kessa
}  // namespace Tovarin
