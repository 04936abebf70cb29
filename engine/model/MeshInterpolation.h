#pragma once

// Key-frame vertex blending of the render functions: positions between two key frames, or
// across the two pairs of a cross-fade, in 16.16 with every product cut toward minus infinity on
// its own before the sum. Normals are chosen, never blended. Included by RenderFunction.cpp.

#include "engine/model/MeshPose.h"

namespace dv {

namespace mesh {

// Key frames a and b, t being the share of a. Texture coordinates come from a, colours as
// stored from a (when blendColors, b's colours are resolved too, for the colour blend).
template <bool TEXTURE, bool COLORS>
struct TwoFramePose {
    TwoFramePose(const ModelFile& file, const MeshRenderData* dataA, const MeshRenderData* dataB, Real shareA,
                 bool blendColors = false)
        : a(Resolve(file, dataA, TEXTURE, COLORS)),
          b(Resolve(file, dataB, false, COLORS && blendColors)),
          t(shareA),
          s(kRealOne - shareA),
          // Exactly one half counts for a.
          normals(shareA >= kRealHalf ? a.vertices : b.vertices),
          uvs(a.uvs)
    {
    }

    bool IsAvailable() const { return a.available && b.available; }

    Vector3 Position(uint16_t vertex) const
    {
        const Vector3 pa = Decode(a, vertex);
        const Vector3 pb = Decode(b, vertex);
        return Vector3(pa.x * t + pb.x * s, pa.y * t + pb.y * s, pa.z * t + pb.z * s);
    }

    void WriteColor(uint16_t vertex, uint8_t* at) const { Store(at, a.colors[vertex]); }

    FrameArrays    a;
    FrameArrays    b;
    Real           t;
    Real           s;  // the share of b
    const Vertex*  normals;
    const Vector2* uvs;
};

// The blend of a and b by tAB cross-faded with the blend of c and d by tCD, w being the share of
// the a/b pair. The four weights are products of their own, so they may add up to a little less
// than 1.0. Texture coordinates come from a, colours as stored from c.
template <bool TEXTURE, bool COLORS>
struct FourFramePose {
    FourFramePose(const ModelFile& file, const MeshRenderData* dataA, const MeshRenderData* dataB, Real tAB,
                  const MeshRenderData* dataC, const MeshRenderData* dataD, Real tCD, Real w,
                  bool blendColors = false)
        : a(Resolve(file, dataA, TEXTURE, COLORS && blendColors)),
          b(Resolve(file, dataB, false, COLORS && blendColors)),
          c(Resolve(file, dataC, false, COLORS)),
          d(Resolve(file, dataD, false, COLORS && blendColors)),
          wA(tAB * w),
          wB((kRealOne - tAB) * w),
          wC(tCD * (kRealOne - w)),
          wD((kRealOne - tCD) * (kRealOne - w)),
          normals(NormalSource(tAB, tCD, w)),
          uvs(a.uvs)
    {
    }

    bool IsAvailable() const { return a.available && b.available && c.available && d.available; }

    Vector3 Position(uint16_t vertex) const
    {
        const Vector3 pa = Decode(a, vertex);
        const Vector3 pb = Decode(b, vertex);
        const Vector3 pc = Decode(c, vertex);
        const Vector3 pd = Decode(d, vertex);
        return Vector3(pa.x * wA + pb.x * wB + pc.x * wC + pd.x * wD, pa.y * wA + pb.y * wB + pc.y * wC + pd.y * wD,
                       pa.z * wA + pb.z * wB + pc.z * wC + pd.z * wD);
    }

    void WriteColor(uint16_t vertex, uint8_t* at) const { Store(at, c.colors[vertex]); }

    // The key frame with the greatest say, from the factors themselves: the pair that w favours,
    // then the frame that its factor favours; exactly one half counts for the first.
    const Vertex* NormalSource(Real tAB, Real tCD, Real w) const
    {
        if (w >= kRealHalf)
            return tAB >= kRealHalf ? a.vertices : b.vertices;
        return tCD >= kRealHalf ? c.vertices : d.vertices;
    }

    FrameArrays    a;
    FrameArrays    b;
    FrameArrays    c;
    FrameArrays    d;
    Real           wA;
    Real           wB;
    Real           wC;
    Real           wD;
    const Vertex*  normals;
    const Vector2* uvs;
};

}  // namespace mesh

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw_Interpolation_Vertices(
    const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a, const MeshRenderData* b,
    Real t)
{
    if (CanDraw(instance, subMesh))
        DrawPose(instance, subMesh, mesh::TwoFramePose<TEXTURE, COLORS>(*instance->GetModelFile(), a, b, t));
}

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::Draw_Interpolation_Vertices(
    const ModelInstance* instance, const ModelSubMesh* subMesh, const MeshRenderData* a, const MeshRenderData* b,
    Real tAB, const MeshRenderData* c, const MeshRenderData* d, Real tCD, Real w)
{
    if (CanDraw(instance, subMesh))
        DrawPose(instance, subMesh,
                 mesh::FourFramePose<TEXTURE, COLORS>(*instance->GetModelFile(), a, b, tAB, c, d, tCD, w));
}

}  // namespace dv
