#include "engine/graphics/HangScreen.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/WindowManager.h"
#include "engine/input/Input.h"
#include "formats/FontFileWriter.h"
#include "tablet/ButtonHox.h"
#include "tablet/KernelHox.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

using dv::HangScreen;
using dvtest::Frame;
using dvtest::Rgba;
using namespace dvtest::palette;
using Tovarin::Kessa::CButtonHox;
using Tovarin::Kessa::CKernelHox;

namespace {

using Rows = std::vector<std::string>;

// The message font: A and % are 3 wide with advance 6, so 53 of them measure exactly 318;
// B adds a spacing of 1; W is wider than a line; space advances 6; '?' has no glyph.
constexpr uint16_t kLineHeight = 5;
const Rows kA = {"###", "#.#", "###", "#.#", "#.#"};
const Rows kPercent = {"#.#", "..#", ".#.", "#..", "#.#"};

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string FormatOf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string message = HangScreen::Format(format, args);
    va_end(args);
    return message;
}

// What a frame should hold: black but for the glyphs stamped in.
class Picture {
public:
    Picture() : m_pixels(size_t(Frame::kWidth) * Frame::kHeight, kBlack) {}

    Picture& Stamp(const Rows& rows, int x0, int y0)
    {
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == '#')
                    Set(x0 + int(x), y0 + int(y));
        return *this;
    }

    void ExpectMatches(const Frame& frame) const
    {
        ASSERT_FALSE(frame.IsEmpty());
        for (int y = 0; y < Frame::kHeight; ++y)
            for (int x = 0; x < Frame::kWidth; ++x)
                ASSERT_EQ(frame.At(x, y), m_pixels[size_t(y) * Frame::kWidth + size_t(x)])
                    << "at " << x << ", " << y;
    }

private:
    void Set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < Frame::kWidth && y < Frame::kHeight)
            m_pixels[size_t(y) * Frame::kWidth + size_t(x)] = kGreen;
    }

    std::vector<Rgba> m_pixels;
};

// Everything the hang screen's frame loop touches, on the manual clock with buttons injected.
class HangScreenTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        CButtonHox::SetButtons(0);
        dv::PathRegistry::Create();
        dv::FontManager::Create();
        dv::WindowManager::Create();
        dv::Input::Create(1);
    }
    void TearDown() override
    {
        dv::Input::Destroy();
        dv::WindowManager::Destroy();
        dv::FontManager::Destroy();
        dv::PathRegistry::Destroy();
        CButtonHox::SetButtons(0);
        ScreenFixture::TearDown();
    }

    void WriteFont() const
    {
        dvfmt::FontFileWriter(kLineHeight)
            .Glyph('A', kA, 6)
            .Glyph('%', kPercent, 6)
            .Glyph('B', {"#"}, 6, 1)
            .Glyph('W', {"#"}, 400)
            .Space(6)
            .Write(m_tablet, HangScreen::kFontName, HangScreen::kFontSize);
    }

    // One frame at the given time since the clock started, with A down or up.
    static bool FrameAt(HangScreen& screen, uint32_t ms, bool aDown)
    {
        if (aDown)
            CButtonHox::PressButtons(Tovarin::Kessa::kButtonA);
        else
            CButtonHox::ReleaseButtons(Tovarin::Kessa::kButtonA);
        CKernelHox::SetManualTime(ms);
        return screen.RunFrame();
    }

    dvtest::TempTablet      m_tablet;
    dvtest::ManualHostClock m_clock;
};

}  // namespace

TEST(HangScreenFormat, MessageIsFormattedIntoAtMost254Characters)
{
    const std::string long600(600, 'x');
    EXPECT_EQ(FormatOf("%d apples, %s", 3, "two pears"), "3 apples, two pears");
    EXPECT_EQ(FormatOf("%s", long600.c_str()), std::string(254, 'x'));
    EXPECT_EQ(FormatOf("%s%s", "", ""), "");
    EXPECT_EQ(FormatOf(nullptr), "");
}

TEST_F(HangScreenTest, LinesTakeAsManyCharactersAsFitIn318Pixels)
{
    struct Case {
        const char*              what;
        std::string              text;
        std::vector<std::string> lines;
    };
    const Case kCases[] = {
        {"exactly 318 px is one line", Repeat("A", 53), {Repeat("A", 53)}},
        {"the 54th glyph starts a line", Repeat("A", 60), {Repeat("A", 53), Repeat("A", 7)}},
        {"lines break inside words", Repeat("A", 50) + " AAAA",
         {Repeat("A", 50) + " AA", "AA"}},
        // 45 B measure 45 x 6 + 44 = 314; the next line measures from its own start.
        {"spacing counts between glyphs", Repeat("B", 46), {Repeat("B", 45), "B"}},
        {"a glyph wider than a line has a line of its own", "WAW", {"W", "A", "W"}},
        {"bytes without a glyph take no room", Repeat("A", 53) + "??", {Repeat("A", 53) + "??"}},
        {"nothing to show", "", {}},
    };
    WriteFont();
    dv::Font* font = dv::FontManager::Get()->GetFont(HangScreen::kFontName, HangScreen::kFontSize);
    ASSERT_TRUE(font->IsLoaded());
    for (const Case& c : kCases)
        EXPECT_EQ(HangScreen::BreakLines(font, c.text), c.lines) << c.what;
    dv::FontManager::Get()->ReleaseFont(font);
}

TEST_F(HangScreenTest, MessageIsDrawnInGreenLineUnderLineOnBlack)
{
    WriteFont();
    // Whatever the window manager clears to, the backdrop covers it.
    dv::WindowManager::Get()->m_clearColor[0] = dv::kRealOne;
    HangScreen screen(Repeat("A", 53) + "%A");
    EXPECT_FALSE(screen.RunFrame());

    Picture picture;
    for (int k = 0; k < 53; ++k)
        picture.Stamp(kA, 6 * k, 0);
    picture.Stamp(kPercent, 0, kLineHeight).Stamp(kA, 6, kLineHeight);
    picture.ExpectMatches(Capture());
}

// 254 glyphs need 254 quads: a surface sized for fewer would drop the last lines whole.
TEST_F(HangScreenTest, LongestMessageIsLaidOutWhole)
{
    WriteFont();
    HangScreen screen(Repeat("A", 300));
    const std::vector<dv::TextRun>& runs = screen.GetSurface().GetRuns();
    ASSERT_EQ(runs.size(), 5u);  // 4 lines of 53 and one of 42
    EXPECT_EQ(screen.GetSurface().GetUsedTriangles(), 2u * 254u);
    EXPECT_EQ(runs[4].y, dv::Real(4 * kLineHeight));
    EXPECT_EQ(runs[4].width, dv::Real(42 * 6));
}

TEST_F(HangScreenTest, APressDismissesOnlyWhenTriggeredMoreThan5000MsAfterTheStart)
{
    struct Case {
        const char* what;
        uint32_t    heldSinceMs;  // 0: A goes down at pressMs
        uint32_t    pressMs;
        bool        dismissed;
    };
    const Case kCases[] = {
        {"during the wait", 0, 4000, false},
        {"at exactly 5000 ms", 0, 5000, false},
        {"just after the wait", 0, 5001, true},
        {"long after the wait", 0, 20000, true},
        {"held down since the wait", 3000, 5001, false},
    };
    WriteFont();
    for (const Case& c : kCases) {
        // Each screen starts a second after the last frame: the wait counts from its start.
        CButtonHox::SetButtons(0);
        const uint32_t start = m_clock.Step(1000);
        HangScreen screen("Wait");
        ASSERT_EQ(screen.GetStartTime(), start);
        EXPECT_FALSE(FrameAt(screen, start + 16, false)) << c.what;
        if (c.heldSinceMs != 0) {
            EXPECT_FALSE(FrameAt(screen, start + c.heldSinceMs, true)) << c.what;
        }
        EXPECT_EQ(FrameAt(screen, start + c.pressMs, true), c.dismissed) << c.what;
    }
}

TEST_F(HangScreenTest, APressDuringTheWaitIsForgottenAndTheNextOneAfterItDismisses)
{
    WriteFont();
    HangScreen screen("Wait");
    EXPECT_FALSE(FrameAt(screen, 2000, true));
    EXPECT_FALSE(FrameAt(screen, 2100, false));
    EXPECT_FALSE(FrameAt(screen, 6000, false));
    EXPECT_TRUE(FrameAt(screen, 6016, true));
}

// No manager to ask, or a font whose files are missing: a black screen that still waits for A.
TEST_F(HangScreenTest, MissingFontShowsABlackScreenThatStillDismisses)
{
    struct Case {
        const char* what;
        bool        hasManager;
    };
    const Case kCases[] = {{"no font manager", false}, {"no font files", true}};
    for (const Case& c : kCases) {
        if (!c.hasManager)
            dv::FontManager::Destroy();
        else
            dv::FontManager::Create();
        CButtonHox::SetButtons(0);
        const uint32_t start = m_clock.Step(1000);
        {
            HangScreen screen("Nothing to read %s %n");
            EXPECT_EQ(screen.GetSurface().GetUsedTriangles(), 0u) << c.what;
            EXPECT_FALSE(FrameAt(screen, start + 16, false)) << c.what;
            EXPECT_EQ(Capture().Count(kBlack), Frame::kWidth * Frame::kHeight) << c.what;
            EXPECT_TRUE(FrameAt(screen, start + 6000, true)) << c.what;
        }
        if (c.hasManager) {
            EXPECT_EQ(dv::FontManager::Get()->GetFontCount(), 0u) << "font given back";
        }
    }
}

// The formatted message is shown as it is: its own '%' signs are never read as conversions.
TEST_F(HangScreenTest, HangWithMessageShowsTheFormattedTextAndReturnsOnA)
{
    WriteFont();
    // The first frame of the loop comes 5001 ms after the last one, with A newly down.
    CButtonHox::PressButtons(Tovarin::Kessa::kButtonA);
    CKernelHox::AdvanceManualTime(5001);
    dv::HangWithMessage("%s%s", "%n%s", "A");

    Picture().Stamp(kPercent, 0, 0).Stamp(kPercent, 6, 0).Stamp(kA, 12, 0).ExpectMatches(Capture());
    EXPECT_EQ(dv::FontManager::Get()->GetFontCount(), 0u);
}
