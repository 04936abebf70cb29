/*
 * Tests RectAnimation: its box is centred on m_position with half sizes rounded down, and
 * ContainsPoint counts edges as inside and follows a position written directly. Draw fills or
 * outlines the box in its colour and alpha on the GL fixture, and leaves the caller's texturing
 * and blend settings as they were.
 */
#include "engine/graphics/RectAnimation.h"

#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::RectAnimation;
using dv::Vector2;
using dvtest::Rgba;
using namespace dvtest::palette;

TEST(RectAnimation, TheBoxIsCentredOnThePositionWithHalvesRoundedDown)
{
    struct Case {
        const char* what;
        Real x, width;
        Real x0, x1;
    };
    // Raw width 3 halves to 1, so the box runs from -1 to 1 and spans 2 raw units. Width -3 halves
    // down to -2, so x0 = 0 - (-2) = 2 and x1 = -2, giving a reversed box.
    const Case kCases[] = {
        {"width 10 at 100", Real(100), Real(10), Real(95), Real(105)},
        {"odd raw width 3", Real(0), Real::FromRaw(3), Real::FromRaw(-1), Real::FromRaw(1)},
        {"odd raw width -3", Real(0), Real::FromRaw(-3), Real::FromRaw(2), Real::FromRaw(-2)},
    };
    for (const Case& c : kCases) {
        RectAnimation rect(c.width, Real(4));
        rect.m_position = dv::Vector3(c.x, Real(50), Real(1));
        // The box is computed explicitly after m_position is written and before the getters are
        // read; height 4 at y 50 gives 48 to 52.
        rect.CalculateBoundingBox();
        EXPECT_EQ(rect.GetX0(), c.x0) << c.what;
        EXPECT_EQ(rect.GetX1(), c.x1) << c.what;
        EXPECT_EQ(rect.GetY0(), Real(48)) << c.what;
        EXPECT_EQ(rect.GetY1(), Real(52)) << c.what;
    }
}

TEST(RectAnimation, ContainsPointCountsEdgesAndFollowsThePosition)
{
    RectAnimation rect(Real(10), Real(20));
    rect.m_position = dv::Vector3(Real(100), Real(50), Real());
    EXPECT_TRUE(rect.ContainsPoint(Vector2(Real(105), Real(60))));
    EXPECT_TRUE(rect.ContainsPoint(Vector2(Real(95), Real(40))));
    // The box is 95..105 by 40..60, and one epsilon past either edge is already outside, so the
    // edges themselves count as inside.
    EXPECT_FALSE(rect.ContainsPoint(Vector2(Real(105) + dv::kRealEpsilon, Real(50))));
    EXPECT_FALSE(rect.ContainsPoint(Vector2(Real(100), Real(40) - dv::kRealEpsilon)));

    rect.m_position.x = Real(200);  // written directly: the next query sees it
    EXPECT_TRUE(rect.ContainsPoint(Vector2(Real(205), Real(50))));
    EXPECT_FALSE(rect.ContainsPoint(Vector2(Real(105), Real(50))));
}

class RectAnimationDrawing : public dvtest::GLFixture {
protected:
    // A 40 x 20 box at (100, 50) covers pixels 80..120 by 40..60; the colour (1, 0, 1) is what the
    // checks read as magenta.
    RectAnimationDrawing() : m_rect(Real(40), Real(20))
    {
        m_rect.m_position = dv::Vector3(Real(100), Real(50), Real(1));
        m_rect.SetColor(dv::Vector3(Real(1), Real(), Real(1)));
    }

    RectAnimation m_rect;
};

TEST_F(RectAnimationDrawing, FilledDrawsTheWholeBoxInItsColour)
{
    m_rect.Draw();
    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(80, 40, 120, 60, kMagenta));
    // 40 * 20 = 800 magenta pixels means the fill covers exactly the box and spills nowhere past
    // it.
    EXPECT_EQ(frame.Count(kMagenta), 40 * 20);
}

TEST_F(RectAnimationDrawing, AlphaBlendsOverWhatIsThere)
{
    dvtest::GLContext::FillRect(0, 0, 320, 240, kBlack);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    m_rect.SetAlpha(Real(0.5));
    m_rect.Draw();
    // Half-alpha magenta over black leaves red near 255 / 2, with 1 of rounding slack, and green
    // at 0.
    const Rgba half = PixelAt(100, 50);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.g, 0);
    EXPECT_EQ(PixelAt(10, 10), kBlack);
}

TEST_F(RectAnimationDrawing, AnOutlineLeavesTheInsideUntouched)
{
    m_rect.m_outline = true;
    m_rect.m_lineWidth = Real(1);
    m_rect.Draw();
    const dvtest::Frame frame = Capture();
    EXPECT_EQ(frame.At(100, 50), kClear);
    const int drawn = frame.Count(kMagenta);
    // The perimeter is 2 * (40 + 20) = 120 pixels, with a slack of 4 either way for how the
    // corners rasterise.
    EXPECT_GE(drawn, 2 * (40 + 20) - 4);
    EXPECT_LE(drawn, 2 * (40 + 20) + 4);
    // The top edge may land on row 40 or row 39, so either is accepted; x runs 81..119 to keep
    // clear of the corners.
    EXPECT_TRUE(frame.IsFilled(81, 40, 119, 41, kMagenta) ||
                frame.IsFilled(81, 39, 119, 40, kMagenta));
}

TEST_F(RectAnimationDrawing, HiddenDrawsNothingAndDrawingLeavesTheCallersTexturingAlone)
{
    m_rect.m_visible = false;
    m_rect.Draw();
    EXPECT_EQ(Capture().Count(kClear), dvtest::Frame::kWidth * dvtest::Frame::kHeight);

    m_rect.m_visible = true;
    // The caller has texturing on and a GL_ONE blend source; drawing after a rect relies on
    // finding them unchanged and the vertex array off.
    glEnable(GL_TEXTURE_2D);
    glBlendFunc(GL_ONE, GL_ONE);
    m_rect.Draw();
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source, GL_ONE);
}

}  // namespace
