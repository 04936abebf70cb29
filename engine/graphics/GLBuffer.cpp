/*
 * Wraps one GL buffer name from construction to destruction. Bind, UnBind and Update all use the
 * target that GetGLTarget picks from the kind, so SetKind has to come before them.
 */
#include "engine/graphics/GLBuffer.h"

namespace dv {

GLBuffer::GLBuffer()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_bufferId = name;
}

GLBuffer::~GLBuffer()
{
    if (m_bufferId == 0)
        return;
    const GLuint name = m_bufferId;
    glDeleteBuffers(1, &name);
}

GLenum GLBuffer::GetGLTarget() const
{
    return m_kind == eIndex ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
}

void GLBuffer::Bind() const { glBindBuffer(GetGLTarget(), m_bufferId); }

void GLBuffer::UnBind() const { glBindBuffer(GetGLTarget(), 0); }

void GLBuffer::Update(uint32_t size, const void* data)
{
    Bind();
    // Each call replaces the whole store with size bytes.
    glBufferData(GetGLTarget(), static_cast<GLsizeiptr>(size), data, GL_DYNAMIC_DRAW);
}

}  // namespace dv
