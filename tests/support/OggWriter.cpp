/*
 * Encodes interleaved 16-bit PCM as an Ogg Vorbis file through libvorbis and libogg. WriteOgg
 * opens the file and hands it to an OggEncoder. Start writes the three header packets, Feed takes
 * the samples in chunks of kChunkFrames frames, and Finish ends the stream. Each stage drains
 * finished packets into pages and writes them at once. The encoder records whether any write
 * failed, and its destructor releases the library state however far encoding got.
 */
#include "tests/support/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>

namespace dvtest {

namespace {

// Frames handed to the analysis buffer per Feed; 2500 frames go in as 1024, 1024 and 452.
constexpr uint32_t kChunkFrames = 1024;

// The encoder's state for one file, released whatever way the writing ends.
class OggEncoder {
public:
    explicit OggEncoder(FILE* file) : m_file(file)
    {
        vorbis_info_init(&m_info);
        vorbis_comment_init(&m_comment);
    }

    ~OggEncoder()
    {
        // The dsp, block and stream states exist only once Start has passed
        // vorbis_encode_init_vbr, so they are cleared only then. Info and comment were set up in
        // the constructor and are always cleared.
        if (m_started) {
            ogg_stream_clear(&m_stream);
            vorbis_block_clear(&m_block);
            vorbis_dsp_clear(&m_dsp);
        }
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    bool Start(uint32_t channels, uint32_t sampleRate, float quality)
    {
        if (vorbis_encode_init_vbr(&m_info, static_cast<long>(channels), static_cast<long>(sampleRate), quality) != 0)
            return false;
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        // The second argument is the logical stream's serial number.
        ogg_stream_init(&m_stream, 0x5eed);
        m_started = true;

        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&m_dsp, &m_comment, &header, &comments, &codebooks);
        ogg_stream_packetin(&m_stream, &header);
        ogg_stream_packetin(&m_stream, &comments);
        ogg_stream_packetin(&m_stream, &codebooks);
        ogg_page page;
        // Flushing forces the header packets onto pages of their own, so the audio packets begin
        // on a fresh page as Vorbis requires.
        while (ogg_stream_flush(&m_stream, &page) != 0)
            WritePage(page);
        return m_ok;
    }

    void Feed(const int16_t* samples, uint32_t frames, uint32_t channels)
    {
        // Vorbis takes planar float samples. Each 16-bit value is divided by 32768, so -32768
        // becomes -1.0 and 32767 falls just under 1.0.
        float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
        for (uint32_t i = 0; i < frames; ++i) {
            for (uint32_t c = 0; c < channels; ++c)
                buffer[c][i] = samples[i * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
        Drain();
    }

    bool Finish()
    {
        // Writing zero frames marks the end of input. Drain then gets the remaining blocks, and
        // the flush writes the last partial page.
        vorbis_analysis_wrote(&m_dsp, 0);
        Drain();
        ogg_page page;
        while (ogg_stream_flush(&m_stream, &page) != 0)
            WritePage(page);
        return m_ok;
    }

private:
    void Drain()
    {
        ogg_packet packet;
        ogg_page page;
        // A block comes out once the analysis holds enough samples. It is analysed and passed
        // through bitrate management, and each packet it yields is paged out as soon as a page
        // fills.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            while (vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0) {
                ogg_stream_packetin(&m_stream, &packet);
                while (ogg_stream_pageout(&m_stream, &page) != 0)
                    WritePage(page);
            }
        }
    }

    void WritePage(const ogg_page& page)
    {
        const auto header = static_cast<size_t>(page.header_len);
        const auto body = static_cast<size_t>(page.body_len);
        // Once a write has failed, m_ok stays false and the short-circuit skips every later
        // fwrite.
        m_ok = m_ok && std::fwrite(page.header, 1, header, m_file) == header &&
               std::fwrite(page.body, 1, body, m_file) == body;
    }

    FILE* m_file;
    vorbis_info m_info;
    vorbis_comment m_comment;
    vorbis_dsp_state m_dsp;
    vorbis_block m_block;
    ogg_stream_state m_stream;
    bool m_started = false;
    bool m_ok = true;
};

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<int16_t>& samples, uint32_t channels,
              uint32_t sampleRate, float quality)
{
    // Checked before the division by channels below.
    if (channels == 0)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok;
    {
        OggEncoder encoder(file);
        ok = encoder.Start(channels, sampleRate, quality);
        // Trailing samples that do not fill a whole frame are dropped.
        const uint32_t frames = static_cast<uint32_t>(samples.size() / channels);
        for (uint32_t done = 0; ok && done < frames; done += kChunkFrames) {
            const uint32_t count = frames - done < kChunkFrames ? frames - done : kChunkFrames;
            encoder.Feed(&samples[static_cast<size_t>(done) * channels], count, channels);
        }
        // Finish runs only when Start and every write so far succeeded. The encoder is destroyed
        // at the closing brace, before fclose, so nothing touches the file after it is closed.
        ok = ok && encoder.Finish();
    }
    // A failing fclose can lose buffered pages, so it fails the whole write too.
    return std::fclose(file) == 0 && ok;
}

}  // namespace dvtest
