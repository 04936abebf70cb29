#pragma once

#include <GLES/gl.h>

#include <cstdint>

namespace dv {

// One GL buffer object of vertex or index data, refilled by its owner as its contents change.
class GLBuffer {
public:
    enum eKind : uint32_t { eVertex = 0, eIndex = 2 };

    GLBuffer();
    virtual ~GLBuffer();
    // The GL name is owned: a copy would delete it twice.
    GLBuffer(const GLBuffer&) = delete;
    GLBuffer& operator=(const GLBuffer&) = delete;

    // Kind: an owner that wants an index buffer sets eIndex before the first use.
    void     SetKind(uint32_t kind) { m_kind = kind; }
    uint32_t GetKind() const { return m_kind; }
    GLenum   GetGLTarget() const;
    uint32_t GetBufferId() const { return m_bufferId; }

    // Binding
    void Bind() const;
    void UnBind() const;

    // Upload: leaves the buffer bound.
    void Update(uint32_t size, const void* data);

private:
    uint32_t m_bufferId = 0;
    uint32_t m_kind = eVertex;
};

}  // namespace dv
