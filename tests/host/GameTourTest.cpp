#include "assets/kit/Manifest.h"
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
#include <map>
#include <memory>
#include <numeric>
#include <regex>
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

// The driver compiles into a shader cache of this program's own, empty when it starts and shared
// by its runs: no other process's shaders count in the frame times, and only the first run pays
// for compiling the warm-up's, seconds under the sanitizers.
const std::string& ShaderCache()
{
    static const dvtest::TempDir dir;
    return dir.Path();
}

// The game over the kit's folder, driven by a script; wrapper runs the host (xvfb-run).
GameRun RunGame(const dvtest::TempDir& dir, const std::string& args, const std::string& wrapper = "")
{
    const std::string command =
        "MESA_SHADER_CACHE_DIR=" + Quoted(ShaderCache()) + " " + wrapper + " " +
        Quoted(DV_HOST_EXE) + " --game " + Quoted(DV_GAME_LIB) + " --root " + Quoted(dir / "root") +
        " --title " + Quoted(DV_KIT_FOLDER) + " " + args + " >" + Quoted(dir / "out") + " 2>&1";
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

// The options a tour's header gives the host beside its folders, from the command it shows:
//   build/host/host --root "$(mktemp -d)" [OPTIONS] --title build/assets/install --script
//   assets/tours/<tour>
// False when the header shows no such command for this very script.
bool HeaderOptions(const std::string& script, std::string& options)
{
    static const std::regex kCommand(
        R"re(^#\s+build/host/host --root "\$\(mktemp -d\)" (.*)--title build/assets/install --script assets/tours/(\S+)\s*$)re");
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_match(line, match, kCommand) &&
            match[2].str() == std::filesystem::path(script).filename().string()) {
            options = match[1].str();
            return true;
        }
    }
    return false;
}

// A tour played headless over the kit's folder, once however many tests read what it left.
struct TourRun {
    std::vector<Stop> stops;
    dvtest::TempDir dir;
    uint32_t frameLimit = 0;
    bool shown = false;   // the header shows the command that plays it by hand
    std::string options;  // that command's options beside its folders
    GameRun run;

    std::vector<uint8_t> Shot(const Stop& stop) const { return Png(Numbered(dir.Path(), "shot", stop.frame)); }
    // The first stop that shows the scene; empty when the tour has none.
    std::vector<uint8_t> Shot(const std::string& scene) const
    {
        const auto stop = std::find_if(stops.begin(), stops.end(), [&](const Stop& s) { return s.scene == scene; });
        return stop != stops.end() ? Shot(*stop) : std::vector<uint8_t>();
    }
};

const TourRun& PlayTour(const std::string& script)
{
    static std::map<std::string, std::unique_ptr<TourRun>> played;
    std::unique_ptr<TourRun>& tour = played[script];
    if (tour)
        return *tour;
    tour = std::make_unique<TourRun>();
    tour->stops = Stops(script);
    tour->frameLimit = tour->stops.empty() ? 0 : tour->stops.back().frame + 600;
    // As its header says to play it by hand, over a fresh folder: it starts from a new player or
    // from the save it names itself.
    tour->shown = HeaderOptions(script, tour->options);
    tour->run = RunGame(tour->dir, "--headless --frames " + std::to_string(tour->frameLimit) + " " +
                                       tour->options + "--script " + Quoted(script) +
                                       " --shot-dir " + Quoted(tour->dir.Path()));
    return *tour;
}

// Every host script of the tours folder: the tour of every scene reachable today and the
// activities' own.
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

// The script's name as a test name: "rub-to-reveal.txt" is "rub_to_reveal".
std::string TourName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class GameToursTest : public testing::TestWithParam<std::string> {};

// A tour over the kit, played as its header says: it reaches the scenes it checks for (the host
// fails the run otherwise), nothing it loads is missing, every scene it stops at is drawn, each
// differs from the scene before it, and it ends by leaving.
TEST_P(GameToursTest, EverySceneOfTheTourIsDrawnFromTheKitWithNoAssetMissing)
{
    const TourRun& tour = PlayTour(GetParam());
    ASSERT_TRUE(tour.shown) << "the header shows no command that plays it over a fresh folder";
    ASSERT_GE(tour.stops.size(), 3u) << "the tour names no scenes";
    EXPECT_NE(dvtest::ReadFile(GetParam()).find(" loaded "), std::string::npos)
        << "the tour checks no scene";
    ASSERT_EQ(tour.run.status, 0) << tour.run.output;
    for (const char* missing : kMissingAssetLines)
        EXPECT_EQ(tour.run.output.find(missing), std::string::npos) << tour.run.output;
    // The game asked to leave: the host stopped before the limit.
    EXPECT_EQ(tour.run.output.find("played " + std::to_string(tour.frameLimit) + " frames"), std::string::npos)
        << tour.run.output;

    std::vector<uint8_t> before;
    std::string beforeScene;
    for (const Stop& stop : tour.stops) {
        SCOPED_TRACE(stop.scene + " at frame " + std::to_string(stop.frame));
        const std::vector<uint8_t> shown = tour.Shot(stop);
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

INSTANTIATE_TEST_SUITE_P(Tours, GameToursTest, testing::ValuesIn(Tours()), TourName);

// A rectangle of the screen's pixels: [x0, x1) x [y0, y1).
struct Box {
    int x0, y0, x1, y1;
};

// Where the kit puts an animation placed at a point of another: by its "Origin" (a button's
// centre), every point in the space of the animation it belongs to.
Box PlacedBox(const dvkit::Manifest& kit, const std::string& background, const std::string& point,
              const std::string& placed)
{
    auto find = [&kit](const std::string& name) {
        return std::find_if(kit.anims.begin(), kit.anims.end(),
                            [&name](const dvkit::AnimEntry& anim) { return anim.name == name; });
    };
    const auto on = find(background), anim = find(placed);
    if (on == kit.anims.end() || anim == kit.anims.end())
        return {0, 0, 0, 0};
    int x = 0, y = 0, originX = anim->width / 2, originY = anim->height / 2;
    for (const dvkit::PointEntry& entry : on->points)
        if (entry.name == point)
            x = entry.x, y = entry.y;
    for (const dvkit::PointEntry& entry : anim->points)
        if (entry.name == "Origin")
            originX = entry.x - anim->left, originY = entry.y - anim->top;
    return {x - originX, y - originY, x - originX + anim->width, y - originY + anim->height};
}

// Whether the one-pixel ring that far inside the box (outside it when negative) is of one colour;
// pixels off the screen do not count.
bool RingIsUniform(const std::vector<uint8_t>& rgb, const Box& box, int depth, std::string& where)
{
    const int x0 = box.x0 + depth, y0 = box.y0 + depth, x1 = box.x1 - 1 - depth,
              y1 = box.y1 - 1 - depth;
    const uint8_t* first = nullptr;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if ((y != y0 && y != y1 && x != x0 && x != x1) || x < 0 || y < 0 || x >= 320 ||
                y >= 240)
                continue;
            const uint8_t* pixel = &rgb[(size_t(y) * 320 + size_t(x)) * 3];
            if (first == nullptr)
                first = pixel;
            if (!std::equal(pixel, pixel + 3, first)) {
                where = std::to_string(x) + "," + std::to_string(y);
                return false;
            }
        }
    }
    return true;
}

bool ShowsMoreThanOneColour(const std::vector<uint8_t>& rgb, const Box& box)
{
    const uint8_t* first = &rgb[(size_t(box.y0) * 320 + size_t(box.x0)) * 3];
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            if (!std::equal(first, first + 3, &rgb[(size_t(y) * 320 + size_t(x)) * 3]))
                return true;
    return false;
}

// What a stop of the tour shows: the picture things are placed on and what sits at its points.
struct Placed {
    const char* point;
    const char* anim;
};
struct PlacedStop {
    const char* scene;  // its first stop in the tour
    const char* background;
    std::vector<Placed> placed;
};

// Read back from the tour, the labels of the menus' buttons and sprites stay inside them: the
// rings at their edges, inside and out, are each of one colour, while the pictures show text.
TEST(GameTourTest, EveryLabelOfTheMenusStaysInsideItsBox)
{
    const TourRun& tour = PlayTour(DV_TOUR_SCRIPT);
    dvkit::Manifest kit;
    std::string error;
    for (const auto& entry : std::filesystem::directory_iterator(DV_MANIFEST_FOLDER))
        ASSERT_TRUE(kit.ReadFile(entry.path().string(), error)) << error;
    const PlacedStop kStops[] = {
        {"MainMenu",
         "M1_Background",
         {{"Story", "M1_StoryButton"},
          {"Activity", "M1_ActivityButton"},
          {"ArtStudio", "M1_ArtStudioButton"},
          {"Badges", "M1_BadgeButton"}}},
        {"ActivityPicker",
         "M2_Background",
         {{"A2", "M2_A2Button"},
          {"A3", "M2_A3Button"},
          {"A4", "M2_A4Button"},
          {"A5", "M2_A5Button"},
          {"A8", "M2_A8Button"},
          {"BackButton", "BackButton"}}},
        {"ExitPopUp", "ExitPopUp", {{"YesButton", "YesButton"}, {"NoButton", "NoButton"}}},
        {"BadgeMenu",
         "M3_Background",
         {{"BackButton", "BackButton"},
          {"LeftArrow", "LeftArrowButton"},
          {"RightArrow", "RightArrowButton"},
          {"BadgeIcon1", "M3_IconChest"},
          {"BadgeIcon5", "M3_IconChest"},
          {"BadgeText", "M3_BadgeTally"}}},
        {"ArtStudio",
         "M7_Background",
         {{"freeDraw", "M7_FreeDraw"},
          {"melody", "M7_MelodyMaker"},
          {"colorBook", "M7_ColoringBook"},
          {"Back", "BackButton"}}},
        {"StoryMenu",
         "M6_Background",
         {{"Blue", "M6_BlueButton"},
          {"Magenta", "M6_MagentaButton"},
          {"Yellow", "M6_YellowButton"},
          {"Back", "BackButton"}}},
        {"FreeDraw",
         "M8_Background",
         {{"markers", "M8_Markers"},
          {"prismburst", "M8_Prismburst"},
          {"glow", "M8_Lumacove"},
          {"stamperMarker", "M8_StampMarker"},
          {"backButton", "BackButton"}}},
    };
    for (const PlacedStop& placedStop : kStops) {
        const std::vector<uint8_t> shown = tour.Shot(placedStop.scene);
        ASSERT_EQ(shown.size(), 320u * 240 * 3) << placedStop.scene;
        for (const Placed& placed : placedStop.placed) {
            SCOPED_TRACE(std::string(placedStop.scene) + ": " + placed.anim + " at " +
                         placed.point);
            const Box box = PlacedBox(kit, placedStop.background, placed.point, placed.anim);
            ASSERT_GT(box.x1, box.x0);
            // The border and the pixel inside it, where no label may reach, and the pixel outside,
            // where no label may leak.
            for (int depth : {-1, 0, 1, 2}) {
                std::string where;
                EXPECT_TRUE(RingIsUniform(shown, box, depth, where))
                    << "ring " << depth << " at " << where;
            }
            EXPECT_TRUE(
                ShowsMoreThanOneColour(shown, {box.x0 + 3, box.y0 + 3, box.x1 - 3, box.y1 - 3}))
                << "no label";
        }
    }
}

// Read back from the tune-and-catcher tour, the catcher stands at its start with its tail below
// it and its blobs about, over the play area: the head is not the background, and the tail and
// the blobs (in their colours, 16 pixels square inside their borders) are all there.
TEST(GameTourTest, TheCatchersHeadTailAndBlobsDrawOverItsBackground)
{
    const TourRun& tour = PlayTour(std::string(DV_TOURS_DIR) + "/tune-and-catcher.txt");
    const std::vector<uint8_t> shown = tour.Shot("ColourCatcher");
    ASSERT_EQ(shown.size(), 320u * 240 * 3);
    const auto pixel = [&](int x, int y) {
        const uint8_t* p = &shown[(size_t(y) * 320 + size_t(x)) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The kit's six colours of play pieces, five bits a channel.
    const std::vector<int> kColours[] = {{220, 40, 40}, {245, 140, 30}, {240, 220, 40},
                                         {50, 180, 60}, {40, 90, 230},  {210, 50, 200}};
    const auto isPiece = [&](const std::vector<int>& c) {
        return std::any_of(std::begin(kColours), std::end(kColours), [&](const std::vector<int>& k) {
            return std::abs(c[0] - k[0]) <= 8 && std::abs(c[1] - k[1]) <= 8 && std::abs(c[2] - k[2]) <= 8;
        });
    };
    const std::vector<int> background = pixel(20, 190);  // below every blob, above the display
    EXPECT_NE(pixel(154, 64), background) << "the head at the start";
    EXPECT_TRUE(isPiece(pixel(154, 82))) << "the first tail piece below it";
    int pieces = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            pieces += isPiece(pixel(x, y)) ? 1 : 0;
    EXPECT_GE(pieces, 6 * 16 * 16) << "three tail pieces and three blobs";
}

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
