// Key-frame vertex blending: positions, normals and texture coordinates written by the blends
// between two and four key frames, read back from the render function's scratch buffer.

#include "engine/model/NormalTable.h"
#include "engine/model/RenderFunction.h"
#include "tests/engine/model/MeshDrawFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using dv::Real;
using dvfmt::MeshFrame;
using dvtest::Raw;
using dvtest::TriangleFrame;
using dvtest::WrittenVertex;

namespace {

const std::vector<dv::Triangle> kOneTriangle = dvtest::OneTriangle();

// Corner 0's x decodes to byte x scale + translation.
MeshFrame XFrame(uint8_t byte, Real scale, Real translation)
{
    // TriangleFrame's other fields stay, so corners 1 and 2 get x bytes byte + 1 and byte + 2
    // under the same scale.
    MeshFrame frame = TriangleFrame(byte);
    frame.scale.x = scale;
    frame.translation.x = translation;
    return frame;
}

using MeshInterpolationTest = dvtest::MeshDrawFixture;

}  // namespace

TEST_F(MeshInterpolationTest, AKeyFrameDecodesUnsignedBytesTimesScalePlusTranslation)
{
    // Corner 0's x is 10 × 0.5 + 1.0 = 6.0.
    Load(kOneTriangle, {XFrame(10, Real(0.5), Real(1.0))});
    EXPECT_EQ(KeyFrame<0>(Frame(0))[0].position.x, Real(6.0));
    Load(kOneTriangle, {XFrame(0, Real(0.5), Real(1.0))});
    EXPECT_EQ(KeyFrame<31>(Frame(0))[0].position.x, Real(1.0));
    MeshFrame high = TriangleFrame();
    // Corner 2's y byte of 255 is the value where a signed read would give -1.
    high.vertices[2].m_position[1] = 255;
    Load(kOneTriangle, {high});
    EXPECT_EQ(KeyFrame<9>(Frame(0))[2].position.y, Real(255));
}

TEST_F(MeshInterpolationTest, TwoKeyFramePositionsCutEachProductOnItsOwnBeforeTheSum)
{
    struct Case {
        const char* name;
        MeshFrame   a, b;
        int32_t     t;  // raw share of a
        // Raw fixed-point x of corner 0, with 0x10000 as 1.0, so 0x4000 is a quarter.
        int32_t     x;  // raw result
    };
    // First case: a is 10 × 0.5 − 1 = 4.0 and b is 3.0, so 4.0 × 0.25 + 3.0 × 0.75 = 3.25. The raw
    // cases show that each product is cut downwards on its own: raw −1 × 0.5 is −0.5, cut to −1
    // twice for −2, and raw 3 × 0.5 is 1.5, cut to 1 twice for 2. At 0x18000, which is 1.5, b's
    // share is −0.5: 2 × 1.5 − 4 × 0.5 = 1.0.
    const Case kCases[] = {
        {"4.0 and 3.0 at a quarter", XFrame(10, Real(0.5), Real(-1.0)), XFrame(3, Real(1.0), Real()), 0x4000,
         Real(3.25).raw},
        {"2.0 and 4.0 at a quarter", XFrame(2, Real(1.0), Real()), XFrame(4, Real(1.0), Real()), 0x4000, Real(3.5).raw},
        {"raw -1 at one half", XFrame(0, Real(1.0), Raw(-1)), XFrame(0, Real(1.0), Raw(-1)), 0x8000, -2},
        {"raw -1 at a quarter", XFrame(0, Real(1.0), Raw(-1)), XFrame(0, Real(1.0), Raw(-1)), 0x4000, -2},
        {"raw 1 at one half", XFrame(0, Real(1.0), Raw(1)), XFrame(0, Real(1.0), Raw(1)), 0x8000, 0},
        {"raw 3 at one half", XFrame(3, Raw(1), Real()), XFrame(3, Raw(1), Real()), 0x8000, 2},
        {"raw -7 at one half", XFrame(0, Real(1.0), Raw(-7)), XFrame(0, Real(1.0), Raw(-7)), 0x8000, -8},
        {"beyond 1.0 extrapolates", XFrame(2, Real(1.0), Real()), XFrame(4, Real(1.0), Real()), 0x18000,
         Real(1.0).raw},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(kOneTriangle, {c.a, c.b});
        // Mask 0 sets none of the flags Read checks, so only the position is written; every mask
        // must give the same x.
        EXPECT_EQ(TwoKeys<0>(Raw(c.t))[0].position.x.raw, c.x);
        EXPECT_EQ(TwoKeys<9>(Raw(c.t))[0].position.x.raw, c.x);
        EXPECT_EQ(TwoKeys<16>(Raw(c.t))[0].position.x.raw, c.x);
        EXPECT_EQ(TwoKeys<31>(Raw(c.t))[0].position.x.raw, c.x);
    }
}

TEST_F(MeshInterpolationTest, TwoKeyFrameNormalsComeFromTheKeyFrameWithAtLeastHalfTheShare)
{
    MeshFrame a = TriangleFrame(0);
    // b moves its corners and takes normal index 0 against a's 5, so the two normals differ.
    MeshFrame b = TriangleFrame(50);
    for (dv::Vertex& v : b.vertices)
        v.m_normalIndex = 0;
    Load(kOneTriangle, {a, b});
    const dv::Vector3 normalA = dv::g_NormalTable[5];
    const dv::Vector3 normalB = dv::g_NormalTable[0];
    struct Case {
        int32_t     t;
        dv::Vector3 normal;
    };
    // Exactly half, 0x8000, goes to a; 0x7fff, one raw unit less, already goes to b, as do tiny
    // and negative shares; 0xffff goes to a.
    const Case kCases[] = {{0x8000, normalA}, {0x7fff, normalB}, {0x1, normalB}, {-0x8000, normalB}, {0xffff, normalA}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.t);
        for (const WrittenVertex& v : TwoKeys<8>(Raw(c.t)))
            EXPECT_EQ(v.normal, c.normal);
        for (const WrittenVertex& v : TwoKeys<31>(Raw(c.t)))
            EXPECT_EQ(v.normal, c.normal);
    }
}

TEST_F(MeshInterpolationTest, TextureCoordinatesComeFromAWhateverItsShare)
{
    MeshFrame a = TriangleFrame(0);
    MeshFrame b = TriangleFrame(0);
    b.uvs = {{Real(0.5), Real(0.5)}, {Real(0.5), Real(0.5)}, {Real(0.5), Real(0.5)}};
    Load(kOneTriangle, {a, b, a, b});
    // Raw 0x100 gives a only 1/256 against b's UVs of (0.5, 0.5), yet every corner keeps a's UVs.
    const std::vector<WrittenVertex> two = TwoKeys<1>(Raw(0x100));
    // A tAB of 0 gives a nothing within its pair, and a w of raw 0x100 leaves that pair almost
    // nothing as well.
    const std::vector<WrittenVertex> four = FourKeys<25>(Real(), Real(), Raw(0x100));
    for (int corner = 0; corner < 3; ++corner) {
        EXPECT_EQ(two[corner].uv, a.uvs[corner]);
        EXPECT_EQ(four[corner].uv, a.uvs[corner]);
    }
}

TEST_F(MeshInterpolationTest, FourKeyFramePositionsUseFourWeightsEachCutOnItsOwn)
{
    struct Case {
        const char* name;
        MeshFrame   a, b, c, d;
        // Raw shares: a's weight is w × tAB, b's is w × (1 − tAB), c's is (1 − w) × tCD and d's is
        // (1 − w) × (1 − tCD).
        int32_t     tAB, tCD, w;
        int32_t     x;
    };
    const Real one(1.0);
    // Raw 7 at halves: each weight is 0.25 and 7 × 0.25 = 1.75 is cut to 1, so the four products
    // give 4. With weights 0.09375, 0.28125, 0.46875 and 0.15625, the sum is 0.9375 + 5.625 +
    // 14.0625 + 6.25 = 26.875.
    const Case kCases[] = {
        {"four equal raw 7 at halves", XFrame(7, Raw(1), Real()), XFrame(7, Raw(1), Real()), XFrame(7, Raw(1), Real()),
         XFrame(7, Raw(1), Real()), 0x8000, 0x8000, 0x8000, 4},
        {"four equal raw 3 at halves", XFrame(3, Raw(1), Real()), XFrame(3, Raw(1), Real()), XFrame(3, Raw(1), Real()),
         XFrame(3, Raw(1), Real()), 0x8000, 0x8000, 0x8000, 0},
        {"weights adding up to 1.0", XFrame(10, one, Real()), XFrame(20, one, Real()), XFrame(30, one, Real()),
         XFrame(40, one, Real()), 0x4000, 0xc000, 0x6000, Real(26.875).raw},
        {"raw 3, 5, -3 and 7 at halves", XFrame(3, Raw(1), Real()), XFrame(5, Raw(1), Real()),
         XFrame(0, Raw(1), Raw(-3)), XFrame(7, Raw(1), Real()), 0x8000, 0x8000, 0x8000, 1},
        {"weights one short of 1.0", XFrame(1, one, Real()), XFrame(1, one, Real()), XFrame(1, one, Real()),
         XFrame(1, one, Real()), Real(1.0 / 3.0).raw, 0, 0xc000, 0xffff},
    };
    // In the mixed case 0.75, 1.25, −0.75 and 1.75 are cut to 0, 1, −1 and 1, which sum to 1. In
    // the last case every corner is 1.0, so the result is the sum of the cut weights, one raw unit
    // short of 1.0.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(kOneTriangle, {c.a, c.b, c.c, c.d});
        // Without normals the blend is the same, without the normal step.
        EXPECT_EQ(FourKeys<0>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[0].position.x.raw, c.x);
        EXPECT_EQ(FourKeys<17>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[0].position.x.raw, c.x);
        EXPECT_EQ(FourKeys<8>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[0].position.x.raw, c.x);
        EXPECT_EQ(FourKeys<31>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[0].position.x.raw, c.x);
    }
}

TEST_F(MeshInterpolationTest, FourKeyFrameNormalsComeFromThePairAndKeyFrameTheFactorsFavour)
{
    // Normal index 10 + k marks key frame k, so the written normal names the frame that was
    // chosen.
    std::vector<MeshFrame> frames(4, TriangleFrame());
    for (uint8_t k = 0; k < 4; ++k)
        for (dv::Vertex& v : frames[k].vertices)
            v.m_normalIndex = 10 + k;
    Load(kOneTriangle, frames);
    struct Case {
        int32_t w, tAB, tCD;
        uint8_t frame;  // 0 to 3: a to d
    };
    // w picks the pair and that pair's share picks the frame: 0x8000 or more goes to a or c, and
    // less goes to b or d. INT32_MIN as w picks c–d; INT32_MAX picks a–b, where a tAB of INT32_MIN
    // then picks b.
    const Case kCases[] = {
        {0x8000, 0x8000, 0x0000, 0},    {0x8000, 0x7fff, 0x8000, 1}, {0x7fff, 0x8000, 0x8000, 2},
        {0x7fff, 0x8000, 0x7fff, 3},    {INT32_MIN, 0x8000, 0x8000, 2}, {INT32_MAX, INT32_MIN, 0x8000, 1},
        {0xffff, 0x10000, 0x0000, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "w " << c.w << " tAB " << c.tAB << " tCD " << c.tCD);
        const dv::Vector3 expected = dv::g_NormalTable[10 + c.frame];
        EXPECT_EQ(FourKeys<8>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[1].normal, expected);
        EXPECT_EQ(FourKeys<29>(Raw(c.tAB), Raw(c.tCD), Raw(c.w))[1].normal, expected);
    }
}

TEST_F(MeshInterpolationTest, FourKeyFramesWithWeightOneOrZeroEqualTheBlendOfOnePair)
{
    // The frames have different bytes, scales and translations, so the a–b and c–d blends differ.
    Load(kOneTriangle, {XFrame(10, Real(1.0), Real()), XFrame(30, Real(0.5), Real(2.0)), XFrame(7, Real(2.0), Real()),
                        XFrame(90, Raw(3), Real())});
    const Real tAB = Real(0.3), tCD = Real(0.6);
    // Calls the four-frame vertex blend directly, with tAB and tCD fixed and w chosen for each
    // check.
    const auto direct = [&](Real w) {
        return Written<9>([&](auto& f) {
            f.Draw_Interpolation_Vertices(Instance(), SubMesh(), Frame(0), Frame(1), tAB, Frame(2), Frame(3), tCD, w);
        });
    };
    // A w of exactly 1.0 must give the a–b blend alone and a w of 0 the c–d one, with the other
    // pair weighted to nothing.
    EXPECT_EQ(direct(dv::kRealOne)[0].position, TwoKeys<9>(Frame(0), Frame(1), tAB)[0].position);
    EXPECT_EQ(direct(Real())[0].position, TwoKeys<9>(Frame(2), Frame(3), tCD)[0].position);
}
