// Backed-up blob files: a main file and its ".bak" twin of any length and content, read into a
// blob, which is then changed and written back, with or without an owner's check of content.
// What is read comes whole from a valid one of the two files, only valid content reaches the
// twin, a read replaces a valid twin only with checked content, and what is written is what the
// next read gives.
// Input: u8 flags (1: the main file exists, 2: the twin exists, 4: the owner refuses content
// whose first byte is odd), u16 blob size (at most 4096), the main file as a part, then the twin.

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
        {"main-refused", Header(7, 64) + Part(Blob(64, 'c')) + older},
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

    const bool checked = (flags & 4) != 0;
    const auto valid = [&](const std::string& content) {
        return content.size() == blobSize && (!checked || blobSize == 0 || (content[0] & 1) == 0);
    };
    dv::BackupFile::ContentCheck check;
    if (checked) {
        check = [blobSize](const void* content) {
            return blobSize == 0 || (*static_cast<const char*>(content) & 1) == 0;
        };
    }

    std::string blob(blobSize, '\x5a');
    dv::BackupFile file(path, blobSize, blob.data(), check);
    const bool read = file.Read();
    const bool fromMain = (flags & 1) && valid(main);
    Check(read == (fromMain || ((flags & 2) && valid(twin))));
    if (read) {
        Check(blob == (fromMain ? main : twin));
        Check(dvtest::ReadFile(path) == blob);  // a main file rebuilt from the twin
    } else {
        Check(blob == std::string(blobSize, '\x5a'));
    }
    // Unchecked content never replaces a twin of the right length.
    const bool twinSized = (flags & 2) && twin.size() == blobSize;
    const bool twinRefreshed = fromMain && (checked || !twinSized);
    Check(dvtest::ReadFile(path + ".bak") == (twinRefreshed ? main : (flags & 2) ? twin : ""));

    // A main file exists now when it did before or was rebuilt from the twin.
    const bool mainExists = (flags & 1) || read;
    const std::string before = dvtest::ReadFile(path);
    const std::string twinBefore = dvtest::ReadFile(path + ".bak");
    for (char& c : blob)
        c = char(c ^ 2);  // the first byte keeps its parity: the owner accepts what it writes
    if (!file.Write())
        return 0;
    Check(dvtest::ReadFile(path) == blob);
    // Only valid content goes to the twin: the main file's previous content, or nothing.
    Check(dvtest::ReadFile(path + ".bak") == (mainExists && valid(before) ? before : twinBefore));

    std::string again(blobSize, '\0');
    dv::BackupFile reread(path, blobSize, again.data(), check);
    Check(reread.Read() && again == blob);
    return 0;
}
