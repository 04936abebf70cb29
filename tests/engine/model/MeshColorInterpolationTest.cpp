// Key-frame vertex and colour blending: the colour bytes written when key frames carry different
// colour arrays, read back from the render function's scratch buffer.

#include "engine/model/RenderFunction.h"
#include "tests/engine/model/MeshDrawFixture.h"

#include <gtest/gtest.h>

#include <vector>

using dv::Real;
using dv::VertexColor;
using dvfmt::MeshFrame;
using dvtest::Raw;
using dvtest::TriangleFrame;
using dvtest::WrittenVertex;

namespace {

// Built once and copied into each Load, which takes its triangles by value.
const std::vector<dv::Triangle> kOneTriangle = dvtest::OneTriangle();

// Corner 0 has the colour, the other corners others (the same colour unless given).
MeshFrame ColorFrame(VertexColor corner0, VertexColor others)
{
    // Keeps TriangleFrame's positions, normal index 5 and UVs, so frames built this way differ
    // only in their colours.
    MeshFrame frame = TriangleFrame();
    frame.colors = {corner0, others, others};
    return frame;
}
MeshFrame ColorFrame(VertexColor color) { return ColorFrame(color, color); }

// Equal only when all four channels match; the last test also uses it negated, to show that a
// blend changed a colour.
bool SameColor(const VertexColor& x, const VertexColor& y)
{
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}

::testing::AssertionResult ColorIs(const WrittenVertex& v, VertexColor expected)
{
    if (SameColor(v.color, expected))
        return ::testing::AssertionSuccess();
    // Prints the channels as ints so the bytes show as numbers, after the whole written vertex for
    // context.
    return ::testing::AssertionFailure() << "wrote " << v << ", expected colour (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a)
                                         << ")";
}

using MeshColorInterpolationTest = dvtest::MeshDrawFixture;

}  // namespace

TEST_F(MeshColorInterpolationTest, TwoKeyFrameColoursKeepTheWholePartOfEachBlendedByte)
{
    struct Case {
        VertexColor a, b;
        // Raw fixed-point share of a, with 0x10000 as 1.0; b gets 1.0 minus it.
        int32_t     t;
        VertexColor expected;
    };
    // First case: red 255 × 0.25 = 63.75 and green 255 × 0.75 = 191.25 are written as 63 and 191,
    // and blue is 128 × 0.25 + 64 × 0.75 = 80. In the third case halves are cut, not rounded: 0.5
    // becomes 0 and 254.5 becomes 254.
    const Case kCases[] = {
        {{255, 0, 128, 255}, {0, 255, 64, 255}, 0x4000, {63, 191, 80, 255}},
        {{255, 0, 128, 255}, {0, 255, 64, 255}, 0x8000, {127, 127, 96, 255}},
        {{1, 255, 254, 200}, {0, 254, 255, 100}, 0x8000, {0, 254, 254, 150}},
        {{255, 0, 10, 20}, {0, 255, 30, 40}, 0xc000, {191, 63, 15, 25}},
        // Beyond 1.0 the whole part keeps its low 8 bits: 300 becomes 44.
        {{200, 0, 0, 255}, {0, 0, 0, 255}, 0x18000, {44, 0, 0, 255}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.t);
        Load(kOneTriangle, {ColorFrame(c.a), ColorFrame(c.b)});
        // Key frames with equal colours share one array, so this guards that the two here are
        // separate and really get blended.
        ASSERT_NE(Frame(0)->m_pColors, Frame(1)->m_pColors);
        // The colour is read through four masks and at different corners, and each must carry the
        // same bytes.
        EXPECT_TRUE(ColorIs(TwoKeys<16>(Raw(c.t))[0], c.expected));
        EXPECT_TRUE(ColorIs(TwoKeys<19>(Raw(c.t))[1], c.expected));
        EXPECT_TRUE(ColorIs(TwoKeys<24>(Raw(c.t))[2], c.expected));
        EXPECT_TRUE(ColorIs(TwoKeys<31>(Raw(c.t))[0], c.expected));
    }
}

TEST_F(MeshColorInterpolationTest, FourKeyFrameColoursBlendEachPairToWholeBytesThenThePairs)
{
    struct Case {
        const char* name;
        VertexColor a, b, c, d;
        // tAB is a's share against b, tCD is c's against d, and w is the a–b result's share
        // against the c–d one.
        Real        tAB, tCD, w;
        VertexColor expected;
    };
    // Unlike the other shares, a third has no exact binary fixed-point value.
    const Real third(1.0 / 3.0);
    // In "three quarters", a with b gives red 191 and green 63, and c with d gives blue and alpha
    // of 63 each; then red is 191 × 0.75 = 143.25 → 143, green 47, blue 63 × 0.25 = 15.75 → 15,
    // and alpha 191.25 + 15.75 = 207.
    const Case kCases[] = {
        {"halves", {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}, Real(0.5), Real(0.5),
         Real(0.5), {63, 63, 63, 191}},
        {"three quarters", {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {0, 0, 0, 0}, Real(0.75),
         Real(0.25), Real(0.75), {143, 47, 15, 207}},
        // 182.5 and 48.875 lose their fractions before the last step: 148, not 149.
        {"fractions dropped", {255, 0, 0, 255}, {139, 0, 0, 255}, {230, 0, 0, 255}, {23, 0, 0, 255}, Real(0.375),
         Real(0.125), Real(0.75), {148, 0, 0, 255}},
        {"a third", {200, 255, 0, 128}, {100, 255, 0, 128}, {50, 255, 1, 128}, {0, 255, 255, 128}, third, Real(0.125),
         Real(0.75), {101, 255, 55, 128}},
        {"a alone and d alone", {200, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {100, 0, 0, 255}, Real(1.0), Real(),
         Real(0.5), {150, 0, 0, 255}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(kOneTriangle, {ColorFrame(c.a), ColorFrame(c.b), ColorFrame(c.c), ColorFrame(c.d)});
        EXPECT_TRUE(ColorIs(FourKeys<16>(c.tAB, c.tCD, c.w)[0], c.expected));
        EXPECT_TRUE(ColorIs(FourKeys<17>(c.tAB, c.tCD, c.w)[1], c.expected));
        EXPECT_TRUE(ColorIs(FourKeys<24>(c.tAB, c.tCD, c.w)[2], c.expected));
        EXPECT_TRUE(ColorIs(FourKeys<31>(c.tAB, c.tCD, c.w)[0], c.expected));
    }
}

TEST_F(MeshColorInterpolationTest, AColourAllKeyFramesShareComesOutUnchanged)
{
    // Corner 0 is the same everywhere; the other corners make the arrays differ.
    const VertexColor same{200, 100, 50, 10};
    const VertexColor white{255, 255, 255, 255};
    Load(kOneTriangle, {ColorFrame(same, white), ColorFrame(same, {1, 2, 3, 4}), ColorFrame(same, {9, 8, 7, 6}),
                        ColorFrame(same, {0, 0, 0, 0})});
    // 200 weighted by a third and by two thirds is not whole, so cutting the two products on their
    // own would give 66 + 133 = 199; the shared colour has to come out as exactly 200.
    const Real third(1.0 / 3.0);
    EXPECT_TRUE(ColorIs(TwoKeys<31>(third)[0], same));
    EXPECT_TRUE(ColorIs(FourKeys<31>(third, third, Real(0.5))[0], same));
    EXPECT_TRUE(ColorIs(FourKeys<16>(Real(0.9), Real(0.1), Real(0.25))[0], same));

    // The same check with the roles swapped: corner 0 is white in all four frames, and the
    // changing colours sit on corners 1 and 2.
    Load(kOneTriangle, {ColorFrame(white, same), ColorFrame(white, {1, 2, 3, 4}), ColorFrame(white, {9, 8, 7, 6}),
                        ColorFrame(white, {0, 0, 0, 0})});
    EXPECT_TRUE(ColorIs(FourKeys<17>(third, third, Real(0.5))[0], white));
}

TEST_F(MeshColorInterpolationTest, PairsThatEachShareColoursButDifferFromEachOtherAreBlended)
{
    const VertexColor red{255, 0, 0, 255};
    const VertexColor blue{0, 0, 255, 255};
    // Each pair shares one array, red or blue, but the pairs differ, so only the cross-fade
    // between the pairs has two colours to mix.
    Load(kOneTriangle, {ColorFrame(red), ColorFrame(red), ColorFrame(blue), ColorFrame(blue)});
    ASSERT_EQ(Frame(0)->m_pColors, Frame(1)->m_pColors);
    ASSERT_EQ(Frame(2)->m_pColors, Frame(3)->m_pColors);
    // Colours copied from c would be blue.
    EXPECT_TRUE(ColorIs(FourKeys<16>(Real(0.5), Real(0.5), Real(0.5))[0], {127, 0, 127, 255}));
    EXPECT_TRUE(ColorIs(FourKeys<27>(Real(0.5), Real(0.5), Real(0.5))[0], {127, 0, 127, 255}));
}

TEST_F(MeshColorInterpolationTest, PositionsNormalsAndTextureCoordinatesAreThoseOfTheVertexBlend)
{
    std::vector<MeshFrame> frames;
    for (uint8_t k = 0; k < 4; ++k) {
        // Frame k: x bytes from 10k + 3, one scale for all frames, y translation k and normal
        // index 20 + k, so positions and normals differ per frame.
        MeshFrame frame = TriangleFrame(uint8_t(10 * k + 3));
        frame.scale = dv::Vector3(Real(0.75), Real(1.5), Raw(3));
        frame.translation = dv::Vector3(Raw(-5), Real(k), Real());
        for (dv::Vertex& v : frame.vertices)
            v.m_normalIndex = uint8_t(20 + k);
        frame.uvs[1] = dv::Vector2(Real(k), Real(0.25));
        frames.push_back(frame);
    }
    // First pass: every frame still has TriangleFrame's white colours.
    Load(kOneTriangle, frames);
    const std::vector<WrittenVertex> plain2 = TwoKeys<31>(Real(0.3));
    const std::vector<WrittenVertex> plain4 = FourKeys<31>(Real(0.2), Real(0.7), Real(0.6));

    const VertexColor colours[] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {130, 140, 150, 160}};
    // The second pass changes only the colours, four different ones, so positions, normals and UVs
    // must match the first pass.
    for (uint8_t k = 0; k < 4; ++k)
        frames[k].colors.assign(3, colours[k]);
    Load(kOneTriangle, frames);
    const std::vector<WrittenVertex> blended2 = TwoKeys<31>(Real(0.3));
    const std::vector<WrittenVertex> blended4 = FourKeys<31>(Real(0.2), Real(0.7), Real(0.6));
    for (int corner = 0; corner < 3; ++corner) {
        SCOPED_TRACE(corner);
        for (const auto& pair : {std::make_pair(plain2[corner], blended2[corner]),
                                 std::make_pair(plain4[corner], blended4[corner])}) {
            EXPECT_EQ(pair.second.position, pair.first.position);
            EXPECT_EQ(pair.second.normal, pair.first.normal);
            EXPECT_EQ(pair.second.uv, pair.first.uv);
        }
        // A blend of (10, 20, 30, 40) and (50, 60, 70, 80) can't be white, which shows that the
        // second pass blended colours.
        EXPECT_FALSE(SameColor(blended2[corner].color, plain2[corner].color));
    }
    // Texture coordinates come from a even when its share is 0.
    EXPECT_EQ(FourKeys<17>(Real(), Real(0.5), Real(0.5))[1].uv, frames[0].uvs[1]);
    // Raw 1 is the smallest positive share of a, and a's UVs are still the ones written.
    EXPECT_EQ(TwoKeys<17>(Raw(1))[1].uv, frames[0].uvs[1]);
}
