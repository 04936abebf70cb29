/*
 * Parses a RIFF WAVE file into interleaved 16-bit PCM samples by walking its chunks. It then
 * measures one channel over a range of frames: root mean square, peak magnitude, and a frequency
 * estimated from rising zero crossings.
 */
#include "tests/support/WavReader.h"

#include "engine/core/LittleEndian.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cmath>

namespace dvtest {

namespace {

uint16_t Get16(const std::string& b, size_t at)
{
    return dv::ReadLE16(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

uint32_t Get32(const std::string& b, size_t at)
{
    return dv::ReadLE32(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

}  // namespace

WavData ReadWav(const std::string& path)
{
    WavData wav;
    const std::string b = ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return wav;
    bool pcm16 = false;
    // The chunks are walked header by header. A size that runs past the end of the file stops
    // parsing with ok still false, and so does a data chunk that comes before a usable fmt chunk.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = Get32(b, at + 4);
        const size_t content = at + 8;
        if (size > b.size() - content)
            return wav;
        if (id == "fmt " && size >= 16) {
            wav.channels = static_cast<uint16_t>(Get16(b, content + 2));
            wav.sampleRate = Get32(b, content + 4);
            // Only format tag 1 with 16 bits per sample and at least one channel is accepted.
            pcm16 = Get16(b, content) == 1 && Get16(b, content + 14) == 16 && wav.channels > 0;
        } else if (id == "data") {
            if (!pcm16)
                return wav;
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Get16(b, content + 2 * i));
            wav.ok = true;
            return wav;
        }
        // An odd-sized chunk carries one pad byte: a 3-byte chunk whose header is at 12 puts the
        // next header at 12 + 8 + 3 + 1 = 24.
        at = content + size + (size & 1);
    }
    return wav;
}

double WavData::Rms(uint32_t channel, uint32_t first, uint32_t count) const
{
    // The range is clipped to the frames present; a channel out of range or an empty range gives
    // 0.
    const uint32_t end = std::min(Frames(), first + count);
    if (channel >= channels || first >= end)
        return 0.0;
    double sum = 0.0;
    for (uint32_t i = first; i < end; ++i) {
        const double v = samples[static_cast<size_t>(i) * channels + channel];
        sum += v * v;
    }
    return std::sqrt(sum / (end - first));
}

int32_t WavData::Peak(uint32_t channel, uint32_t first, uint32_t count) const
{
    const uint32_t end = std::min(Frames(), first + count);
    int32_t peak = 0;
    for (uint32_t i = first; channel < channels && i < end; ++i)
        peak = std::max(peak, std::abs(static_cast<int32_t>(samples[static_cast<size_t>(i) * channels + channel])));
    return peak;
}

double WavData::Frequency(uint32_t channel, uint32_t first, uint32_t count) const
{
    const uint32_t end = std::min(Frames(), first + count);
    if (channel >= channels || first + 1 >= end || sampleRate == 0)
        return 0.0;
    uint32_t rises = 0;
    for (uint32_t i = first + 1; i < end; ++i) {
        const int16_t before = samples[static_cast<size_t>(i - 1) * channels + channel];
        const int16_t now = samples[static_cast<size_t>(i) * channels + channel];
        if (before < 0 && now >= 0)
            ++rises;
    }
    // Each rising crossing counts as one cycle: 100 rises over 1600 frames at 16000 Hz give 100 *
    // 16000 / 1600 = 1000 Hz.
    return rises * static_cast<double>(sampleRate) / (end - first);
}

}  // namespace dvtest
