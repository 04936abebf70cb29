#include "engine/sound/SoundBuffer.h"

#include "engine/core/LittleEndian.h"
#include "engine/core/SCOPEDDVFILE.h"

#include <cstring>
#include <new>

namespace dv {

namespace {

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveImaAdpcm = 17;
constexpr uint32_t kFmtBytesRead = 16;
constexpr int32_t kMaxStepIndex = 88;

constexpr int32_t kImaStepTable[kMaxStepIndex + 1] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
    130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
    544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
    2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
    9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int32_t kImaIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

int32_t ClampIndex(int32_t index) { return index < 0 ? 0 : (index > kMaxStepIndex ? kMaxStepIndex : index); }

// The decoding state of one channel.
struct ImaChannel {
    int32_t predictor;
    int32_t index;

    void Seed(const uint8_t* header)
    {
        predictor = ReadLES16(header);
        index = ClampIndex(header[2]);
    }

    int16_t Decode(uint32_t nibble)
    {
        const int32_t step = kImaStepTable[index];
        int32_t diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        predictor += (nibble & 8) ? -diff : diff;
        predictor = predictor < -32768 ? -32768 : (predictor > 32767 ? 32767 : predictor);
        index = ClampIndex(index + kImaIndexTable[nibble]);
        return static_cast<int16_t>(predictor);
    }
};

void WriteSample(uint8_t* out, uint32_t sample, int16_t value)
{
    const uint16_t bits = static_cast<uint16_t>(value);
    out[sample * 2] = static_cast<uint8_t>(bits);
    out[sample * 2 + 1] = static_cast<uint8_t>(bits >> 8);
}

// Decodes whole blocks of `bytes` compressed bytes at `in` into 16-bit samples at `out` and
// returns the bytes written. The input may lie in the same array behind the output: each input
// byte is taken before the samples it gives are written, and the output never overtakes it.
uint32_t DecodeImaAdpcm(const uint8_t* in, uint32_t bytes, uint32_t blockAlign, bool stereo, uint8_t* out)
{
    const uint32_t headerBytes = stereo ? 8 : 4;
    if (blockAlign <= headerBytes)
        return 0;
    const uint32_t blocks = bytes / blockAlign;
    uint32_t written = 0;  // samples
    for (uint32_t b = 0; b < blocks; ++b) {
        const uint8_t* block = in + b * blockAlign;
        if (!stereo) {
            ImaChannel channel;
            channel.Seed(block);
            for (uint32_t i = headerBytes; i < blockAlign; ++i) {
                const uint8_t byte = block[i];
                WriteSample(out, written++, channel.Decode(byte & 15u));
                WriteSample(out, written++, channel.Decode(byte >> 4));
            }
            continue;
        }
        ImaChannel left;
        ImaChannel right;
        left.Seed(block);
        right.Seed(block + 4);
        // Groups of 4 left bytes then 4 right bytes, 8 samples a side, written interleaved.
        for (uint32_t g = headerBytes; g + 8 <= blockAlign; g += 8) {
            uint8_t group[8];
            std::memcpy(group, block + g, sizeof(group));
            for (uint32_t i = 0; i < 8; ++i) {
                const uint32_t shift = (i & 1u) * 4;
                WriteSample(out, written + i * 2, left.Decode((group[i / 2] >> shift) & 15u));
                WriteSample(out, written + i * 2 + 1, right.Decode((group[4 + i / 2] >> shift) & 15u));
            }
            written += 16;
        }
    }
    return written * 2;
}

// The file being read, with the bytes it has left, so that no size from the file reaches past it.
class WavReader {
public:
    explicit WavReader(FILE* file) : m_pFile(file)
    {
        if (FileSystem::FileSeek(file, 0, SEEK_END) == 0)
            m_length = FileSystem::FileTell(file);
        FileSystem::FileRewind(file);
    }

    uint32_t BytesLeft() const
    {
        const long position = FileSystem::FileTell(m_pFile);
        if (position < 0 || m_length <= position)
            return 0;
        const long left = m_length - position;
        return left > static_cast<long>(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(left);
    }

    uint32_t Read(void* buffer, uint32_t bytes) { return FileSystem::FileRead(buffer, 1, bytes, m_pFile); }
    bool ReadAll(void* buffer, uint32_t bytes) { return Read(buffer, bytes) == bytes; }

    void Skip(uint32_t bytes)
    {
        const uint32_t left = BytesLeft();
        FileSystem::FileSeek(m_pFile, static_cast<long>(bytes < left ? bytes : left), SEEK_CUR);
    }

private:
    FILE* m_pFile;
    long m_length = 0;
};

// The "fmt " fields the reader uses.
struct WavFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

uint8_t FormatCode(const WavFormat& format)
{
    const bool stereo = format.channels == 2;
    // ADPCM decodes to 16-bit samples.
    if (format.bitsPerSample == 16 || format.tag == kWaveImaAdpcm)
        return stereo ? kSoundFormatStereo16 : kSoundFormatMono16;
    return stereo ? kSoundFormatStereo8 : kSoundFormatMono8;
}

// Reads the "data" content of `bytes` bytes (already capped to the file) as the format says.
// Returns the array and sets outSize to the bytes it holds; null with 0 when it holds none.
uint8_t* ReadSamples(WavReader& reader, const WavFormat& format, uint32_t bytes, uint32_t& outSize)
{
    outSize = 0;
    if (format.tag == kWavePcm) {
        uint8_t* data = new (std::nothrow) uint8_t[bytes == 0 ? 1 : bytes];
        if (data == nullptr)
            return nullptr;
        outSize = reader.Read(data, bytes);
        return data;
    }
    if (bytes > UINT32_MAX / 4)
        return nullptr;
    // One array of four times the compressed size, the compressed bytes in its last quarter.
    uint8_t* data = new (std::nothrow) uint8_t[bytes == 0 ? 4 : bytes * 4];
    if (data == nullptr)
        return nullptr;
    const uint32_t read = reader.Read(data + bytes * 3, bytes);
    outSize = DecodeImaAdpcm(data + bytes * 3, read, format.blockAlign, format.channels == 2, data);
    return data;
}

}  // namespace

SoundBuffer::SoundBuffer(const std::string& path)
{
    LoadWavBuffer(path, &m_pData, &m_dataSize, &m_sampleRate, &m_format);
    m_ownsData = true;
    AddRef();
}

SoundBuffer::~SoundBuffer()
{
    if (m_ownsData)
        ReleaseWavBuffer(m_pData);
}

void SoundBuffer::Release()
{
    if (m_refCount == 0)
        return;
    if (--m_refCount > 0)
        return;
    if (m_ownsData)
        ReleaseWavBuffer(m_pData);
    m_dataSize = 0;
    m_pData = nullptr;
}

void SoundBuffer::LoadWavBuffer(const std::string& path, void** data, uint32_t* size, uint32_t* rate, uint8_t* format)
{
    SCOPEDDVFILE file(FileSystem::FileOpen(path, "rb"));
    if (file.Get() == nullptr)
        return;
    WavReader reader(file.Get());

    uint8_t riff[12];
    if (!reader.ReadAll(riff, sizeof(riff)) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return;
    // What the chunk walk may still consume.
    int64_t remaining = static_cast<int32_t>(ReadLE32(riff + 4));
    if (remaining < 1)
        return;

    WavFormat wav;
    for (;;) {
        uint8_t header[8];
        if (!reader.ReadAll(header, sizeof(header)))
            return;
        const uint32_t chunkSize = ReadLE32(header + 4);

        if (std::memcmp(header, "data", 4) == 0) {
            if (wav.bitsPerSample == 0)
                return;
            const uint32_t left = reader.BytesLeft();
            uint32_t read = 0;
            uint8_t* samples = ReadSamples(reader, wav, chunkSize < left ? chunkSize : left, read);
            if (read == 0) {
                ReleaseWavBuffer(samples);
                samples = nullptr;
            }
            *data = samples;
            *size = read;
            return;
        }

        if (std::memcmp(header, "fmt ", 4) == 0) {
            // Shorter than its 16 fields, the chunk would be read into the next one.
            uint8_t fields[kFmtBytesRead];
            if (chunkSize < kFmtBytesRead || !reader.ReadAll(fields, sizeof(fields)))
                return;
            reader.Skip(chunkSize - kFmtBytesRead);
            wav.tag = ReadLE16(fields);
            if (wav.tag != kWavePcm && wav.tag != kWaveImaAdpcm)
                return;
            wav.channels = ReadLE16(fields + 2);
            wav.sampleRate = ReadLE32(fields + 4);
            wav.blockAlign = ReadLE16(fields + 12);
            wav.bitsPerSample = ReadLE16(fields + 14);
            *rate = wav.sampleRate;
            *format = FormatCode(wav);
        } else {
            // No pad byte follows an odd size.
            reader.Skip(chunkSize);
        }
        remaining -= chunkSize;
        if (remaining <= 0)
            return;
    }
}

void SoundBuffer::ReleaseWavBuffer(void* data) { delete[] static_cast<uint8_t*>(data); }

}  // namespace dv
