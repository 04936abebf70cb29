// Level text: every element dispatched to a reader that takes numbers and words from the stream
// as the game's element readers do, and looks the words up as asset names, refusing the unsafe
// ones first. A name that passes the check is found as given or inside the title's folders,
// never above them.
// Input: the file.

#include "engine/core/Hash.h"
#include "engine/core/LevelLoader.h"
#include "engine/core/PathRegistry.h"
#include "formats/LevelTextWriter.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/TempTablet.h"

#include <filesystem>

namespace dvfuzz {

namespace {

// Element readers by id: two numbers, a number and a name, a name, or no fields.
void ReadElement(void*, dv::LevelLoader*, unsigned long id, std::istringstream& stream)
{
    int32_t number = 0;
    std::string name;
    switch (id % 4) {
    case 0: stream >> number >> number; return;
    case 1: stream >> number >> name; break;
    case 2: stream >> name; break;
    default: return;
    }
    if (!stream || !dv::PathRegistry::IsSafeAssetName(name))
        return;
    std::string found;
    if (!dv::PathRegistry::sm_pInstance->FindFile(dv::PathRegistry::sm_pInstance->m_levelsPaths,
                                                  name, found))
        return;
    if (found == name)
        return;  // a name that exists as given wins over the list
    namespace fs = std::filesystem;
    const std::string title = fs::weakly_canonical(Tablet().TitlePath()).string() + "/";
    if (fs::weakly_canonical(found).string().compare(0, title.size(), title) != 0)
        __builtin_trap();
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    using dvfmt::LevelText;
    const uint32_t arena = dv::HashString("Arena") & ~3u;
    return {
        {"elements", LevelText()
                         .Element(arena + 1, {"3", "Sky"})
                         .Element(4, {"10", "-20"})
                         .Element(2, {"Fuzz.txt"})
                         .Element(7)
                         .Text()},
        {"no-final-break",
         LevelText().Element(6, {"Hills"}).Element(5, {"1", "Levels"}).Text(false)},
        {"stray-words",
         LevelText().Element(1, {"2", "x"}).Raw("\t  word 12\n99999999999 3\n").Text()},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    const std::string path = WriteTitleFile("Levels/Fuzz.txt", Input(data, size).Rest());
    dv::LevelLoader loader(nullptr, &ReadElement);
    loader.Load(path);
    return 0;
}
