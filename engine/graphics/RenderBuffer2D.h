#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

class GLTexture;

// The batched 2D vertex buffer of an animation engine: textured, coloured triangles gathered in
// software and sent to GL in one call per change of texture.
class RenderBuffer2D {
public:
    // The GL_FIXED position and texture coordinates, then the colour bytes, in that memory order.
    struct Vertex {
        Real    x, y, z;
        Real    s, t;
        uint8_t r, g, b, a;
    };
    static_assert(sizeof(Vertex) == 24, "GL reads vertices with a stride of 24 bytes");

    static constexpr uint32_t kStorageBytes = 8192;
    static constexpr uint32_t kCapacity = kStorageBytes / sizeof(Vertex);  // 341
    // 113 whole triangles: a flush never splits a triangle.
    static constexpr uint32_t kFlushAt = kCapacity - kCapacity % 3;       // 339

    RenderBuffer2D() = default;

    // Batch
    // Flushes what was gathered for the previous texture first; null draws untextured.
    void SetTexture(GLTexture* texture);
    // Draws and empties the batch. The texture stays bound and current.
    void Flush();
    void AddVertex(const Vertex& vertex)
    {
        if (m_vertexCount >= kFlushAt)
            Flush();
        m_vertices[m_vertexCount++] = vertex;
    }

    // Queries
    GLTexture* GetTexture() const { return m_pTexture; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    bool IsEmpty() const { return m_vertexCount == 0; }

private:
    Vertex     m_vertices[kCapacity];
    uint32_t   m_vertexCount = 0;
    GLTexture* m_pTexture = nullptr;
};


}  // namespace dv
