#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {

class GLTexture;

// The batched 2D vertex buffer of an animation engine: textured, coloured triangles gathered in
// software and sent to GL in one call per change of texture. The batch's GL state (client arrays,
// texturing, blending) is set at the first draw and kept across the draws that a change of
// texture or a full batch causes; Flush puts back what other drawing code expects, so code that
// draws straight to GL in the middle of a batch flushes it first.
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
    // GL keeps pointers into the storage while the batch's state is set.
    RenderBuffer2D(const RenderBuffer2D&) = delete;
    RenderBuffer2D& operator=(const RenderBuffer2D&) = delete;

    // Batch
    // Draws what was gathered for the previous texture first; null draws untextured.
    void SetTexture(GLTexture* texture);
    // Draws and empties the batch, then leaves the client arrays, GL_TEXTURE_2D and GL_BLEND off
    // and the colour white. The texture stays bound and current.
    void Flush();
    void AddVertex(const Vertex& vertex)
    {
        if (m_vertexCount >= kFlushAt)
            Draw();
        m_vertices[m_vertexCount++] = vertex;
    }
    // Room for the six vertices of one quad's two triangles, after a single check for room; the
    // caller writes all six.
    Vertex* AddQuad()
    {
        if (m_vertexCount > kFlushAt - 6)
            Draw();
        Vertex* quad = &m_vertices[m_vertexCount];
        m_vertexCount += 6;
        return quad;
    }

    // Queries
    GLTexture* GetTexture() const { return m_pTexture; }
    uint32_t GetVertexCount() const { return m_vertexCount; }
    bool IsEmpty() const { return m_vertexCount == 0; }

private:
    // Draws and empties the batch, setting the batch's GL state first when it is not set.
    void Draw();
    void SetState();
    void RestoreState();

    Vertex     m_vertices[kCapacity];
    uint32_t   m_vertexCount = 0;
    GLTexture* m_pTexture = nullptr;
    bool       m_stateSet = false;  // the batch's GL state is set and nothing has changed it since
};


}  // namespace dv
