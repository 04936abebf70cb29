#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dvfmt {

// Builds ".wav" fixtures in a few lines:
//   WavWriter::ImaAdpcmMono(Tone(440, 100, 16000, 8000), 16000, 256).FmtSize(20).Chunk("LIST", "INFO").Write(folder, "a.wav")
// Chunks are written without pad bytes after odd sizes, as the engine's reader walks them, unless
// PadOddChunks asks for the padded layout that other tools write.
class WavWriter {
public:
    // Interleaved 16-bit PCM samples.
    static WavWriter Pcm16(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate);
    // Mono IMA ADPCM in blocks of blockAlign bytes: each block holds its first sample in the header
    // and the next (blockAlign - 4) * 2 as nibbles; a short last block is filled with silence.
    static WavWriter ImaAdpcmMono(const std::vector<int16_t>& samples, uint32_t sampleRate, uint16_t blockAlign);
    // Any "fmt " fields over the "data" content given.
    static WavWriter Raw(uint16_t formatTag, uint16_t channels, uint32_t sampleRate, uint16_t blockAlign,
                         uint16_t bitsPerSample, std::string data);

    // Variations
    WavWriter& FormatTag(uint16_t tag);
    WavWriter& FmtSize(uint32_t bytes);  // 16, or more with zero bytes after the 16 read (18, 20)
    WavWriter& Chunk(const std::string& id, const std::string& content);  // before "data"
    WavWriter& DataBeforeFmt();
    WavWriter& PadOddChunks();

    std::string Bytes() const;
    std::string Write(const std::string& folder, const std::string& name) const;

private:
    uint16_t m_formatTag = 1;
    uint16_t m_channels = 1;
    uint32_t m_sampleRate = 16000;
    uint16_t m_blockAlign = 2;
    uint16_t m_bitsPerSample = 16;
    uint32_t m_fmtSize = 16;
    bool m_dataFirst = false;
    bool m_pad = false;
    std::vector<std::pair<std::string, std::string>> m_chunks;
    std::string m_data;
};

// Mono IMA ADPCM blocks of blockAlign bytes, as WavWriter::ImaAdpcmMono stores them.
std::string EncodeImaAdpcmMono(const std::vector<int16_t>& samples, uint16_t blockAlign);

}  // namespace dvfmt
