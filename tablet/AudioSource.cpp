#include "tablet/AudioSource.h"

#include <vorbis/vorbisfile.h>

#include <cstring>

namespace Tovarin {
namespace Kessa {

namespace {

bool IsPlayable(uint32_t channels, uint32_t sampleRate)
{
    return (channels == 1 || channels == 2) && sampleRate > 0 && sampleRate <= kAudioMaxSourceRate;
}

class CMemoryAudioSource : public CAudioSource {
public:
    CMemoryAudioSource(std::vector<int16_t> samples, uint32_t channels, uint32_t sampleRate)
        : CAudioSource(channels, sampleRate), m_samples(std::move(samples))
    {
    }

    tAudioWindow Next() override
    {
        tAudioWindow window;
        window.pFrames = m_samples.data();
        window.count = static_cast<uint32_t>(m_samples.size() / Channels());
        window.final = true;
        return window;
    }

    bool Rewind() override { return true; }

private:
    std::vector<int16_t> m_samples;
};

// Decodes a chunk of frames per span, so a streamed voice holds a few kilobytes, not the file.
class COggAudioSource : public CAudioSource {
public:
    static constexpr uint32_t kChunkFrames = 2048;

    // Takes over an opened file; the decoder state points into itself, so it is moved, never copied.
    COggAudioSource(std::unique_ptr<OggVorbis_File> file, uint32_t channels, uint32_t sampleRate)
        : CAudioSource(channels, sampleRate), m_file(std::move(file)), m_buffer(kChunkFrames * channels)
    {
    }

    ~COggAudioSource() override { ov_clear(m_file.get()); }

    tAudioWindow Next() override
    {
        const uint32_t channels = Channels();
        uint32_t count = 0;
        if (m_count > 0 && !m_ended) {
            std::memcpy(m_buffer.data(), &m_buffer[(m_count - 1) * channels], channels * sizeof(int16_t));
            count = 1;
        }
        while (count < kChunkFrames && !m_ended)
            count += Decode(&m_buffer[count * channels], kChunkFrames - count);
        m_count = count;

        tAudioWindow window;
        window.pFrames = m_buffer.data();
        window.count = count;
        window.final = m_ended;
        return window;
    }

    bool Rewind() override
    {
        // libvorbis keeps what a failed decode left half-built, and decoding it again can divide
        // by zero: a stream whose decode has failed stays ended.
        if (m_failed)
            return false;
        m_count = 0;
        m_ended = ov_pcm_seek(m_file.get(), 0) != 0;
        return !m_ended;
    }

private:
    // Frames written; marks the end of the stream, or of what can be decoded of it.
    uint32_t Decode(int16_t* pOut, uint32_t frames)
    {
        const uint32_t frameBytes = Channels() * sizeof(int16_t);
        int section = 0;
        const long got = ov_read(m_file.get(), reinterpret_cast<char*>(pOut), static_cast<int>(frames * frameBytes),
                                 0 /* little-endian */, 2, 1 /* signed */, &section);
        if (got == OV_HOLE)
            return 0;
        if (got < 0) {
            m_failed = m_ended = true;
            return 0;
        }
        const vorbis_info* info = ov_info(m_file.get(), section);
        if (got == 0 || info == nullptr || static_cast<uint32_t>(info->channels) != Channels()) {
            m_ended = true;  // a chained stream that changes its layout is played up to the change
            return 0;
        }
        return static_cast<uint32_t>(got) / frameBytes;
    }

    std::unique_ptr<OggVorbis_File> m_file;
    std::vector<int16_t> m_buffer;
    uint32_t m_count = 0;
    bool m_ended = false;
    bool m_failed = false;  // a decode failed: never decoded again
};

}  // namespace

std::unique_ptr<CAudioSource> MakeMemoryAudioSource(std::vector<int16_t> samples, uint32_t channels,
                                                    uint32_t sampleRate)
{
    if (!IsPlayable(channels, sampleRate) || samples.size() < channels)
        return nullptr;
    return std::make_unique<CMemoryAudioSource>(std::move(samples), channels, sampleRate);
}

std::unique_ptr<CAudioSource> OpenOggAudioSource(const std::string& path)
{
    auto file = std::make_unique<OggVorbis_File>();
    if (ov_fopen(path.c_str(), file.get()) != 0)
        return nullptr;
    const vorbis_info* info = ov_info(file.get(), -1);
    const bool playable = info != nullptr && info->rate > 0 &&
                          IsPlayable(static_cast<uint32_t>(info->channels), static_cast<uint32_t>(info->rate)) &&
                          ov_pcm_total(file.get(), -1) > 0;
    if (!playable) {
        ov_clear(file.get());
        return nullptr;
    }
    const uint32_t channels = static_cast<uint32_t>(info->channels);
    const uint32_t rate = static_cast<uint32_t>(info->rate);
    return std::make_unique<COggAudioSource>(std::move(file), channels, rate);
}

}  // namespace Kessa
}  // namespace Tovarin
