#pragma once

// Key-frame vertex and colour blending of the render functions with colours: the positions and
// normals as MeshInterpolation.h blends them, and each colour byte blended as well, for key
// frames whose colour arrays differ. Included by RenderFunction.cpp.

#include "engine/model/MeshInterpolation.h"

namespace dv {

namespace mesh {

// The whole part of x by share plus y by rest (rest = 1.0 - share), low 8 bits kept: no
// rounding and no clamping. Between 0 and 1.0 the result lies between x and y.
inline uint8_t BlendByte(uint8_t x, uint8_t y, Real share, Real rest)
{
    return static_cast<uint8_t>((Real(int{x}) * share + Real(int{y}) * rest).ToInt() & 0xFF);
}

// Each of the four channels on its own.
inline VertexColor BlendColor(const VertexColor& x, const VertexColor& y, Real share, Real rest)
{
    return VertexColor{BlendByte(x.r, y.r, share, rest), BlendByte(x.g, y.g, share, rest),
                       BlendByte(x.b, y.b, share, rest), BlendByte(x.a, y.a, share, rest)};
}

template <bool TEXTURE>
struct TwoFrameColorPose : TwoFramePose<TEXTURE, true> {
    TwoFrameColorPose(const ModelFile& file, const MeshRenderData* dataA, const MeshRenderData* dataB, Real t)
        : TwoFramePose<TEXTURE, true>(file, dataA, dataB, t, true)
    {
    }

    void WriteColor(uint16_t vertex, uint8_t* at) const
    {
        Store(at, BlendColor(this->a.colors[vertex], this->b.colors[vertex], this->t, this->s));
    }
};

// Three two-way blends per byte: a with b by tAB, c with d by tCD, then the two results by w.
template <bool TEXTURE>
struct FourFrameColorPose : FourFramePose<TEXTURE, true> {
    FourFrameColorPose(const ModelFile& file, const MeshRenderData* dataA, const MeshRenderData* dataB, Real tAB,
                       const MeshRenderData* dataC, const MeshRenderData* dataD, Real tCD, Real w)
        : FourFramePose<TEXTURE, true>(file, dataA, dataB, tAB, dataC, dataD, tCD, w, true),
          shareAB(tAB),
          restAB(kRealOne - tAB),
          shareCD(tCD),
          restCD(kRealOne - tCD),
          shareW(w),
          restW(kRealOne - w)
    {
    }

    // The pairs' fractions are dropped before they are blended by w.
    void WriteColor(uint16_t vertex, uint8_t* at) const
    {
        const VertexColor pairAB = BlendColor(this->a.colors[vertex], this->b.colors[vertex], shareAB, restAB);
        const VertexColor pairCD = BlendColor(this->c.colors[vertex], this->d.colors[vertex], shareCD, restCD);
        Store(at, BlendColor(pairAB, pairCD, shareW, restW));
    }

    Real shareAB;
    Real restAB;
    Real shareCD;
    Real restCD;
    Real shareW;
    Real restW;
};

}  // namespace mesh

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
template <bool C, typename>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw_Interpolation_Vertices_Colors(
    const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a, const MeshRenderData* b,
    Real t)
{
    if (CanDraw(instance, subMesh))
        DrawPose(instance, subMesh, mesh::TwoFrameColorPose<TEXTURE>(*instance->GetModelFile(), a, b, t));
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
template <bool C, typename>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw_Interpolation_Vertices_Colors(
    const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a, const MeshRenderData* b,
    Real tAB, const MeshRenderData* c, const MeshRenderData* d, Real tCD, Real w)
{
    if (CanDraw(instance, subMesh))
        DrawPose(instance, subMesh,
                 mesh::FourFrameColorPose<TEXTURE>(*instance->GetModelFile(), a, b, tAB, c, d, tCD, w));
}

}  // namespace dv
