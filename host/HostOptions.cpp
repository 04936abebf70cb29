/*
 * Reads the command line into HostOptions. It first resets the options to their defaults, with the
 * game library from a build-time macro and the root from the environment. Each argument must match
 * a name in a table exactly: a flag entry sets a field, and a value entry takes the next argument
 * through a parser that checks it. When the arguments are done, the package id and the player are
 * checked as a whole. An option given twice keeps its last value. UsageText builds the help and
 * appends the window's key list from KeysHelp.
 */
#include "host/HostOptions.h"

#include "host/HostWindow.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>

#ifndef DV_HOST_DEFAULT_GAME
// A build may define its own library name; without one, the host looks for this file name.
#define DV_HOST_DEFAULT_GAME "libgame.so"
#endif

namespace host {

namespace {

// The whole text must be one base-10 number inside [low, high], and out is left untouched on any
// failure. For example, "33" with 1..1000 gives 33. "33ms" stops at 'm' before the end and fails.
// "" fails through the '\0' test. A value too big for T fails through the from_chars error. For an
// unsigned T, "-1" is not a number at all and fails.
template <typename T>
bool ParseNumber(const char* text, T low, T high, T& out)
{
    const char* end = text + std::strlen(text);
    T value{};
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || *text == '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

// Only absolute values are used, and XDG_DATA_HOME comes before HOME. With HOME=/home/u and no
// XDG_DATA_HOME, the result is /home/u/.local/share/drawing-game-host. With neither set, it is a
// folder of that name under the current directory.
std::string DefaultRoot()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return std::string(data) + "/drawing-game-host";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/drawing-game-host";
    return "drawing-game-host";
}

// A package id names one folder among the downloads: never a path.
bool IsPackageId(const std::string& id)
{
    // The id is joined under a downloads folder, so either separator, ".", or ".." would reach
    // outside that one folder.
    return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, HostOptions& out, std::string& error)
{
    // Resetting first keeps values from an earlier use of out from surviving into this parse.
    out = HostOptions();
    out.gamePath = DV_HOST_DEFAULT_GAME;
    out.root = DefaultRoot();

    using Flag = std::function<void()>;
    using Value = std::function<bool(const char*)>;
    // The field is assigned before the check. An empty value still fails the whole parse, so the
    // empty text never reaches a run.
    const auto text = [](std::string& field) { return Value([&field](const char* v) { field = v; return !field.empty(); }); };
    // Builds a uint32_t parser bounded to [low, high] for the given field.
    const auto number = [](uint32_t& field, uint32_t low, uint32_t high) {
        return Value([&field, low, high](const char* v) { return ParseNumber<uint32_t>(v, low, high, field); });
    };
    struct Option {
        const char* name;
        Flag flag;    // options without a value
        Value value;  // options with one
    };
    // Each entry has exactly one of flag and value set. The lambdas capture out by reference,
    // which is only valid while this function runs, and the table lives only that long.
    const Option options[] = {
        {"--help", [&] { out.help = true; }, nullptr},
        {"-h", [&] { out.help = true; }, nullptr},
        {"--headless", [&] { out.mode = HostOptions::Mode::kHeadless; }, nullptr},
        {"--window", [&] { out.mode = HostOptions::Mode::kWindow; }, nullptr},
        {"--manual-clock", [&] { out.clock = HostOptions::Clock::kManual; }, nullptr},
        {"--real-clock", [&] { out.clock = HostOptions::Clock::kReal; }, nullptr},
        {"--cheats", [&] { out.cheats = true; }, nullptr},
        {"--game", nullptr, text(out.gamePath)},
        {"--root", nullptr, text(out.root)},
        {"--title", nullptr, text(out.titlePath)},
        {"--sounds", nullptr, text(out.soundsPath)},
        {"--players", nullptr, text(out.playersPath)},
        {"--downloads", nullptr, text(out.downloadsPath)},
        {"--package", nullptr, text(out.packageId)},
        {"--png-dir", nullptr, text(out.pngDir)},
        {"--shot-dir", nullptr, text(out.shotDir)},
        {"--script", nullptr, text(out.scriptPath)},
        {"--record-audio", nullptr, text(out.audioWav)},
        {"--player", nullptr, [&](const char* v) { return ParseNumber<int32_t>(v, INT32_MIN, INT32_MAX, out.player); }},
        {"--grade", nullptr, [&](const char* v) { return ParseNumber<int32_t>(v, 0, 254, out.grade); }},
        {"--frames", nullptr, number(out.frames, 1, UINT32_MAX - 1)},
        {"--frame-ms", nullptr, number(out.frameMs, 1, 1000)},
        {"--scale", nullptr, number(out.scale, 1, 8)},
        {"--png-every", nullptr, number(out.pngEvery, 1, UINT32_MAX)},
        {"--slow-frames", nullptr,
         [&](const char* v) { return ParseNumber<int32_t>(v, 0, 60000, out.slowFrameMs); }},
    };

    // Starts at 1 to skip the program's own name.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const Option* found = nullptr;
        // A linear scan over the table. The names are all distinct, so at most one entry matches.
        for (const Option& option : options) {
            if (std::strcmp(option.name, arg) == 0)
                found = &option;
        }
        if (found == nullptr) {
            error = std::string("unknown option ") + arg + " (see --help)";
            return false;
        }
        // A std::function built from nullptr is empty, so only flag entries take this branch.
        if (found->flag) {
            found->flag();
            continue;
        }
        // A value option given as the last argument has nothing to read.
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        // The ++i consumes the value so it is not read again as an option. A value is taken as
        // written, so "--root --window" sets the root to "--window".
        if (!found->value(argv[++i])) {
            error = std::string("bad value for ") + arg + ": \"" + argv[i] + "\"";
            return false;
        }
    }
    // An empty package id means no package and is accepted.
    if (!out.packageId.empty() && !IsPackageId(out.packageId)) {
        error = "--package takes a package id, not a path: \"" + out.packageId + "\"";
        return false;
    }
    // Another id would name a player folder the tablet never makes.
    if (out.player < HostOptions::kLowestPlayer || out.player > HostOptions::kHighestPlayer) {
        // The --player parser accepts any int32_t, so an out-of-range player such as "--player 5"
        // parses and is only rejected by this message. --grade, by contrast, cannot be set back to
        // -1 from the command line.
        error = "--player takes a player the tablet has, 0, 1 or 2, or a guest, -1 or 3: \"" +
                std::to_string(out.player) + "\"";
        return false;
    }
    return true;
}

// The last lines come from KeysHelp, whose key names are SDL's own scancode names.
std::string UsageText()
{
    return std::string(
               "Usage: host [options]\n"
               "Loads the game library and plays it as the tablet's application manager does.\n"
               "\n"
               "Game and folders:\n"
               "  --game PATH         the game library (default: the one built beside the host)\n"
               "  --root DIR          the tablet's own folders (made when missing;\n"
               "                      default: $XDG_DATA_HOME or ~/.local/share, /drawing-game-host)\n"
               "  --title DIR         the title's installation folder, its assets (default: ROOT/Title)\n"
               "  --sounds DIR        the tablet's built-in sounds (default: ROOT/Sounds)\n"
               "  --players DIR       every player's files, PLAYER/PACKAGE/ inside (default: ROOT/Players)\n"
               "  --downloads DIR     every player's packages, PLAYER/ inside (default: ROOT/Downloads)\n"
               "  --package ID        the running package's id\n"
               "  --player ID         the current player: 0, 1 or 2, or a guest, -1 or 3 (default 1)\n"
               "  --grade N           the player's grade, 0 to 254 (default: none)\n"
               "  --cheats            the tablet's developer switch on\n"
               "\n"
               "Running:\n"
               "  --headless          no window, even where a display exists\n"
               "  --window            a window, or fail\n"
               "  --frames N          leave after N frames (default: when the game asks)\n"
               "  --frame-ms MS       one frame's length (default 33: 30 frames a second)\n"
               "  --manual-clock      the tablet's clock moves one frame per frame, sounds on the game's\n"
               "                      clock, no pause between frames (default when headless)\n"
               "  --real-clock        the real clock, frames paced in real time (default in a window,\n"
               "                      where only it plays sound through the sound device)\n"
               "  --scale K           the window shows each pixel as K x K (1 to 8, default 2)\n"
               "\n"
               "Output and input:\n"
               "  --png-every N       writes every N-th frame as PNG-DIR/frame-NNNNNN.png\n"
               "  --png-dir DIR       (made when missing; default: frames)\n"
               "  --shot-dir DIR      where screenshots go as shot-NNNNNN.png (made when missing;\n"
               "                      default: .)\n"
               "  --record-audio WAV  records the mix into a WAV file\n"
               "  --slow-frames MS    on leaving, lists each frame that took over MS ms (0: every\n"
               "                      frame) by number and time, and whether it showed only black\n"
               "  --script FILE       timed inputs, one a line: FRAME touch X Y | FRAME move X Y |\n"
               "                      FRAME release | FRAME press BUTTON | FRAME release BUTTON |\n"
               "                      FRAME screenshot; frames count from 1, '#' starts a comment.\n"
               "                      FRAME loaded ANIMATION fails the run unless the game has\n"
               "                      loaded it since the last such line; save FIELD VALUE starts\n"
               "                      the player from a save (save storyWing[0].step 1)\n"
               "\n"
               "Keys in the window, and the tablet's buttons they press:\n") +
           KeysHelp() +
           "  mouse, left button  the stylus\n";
}

}  // namespace host
