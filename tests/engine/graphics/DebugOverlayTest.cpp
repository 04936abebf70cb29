#include "engine/graphics/DebugOverlay.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontManager.h"
#include "engine/model/Camera3D.h"
#include "formats/FontFileWriter.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using dv::DebugOverlay;
using dv::Real;
using dv::Vector3;
using dvtest::Frame;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

using Rows = std::vector<std::string>;

// The "Debug" font: A 3 wide with advance 4, lines 5 high.
constexpr int kLineHeight = 5;
const Rows kA = {"###", "#.#", "###", "#.#", "#.#"};
const Vector3 kRedInk(dv::kRealOne, Real(), Real());
const Vector3 kGreenInk(Real(), dv::kRealOne, Real());
const Vector3 kBlueInk(Real(), Real(), dv::kRealOne);
const Vector3 kWhiteInk(dv::kRealOne, dv::kRealOne, dv::kRealOne);

Vector3 V(double x, double y, double z = 0) { return Vector3(Real(x), Real(y), Real(z)); }

// The smallest box around every pixel of one colour; empty when there is none.
struct Bounds {
    int x0 = Frame::kWidth, y0 = Frame::kHeight, x1 = -1, y1 = -1;  // inclusive

    bool IsEmpty() const { return x1 < 0; }
};

Bounds BoundsOf(const Frame& frame, Rgba c)
{
    Bounds b;
    for (int y = 0; y < Frame::kHeight; ++y)
        for (int x = 0; x < Frame::kWidth; ++x)
            if (frame.At(x, y) == c) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Every '#' of the glyph rows drawn in c at (x0, y0).
bool HasGlyph(const Frame& frame, const Rows& rows, int x0, int y0, Rgba c)
{
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#' && frame.At(x0 + int(x), y0 + int(y)) != c)
                return false;
    return true;
}

// The overlay on the screen manager's display, with its font written to a temporary tablet.
class DebugOverlayTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        dv::PathRegistry::Create();
        dv::FontManager::Create();
        dvfmt::FontFileWriter(kLineHeight).Glyph('A', kA, 4).Space(4).Write(
            m_tablet, DebugOverlay::kFontName, DebugOverlay::kFontSize);
        DebugOverlay::Create();
        m_overlay = DebugOverlay::sm_pInstance;
        ASSERT_NE(m_overlay, nullptr);
        ASSERT_NE(m_overlay->GetFont(), nullptr);
        ASSERT_TRUE(m_overlay->GetFont()->IsLoaded());
    }
    void TearDown() override
    {
        DebugOverlay::Destroy();
        dv::FontManager::Destroy();
        dv::PathRegistry::Destroy();
        ScreenFixture::TearDown();
    }

    // One overlay frame over the screen cleared to transparent black.
    Frame DrawFrame()
    {
        glClearColorx(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        m_overlay->Draw();
        return Capture();
    }

    dvtest::TempTablet m_tablet;
    DebugOverlay*      m_overlay = nullptr;
};

}  // namespace

TEST_F(DebugOverlayTest, CreateKeepsTheOneInstanceAndDestroyGivesTheFontBack)
{
    DebugOverlay::Create();
    EXPECT_EQ(DebugOverlay::sm_pInstance, m_overlay);
    EXPECT_TRUE(m_overlay->IsA(dv::Window::typeInfo));
    EXPECT_STREQ(m_overlay->GetTypeInfo()->name, "DebugOverlay");
    EXPECT_EQ(m_overlay->GetSize(), dv::Vector2(Real(320), Real(240)));
    EXPECT_EQ(dv::FontManager::Get()->GetReferenceCount(m_overlay->GetFont()), 1u);

    DebugOverlay::Destroy();
    EXPECT_EQ(DebugOverlay::sm_pInstance, nullptr);
    EXPECT_EQ(dv::FontManager::Get()->GetFontCount(), 0u);
}

TEST_F(DebugOverlayTest, OneFrameGraphicsAreDrawnOnceAndPersistentOnesUntilCleared)
{
    m_overlay->AddLine(false, V(10.5, 20), V(10.5, 40), nullptr, kRedInk, 1);
    m_overlay->AddLine(true, V(30.5, 20), V(30.5, 40), nullptr, kGreenInk, 1);
    m_overlay->AddPoint(false, V(50.5, 30.5), nullptr, kBlueInk, 1);
    m_overlay->AddRect(true, V(59, 19), V(70, 40), nullptr, kWhiteInk, 1);

    const Frame first = DrawFrame();
    EXPECT_TRUE(first.IsFilled(10, 20, 11, 40, kRed));
    EXPECT_TRUE(first.IsFilled(30, 20, 31, 40, kGreen));
    EXPECT_EQ(first.At(50, 30), kBlue);
    EXPECT_FALSE(BoundsOf(first, kWhite).IsEmpty());
    EXPECT_EQ(m_overlay->GetLines().size(), 1u);
    EXPECT_TRUE(m_overlay->GetPoints().empty());
    EXPECT_EQ(m_overlay->GetRects().size(), 1u);

    const Frame second = DrawFrame();
    EXPECT_EQ(second.Count(kRed) + second.Count(kBlue), 0);
    EXPECT_TRUE(second.IsFilled(30, 20, 31, 40, kGreen));
    EXPECT_EQ(second.Count(kWhite), first.Count(kWhite));

    m_overlay->ClearPersistentGraphics();
    EXPECT_TRUE(m_overlay->GetLines().empty());
    EXPECT_TRUE(m_overlay->GetRects().empty());
    EXPECT_EQ(DrawFrame().Count(kClear), Frame::kWidth * Frame::kHeight);
}

// The box behind a screen line is black at 0.3 over what is there: white becomes a grey.
TEST_F(DebugOverlayTest, ScreenLinesStackFromTheTopOverADarkBox)
{
    m_overlay->AddString(false, kRedInk, "%s", "AA");
    m_overlay->AddString(false, kBlueInk, "A");
    glClearColorx(dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw);
    glClear(GL_COLOR_BUFFER_BIT);
    m_overlay->Draw();
    const Frame frame = Capture();

    EXPECT_TRUE(HasGlyph(frame, kA, 0, 0, kRed));
    EXPECT_TRUE(HasGlyph(frame, kA, 4, 0, kRed));
    EXPECT_TRUE(HasGlyph(frame, kA, 0, kLineHeight, kBlue));
    // "AA" measures 8, so its box runs to x = 9; "A" measures 4, its box to x = 5.
    const Rgba grey = frame.At(1, 1);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_NEAR(grey.r, 255 * 0.7, 1.5);
    EXPECT_EQ(frame.At(8, 4), grey);
    EXPECT_EQ(frame.At(9, 4), kWhite);
    EXPECT_EQ(frame.At(4, kLineHeight + 4), grey);
    EXPECT_EQ(frame.At(5, kLineHeight), kWhite);
    EXPECT_EQ(frame.At(0, 2 * kLineHeight), kWhite);
    EXPECT_TRUE(m_overlay->GetScreenStrings().empty());
}

// 48 lines of 5 fill the 240 rows; the 49th starts over at the top and overdraws the first.
TEST_F(DebugOverlayTest, ScreenLinesStartOverAtTheTopWhenTheNextWouldReachTheBottom)
{
    m_overlay->AddString(false, kRedInk, "A");
    for (int k = 1; k < 48; ++k)
        m_overlay->AddString(false, kGreenInk, "A");
    m_overlay->AddString(false, kBlueInk, "A");
    const Frame frame = DrawFrame();
    EXPECT_TRUE(HasGlyph(frame, kA, 0, 0, kBlue));
    EXPECT_TRUE(HasGlyph(frame, kA, 0, 47 * kLineHeight, kGreen));
    EXPECT_EQ(frame.Count(kRed), 0);
}

TEST_F(DebugOverlayTest, PersistentStringsStayUntilClearedAndClearingKeepsOneFrameOnes)
{
    m_overlay->AddString(true, kRedInk, "A");
    m_overlay->AddString(true, V(100, 100), nullptr, kGreenInk, "A");
    DrawFrame();
    const Frame again = DrawFrame();
    EXPECT_TRUE(HasGlyph(again, kA, 0, 0, kRed));
    EXPECT_TRUE(HasGlyph(again, kA, 100, 100, kGreen));

    m_overlay->AddString(false, kBlueInk, "A");
    m_overlay->AddString(false, V(10, 100), nullptr, kBlueInk, "A");
    m_overlay->ClearPersistentStrings();
    ASSERT_EQ(m_overlay->GetScreenStrings().size(), 1u);
    ASSERT_EQ(m_overlay->GetWorldStrings().size(), 1u);
    const Frame cleared = DrawFrame();
    EXPECT_TRUE(HasGlyph(cleared, kA, 0, 0, kBlue));
    EXPECT_TRUE(HasGlyph(cleared, kA, 10, 100, kBlue));
    EXPECT_EQ(cleared.Count(kRed) + cleared.Count(kGreen), 0);
}

// A vertical line is given in each space so that it should land on one column: the screen at
// x = 100.5; a 2D camera centred on (1000, 500) shows world x = 1000.5 at screen x = 160.5; a 3D
// camera at the origin looking down -z shows x = 0 at the centre of the screen (160), and from
// x = 2, 2.0 / 10 / tan(22.5 degrees) of the half width further left (82.7). The 3D line passes
// through the fixed-point projection, so a pixel either way is allowed there.
TEST_F(DebugOverlayTest, EachSpacePlacesALineWhereItsCameraShowsIt)
{
    dv::Camera camera2D;
    camera2D.SnapToPosition(V(1000, 500));
    camera2D.Update(0);
    dv::Camera3D camera3D;
    dv::Camera3D movedCamera3D;
    movedCamera3D.SetPosition(V(2, 0));

    struct Case {
        const char*           what;
        std::function<void()> queue;
        int                   column;
        int                   top;
        int                   bottom;  // inclusive
        int                   slack;
    };
    const Case kCases[] = {
        {"screen",
         [&] { m_overlay->AddLine(false, V(100.5, 20), V(100.5, 60), nullptr, kRedInk, 1); },
         100, 20, 59, 0},
        {"2D camera",
         [&] { m_overlay->AddLine(false, V(1000.5, 490), V(1000.5, 510), &camera2D, kRedInk, 1); },
         160, 110, 129, 0},
        // y = +-1 at 10 ahead: +-29 rows about the centre.
        {"3D camera",
         [&] { m_overlay->AddLine3D(false, V(0, -1, -10), V(0, 1, -10), &camera3D, kRedInk, 1); },
         160, 91, 149, 1},
        {"3D camera moved right",
         [&] {
             m_overlay->AddLine3D(false, V(0, -1, -10), V(0, 1, -10), &movedCamera3D, kRedInk, 1);
         },
         82, 91, 149, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        c.queue();
        const Bounds b = BoundsOf(DrawFrame(), kRed);
        ASSERT_FALSE(b.IsEmpty());
        EXPECT_GE(b.x0, c.column - c.slack);
        EXPECT_LE(b.x1, c.column + c.slack);
        EXPECT_NEAR(b.y0, c.top, c.slack);
        EXPECT_NEAR(b.y1, c.bottom, c.slack);
    }

    // Each bracket is taken off again: a screen line after camera items is still in screen pixels.
    kCases[3].queue();
    kCases[1].queue();
    m_overlay->AddLine(false, V(30.5, 20), V(30.5, 60), nullptr, kGreenInk, 1);
    const Frame mixed = DrawFrame();
    EXPECT_TRUE(mixed.IsFilled(30, 20, 31, 60, kGreen));
    EXPECT_EQ(mixed.Count(kGreen), 40);
}

// (10, 10, 5) to (20, 20, -5) outlines (11, 11) to (20, 20), all at z 0: the opposite corner's
// depth, outside the overlay's 0 to 1000, would clip the lines if it were used. On this
// rasteriser the edges on x = 11 and x = 20 fill columns 10 and 19, those on y = 11 and y = 20
// rows 11 and 20.
TEST_F(DebugOverlayTest, RectIsOutlinedFromOnePixelInsideItsFirstCornerAtZeroDepth)
{
    m_overlay->AddRect(false, V(10, 10, 5), V(20, 20, -5), nullptr, kRedInk, 1);
    ASSERT_EQ(m_overlay->GetRects().size(), 1u);
    EXPECT_EQ(m_overlay->GetRects()[0].corner, V(11, 11, 0));
    EXPECT_EQ(m_overlay->GetRects()[0].opposite, V(20, 20, -5));

    const Bounds b = BoundsOf(DrawFrame(), kRed);
    EXPECT_EQ(b.x0, 10);
    EXPECT_EQ(b.y0, 11);
    EXPECT_EQ(b.x1, 19);
    EXPECT_EQ(b.y1, 20);
}

TEST_F(DebugOverlayTest, PointsAreDrawnAtTheirSize)
{
    m_overlay->AddPoint(false, V(50.5, 60.5), nullptr, kRedInk, 1);
    m_overlay->AddPoint(false, V(101, 101), nullptr, kBlueInk, 4);
    const Frame frame = DrawFrame();
    EXPECT_EQ(frame.Count(kRed), 1);
    EXPECT_EQ(frame.At(50, 60), kRed);
    EXPECT_EQ(frame.Count(kBlue), 16);
    EXPECT_TRUE(frame.IsFilled(99, 99, 103, 103, kBlue));
}

// A label's z is always 0; through a 2D camera centred on (1000, 500) the world point (1000, 500)
// is the centre of the screen.
TEST_F(DebugOverlayTest, WorldLabelIsDrawnAtItsPlaceInTheCamerasSpaceAtZeroDepth)
{
    dv::Camera camera;
    camera.SnapToPosition(V(1000, 500));
    camera.Update(0);
    m_overlay->AddString(false, V(1000, 500, 7), &camera, kGreenInk, "%c", 'A');
    ASSERT_EQ(m_overlay->GetWorldStrings().size(), 1u);
    const dv::DebugString& label = m_overlay->GetWorldStrings()[0];
    EXPECT_EQ(label.position, V(1000, 500, 0));
    EXPECT_EQ(label.camera, &camera);
    EXPECT_EQ(label.text, "A");

    const Frame frame = DrawFrame();
    EXPECT_TRUE(HasGlyph(frame, kA, 160, 120, kGreen));
    EXPECT_EQ(frame.Count(kGreen), 12);
    EXPECT_TRUE(m_overlay->GetWorldStrings().empty());
}

// Text is formatted with a bound and cut: 511 characters for a screen line, 127 for a label.
TEST_F(DebugOverlayTest, TextIsFormattedWithinItsBufferAndEmptyTextReadsNull)
{
    const std::string long600(600, 'x');
    struct Case {
        const char* what;
        const char* format;
        const char* argument;
        std::string screenText;
        std::string labelText;
    };
    const Case kCases[] = {
        {"formatted", "%s = %d", "x", "x = 7", "x = 7"},
        {"empty", "%s", "", "<null>", "<null>"},
        {"too long", "%s", long600.c_str(), std::string(511, 'x'), std::string(127, 'x')},
    };
    for (const Case& c : kCases) {
        m_overlay->AddString(false, kRedInk, c.format, c.argument, 7);
        m_overlay->AddString(false, V(0, 0), nullptr, kRedInk, c.format, c.argument, 7);
        EXPECT_EQ(m_overlay->GetScreenStrings().back().text, c.screenText) << c.what;
        EXPECT_EQ(m_overlay->GetWorldStrings().back().text, c.labelText) << c.what;
    }
    m_overlay->AddString(false, kRedInk, nullptr);
    EXPECT_EQ(m_overlay->GetScreenStrings().back().text, "<null>");
}

// 501 glyphs are more than the surface's 500 quads: the surface drops the text, the box stays.
TEST_F(DebugOverlayTest, LineLongerThanTheSurfaceDrawsOnlyItsBox)
{
    m_overlay->AddString(false, kRedInk, "%s", std::string(501, 'A').c_str());
    glClearColorx(dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw, dv::kRealOne.raw);
    glClear(GL_COLOR_BUFFER_BIT);
    m_overlay->Draw();
    const Frame frame = Capture();
    EXPECT_EQ(frame.Count(kRed), 0);
    EXPECT_EQ(frame.Count(frame.At(0, 0)), 320 * kLineHeight);
    EXPECT_NE(frame.At(0, 0), kWhite);
}
