/*
 * Checks SoundBuffer's WAV reader on files built byte by byte with WavWriter in a temporary
 * directory. PCM data is kept as stored across chunk layouts, IMA ADPCM blocks decode to 16-bit
 * samples, and bad or truncated files leave a buffer with no data. Declared sizes are cut to what
 * the file holds, LoadWavBuffer writes its outputs only as far as it parses, and the last Release
 * frees the data. Hand-worked samples pin the ADPCM decoder exactly, while an encoded tone checks
 * it only within an error bound.
 */
#include "engine/sound/SoundBuffer.h"

#include "formats/ByteWriter.h"
#include "formats/Tone.h"
#include "formats/WavWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using dv::SoundBuffer;
using dvfmt::WavWriter;

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kImaAdpcm = 17;

// Offsets in a file as WavWriter lays it out with a 16-byte "fmt ".
constexpr size_t kRiffSizeAt = 4;
// Past "RIFF", its size, "WAVE" and the "fmt " tag: 4 * 4 = 16.
constexpr size_t kFmtSizeAt = 16;
// 12 bytes of RIFF header, 8 of fmt header, 16 of fmt body and the 4-byte "data" tag: 40.
constexpr size_t kDataSizeAt = 40;

// Patches a copy, so one good file can seed many broken ones.
std::string Patch32(std::string bytes, size_t at, uint32_t value)
{
    dvfmt::Put32(bytes, at, value);
    return bytes;
}

// An IMA ADPCM block header for one channel.
std::string ImaHeader(int16_t predictor, uint8_t index)
{
    // Four bytes: the 16-bit predictor, the step index and a zero byte.
    return dvfmt::Le16(static_cast<uint16_t>(predictor)) + static_cast<char>(index) + '\0';
}

std::vector<int16_t> Samples(const SoundBuffer& buffer)
{
    // Half the byte count, rounded down; the empty check keeps memcpy away from a buffer with no
    // data.
    std::vector<int16_t> samples(buffer.GetDataSize() / 2);
    if (!samples.empty())
        std::memcpy(samples.data(), buffer.GetData(), samples.size() * 2);
    return samples;
}

class SoundBufferTest : public ::testing::Test {
protected:
    std::string Write(const std::string& bytes) { return m_dir.Write("clip.wav", bytes); }

    dvtest::TempDir m_dir;
};

// The first samples below are worked by hand from the step and index tables: for example the
// nibble 7 at index 0 (step 7) adds 0 + 7 + 3 + 1 = 11 and moves the index to 8.
TEST_F(SoundBufferTest, MonoImaAdpcmDecodesFourBlocksOfTwoHundredFiftySixInto4032Bytes)
{
    std::string data;
    data += ImaHeader(0, 0) + "\x07\x8F" + std::string(250, '\0');
    data += ImaHeader(32760, 200) + "\x07" + std::string(251, '\0');  // an index past 88 is taken as 88
    data += ImaHeader(-32760, 88) + "\x0F" + std::string(251, '\0');
    data += ImaHeader(-5, 0) + std::string(252, '\0');
    // Four blocks of 256 bytes, each with 4 bytes of header and 252 of nibbles.
    ASSERT_EQ(data.size(), 1024u);

    const SoundBuffer buffer(Write(WavWriter::Raw(kImaAdpcm, 1, 22050, 256, 4, data).Bytes()));
    // Each block's 252 bytes give 504 samples of 2 bytes, 1008 bytes, and four blocks give 4032.
    ASSERT_EQ(buffer.GetDataSize(), 4032u);
    EXPECT_EQ(buffer.GetFormat(), dv::kSoundFormatMono16);
    EXPECT_EQ(buffer.GetSampleRate(), 22050u);

    const std::vector<int16_t> s = Samples(buffer);
    // Block 0: 11, then nibble 0 at index 8 (step 16) adds 2; nibble 15 at index 7 (step 14)
    // takes 1 + 14 + 7 + 3 = 25; nibble 8 at index 15 (step 31) takes 3.
    EXPECT_EQ(s[0], 11);
    EXPECT_EQ(s[1], 13);
    EXPECT_EQ(s[2], -12);
    EXPECT_EQ(s[3], -15);
    // Each block yields 504 samples; the header's predictor only seeds the next one.
    EXPECT_EQ(s[504], 32767);   // clamped high
    EXPECT_EQ(s[1008], -32768);  // clamped low
    EXPECT_EQ(s[1512], -5);     // nibble 0 at step 7 adds 7 >> 3 = 0
}

TEST_F(SoundBufferTest, StereoImaAdpcmInterleavesEightSamplesOfEachSidePerGroup)
{
    std::string block = ImaHeader(100, 0) + ImaHeader(-100, 0);
    // Left nibbles fill the first four bytes after the headers and right nibbles the next four,
    // eight samples a side.
    block += std::string("\x07\x00\x00\x00", 4) + std::string("\x00\x00\x00\x00", 4);
    block += std::string(512 - block.size(), '\0');

    const SoundBuffer buffer(Write(WavWriter::Raw(kImaAdpcm, 2, 16000, 512, 4, block).Bytes()));
    // 504 bytes of nibbles give 504 frames of two 16-bit samples, 504 * 4 = 2016 bytes.
    ASSERT_EQ(buffer.GetDataSize(), (512u - 8u) * 4u);
    EXPECT_EQ(buffer.GetFormat(), dv::kSoundFormatStereo16);

    const std::vector<int16_t> s = Samples(buffer);
    // The left side repeats the mono start, 100 + 11 = 111 and then + 2 = 113; the right side's
    // zero nibbles at step 7 add 7 >> 3 = 0, so it stays at -100.
    EXPECT_EQ(s[0], 111);
    EXPECT_EQ(s[1], -100);
    EXPECT_EQ(s[2], 113);
    EXPECT_EQ(s[3], -100);
}

TEST_F(SoundBufferTest, ImaAdpcmDecodesWhatTheStandardEncoderWrote)
{
    // The writer keeps each block's first sample in its header, so decoded sample j of block b
    // is tone sample b * 505 + 1 + j.
    const std::vector<int16_t> tone = dvfmt::Tone(440, 200, 16000, 8000);
    const SoundBuffer buffer(Write(WavWriter::ImaAdpcmMono(tone, 16000, 256).Bytes()));
    const std::vector<int16_t> s = Samples(buffer);
    ASSERT_FALSE(s.empty());

    double error = 0;
    size_t compared = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Sample 504, the first of block 1, maps to tone sample 505 + 1 = 506.
        const size_t source = (i / 504) * 505 + 1 + i % 504;
        if (source >= tone.size())
            break;
        error += std::pow(s[i] - tone[source], 2);
        ++compared;
    }
    ASSERT_GT(compared, 3000u);
    // The root mean square error must stay under 5 percent of 8000, which is 400.
    EXPECT_LT(std::sqrt(error / compared), 8000 * 0.05);
}

TEST_F(SoundBufferTest, PcmLoadsAsStoredWhateverChunksAndFmtSizeSurroundIt)
{
    const std::vector<int16_t> tone = dvfmt::Tone(440, 10, 16000, 8000);
    struct Case {
        const char* what;
        WavWriter wav;
        uint8_t format;
        uint32_t rate;
    };
    const std::string bytes8(160, '\x40');
    const Case kCases[] = {
        {"16-bit mono", WavWriter::Pcm16(tone, 1, 16000), dv::kSoundFormatMono16, 16000},
        {"18-byte fmt and a LIST chunk", WavWriter::Pcm16(tone, 1, 22050).FmtSize(18).Chunk("LIST", "INFOISFT"),
         dv::kSoundFormatMono16, 22050},
        {"20-byte fmt", WavWriter::Pcm16(tone, 1, 16000).FmtSize(20), dv::kSoundFormatMono16, 16000},
        {"odd-sized chunk without a pad byte", WavWriter::Pcm16(tone, 1, 16000).Chunk("junk", "abc"),
         dv::kSoundFormatMono16, 16000},
        {"16-bit stereo", WavWriter::Pcm16(tone, 2, 44100), dv::kSoundFormatStereo16, 44100},
        {"8-bit mono", WavWriter::Raw(kPcm, 1, 8000, 1, 8, bytes8), dv::kSoundFormatMono8, 8000},
        {"8-bit stereo", WavWriter::Raw(kPcm, 2, 8000, 2, 8, bytes8), dv::kSoundFormatStereo8, 8000},
        {"6 channels count as mono", WavWriter::Raw(kPcm, 6, 8000, 6, 8, bytes8), dv::kSoundFormatMono8, 8000},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.wav.Bytes();
        const SoundBuffer buffer(Write(file));
        // The payload begins 8 bytes past the last "data" tag, after the tag and its 32-bit size.
        const std::string data = file.substr(file.rfind("data") + 8);
        ASSERT_EQ(buffer.GetDataSize(), data.size());
        EXPECT_EQ(std::memcmp(buffer.GetData(), data.data(), data.size()), 0);
        EXPECT_EQ(buffer.GetFormat(), c.format);
        EXPECT_EQ(buffer.GetSampleRate(), c.rate);
        EXPECT_EQ(buffer.GetRefCount(), 1u);
    }
}

TEST_F(SoundBufferTest, BadFilesGiveABufferWithoutData)
{
    const std::string good = WavWriter::Pcm16(dvfmt::Tone(440, 10, 16000, 8000), 1, 22050).Bytes();
    const std::string adpcmBlock = ImaHeader(0, 0) + std::string(252, '\x11');
    struct Case {
        const char* what;
        std::string bytes;
    };
    // In the oversized chunk case, offset 40 is the LIST chunk's size field, since LIST follows
    // the 16-byte fmt at 36.
    const Case kCases[] = {
        {"empty file", ""},
        {"shorter than the RIFF header", good.substr(0, 8)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"not WAVE", good.substr(0, 8) + "AVI " + good.substr(12)},
        {"RIFF size 0", Patch32(good, kRiffSizeAt, 0)},
        {"negative RIFF size", Patch32(good, kRiffSizeAt, 0x80000000u)},
        {"RIFF size ending the walk after fmt", Patch32(good, kRiffSizeAt, 16)},
        {"unsupported format tag", WavWriter::Pcm16({1, 2, 3}, 1, 22050).FormatTag(3).Bytes()},
        {"data before fmt", WavWriter::Pcm16({1, 2, 3}, 1, 22050).DataBeforeFmt().Bytes()},
        {"fmt shorter than its fields", Patch32(good, kFmtSizeAt, 14)},
        {"cut inside fmt", good.substr(0, 28)},
        {"cut inside the data chunk header", good.substr(0, 40)},
        {"chunk larger than the file before data",
         Patch32(WavWriter::Pcm16({1, 2, 3}, 1, 22050).Chunk("LIST", "INFO").Bytes(), 40, 0xFFFFFFF0u)},
        // Odd chunks are walked without a pad byte, so a padded file loses its step.
        {"odd chunk followed by a pad byte",
         WavWriter::Pcm16({1, 2, 3}, 1, 22050).Chunk("LIST", "abc").PadOddChunks().Bytes()},
        {"empty data chunk", WavWriter::Pcm16({}, 1, 22050).Bytes()},
        {"pcm data cut to nothing", Patch32(good, kDataSizeAt, 4096).substr(0, 44)},
        {"adpcm block align 4", WavWriter::Raw(kImaAdpcm, 1, 16000, 4, 4, adpcmBlock).Bytes()},
        {"adpcm block align 0", WavWriter::Raw(kImaAdpcm, 1, 16000, 0, 4, adpcmBlock).Bytes()},
        {"stereo adpcm block align 8", WavWriter::Raw(kImaAdpcm, 2, 16000, 8, 4, adpcmBlock).Bytes()},
        {"adpcm shorter than a block", WavWriter::Raw(kImaAdpcm, 1, 16000, 512, 4, adpcmBlock).Bytes()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const SoundBuffer buffer(Write(c.bytes));
        EXPECT_EQ(buffer.GetDataSize(), 0u);
        EXPECT_EQ(buffer.GetData(), nullptr);
        EXPECT_EQ(buffer.GetRefCount(), 1u);
    }
    // A missing file leaves the defaults: no data, 16000 Hz and mono 16-bit.
    const SoundBuffer missing(m_dir / "missing.wav");
    EXPECT_EQ(missing.GetDataSize(), 0u);
    EXPECT_EQ(missing.GetSampleRate(), 16000u);
    EXPECT_EQ(missing.GetFormat(), dv::kSoundFormatMono16);
}

TEST_F(SoundBufferTest, SizesBeyondTheFileAreCutToWhatItHolds)
{
    // Unchecked, these sizes would ask for gigabytes and read far past the file.
    const std::string pcm = WavWriter::Pcm16(dvfmt::Tone(440, 10, 16000, 8000), 1, 16000).Bytes();
    // 600 bytes at a block align of 256 hold 2 whole blocks with 88 bytes over, which are dropped.
    const std::string adpcm =
        WavWriter::Raw(kImaAdpcm, 1, 16000, 256, 4, std::string(600, '\x11')).Bytes();  // 2 whole blocks
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t size;
        bool pcm;
    };
    // Each whole ADPCM block's 252 bytes of nibbles give 504 samples, 1008 bytes, so two blocks
    // give 2016 however large the declared size; PCM cut to 101 bytes after the 44-byte header
    // keeps its odd length.
    const Case kCases[] = {
        {"pcm declaring 4 GB", Patch32(pcm, kDataSizeAt, 0xFFFFFFFFu), 320, true},
        {"pcm cut short", Patch32(pcm, kDataSizeAt, 4096).substr(0, 44 + 101), 101, true},
        {"adpcm declaring 4 GB", Patch32(adpcm, kDataSizeAt, 0xFFFFFFF0u), 2 * 252 * 4, false},
        {"adpcm cut inside its third block", Patch32(adpcm, kDataSizeAt, 1024), 2 * 252 * 4, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const SoundBuffer buffer(Write(c.bytes));
        ASSERT_EQ(buffer.GetDataSize(), c.size);
        if (c.pcm) {
            EXPECT_EQ(std::memcmp(buffer.GetData(), c.bytes.data() + 44, c.size), 0);
        }
    }
}

TEST_F(SoundBufferTest, ReaderWritesItsOutputsOnlyAsFarAsItGets)
{
    // data points at itself as a marker so that any write to it shows; size, rate and format start
    // at 7 for the same reason.
    void* data = &data;
    uint32_t size = 7;
    uint32_t rate = 7;
    uint8_t format = 7;

    // A missing file is never read, so rate keeps 7.
    SoundBuffer::LoadWavBuffer(m_dir / "missing.wav", &data, &size, &rate, &format);
    EXPECT_EQ(rate, 7u);

    SoundBuffer::LoadWavBuffer(Write(WavWriter::Pcm16({1, 2}, 2, 11025).DataBeforeFmt().Bytes()), &data, &size, &rate,
                               &format);
    EXPECT_EQ(data, static_cast<void*>(&data));
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(rate, 7u);  // data came first: the walk stopped there

    // The fmt chunk is read, so rate and format are written; the walk ends before the data.
    SoundBuffer::LoadWavBuffer(Write(Patch32(WavWriter::Pcm16({1, 2}, 2, 11025).Bytes(), kRiffSizeAt, 16)), &data,
                               &size, &rate, &format);
    EXPECT_EQ(size, 7u);
    EXPECT_EQ(rate, 11025u);
    EXPECT_EQ(format, dv::kSoundFormatStereo16);

    // Releasing a null buffer is called on its own; nothing is checked but that it returns.
    SoundBuffer::ReleaseWavBuffer(nullptr);
}

TEST_F(SoundBufferTest, LastReleaseFreesTheDataButLeavesTheBuffer)
{
    SoundBuffer buffer(Write(WavWriter::Pcm16({1, 2, 3, 4}, 1, 16000).Bytes()));
    // An added reference taken back leaves the count at 1 and the data in place.
    buffer.AddRef();
    buffer.Release();
    EXPECT_EQ(buffer.GetRefCount(), 1u);
    EXPECT_EQ(buffer.GetDataSize(), 8u);

    // The last release frees the data and zeroes the size, while the buffer object itself lives
    // on.
    buffer.Release();
    EXPECT_EQ(buffer.GetRefCount(), 0u);
    EXPECT_EQ(buffer.GetDataSize(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    buffer.Release();  // one release too many does not wrap the count
    EXPECT_EQ(buffer.GetRefCount(), 0u);
}

}  // namespace
