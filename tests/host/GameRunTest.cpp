#include "host/PngFile.h"
#include "formats/AnimWriter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#ifdef DV_GAME_LIB

namespace {

using namespace dvtest::palette;

constexpr uint32_t kFrames = 260;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// What a frame shows, read from its PNG.
enum class Shown { kNone, kBlack, kLegalLines, kTitleCard, kMainMenu, kOther };

const char* Name(Shown shown)
{
    switch (shown) {
    case Shown::kNone: return "none";
    case Shown::kBlack: return "black";
    case Shown::kLegalLines: return "legal lines";
    case Shown::kTitleCard: return "title card";
    case Shown::kMainMenu: return "main menu";
    default: return "other";
    }
}

bool Near(uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) <= 3; }


Shown Classify(const std::vector<uint8_t>& rgb)
{
    if (rgb.empty())
        return Shown::kNone;
    // Every pixel of a frame alike, or it is a frame in between.
    const uint8_t r = rgb[0], g = rgb[1], b = rgb[2];
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        if (rgb[i] != r || rgb[i + 1] != g || rgb[i + 2] != b)
            return Shown::kOther;
    }
    if (r == 0 && g == 0 && b == 0)
        return Shown::kBlack;
    if (r == kRed.r && g == kRed.g && b == kRed.b)
        return Shown::kLegalLines;
    if (r == kGreen.r && g == kGreen.g && b == kGreen.b)
        return Shown::kTitleCard;
    if (Near(r, kBlue.r) && Near(g, kBlue.g) && Near(b, kBlue.b))
        return Shown::kMainMenu;
    return Shown::kOther;
}

// The game library run by the host program, headless on the manual clock, over a title folder
// holding only three pictures: a red splash and a green title card, one picture frame each, and
// the main menu's blue background, each filling the screen.
TEST(GameRunTest, StartsWithTheLegalLinesThenTheTitleCardThenTheMainMenu)
{
    const dvtest::TempDir dir;
    const std::string title = dir.MakeDir("title");
    const auto screen = [](dvtest::Rgba colour) {
        dvfmt::AnimWriter anim;
        anim.Cell(80, 80).Layer("Body").Sequence("Idle", 1).Tiles("Body", 0, 0, 4, 3, colour);
        return anim;
    };
    screen(kRed).Write(title + "/AnimData", "LegalLines");
    screen(kGreen).Write(title + "/AnimData", "GameTitleCard");
    screen(kBlue).Write(title + "/AnimData", "M1_Background");

    const std::string pngDir = dir / "png";
    const std::string command = Quoted(DV_HOST_EXE) + " --game " + Quoted(DV_GAME_LIB) + " --root " +
                                Quoted(dir / "root") + " --title " + Quoted(title) +
                                " --headless --manual-clock --frames " + std::to_string(kFrames) +
                                " --png-every 1 --png-dir " + Quoted(pngDir) + " >" + Quoted(dir / "out") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dvtest::ReadFile(dir / "out");

    std::vector<Shown> shown(kFrames + 1, Shown::kNone);
    for (uint32_t frame = 1; frame <= kFrames; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06u.png", frame);
        std::vector<uint8_t> rgb;
        uint32_t width = 0, height = 0;
        if (host::ReadPngRgb(pngDir + name, rgb, width, height))
            shown[frame] = Classify(rgb);
    }
    // Runs of what was shown, by their first frame, at 30 frames a second. The splash plays its one picture frame
    // (83 ms at 12 frames a second) and waits 2000 ms: it ends itself in frame 66. A change fades
    // out from the next frame, the fade showing once the transition's first five updates have
    // passed, is black 17 frames after the end, and the next scene shows whole 37 or 38 frames
    // after it (the fades' 500 ms each, and the leave, destroy and create steps a frame apart);
    // it plays two frames later. The card, playing from frame 106, shows its picture frame and
    // waits 3000 ms: it ends itself in frame 202.
    struct Run {
        uint32_t first;
        Shown    shown;
    };
    const Run kRuns[] = {
        {1, Shown::kLegalLines}, {72, Shown::kOther}, {83, Shown::kBlack},    {93, Shown::kOther},
        {104, Shown::kTitleCard}, {208, Shown::kOther}, {219, Shown::kBlack}, {229, Shown::kOther},
        {239, Shown::kMainMenu},
    };
    std::vector<Run> runs;
    for (uint32_t frame = 1; frame <= kFrames; ++frame) {
        if (frame == 1 || shown[frame] != shown[frame - 1])
            runs.push_back({frame, shown[frame]});
    }
    ASSERT_EQ(runs.size(), std::size(kRuns));
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, kRuns[i].first) << Name(kRuns[i].shown);
        EXPECT_EQ(runs[i].shown, kRuns[i].shown) << "from frame " << kRuns[i].first;
    }

    // The save was written at the scene changes and at the exit, with its twin.
    std::string save;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
        if (entry.path().filename() == "SaveGame.bin")
            save = entry.path().string();
    }
    ASSERT_FALSE(save.empty());
    const std::string bytes = dvtest::ReadFile(save);
    ASSERT_EQ(bytes.size(), 1828u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("ZUB\0", 4));
    EXPECT_EQ(bytes[430], 0);  // the first activation is over
    EXPECT_EQ(dvtest::ReadFile(save + ".bak").size(), 1828u);
}

}  // namespace

#endif
