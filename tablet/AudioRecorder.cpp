/*
 * Writes the mixer's 16-bit stereo output as a PCM ".wav" file. Open writes a 44-byte header with
 * both sizes set to zero. Write appends interleaved frames and counts the data bytes that reach
 * the file. Close seeks back, rewrites the header with the final sizes, and closes the file. Open
 * closes any file still open first, so one recorder can serve one recording after another.
 */
#include "tablet/AudioRecorder.h"

#include <cstring>

namespace Tovarin {
namespace Kessa {

namespace {

constexpr uint32_t kChannels = 2;
constexpr uint32_t kFrameBytes = kChannels * sizeof(int16_t);
constexpr uint32_t kHeaderBytes = 44;
// The data chunk stops growing where its size would no longer fit the header's 32 bits.
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;

// Stores the low 16 bits of v little-endian, low byte first; higher bits are dropped.
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v)
{
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// The RIFF size is the file length minus its first 8 bytes, 36 + dataBytes; the byte rate at 48000
// Hz is 48000 * 4 = 192000.
void MakeHeader(uint8_t* h, uint32_t sampleRate, uint32_t dataBytes)
{
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, kHeaderBytes - 8 + dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, kChannels);
    Put32(h + 24, sampleRate);
    Put32(h + 28, sampleRate * kFrameBytes);
    Put16(h + 32, kFrameBytes);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, dataBytes);
}

}  // namespace

bool CAudioRecorder::Open(const std::string& path, uint32_t sampleRate)
{
    Close();
    m_pFile = std::fopen(path.c_str(), "wb");
    if (m_pFile == nullptr)
        return false;
    m_sampleRate = sampleRate;
    m_dataBytes = 0;
    uint8_t header[kHeaderBytes];
    MakeHeader(header, m_sampleRate, 0);
    // On a short header write the file is closed, and the recorder stays closed.
    if (std::fwrite(header, 1, kHeaderBytes, m_pFile) == kHeaderBytes)
        return true;
    std::fclose(m_pFile);
    m_pFile = nullptr;
    return false;
}

void CAudioRecorder::Write(const int16_t* pFrames, uint32_t frames)
{
    if (m_pFile == nullptr)
        return;
    // The samples are written as the machine holds them: this stand-in runs little-endian only.
    const uint32_t room = (kMaxDataBytes - m_dataBytes) / kFrameBytes;
    // Clamps count so m_dataBytes never passes kMaxDataBytes: with room 10 and frames 480 only 10
    // frames go out, and later calls write none.
    const uint32_t count = frames < room ? frames : room;
    // fwrite counts whole frames, so after a short write only the frames that reached the file are
    // added.
    m_dataBytes += static_cast<uint32_t>(std::fwrite(pFrames, kFrameBytes, count, m_pFile)) * kFrameBytes;
}

void CAudioRecorder::Close()
{
    if (m_pFile == nullptr)
        return;
    uint8_t header[kHeaderBytes];
    MakeHeader(header, m_sampleRate, m_dataBytes);
    // If the seek fails the header keeps its zero sizes, but the file is still closed.
    if (std::fseek(m_pFile, 0, SEEK_SET) == 0)
        std::fwrite(header, 1, kHeaderBytes, m_pFile);
    std::fclose(m_pFile);
    m_pFile = nullptr;
}

}  // namespace Kessa
}  // namespace Tovarin
