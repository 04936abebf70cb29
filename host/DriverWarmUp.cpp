#include "host/DriverWarmUp.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace host {

namespace {

// What a draw turns on, beyond what every draw of the game's has.
enum DrawFlag : uint32_t {
    kTextured = 1 << 0,  // texturing on (texture coordinates may be given without it)
    kBlend = 1 << 1,
    kAlphaTest = 1 << 2,
    kDepthTest = 1 << 3,
    kTexCoordArray = 1 << 4,
    kColourArray = 1 << 5,    // four unsigned bytes a vertex
    kTextureMatrix = 1 << 6,  // a texture matrix other than the identity
    kUndithered = 1 << 7,     // dithering off
    kUnevenTexture = 1 << 8,  // sides that are not powers of two
};

// One combination of the state a draw of the game's meets: found by listing the state and the
// time of every draw of every tour over an empty shader cache. All of them modulate their texture,
// test depth as less or equal, shade flat and draw triangles.
struct DrawState {
    GLenum format;  // the texture's, 0 for none; GL_ALPHA texels are bytes, the others 16 bits
    GLenum wrap;
    uint32_t flags;
    GLenum blendSource;  // with GL_ONE_MINUS_SRC_ALPHA, or GL_ONE with GL_ZERO
    GLenum vertexType;
    GLint vertexSize;
    GLenum indexType;  // 0: drawn as arrays
};

constexpr GLenum kClamp = GL_CLAMP_TO_EDGE;
constexpr GLenum kAlpha = GL_SRC_ALPHA;
constexpr uint32_t kTexturedArrays = kTextured | kTexCoordArray;

const DrawState kDrawStates[] = {
    // Rectangles and fades of the 2D batch.
    {0, kClamp, kBlend, kAlpha, GL_SHORT, 3, 0},
    {0, kClamp, kBlend | kTexCoordArray, kAlpha, GL_SHORT, 3, 0},
    // Text, in a font whose sides are powers of two or not.
    {GL_ALPHA, kClamp, kTexturedArrays | kBlend | kAlphaTest | kDepthTest, kAlpha, GL_SHORT, 2, 0},
    {GL_ALPHA, kClamp, kTexturedArrays | kBlend | kAlphaTest | kDepthTest | kUnevenTexture, kAlpha,
     GL_SHORT, 2, 0},
    // Sprites.
    {GL_RGBA, kClamp, kTexturedArrays | kBlend | kColourArray, kAlpha, GL_FIXED, 3, 0},
    {GL_RGBA, kClamp, kTexturedArrays | kBlend | kAlphaTest, kAlpha, GL_SHORT, 2, 0},
    {GL_RGBA, kClamp, kTexturedArrays | kBlend | kAlphaTest | kDepthTest | kColourArray, kAlpha,
     GL_FIXED, 3, 0},
    // Models: the screen transition; canvases and their pages.
    {0, kClamp, 0, kAlpha, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    {0, kClamp, kBlend, GL_ONE, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    {GL_RGB, GL_REPEAT, kTexturedArrays, kAlpha, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    {GL_RGB, kClamp, kTexturedArrays, kAlpha, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    {GL_RGB, kClamp, kTexturedArrays | kBlend, kAlpha, GL_FIXED, 2, GL_UNSIGNED_SHORT},
    {GL_RGB, kClamp, kTexturedArrays | kBlend | kDepthTest, kAlpha, GL_FIXED, 2, GL_UNSIGNED_SHORT},
    // A page drawn into the frame buffer as a canvas starts to paint.
    {GL_RGB, kClamp, kTexturedArrays | kUndithered, kAlpha, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    // A brush's stroke: its pattern turned with the stroke, in a brush of either kind of side.
    {GL_RGB, GL_REPEAT, kTexturedArrays | kTextureMatrix, kAlpha, GL_FIXED, 3, GL_UNSIGNED_BYTE},
    {GL_RGB, GL_REPEAT, kTexturedArrays | kTextureMatrix | kUnevenTexture, kAlpha, GL_FIXED, 3,
     GL_UNSIGNED_BYTE},
};

// A canvas ends its painting by copying the frame buffer into its page, of either 16-bit format.
const GLenum kCopiedFormats[] = {GL_RGB, GL_RGBA};

// The warm-up's textures: one of each format with sides that are powers of two (2 x 2), and one
// with sides that are not (3 x 3).
const GLenum kFormats[] = {GL_ALPHA, GL_RGBA, GL_RGB};
constexpr size_t kTextureCount = std::size(kFormats) * 2;

size_t TextureIndex(GLenum format, bool uneven)
{
    const size_t index =
        size_t(std::find(std::begin(kFormats), std::end(kFormats), format) - std::begin(kFormats));
    return index * 2 + (uneven ? 1 : 0);
}

// Texel types by format, as the game uploads them.
GLenum TexelType(GLenum format)
{
    switch (format) {
    case GL_ALPHA: return GL_UNSIGNED_BYTE;
    case GL_RGBA: return GL_UNSIGNED_SHORT_5_5_5_1;
    default: return GL_UNSIGNED_SHORT_5_6_5;
    }
}

// A triangle over the whole surface, with identity matrices, in each vertex type.
const GLshort kShortVertices[] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
const GLshort kShortVertices2[] = {-1, -1, 3, -1, -1, 3};
const GLfixed kFixedVertices[] = {-65536, -65536, 0, 196608, -65536, 0, -65536, 196608, 0};
const GLfixed kFixedVertices2[] = {-65536, -65536, 196608, -65536, -65536, 196608};
const GLfixed kTexCoords[] = {0, 0, 131072, 0, 0, 131072};
const GLubyte kColours[] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
const GLubyte kByteIndices[] = {0, 1, 2};
const GLushort kShortIndices[] = {0, 1, 2};

// A vertex array as a draw left it: its switch, layout, pointer and the buffer behind it.
struct ArrayState {
    GLenum array, sizeName, typeName, strideName, bufferName, pointerName;
    GLboolean enabled = GL_FALSE;
    GLint size = 0, type = 0, stride = 0, buffer = 0;
    void* pointer = nullptr;

    void Save()
    {
        enabled = glIsEnabled(array);
        glGetIntegerv(sizeName, &size);
        glGetIntegerv(typeName, &type);
        glGetIntegerv(strideName, &stride);
        glGetIntegerv(bufferName, &buffer);
        glGetPointerv(pointerName, &pointer);
    }
    void Restore() const
    {
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
        if (array == GL_VERTEX_ARRAY)
            glVertexPointer(size, GLenum(type), stride, pointer);
        else if (array == GL_TEXTURE_COORD_ARRAY)
            glTexCoordPointer(size, GLenum(type), stride, pointer);
        else
            glColorPointer(size, GLenum(type), stride, pointer);
        (enabled ? glEnableClientState : glDisableClientState)(array);
    }
};

// The state the warm-up changes, saved before it and put back after it.
struct SavedState {
    static constexpr GLenum kSwitches[] = {GL_TEXTURE_2D, GL_BLEND,        GL_ALPHA_TEST,
                                           GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_DITHER};
    GLboolean switches[std::size(kSwitches)] = {};
    ArrayState arrays[3] = {
        {GL_VERTEX_ARRAY, GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE,
         GL_VERTEX_ARRAY_BUFFER_BINDING, GL_VERTEX_ARRAY_POINTER},
        {GL_TEXTURE_COORD_ARRAY, GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE,
         GL_TEXTURE_COORD_ARRAY_STRIDE, GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING,
         GL_TEXTURE_COORD_ARRAY_POINTER},
        {GL_COLOR_ARRAY, GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
         GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_POINTER},
    };
    GLint arrayBuffer = 0, elementBuffer = 0, texture = 0, textureEnv = 0, blendSource = 0,
          blendDestination = 0;
    GLint alphaFunc = 0, depthFunc = 0, shadeModel = 0, matrixMode = 0;
    GLboolean depthMask = GL_TRUE;
    GLfixed alphaReference = 0, colour[4] = {}, clearColour[4] = {}, clearDepth = 0;

    void Save()
    {
        for (size_t i = 0; i < std::size(kSwitches); ++i)
            switches[i] = glIsEnabled(kSwitches[i]);
        for (ArrayState& array : arrays)
            array.Save();
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureEnv);
        glGetIntegerv(GL_BLEND_SRC, &blendSource);
        glGetIntegerv(GL_BLEND_DST, &blendDestination);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
        glGetFixedv(GL_ALPHA_TEST_REF, &alphaReference);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
        glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
        glGetFixedv(GL_CURRENT_COLOR, colour);
        glGetFixedv(GL_COLOR_CLEAR_VALUE, clearColour);
        glGetFixedv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    }

    void Restore() const
    {
        for (size_t i = 0; i < std::size(kSwitches); ++i)
            (switches[i] ? glEnable : glDisable)(kSwitches[i]);
        for (const ArrayState& array : arrays)
            array.Restore();
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
        glBindTexture(GL_TEXTURE_2D, GLuint(texture));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureEnv);
        glBlendFunc(GLenum(blendSource), GLenum(blendDestination));
        glAlphaFuncx(GLenum(alphaFunc), alphaReference);
        glDepthFunc(GLenum(depthFunc));
        glDepthMask(depthMask);
        glShadeModel(GLenum(shadeModel));
        glColor4x(colour[0], colour[1], colour[2], colour[3]);
        glClearColorx(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glClearDepthx(clearDepth);
        glMatrixMode(GLenum(matrixMode));
    }
};

void Draw(const DrawState& state, const GLuint (&textures)[kTextureCount])
{
    const auto on = [&state](uint32_t flag) { return (state.flags & flag) != 0; };
    const auto enable = [](GLenum cap, bool enabled) { (enabled ? glEnable : glDisable)(cap); };
    const auto enableArray = [](GLenum array, bool enabled) {
        (enabled ? glEnableClientState : glDisableClientState)(array);
    };
    enable(GL_TEXTURE_2D, on(kTextured));
    if (state.format != 0) {
        glBindTexture(GL_TEXTURE_2D, textures[TextureIndex(state.format, on(kUnevenTexture))]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(state.wrap));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(state.wrap));
    }
    enable(GL_BLEND, on(kBlend));
    if (state.blendSource == GL_ONE)
        glBlendFunc(GL_ONE, GL_ZERO);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    enable(GL_ALPHA_TEST, on(kAlphaTest));
    enable(GL_DEPTH_TEST, on(kDepthTest));
    enable(GL_DITHER, !on(kUndithered));
    // A brush's pattern is flipped and turned; any matrix but the identity will do.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    if (on(kTextureMatrix))
        glScalex(65536, -65536, 65536);
    glMatrixMode(GL_MODELVIEW);
    const void* vertices =
        state.vertexType == GL_SHORT
            ? (state.vertexSize == 2 ? static_cast<const void*>(kShortVertices2) : kShortVertices)
            : (state.vertexSize == 2 ? static_cast<const void*>(kFixedVertices2) : kFixedVertices);
    glVertexPointer(state.vertexSize, state.vertexType, 0, vertices);
    enableArray(GL_TEXTURE_COORD_ARRAY, on(kTexCoordArray));
    enableArray(GL_COLOR_ARRAY, on(kColourArray));
    if (state.indexType == 0)
        glDrawArrays(GL_TRIANGLES, 0, 3);
    else if (state.indexType == GL_UNSIGNED_BYTE)
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_BYTE, kByteIndices);
    else
        glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_SHORT, kShortIndices);
}

}  // namespace

std::chrono::steady_clock::duration WarmUpDriver()
{
    const auto start = std::chrono::steady_clock::now();
    SavedState saved;
    saved.Save();

    // The draws' own arrays, never a buffer of the game's.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, kTexCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, kColours);
    GLuint textures[kTextureCount] = {};
    glGenTextures(GLsizei(kTextureCount), textures);
    // Three rows of 3 texels at any unpack alignment.
    uint16_t texels[12];
    std::fill(std::begin(texels), std::end(texels), uint16_t(0xffff));
    for (GLenum format : kFormats) {
        for (const bool uneven : {false, true}) {
            const GLsizei side = uneven ? 3 : 2;
            glBindTexture(GL_TEXTURE_2D, textures[TextureIndex(format, uneven)]);
            glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), side, side, 0, format, TexelType(format),
                         texels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glAlphaFuncx(GL_GREATER, 0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glShadeModel(GL_FLAT);
    glColor4x(65536, 65536, 65536, 65536);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    for (const DrawState& state : kDrawStates)
        Draw(state, textures);
    // Out of the frame buffer into the warm-up's own textures, never into one of the game's.
    for (GLenum format : kCopiedFormats) {
        glBindTexture(GL_TEXTURE_2D, textures[TextureIndex(format, false)]);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, 2, 2);
    }
    glFinish();

    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glDeleteTextures(GLsizei(kTextureCount), textures);
    // Nothing drawn here may show in the game's first frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColorx(0, 0, 0, 0);
    glClearDepthx(65536);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    saved.Restore();
    glFinish();
    return std::chrono::steady_clock::now() - start;
}

}  // namespace host
