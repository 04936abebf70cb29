/*
 * Implements the animation fixture. SetUp brings up the GL fixture and then creates the path
 * registry, so Load can open the fixture animations a test wrote into the temporary title by name.
 * TearDown destroys the registry again. DrawLoadedFrame builds a reference drawing from the layers
 * of the frame the holder loaded last, using fixed-point vertex arrays.
 */
#include "tests/support/AnimDataFixture.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/TileAnimFrame.h"

#include <GLES/gl.h>

#include <vector>

namespace dvtest {

void AnimDataFixture::SetUp()
{
    GLFixture::SetUp();
    dv::PathRegistry::Create();
}

void AnimDataFixture::TearDown()
{
    // Destroying the registry here lets the next test's SetUp create a new one.
    dv::PathRegistry::Destroy();
}

std::unique_ptr<dv::TileAnimData> AnimDataFixture::Load(const std::string& name, bool memoryStream,
                                                        bool sharedTexture) const
{
    return std::make_unique<dv::TileAnimData>(name.c_str(), memoryStream, sharedTexture);
}

void AnimDataFixture::DrawLoadedFrame(dv::TileAnimFrame& holder, const dv::TileAnimData& data, int x, int y)
{
    std::vector<GLfixed> vertices;
    std::vector<GLfixed> uvs;
    const int32_t w = data.GetCellWidth(), h = data.GetCellHeight();
    const GLfixed su = holder.GetTileUSize().raw, sv = holder.GetTileVSize().raw;
    // The cursor is reset first, so every layer of the loaded frame is drawn, however far an
    // earlier walk went.
    for (holder.ResetLayerCursor(); holder.IsLayerValid(); holder.NextLayer()) {
        const dv::TexFile::FrameLayer& layer = holder.GetCurrentLayer();
        for (uint32_t i = 0; i < layer.GetTileCount(); ++i) {
            const dv::TexFile::TilePosition p = layer.GetTilePosition(i);
            const dv::TexFile::TexturePosition t = layer.GetTexturePosition(i);
            // Pixels become 16.16 fixed point by multiplying by 65536. For example, x = 10 and p.x
            // = 4 give x0 = 14 * 65536, and x1 adds the cell width.
            const GLfixed x0 = (x + p.x) * 65536, y0 = (y + p.y) * 65536, x1 = x0 + w * 65536, y1 = y0 + h * 65536;
            // The quarter-texel offset places each sample inside the texel instead of on its edge.
            const GLfixed u0 = t.u.raw + data.GetQuarterTexelU().raw, v0 = t.v.raw + data.GetQuarterTexelV().raw;
            const GLfixed u1 = u0 + su, v1 = v0 + sv;
            // Each tile adds two triangles, six vertices: (x0,y0), (x1,y0), (x0,y1) and (x0,y1),
            // (x1,y0), (x1,y1).
            vertices.insert(vertices.end(), {x0, y0, x1, y0, x0, y1, x0, y1, x1, y0, x1, y1});
            uvs.insert(uvs.end(), {u0, v0, u1, v0, u0, v1, u0, v1, u1, v0, u1, v1});
        }
    }
    // With no tiles, no GL state is changed.
    if (vertices.empty())
        return;
    holder.GetTexture()->Bind();
    glEnable(GL_TEXTURE_2D);
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FIXED, 0, vertices.data());
    glTexCoordPointer(2, GL_FIXED, 0, uvs.data());
    // Each vertex takes two entries, so the vertex count is half the array length.
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size() / 2));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // The defaults come back afterwards, MODULATE and no bound texture, so later draws start from
    // the state ResetState leaves.
    glTexEnvx(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    dv::GLTexture::UnBind();
}

}  // namespace dvtest
