/*
 * Assembles RIFF/WAVE files. Pcm16 and ImaAdpcmMono encode samples and hand the data to Raw, which
 * only records the format fields; the setters then bend the layout, and Bytes builds the fmt
 * chunk, orders it with extra chunks and data, and wraps the lot with the RIFF size.
 * EncodeImaAdpcmMono cuts samples into blocks, each opened by a 4-byte header and filled with
 * 4-bit codes from ImaEncoder.
 */
#include "formats/WavWriter.h"

#include "formats/ByteWriter.h"
#include "formats/Files.h"

#include <algorithm>

namespace dvfmt {

namespace {

constexpr int32_t kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int32_t kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// Ids longer than four characters are cut; the size field holds the unpadded length, yet a pad
// byte still counts toward the RIFF size.
void PutChunk(std::string& out, const std::string& id, const std::string& content, bool pad)
{
    out += id.substr(0, 4);
    out += Le32(static_cast<uint32_t>(content.size()));
    out += content;
    if (pad && content.size() % 2 != 0)
        out += '\0';
}

// The standard IMA ADPCM encoder: it tracks the decoder's predictor, so the two never drift.
class ImaEncoder {
public:
    ImaEncoder(int32_t predictor, int32_t index) : m_predictor(predictor), m_index(index) {}

    // Example at index 0 (step 7), predictor 0, sample 20: 20 >= 7 sets 4 leaving 13, 13 >= 3 sets
    // 2 leaving 10, 10 >= 1 sets 1, so the code is 7.
    uint8_t Encode(int32_t sample)
    {
        const int32_t step = kStepTable[m_index];
        int32_t diff = sample - m_predictor;
        uint8_t nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        if (diff >= step) {
            nibble |= 4;
            diff -= step;
        }
        if (diff >= step >> 1) {
            nibble |= 2;
            diff -= step >> 1;
        }
        if (diff >= step >> 2)
            nibble |= 1;

        // The predictor moves by the delta a decoder rebuilds from the code, not by the true
        // difference: for code 7 at step 7, 0 + 7 + 3 + 1 = 11.
        int32_t delta = step >> 3;
        if (nibble & 4)
            delta += step;
        if (nibble & 2)
            delta += step >> 1;
        if (nibble & 1)
            delta += step >> 2;
        m_predictor = std::clamp(nibble & 8 ? m_predictor - delta : m_predictor + delta, -32768, 32767);
        m_index = std::clamp(m_index + kIndexTable[nibble], 0, 88);
        return nibble;
    }

    int32_t Index() const { return m_index; }

private:
    int32_t m_predictor;
    int32_t m_index;
};

}  // namespace

std::string EncodeImaAdpcmMono(const std::vector<int16_t>& samples, uint16_t blockAlign)
{
    // The block header alone takes 4 bytes, so smaller blocks hold no samples.
    if (blockAlign <= 4)
        return {};
    // The header carries one sample and each further byte two: blockAlign 256 gives 252 * 2 + 1 =
    // 505 samples per block.
    const size_t perBlock = (blockAlign - 4u) * 2u + 1u;
    std::string out;
    int32_t index = 0;
    for (size_t start = 0; start < samples.size(); start += perBlock) {
        // Samples past the end read as 0, so the last block is padded to full length.
        auto sampleAt = [&](size_t i) -> int32_t { return start + i < samples.size() ? samples[start + i] : 0; };
        // Each block restarts its predictor at its first sample, stored raw in the header, while
        // the step index carries over between blocks.
        ImaEncoder encoder(sampleAt(0), index);
        out += Le16(static_cast<uint16_t>(sampleAt(0)));
        out += static_cast<char>(index);
        out += '\0';
        for (size_t i = 1; i < perBlock; i += 2) {
            const uint8_t low = encoder.Encode(sampleAt(i));
            const uint8_t high = encoder.Encode(sampleAt(i + 1));
            out += static_cast<char>(low | (high << 4));
        }
        index = encoder.Index();
    }
    return out;
}

WavWriter WavWriter::Pcm16(const std::vector<int16_t>& samples, uint16_t channels, uint32_t sampleRate)
{
    std::string data;
    for (int16_t s : samples)
        data += Le16(static_cast<uint16_t>(s));
    return Raw(1, channels, sampleRate, static_cast<uint16_t>(channels * 2), 16, std::move(data));
}

WavWriter WavWriter::ImaAdpcmMono(const std::vector<int16_t>& samples, uint32_t sampleRate, uint16_t blockAlign)
{
    return Raw(17, 1, sampleRate, blockAlign, 4, EncodeImaAdpcmMono(samples, blockAlign));
}

WavWriter WavWriter::Raw(uint16_t formatTag, uint16_t channels, uint32_t sampleRate, uint16_t blockAlign,
                         uint16_t bitsPerSample, std::string data)
{
    WavWriter writer;
    writer.m_formatTag = formatTag;
    writer.m_channels = channels;
    writer.m_sampleRate = sampleRate;
    writer.m_blockAlign = blockAlign;
    writer.m_bitsPerSample = bitsPerSample;
    writer.m_data = std::move(data);
    return writer;
}

WavWriter& WavWriter::FormatTag(uint16_t tag)
{
    m_formatTag = tag;
    return *this;
}

WavWriter& WavWriter::FmtSize(uint32_t bytes)
{
    // The fixed fields fill 16 bytes, so the size never drops below that; a larger size pads the
    // chunk with zeros.
    m_fmtSize = std::max<uint32_t>(bytes, 16);
    return *this;
}

WavWriter& WavWriter::Chunk(const std::string& id, const std::string& content)
{
    m_chunks.emplace_back(id, content);
    return *this;
}

WavWriter& WavWriter::DataBeforeFmt()
{
    m_dataFirst = true;
    return *this;
}

WavWriter& WavWriter::PadOddChunks()
{
    m_pad = true;
    return *this;
}

std::string WavWriter::Bytes() const
{
    std::string fmt;
    fmt += Le16(m_formatTag);
    fmt += Le16(m_channels);
    fmt += Le32(m_sampleRate);
    // Only format 17, the tag ImaAdpcmMono writes, packs several frames per block, so its byte
    // rate divides by them: 22050 Hz with blockAlign 256 gives 22050 * 256 / 505 = 11177 after
    // truncation.
    const uint32_t framesPerBlock = m_formatTag == 17 && m_blockAlign > 4 ? (m_blockAlign - 4u) * 2u + 1u : 1u;
    fmt += Le32(m_sampleRate * m_blockAlign / framesPerBlock);  // byte rate
    fmt += Le16(m_blockAlign);
    fmt += Le16(m_bitsPerSample);
    fmt.resize(m_fmtSize, '\0');

    // With DataBeforeFmt the data chunk precedes fmt; otherwise it follows fmt and the extra
    // chunks, in the order they were added.
    std::string body = "WAVE";
    if (m_dataFirst)
        PutChunk(body, "data", m_data, m_pad);
    PutChunk(body, "fmt ", fmt, m_pad);
    for (const auto& chunk : m_chunks)
        PutChunk(body, chunk.first, chunk.second, m_pad);
    if (!m_dataFirst)
        PutChunk(body, "data", m_data, m_pad);

    std::string file = "RIFF";
    // The RIFF size counts everything after itself, including the WAVE tag.
    file += Le32(static_cast<uint32_t>(body.size()));
    return file + body;
}

std::string WavWriter::Write(const std::string& folder, const std::string& name) const
{
    return WriteFile(folder + "/" + name, Bytes());
}

}  // namespace dvfmt
