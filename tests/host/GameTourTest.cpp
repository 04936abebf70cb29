#include "host/PngFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#if defined(DV_GAME_LIB) && defined(DV_KIT_FOLDER)

namespace {

// The debug lines of an asset that is not there: a file, sequence, font, sound or background.
const char* const kMissingAssetLines[] = {"Failed to find", "Couldn't find", "not found"};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

struct GameRun {
    int status = -1;
    std::string output;
};

// The game over the kit's folder, driven by a script; wrapper runs the host (xvfb-run).
GameRun RunGame(const dvtest::TempDir& dir, const std::string& args, const std::string& wrapper = "")
{
    const std::string command = wrapper + " " + Quoted(DV_HOST_EXE) + " --game " + Quoted(DV_GAME_LIB) +
                                " --root " + Quoted(dir / "root") + " --title " + Quoted(DV_KIT_FOLDER) + " " +
                                args + " >" + Quoted(dir / "out") + " 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dvtest::ReadFile(dir / "out")};
}

std::vector<uint8_t> Png(const std::string& path)
{
    std::vector<uint8_t> rgb;
    uint32_t width = 0, height = 0;
    if (!host::ReadPngRgb(path, rgb, width, height))
        rgb.clear();
    return rgb;
}

std::string Numbered(const std::string& folder, const char* prefix, uint32_t frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%s-%06u.png", prefix, frame);
    return folder + name;
}

size_t LitPixels(const std::vector<uint8_t>& rgb)
{
    size_t lit = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        lit += rgb[i] != 0 || rgb[i + 1] != 0 || rgb[i + 2] != 0 ? 1 : 0;
    return lit;
}

// A screenshot line of the tour and the scene its comment names (the comment's first word).
struct Stop {
    uint32_t frame;
    std::string scene;
};

std::vector<Stop> Stops(const std::string& script)
{
    std::vector<Stop> stops;
    std::ifstream in(script);
    for (std::string text; std::getline(in, text);) {
        std::istringstream words(text);
        Stop stop{};
        std::string command, hash;
        if (words >> stop.frame >> command >> hash >> stop.scene && command == "screenshot" && hash == "#")
            stops.push_back(stop);
    }
    return stops;
}

// Every host script of the tours folder: the tour of every scene reachable today and the tour
// of each activity.
std::vector<std::string> Tours()
{
    std::vector<std::string> tours;
    for (const auto& entry : std::filesystem::directory_iterator(DV_TOURS_DIR)) {
        if (entry.path().extension() == ".txt")
            tours.push_back(entry.path().string());
    }
    std::sort(tours.begin(), tours.end());
    return tours;
}

// The script's name as a test name: "shape-puzzle.txt" is "shape_puzzle".
std::string TourName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class GameTourTest : public testing::TestWithParam<std::string> {};

// A tour over the kit: nothing it loads is missing, every scene it stops at is drawn, each
// differs from the scene before it, and it ends by leaving.
TEST_P(GameTourTest, EverySceneOfTheTourIsDrawnFromTheKitWithNoAssetMissing)
{
    const std::string script = GetParam();
    const std::vector<Stop> stops = Stops(script);
    ASSERT_GE(stops.size(), 3u) << "the tour names no scenes";
    const dvtest::TempDir dir;
    const uint32_t kFrameLimit = stops.back().frame + 600;
    const GameRun run = RunGame(dir, "--headless --cheats --frames " + std::to_string(kFrameLimit) + " --script " +
                                     Quoted(script) + " --shot-dir " + Quoted(dir.Path()));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* missing : kMissingAssetLines)
        EXPECT_EQ(run.output.find(missing), std::string::npos) << run.output;
    // The game asked to leave: the host stopped before the limit.
    EXPECT_EQ(run.output.find("played " + std::to_string(kFrameLimit) + " frames"), std::string::npos)
        << run.output;

    std::vector<uint8_t> before;
    std::string beforeScene;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.scene + " at frame " + std::to_string(stop.frame));
        const std::vector<uint8_t> shown = Png(Numbered(dir.Path(), "shot", stop.frame));
        ASSERT_EQ(shown.size(), 320u * 240 * 3);
        // Not black: the settings scene is a few lines of small text on black.
        EXPECT_GT(LitPixels(shown), 100u) << "black";
        if (!beforeScene.empty() && stop.scene != beforeScene) {
            EXPECT_FALSE(shown == before) << "the same picture as " << beforeScene;
        }
        before = shown;
        beforeScene = stop.scene;
    }
}

INSTANTIATE_TEST_SUITE_P(Tours, GameTourTest, testing::ValuesIn(Tours()), TourName);

// In a window on a virtual display, the tour's first touch of a menu button, entering as a mouse
// click, changes the scene as the headless touch does, frame for frame; the tour's screenshots,
// entering as the screenshot key, are the frames as read back.
TEST(GameWindowTest, AMouseClickChangesTheSceneAsATouchDoesAndTheScreenshotKeyWritesTheReadBack)
{
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const std::vector<Stop> stops = Stops(DV_TOUR_SCRIPT);
    ASSERT_GE(stops.size(), 4u);
    // The main menu, then the scene its first touch leads to (the tour's third and fourth stops).
    const Stop before = stops[2], after = stops[3];
    const dvtest::TempDir dir;
    const std::string common = "--manual-clock --frames " + std::to_string(after.frame) + " --png-every " +
                               std::to_string(std::gcd(before.frame, after.frame)) + " --script " + Quoted(DV_TOUR_SCRIPT);
    const GameRun window = RunGame(dir, "--window --scale 2 " + common + " --png-dir " + Quoted(dir / "window") +
                                            " --shot-dir " + Quoted(dir / "window"),
                                   "xvfb-run -a -s '-screen 0 1024x768x24'");
    ASSERT_EQ(window.status, 0) << window.output;
    const GameRun headless = RunGame(dir, "--headless " + common + " --png-dir " + Quoted(dir / "headless") +
                                              " --shot-dir " + Quoted(dir / "headless"));
    ASSERT_EQ(headless.status, 0) << headless.output;

    for (const Stop& stop : {before, after}) {
        SCOPED_TRACE(stop.scene);
        const std::vector<uint8_t> shot = Png(Numbered(dir / "window", "shot", stop.frame));
        ASSERT_EQ(shot.size(), 320u * 240 * 3);
        EXPECT_TRUE(shot == Png(Numbered(dir / "window", "frame", stop.frame)));
        EXPECT_TRUE(shot == Png(Numbered(dir / "headless", "frame", stop.frame)));
    }
    EXPECT_FALSE(Png(Numbered(dir / "window", "shot", before.frame)) ==
                 Png(Numbered(dir / "window", "shot", after.frame)))
        << before.scene << " and " << after.scene;
}

}  // namespace

#endif
