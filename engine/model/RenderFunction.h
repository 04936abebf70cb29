#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/model/ModelFile.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace dv {

class MaterialInstance;
class ModelInstance;
class WorldTileInstance;
struct TileSubMesh;

// The material features that choose a render function; together they are its mask.
enum RenderFunctionFlag : uint32_t {
    eUseTexture = 1,
    eUseBlend = 2,
    eUseDecal = 4,
    eUseNormals = 8,
    eUseColors = 16,
};
constexpr uint32_t kRenderFunctionCount = 32;

// Every triangle of the 3D stack reaches GL through one of these. Begin sets one material's GL
// state and points the vertex arrays at a scratch buffer; the Draw operations decode model data
// into it as interleaved vertices and draw it whenever it is full and once at their end; End
// undoes what Begin changed. Draws are called only between Begin and End.
class RenderFunction {
public:
    virtual ~RenderFunction() = default;

    // Batch
    virtual void Begin(MaterialInstance* material, uint8_t* buffer, uint32_t bytes) = 0;
    virtual void End() = 0;

    // Drawing; a key frame is a sub-mesh's mesh data in one key frame of the instance's model.
    // One key frame as stored.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* frame) = 0;
    // Key frames a and b; t is the share of a.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                      const MeshRenderData* b, Real t) = 0;
    // The blend of a and b by tAB cross-faded with the blend of c and d by tCD; w is the share of
    // the a/b pair.
    virtual void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
                      const MeshRenderData* b, Real tAB, const MeshRenderData* c, const MeshRenderData* d, Real tCD,
                      Real w) = 0;
    // A world tile's sub-mesh, whose vertices lie ready in world space at data.
    virtual void Draw(const WorldTileInstance* tile, const TileSubMesh* subMesh, const uint8_t* data) = 0;

    // Queries: the words of the features used, each followed by a blank.
    virtual std::string GetDescription() const = 0;
};

// The render function of one combination of features, each fixed at compile time so that the
// vertex loops carry no test of them. Only NORMALS, TEXTURE and COLORS change the vertex layout;
// BLEND and DECAL act in Begin and End alone.
template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
class GpuRenderFunction : public RenderFunction {
public:
    // One interleaved vertex: position (3 x 16.16), then as present normal (3 x 16.16),
    // texture coordinate (2 x 16.16) and colour (4 bytes, RGBA).
    static constexpr uint32_t kNormalOffset = 12;
    static constexpr uint32_t kUVOffset = 12 + 12 * NORMALS;
    static constexpr uint32_t kColorOffset = kUVOffset + 8 * TEXTURE;
    static constexpr uint32_t kStride = kColorOffset + 4 * COLORS;
    static constexpr uint32_t kMask =
        eUseTexture * TEXTURE + eUseBlend * BLEND + eUseDecal * DECAL + eUseNormals * NORMALS + eUseColors * COLORS;

    GpuRenderFunction() = default;
    GpuRenderFunction(const GpuRenderFunction&) = delete;
    GpuRenderFunction& operator=(const GpuRenderFunction&) = delete;

    // RenderFunction
    void Begin(MaterialInstance* material, uint8_t* buffer, uint32_t bytes) override;
    void End() override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* frame) override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
              const MeshRenderData* b, Real t) override;
    void Draw(const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a,
              const MeshRenderData* b, Real tAB, const MeshRenderData* c, const MeshRenderData* d, Real tCD,
              Real w) override;
    void Draw(const WorldTileInstance* tile, const TileSubMesh* subMesh, const uint8_t* data) override;
    std::string GetDescription() const override;

    virtual uint32_t GetMask() const { return kMask; }

    // Blends, which the Draw operations call for weights other than 0 and 1.0. Positions blend
    // by weight; the normal comes from the key frame with the greater share, the texture
    // coordinate from a, and the colour as stored (a's of two, c's of four: all share them).
    void Draw_Interpolation_Vertices(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                     const MeshRenderData* a, const MeshRenderData* b, Real t);
    void Draw_Interpolation_Vertices(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                     const MeshRenderData* a, const MeshRenderData* b, Real tAB,
                                     const MeshRenderData* c, const MeshRenderData* d, Real tCD, Real w);
    // The same, for key frames whose colour arrays differ: each colour byte is blended too.
    template <bool C = COLORS, typename = std::enable_if_t<C>>
    void Draw_Interpolation_Vertices_Colors(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Real t);
    template <bool C = COLORS, typename = std::enable_if_t<C>>
    void Draw_Interpolation_Vertices_Colors(const ModelInstance* instance, const ModelSubMesh* subMesh,
                                            const MeshRenderData* a, const MeshRenderData* b, Real tAB,
                                            const MeshRenderData* c, const MeshRenderData* d, Real tCD, Real w);

    // Queries: the batch's material and buffer are null outside Begin and End.
    MaterialInstance* GetMaterial() const { return m_pMaterial; }
    const uint8_t* GetBuffer() const { return m_pBuffer; }
    uint32_t GetStride() const { return m_stride; }
    // Whole triangles the batch's buffer holds.
    uint32_t GetMaxTriangles() const { return m_maxTriangles; }
    // Triangles written and not yet drawn: 0 whenever no Draw is running.
    uint32_t GetNumTriangles() const { return m_numTriangles; }

private:
    // The array pointers of the layout at base.
    void PointArrays(const uint8_t* base) const;
    // Between Begin and End, with a buffer of at least one triangle, for a placed model.
    bool CanDraw(const ModelInstance* instance, const ModelSubMesh* subMesh) const;
    // Whether a key frame's arrays that this layout reads are held.
    bool HasData(const ModelInstance* instance, const MeshRenderData* frame) const;
    // Writes and draws the sub-mesh's triangles in the pose under the instance's matrix.
    template <class Pose>
    void DrawPose(const ModelInstance* instance, const ModelSubMesh* subMesh, const Pose& pose);
    void Flush();

    MaterialInstance* m_pMaterial = nullptr;  // not owned
    uint8_t*          m_pBuffer = nullptr;    // not owned
    uint8_t*          m_pWrite = nullptr;     // at m_pBuffer whenever no triangle is pending
    uint32_t          m_bufferBytes = 0;
    uint32_t          m_maxTriangles = 0;
    uint32_t          m_numTriangles = 0;
    uint32_t          m_stride = kStride;
    uint32_t          m_triangleBytes = 3 * kStride;
};

// The member of the family with that mask.
template <uint32_t MASK>
using RenderFunctionOfMask = GpuRenderFunction<(MASK & eUseNormals) != 0, (MASK & eUseTexture) != 0,
                                               (MASK & eUseBlend) != 0, (MASK & eUseColors) != 0,
                                               (MASK & eUseDecal) != 0>;

// A new member of the family by mask; null for a mask of 32 or more.
std::unique_ptr<RenderFunction> CreateRenderFunction(uint32_t mask);

// The 32 members are built once, in RenderFunction.cpp.
extern template class GpuRenderFunction<false, false, false, false, false>;
extern template class GpuRenderFunction<false, true, false, false, false>;
extern template class GpuRenderFunction<false, false, true, false, false>;
extern template class GpuRenderFunction<false, true, true, false, false>;
extern template class GpuRenderFunction<false, false, false, false, true>;
extern template class GpuRenderFunction<false, true, false, false, true>;
extern template class GpuRenderFunction<false, false, true, false, true>;
extern template class GpuRenderFunction<false, true, true, false, true>;
extern template class GpuRenderFunction<true, false, false, false, false>;
extern template class GpuRenderFunction<true, true, false, false, false>;
extern template class GpuRenderFunction<true, false, true, false, false>;
extern template class GpuRenderFunction<true, true, true, false, false>;
extern template class GpuRenderFunction<true, false, false, false, true>;
extern template class GpuRenderFunction<true, true, false, false, true>;
extern template class GpuRenderFunction<true, false, true, false, true>;
extern template class GpuRenderFunction<true, true, true, false, true>;
extern template class GpuRenderFunction<false, false, false, true, false>;
extern template class GpuRenderFunction<false, true, false, true, false>;
extern template class GpuRenderFunction<false, false, true, true, false>;
extern template class GpuRenderFunction<false, true, true, true, false>;
extern template class GpuRenderFunction<false, false, false, true, true>;
extern template class GpuRenderFunction<false, true, false, true, true>;
extern template class GpuRenderFunction<false, false, true, true, true>;
extern template class GpuRenderFunction<false, true, true, true, true>;
extern template class GpuRenderFunction<true, false, false, true, false>;
extern template class GpuRenderFunction<true, true, false, true, false>;
extern template class GpuRenderFunction<true, false, true, true, false>;
extern template class GpuRenderFunction<true, true, true, true, false>;
extern template class GpuRenderFunction<true, false, false, true, true>;
extern template class GpuRenderFunction<true, true, false, true, true>;
extern template class GpuRenderFunction<true, false, true, true, true>;
extern template class GpuRenderFunction<true, true, true, true, true>;

}  // namespace dv
