// The host's script of timed inputs: any text is either refused with a line number, keeping
// nothing, or gives events whose frames, positions, buttons and checks are all ones the host can
// apply, and a starting save of the save file's size.
// Input: the script.

#include "host/InputScript.h"
#include "tests/fuzz/FuzzHarness.h"

#include <sstream>

namespace dvfuzz {

std::vector<Seed> MakeSeeds()
{
    return {
        {"every-command", "# a tap\n2 touch 10 20\n3 move 319 239 # edge\n4 release\n"
                          "3 press A\n5 release Hint\n6 screenshot\n"},
        {"bad-line", "1 touch 1 1\n2 press Z\n"},
        {"tour", "\xef\xbb\xbfsave storyWing[0].step 1\nsave toolUnlocked[2] 1\n300 screenshot\n300 loaded M1_Background\n"},
        {"no-final-break", "  7   press   pause"},
    };
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using dvfuzz::Check;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    host::InputScript script;
    std::string error;
    if (!script.Parse(in, "fuzz", error)) {
        Check(error.compare(0, 5, "fuzz:") == 0 && script.IsEmpty() && script.StartingSave() == nullptr);
        return 0;
    }
    const dvfmt::SaveFileWriter* save = script.StartingSave();
    Check(save == nullptr || save->Bytes().size() == dvfmt::SaveFileWriter::kSize);
    uint32_t last = 0;
    for (const host::ScriptEvent& event : script.Take(UINT32_MAX)) {
        Check(event.frame >= 1 && event.frame >= last && event.x < 320 && event.y < 240);
        const bool button = event.kind == host::ScriptEvent::kPress || event.kind == host::ScriptEvent::kReleaseButton;
        Check(button == (event.button != 0));
        Check((event.kind == host::ScriptEvent::kLoaded) == !event.animation.empty());
        last = event.frame;
    }
    return 0;
}
