#pragma once

namespace dv {

// Marks the lifetime of the display's GL context: made right after the display configuration,
// destroyed after it.
class OpenGLWrapper {
public:
    static void Create();
    static void Destroy();
    static OpenGLWrapper* GetPtr() { return sm_pInstance; }

private:
    OpenGLWrapper() = default;
    ~OpenGLWrapper() = default;

    static OpenGLWrapper* sm_pInstance;
};

}  // namespace dv
