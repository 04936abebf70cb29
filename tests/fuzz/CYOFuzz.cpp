// The curriculum counts file "CYOData.bin" and its ".bak" twin, of any length and content, read
// for a word list of the tablet given as its list file (also of any content). The drill either
// takes stored counts that match the list or rebuilds them; every word it hands out is an item of
// the list, a right answer never counts past the completion parameter, and what is stored is what
// the next drill reads back unchanged.
// Input: u8 flags (1: the main file exists, 2: the twin exists), the list file as a part, the
// main file as a part, then the twin.

#include "formats/CurriculumListWriter.h"
#include "formats/CyoDataWriter.h"
#include "framework/scene/CYO.h"
#include "tablet/Cyo.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempTablet.h"

#include <cstring>

namespace dvfuzz {

namespace {

constexpr const char* kListId = "WORDS-01";
// Larger lists only take longer to write.
constexpr uint32_t kMaxItems = 64;

std::string Header(uint8_t flags) { return std::string{char(flags)}; }

std::string ListText(uint32_t completion, uint32_t items, int masteredEvery)
{
    dvfmt::CurriculumList list;
    list.Id(kListId).Completion(completion);
    for (uint32_t i = 0; i < items; ++i)
        list.Item("word" + std::to_string(i), "QV_word" + std::to_string(i),
                  masteredEvery > 0 && i % masteredEvery == 0);
    return list.Text();
}

std::string Counts(uint32_t items, uint32_t count, int masteredEvery)
{
    dvfmt::CyoDataFile file;
    for (uint32_t i = 0; i < items; ++i)
        file.Record("word" + std::to_string(i), "QV_word" + std::to_string(i), i, count,
                    masteredEvery > 0 && i % masteredEvery == 0);
    return file.Bytes();
}

std::string Path() { return Tablet().LocalDataPath() + dvfmt::CyoDataFile::kName; }

bool SameRecord(const dvfw::CYOStoreData& a, const dvfw::CYOStoreData& b)
{
    return a.index == b.index && std::strncmp(a.value, b.value, sizeof a.value) == 0 &&
           std::strncmp(a.audio, b.audio, sizeof a.audio) == 0;
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    const std::string list = ListText(2, 6, 3);
    const std::string counts = Counts(6, 1, 3);
    return {
        {"both", Header(3) + Part(list) + Part(counts) + Counts(6, 0, 3)},
        {"main-only", Header(1) + Part(list) + Part(counts)},
        {"twin-only", Header(2) + Part(list) + Part("") + counts},
        {"short", Header(3) + Part(list) + Part(counts.substr(0, 700)) + counts + "x"},
        {"another-list", Header(1) + Part(ListText(3, 5, 0)) + Part(counts)},
        {"unterminated", Header(1) +
                             Part("Id=WORDS-01\nCompletion=1\nItem=" + std::string(20, 'v') + "|" +
                                  std::string(120, 'a') + "|0\n") +
                             Part(dvfmt::CyoDataFile()
                                      .Record(std::string(20, 'v'), std::string(120, 'a'), 0, 0, 0)
                                      .Bytes())},
        {"no-list", Header(3) + Part("") + Part(counts) + counts},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint8_t flags = input.Byte();
    const std::string list = input.Part();
    const std::string main = input.Part();
    const std::string twin = input.Rest();

    Tablet();
    const Kro::tPlayerID player = Kro::CSystem().GetCurrentPlayerID();
    Kro::CCyo::Reset();
    WriteFile(Kro::CCyo::ListPath(player, Kro::CCyo::kWordList), list);
    WriteBackedUpFiles(Path(), flags, main, twin);
    if (Kro::CCyo(Kro::CCyo::kWordList).size() > kMaxItems)
        return 0;

    uint32_t counts[kMaxItems] = {};
    {
        dvfw::CYO cyo(kListId);
        const uint32_t n = cyo.GetItemCount();
        const uint32_t completion = cyo.GetCompletionParam();
        Check(cyo.GetState() != dvfw::CYO::eReady || cyo.ValidateStoreData());
        for (uint32_t draw = 0; draw < 2 * n + 2; ++draw) {
            const dvfw::CYOStoreData word = cyo.GetNextWordData();
            Check(cyo.GetState() != dvfw::CYO::eReady ||
                  (word.index < n && SameRecord(word, cyo.GetItems()[word.index])));
            const uint32_t before = cyo.GetData().GetWordCACount(word.index);
            cyo.CurrWordSpelledCorrectly();
            const uint32_t after = cyo.GetData().GetWordCACount(word.index);
            Check(after == before || (after == before + 1 && after <= completion));
        }
        // Counts made for another list are rebuilt by every drill.
        if (cyo.GetState() != dvfw::CYO::eReady || cyo.GetID() != kListId)
            return 0;
        Check(dvtest::ReadFile(Path()).size() == n * sizeof(dvfw::CYOStoreData));
        for (uint32_t i = 0; i < n; ++i)
            counts[i] = cyo.GetData().GetWordCACount(i);
    }

    const dvfw::CYO again(kListId);
    Check(again.GetState() == dvfw::CYO::eReady || again.GetState() == dvfw::CYO::eAllMastered);
    if (again.GetState() == dvfw::CYO::eReady) {
        Check(!again.WasReset());
        for (uint32_t i = 0; i < again.GetItemCount(); ++i)
            Check(again.GetData().GetWordCACount(i) == counts[i]);
    }
    return 0;
}
