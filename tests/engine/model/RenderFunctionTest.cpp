/*
 * Tests the family of render functions chosen by a five-bit mask of texture, blend, decal, normals
 * and colours. Each writes interleaved vertices for whole triangles into a caller's buffer and
 * draws them with OpenGL ES. A test loads a mesh through the draw fixture, opens a batch with
 * Begin on the material and buffer, calls Draw with one, two or four key frames or a tile
 * sub-mesh, and closes it with End. The checks then read back GL state, the texture matrix, the
 * written vertices or rendered pixels. The buffer is prefilled with the 0xCD sentinel so that
 * BufferUntouched can tell whether a draw wrote anything.
 */
#include "engine/model/RenderFunction.h"

#include "engine/core/PathRegistry.h"
#include "engine/model/MaterialInstance.h"
#include "engine/model/NormalTable.h"
#include "engine/model/World.h"
#include "formats/TexFileWriter.h"
#include "tests/engine/model/MeshDrawFixture.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

using dv::Real;
using dv::RenderFunctionOfMask;
using dv::Vector3;
using dv::VertexColor;
using dvtest::kBlue;
using dvtest::kClear;
using dvtest::kGreen;
using dvtest::kRed;
using dvtest::kWhite;
using dvfmt::MeshFrame;
using dvtest::Rgba;
using dvtest::TriangleFrame;
using dvtest::WrittenVertex;

namespace {

const std::vector<dv::Triangle> kOneTriangle = dvtest::OneTriangle();

// Expands the integer sequence with a comma fold, so f is called once per value in ascending
// order, each time with a distinct integral_constant type that the callee can use as a template
// argument.
template <typename F, uint32_t... MASKS>
void ForEachMask(F&& f, std::integer_sequence<uint32_t, MASKS...>)
{
    (f(std::integral_constant<uint32_t, MASKS>()), ...);
}

// Calls f with std::integral_constant<uint32_t, mask> for every mask of the family.
template <typename F>
void ForEachMask(F&& f)
{
    // The sequence runs from 0 to kRenderFunctionCount - 1, so every mask of the family is visited
    // exactly once.
    ForEachMask(std::forward<F>(f), std::make_integer_sequence<uint32_t, dv::kRenderFunctionCount>());
}

// Copies the four channels of a test colour into the vertex colour layout stored in mesh frames.
VertexColor Vc(Rgba c) { return VertexColor{c.r, c.g, c.b, c.a}; }

// count triangles, each alone in a 10 x 10 cell of a grid 16 cells wide: corners (0, 0),
// (8, 8), (0, 8) of the cell, so that pixel (1, 6) of the cell lies inside it and (7, 1) outside.
std::pair<std::vector<dv::Triangle>, MeshFrame> Grid(uint32_t count)
{
    std::vector<dv::Triangle> triangles;
    MeshFrame frame = TriangleFrame();
    frame.vertices.clear();
    for (uint32_t i = 0; i < count; ++i) {
        // Cell i sits in column i % 16 and row i / 16, 10 units apart; e.g. i = 17 gives (10, 10).
        // The coordinates are uint8_t, so y + 8 stays under 256 only while count is at most 400.
        const uint8_t x = uint8_t(i % 16 * 10), y = uint8_t(i / 16 * 10);
        frame.vertices.push_back({{x, y, 0}, 5});
        frame.vertices.push_back({{uint8_t(x + 8), uint8_t(y + 8), 0}, 5});
        frame.vertices.push_back({{x, uint8_t(y + 8), 0}, 5});
        // Each triangle owns three consecutive vertices, so triangle i uses indices 3i, 3i + 1 and
        // 3i + 2.
        const uint16_t v = uint16_t(3 * i);
        triangles.push_back({{v, uint16_t(v + 1), uint16_t(v + 2)}, {0, 1, 2}});
    }
    // Every vertex is white, so a drawn cell reads kWhite and a clear pixel where a triangle
    // should be means it was lost.
    frame.colors.assign(frame.vertices.size(), Vc(kWhite));
    return {triangles, frame};
}

std::vector<GLfixed> TextureMatrix()
{
    std::vector<GLfixed> m(16);
    // GL returns the current texture matrix as 16 GLfixed values in column-major order.
    glGetFixedv(GL_TEXTURE_MATRIX, m.data());
    return m;
}

std::vector<GLfixed> IdentityMatrix()
{
    std::vector<GLfixed> m(16, 0);
    // Steps of 5 hit the diagonal elements 0, 5, 10 and 15 of a 4 x 4 matrix; 0x10000 is 1.0 as a
    // GLfixed value.
    for (int i = 0; i < 16; i += 5)
        m[i] = 0x10000;
    return m;
}

class RenderFunctionTest : public dvtest::MeshDrawFixture {
protected:
    void SetUp() override
    {
        MeshDrawFixture::SetUp();
        // The registry is created per test and destroyed in TearDown, so no path state carries
        // from one test to the next.
        dv::PathRegistry::Create();
    }
    void TearDown() override
    {
        // The material instance frees its texture while the registry and the context still exist.
        m_material.reset();
        dv::PathRegistry::Destroy();
    }

    // One batch drawing frame k of the sub-mesh as stored.
    template <uint32_t MASK>
    void DrawKeyFrame(uint32_t keyFrame, uint32_t bytes = kBufferBytes)
    {
        RenderFunctionOfMask<MASK> function;
        // The whole buffer gets the sentinel even when bytes is smaller, so BufferUntouched sees
        // writes anywhere in it.
        m_buffer.assign(kBufferBytes, 0xCD);
        function.Begin(m_material.get(), m_buffer.data(), bytes);
        function.Draw(Instance(), SubMesh(), Frame(keyFrame));
        // Draw must flush what it wrote before returning, leaving no triangles pending in the
        // batch.
        EXPECT_EQ(function.GetNumTriangles(), 0u);
        function.End();
    }

    bool BufferUntouched() const
    {
        // Returns false at the first byte that no longer holds the 0xCD sentinel.
        for (uint8_t byte : m_buffer)
            if (byte != 0xCD)
                return false;
        return true;
    }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(RenderFunctionTest, EveryMaskNamesOneMemberWithItsDescriptionStrideCapacityAndArrays)
{
    struct Row {
        const char* description;
        uint32_t    stride;
        uint32_t    capacity;  // of a 4096-byte buffer
    };
    // Stride is 12 bytes of position, plus 12 for normals, 8 for texture coordinates and 4 for
    // colours. Capacity is 4096 over three strides, rounded down; e.g. every component gives 36
    // bytes, and 4096 / 108 = 37.9, so 37 triangles.
    const Row kRows[dv::kRenderFunctionCount] = {
        {"", 12, 113},
        {"USE_TEXTURE ", 20, 68},
        {"USE_BLEND ", 12, 113},
        {"USE_TEXTURE USE_BLEND ", 20, 68},
        {"USE_DECAL ", 12, 113},
        {"USE_TEXTURE USE_DECAL ", 20, 68},
        {"USE_BLEND USE_DECAL ", 12, 113},
        {"USE_TEXTURE USE_BLEND USE_DECAL ", 20, 68},
        {"USE_NORMALS ", 24, 56},
        {"USE_NORMALS USE_TEXTURE ", 32, 42},
        {"USE_NORMALS USE_BLEND ", 24, 56},
        {"USE_NORMALS USE_TEXTURE USE_BLEND ", 32, 42},
        {"USE_NORMALS USE_DECAL ", 24, 56},
        {"USE_NORMALS USE_TEXTURE USE_DECAL ", 32, 42},
        {"USE_NORMALS USE_BLEND USE_DECAL ", 24, 56},
        {"USE_NORMALS USE_TEXTURE USE_BLEND USE_DECAL ", 32, 42},
        {"USE_COLORS ", 16, 85},
        {"USE_TEXTURE USE_COLORS ", 24, 56},
        {"USE_BLEND USE_COLORS ", 16, 85},
        {"USE_TEXTURE USE_BLEND USE_COLORS ", 24, 56},
        {"USE_COLORS USE_DECAL ", 16, 85},
        {"USE_TEXTURE USE_COLORS USE_DECAL ", 24, 56},
        {"USE_BLEND USE_COLORS USE_DECAL ", 16, 85},
        {"USE_TEXTURE USE_BLEND USE_COLORS USE_DECAL ", 24, 56},
        {"USE_NORMALS USE_COLORS ", 28, 48},
        {"USE_NORMALS USE_TEXTURE USE_COLORS ", 36, 37},
        {"USE_NORMALS USE_BLEND USE_COLORS ", 28, 48},
        {"USE_NORMALS USE_TEXTURE USE_BLEND USE_COLORS ", 36, 37},
        {"USE_NORMALS USE_COLORS USE_DECAL ", 28, 48},
        {"USE_NORMALS USE_TEXTURE USE_COLORS USE_DECAL ", 36, 37},
        {"USE_NORMALS USE_BLEND USE_COLORS USE_DECAL ", 28, 48},
        {"USE_NORMALS USE_TEXTURE USE_BLEND USE_COLORS USE_DECAL ", 36, 37},
    };
    Load(kOneTriangle, {TriangleFrame()});
    std::vector<uint8_t> buffer(kBufferBytes);
    // Returns the client array pointer GL holds as bytes, so it can be compared with offsets into
    // the buffer.
    const auto pointer = [](GLenum which) {
        void* p = nullptr;
        glGetPointerv(which, &p);
        return static_cast<const uint8_t*>(p);
    };
    const auto stride = [](GLenum which) {
        GLint s = 0;
        glGetIntegerv(which, &s);
        return uint32_t(s);
    };

    ForEachMask([&](auto mask) {
        // The mask arrives as a type, so its value is a constant that RenderFunctionOfMask can
        // take.
        constexpr uint32_t M = decltype(mask)::value;
        using Function = RenderFunctionOfMask<M>;
        SCOPED_TRACE(M);
        const Row& row = kRows[M];
        Function function;
        EXPECT_EQ(function.GetMask(), M);
        EXPECT_EQ(function.GetDescription(), row.description);
        EXPECT_EQ(function.GetStride(), row.stride);
        // The factory must build the same class the template picks for this mask, compared by
        // dynamic type.
        const std::unique_ptr<dv::RenderFunction> created = dv::CreateRenderFunction(M);
        ASSERT_NE(created, nullptr);
        const dv::RenderFunction& made = *created;
        EXPECT_EQ(typeid(made), typeid(Function));

        // Begin points GL's client arrays into the buffer and enables exactly those the mask asks
        // for; the checks below read that state back.
        function.Begin(m_material.get(), buffer.data(), kBufferBytes);
        EXPECT_EQ(function.GetMaxTriangles(), row.capacity);
        EXPECT_EQ(function.GetMaterial(), m_material.get());
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_EQ(pointer(GL_VERTEX_ARRAY_POINTER), buffer.data());
        EXPECT_EQ(stride(GL_VERTEX_ARRAY_STRIDE), row.stride);
        const bool normals = (M & dv::eUseNormals) != 0, texture = (M & dv::eUseTexture) != 0;
        const bool colors = (M & dv::eUseColors) != 0;
        EXPECT_EQ(glIsEnabled(GL_NORMAL_ARRAY) != 0, normals);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY) != 0, texture);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D) != 0, texture);
        EXPECT_EQ(glIsEnabled(GL_COLOR_ARRAY) != 0, colors);
        EXPECT_EQ(glIsEnabled(GL_BLEND) != 0, (M & dv::eUseBlend) != 0);
        if (normals) {
            // Normals follow the 12-byte position, texture coordinates follow the normals if there
            // are any and the position otherwise, and colours always take the last 4 bytes. E.g.
            // mask 17 (texture and colours) has stride 24, with coordinates at 12 and colours at
            // 20.
            EXPECT_EQ(pointer(GL_NORMAL_ARRAY_POINTER), buffer.data() + 12);
        }
        if (texture) {
            EXPECT_EQ(pointer(GL_TEXTURE_COORD_ARRAY_POINTER), buffer.data() + (normals ? 24 : 12));
        }
        if (colors) {
            EXPECT_EQ(pointer(GL_COLOR_ARRAY_POINTER), buffer.data() + row.stride - 4);
        }

        // End clears the material and buffer and turns off every optional array, but leaves the
        // vertex array enabled.
        function.End();
        EXPECT_EQ(function.GetMaterial(), nullptr);
        EXPECT_EQ(function.GetBuffer(), nullptr);
        EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    });
    // The mask one past the last is out of range and yields no function.
    EXPECT_EQ(dv::CreateRenderFunction(dv::kRenderFunctionCount), nullptr);
}

TEST_F(RenderFunctionTest, VertexColoursFillTheirTrianglesUnderAnOrthographicProjection)
{
    // A red triangle over the top-left half of a 40 x 40 square, a blue one over the top-right
    // half of the square beside it.
    MeshFrame frame = TriangleFrame();
    frame.vertices = {{{0, 0, 0}, 5},  {{40, 0, 0}, 5}, {{0, 40, 0}, 5},
                      {{50, 0, 0}, 5}, {{90, 0, 0}, 5}, {{90, 40, 0}, 5}};
    frame.colors = {Vc(kRed), Vc(kRed), Vc(kRed), Vc(kBlue), Vc(kBlue), Vc(kBlue)};
    Load({{{0, 1, 2}, {0, 1, 2}}, {{3, 4, 5}, {0, 1, 2}}}, {frame});
    // The instance position shifts every vertex by (100, 60). So (130, 68) is local (30, 8), and
    // 30 + 8 < 40 puts it inside the red half. (135, 95) is local (35, 35), beyond the red
    // hypotenuse and left of the blue triangle.
    m_instance->SetPosition(Vector3(Real(100), Real(60), Real(10)));

    // Mask 16 writes only positions and per-vertex colours.
    DrawKeyFrame<16>(0);
    EXPECT_EQ(PixelAt(105, 65), kRed);
    EXPECT_EQ(PixelAt(130, 68), kRed);
    EXPECT_EQ(PixelAt(185, 65), kBlue);
    EXPECT_EQ(PixelAt(188, 95), kBlue);
    EXPECT_EQ(PixelAt(135, 95), kClear);
    EXPECT_EQ(PixelAt(155, 95), kClear);
    EXPECT_EQ(PixelAt(95, 65), kClear);

    // The same colours through the layout with every component.
    m_gl.ResetState();
    // GL state is reset and the pixel projection set again, so the second draw inherits nothing
    // from the first.
    dvtest::GLContext::ProjectVirtualPixels();
    // Mask 31 adds every other component around the same colours, which must still come through
    // unchanged.
    DrawKeyFrame<31>(0);
    EXPECT_EQ(PixelAt(105, 65), kRed);
    EXPECT_EQ(PixelAt(185, 65), kBlue);
}

TEST_F(RenderFunctionTest, ATexturedMaterialDrawsItsTexelsAndLeavesTheTextureMatrixAsItFoundIt)
{
    // Each texel has its own colour, so each quarter of the quad shows which texel it sampled.
    m_tablet.WriteTitleFile("Textures/skin.tex", dvfmt::TexFileWriter(dv::PixelFormat::eRGBA8888, 2, 2)
                                                     .Texel(0, 0, kRed)
                                                     .Texel(1, 0, kGreen)
                                                     .Texel(0, 1, kBlue)
                                                     .Texel(1, 1, kWhite)
                                                     .Bytes());
    MeshFrame quad = dvfmt::QuadFrame(40, 40, Vc(kWhite));
    quad.scale = Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne);
    dvfmt::ModelFileWriter writer;
    writer.Material("Skin", 7).Texture("skin").Mesh().SubMesh(0, {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}});
    writer.KeyFrame().MeshData(0, quad);
    Load(writer);
    m_instance->SetPosition(Vector3(Real(100), Real(60), Real(10)));

    const auto drawFrame = [&] {
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        DrawKeyFrame<1>(0);
        return Capture();
    };
    const dvtest::Frame first = drawFrame();
    // Pixels 10 in from each corner of the 40 x 40 quad at (100, 60) fall in separate quarters,
    // one per texel.
    EXPECT_EQ(first.At(110, 70), kRed);
    EXPECT_EQ(first.At(130, 70), kGreen);
    EXPECT_EQ(first.At(110, 90), kBlue);
    EXPECT_EQ(first.At(130, 90), kWhite);
    // Every pixel outside the 1600 covered by the quad must stay clear.
    EXPECT_EQ(first.Count(kClear), dvtest::Frame::kWidth * dvtest::Frame::kHeight - 40 * 40);
    EXPECT_EQ(TextureMatrix(), IdentityMatrix());

    // A batch that moves its texture coordinates does so once, and the next frame is unchanged.
    dv::Material* material = m_file->GetMaterial(0);
    // The file's material is changed directly, and the batch begun with m_material picks up the
    // new offset at Begin.
    material->m_textureOffsetU = Real(0.5);
    RenderFunctionOfMask<1> function;
    function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
    const std::vector<GLfixed> moved = TextureMatrix();
    // Element 12 holds the u translation in column-major order, here the raw value of 0.5.
    EXPECT_EQ(moved[12], Real(0.5).raw);
    function.End();
    function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
    // A second Begin gives the same matrix rather than an offset of 1.0, so Begin loads the
    // texture matrix afresh instead of multiplying onto what is there.
    EXPECT_EQ(TextureMatrix(), moved);
    function.End();
    EXPECT_EQ(TextureMatrix(), IdentityMatrix());
    // The offset goes back to zero so that the final draw can be compared with the first.
    material->m_textureOffsetU = Real();

    const dvtest::Frame second = drawFrame();
    // Every third pixel across the quad must match the first capture exactly.
    for (int y = 60; y < 100; y += 3)
        for (int x = 100; x < 140; x += 3)
            EXPECT_EQ(second.At(x, y), first.At(x, y)) << x << ", " << y;
}

TEST_F(RenderFunctionTest, TheMaterialTextureTransformScalesTurnsAndMovesInThatOrderWithItsWrapModes)
{
    dvfmt::ModelFileWriter writer;
    writer.Material("Skin", 7).Texture("skin").Mesh().SubMesh(0, kOneTriangle).KeyFrame().MeshData(0, TriangleFrame());
    m_tablet.WriteTitleFile("Textures/skin.tex",
                            dvfmt::TexFileWriter(dv::PixelFormat::eRGBA8888, 2, 2).Fill(kWhite).Bytes());
    Load(writer);
    dv::Material* m = m_file->GetMaterial(0);
    m->m_textureScaleU = Real(2);
    m->m_textureRotation = Real(90);
    // Scale, rotation, offset and both repeat flags are set together, so that one matrix shows the
    // order in which they apply.
    m->m_textureOffsetU = Real(0.5);
    m->m_repeatU = 1;
    m->m_repeatV = 0;

    RenderFunctionOfMask<9> function;
    m_buffer.assign(kBufferBytes, 0);
    function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
    // (u, v) becomes (0.5 - v, 2u).
    const std::vector<GLfixed> t = TextureMatrix();
    // Scaling u by 2 gives (2u, v), turning 90 degrees then gives (-v, 2u), and moving by 0.5
    // finishes it. In column-major order that makes column 0 equal to (0, 2), column 1 equal to
    // (-1, 0), and element 12 equal to 0.5.
    const int32_t expected[16] = {0, 0x20000, 0, 0, -0x10000, 0, 0, 0, 0, 0, 0x10000, 0, 0x8000, 0, 0, 0x10000};
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(t[i], expected[i], 8) << "element " << i;
    GLint wrapS = 0, wrapT = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    // Repeat flag 1 gives GL_REPEAT on S, and 0 clamps T to the edge.
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // Loading the texture matrix means switching the matrix mode, and Begin must switch back to
    // GL_MODELVIEW or later transforms would land on the texture matrix.
    EXPECT_EQ(mode, GL_MODELVIEW);
    function.End();
    EXPECT_EQ(TextureMatrix(), IdentityMatrix());
}

TEST_F(RenderFunctionTest, BlendingAndDecalOffsetLastUntilTheNextBatchSetsThem)
{
    Load(kOneTriangle, {TriangleFrame()});
    const auto offset = [] {
        GLfixed factor = 0, units = 0;
        glGetFixedv(GL_POLYGON_OFFSET_FACTOR, &factor);
        glGetFixedv(GL_POLYGON_OFFSET_UNITS, &units);
        return std::make_pair(factor, units);
    };
    std::vector<uint8_t> buffer(kBufferBytes);
    RenderFunctionOfMask<dv::eUseBlend | dv::eUseDecal> blendDecal;
    RenderFunctionOfMask<0> plain;

    blendDecal.Begin(m_material.get(), buffer.data(), kBufferBytes);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // The blend is standard alpha-over: source weighted by its alpha, destination by one minus
    // that alpha.
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(offset().first, 0x10000);
    // A decal batch sets a polygon offset with factor 1.0 and a small units value, checked to
    // within one raw unit.
    EXPECT_NEAR(offset().second, 0x28F, 1);

    // End leaves blending on and zeroes only the offset units; the factor of 1.0 stays.
    blendDecal.End();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(offset(), std::make_pair(GLfixed(0x10000), GLfixed(0)));

    plain.Begin(m_material.get(), buffer.data(), kBufferBytes);
    // It is the next batch's Begin that turns blending off, which is why the state lasts until
    // then.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(offset(), std::make_pair(GLfixed(0x10000), GLfixed(0)));
    plain.End();
}

TEST_F(RenderFunctionTest, ASubMeshOfMoreTrianglesThanTheBufferHoldsIsDrawnWhole)
{
    struct Case {
        uint32_t mask;
        uint32_t triangles;
    };
    // Capacities 113 and 37.
    const Case kCases[] = {{0, 113}, {0, 114}, {31, 37}, {31, 38}, {31, 75}};
    // 113 triangles fill one batch exactly and 114 spill one into a second. For mask 31, 37 and 38
    // do the same, and 75 = 2 x 37 + 1 needs three batches.
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", " << c.triangles << " triangles");
        auto grid = Grid(c.triangles);
        Load(grid.first, {grid.second});
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        glMatrixMode(GL_MODELVIEW);
        // This model-view translation shifts every cell, which is why the checks below count
        // pixels from (10, 20).
        glTranslatex(Real(10).raw, Real(20).raw, Real(10).raw);
        if (c.mask == 0)
            DrawKeyFrame<0>(0);
        else
            DrawKeyFrame<31>(0);
        // However many batches the draw needed, it must leave the model-view stack at depth 1, as
        // it found it.
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1);

        for (uint32_t i = 0; i < c.triangles; ++i) {
            const int x = 10 + int(i % 16) * 10, y = 20 + int(i / 16) * 10;
            // (1, 6) lies on the inside of the cell triangle's diagonal and (7, 1) outside it, so
            // one pixel must be white and the other clear.
            EXPECT_EQ(PixelAt(x + 1, y + 6), kWhite) << "triangle " << i;
            EXPECT_EQ(PixelAt(x + 7, y + 1), kClear) << "triangle " << i;
        }
        const int next = int(c.triangles);
        // The cell after the last triangle must stay empty, so the draw added nothing past the
        // given count.
        EXPECT_EQ(PixelAt(10 + next % 16 * 10 + 1, 20 + next / 16 * 10 + 6), kClear);
    }
}

TEST_F(RenderFunctionTest, BlendedKeyFramesLandBetweenTheirPixelsInBlendedColours)
{
    // Quads of 40 x 40: a red one at x 0, a blue one at x 80.
    const auto quadAt = [](uint8_t x, Rgba colour) {
        MeshFrame quad = dvfmt::QuadFrame(40, 40, Vc(colour));
        quad.scale = Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne);
        // Only the frame translation moves the quad; the stored vertices stay the same.
        quad.translation.x = Real(int{x});
        return quad;
    };
    Load({{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}},
         {quadAt(0, kRed), quadAt(80, kBlue), quadAt(0, kRed), quadAt(80, kBlue)});
    m_instance->SetPosition(Vector3(Real(100), Real(60), Real(10)));
    // Half of 255 in fixed point gives 127 per mixed channel.
    const Rgba purple{127, 0, 127, 255};

    // Half way between them: x 40 to 80.
    RenderFunctionOfMask<16> function;
    m_buffer.assign(kBufferBytes, 0);
    function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
    // A share of one half puts the quad at x 40 and mixes red and blue equally. With the instance
    // at x 100 it spans pixels 140 to 180, so 145 and 175 are inside and 135 and 185 are outside.
    function.Draw(Instance(), SubMesh(), Frame(0), Frame(1), dv::kRealHalf);
    function.End();
    EXPECT_EQ(PixelAt(145, 80), purple);
    EXPECT_EQ(PixelAt(175, 80), purple);
    EXPECT_EQ(PixelAt(135, 80), kClear);
    EXPECT_EQ(PixelAt(185, 80), kClear);

    // A quarter of the way into a cross-fade from the red to the blue quad.
    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
    // Each pair puts full share on its first frame, giving the red quad at 0 and the blue quad at
    // 80. The last weight, 0.75, goes to the first pair, so the quad lands at 0.75 x 0 + 0.25 x 80
    // = 20 and covers pixels 120 to 160. Its colour is 0.75 x 255 = 191 red and 0.25 x 255 = 63
    // blue.
    function.Draw(Instance(), SubMesh(), Frame(0), Frame(2), dv::kRealOne, Frame(1), Frame(3), dv::kRealOne,
                  Real(0.75));
    function.End();
    EXPECT_EQ(PixelAt(125, 80), (Rgba{191, 0, 63, 255}));
    EXPECT_EQ(PixelAt(155, 80), (Rgba{191, 0, 63, 255}));
    EXPECT_EQ(PixelAt(115, 80), kClear);
    EXPECT_EQ(PixelAt(165, 80), kClear);
}

TEST_F(RenderFunctionTest, WeightsOfOneAndZeroDrawAKeyFrameAsStored)
{
    std::vector<MeshFrame> frames;
    for (uint8_t k = 0; k < 4; ++k) {
        // Each frame differs in position, scale, normal index, colour and one UV, so mixing in a
        // wrong frame would show.
        MeshFrame frame = TriangleFrame(uint8_t(20 * k + 1));
        frame.scale = Vector3(Real(0.5), Real(1.25), Real(2));
        frame.translation = Vector3(Real::FromRaw(-7), Real(k), Real());
        for (dv::Vertex& v : frame.vertices)
            v.m_normalIndex = uint8_t(30 + k);
        frame.colors.assign(3, VertexColor{uint8_t(40 * k), 7, uint8_t(255 - k), 255});
        frame.uvs[2] = dv::Vector2(Real(k), Real(0.5));
        frames.push_back(frame);
    }
    Load(kOneTriangle, frames);
    const auto keyFrame = [&](uint32_t k) { return KeyFrame<31>(Frame(k)); };
    // TwoKeys gives its share to the first frame: a share of 1 reproduces frame 0 and 0 reproduces
    // frame 1, bit for bit.
    EXPECT_EQ(TwoKeys<31>(dv::kRealOne), keyFrame(0));
    EXPECT_EQ(TwoKeys<31>(Real()), keyFrame(1));
    // FourKeys takes the first pair's share, the second pair's share and the weight between the
    // pairs. A weight of 0 selects the second pair, whose share of 0 then selects its second
    // frame, frame 3.
    EXPECT_EQ(FourKeys<31>(Real(0.3), Real(), Real()), keyFrame(3));
    EXPECT_EQ(FourKeys<31>(dv::kRealOne, Real(0.3), dv::kRealOne), keyFrame(0));
    EXPECT_EQ(FourKeys<31>(Real(0.3), dv::kRealOne, Real()), keyFrame(2));
    // A static key frame copies its normal, texture coordinate and colour as stored.
    const WrittenVertex corner = keyFrame(2)[2];
    // A position is the stored coordinate times the frame's scale plus its translation; e.g. y is
    // 2 x 1.25 plus the translation y of k = 2.
    EXPECT_EQ(corner.position, Vector3(Real(21.5) + Real::FromRaw(-7), Real(2 * 1.25 + 2), Real()));
    // Normal index 30 + 2 picks entry 32 of the table, and colour red is 40 x 2 = 80.
    EXPECT_EQ(corner.normal, dv::g_NormalTable[32]);
    EXPECT_EQ(corner.uv, frames[2].uvs[2]);
    EXPECT_EQ(corner.color.r, 80u);
}

TEST_F(RenderFunctionTest, AKeyFrameWithoutDataGivesWayToTheKeyFramesThatHaveIt)
{
    std::vector<MeshFrame> frames;
    for (uint8_t k = 0; k < 4; ++k)
        frames.push_back(TriangleFrame(uint8_t(20 * k)));
    Load(kOneTriangle, frames);
    const dv::MeshRenderData* a = Frame(0);
    const dv::MeshRenderData* b = Frame(1);
    const dv::MeshRenderData* c = Frame(2);
    const dv::MeshRenderData* d = Frame(3);
    const Real tAB(0.25), tCD(0.75), w(0.5);
    // Mask 9 writes normals and texture coordinates.
    const auto keyFrame = [&](const dv::MeshRenderData* f) { return KeyFrame<9>(f); };
    const auto twoKeys = [&](const dv::MeshRenderData* x, const dv::MeshRenderData* y, Real t) {
        return TwoKeys<9>(x, y, t);
    };
    const auto fourKeys = [&](const dv::MeshRenderData* fa, const dv::MeshRenderData* fb,
                              const dv::MeshRenderData* fc, const dv::MeshRenderData* fd) {
        return FourKeys<9>(fa, fb, tAB, fc, fd, tCD, w);
    };
    // Calls the four-frame writer directly with explicit pairs and shares, skipping the
    // substitution Draw makes for missing frames, so the expected output can be spelled out.
    const auto direct = [&](const dv::MeshRenderData* fa, const dv::MeshRenderData* fb, Real shareAB,
                            const dv::MeshRenderData* fc, const dv::MeshRenderData* fd, Real shareCD) {
        return Written<9>([&](auto& fn) {
            fn.Draw_Interpolation_Vertices(Instance(), SubMesh(), fa, fb, shareAB, fc, fd, shareCD, w);
        });
    };

    EXPECT_EQ(twoKeys(a, nullptr, tAB), keyFrame(a));
    EXPECT_EQ(twoKeys(nullptr, b, tAB), keyFrame(b));
    EXPECT_EQ(fourKeys(nullptr, nullptr, c, d), twoKeys(c, d, tCD));
    EXPECT_EQ(fourKeys(a, b, nullptr, nullptr), twoKeys(a, b, tAB));
    // A pair missing its second frame uses its first frame twice at full share, while the other
    // pair is used as given.
    EXPECT_EQ(fourKeys(a, b, c, nullptr), direct(a, b, tAB, c, c, dv::kRealOne));
    EXPECT_EQ(fourKeys(nullptr, b, c, d), direct(b, b, dv::kRealOne, c, d, tCD));
    // With no frame holding data, nothing is written at all.
    twoKeys(nullptr, nullptr, tAB);
    EXPECT_TRUE(BufferUntouched());
    fourKeys(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(BufferUntouched());

    // Streamed key frames whose data no buffer holds.
    dvfmt::ModelFileWriter writer;
    writer.Material("Plain", 1).Mesh().SubMesh(0, kOneTriangle).Streamed();
    for (const MeshFrame& frame : frames)
        writer.KeyFrame().MeshData(0, frame);
    // With the mesh streamed, the file holds one frame's data at a time, and only frame 1 is
    // loaded by hand, so frames 0, 2 and 3 have no data.
    Load(writer, 1);
    ASSERT_EQ(m_file->m_numFileFrames, 1u);
    ASSERT_TRUE(m_file->LoadKeyFrame(m_file->GetKeyFrame(1)));
    const std::vector<WrittenVertex> held = keyFrame(Frame(1));
    EXPECT_EQ(held[0].position.x, Real(20));
    // Whichever side frame 1 is on, and even at a share of 0 that would give it no weight, the
    // frame with data is drawn as stored.
    EXPECT_EQ(twoKeys(Frame(0), Frame(1), tAB), held);
    EXPECT_EQ(twoKeys(Frame(1), Frame(2), tAB), held);
    EXPECT_EQ(twoKeys(Frame(1), Frame(2), Real()), held);
    EXPECT_EQ(fourKeys(Frame(0), Frame(2), Frame(1), Frame(3)), held);
    keyFrame(Frame(0));
    EXPECT_TRUE(BufferUntouched());
    // Releases the frame that was loaded by hand.
    m_file->ReleaseKeyFrame(m_file->GetKeyFrame(1));
}

// Key frames without colours or without UVs (array word 0), loaded whole and streamed: the draws
// that read neither write the triangle, a draw that reads what is missing writes nothing.
TEST_F(RenderFunctionTest, AKeyFrameWithoutColoursOrUVsIsRefusedOnlyByTheDrawsThatReadThem)
{
    // One frame has neither colours nor UVs, one lacks colours, and one lacks UVs.
    MeshFrame plain = TriangleFrame();
    plain.colors.clear();
    plain.uvs.clear();
    MeshFrame uncoloured = TriangleFrame(10);
    uncoloured.colors.clear();
    MeshFrame untextured = TriangleFrame(20);
    untextured.uvs.clear();
    for (bool streamed : {false, true}) {
        SCOPED_TRACE(streamed);
        dvfmt::ModelFileWriter writer;
        writer.Material("Plain", 1).Mesh().SubMesh(0, kOneTriangle).Streamed(streamed);
        for (const MeshFrame& frame : {plain, uncoloured, untextured})
            writer.KeyFrame().MeshData(0, frame);
        // A streamed file holds one frame at a time, so each frame is loaded and released in turn
        // below.
        Load(writer, streamed ? 1 : 0);
        for (uint32_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(m_file->LoadKeyFrame(m_file->GetKeyFrame(k)));
            // Mask 8 reads only positions and normals, so every frame draws, and
            // TriangleFrame(10k) puts the first x at 10k.
            EXPECT_EQ(KeyFrame<8>(Frame(k))[0].position.x, Real(10 * k));
            KeyFrame<9>(Frame(k));  // textured: only the uncoloured frame has UVs
            EXPECT_EQ(BufferUntouched(), k != 1);
            KeyFrame<16>(Frame(k));  // coloured: only the untextured frame has colours
            EXPECT_EQ(BufferUntouched(), k != 2);
            m_file->ReleaseKeyFrame(m_file->GetKeyFrame(k));
        }
    }
}

TEST_F(RenderFunctionTest, NothingIsWrittenOutsideABatchOrIntoABufferSmallerThanOneTriangle)
{
    Load(kOneTriangle, {TriangleFrame()});
    RenderFunctionOfMask<31> function;
    m_buffer.assign(kBufferBytes, 0xCD);
    // Draw before Begin has no batch and no buffer, so it writes nothing.
    function.Draw(Instance(), SubMesh(), Frame(0));
    EXPECT_TRUE(BufferUntouched());

    // Mask 31 needs 3 x 36 = 108 bytes per triangle, so 107 bytes hold none and both Draw forms
    // must write nothing, while 108 bytes hold one.
    function.Begin(m_material.get(), m_buffer.data(), 107);
    EXPECT_EQ(function.GetMaxTriangles(), 0u);
    function.Draw(Instance(), SubMesh(), Frame(0));
    function.Draw(Instance(), SubMesh(), Frame(0), Frame(0), dv::kRealHalf);
    function.End();
    EXPECT_TRUE(BufferUntouched());

    function.Begin(m_material.get(), m_buffer.data(), 108);
    EXPECT_EQ(function.GetMaxTriangles(), 1u);
    function.End();
    // After End the batch is closed, so Draw writes nothing even though the buffer could hold a
    // triangle.
    function.Draw(Instance(), SubMesh(), Frame(0));
    EXPECT_TRUE(BufferUntouched());
}

TEST_F(RenderFunctionTest, ATileSubMeshIsDrawnOnlyByTheLayoutOfItsFormat)
{
    Load(kOneTriangle, {TriangleFrame()});
    // One triangle in layout position, normal, texture coordinate, in world space.
    std::vector<uint8_t> data;
    // Appends the raw 16.16 bits of one value in native byte order.
    const auto put = [&data](Real v) {
        uint8_t bytes[4];
        std::memcpy(bytes, &v.raw, 4);
        data.insert(data.end(), bytes, bytes + 4);
    };
    const int corners[3][2] = {{10, 10}, {50, 10}, {10, 50}};
    for (const auto& corner : corners) {
        // Each vertex is eight values: position (x, y, 10), normal (0, 0, 1) and texture
        // coordinate (0, 0), making 32 bytes.
        for (Real v : {Real(corner[0]), Real(corner[1]), Real(10), Real(), Real(), dv::kRealOne, Real(), Real()})
            put(v);
    }
    for (uint32_t format : {3u, 11u}) {
        const dv::TileSubMesh subMesh{format, 1, 0, 0, 0, 0};
        ForEachMask([&](auto mask) {
            constexpr uint32_t M = decltype(mask)::value;
            SCOPED_TRACE(testing::Message() << "format " << format << ", mask " << M);
            m_gl.ResetState();
            dvtest::GLContext::ProjectVirtualPixels();
            RenderFunctionOfMask<M> function;
            m_buffer.assign(kBufferBytes, 0);
            function.Begin(m_material.get(), m_buffer.data(), kBufferBytes);
            // The tile instance is null, and the triangle's vertices come straight from data.
            function.Draw(static_cast<const dv::WorldTileInstance*>(nullptr), &subMesh, data.data());
            void* pointer = nullptr;
            glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
            // Whatever the mask, the vertex pointer must still point at the batch buffer.
            EXPECT_EQ(pointer, m_buffer.data());
            function.End();
            // Only the masks with normals and texture but no colours, with or without blend and
            // decal, match this vertex layout and draw. (15, 15) lies inside the triangle (10,
            // 10), (50, 10), (10, 50).
            const bool drawn = M == 9 || M == 11 || M == 13 || M == 15;
            EXPECT_EQ(PixelAt(15, 15), drawn ? kWhite : kClear);
        });
    }
}
