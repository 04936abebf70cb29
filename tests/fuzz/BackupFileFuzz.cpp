// Backed-up blob files: a main file and its ".bak" twin of any length and content, asked about,
// read into a blob, which is then changed and written back, with or without an owner's check
// that grades content. A question writes nothing; what is read comes whole from the
// better-graded valid file (the main file on a tie), a read replaces a valid twin only with
// content of the top grade, a write moves the main file to the twin only when it is graded at
// least as well, and the next read gives what was written unless the twin is better graded.
// Input: u8 flags (1: the main file exists, 2: the twin exists, 4: the owner grades content by
// its first byte's low two bits: 0 refused, 1 unchecked, 2 partly, 3 wholly), u16 blob size (at
// most 4096), the main file as a part, then the twin.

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
        {"main-refused", Header(7, 64) + Part(Blob(64, 'd')) + older},
        {"main-partly-twin-wholly", Header(7, 64) + Part(Blob(64, 'b')) + Blob(64, 'c')},
        {"main-unchecked-twin-partly", Header(7, 64) + Part(Blob(64, 'a')) + older},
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
    using Grade = dv::BackupFile::Grade;
    const auto gradeOf = [&](const std::string& content) {
        if (!checked)
            return Grade::kUnchecked;
        return blobSize == 0 ? Grade::kWholly : Grade(content[0] & 3);
    };
    // -1 for no record: missing, of another length or refused.
    const auto rank = [&](bool exists, const std::string& content) {
        if (!exists || content.size() != blobSize || gradeOf(content) == Grade::kRefused)
            return -1;
        return int(gradeOf(content));
    };
    const int top = int(checked ? Grade::kWholly : Grade::kUnchecked);
    dv::BackupFile::ContentCheck check;
    if (checked) {
        check = [blobSize](const void* content) {
            return blobSize == 0 ? Grade::kWholly : Grade(*static_cast<const char*>(content) & 3);
        };
    }

    const int mainRank = rank(flags & 1, main);
    const int twinRank = rank(flags & 2, twin);
    const bool fromMain = mainRank >= 0 && (mainRank == top || mainRank >= twinRank);
    const bool read = fromMain || twinRank >= 0;
    const std::string expected = !read ? std::string(blobSize, '\x5a') : fromMain ? main : twin;

    // The question gives the same and writes nothing.
    std::string asked(blobSize, '\x5a');
    dv::BackupFile question(path, blobSize, asked.data(), check);
    Check(question.ReadOnly() == read && asked == expected);
    Check(dvtest::ReadFile(path) == ((flags & 1) ? main : ""));
    Check(dvtest::ReadFile(path + ".bak") == ((flags & 2) ? twin : ""));

    std::string blob(blobSize, '\x5a');
    dv::BackupFile file(path, blobSize, blob.data(), check);
    Check(file.Read() == read && blob == expected);
    if (read)
        Check(dvtest::ReadFile(path) == blob);  // a main file rebuilt from the twin
    // Only content of the top grade replaces a valid twin.
    const bool twinRefreshed = fromMain && (mainRank == int(Grade::kWholly) || twinRank < 0);
    Check(dvtest::ReadFile(path + ".bak") == (twinRefreshed ? main : (flags & 2) ? twin : ""));

    // A main file exists now when it did before or was rebuilt from the twin.
    const bool mainExists = (flags & 1) || read;
    const std::string before = dvtest::ReadFile(path);
    const std::string twinBefore = dvtest::ReadFile(path + ".bak");
    const bool twinExists = (flags & 2) || twinRefreshed;
    for (char& c : blob)
        c = char(c ^ 4);  // the low bits keep their grade: the owner does not refuse what it writes
    if (!file.Write())
        return 0;
    Check(dvtest::ReadFile(path) == blob);
    // The main file's previous content goes to the twin when it is graded at least as well.
    const int beforeRank = rank(mainExists, before);
    const int twinBeforeRank = rank(twinExists, twinBefore);
    const bool moved = beforeRank >= 0 && (beforeRank == top || beforeRank >= twinBeforeRank);
    const std::string twinAfter = moved ? before : twinBefore;
    Check(dvtest::ReadFile(path + ".bak") == twinAfter);

    std::string again(blobSize, '\0');
    dv::BackupFile reread(path, blobSize, again.data(), check);
    const int writtenRank = rank(true, blob);
    const int twinAfterRank = rank(moved || twinExists, twinAfter);
    const bool mainWins = writtenRank == top || writtenRank >= twinAfterRank;
    Check(reread.Read() && again == (mainWins ? blob : twinAfter));
    return 0;
}
