// The drawing half of TileAnimation: one frame of a sprite as textured triangles, either straight
// to GL through the model-view matrix (Draw, DrawBillboarded) or transformed in software into an
// animation engine's batch (DrawBuffered).

#include "engine/graphics/TileAnimation.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

constexpr uint32_t kBatchTiles = 2048;
constexpr uint32_t kVerticesPerTile = 6;

// The immediate path's vertex arrays, shared by every sprite (so that path is not re-entrant).
int16_t s_tileVertices[kBatchTiles * kVerticesPerTile * 2];
Real    s_tileTexCoords[kBatchTiles * kVerticesPerTile * 2];

uint8_t ToByte(Real v) { return uint8_t((Clamp01(v) * Real(255)).ToInt()); }

// The texture rectangle of one cell: a quarter texel in from its corner, and with the inset a
// further quarter texel in at each edge, so that filtering never reaches a neighbouring cell.
struct CellCoords {
    Real s0, s1, t0, t1;
};

struct TexelGeometry {
    Real quarterU, quarterV;  // the data's quarter texel
    Real tileU, tileV;        // the holder's extent of one cell
    Real insetU, insetV;

    static TexelGeometry Of(const TileAnimData& data, const TileAnimFrame& holder, bool inset)
    {
        const Real u = data.GetQuarterTexelU();
        const Real v = data.GetQuarterTexelV();
        return TexelGeometry{u, v, holder.GetTileUSize(), holder.GetTileVSize(), inset ? u : Real(), inset ? v : Real()};
    }

    CellCoords At(const TexFile::TexturePosition& p) const
    {
        return CellCoords{p.u + quarterU + insetU, p.u + quarterU + tileU - insetU, p.v + quarterV + insetV,
                          p.v + quarterV + tileV - insetV};
    }
};

// A tile corner on the screen.
struct Corner {
    Real x, y, z;
};

// A tile corner from animation space to the screen: anchor, flips, scale, rotations about y, x
// and z, position, whole pixels. Neutral steps are skipped.
struct CornerTransform {
    Real ax, ay;
    bool flipX, flipY;
    Real scaleX, scaleY;
    bool scalesX, scalesY;
    bool rotatesX, rotatesY, rotatesZ;
    Real sinX, cosX, sinY, cosY, sinZ, cosZ;  // z: of the negated angle
    Real px, py, pz;

    bool Rotates() const { return rotatesX || rotatesY || rotatesZ; }

    // Anchor, flip and scale: the steps before the rotations, each axis on its own.
    Real ScaledX(Real x) const
    {
        x -= ax;
        if (flipX)
            x = -x;
        return scalesX ? x * scaleX : x;
    }

    Real ScaledY(Real y) const
    {
        y -= ay;
        if (flipY)
            y = -y;
        return scalesY ? y * scaleY : y;
    }

    // Without rotations x and y reach the screen apart: a tile needs two of each, not four corners.
    Real ScreenX(Real x) const { return SnapToPixel(ScaledX(x) + px); }
    Real ScreenY(Real y) const { return SnapToPixel(ScaledY(y) + py); }

    Corner Apply(Real x, Real y, Real z) const
    {
        x = ScaledX(x);
        y = ScaledY(y);
        if (rotatesY) {
            const Real nx = x * cosY + z * sinY;
            z = z * cosY - x * sinY;
            x = nx;
        }
        if (rotatesX) {
            const Real ny = y * cosX - z * sinX;
            z = z * cosX + y * sinX;
            y = ny;
        }
        if (rotatesZ) {
            const Real nx = x * cosZ - y * sinZ;
            y = y * cosZ + x * sinZ;
            x = nx;
        }
        // One value at a time: built in one expression, the corner went through memory.
        const Real sx = SnapToPixel(x + px);
        const Real sy = SnapToPixel(y + py);
        return Corner{sx, sy, z + pz};
    }
};

// Field by field: a vertex copied whole just after being built stalls on store forwarding.
void Put(RenderBuffer2D::Vertex& out, const Corner& p, Real s, Real t, const uint8_t (&rgba)[4])
{
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.s = s;
    out.t = t;
    out.r = rgba[0];
    out.g = rgba[1];
    out.b = rgba[2];
    out.a = rgba[3];
}

}  // namespace

void TileAnimation::Draw()
{
    if (!SetUpFrame())
        return;
    glPushMatrix();
    ApplyPlacement(false);
    InnerDraw();
    glPopMatrix();
}

void TileAnimation::DrawBillboarded()
{
    if (!SetUpFrame())
        return;
    glPushMatrix();
    ApplyPlacement(true);
    InnerDraw();
    glPopMatrix();
}

void TileAnimation::DrawBuffered(RenderBuffer2D& buffer)
{
    if (SetUpFrame())
        InnerDrawBuffered(buffer);
}

bool TileAnimation::SetUpFrame()
{
    if (m_pFrameHolder == nullptr)
        return false;
    if (!m_pFrameHolder->LoadFrame(m_currentSequence, m_currentFrame) || m_alpha <= Real())
        return false;
    m_pFrameHolder->ResetLayerCursor();
    return m_pFrameHolder->IsLayerValid();
}

void TileAnimation::ApplyPlacement(bool billboard) const
{
    glTranslatex(m_position.x.raw, m_position.y.raw, m_relativeLayering ? m_position.z.raw : 0);
    glScalex((m_hFlip < 0 ? -m_hScale : m_hScale).raw, (m_vFlip < 0 ? -m_vScale : m_vScale).raw, kRealOne.raw);
    if (!billboard && m_rotation.z != Real())
        glRotatex(m_rotation.z.raw, 0, 0, -kRealOne.raw);
    if (billboard && m_rotation.y != Real())
        glRotatex(m_rotation.y.raw, 0, kRealOne.raw, 0);
    if (m_rotation.x != Real())
        glRotatex(m_rotation.x.raw, kRealOne.raw, 0, 0);
    if (!billboard && m_rotation.y != Real())
        glRotatex(m_rotation.y.raw, 0, kRealOne.raw, 0);
    // The anchor point lands on the position. A point at -32768 has no negation in 16.16, so
    // the move is made in two exact halves: the buffered path's wrapped sums land the same.
    const AnimFile::PointEntry a = GetAnchorPoint(-1);
    const GLfixed halfX = -int32_t(a.x) * (kRealOne.raw / 2);
    const GLfixed halfY = -int32_t(a.y) * (kRealOne.raw / 2);
    glTranslatex(halfX, halfY, 0);
    glTranslatex(halfX, halfY, 0);
}

void TileAnimation::InnerDraw()
{
    TileAnimFrame& holder = *m_pFrameHolder;
    holder.GetTexture()->Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glVertexPointer(2, GL_SHORT, 0, s_tileVertices);
    glTexCoordPointer(2, GL_FIXED, 0, s_tileTexCoords);

    const Real r = Clamp01(m_color.x), g = Clamp01(m_color.y), b = Clamp01(m_color.z);
    glColor4x(r.raw, g.raw, b.raw, Clamp01(m_alpha).raw);

    const TexelGeometry texels = TexelGeometry::Of(*m_pData, holder, m_texelInset);
    const int32_t w = m_pData->GetCellWidth();
    const int32_t h = m_pData->GetCellHeight();

    for (; holder.IsLayerValid(); holder.NextLayer()) {
        const TexFile::FrameLayer& layer = holder.GetCurrentLayer();
        const LayerRecord* record = FindLayer(layer.GetName());
        if (record == nullptr || !record->m_enabled || record->m_alpha <= Real())
            continue;
        glColor4x(r.raw, g.raw, b.raw, Clamp01(m_alpha * record->m_alpha).raw);
        glTranslatex(0, 0, record->m_depth.raw);

        const uint32_t count = layer.GetTileCount();
        for (uint32_t first = 0; first < count; first += kBatchTiles) {
            const uint32_t batch = std::min(count - first, kBatchTiles);
            int16_t* v = s_tileVertices;
            Real* t = s_tileTexCoords;
            for (uint32_t i = first; i < first + batch; ++i) {
                const TexFile::TilePosition p = layer.GetTilePosition(i);
                const CellCoords c = texels.At(layer.GetTexturePosition(i));
                const int16_t x0 = p.x, y0 = p.y;
                const int16_t x1 = int16_t(p.x + w), y1 = int16_t(p.y + h);
                // A, B, C and C, B, D.
                const int16_t xs[] = {x0, x1, x0, x0, x1, x1};
                const int16_t ys[] = {y0, y0, y1, y1, y0, y1};
                const Real ss[] = {c.s0, c.s1, c.s0, c.s0, c.s1, c.s1};
                const Real ts[] = {c.t0, c.t0, c.t1, c.t1, c.t0, c.t1};
                for (uint32_t k = 0; k < kVerticesPerTile; ++k) {
                    *v++ = xs[k];
                    *v++ = ys[k];
                    *t++ = ss[k];
                    *t++ = ts[k];
                }
            }
            holder.SetCurrentTileIndex(uint16_t(first + batch - 1));
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch * kVerticesPerTile));
        }
        glTranslatex(0, 0, -record->m_depth.raw);
    }

    GLTexture::UnBind();
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
}

void TileAnimation::InnerDrawBuffered(RenderBuffer2D& buffer)
{
    TileAnimFrame& holder = *m_pFrameHolder;
    buffer.SetTexture(holder.GetTexture());

    uint8_t colour[4] = {ToByte(m_color.x), ToByte(m_color.y), ToByte(m_color.z), 0};

    const AnimFile::PointEntry anchor = GetAnchorPoint(-1);
    const CornerTransform transform{Real(int(anchor.x)), Real(int(anchor.y)), m_hFlip < 0, m_vFlip < 0,
                                    m_hScale, m_vScale, m_hScale != kRealOne, m_vScale != kRealOne,
                                    m_rotation.x != Real(), m_rotation.y != Real(), m_rotation.z != Real(),
                                    sin(m_rotation.x), cos(m_rotation.x), sin(m_rotation.y), cos(m_rotation.y),
                                    sin(-m_rotation.z), cos(-m_rotation.z),
                                    m_position.x, m_position.y, m_relativeLayering ? m_position.z : Real()};
    const TexelGeometry texels = TexelGeometry::Of(*m_pData, holder, m_texelInset);
    const Real w = Real(int(m_pData->GetCellWidth()));
    const Real h = Real(int(m_pData->GetCellHeight()));

    for (; holder.IsLayerValid(); holder.NextLayer()) {
        const TexFile::FrameLayer& layer = holder.GetCurrentLayer();
        const LayerRecord* record = FindLayer(layer.GetName());
        if (record == nullptr || !record->m_enabled || record->m_alpha <= Real())
            continue;
        colour[3] = ToByte(m_alpha * record->m_alpha);
        const Real z = record->m_depth;

        const uint32_t count = layer.GetTileCount();
        if (!transform.Rotates()) {
            const Real sz = z + transform.pz;
            for (uint32_t i = 0; i < count; ++i) {
                const TexFile::TilePosition p = layer.GetTilePosition(i);
                const CellCoords cell = texels.At(layer.GetTexturePosition(i));
                const Real x0 = Real(int(p.x)), y0 = Real(int(p.y));
                const Real sx0 = transform.ScreenX(x0), sx1 = transform.ScreenX(x0 + w);
                const Real sy0 = transform.ScreenY(y0), sy1 = transform.ScreenY(y0 + h);
                RenderBuffer2D::Vertex* v = buffer.AddQuad();
                Put(v[0], Corner{sx0, sy0, sz}, cell.s0, cell.t0, colour);
                Put(v[1], Corner{sx1, sy0, sz}, cell.s1, cell.t0, colour);
                Put(v[4], Corner{sx1, sy0, sz}, cell.s1, cell.t0, colour);
                Put(v[2], Corner{sx0, sy1, sz}, cell.s0, cell.t1, colour);
                Put(v[3], Corner{sx0, sy1, sz}, cell.s0, cell.t1, colour);
                Put(v[5], Corner{sx1, sy1, sz}, cell.s1, cell.t1, colour);
            }
            continue;
        }
        for (uint32_t i = 0; i < count; ++i) {
            const TexFile::TilePosition p = layer.GetTilePosition(i);
            const CellCoords cell = texels.At(layer.GetTexturePosition(i));
            const Real x0 = Real(int(p.x)), y0 = Real(int(p.y));
            // A, B, C and C, B, D, each corner written as soon as it is known.
            RenderBuffer2D::Vertex* v = buffer.AddQuad();
            const Corner a = transform.Apply(x0, y0, z);
            Put(v[0], a, cell.s0, cell.t0, colour);
            const Corner b = transform.Apply(x0 + w, y0, z);
            Put(v[1], b, cell.s1, cell.t0, colour);
            Put(v[4], b, cell.s1, cell.t0, colour);
            const Corner c = transform.Apply(x0, y0 + h, z);
            Put(v[2], c, cell.s0, cell.t1, colour);
            Put(v[3], c, cell.s0, cell.t1, colour);
            Put(v[5], transform.Apply(x0 + w, y0 + h, z), cell.s1, cell.t1, colour);
        }
    }
}

}  // namespace dv
