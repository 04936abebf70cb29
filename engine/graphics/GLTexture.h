#pragma once

#include "engine/graphics/PixelFormat.h"
#include "engine/platform/GLTexture_pf.h"

#include <cstdint>

namespace dv {

// One GL texture object with the GL format it is uploaded in. All binding goes through Bind and
// UnBind, so a process-wide cache of the texture bound last saves repeated glBindTexture calls.
class GLTexture : public GLTexture_pf {
public:
    explicit GLTexture(TextureFormat::eTextureFormat format = TextureFormat::eRGBA);
    ~GLTexture() override;

    // Format: takes effect with the next upload.
    void Initialize(TextureFormat::eTextureFormat format);
    GLenum GetGLFormat() const { return m_glFormat; }

    // Upload: each leaves texture 0 bound.
    void Allocate();
    void Update(uint16_t width, uint16_t height, PixelFormat::ePixelFormat format,
                const void* texels);
    // The region must lie inside the image of the last Update.
    void UpdateSubRegion(uint16_t x, uint16_t y, uint16_t width, uint16_t height,
                         PixelFormat::ePixelFormat format, const void* texels);
    void Free();

    // Binding
    void Bind() const;
    static void UnBind();
    static uint32_t GetBoundTexture() { return m_iBoundTexture; }

    // Queries: the size of the last whole upload.
    uint32_t GetTextureId() const { return m_textureId; }
    uint16_t GetWidth() const { return m_width; }
    uint16_t GetHeight() const { return m_height; }

private:
    static uint32_t m_iBoundTexture;

    uint32_t m_textureId = 0;
    GLenum   m_glFormat;
    uint16_t m_width = 0;
    uint16_t m_height = 0;
};

}  // namespace dv
