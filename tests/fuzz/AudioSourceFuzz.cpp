// ".ogg" files through the audio stand-in: opened, decoded and resampled by a voice that plays
// them twice, so the end of the stream and the rewind to its start are both reached.
// Input: u8 flags (1: leave the page checksums as they are), then the file. Without the flag the
// harness rewrites each whole page's checksum first, so that changed bytes reach the decoder
// instead of stopping at the container's check.

#include "formats/OggWriter.h"
#include "formats/Tone.h"
#include "tablet/AudioSource.h"
#include "tablet/AudioVoice.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempDir.h"

#include <array>
#include <cstring>

namespace dvfuzz {

namespace {

using namespace Tovarin::Kessa;

// A few seconds of the mix: longer streams are played up to there.
constexpr uint32_t kBlockFrames = kAudioMixRate / 100;
constexpr uint32_t kMaxBlocks = 400;

constexpr size_t kPageHeaderSize = 27;
constexpr size_t kChecksumAt = 22;
constexpr size_t kSegmentCountAt = 26;

// The container's CRC-32: polynomial 0x04c11db7, most significant bit first, no reflection.
uint32_t PageChecksum(const uint8_t* bytes, size_t size)
{
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            table[i] = r;
        }
        return table;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ kTable[((crc >> 24) ^ bytes[i]) & 0xff];
    return crc;
}

void FixPageChecksums(std::string& file)
{
    auto* bytes = reinterpret_cast<uint8_t*>(file.data());
    size_t at = file.find("OggS");
    while (at != std::string::npos && file.size() - at >= kPageHeaderSize) {
        const size_t segments = bytes[at + kSegmentCountAt];
        size_t length = kPageHeaderSize + segments;
        for (size_t i = 0; i < segments && at + kPageHeaderSize + i < file.size(); ++i)
            length += bytes[at + kPageHeaderSize + i];
        if (length > file.size() - at) {
            at = file.find("OggS", at + 1);
            continue;
        }
        std::memset(bytes + at + kChecksumAt, 0, 4);
        const uint32_t crc = PageChecksum(bytes + at, length);
        for (int i = 0; i < 4; ++i)
            bytes[at + kChecksumAt + i] = uint8_t(crc >> (8 * i));
        at = file.find("OggS", at + length);
    }
}

std::string Encode(const std::vector<int16_t>& samples, uint32_t channels, uint32_t rate,
                   float quality)
{
    const dvtest::TempDir dir;
    const std::string path = dir / "seed.ogg";
    dvfmt::WriteOgg(path, samples, channels, rate, quality);
    return std::string(1, '\0') + dvtest::ReadFile(path);
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dvfmt::Tone;
    return {
        {"mono-16000", Encode(Tone(1000, 100, 16000, 8000), 1, 16000, 0.6f)},
        {"stereo-44100", Encode(Tone(440, 60, 44100, 12000, 2), 2, 44100, 0.2f)},
        {"mono-22050-low", Encode(Tone(300, 40, 22050, 4000), 1, 22050, 0.0f)},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const bool keepChecksums = (input.Byte() & 1) != 0;
    std::string file = input.Rest();
    if (!keepChecksums)
        FixPageChecksums(file);

    std::unique_ptr<CAudioSource> source =
        OpenOggAudioSource(WriteTitleFile("Audio/fuzz.ogg", file));
    if (source == nullptr)
        return 0;
    const tAudioStart twice = {kAudioVolumeFull, 100, 0, nullptr, 2, kAudioOptionLooped};
    CAudioVoice voice(std::move(source), "fuzz", twice);
    std::vector<int32_t> mix(2 * kBlockFrames);
    for (uint32_t block = 0;
         block < kMaxBlocks && voice.Mix(mix.data(), kBlockFrames, kAudioVolumeFull); ++block) {
    }
    return 0;
}
