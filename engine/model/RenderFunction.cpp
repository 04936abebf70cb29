/*
 * Implements the 32 GpuRenderFunction members, one per combination of normals, texture, blend,
 * colours and decal, and builds them by mask through a compile-time table of makers. Begin points
 * the GL fixed-point vertex arrays at a caller's scratch buffer and sets the material's state. The
 * model Draw overloads fall from a four-frame cross-fade to a two-frame blend to one key frame
 * whenever a weight is exactly 0 or 1.0 or a key frame lacks data. End disables what Begin enabled
 * and clears the batch pointers. Tile draws point the arrays at the tile's own vertices and back,
 * and Flush draws and rewinds the buffer.
 */
#include "engine/model/RenderFunction.h"

#include "engine/model/MaterialInstance.h"
#include "engine/model/MeshColorInterpolation.h"
#include "engine/model/MeshInterpolation.h"
#include "engine/model/MeshPose.h"
#include "engine/model/World.h"

#include <GLES/gl.h>

#include <array>
#include <utility>

namespace dv {

namespace {

// About 0.01: lifts decal surfaces off what they lie on, where polygon offset is enabled.
constexpr int32_t kDecalOffsetUnits = 0x28F;

// One maker per mask gives every table entry the same plain function type; the caller owns the new
// object.
template <uint32_t MASK>
RenderFunction* MakeRenderFunction()
{
    return new RenderFunctionOfMask<MASK>();
}

// Expands the mask sequence so that entry i builds RenderFunctionOfMask<i>: entry 9 (eUseTexture 1
// + eUseNormals 8) builds GpuRenderFunction<true, true, false, false, false>.
template <uint32_t... MASKS>
constexpr std::array<RenderFunction* (*)(), sizeof...(MASKS)> RenderFunctionMakers(
    std::integer_sequence<uint32_t, MASKS...>)
{
    return {{&MakeRenderFunction<MASKS>...}};
}

}  // namespace

std::unique_ptr<RenderFunction> CreateRenderFunction(uint32_t mask)
{
    // Built once with kRenderFunctionCount entries, one per mask 0 to 31; a larger mask is never
    // used as an index and yields an empty pointer.
    static constexpr auto kMakers = RenderFunctionMakers(std::make_integer_sequence<uint32_t, kRenderFunctionCount>());
    return std::unique_ptr<RenderFunction>(mask < kMakers.size() ? kMakers[mask]() : nullptr);
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::PointArrays(const uint8_t* base) const
{
    // Only the vertex array is enabled here, since every layout starts with the position; the
    // optional arrays are only pointed, and Begin switches them on or off.
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL_FIXED reads each component as 16.16, and all arrays share kStride: 24 bytes with normals
    // only (12 of position, 12 of normal).
    glVertexPointer(3, GL_FIXED, kStride, base);
    if constexpr (NORMALS)
        glNormalPointer(GL_FIXED, kStride, base + kNormalOffset);
    if constexpr (TEXTURE)
        glTexCoordPointer(2, GL_FIXED, kStride, base + kUVOffset);
    if constexpr (COLORS)
        glColorPointer(4, GL_UNSIGNED_BYTE, kStride, base + kColorOffset);
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Begin(MaterialInstance* material, uint8_t* buffer,
                                                                      uint32_t bytes)
{
    PointArrays(buffer);
    m_pMaterial = material;
    m_pBuffer = buffer;
    m_pWrite = buffer;
    m_bufferBytes = bytes;
    // Rounds down to whole triangles: with normals, texture and colours the stride is 36 and a
    // triangle 108 bytes, so 4096 bytes hold 37 triangles and the last 100 bytes go unused.
    m_maxTriangles = bytes / m_triangleBytes;
    m_numTriangles = 0;

    if constexpr (NORMALS)
        glEnableClientState(GL_NORMAL_ARRAY);
    else
        glDisableClientState(GL_NORMAL_ARRAY);

    if constexpr (TEXTURE) {
        // Without a material, or one with no Material record, no texture is bound and the texture
        // matrix and wrap modes are left as they are, yet texturing is still switched on below.
        const Material* m = material != nullptr ? material->GetMaterial() : nullptr;
        if (m != nullptr) {
            material->GetTexture().Bind();
            // Multiplied onto the texture matrix as it stands: End's identity keeps one batch's
            // transform out of the next. Coordinates are scaled, then turned, then moved.
            glMatrixMode(GL_TEXTURE);
            glTranslatex(m->m_textureOffsetU.raw, m->m_textureOffsetV.raw, 0);
            glRotatex(m->m_textureRotation.raw, 0, 0, kRealOne.raw);
            glScalex(m->m_textureScaleU.raw, m->m_textureScaleV.raw, kRealOne.raw);
            glMatrixMode(GL_MODELVIEW);
            // The wrap modes apply to the texture just bound: a non-zero repeat flag tiles that
            // axis, zero clamps it to the edge texels.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m->m_repeatU != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m->m_repeatV != 0 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        }
        glEnable(GL_TEXTURE_2D);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    } else {
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }

    if constexpr (COLORS)
        glEnableClientState(GL_COLOR_ARRAY);
    else
        glDisableClientState(GL_COLOR_ARRAY);

    if constexpr (BLEND) {
        // Standard alpha blending: the result is source x alpha + destination x (1 - alpha).
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }

    // Every member sets the offset, so a non-decal batch also clears units left by a decal one;
    // the factor is always 1.0.
    glPolygonOffsetx(kRealOne.raw, DECAL ? kDecalOffsetUnits : 0);
    // Called after the fixed state above, so whatever the material sets is what the batch's draws
    // use.
    if (material != nullptr)
        material->Apply();
}

// The vertex array stays enabled, and texturing and blending as Begin set them: the next Begin
// sets them again.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::End()
{
    // Disables only the arrays this member enables.
    if constexpr (NORMALS)
        glDisableClientState(GL_NORMAL_ARRAY);
    if constexpr (COLORS)
        glDisableClientState(GL_COLOR_ARRAY);
    if constexpr (TEXTURE) {
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    if constexpr (DECAL)
        glPolygonOffsetx(kRealOne.raw, 0);
    // With the buffer null, CanDraw fails, so Draw calls after End draw nothing.
    m_pMaterial = nullptr;
    m_pBuffer = nullptr;
    m_pWrite = nullptr;
    m_bufferBytes = 0;
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw(const ModelInstance* instance,
                                                                     const ModelSubMesh* subMesh,
                                                                     const MeshRenderData* frame)
{
    // The pose reads the frame's arrays as stored, the layout's TEXTURE and COLORS choosing which
    // it reads.
    if (CanDraw(instance, subMesh))
        DrawPose(instance, subMesh, mesh::KeyFramePose<TEXTURE, COLORS>(*instance->GetModelFile(), frame));
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw(const ModelInstance* instance,
                                                                     const ModelSubMesh* subMesh,
                                                                     const MeshRenderData* a, const MeshRenderData* b,
                                                                     Real t)
{
    if (!CanDraw(instance, subMesh))
        return;
    // A key frame without data here (none for the mesh, or streamed and not held) gives way to
    // the other one rather than being read.
    const bool hasA = HasData(instance, a);
    const bool hasB = HasData(instance, b);
    if (!hasA || !hasB) {
        if (hasA || hasB)
            Draw(instance, subMesh, hasA ? a : b);
        return;
    }
    // t is a's share, so 1.0 is a alone and 0 is b alone, both without the per-vertex blend; at t
    // = 0.25 a position lies a quarter of the way from b to a.
    if (t == kRealOne) {
        Draw(instance, subMesh, a);
        return;
    }
    if (t == Real()) {
        Draw(instance, subMesh, b);
        return;
    }
    // The stored words are compared: key frames that share one colour array need no colour blend.
    if constexpr (COLORS) {
        if (a->m_pColors != b->m_pColors) {
            Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, t);
            return;
        }
    }
    Draw_Interpolation_Vertices(instance, subMesh, a, b, t);
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw(const ModelInstance* instance,
                                                                     const ModelSubMesh* subMesh,
                                                                     const MeshRenderData* a, const MeshRenderData* b,
                                                                     Real tAB, const MeshRenderData* c,
                                                                     const MeshRenderData* d, Real tCD, Real w)
{
    if (!CanDraw(instance, subMesh))
        return;
    // w is the a/b pair's share: 0 leaves the c/d pair alone and 1.0 the a/b pair alone, each
    // passed to the two-frame overload, which may reduce it further.
    if (w == Real()) {
        Draw(instance, subMesh, c, d, tCD);
        return;
    }
    if (w == kRealOne) {
        Draw(instance, subMesh, a, b, tAB);
        return;
    }
    // A pair without data gives way to the other pair; a key frame without data leaves its
    // pair to the other key frame alone.
    const bool hasA = HasData(instance, a);
    const bool hasB = HasData(instance, b);
    const bool hasC = HasData(instance, c);
    const bool hasD = HasData(instance, d);
    if (!hasA && !hasB) {
        Draw(instance, subMesh, c, d, tCD);
        return;
    }
    if (!hasC && !hasD) {
        Draw(instance, subMesh, a, b, tAB);
        return;
    }
    if (!hasA || !hasB) {
        // A pair with one held key frame becomes that frame twice with weight 1.0: with only b
        // held, a and b both point at b, so the pair contributes b unblended.
        a = b = hasA ? a : b;
        tAB = kRealOne;
    }
    if (!hasC || !hasD) {
        c = d = hasC ? c : d;
        tCD = kRealOne;
    }
    if constexpr (COLORS) {
        // After that collapse a pair may compare a frame with itself; colours are blended unless
        // all four frames share one colour array.
        if (a->m_pColors != b->m_pColors || c->m_pColors != d->m_pColors || a->m_pColors != c->m_pColors) {
            Draw_Interpolation_Vertices_Colors(instance, subMesh, a, b, tAB, c, d, tCD, w);
            return;
        }
    }
    Draw_Interpolation_Vertices(instance, subMesh, a, b, tAB, c, d, tCD, w);
}

// Tile vertices lie in world space, so no matrix is applied; the arrays point back at the
// scratch buffer afterwards, for the model draws of the batch.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw(const WorldTileInstance* /*tile*/,
                                                                     const TileSubMesh* subMesh,
                                                                     const uint8_t* data)
{
    // The tile-format bits this layout reads, e.g. eNormals + eColors for a member with normals
    // and colours; a tile whose three layout bits differ is skipped without drawing, and any other
    // bits of m_format are ignored.
    constexpr uint32_t kFormat =
        TileSubMesh::eNormals * NORMALS + TileSubMesh::eTextureCoordinates * TEXTURE + TileSubMesh::eColors * COLORS;
    constexpr uint32_t kFormatBits = TileSubMesh::eNormals | TileSubMesh::eTextureCoordinates | TileSubMesh::eColors;
    if (subMesh == nullptr || data == nullptr || (subMesh->m_format & kFormatBits) != kFormat)
        return;
    PointArrays(data);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * subMesh->m_triangleCount));
    PointArrays(m_pBuffer);
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
std::string GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::GetDescription() const
{
    std::string description;
    // The words keep this order whatever the mask: mask 9 gives "USE_NORMALS USE_TEXTURE ".
    if (NORMALS)
        description += "USE_NORMALS ";
    if (TEXTURE)
        description += "USE_TEXTURE ";
    if (BLEND)
        description += "USE_BLEND ";
    if (COLORS)
        description += "USE_COLORS ";
    if (DECAL)
        description += "USE_DECAL ";
    return description;
}

// A buffer smaller than one triangle would never be flushed, and outside a batch there is none.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
bool GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::CanDraw(const ModelInstance* instance,
                                                                        const ModelSubMesh* subMesh) const
{
    // The model file is checked here so that HasData and the pose may dereference it.
    return m_pBuffer != nullptr && m_maxTriangles != 0 && instance != nullptr &&
           instance->GetModelFile() != nullptr && subMesh != nullptr;
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
bool GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::HasData(const ModelInstance* instance,
                                                                        const MeshRenderData* frame) const
{
    // Only the texture and colour needs are passed; normals play no part in whether a key frame
    // counts as held.
    return mesh::Resolve(*instance->GetModelFile(), frame, TEXTURE, COLORS).available;
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Flush()
{
    // Draws every pending triangle, three vertices each, from the arrays as last pointed, then
    // rewinds so the next triangle is written at the buffer's start; with none pending it draws
    // zero vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(3 * m_numTriangles));
    m_pWrite = m_pBuffer;
    m_numTriangles = 0;
}

// The 32 members, by mask.
template class GpuRenderFunction<false, false, false, false, false>;
// Masks 1 to 7 follow the bits texture 1, blend 2 and decal 4, without normals or colours.
template class GpuRenderFunction<false, true, false, false, false>;
template class GpuRenderFunction<false, false, true, false, false>;
template class GpuRenderFunction<false, true, true, false, false>;
template class GpuRenderFunction<false, false, false, false, true>;
template class GpuRenderFunction<false, true, false, false, true>;
template class GpuRenderFunction<false, false, true, false, true>;
template class GpuRenderFunction<false, true, true, false, true>;
// Masks 8 to 15: the same eight with normals.
template class GpuRenderFunction<true, false, false, false, false>;
template class GpuRenderFunction<true, true, false, false, false>;
template class GpuRenderFunction<true, false, true, false, false>;
template class GpuRenderFunction<true, true, true, false, false>;
template class GpuRenderFunction<true, false, false, false, true>;
template class GpuRenderFunction<true, true, false, false, true>;
template class GpuRenderFunction<true, false, true, false, true>;
template class GpuRenderFunction<true, true, true, false, true>;
// Masks 16 to 31 repeat 0 to 15 with colours.
template class GpuRenderFunction<false, false, false, true, false>;
template class GpuRenderFunction<false, true, false, true, false>;
template class GpuRenderFunction<false, false, true, true, false>;
template class GpuRenderFunction<false, true, true, true, false>;
template class GpuRenderFunction<false, false, false, true, true>;
template class GpuRenderFunction<false, true, false, true, true>;
template class GpuRenderFunction<false, false, true, true, true>;
template class GpuRenderFunction<false, true, true, true, true>;
template class GpuRenderFunction<true, false, false, true, false>;
template class GpuRenderFunction<true, true, false, true, false>;
template class GpuRenderFunction<true, false, true, true, false>;
template class GpuRenderFunction<true, true, true, true, false>;
template class GpuRenderFunction<true, false, false, true, true>;
template class GpuRenderFunction<true, true, false, true, true>;
template class GpuRenderFunction<true, false, true, true, true>;
template class GpuRenderFunction<true, true, true, true, true>;

}  // namespace dv
