#pragma once

#include "engine/core/FixedPoint.h"

#include <GLES/gl.h>

#include <cstdint>
#include <vector>

namespace dv {

// One matrix as glGetFixedv returns it, column by column.
struct StateMatrix4x4 {
    Real m[16];
};
static_assert(sizeof(StateMatrix4x4) == 64, "sixteen 16.16 words");

// A debugging aid: a readable mirror of part of the GL state (copies of the three matrix stacks,
// the current matrix mode's name, the list of enabled capabilities). It draws nothing and changes
// no GL state; the capability flags are set by its owner.
class GLState {
public:
    // The capabilities of the enable list in its order, then the client arrays.
    enum eCapability : uint32_t {
        eAlphaTest, eBlend, eColorLogicOp, eClipPlane, eColorMaterial, eCullFace, eDepthTest,
        eDither, eFog, eLight0, eLight1, eLight2, eLight3, eLight4, eLight5, eLight6, eLight7,
        eLighting, eLineSmooth, eMultisample, eNormalize, ePointSmooth, ePointSpriteOES,
        ePolygonOffsetFill, eRescaleNormal, eSampleAlphaToCoverage, eSampleAlphaToOne,
        eSampleCoverage, eScissorTest, eStencilTest, eTexture2D, eColorArray,
        eMatrixIndexArrayOES, eNormalArray, ePointSizeArrayOES, eTextureCoordArray, eVertexArray,
        eWeightArrayOES,
        eCapabilityCount
    };

    GLState();

    // Flags
    void SetFlag(eCapability capability, bool enabled);
    bool GetFlag(eCapability capability) const;
    void UpdateFlagString();
    const char* GetFlagString() const { return m_flagString; }

    // Matrices: modes other than the three matrix modes are ignored.
    void glGetMatrixMode(unsigned int mode);
    uint32_t GetMatrixMode() const { return m_matrixMode; }
    const char* GetMatrixModeName() const { return m_matrixModeName; }
    void PushMatrix(unsigned int mode);
    void PopMatrix(unsigned int mode);
    void SetIdentity();
    void SetMatrix(std::vector<StateMatrix4x4>& stack, const StateMatrix4x4& matrix);
    void Update();
    void InitStacks();
    // The copies of a mode's stack, null for any other mode.
    const std::vector<StateMatrix4x4>* GetStack(unsigned int mode) const;

private:
    std::vector<StateMatrix4x4>* FindStack(unsigned int mode);

    bool     m_flags[eCapabilityCount];
    char     m_matrixModeName[32];
    char     m_flagString[512];
    uint32_t m_matrixMode = GL_MODELVIEW;
    std::vector<StateMatrix4x4> m_modelViewStack;
    std::vector<StateMatrix4x4> m_projectionStack;
    std::vector<StateMatrix4x4> m_textureStack;
};

}  // namespace dv
