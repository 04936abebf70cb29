/*
 * Tests the Window base class through PlainWindow, which draws nothing but can force the protected
 * state and centring fields. The state cases start from a forced value and apply Open or Close.
 * The screen cases show when SetScreen sizes a window. A screen fixture draws a red quad through
 * ApplyOrthographicProjection and reads back which device pixels window coordinates land on.
 */
#include "engine/graphics/Window.h"

#include "engine/graphics/ScreenManager.h"
#include "tests/support/ScreenFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Screen;
using dv::Vector2;
using dv::Window;
using dvtest::GLContext;
using dvtest::Rgba;
using namespace dvtest::palette;

class PlainWindow : public Window {
public:
    void Draw() override {}
    void ForceState(uint32_t state) { m_windowState = state; }
    void SetCentred(bool centred) { m_centred = centred; }
};

TEST(Window, OpenAndCloseMoveOnlyBetweenClosedAndOpen)
{
    struct Case {
        uint32_t from;
        bool open;
        uint32_t to;
    };
    // Open changes only state 0, which goes to 2, and leaves 1 and 2 alone; Close turns 1 and 2
    // into 0 and leaves 7 as it is.
    const Case kCases[] = {
        {0, true, 2}, {2, true, 2}, {1, true, 1}, {2, false, 0}, {1, false, 0}, {0, false, 0}, {7, false, 7},
    };
    for (const Case& c : kCases) {
        PlainWindow w;
        w.ForceState(c.from);
        c.open ? w.Open() : w.Close();
        EXPECT_EQ(w.GetWindowState(), c.to) << "from " << c.from << (c.open ? " open" : " close");
    }
}

TEST(Window, ANewWindowIsVisibleClosedWithoutScreenAndAKindOfWindow)
{
    PlainWindow w;
    EXPECT_TRUE(w.GetVisible());
    EXPECT_EQ(w.GetWindowState(), 0u);
    EXPECT_EQ(w.GetScreen(), nullptr);
    EXPECT_TRUE(w.IsA(Window::typeInfo));
    EXPECT_TRUE(w.IsA(dv::RTTIBase::typeInfo));
    EXPECT_STREQ(w.GetTypeInfo()->name, "dv::Window");
}

TEST(Window, SetScreenSizesOnlyAWindowWithoutASize)
{
    Screen screen(0, 320, 240, 320, 240);
    PlainWindow unsized;
    // A window of zero size takes the screen's 320 x 240 from SetScreen; a window that already has
    // a size keeps it.
    unsized.SetScreen(&screen);
    EXPECT_EQ(unsized.GetScreen(), &screen);
    EXPECT_EQ(unsized.GetSize(), Vector2(Real(320), Real(240)));

    PlainWindow sized;
    sized.SetSize(Vector2(Real(100), Real(50)));
    sized.SetScreen(&screen);
    EXPECT_EQ(sized.GetSize(), Vector2(Real(100), Real(50)));
}

// The window projection, read back: which device pixels a quad drawn in window space covers.
class WindowProjection : public dvtest::ScreenFixture {
protected:

    void DrawQuad(const Window& w, int x0, int y0, int x1, int y1)
    {
        // Clearing to all zeros first means any pixel the quad misses reads back as the cleared
        // value.
        glClearColorx(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        dv::ApplyOrthographicProjection(&w, Real(0), Real(-1000));
        glLoadIdentity();
        GLContext::FillRect(x0, y0, x1, y1, kRed);
    }
};

TEST_F(WindowProjection, ATopLeftWindowDrawsInVirtualPixels)
{
    PlainWindow w;
    w.SetScreen(dv::ScreenManager::Get());
    DrawQuad(w, 10, 10, 20, 20);
    EXPECT_EQ(PixelAt(15, 15), kRed);
    EXPECT_EQ(PixelAt(5, 5), kClear);
}

TEST_F(WindowProjection, ACentredWindowHasItsOriginInTheMiddle)
{
    PlainWindow w;
    w.SetCentred(true);
    w.SetScreen(dv::ScreenManager::Get());
    // With the origin at the middle, the quad from 0,0 to 160,120 fills the quarter below and
    // right of the centre, so device pixel 240,180 is red and 80,60 is not.
    DrawQuad(w, 0, 0, 160, 120);
    EXPECT_EQ(PixelAt(240, 180), kRed);
    EXPECT_EQ(PixelAt(80, 60), kClear);
}

TEST_F(WindowProjection, AWindowWithoutAScreenFollowsScreenZero)
{
    // This window has no screen, so it follows screen zero, turned upside down here. The quad at
    // 10..20 lands in the opposite corner of the 320 x 240 surface: 320 - 16 = 304 and 240 - 16 =
    // 224.
    dv::ScreenManager::Get()->m_orientation = Screen::eUpsideDown;
    PlainWindow w;
    w.SetSize(Vector2(Real(320), Real(240)));
    DrawQuad(w, 10, 10, 20, 20);
    EXPECT_EQ(PixelAt(304, 224), kRed);
    EXPECT_EQ(PixelAt(15, 15), kClear);
}

}  // namespace
