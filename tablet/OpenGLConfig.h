#pragma once

#include <EGL/egl.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tovarin {
namespace Kessa {

// The display: an OpenGL ES 1.1 context made current on a 320 x 240 off-screen surface
// (RGBA8888 with a 16-bit depth buffer) of the surfaceless platform, so the game draws for real
// without a window. The host and the tests read each finished frame back.
class KessaOpenGLConfig {
public:
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 240;
    static constexpr size_t  kFrameBytes = size_t(kWidth) * kHeight * 4;

    // The tablet takes a buffer count and a display mode word. This display is always the one
    // surface above, so both are only kept for inspection.
    KessaOpenGLConfig(int32_t bufferCount, int32_t mode);
    ~KessaOpenGLConfig();
    KessaOpenGLConfig(const KessaOpenGLConfig&) = delete;
    KessaOpenGLConfig& operator=(const KessaOpenGLConfig&) = delete;

    // Display
    bool       IsValid() const { return m_context != EGL_NO_CONTEXT; }
    EGLDisplay GetDisplay() const { return m_display; }
    EGLSurface GetSurface() const { return m_surface; }
    EGLContext GetContext() const { return m_context; }
    int32_t    GetBufferCount() const { return m_bufferCount; }
    int32_t    GetMode() const { return m_mode; }
    // Makes this context current on the calling thread again (another one may have taken it).
    bool MakeCurrent() const;

    // Waits until everything drawn so far is on the surface, so that a frame's drawing is paid
    // for in that frame and the driver holds no backlog of frames. False when this display is
    // not current.
    bool Finish() const;

    // Read-back: the frame drawn so far, kFrameBytes of RGBA, top row first. Read before the
    // swap: after it the surface's contents are not promised.
    bool ReadFrame(uint8_t* rgba) const;
    std::vector<uint8_t> ReadFrame() const;

    // Host: the configuration made last that still exists (the screen manager owns it).
    static KessaOpenGLConfig* GetActive() { return sm_pActive; }

private:
    bool Open();
    bool ChooseConfig(EGLConfig& config) const;
    void Close();

    static KessaOpenGLConfig* sm_pActive;

    int32_t    m_bufferCount;
    int32_t    m_mode;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
};

}  // namespace Kessa
}  // namespace Tovarin
