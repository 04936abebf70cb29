// Backed-up blob files: a main file and its ".bak" twin of any length and content, read into a
// blob, which is then changed and written back. What is read comes whole from one of the two
// files, and what is written is what the next read gives.
// Input: u8 flags (1: the main file exists, 2: the twin exists), u16 blob size (at most 4096),
// the main file as a part, then the twin.

#include "engine/core/BackupFile.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <cstdio>

namespace dvfuzz {

namespace {

constexpr uint32_t kMaxBlob = 4096;

std::string Header(uint8_t flags, uint16_t blobSize)
{
    return std::string{char(flags), char(blobSize & 0xff), char(blobSize >> 8)};
}

std::string Blob(size_t size, char first)
{
    std::string blob(size, '\0');
    for (size_t i = 0; i < size; ++i)
        blob[i] = char(first + i * 7);
    return blob;
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    const std::string save = Blob(64, 'a');
    const std::string older = Blob(64, 'b');
    return {
        {"both", Header(3, 64) + Part(save) + older},
        {"main-only", Header(1, 64) + Part(save)},
        {"twin-only", Header(2, 64) + Part("") + older},
        {"main-short", Header(3, 64) + Part(save.substr(0, 10)) + older},
        {"both-wrong-size", Header(3, 64) + Part(save + "x") + older.substr(1)},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint8_t flags = input.Byte();
    const uint32_t blobSize = (input.Byte() | uint32_t(input.Byte()) << 8) % (kMaxBlob + 1);
    const std::string main = input.Part();
    const std::string twin = input.Rest();

    const std::string path = Tablet().LocalDataPath() + "save.dat";
    WriteBackedUpFiles(path, flags, main, twin);

    std::string blob(blobSize, '\x5a');
    dv::BackupFile file(path, blobSize, blob.data());
    const bool read = file.Read();
    if (read) {
        const bool fromMain = (flags & 1) && main.size() == blobSize;
        Check(blob == (fromMain ? main : twin));
        Check(dvtest::ReadFile(path) == blob);  // a main file rebuilt from the twin
    } else {
        Check(blob == std::string(blobSize, '\x5a'));
    }

    const std::string before = dvtest::ReadFile(path);
    for (char& c : blob)
        c = char(~c);
    if (!file.Write())
        return 0;
    Check(dvtest::ReadFile(path) == blob);
    if (read && blobSize > 0)
        Check(dvtest::ReadFile(path + ".bak") == before);  // the previous content went to the twin

    std::string again(blobSize, '\0');
    dv::BackupFile reread(path, blobSize, again.data());
    Check(reread.Read() && again == blob);
    return 0;
}
