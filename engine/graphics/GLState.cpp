/*
 * Mirrors part of the GL state for inspection without changing it. The owner sets capability
 * flags, and UpdateFlagString joins them into a text. Matrices are read with glGetFixedv and kept
 * as copies on one of three per-mode stacks. Update replaces the top copy of the current mode with
 * GL's current matrix.
 */
#include "engine/graphics/GLState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dv {

namespace {

// Holds one text per eCapability in the same order; UpdateFlagString indexes it by enum value, so
// the two lists must change together.
const char* const kFlagText[GLState::eCapabilityCount] = {
    "GL_ALPHA_TEST, ", "GL_BLEND, ", "GL_COLOR_LOGIC_OP, ", "GL_CLIP_PLANEi, ",
    "GL_COLOR_MATERIAL, ", "GL_CULL_FACE, ", "GL_DEPTH_TEST, ", "GL_DITHER, ", "GL_FOG, ",
    "GL_LIGHT0, ", "GL_LIGHT1, ", "GL_LIGHT2, ", "GL_LIGHT3, ", "GL_LIGHT4, ", "GL_LIGHT5, ",
    "GL_LIGHT6, ", "GL_LIGHT7, ", "GL_LIGHTING, ", "GL_LINE_SMOOTH, ", "GL_MULTISAMPLE, ",
    "GL_NORMALIZE, ", "GL_POINT_SMOOTH, ", "GL_POINT_SPRITE_OES, ", "GL_POLYGON_OFFSET_FILL, ",
    "GL_RESCALE_NORMAL, ", "GL_SAMPLE_ALPHA_TO_COVERAGE, ", "GL_SAMPLE_ALPHA_TO_ONE, ",
    "GL_SAMPLE_COVERAGE, ", "GL_SCISSOR_TEST, ", "GL_STENCIL_TEST, ", "GL_TEXTURE_2D, ",
    "GL_COLOR_ARRAY, ", "GL_MATRIX_INDEX_ARRAY_OES, ", "GL_NORMAL_ARRAY, ",
    "GL_POINT_SIZE_ARRAY_OES, ", "GL_TEXTURE_COORD_ARRAY, ", "GL_VERTEX_ARRAY, ",
    "GL_WEIGHT_ARRAY_OES, ",
};

// Any mode other than model-view and projection falls to the texture matrix, but PushMatrix calls
// this only after FindStack has accepted the mode.
GLenum MatrixQuery(unsigned int mode)
{
    switch (mode) {
    case GL_MODELVIEW: return GL_MODELVIEW_MATRIX;
    case GL_PROJECTION: return GL_PROJECTION_MATRIX;
    default: return GL_TEXTURE_MATRIX;
    }
}

}  // namespace

GLState::GLState()
{
    std::memset(m_flags, 0, sizeof(m_flags));
    m_flagString[0] = '\0';
    // Sets the mode before InitStacks, so any first copy it takes is of the model-view matrix.
    glGetMatrixMode(GL_MODELVIEW);
    InitStacks();
}

void GLState::SetFlag(eCapability capability, bool enabled)
{
    if (capability < eCapabilityCount)
        m_flags[capability] = enabled;
}

bool GLState::GetFlag(eCapability capability) const
{
    return capability < eCapabilityCount && m_flags[capability];
}

void GLState::UpdateFlagString()
{
    size_t length = 0;
    const size_t limit = sizeof(m_flagString) - 1;
    // Texts are appended in enum order up to 511 characters, one short of the buffer so the
    // terminator fits. A text that does not fit is cut off mid-name, and every text keeps its
    // trailing ", ", so a full result ends with one.
    for (uint32_t i = 0; i < eCapabilityCount && length < limit; ++i) {
        if (!m_flags[i])
            continue;
        const size_t add = std::min(std::strlen(kFlagText[i]), limit - length);
        std::memcpy(m_flagString + length, kFlagText[i], add);
        length += add;
    }
    m_flagString[length] = '\0';
}

void GLState::glGetMatrixMode(unsigned int mode)
{
    m_matrixMode = mode;
    const char* name = mode == GL_MODELVIEW    ? "GL_MODELVIEW"
                       : mode == GL_PROJECTION ? "GL_PROJECTION"
                       : mode == GL_TEXTURE    ? "GL_TEXTURE"
                                               : "(Unknown matrix mode)";
    std::snprintf(m_matrixModeName, sizeof(m_matrixModeName), "%s", name);
}

void GLState::PushMatrix(unsigned int mode)
{
    std::vector<StateMatrix4x4>* stack = FindStack(mode);
    if (stack == nullptr)
        return;
    GLfixed values[16] = {};
    glGetFixedv(MatrixQuery(mode), values);
    StateMatrix4x4 matrix;
    for (int i = 0; i < 16; ++i)
        matrix.m[i] = Real::FromRaw(values[i]);
    stack->push_back(matrix);
}

void GLState::PopMatrix(unsigned int mode)
{
    std::vector<StateMatrix4x4>* stack = FindStack(mode);
    if (stack != nullptr && !stack->empty())
        stack->pop_back();
}

void GLState::SetIdentity()
{
    std::vector<StateMatrix4x4>* stack = FindStack(m_matrixMode);
    if (stack == nullptr)
        return;
    StateMatrix4x4 identity;
    for (int i = 0; i < 16; ++i)
        identity.m[i] = Real::FromRaw(i % 5 == 0 ? 0x10000 : 0);
    stack->push_back(identity);
}

// Kept as the inspector has always had it: a matrix is only ever read from GL.
void GLState::SetMatrix(std::vector<StateMatrix4x4>& /*stack*/, const StateMatrix4x4& /*matrix*/)
{
}

void GLState::Update()
{
    // Popping and then pushing swaps the top copy for GL's current matrix. On an empty stack the
    // pop does nothing and the push adds a first copy.
    PopMatrix(m_matrixMode);
    PushMatrix(m_matrixMode);
}

void GLState::InitStacks()
{
    GLint depth = 0;
    // Only a model-view depth of 1, with nothing pushed in GL, gets a first copy.
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    if (depth == 1)
        PushMatrix(m_matrixMode);
}

const std::vector<StateMatrix4x4>* GLState::GetStack(unsigned int mode) const
{
    switch (mode) {
    case GL_MODELVIEW: return &m_modelViewStack;
    case GL_PROJECTION: return &m_projectionStack;
    case GL_TEXTURE: return &m_textureStack;
    default: return nullptr;
    }
}

std::vector<StateMatrix4x4>* GLState::FindStack(unsigned int mode)
{
    return const_cast<std::vector<StateMatrix4x4>*>(GetStack(mode));
}

}  // namespace dv
