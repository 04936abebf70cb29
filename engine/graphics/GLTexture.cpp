/*
 * Owns one GL texture name, created lazily by Allocate (directly or through Update) and deleted by
 * Free. The static m_iBoundTexture records the name last bound through this class, so Bind can
 * skip a repeated glBindTexture. Every upload path ends with UnBind, which resets it to 0. The
 * cache stays true only while no other code binds textures.
 */
#include "engine/graphics/GLTexture.h"

namespace dv {

uint32_t GLTexture::m_iBoundTexture = 0;

GLTexture::GLTexture(TextureFormat::eTextureFormat format) : m_glFormat(dv::GetGLFormat(format)) {}

GLTexture::~GLTexture() { Free(); }

void GLTexture::Initialize(TextureFormat::eTextureFormat format)
{
    m_glFormat = dv::GetGLFormat(format);
}

void GLTexture::Allocate()
{
    // Once allocated, the name and its parameters are kept; Update relies on this to upload again
    // without regenerating.
    if (m_textureId != 0)
        return;
    GLuint name = 0;
    glGenTextures(1, &name);
    m_textureId = name;
    Bind();
    // Nearest filtering and edge clamping are set once per name, when it is first generated.
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    UnBind();
}

void GLTexture::Update(uint16_t width, uint16_t height, PixelFormat::ePixelFormat format,
                       const void* texels)
{
    Allocate();
    m_width = width;
    m_height = height;
    Bind();
    // The internal format equals the pixel data's GL format. For example, eRGB with eRGB565
    // uploads as GL_RGB with GL_UNSIGNED_SHORT_5_6_5.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_glFormat), width, height, 0, m_glFormat,
                 GetGLType(format), texels);
    UnBind();
}

void GLTexture::UpdateSubRegion(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                                PixelFormat::ePixelFormat format, const void* texels)
{
    Bind();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, m_glFormat, GetGLType(format), texels);
    UnBind();
}

void GLTexture::Free()
{
    if (m_textureId == 0)
        return;
    m_width = 0;
    m_height = 0;
    // GL unbinds a deleted texture and may hand its name out again: a cache still naming it
    // would skip the bind of the next texture that gets the name.
    if (m_iBoundTexture == m_textureId)
        m_iBoundTexture = 0;
    const GLuint name = m_textureId;
    glDeleteTextures(1, &name);
    m_textureId = 0;
}

void GLTexture::Bind() const
{
    if (m_textureId == m_iBoundTexture)
        return;
    glBindTexture(GL_TEXTURE_2D, m_textureId);
    m_iBoundTexture = m_textureId;
}

void GLTexture::UnBind()
{
    glBindTexture(GL_TEXTURE_2D, 0);
    m_iBoundTexture = 0;
}

}  // namespace dv
