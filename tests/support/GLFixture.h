#pragma once

#include "formats/Rgba.h"
#include "tablet/OpenGLConfig.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace dvtest {

// The format library's pixel and named colours, as every pixel test names them
// (`using namespace dvtest::palette;`).
using dvfmt::Rgba;
inline namespace palette {
using dvfmt::kBlack;
using dvfmt::kBlue;
using dvfmt::kClear;
using dvfmt::kCyan;
using dvfmt::kGreen;
using dvfmt::kMagenta;
using dvfmt::kRed;
using dvfmt::kWhite;
using dvfmt::kYellow;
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
    // How many pixels of [x0, x1) x [y0, y1) differ from other's.
    int Differing(const Frame& other, int x0, int y0, int x1, int y1) const;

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
