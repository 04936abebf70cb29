/*
 * Checks the fixed-point Vector2, Vector3 and Rectangle types; expected values are raw 16.16
 * integers, so rounding, truncation and wrap-around are all pinned exactly. Magnitude keeps its
 * fraction below a threshold (127 for Vector2, 40 for Vector3) and returns a whole number from
 * there on. magnitudeReaches must agree with magnitude at every length tried. Other tests cover
 * normalising through a reciprocal, division by zero, projection without division, the products,
 * and sums that wrap.
 */
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <gtest/gtest.h>

using dv::Real;
using dv::Vector2;
using dv::Vector3;

namespace {

// Builds a Real straight from its raw 16.16 bits.
Real Raw(int32_t r) { return Real::FromRaw(r); }

}  // namespace

TEST(Vector2, MagnitudeSwitchesToWholeNumbersFrom127)
{
    struct Case { const char* what; Vector2 v; int32_t raw; };
    // 126.5 is 0x7E8000, fraction kept. From 127 on the fraction is dropped, and for -127.5 the
    // whole part rounds down to -128, which gives a length of 128.
    const Case kCases[] = {
        {"3-4-5", {Real(3), Real(4)}, 0x50000},
        {"large 3-4-5", {Real(300), Real(400)}, 500 << 16},
        {"126.5 keeps its fraction", {Real(126.5), Real(0)}, 0x7E8000},
        {"just below 127 each", {Raw(0x7EFFFF), Raw(0x7EFFFF)}, 11770599},
        {"127.0 exactly", {Real(127), Real(0)}, 127 << 16},
        {"127.5 loses its fraction", {Real(127.5), Real(0)}, 127 << 16},
        {"-127.5 rounds its whole part down", {Real(-127.5), Real(0)}, 128 << 16},
        {"large y alone", {Real(0), Real(-200)}, 200 << 16},
        {"zero", {}, 0},
        // A whole root of 32768 or more wraps like any other overflow.
        {"most negative corner", {Raw(INT32_MIN), Raw(INT32_MIN)}, static_cast<int32_t>(46340u << 16)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.v.magnitude().raw, c.raw) << c.what;
}

TEST(Vector3, MagnitudeSwitchesToWholeNumbersFrom40)
{
    struct Case { const char* what; Vector3 v; int32_t raw; };
    // The same rules as in two dimensions, with the switch at 40: -40.5 rounds down to -41.
    const Case kCases[] = {
        {"1-2-2-3", {Real(1), Real(2), Real(2)}, 0x30000},
        {"39.5 keeps its fraction", {Real(39.5), Real(0), Real(0)}, 0x278000},
        {"just below 40 each", {Raw(0x27FFFF), Raw(0x27FFFF), Raw(0x27FFFF)}, 4540465},
        {"40.0 exactly", {Real(40), Real(0), Real(0)}, 40 << 16},
        {"40.5 loses its fraction", {Real(40.5), Real(0), Real(0)}, 40 << 16},
        {"-40.5 rounds its whole part down", {Real(-40.5), Real(0), Real(0)}, 41 << 16},
        {"large z alone", {Real(0), Real(0), Real(50)}, 50 << 16},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.v.magnitude().raw, c.raw) << c.what;
}

// magnitudeReaches answers magnitude() >= length without the root: lengths just around the
// magnitude, on both sides of the whole-number switch, and lengths of any sign.
template <typename V>
void ExpectReachesAgreesWithMagnitude(const V& v)
{
    const int32_t m = v.magnitude().raw;
    // Covers one raw step below, at and above the magnitude, plus zero, plus and minus one raw
    // step, and both ends of the int32 range.
    const int32_t lengths[] = {m - 1, m, m + 1, 0, -1, 1, INT32_MIN, INT32_MAX};
    for (int32_t raw : lengths)
        EXPECT_EQ(v.magnitudeReaches(Raw(raw)), Raw(raw) <= v.magnitude()) << "magnitude " << m << ", length " << raw;
}

TEST(Vector2, MagnitudeReachesAgreesWithMagnitude)
{
    // Includes vectors on both sides of the whole-number switch, a zero vector and the most
    // negative corner, where the magnitude has wrapped.
    const Vector2 kVectors[] = {
        {Real(3), Real(4)},       {Raw(1), Raw(0)},          {Raw(0x7EFFFF), Raw(0x7EFFFF)}, {Real(127.5), Real(0)},
        {Real(-3.25), Real(7.5)}, {Raw(INT32_MIN), Raw(INT32_MIN)}, {},                          {Raw(12345), Raw(-54321)},
    };
    for (const Vector2& v : kVectors)
        ExpectReachesAgreesWithMagnitude(v);
}

TEST(Vector3, MagnitudeReachesAgreesWithMagnitude)
{
    const Vector3 kVectors[] = {
        {Real(1), Real(2), Real(2)}, {Raw(0x27FFFF), Raw(0x27FFFF), Raw(0x27FFFF)}, {Real(40.5), Real(0), Real(0)},
        {Real(-3), Real(0), Real(5)}, {},                                             {Raw(777), Raw(-1), Raw(65535)},
    };
    for (const Vector3& v : kVectors)
        ExpectReachesAgreesWithMagnitude(v);
}

TEST(Vector2, PreciseMagnitudeKeepsTheFractionOfLargeVectors)
{
    struct Case { Vector2 v; int32_t raw; };
    // (1,1) gives 92681 raw, the square root of 2 truncated. Above 127 the fraction stays (127.5),
    // the sign does not matter, and a result beyond the Real range clamps to INT32_MAX.
    const Case kCases[] = {
        {{Real(3), Real(4)}, 0x50000},
        {{Real(1), Real(1)}, 92681},
        {{Real(127.5), Real(0)}, 0x7F8000},
        {{Real(-127.5), Real(0)}, 0x7F8000},
        {{Real(32767), Real(32767)}, INT32_MAX},  // beyond the Real range
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.v.preciseMagnitude().raw, c.raw) << c.v.x.ToFloat();
    EXPECT_EQ(Vector3(Real(40.5), Real(0), Real(0)).preciseMagnitude(), Real(40.5));
}

TEST(Vector2, NormalizeMultipliesByTheReciprocalOfTheLength)
{
    const Vector2 v(Real(3), Real(4));
    // 13107 is 1/5 truncated to 16.16 (65536 / 5 = 13107.2). Each component is multiplied by that
    // reciprocal of the length 5, so the result is a little short of an exact divide.
    const Vector2 expected(Raw(3 * 13107), Raw(4 * 13107));
    EXPECT_EQ(v.normalize(), expected);

    Vector2 out;
    EXPECT_TRUE(v.safeNormalize(out));
    EXPECT_EQ(out, expected);

    const Vector3 v3(Real(0), Real(3), Real(4));
    Vector3 out3;
    EXPECT_TRUE(v3.safeNormalize(out3));
    EXPECT_EQ(out3, Vector3(Real(0), Raw(3 * 13107), Raw(4 * 13107)));
    EXPECT_EQ(v3.normalize(), out3);
}

// A zero vector cannot be normalised: safeNormalize returns false and leaves the output exactly as
// it was.
TEST(Vector2, SafeNormalizeOfZeroFailsAndLeavesTheOutputAlone)
{
    Vector2 out(Real(7), Real(8));
    EXPECT_FALSE(Vector2().safeNormalize(out));
    EXPECT_EQ(out, Vector2(Real(7), Real(8)));

    Vector3 out3(Real(7), Real(8), Real(9));
    EXPECT_FALSE(Vector3().safeNormalize(out3));
    EXPECT_EQ(out3, Vector3(Real(7), Real(8), Real(9)));
}

TEST(Vector2, DividingByZeroDividesByTheSmallestRealInstead)
{
    // Dividing by zero divides by raw 1 instead, so raw 1 becomes 1.0 and raw 2 becomes 2.0.
    Vector2 v(Raw(1), Raw(2));
    v /= Real(0);
    EXPECT_EQ(v, Vector2(Real(1), Real(2)));

    // 1.0 times 65536 wraps to 0.
    Vector3 w(Real(1), Raw(1), Raw(-3));
    w /= Real(0);
    EXPECT_EQ(w, Vector3(Real(0), Real(1), Real(-3)));

    Vector3 h(Real(3), Real(6), Real(-9));
    h /= Real(3);
    EXPECT_EQ(h, Vector3(Real(1), Real(2), Real(-3)));
}

TEST(Vector2, ProjectScalesByTheDotWithoutDividing)
{
    // The other vector is scaled by the dot product alone: (1,0)·(2,0) = 2, and (2,0)*2 = (4,0).
    // Nothing is divided by the squared length.
    EXPECT_EQ(Vector2(Real(1), Real(0)).project(Vector2(Real(2), Real(0))), Vector2(Real(4), Real(0)));
    EXPECT_EQ(Vector2(Real(3), Real(5)).project(Vector2(Real(0), Real(1))), Vector2(Real(0), Real(5)));
    EXPECT_EQ(Vector3(Real(1), Real(2), Real(3)).project(Vector3(Real(0), Real(0), Real(2))),
              Vector3(Real(0), Real(0), Real(12)));
}

TEST(Vector2, DistanceIsTheLengthOfTheSumAndSeparationOfTheDifference)
{
    const Vector2 a(Real(1), Real(0));
    // distance measures the sum, (2,0), so a point's distance to itself is 2. separation measures
    // the difference: (3,4) gives 5.
    EXPECT_EQ(a.distance(a), Real(2));
    EXPECT_EQ(a.separation(a), Real(0));
    EXPECT_EQ(Vector2(Real(4), Real(6)).separation(Vector2(Real(1), Real(2))), Real(5));

    const Vector3 b(Real(1), Real(2), Real(2));
    EXPECT_EQ(b.distance(b), Real(6));
    EXPECT_EQ(b.separation(Vector3(Real(0), Real(0), Real(0))), Real(3));
}

TEST(Vector2, ProductsUseRealMultiplies)
{
    const Vector2 a(Real(1.5), Real(-2));
    const Vector2 b(Real(2), Real(0.25));
    // The dot gives 1.5*2 + (-2)(0.25) = 2.5, and the cross gives 1.5*0.25 - (-2)(2) = 4.375. The
    // perpendicular of (x,y) is (y,-x), and the squared length is 2.25 + 4 = 6.25.
    EXPECT_EQ(a.dot(b), Real(2.5));
    EXPECT_EQ(a.cross(b), Real(4.375));
    EXPECT_EQ(a.perpendicular(), Vector2(Real(-2), Real(-1.5)));
    EXPECT_EQ(a.magnitudeSquared(), Real(6.25));
    // 0.5 x raw -1 rounds down to raw -1 in every component.
    Vector2 c(Raw(-1), Raw(-1));
    c *= Real(0.5);
    EXPECT_EQ(c, Vector2(Raw(-1), Raw(-1)));
    // Multiplying by a vector works component by component: raw -1 times 0 gives 0, and raw -1
    // times 2 gives raw -2.
    c *= Vector2(Real(0), Real(2));
    EXPECT_EQ(c, Vector2(Real(0), Raw(-2)));
}

TEST(Vector3, CrossIsRightHandedAndDotMayIgnoreDepth)
{
    const Vector3 x(Real(1), Real(0), Real(0));
    const Vector3 y(Real(0), Real(1), Real(0));
    EXPECT_EQ(x.cross(y), Vector3(Real(0), Real(0), Real(1)));
    EXPECT_EQ(y.cross(x), Vector3(Real(0), Real(0), Real(-1)));

    const Vector3 p(Real(2), Real(3), Real(100));
    // Dotting with a Vector2 skips z, so the 100 adds nothing: 2 + 3 = 5. Dotting with a Vector3
    // adds 100*0.5, giving 55.
    EXPECT_EQ(p.dot(Vector2(Real(1), Real(1))), Real(5));
    EXPECT_EQ(p.dot(Vector3(Real(1), Real(1), Real(0.5))), Real(55));
}

TEST(Vector3, BuiltFromAVector2WithZeroOrGivenDepth)
{
    const Vector2 v(Real(4), Real(-5));
    EXPECT_EQ(Vector3(v), Vector3(Real(4), Real(-5), Real(0)));
    EXPECT_EQ(Vector3(v, Real(9)), Vector3(Real(4), Real(-5), Real(9)));
    // Even a depth of one raw step makes the vectors unequal, so the depth is compared exactly.
    EXPECT_NE(Vector3(v), Vector3(v, Raw(1)));
}

TEST(Vector3, SumsWrapComponentByComponent)
{
    // Each component wraps on its own: INT32_MAX plus raw 1 becomes INT32_MIN, and subtracting raw
    // 1 brings it back.
    Vector3 v(Raw(INT32_MAX), Real(1), Real(2));
    v += Vector3(Raw(1), Real(1), Real(1));
    EXPECT_EQ(v, Vector3(Raw(INT32_MIN), Real(2), Real(3)));
    v -= Vector3(Raw(1), Real(2), Real(3));
    EXPECT_EQ(v, Vector3(Raw(INT32_MAX), Real(0), Real(0)));
}

TEST(Rectangle, HoldsTheMinimumCornerThenTheMaximumCorner)
{
    // A default Rectangle has every corner value at zero; brace initialisation fills x0, y0, x1
    // and y1 in that order.
    const dv::Rectangle zero;
    EXPECT_EQ(zero.x0, Real(0));
    EXPECT_EQ(zero.y1, Real(0));
    const dv::Rectangle r{Real(1), Real(2), Real(3), Real(4)};
    EXPECT_EQ(r.x0, Real(1));
    EXPECT_EQ(r.y0, Real(2));
    EXPECT_EQ(r.x1, Real(3));
    EXPECT_EQ(r.y1, Real(4));
}
