/*
 * Checks Matrix4's layout and arithmetic in 16.16 fixed point: column-major storage with the
 * translation in elements 12 to 14, products that apply the right factor first, point and normal
 * transforms including byte-quantised points and table-indexed normals, the orthogonal inverse,
 * and the accessors that read or write one part of a matrix. Most comparisons are exact, helped by
 * a test matrix whose entries are all multiples of 0.5.
 */
#include "engine/model/Matrix4.h"

#include "engine/model/NormalTable.h"
#include "engine/model/Quaternion.h"
#include "tests/engine/model/ModelTestUtil.h"

#include <gtest/gtest.h>

using dv::Matrix4;
using dv::Real;
using dvtest::Identity;
using dvtest::V;

namespace {

Matrix4 Arbitrary()
{
    // The raw value 0x8000 (i + 1) - 0x38000 (i % 3) is 0.5 (i + 1) - 3.5 (i % 3): 0.5, -2.5,
    // -5.5, 2, -1, -4 and so on, so the entries are distinct, mixed in sign and exact in 16.16.
    Matrix4 m;
    for (int i = 0; i < 16; ++i)
        m.m[i] = Real::FromRaw(0x8000 * (i + 1) - 0x38000 * (i % 3));
    return m;
}

Matrix4 Translation(const dv::Vector3& v)
{
    Matrix4 m;
    return m.CreateTranslation(v);
}

Matrix4 Scale(const dv::Vector3& v)
{
    Matrix4 m;
    return m.CreateScale(v);
}

}  // namespace

TEST(Matrix4Test, IdentityLeavesAProductUnchangedOnEitherSide)
{
    const Matrix4 m = Arbitrary();
    // Multiplying by the identity must be exact, with no fixed-point rounding, hence the tolerance
    // of 0.
    EXPECT_TRUE(dvtest::Near(Identity() * m, m, 0));
    EXPECT_TRUE(dvtest::Near(m * Identity(), m, 0));

    Matrix4 cleared = m;
    // SetIdentity runs after SetZero, so its ones must be written rather than left over.
    cleared.SetZero();
    cleared.SetIdentity();
    EXPECT_TRUE(dvtest::Near(cleared, Identity(), 0));
}

TEST(Matrix4Test, ElementsAreColumnMajorWithTheTranslationInTwelveToFourteen)
{
    const Matrix4 t = Translation(V(1, 2, 3));
    EXPECT_EQ(t.m[12], Real(1));
    EXPECT_EQ(t.m[13], Real(2));
    EXPECT_EQ(t.m[14], Real(3));
    EXPECT_EQ(t.FastTransformPoint(V(0, 0, 0)), V(1, 2, 3));
    // A normal transform ignores the translation, so a pure translation leaves the normal
    // unchanged.
    EXPECT_EQ(t.FastTransformNormal(V(0.25, -4, 7)), V(0.25, -4, 7));

    Matrix4 m;
    // Row 1 is elements 1, 5, 9 and 13 in column-major order, the fourth value landing in the
    // translation slot.
    m.SetRow(1, V(4, 5, 6), Real(7));
    EXPECT_EQ(m.m[1], Real(4));
    EXPECT_EQ(m.m[5], Real(5));
    EXPECT_EQ(m.m[9], Real(6));
    EXPECT_EQ(m.m[13], Real(7));
    EXPECT_EQ(m.GetRow(1), V(4, 5, 6));
    // Column 2 is the contiguous elements 8 to 11.
    m.SetColumn(2, V(8, 9, 10), Real(11));
    EXPECT_EQ(m.m[8], Real(8));
    EXPECT_EQ(m.m[11], Real(11));
    EXPECT_EQ(m.GetColumn(2), V(8, 9, 10));
}

TEST(Matrix4Test, AProductAppliesItsRightFactorFirst)
{
    // Scaled first, then moved.
    const Matrix4 m = Translation(V(1, 2, 3)) * Scale(V(2, 2, 2));
    // (1, 1, 1) scaled by 2 is (2, 2, 2), and moving it by (1, 2, 3) gives (3, 4, 5); the reverse
    // order moves first to (2, 3, 4) and then scales to (4, 6, 8).
    EXPECT_EQ(m.FastTransformPoint(V(1, 1, 1)), V(3, 4, 5));
    const Matrix4 n = Scale(V(2, 2, 2)) * Translation(V(1, 2, 3));
    EXPECT_EQ(n.FastTransformPoint(V(1, 1, 1)), V(4, 6, 8));
}

TEST(Matrix4Test, QuantisedBytesAreWholeNumbersTimesTheScale)
{
    const uint8_t bytes[3] = {1, 2, 3};
    dv::Vector3 out;
    // Each byte is taken as a whole number before the matrix applies: 1, 2 and 3 scaled by 0.5
    // give 0.5, 1 and 1.5.
    Scale(V(0.5, 0.5, 0.5)).FastTransformPoint(bytes, out);
    EXPECT_EQ(out, V(0.5, 1, 1.5));

    // 255 is 255, never -1.
    const uint8_t top[3] = {255, 0, 128};
    (Translation(V(1, 0, 0)) * Scale(V(1, 1, 1))).FastTransformPoint(top, out);
    // 255 plus the translation of 1 gives 256, so the byte was read as unsigned.
    EXPECT_EQ(out, V(256, 0, 128));
}

TEST(Matrix4Test, NormalByIndexIsTheTableEntryWhateverTheMatrix)
{
    dv::Vector3 out;
    // Neither the scale, negative on y, nor the translation below changes the result: the byte
    // only indexes g_NormalTable.
    Scale(V(3, -2, 5)).FastTransformNormal(uint8_t(52), out);
    EXPECT_EQ(out, dv::g_NormalTable[52]);
    Translation(V(9, 9, 9)).FastTransformNormal(uint8_t(161), out);
    EXPECT_EQ(out, dv::g_NormalTable[161]);
    // Bytes beyond the table have no entry: the zero vector, not a read past it.
    Identity().FastTransformNormal(uint8_t(200), out);
    EXPECT_EQ(out, V(0, 0, 0));
}

TEST(Matrix4Test, OrthogonalInverseTransposesTheTurnAndOnlyNegatesTheTranslation)
{
    Matrix4 inverse;
    Translation(V(1, -2, 3)).OrthogonalInverse(inverse);
    // For a pure translation the inverse is the negated translation.
    EXPECT_TRUE(dvtest::Near(inverse, Translation(V(-1, 2, -3)), 0));

    Matrix4 turn;
    dv::Quaternion(V(0, 0, 1), Real(30)).ToMatrix(turn);
    turn.SetTranslationPortion(V(4, 5, 6));
    turn.OrthogonalInverse(inverse);
    Matrix4 expected;
    turn.GetRotation().Transpose(expected);
    // The expected inverse is the transposed 3 x 3 turn with the translation simply negated,
    // matched to the last raw unit.
    expected.SetTranslationPortion(V(-4, -5, -6));
    EXPECT_TRUE(dvtest::Near(inverse, expected, 0));
}

TEST(Matrix4Test, PartsReadAndWriteOnlyTheirElements)
{
    Matrix4 m = Arbitrary();
    const Matrix4 before = m;
    // Setting the scale leaves the off-diagonal m[1] and the translation m[12] untouched.
    m.SetScalePortion(V(7, 8, 9));
    EXPECT_EQ(m.GetScalePortion(), V(7, 8, 9));
    EXPECT_EQ(m.m[1], before.m[1]);
    EXPECT_EQ(m.m[12], before.m[12]);

    const Matrix4 r = before.GetRotation();
    // GetRotation keeps the 3 x 3 block, checked here at m[9], and clears elements 3, 7 and 11 and
    // the translation, with m[15] set to 1.
    for (int i : {3, 7, 11, 12, 13, 14})
        EXPECT_EQ(r.m[i], Real()) << i;
    EXPECT_EQ(r.m[15], dv::kRealOne);
    EXPECT_EQ(r.m[9], before.m[9]);

    Matrix4 t;
    before.Transpose(t);
    // Transposing swaps the element at 4c + r with the one at 4r + c: m[1] with m[4], m[14] with
    // m[11].
    EXPECT_EQ(t.m[1], before.m[4]);
    EXPECT_EQ(t.m[14], before.m[11]);
    // Adding and subtracting are exact on these half-unit values.
    EXPECT_TRUE(dvtest::Near((before + before) - before, before, 0));
}
