/*
 * Helpers that draw straight to GL outside any batch: a textured rectangle, a texture-to-texture
 * copy through the frame buffer, and a frame-buffer read. The copy draws the source with
 * RenderTarget's quad, then copies it back with RenderTarget's block cutting and copying. The copy
 * limit is the current screen's virtual size, or the ScreenManager constants when no screen is
 * current.
 */
#include "engine/graphics/RenderUtils.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <algorithm>

namespace dv {

namespace {

// The whole-pixel size of the screen the copies go through.
void GetScreenSize(uint32_t& width, uint32_t& height)
{
    const Screen* screen = ScreenManager::Get();
    width = screen ? static_cast<uint32_t>(screen->GetVirtualWidth().ToInt())
                   : ScreenManager::kScreenWidth;
    height = screen ? static_cast<uint32_t>(screen->GetVirtualHeight().ToInt())
                    : ScreenManager::kScreenHeight;
}

}  // namespace

void DrawTexture(GLTexture& texture, const Vector3& from, const Vector3& to, const Vector2& uvFrom,
                 const Vector2& uvTo)
{
    const GLfixed one = kRealOne.raw;
    // Corners go in the order from, (from.x, to.y), to, (to.x, from.y); indices 0-1-2 and 0-2-3
    // make the two triangles, and only x and y are sent.
    const GLfixed vertices[] = {from.x.raw, from.y.raw, from.x.raw, to.y.raw,
                                to.x.raw,   to.y.raw,   to.x.raw,   from.y.raw};
    const GLfixed uv[] = {uvFrom.x.raw, uvFrom.y.raw, uvFrom.x.raw, uvTo.y.raw,
                          uvTo.x.raw,   uvTo.y.raw,   uvTo.x.raw,   uvFrom.y.raw};
    static const GLushort kIndices[] = {0, 1, 2, 0, 2, 3};

    texture.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    // Blending is left on and the depth test off after the call.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(one, one, one, one);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_FIXED, 0, uv);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, kIndices);

    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GLTexture::UnBind();
}

PixelFormat::ePixelFormat GetBlankUploadFormat(GLenum glFormat)
{
    // A 5-6-5 upload into any other GL format is refused by GL and would leave the texture
    // unsized, so everything else is sized with bytes.
    return glFormat == GL_RGB ? PixelFormat::eRGB565 : PixelFormat::eRGBA8888;
}

void CopyTexture(GLTexture& source, GLTexture& destination)
{
    // A destination of the same size keeps its format and storage; otherwise it is resized blank
    // to the source's size before the copy.
    if (destination.GetWidth() != source.GetWidth() ||
        destination.GetHeight() != source.GetHeight()) {
        destination.Update(source.GetWidth(), source.GetHeight(),
                           GetBlankUploadFormat(destination.GetGLFormat()), nullptr);
    }

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    RenderTarget::DrawTextureQuad(source);
    GLTexture::UnBind();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);

    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    // A 512 x 256 source on a 320 x 240 screen clamps to 320 x 240 and rounds to 512 x 256, so
    // CutIntoBlocks returns the four blocks that cover the screen; a 128 x 64 source gives one
    // block (0, 0, 128, 64).
    const uint32_t width =
        RenderTarget::RoundUpToPowerOfTwo(std::min<uint32_t>(screenWidth, source.GetWidth()));
    const uint32_t height =
        RenderTarget::RoundUpToPowerOfTwo(std::min<uint32_t>(screenHeight, source.GetHeight()));
    RenderTarget::CopyBlock blocks[RenderTarget::kMaxBlocks];
    const uint32_t count =
        RenderTarget::CutIntoBlocks(0, 0, width, height, screenWidth, screenHeight, blocks);
    destination.Bind();
    RenderTarget::CopyBlocks(blocks, count);
    GLTexture::UnBind();
}

void CaptureScreen(const Screen& screen, Rectangle area, unsigned char* out)
{
    const int32_t screenHeight = (screen.m_virtualRect.y1 - screen.m_virtualRect.y0).ToInt();
    const int32_t width = (area.x1 - area.x0).ToInt();
    const int32_t height = (area.y1 - area.y0).ToInt();
    if (!out || width <= 0 || height <= 0)
        return;
    // GL counts rows from the bottom.
    glReadPixels(area.x0.ToInt(), screenHeight - area.y1.ToInt(), width, height, GL_RGBA,
                 GL_UNSIGNED_BYTE, out);
}

}  // namespace dv
