// ".wav" files through the sound buffer's reader: PCM kept as stored, IMA ADPCM decoded, and
// every byte the buffer claims read back.
// Input: the file.

#include "engine/sound/SoundBuffer.h"
#include "formats/Tone.h"
#include "formats/WavWriter.h"
#include "tests/fuzz/FuzzHarness.h"

namespace dvfuzz {

// Seeds span stored PCM at two widths and channel counts, IMA ADPCM with a normal and a short
// block and wider fmt chunk, and a file with an extra chunk, data before fmt and padded odd
// chunks.
std::vector<Seed> MakeSeeds()
{
    using dvfmt::Tone;
    using dvfmt::WavWriter;
    const std::vector<int16_t> tone = Tone(440, 20, 16000, 8000);
    return {
        {"pcm16-mono", WavWriter::Pcm16(tone, 1, 16000).Bytes()},
        {"pcm16-stereo", WavWriter::Pcm16(Tone(440, 10, 22050, 8000, 2), 2, 22050).Bytes()},
        {"pcm8", WavWriter::Raw(1, 1, 8000, 1, 8, std::string("\x80\x90\xa0\x70\x60", 5)).Bytes()},
        {"adpcm", WavWriter::ImaAdpcmMono(tone, 16000, 256).Bytes()},
        {"adpcm-short-block",
         WavWriter::ImaAdpcmMono(Tone(440, 3, 16000, 8000), 16000, 36).FmtSize(20).Bytes()},
        {"extra-chunks", WavWriter::Pcm16(tone, 1, 16000)
                             .Chunk("LIST", "INFO")
                             .DataBeforeFmt()
                             .PadOddChunks()
                             .Bytes()},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    // The whole input becomes the file, written under a title path because the buffer loads from a
    // file, not from memory.
    dv::SoundBuffer buffer(WriteTitleFile("Audio/fuzz.wav", Input(data, size).Rest()));
    // Data may be null after a refused file, so the loop stops at once; otherwise every claimed
    // byte is read, exposing a size larger than what is held.
    const auto* bytes = static_cast<const uint8_t*>(buffer.GetData());
    uint32_t sum = buffer.GetFormat() + buffer.GetSampleRate();
    for (uint32_t i = 0; bytes != nullptr && i < buffer.GetDataSize(); ++i)
        sum += bytes[i];
    // Volatile keeps the sum, and so the reads, from being optimised away.
    volatile uint32_t sink = sum;
    (void)sink;
    buffer.Release();
    return 0;
}
