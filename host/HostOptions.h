#pragma once

#include <cstdint>
#include <string>

namespace host {

// How the host runs: where the game and its folders are, how it shows frames and keeps time.
// Folders left empty take the tablet layout's own under the root.
struct HostOptions {
    enum class Mode { kAuto, kHeadless, kWindow };
    enum class Clock { kAuto, kManual, kReal };

    // Game and folders
    std::string gamePath;
    std::string root;  // the tablet's own folders; made when missing
    std::string titlePath;
    std::string soundsPath;
    std::string playersPath;
    std::string downloadsPath;
    std::string packageId;

    // Player: the tablet has the players 0, 1 and 2, and the guests -1 and 3.
    static constexpr int32_t kLowestPlayer = -1;
    static constexpr int32_t kHighestPlayer = 3;
    static constexpr bool IsGuest(int32_t id) { return id == -1 || id == 3; }
    int32_t player = 1;
    int32_t grade = -1;  // -1: the tablet reports no grade
    bool cheats = false;

    // Running
    Mode mode = Mode::kAuto;
    Clock clock = Clock::kAuto;
    uint32_t frames = 0;  // 0: until the game asks to leave
    uint32_t frameMs = 33;  // the title's 30 frames a second, in whole milliseconds as it throttles
    uint32_t scale = 2;

    // Output and input
    uint32_t pngEvery = 0;
    int32_t slowFrameMs = -1;  // frames over it are listed on leaving; -1: none
    std::string pngDir = "frames";
    std::string shotDir = ".";
    std::string scriptPath;
    std::string audioWav;

    bool help = false;
};

// Reads the command line; false with the reason in error. Defaults come from the build (the
// game library) and the environment (the root, under the user's data folder).
bool ParseOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);
std::string UsageText();

}  // namespace host
