/*
 * Runs the host executable as a child process through std::system, with environment variables that
 * steer the test game library, then checks the exit status, the host's combined stdout and stderr,
 * and the per-call log the game writes to a file. HostTest::Run builds the shell command and
 * gathers a Result, and each test reads that log through Calls or Result::Update. Input-script
 * parsing is tested directly through host::InputScript. HostWindowTest repeats a few runs under
 * xvfb-run when it is installed. Free helpers compare RGB pixels taken from raw RGBA dumps and
 * from PNG files.
 */
#include "formats/SaveFileWriter.h"
#include "host/InputScript.h"
#include "host/PngFile.h"
#include "tablet/OpenGLConfig.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tovarin::Kessa::KessaOpenGLConfig;

// The frame size that the PNG and dump checks expect; PngRgb treats any other size as a failed
// read.
constexpr uint32_t kWidth = KessaOpenGLConfig::kWidth;
constexpr uint32_t kHeight = KessaOpenGLConfig::kHeight;

// Single quotes keep spaces and shell characters in paths intact; a value that itself holds a
// single quote would end the quoting early, so no value passed here may contain one.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Splitting on newlines means a trailing newline adds no empty last line, and an empty text
    // gives no lines at all, which is why log.empty() means the game never ran.
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The RGB of a raw RGBA read-back.
std::vector<uint8_t> Rgb(const std::string& rgba)
{
    std::vector<uint8_t> rgb;
    // Copies bytes 0 to 2 of each 4-byte pixel and drops alpha; the i + 3 < size bound ignores a
    // partial pixel at the end, so 10 bytes give 2 pixels and 6 RGB bytes.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + long(i), rgba.begin() + long(i) + 3);
    return rgb;
}

std::vector<uint8_t> PngRgb(const std::string& path)
{
    std::vector<uint8_t> rgb;
    uint32_t width = 0, height = 0;
    // An unreadable file and a file of the wrong size both come back as an empty vector, so a
    // single empty() check covers both failures.
    if (!host::ReadPngRgb(path, rgb, width, height) || width != kWidth || height != kHeight)
        rgb.clear();
    return rgb;
}

// Runs the host program over the stand-in game; the stand-in's log, one line per call, comes
// back with the host's exit status and its output.
class HostTest : public ::testing::Test {
protected:
    struct Result {
        // Stays -1 when the shell did not exit normally, for example when it was killed by a
        // signal; otherwise it holds the exit code.
        int status = -1;
        std::string output;
        std::vector<std::string> log;

        // The log line of one frame's Update.
        std::string Update(uint32_t frame) const
        {
            // The trailing space keeps frame 1 from matching a line for frame 10 or 11; the first
            // matching line wins, and an empty string comes back when there is none.
            const std::string head = "update " + std::to_string(frame) + " ";
            for (const std::string& line : log) {
                if (line.compare(0, head.size(), head) == 0)
                    return line;
            }
            return std::string();
        }
    };
    using Env = std::vector<std::pair<std::string, std::string>>;

    Result Run(const std::vector<std::string>& args, const Env& env = {}, const char* wrapper = nullptr) const
    {
        // The game's log goes into the temporary directory. Extra variables follow, then the
        // optional wrapper, so each variable reaches both the wrapper and the host it starts.
        std::string command = "env FAKE_APP_LOG=" + Quoted(m_dir / "log");
        for (const auto& [name, value] : env)
            command += " " + name + "=" + Quoted(value);
        if (wrapper != nullptr)
            command += std::string(" ") + wrapper;
        // --game and --root come before the test's own arguments, so a test that passes its own
        // --game relies on the later value being the one used.
        command += " " + Quoted(DV_HOST_EXE) + " --game " + Quoted(DV_FAKE_APP) + " --root " + Quoted(m_dir / "root");
        for (const std::string& arg : args)
            command += " " + Quoted(arg);
        // Stdout and stderr share one file, so their lines keep the order in which the host
        // printed them.
        command += " >" + Quoted(m_dir / "out") + " 2>&1";
        const int status = std::system(command.c_str());
        Result result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.output = dvtest::ReadFile(m_dir / "out");
        result.log = Lines(dvtest::ReadFile(m_dir / "log"));
        // Deleting the log means a later Run in the same test that never starts the game reads an
        // empty log rather than the lines of the run before.
        std::remove((m_dir / "log").c_str());
        return result;
    }

    // Only the calls of the host, in order.
    static std::vector<std::string> Calls(const Result& result)
    {
        std::vector<std::string> calls;
        for (const std::string& line : result.log)
            calls.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
        return calls;
    }

    // A fresh temporary directory per test; it holds the log, the output, the root and any scripts
    // or image files the test writes.
    dvtest::TempDir m_dir;
};

TEST_F(HostTest, EntersUpdatesOnceAFrameThenExitsAndReleasesOnPopAppOrAfterTheFramesAsked)
{
    struct Case {
        const char* what;
        // Also passed as --frames verbatim, so it stays a string.
        const char* frames;  // null: no limit
        // The frame at which the game pops itself; "0" means it never does.
        const char* popAt;
        // Equals the smaller of the two limits that are set: for frames 10 with a pop at 4, four
        // updates are expected.
        uint32_t updates;
    };
    const Case kCases[] = {
        {"frames only", "5", "0", 5},
        {"pop only", nullptr, "3", 3},
        {"pop before the frames", "10", "4", 4},
        {"frames before the pop", "2", "6", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless"};
        if (c.frames != nullptr)
            args.insert(args.end(), {"--frames", c.frames});
        const Result result = Run(args, {{"FAKE_APP_POP_AT", c.popAt}});
        EXPECT_EQ(result.status, 0) << result.output;
        std::vector<std::string> expected = {"enter"};
        for (uint32_t frame = 1; frame <= c.updates; ++frame)
            expected.push_back("update " + std::to_string(frame));
        // Whichever limit ends the run, the game must still see exit and then be released.
        expected.insert(expected.end(), {"exit", "released"});
        EXPECT_EQ(Calls(result), expected);
        // The host's own summary must count the same number of updates the game logged, and the
        // frame-time line must cover exactly those frames.
        EXPECT_TRUE(Contains(result.output, "played " + std::to_string(c.updates) + " frames")) << result.output;
        EXPECT_TRUE(Contains(result.output, "host: frame time: median ")) << result.output;
        EXPECT_TRUE(Contains(result.output, " over " + std::to_string(c.updates) + " frames\n")) << result.output;
    }
}

TEST_F(HostTest, ManualClockMovesExactlyOneFramePeriodPerFrameWhetherOrNotTheGameThrottles)
{
    struct Case {
        const char* throttle;
        uint32_t frameMs;
    };
    // Throttling off and on at 33 ms, plus a 20 ms period to show that the step follows
    // --frame-ms.
    const Case kCases[] = {{"0", 33}, {"1", 33}, {"0", 20}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("throttle ") + c.throttle + ", " + std::to_string(c.frameMs) + " ms");
        const Result result = Run({"--headless", "--frames", "6", "--frame-ms", std::to_string(c.frameMs)},
                                  {{"FAKE_APP_THROTTLE", c.throttle}});
        ASSERT_EQ(result.status, 0) << result.output;
        // Each frame's ms must be frame times the period: at 20 ms, frame 3 logs ms=60 and frame 6
        // logs ms=120.
        for (uint32_t frame = 1; frame <= 6; ++frame)
            EXPECT_TRUE(Contains(result.Update(frame), " ms=" + std::to_string(frame * c.frameMs) + " "))
                << result.Update(frame);
    }
}

// The stand-in seeds from its process id, which differs from run to run, as a game's time of day.
TEST_F(HostTest, UnderTheManualClockARunDrawsTheRandomNumbersOfTheRunBefore)
{
    // Collects the text from " random=" up to " buttons=" for frames 1 to 3, joined with ';'; the
    // two separate processes must produce the same string.
    auto randoms = [](const Result& result) {
        std::string numbers;
        for (uint32_t frame = 1; frame <= 3; ++frame) {
            const std::string line = result.Update(frame);
            numbers += line.substr(line.find(" random="), line.find(" buttons=") - line.find(" random=")) + ";";
        }
        return numbers;
    };
    const Result first = Run({"--headless", "--frames", "3"});
    const Result second = Run({"--headless", "--frames", "3"});
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(randoms(first), randoms(second));
}

TEST_F(HostTest, SoundsEndOnTheGamesClockUnderTheManualClock)
{
    // 100 ms of sound: 99 ms are mixed before the third Update, 132 before the fourth.
    const Result result = Run({"--headless", "--frames", "6"}, {{"FAKE_APP_SOUND_MS", "100"}});
    // ASSERT rather than EXPECT, since a failed run leaves no log worth scanning.
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<std::string> sounds;
    for (const std::string& line : result.log) {
        if (Contains(line, "sound"))
            sounds.push_back(line);
    }
    // Exactly one sound line, at frame 4: 100 ms is more than the 99 mixed before frame 3 and no
    // more than the 132 mixed before frame 4.
    EXPECT_EQ(sounds, std::vector<std::string>{"sound 4"});
}

TEST_F(HostTest, PngFramesAreEveryNthFrameExactlyAsReadBack)
{
    // Over 7 frames with --png-every 3 only frames 3 and 6 are written; the game separately dumps
    // its own RGBA read-back of frame 6 into the dump file.
    const Result result = Run({"--headless", "--frames", "7", "--png-every", "3", "--png-dir", m_dir / "png"},
                              {{"FAKE_APP_DUMP_AT", "6"}, {"FAKE_APP_DUMP", m_dir / "dump"}});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "wrote 2 PNG frames in " + (m_dir / "png"))) << result.output;
    EXPECT_FALSE(PngRgb(m_dir / "png/frame-000003.png").empty());
    // Frame 7 is not a multiple of 3, so no file exists and ReadFile gives an empty string.
    EXPECT_TRUE(dvtest::ReadFile(m_dir / "png/frame-000007.png").empty());

    const std::vector<uint8_t> drawn = Rgb(dvtest::ReadFile(m_dir / "dump"));
    ASSERT_EQ(drawn.size(), size_t(kWidth) * kHeight * 3);
    // The PNG must match the game's read-back byte for byte in RGB, not merely in size.
    EXPECT_TRUE(PngRgb(m_dir / "png/frame-000006.png") == drawn);
    // The stand-in draws the top-left quarter white: the file's first row is the screen's top.
    const std::vector<uint8_t> png = PngRgb(m_dir / "png/frame-000006.png");
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png[0], 255);
    // png.size() - 3 is the red byte of the bottom-right pixel, which must not be white; without
    // that, a file stored bottom row first would still pass.
    EXPECT_NE(png[png.size() - 3], 255);
}

TEST_F(HostTest, ScriptedInputsReachTheTouchQueueAndButtonsBeforeTheirFramesUpdate)
{
    // Events are listed out of frame order, with comments and trailing spaces, to show that
    // parsing sorts them by frame and ignores the comments.
    const std::string script = m_dir.Write("script", "# a tap and a drag\n"
                                                     "2 touch 10 20\n"
                                                     "3 move 30 40   # dragged\n"
                                                     "4 release\n"
                                                     "3 press A\n"
                                                     "5 release a\n"
                                                     "5 press Home\n");
    const Result result = Run({"--headless", "--frames", "6", "--script", script});
    ASSERT_EQ(result.status, 0) << result.output;
    // Appending "\n" lets the pattern reach the line's end, proving the touch list is empty on
    // frame 1.
    EXPECT_TRUE(Contains(result.Update(1) + "\n", "buttons=0 touches=\n")) << result.Update(1);
    // The touch scripted for frame 2 is already seen by Update 2, with 100 before its coordinates.
    EXPECT_TRUE(Contains(result.Update(2), "buttons=0 touches=100:10:20")) << result.Update(2);
    // The press of A on frame 3 shows in that same frame's Update, so inputs are applied before
    // the frame runs.
    EXPECT_TRUE(Contains(result.Update(3), "buttons=10 ")) << result.Update(3);
    EXPECT_TRUE(Contains(result.Update(3), "100:30:40")) << result.Update(3);
    // After the release the last position 30:40 stays, led by 0 instead of 100, and the button
    // mask is unchanged.
    EXPECT_TRUE(Contains(result.Update(4), "buttons=10 touches=0:30:40")) << result.Update(4);
    // "release a" in lower case clears A and Home sets its own bit, giving buttons=100, and the
    // released touch is gone from the list.
    EXPECT_TRUE(Contains(result.Update(5) + "\n", "buttons=100 touches=\n")) << result.Update(5);
}

TEST_F(HostTest, WhatCannotBeFoundEndsTheRunWithAMessageAndAFailingStatus)
{
    const std::string badScript = m_dir.Write("bad.script", "1 touch 1 1\n\n2 press Z\n");
    const std::string file = m_dir.Write("a-file", "");
    // No display at all: empty counts as unset.
    const Env noDisplay = {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string message;
        Env env;
    };
    // Each case adds its options after a valid 3-frame headless run; later options are expected to
    // override the defaults that Run supplies.
    const Case kCases[] = {
        {"missing library", {"--game", m_dir / "none.so"}, "cannot load the game library", {}},
        {"no entry point", {"--game", DV_NO_ENTRY_APP}, "has no entry point CreateApp", {}},
        {"missing title folder",
         {"--title", m_dir / "none"},
         "the title folder " + (m_dir / "none") + " does not exist",
         {}},
        {"title names a file", {"--title", file}, "--title " + file + " is not a folder", {}},
        {"missing players folder", {"--players", m_dir / "none"}, "the players folder", {}},
        {"missing downloads folder", {"--downloads", m_dir / "none"}, "the downloads folder", {}},
        {"downloads names a file",
         {"--downloads", file},
         "--downloads " + file + " is not a folder",
         {}},
        {"missing script", {"--script", m_dir / "none"}, "cannot read the script", {}},
        {"script names a folder",
         {"--script", m_dir.Path()},
         "the script " + m_dir.Path() + " is not a file",
         {}},
        {"bad script line", {"--script", badScript}, badScript + ":3: press takes one button", {}},
        {"bad option value", {"--frames", "0"}, "bad value for --frames", {}},
        {"package as a path",
         {"--package", "../Players"},
         "--package takes a package id, not a path",
         {}},
        {"package with a separator",
         {"--package", "a/b"},
         "--package takes a package id, not a path",
         {}},
        {"package as the parent",
         {"--package", ".."},
         "--package takes a package id, not a path",
         {}},
        {"player the tablet does not have",
         {"--player", "-2"},
         "--player takes a player the tablet has",
         {}},
        {"player past the guests", {"--player", "4"}, "--player takes a player the tablet has", {}},
        {"shot folder names a file", {"--shot-dir", file}, "cannot make the folder " + file, {}},
        {"window without a display", {"--window"}, "--window needs a display", noDisplay},
        // SDL would fall back on its off-screen driver, which shows nothing.
        {"window on a display that is not there", {"--window"}, "no window", {{"DISPLAY", ":987"}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--headless", "--frames", "3"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result result = Run(args, c.env);
        // Every failure must come before the game is entered, so the log stays empty as well as
        // the status being nonzero.
        EXPECT_NE(result.status, 0);
        EXPECT_TRUE(Contains(result.output, c.message)) << result.output;
        EXPECT_TRUE(result.log.empty());
    }
}

TEST_F(HostTest, ScreenshotsGoIntoTheirFolderMadeWhenMissing)
{
    // The screenshot taken on frame 2 goes into a two-level folder that does not exist yet, and
    // the file is named by its frame in six digits.
    const std::string script = m_dir.Write("script", "2 screenshot\n");
    const std::string shots = m_dir / "new/shots";
    const Result result =
        Run({"--headless", "--frames", "3", "--script", script, "--shot-dir", shots});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "screenshot " + shots + "/shot-000002.png"))
        << result.output;
    EXPECT_FALSE(PngRgb(shots + "/shot-000002.png").empty());
}

// A tour that names its start: the save is written for the player before the game reads it, and
// a save already there, or a guest's, is never overwritten.
TEST_F(HostTest, AScriptsSaveIsThePlayersStartAndNeverReplacesOne)
{
    // Save lines carry no frame number; they set fields of the save that the player starts from.
    const std::string script = m_dir.Write("script", "# a tour from the blue wing's first step\n"
                                                     "save storyWing[0].step 1\n"
                                                     "save toolUnlocked[2] 1\n"
                                                     "2 touch 1 1\n");
    // Player 1's save for the package id, under the root that Run passes.
    const std::string save = m_dir / "root/Players/1/DV-PACKAGE-0000-000000/SaveGame.bin";
    // The expected bytes come from SaveFileWriter with the same two fields set, so the script's
    // save must match the writer's format exactly.
    const std::string expected =
        dvfmt::SaveFileWriter().WingStep(0, 1).ToolUnlocked(2, true).Bytes();
    const Result first = Run({"--headless", "--frames", "2", "--script", script});
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(Contains(first.output, "the player starts from the script's save " + save))
        << first.output;
    EXPECT_EQ(dvtest::ReadFile(save), expected);

    // A save the player already has makes the same script refuse to run and leaves that file
    // untouched.
    m_dir.Write("root/Players/1/DV-PACKAGE-0000-000000/SaveGame.bin", "the player's own");
    const Result again = Run({"--headless", "--frames", "2", "--script", script});
    EXPECT_NE(again.status, 0);
    EXPECT_TRUE(Contains(again.output, "has one already")) << again.output;
    EXPECT_TRUE(again.log.empty());
    EXPECT_EQ(dvtest::ReadFile(save), "the player's own");

    // Player 3 is refused as a guest before the game starts, so the log stays empty.
    const Result guest = Run({"--headless", "--frames", "2", "--player", "3", "--script", script});
    EXPECT_NE(guest.status, 0);
    EXPECT_TRUE(Contains(guest.output, "a guest")) << guest.output;
    EXPECT_TRUE(guest.log.empty());
}

// A tour checks that it reached its scenes by what the game loaded: a check the game did not
// meet by its frame, or left before, ends the run as a failure, naming the script's line.
TEST_F(HostTest, AScriptsCheckOfWhatTheGameLoadedFailsTheRunWhenUnmet)
{
    struct Case {
        const char* script;
        const char* popAt;  // the frame the game leaves in; 0: never
        bool met;
        const char* message;
    };
    // In every case the game loads Thing at frame 3 and the run asks for 6 frames.
    const Case kCases[] = {
        {"3 loaded Thing\n", "0", true, ""},
        {"1 touch 1 1\n2 loaded Thing\n", "0", false,
         ":2: by frame 2 the game had not loaded Thing"},
        {"3 loaded Thing\n5 loaded Thing\n", "0", false,
         ":2: by frame 5 the game had not loaded Thing"},
        {"4 loaded Other\n", "0", false, ":1: by frame 4 the game had not loaded Other"},
        // Leaving before a check is not reaching its scene; the frames asked for may end first.
        {"3 loaded Thing\n5 loaded Other\n", "4", false,
         ":2: the game left after frame 4, before it was to have loaded Other"},
        {"3 loaded Thing\n9 loaded Other\n", "0", true, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.script);
        const std::string script = m_dir.Write("script", c.script);
        const Result result = Run(
            {"--headless", "--frames", "6", "--script", script},
            {{"FAKE_APP_LOAD_AT", "3"}, {"FAKE_APP_LOAD", "Thing"}, {"FAKE_APP_POP_AT", c.popAt}});
        // The run succeeds exactly when every check that fell due was met.
        EXPECT_EQ(result.status == 0, c.met) << result.output;
        // The game's debug lines pass through as they come.
        if (c.met) {
            EXPECT_TRUE(Contains(result.output, "Load animation: Thing\n")) << result.output;
        }
        EXPECT_TRUE(Contains(result.output, c.message)) << result.output;
        // The game still leaves through Exit.
        EXPECT_EQ(Calls(result).back(), "released");
    }
}

// The driver is warmed up in the game's context after Enter and before the first Update, off
// the frame figures, and the game finds its context as it left it, its bound texture's texels
// and parameters included.
TEST_F(HostTest, TheDriverIsWarmedUpBeforeTheFirstFrameLeavingTheGamesStateAsItWas)
{
    // FAKE_APP_STATE makes the game check its GL state and log whether it survived.
    const Result result = Run({"--headless", "--frames", "2"}, {{"FAKE_APP_STATE", "1"}});
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.output, "host: warmed the GL driver up in ")) << result.output;
    // The warm-up message must be printed before the frame-time summary.
    EXPECT_LT(result.output.find("warmed the GL driver"), result.output.find("frame time"))
        << result.output;
    ASSERT_GE(result.log.size(), 2u);
    // Index 1 is the line right after enter, so the state was already checked when the game first
    // ran after the warm-up.
    EXPECT_EQ(result.log[1], "state kept");
    // The warm-up does not count as a frame: the summary still covers 2 frames.
    EXPECT_TRUE(Contains(result.output, " over 2 frames\n")) << result.output;
}

// The driver says nothing of its own on a run (it takes the name reuse the tablet's driver has
// without a word): every line is the host's.
TEST_F(HostTest, EveryLineARunPrintsIsTheHosts)
{
    const Result result = Run({"--headless", "--frames", "2"});
    ASSERT_EQ(result.status, 0) << result.output;
    for (const std::string& line : Lines(result.output))
        EXPECT_EQ(line.rfind("host: ", 0), 0u) << line;
}

// Asked for, the frames over a limit are listed on leaving by number and time, and a frame that
// showed only black (a scene change behind its fade) is told from one a child sees.
TEST_F(HostTest, SlowFramesAreListedWithTheBlackOnesToldApart)
{
    // Every frame takes longer than 0 ms.
    const Result result =
        Run({"--headless", "--frames", "3", "--slow-frames", "0"}, {{"FAKE_APP_BLACK_AT", "2"}});
    ASSERT_EQ(result.status, 0) << result.output;
    // The count splits 3 slow frames into 2 seen and 1 all black, matching frame 2 alone.
    EXPECT_TRUE(Contains(result.output, "host: 3 frames over 0 ms (2 seen, 1 all black)\n"))
        << result.output;
    const std::regex kListed("host: slow frame 1: [0-9.]+ ms, [0-9.]+ ms of it running, seen\n"
                             "host: slow frame 2: [0-9.]+ ms, [0-9.]+ ms of it running, black\n"
                             "host: slow frame 3: [0-9.]+ ms, [0-9.]+ ms of it running, seen\n");
    EXPECT_TRUE(std::regex_search(result.output, kListed)) << result.output;

    const Result unasked = Run({"--headless", "--frames", "3"});
    // Without --slow-frames, no frame is listed.
    EXPECT_FALSE(Contains(unasked.output, "slow frame")) << unasked.output;
}

// run.sh's headless play: the last run's frames give way only to a run the host accepted.
TEST_F(HostTest, HeadlessPlayKeepsTheLastFramesUntilTheHostHasPlayedAndSaysHowMany)
{
    const std::string frames = m_dir / "frames";
    const std::string old = m_dir.Write("frames/frame-000030.png", "the last run");
    // Runs the headless-play script with the host executable and the frames folder first, then the
    // options as given, unquoted so that they split into words.
    const auto play = [&](const std::string& options) {
        const std::string command = "bash " + Quoted(DV_PLAY_HEADLESS) + " " + Quoted(DV_HOST_EXE) +
                                    " " + Quoted(frames) + " --game " + Quoted(DV_FAKE_APP) +
                                    " --root " + Quoted(m_dir / "root") + " " + options + " >" +
                                    Quoted(m_dir / "out") + " 2>&1";
        const int status = std::system(command.c_str());
        return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                              dvtest::ReadFile(m_dir / "out"));
    };

    // The host refuses --frames 0, and the earlier frames must survive the refusal.
    const auto [refused, refusal] = play("--frames 0 --png-every 2");
    EXPECT_NE(refused, 0);
    EXPECT_TRUE(Contains(refusal, "bad value for --frames")) << refusal;
    EXPECT_TRUE(Contains(refusal, "frames of the last run")) << refusal;
    EXPECT_EQ(dvtest::ReadFile(old), "the last run");

    // The host takes the last --frames it is given: run.sh's own, then the user's.
    const auto [status, output] = play("--frames 3600 --png-every 2 --frames 5");
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(Contains(output, "Playing up to 5 frames headless.\n")) << output;
    EXPECT_TRUE(Contains(output, "Played 5 frames headless.")) << output;
    EXPECT_TRUE(Contains(output, "wrote 2 PNG frames in " + frames + "\n")) << output;
    // The earlier run's frame 30 is gone once the host has played.
    EXPECT_TRUE(dvtest::ReadFile(old).empty());
    // Frames 2 and 4 of 5 are written with --png-every 2, which gives the count of 2 in the
    // message above.
    EXPECT_FALSE(PngRgb(frames + "/frame-000004.png").empty());
}

TEST(InputScript, RefusesABadLineWithItsNumberAndKeepsNothing)
{
    const char* kBad[] = {
        "0 press A",
        "x release",
        "2 touch 320 5",
        "2 touch 5 240",
        "2 touch 5",
        "2 move -1 3",
        "2 press Z",
        "2 press",
        "2 release A B",
        "2 screenshot now",
        "2 jump",
        "2",
        "2 loaded",
        "2 loaded A B",
        "save",
        "save mysterySolved",
        "save mysterySolved 1 2",
        "save nothing 1",
        "save mysterySolved 256",
        "save toolUnlocked[3] 1",
        "save toolUnlocked 1",
        "save grade[0] 1",
        "save storyWing[0] 1",
        "save storyWing[0].step x",
        "save storyWing[-1].step 1",
    };
    for (const char* bad : kBad) {
        SCOPED_TRACE(bad);
        std::istringstream in(std::string("# first\n1 touch 3 4\n") + bad + "\n4 release\n");
        host::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(in, "s", error));
        EXPECT_EQ(error.compare(0, 4, "s:3:"), 0) << error;
        // A failed Parse keeps none of the events read before the bad line.
        EXPECT_TRUE(script.IsEmpty());
    }
}

// What a bad line holds is shown, but never a byte that a terminal would act on.
TEST(InputScript, TheBytesOfABadLineAreShownEscaped)
{
    struct Case {
        std::string line;
        std::string reason;
    };
    // Each case puts an escape sequence, bytes that are not UTF-8, or a quote, backslash and DEL
    // byte into a line; the reason must show them as \x escapes and escaped quotes.
    const Case kCases[] = {
        {"2 \x1b[2Jwipe", "unknown command \"\\x1b[2Jwipe\""},
        {"\xff\xfe press A", "\"\\xff\\xfe\" is not a frame number"},
        {"2 say\"\\\x7f", "unknown command \"say\\\"\\\\\\x7f\""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.reason);
        std::istringstream in(c.line + "\n");
        host::InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(in, "s", error));
        EXPECT_EQ(error.rfind("s:1: " + c.reason, 0), 0u) << error;
        // Every character of the whole message must be printable ASCII, not only the quoted part.
        EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char ch) {
            return ch >= 0x20 && ch < 0x7f;
        })) << error;
    }
}

// An editor's UTF-8 byte-order mark starts the file; anywhere else it is a bad byte.
TEST(InputScript, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    std::istringstream in("\xef\xbb\xbf# saved with a mark\n2 touch 1 2\n");
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(in, "s", error)) << error;
    // The mark is skipped and the comment after it is still a comment, so frame 2 yields the one
    // touch.
    EXPECT_EQ(script.Take(2).size(), 1u);

    std::istringstream later("2 touch 1 2\n\xef\xbb\xbf"
                             "3 release\n");
    EXPECT_FALSE(script.Parse(later, "s", error));
    EXPECT_EQ(error.rfind("s:2:", 0), 0u) << error;
}

TEST(InputScript, EventsComeOutByFrameInTheirLineOrderEachOnce)
{
    // Frames 5 and 2 are interleaved, and frame 9 comes last, to test sorting by frame and keeping
    // line order within a frame.
    std::istringstream in("5 release B\n2 touch 1 2 # tap\n5 press Hint\n2 release\n9 screenshot\n");
    host::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(in, "s", error)) << error;
    EXPECT_TRUE(script.Take(1).empty());
    const auto two = script.Take(2);
    ASSERT_EQ(two.size(), 2u);
    // Within frame 2 the touch comes before the release, as the lines did.
    EXPECT_EQ(two[0].kind, host::ScriptEvent::kTouch);
    EXPECT_EQ(two[0].x, 1);
    EXPECT_EQ(two[0].y, 2);
    EXPECT_EQ(two[1].kind, host::ScriptEvent::kRelease);
    const auto five = script.Take(5);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0].kind, host::ScriptEvent::kReleaseButton);
    // The masks these names give are what the test expects: B is 0x20 and Hint is 0x200.
    EXPECT_EQ(five[0].button, 0x20u);
    EXPECT_EQ(five[1].kind, host::ScriptEvent::kPress);
    EXPECT_EQ(five[1].button, 0x200u);
    // A frame's events are handed out once; asking again returns nothing.
    EXPECT_TRUE(script.Take(5).empty());
    // Take(20) returns the frame-9 screenshot that was never taken, so Take yields every pending
    // event up to the frame asked for.
    EXPECT_EQ(script.Take(20).size(), 1u);
}

// The window, on a virtual display.
class HostWindowTest : public HostTest {
protected:
    void SetUp() override
    {
        // command -v fails when xvfb-run is not on the PATH, and the test is then skipped rather
        // than failed.
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }

    // -a picks a free display number; the server's screen is 1024 by 768 at 24 bits.
    static constexpr const char* kXvfb = "xvfb-run -a -s '-screen 0 1024x768x24'";
};

TEST_F(HostWindowTest, MouseClickIsATouchAndTheScreenshotKeyWritesTheReadBack)
{
    const std::string script = m_dir.Write("script", "2 touch 100 50\n3 release\n4 screenshot\n");
    // Scaled by 3 with the manual clock; the script's coordinates 100 50 must reach the game
    // unchanged.
    const Result result = Run({"--window", "--manual-clock", "--scale", "3", "--frames", "5", "--script", script,
                               "--shot-dir", m_dir.Path()},
                              {{"FAKE_APP_DUMP_AT", "4"}, {"FAKE_APP_DUMP", m_dir / "dump"}}, kXvfb);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(Contains(result.Update(2), "touches=100:100:50")) << result.Update(2);
    // After the release the position stays, led by 0.
    EXPECT_TRUE(Contains(result.Update(3), "touches=0:100:50")) << result.Update(3);

    const std::vector<uint8_t> drawn = Rgb(dvtest::ReadFile(m_dir / "dump"));
    ASSERT_EQ(drawn.size(), size_t(kWidth) * kHeight * 3);
    // The screenshot written on frame 4 must equal the game's own read-back of that frame.
    EXPECT_TRUE(PngRgb(m_dir / "shot-000004.png") == drawn);
}

TEST_F(HostWindowTest, InRealTimeTheSoundDevicePullsTheMixUntilASoundEnds)
{
    // The stand-in leaves once its sound is heard to end; the frame limit only guards the test.
    const Result result = Run({"--window", "--frames", "900"},
                              {{"SDL_AUDIODRIVER", "dummy"}, {"FAKE_APP_SOUND_MS", "100"}, {"FAKE_APP_POP_ON_SOUND", "1"}},
                              kXvfb);
    ASSERT_EQ(result.status, 0) << result.output;
    // The host must not report that it has no sound.
    EXPECT_FALSE(Contains(result.output, "no sound")) << result.output;
    ASSERT_GE(result.log.size(), 3u);
    EXPECT_EQ(Calls(result).back(), "released");
    // The third line from the end must be the sound's end, so it came just before the game's
    // leaving, whose last call is released.
    EXPECT_TRUE(Contains(result.log[result.log.size() - 3], "sound ")) << result.log[result.log.size() - 3];
}

}  // namespace
