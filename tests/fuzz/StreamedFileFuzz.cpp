// Chunked files: the header, chunk table and static block checked at load, then chunks read
// whole or through a few reference-counted slots until the slots run out, and given back.
// Input: u8 slots asked for (mod 5; 0 holds the whole file), then the file.

#include "engine/core/LittleEndian.h"
#include "engine/core/StreamedFile.h"
#include "formats/ChunkedFileWriter.h"
#include "tests/fuzz/FuzzHarness.h"

#include <algorithm>

namespace dvfuzz {

namespace {

constexpr uint32_t kMaxChunks = 64;

// A chunk's stored size as the file's table gives it (the reader hands out no sizes).
uint32_t StoredSize(const std::string& file, uint32_t id)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    const uint64_t table = dv::ReadLE32(bytes + 16);
    const uint64_t at = table + uint64_t(id) * dv::ChunkedFileHeader::kEntrySize + 4;
    return at + 4 <= file.size() ? dv::ReadLE32(bytes + at) : 0;
}

uint32_t Touch(const unsigned char* bytes, uint32_t count)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < count; ++i)
        sum += bytes[i];
    return sum;
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dvfmt::ChunkedFileWriter;
    std::vector<Seed> seeds;
    const ChunkedFileWriter kinds[] = {
        ChunkedFileWriter().Chunks(6, 40).Static("world"),
        ChunkedFileWriter().Compressed().Chunks(5, 120).Static("compressed world"),
        ChunkedFileWriter().Chunk("").Chunk("a").Chunk(""),
        ChunkedFileWriter().Compressed().Chunk("one chunk"),
    };
    for (uint32_t kind = 0; kind < 4; ++kind) {
        for (const uint8_t slots : {0, 2}) {
            seeds.push_back({"kind" + std::to_string(kind) + "-slots" + std::to_string(slots),
                             std::string(1, char(slots)) + kinds[kind].Bytes()});
        }
    }
    return seeds;
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint32_t slots = input.Byte() % 5;
    const std::string bytes = input.Rest();

    dv::StreamedFile file;
    file.Load(WriteTitleFile("Worlds/fuzz.render", bytes), slots);
    if (!file.IsLoaded())
        return 0;
    uint32_t sum =
        file.GetStaticData() != nullptr ? Touch(file.GetStaticData(), file.GetStaticSize()) : 0;
    const uint32_t chunks = std::min(file.GetChunkCount(), kMaxChunks);
    const uint32_t slotSize = dv::ReadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + 24);
    // Held on to until the slots run out, then all given back: the cache's worst case.
    std::vector<uint32_t> held;
    for (uint32_t id = 0; id < chunks; ++id) {
        const unsigned char* chunk = file.LoadChunk(id);
        if (chunk == nullptr)
            continue;
        held.push_back(id);
        sum += Touch(chunk, file.IsWholeFile() ? StoredSize(bytes, id) : slotSize);
        if (file.GetLoadedChunk(id) != nullptr && file.LoadChunk(id) != chunk)
            __builtin_trap();  // a chunk in use keeps its slot
        if (!file.IsWholeFile())
            file.ReleaseChunk(id);
    }
    for (const uint32_t id : held)
        file.ReleaseChunk(id);
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
