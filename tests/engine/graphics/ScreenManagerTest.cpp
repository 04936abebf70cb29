/*
 * Tests the screen manager's lifetime and its screen setup on the test display. Create keeps the
 * first instance and opens a valid display configuration with one upright 320 x 240 screen.
 * Destroy clears the manager, its screen and the GL wrapper. The last test fills a virtual
 * rectangle under the screen projection and reads where it lands for each orientation. The screen
 * fixture has created the manager before each test starts.
 */
#include "engine/graphics/ScreenManager.h"

#include "engine/graphics/OpenGLWrapper.h"
#include "tablet/OpenGLConfig.h"
#include "tests/support/ScreenFixture.h"

#include <EGL/egl.h>
#include <GLES/gl.h>
#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Screen;
using dv::ScreenManager;
using dvtest::GLContext;
using dvtest::Rgba;
using namespace dvtest::palette;

using ScreenManagerTest = dvtest::ScreenFixture;

TEST_F(ScreenManagerTest, CreateOpensTheDisplayWithOneUprightScreenKeepsTheFirstInstanceAndSwaps)
{
    // The fixture has already created the manager, so the second Create must not replace it.
    ScreenManager* first = ScreenManager::GetPtr();
    ASSERT_NE(first, nullptr);
    ScreenManager::Create();
    EXPECT_EQ(ScreenManager::GetPtr(), first);

    EXPECT_TRUE(first->IsInitialized());
    ASSERT_NE(first->GetDisplayConfig(), nullptr);
    EXPECT_TRUE(first->GetDisplayConfig()->IsValid());
    EXPECT_NE(dv::OpenGLWrapper::GetPtr(), nullptr);

    const Screen* screen = ScreenManager::Get();
    EXPECT_EQ(screen->m_id, 0u);
    EXPECT_EQ(screen->m_deviceWidth, 320);
    EXPECT_EQ(screen->m_deviceHeight, 240);
    EXPECT_EQ(screen->m_orientation, 0u);
    // Compared as raw fixed-point values.
    EXPECT_EQ(screen->m_virtualRect.x1.raw, Real(320).raw);
    EXPECT_EQ(screen->m_virtualRect.y1.raw, Real(240).raw);

    first->SwapBuffers(0);
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);

    Screen* local = nullptr;
    dv::Vector2 position;
    // With one upright screen covering the display, a global point maps to the same point on
    // screen 0.
    EXPECT_TRUE(first->GlobalToScreen(dv::Vector2(Real(7), Real(9)), local, position));
    EXPECT_EQ(local, screen);
    EXPECT_EQ(position, dv::Vector2(Real(7), Real(9)));
}

TEST_F(ScreenManagerTest, DestroyReleasesTheScreenAndTheGLLifetime)
{
    ScreenManager::Destroy();
    EXPECT_EQ(ScreenManager::GetPtr(), nullptr);
    EXPECT_EQ(ScreenManager::Get(), nullptr);
    EXPECT_EQ(dv::OpenGLWrapper::GetPtr(), nullptr);
    ScreenManager::Destroy();  // a second time is harmless
}

// The screen projection puts virtual pixels where the orientation says the device shows them.
TEST_F(ScreenManagerTest, ScreenProjectionPlacesVirtualPixelsByOrientation)
{
    struct Case {
        uint32_t orientation;
        int32_t readX, readY;  // where the centre of virtual (10,10)-(20,20) lands on the device
    };
    // Upside down turns both axes: the centre (15, 15) lands at (319 - 15, 239 - 15).
    const Case kCases[] = {
        {Screen::eUpright, 15, 15},
        {Screen::eUpsideDown, 304, 224},
    };
    for (const Case& c : kCases) {
        Screen* screen = ScreenManager::Get();
        screen->m_orientation = c.orientation;
        ScreenManager::GetPtr()->SetActiveScreen(0);
        glClearColorx(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        dv::ApplyOrthographicProjection(screen, Real(0), Real(-1000));
        glLoadIdentity();
        GLContext::FillRect(10, 10, 20, 20, kRed);

        EXPECT_EQ(PixelAt(c.readX, c.readY), kRed) << "orientation " << c.orientation;
        // Pixel (5, 5) lies outside the rectangle in both orientations and stays clear.
        EXPECT_EQ(PixelAt(5, 5), kClear) << "orientation " << c.orientation;
    }
}

}  // namespace
