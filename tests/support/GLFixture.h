#pragma once

#include "tablet/OpenGLConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

namespace dvtest {

// One read-back pixel.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Rgba& o) const { return !(*this == o); }
};
std::ostream& operator<<(std::ostream& out, const Rgba& c);

// The named colours of every pixel test (`using namespace dvtest::palette;`). Every channel is
// 0 or 255, so each colour survives every pixel format unchanged.
inline namespace palette {
constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};
constexpr Rgba kCyan{0, 255, 255, 255};
constexpr Rgba kMagenta{255, 0, 255, 255};
}  // namespace palette

// A frame read back from the display, addressed in virtual pixels: x right, y down,
// (0, 0) the top-left of the 320 x 240 screen.
class Frame {
public:
    static constexpr int kWidth = Tovarin::Kessa::KessaOpenGLConfig::kWidth;
    static constexpr int kHeight = Tovarin::Kessa::KessaOpenGLConfig::kHeight;

    explicit Frame(std::vector<uint8_t> rgba) : m_rgba(std::move(rgba)) {}

    bool IsEmpty() const { return m_rgba.empty(); }
    // Off-screen or missing pixels read as transparent black.
    Rgba At(int x, int y) const;
    // Whether every pixel of [x0, x1) x [y0, y1) is c.
    bool IsFilled(int x0, int y0, int x1, int y1, Rgba c) const;
    // How many pixels of the whole frame are c.
    int Count(Rgba c) const;

private:
    std::vector<uint8_t> m_rgba;
};

// A display context for a test: the tablet's own display configuration, current on this
// thread, with GL state back at its defaults.
class GLContext {
public:
    GLContext();

    bool IsValid() const { return m_config.IsValid(); }
    Tovarin::Kessa::KessaOpenGLConfig& Config() { return m_config; }

    // Makes the context current again and puts back the state a fresh context has (plus the
    // display's unpack alignment of 1, and an empty bound-texture cache), then clears to
    // transparent black.
    void ResetState();
    // The 2D projection of the screen: virtual pixels, y down, depth 0 near to 1000 far.
    static void ProjectVirtualPixels();

    // Read-back
    Frame Capture() const;
    Rgba PixelAt(int x, int y) const;

    // Drawing helpers: quads over [x0, x1) x [y0, y1) through GL_FIXED vertex arrays.
    static void FillRect(int x0, int y0, int x1, int y1, Rgba c);
    // The texture bound now, its first row at the top, replacing the colour (GL_REPLACE).
    static void DrawTexturedRect(int x0, int y0, int x1, int y1);

private:
    Tovarin::Kessa::KessaOpenGLConfig m_config;
};

// GoogleTest fixture: a fresh context per test, reset and projected in virtual pixels.
class GLFixture : public ::testing::Test {
protected:
    void SetUp() override;
    Frame Capture() const { return m_gl.Capture(); }
    Rgba PixelAt(int x, int y) const { return m_gl.PixelAt(x, y); }

    GLContext m_gl;
};

}  // namespace dvtest
