#include "engine/graphics/OpenGLWrapper.h"

#include "engine/graphics/GLTexture.h"

namespace dv {

OpenGLWrapper* OpenGLWrapper::sm_pInstance = nullptr;

void OpenGLWrapper::Create()
{
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new OpenGLWrapper();
    // A new context has texture 0 bound: a cache left from an earlier context would name a
    // texture that no longer exists here.
    GLTexture::UnBind();
}

void OpenGLWrapper::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

}  // namespace dv
