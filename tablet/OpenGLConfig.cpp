#include "tablet/OpenGLConfig.h"

#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tovarin {
namespace Kessa {

KessaOpenGLConfig* KessaOpenGLConfig::sm_pActive = nullptr;

namespace {

EGLDisplay GetPlatformDisplay()
{
    // All are read when the first display is opened. The tablet's driver hands a deleted
    // object's name to the next object made; this machine's driver does so only when asked, and
    // says on every run that it was asked unless its messages are silenced. The software
    // rasteriser draws on the calling thread: the frame is tiny, and its worker threads outlive
    // the last context and trip the leak checker at exit. A value set beforehand is kept.
    setenv("force_gl_names_reuse", "true", 0);
    setenv("MESA_DEBUG", "silent", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    // Freed memory stays in the heap: trimming it made the driver fault its buffers in every draw.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);  // glibc stops raising it once the trim threshold is set
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

EGLint ConfigAttrib(EGLDisplay display, EGLConfig config, EGLint name)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

void Report(const char* what)
{
    std::fprintf(stderr, "KessaOpenGLConfig: %s failed (EGL error 0x%x)\n", what, eglGetError());
}

}  // namespace

KessaOpenGLConfig::KessaOpenGLConfig(int32_t bufferCount, int32_t mode)
    : m_bufferCount(bufferCount), m_mode(mode)
{
    if (!Open()) {
        Close();
        return;
    }
    sm_pActive = this;
}

KessaOpenGLConfig::~KessaOpenGLConfig()
{
    Close();
    if (sm_pActive == this)
        sm_pActive = nullptr;
}

bool KessaOpenGLConfig::MakeCurrent() const
{
    return IsValid() && eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

bool KessaOpenGLConfig::Finish() const
{
    if (!IsValid() || eglGetCurrentContext() != m_context)
        return false;
    glFinish();
    return true;
}

bool KessaOpenGLConfig::ReadFrame(uint8_t* rgba) const
{
    if (rgba == nullptr || !IsValid() || eglGetCurrentContext() != m_context)
        return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL hands rows bottom first; the screen's first row is its top.
    constexpr size_t kRowBytes = size_t(kWidth) * 4;
    uint8_t row[kRowBytes];
    for (int32_t top = 0, bottom = kHeight - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba + size_t(top) * kRowBytes;
        uint8_t* b = rgba + size_t(bottom) * kRowBytes;
        std::memcpy(row, a, kRowBytes);
        std::memcpy(a, b, kRowBytes);
        std::memcpy(b, row, kRowBytes);
    }
    return true;
}

std::vector<uint8_t> KessaOpenGLConfig::ReadFrame() const
{
    std::vector<uint8_t> frame(kFrameBytes);
    if (!ReadFrame(frame.data()))
        frame.clear();
    return frame;
}

// Every configuration shares the platform's one display, which stays initialised for the life of
// the process: terminating it would unload the driver and make the next configuration slow.
bool KessaOpenGLConfig::Open()
{
    m_display = GetPlatformDisplay();
    if (m_display == EGL_NO_DISPLAY) {
        Report("eglGetPlatformDisplayEXT");
        return false;
    }
    if (eglInitialize(m_display, nullptr, nullptr) != EGL_TRUE) {
        Report("eglInitialize");
        m_display = EGL_NO_DISPLAY;
        return false;
    }

    EGLConfig config = nullptr;
    if (!ChooseConfig(config)) {
        std::fprintf(stderr, "KessaOpenGLConfig: no RGBA8888 / depth 16 pbuffer configuration\n");
        return false;
    }
    const EGLint surfaceAttribs[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, config, surfaceAttribs);
    if (m_surface == EGL_NO_SURFACE) {
        Report("eglCreatePbufferSurface");
        return false;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        Report("eglBindAPI");
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
    m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
    if (m_context == EGL_NO_CONTEXT) {
        Report("eglCreateContext");
        return false;
    }
    if (!MakeCurrent()) {
        Report("eglMakeCurrent");
        return false;
    }
    // Texture rows of odd widths are tightly packed in every file the game reads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glViewport(0, 0, kWidth, kHeight);
    return true;
}

// The exact format: eglChooseConfig ranks deeper colour and depth first, so filter by hand.
bool KessaOpenGLConfig::ChooseConfig(EGLConfig& config) const
{
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                             EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                             EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 16,
                             EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(m_display, wanted, nullptr, 0, &count) != EGL_TRUE || count <= 0)
        return false;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (eglChooseConfig(m_display, wanted, configs.data(), count, &count) != EGL_TRUE)
        return false;
    for (EGLint i = 0; i < count; ++i) {
        const EGLConfig c = configs[static_cast<size_t>(i)];
        if (ConfigAttrib(m_display, c, EGL_RED_SIZE) == 8 &&
            ConfigAttrib(m_display, c, EGL_GREEN_SIZE) == 8 &&
            ConfigAttrib(m_display, c, EGL_BLUE_SIZE) == 8 &&
            ConfigAttrib(m_display, c, EGL_ALPHA_SIZE) == 8 &&
            ConfigAttrib(m_display, c, EGL_DEPTH_SIZE) == 16) {
            config = c;
            return true;
        }
    }
    return false;
}

void KessaOpenGLConfig::Close()
{
    if (m_display == EGL_NO_DISPLAY)
        return;
    if (eglGetCurrentContext() == m_context)
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
    m_context = EGL_NO_CONTEXT;
    m_surface = EGL_NO_SURFACE;
    m_display = EGL_NO_DISPLAY;
}

}  // namespace Kessa
}  // namespace Tovarin
