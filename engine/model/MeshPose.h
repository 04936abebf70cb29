#pragma once

// How the render functions turn a pose of a sub-mesh into triangles: the arrays of its key frames
// resolved once per call, and the one loop that writes interleaved vertices into the scratch
// buffer and draws it. The blends of MeshInterpolation.h and MeshColorInterpolation.h are poses
// too. Included by the files that build the render functions only.

#include "engine/model/ModelInstance.h"
#include "engine/model/NormalTable.h"
#include "engine/model/RenderFunction.h"

#include <GLES/gl.h>

#include <cstring>

namespace dv {

namespace mesh {

// A key frame's arrays as this call reads them; available when every one asked for is held.
struct FrameArrays {
    const MeshRenderData* data = nullptr;
    const Vertex*         vertices = nullptr;
    const VertexColor*    colors = nullptr;
    const Vector2*        uvs = nullptr;
    bool                  available = false;
};

inline FrameArrays Resolve(const ModelFile& file, const MeshRenderData* data, bool uvs, bool colors)
{
    FrameArrays out;
    if (data == nullptr)
        return out;
    out.data = data;
    out.vertices = file.FixupPointer(data->m_pVertices);
    out.uvs = uvs ? file.FixupPointer(data->m_pUVs) : nullptr;
    out.colors = colors ? file.FixupPointer(data->m_pColors) : nullptr;
    out.available = IsAvailable(out.vertices) && (!uvs || IsAvailable(out.uvs)) && (!colors || IsAvailable(out.colors));
    return out;
}

// The bytes are unsigned whole numbers: 255 stays 255.0 times the scale, never -1.
inline Vector3 Decode(const FrameArrays& frame, uint16_t vertex)
{
    const MeshRenderData& data = *frame.data;
    const uint8_t* bytes = frame.vertices[vertex].m_position;
    return Vector3(Real(int{bytes[0]}) * data.m_scale.x + data.m_translation.x,
                   Real(int{bytes[1]}) * data.m_scale.y + data.m_translation.y,
                   Real(int{bytes[2]}) * data.m_scale.z + data.m_translation.z);
}

template <typename T>
void Store(uint8_t* at, const T& value)
{
    std::memcpy(at, &value, sizeof(T));
}

// One key frame as stored.
template <bool TEXTURE, bool COLORS>
struct KeyFramePose {
    KeyFramePose(const ModelFile& file, const MeshRenderData* data)
        : frame(Resolve(file, data, TEXTURE, COLORS)), normals(frame.vertices), uvs(frame.uvs)
    {
    }

    bool IsAvailable() const { return frame.available; }
    Vector3 Position(uint16_t vertex) const { return Decode(frame, vertex); }
    void WriteColor(uint16_t vertex, uint8_t* at) const { Store(at, frame.colors[vertex]); }

    FrameArrays    frame;
    const Vertex*  normals;  // the vertex array whose normal indices are written
    const Vector2* uvs;
};

}  // namespace mesh

template <bool NORMALS, bool TEXTURE, bool BLEND, bool COLORS, bool DECAL>
template <class Pose>
void GpuRenderFunction<NORMALS, TEXTURE, BLEND, COLORS, DECAL>::DrawPose(const ModelInstance* instance,
                                                                         const ModelSubMesh* subMesh, const Pose& pose)
{
    const uint32_t count = subMesh->m_triangleCount;
    const Triangle* triangles = instance->GetModelFile()->FixupPointer(subMesh->m_pTriangles);
    // Everything is resolved before the first GL call; a pose that cannot be read draws nothing.
    if (count != 0 && (!pose.IsAvailable() || !IsAvailable(triangles)))
        return;
    glPushMatrix();
    glMultMatrixx(instance->GetTransformable()->m_localToWorld.GetRaw());
    for (uint32_t i = 0; i < count; ++i) {
        const Triangle& triangle = triangles[i];
        for (int corner = 0; corner < 3; ++corner) {
            const uint16_t vertex = triangle.m_vertexIndex[corner];
            mesh::Store(m_pWrite, pose.Position(vertex));
            if constexpr (NORMALS)
                mesh::Store(m_pWrite + kNormalOffset, g_NormalTable[pose.normals[vertex].m_normalIndex]);
            if constexpr (TEXTURE)
                mesh::Store(m_pWrite + kUVOffset, pose.uvs[triangle.m_uvIndex[corner]]);
            if constexpr (COLORS)
                pose.WriteColor(vertex, m_pWrite + kColorOffset);
            m_pWrite += kStride;
        }
        if (++m_numTriangles == m_maxTriangles)
            Flush();
    }
    if (m_numTriangles != 0)
        Flush();
    glPopMatrix();
}

}  // namespace dv
