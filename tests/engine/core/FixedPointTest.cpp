/*
 * Pins down the arithmetic of Real, a signed 16.16 fixed-point number kept in its raw 32-bit word,
 * where 0x10000 is 1.0. It covers conversions from integers and floats, wrapping sums and
 * products, and floored division that saturates on a zero divisor. It also covers the helpers for
 * pixels, trigonometry in degrees, square roots and random values. Worked cases give exact raw
 * words, and sweeps compare results against double-precision references such as ExactRoot.
 */
#include "engine/core/FixedPoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using dv::Real;

namespace {

// Builds a Real straight from its raw word, without the shift by 16 that the integer constructor
// applies.
Real Raw(int32_t r) { return Real::FromRaw(r); }

constexpr double kPi = 3.14159265358979323846;

// floor(sqrt(v)) exactly, for v below 2^53.
uint64_t ExactRoot(uint64_t v)
{
    uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (r * r > v)
        --r;
    while ((r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

}  // namespace

TEST(FixedPoint, IntegersShiftIntoTheWordAndWrapOutsideItsRange)
{
    struct Case { long n; int32_t raw; };
    // Only the low 16 bits of an integer survive as the whole part: 32768 shifted left 16 is
    // 0x80000000, read as INT32_MIN, and 65537 becomes 0x10000, which is 1.0.
    const Case kCases[] = {
        {0, 0}, {1, 0x10000}, {-1, -0x10000}, {32767, 0x7FFF0000},
        {-32768, INT32_MIN}, {32768, INT32_MIN}, {65536, 0}, {65537, 0x10000},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Real(c.n).raw, c.raw) << c.n;
}

TEST(FixedPoint, ToIntRoundsTowardMinusInfinity)
{
    struct Case { int32_t raw; int32_t whole; };
    // Every case matches an arithmetic shift right by 16, so -0.5 (raw -0x8000) gives -1 and raw
    // -0x10001 gives -2.
    const Case kCases[] = {
        {-0x8000, -1}, {-0x10000, -1}, {-0x10001, -2}, {-1, -1},
        {0x1FFFF, 1}, {0xFFFF, 0}, {INT32_MIN, -32768}, {INT32_MAX, 32767},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Raw(c.raw).ToInt(), c.whole) << c.raw;
}

TEST(FixedPoint, FloatsTruncateTowardZeroAndSaturateOutsideTheWord)
{
    struct Case { double v; int32_t raw; };
    // Doubles are scaled by 65536 and cut toward zero: 0.1 gives 6553.6, kept as 6553, and
    // 32767.99998 gives 2147483646.7, kept as 0x7FFFFFFE. Values past the word's range clamp, and
    // NaN gives 0.
    const Case kCases[] = {
        {0.1, 6553}, {-0.1, -6553}, {1.5, 0x18000}, {-1.5, -0x18000},
        {1.0 / 65536.0, 1}, {0.99 / 65536.0, 0}, {-0.99 / 65536.0, 0},
        {32767.99998, 0x7FFFFFFE}, {-32768.0, INT32_MIN},
        {40000.0, INT32_MAX}, {-40000.0, INT32_MIN}, {1e30, INT32_MAX}, {-1e30, INT32_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(Real(c.v).raw, c.raw) << c.v;
    // A float is scaled in single precision: 32767.99998f is already 32768.0.
    EXPECT_EQ(Real(0.1f).raw, 6553);
    EXPECT_EQ(Real(32767.99998f).raw, INT32_MAX);
    EXPECT_EQ(Real(-std::numeric_limits<float>::infinity()).raw, INT32_MIN);
}

TEST(FixedPoint, ToFloatIsSinglePrecision)
{
    EXPECT_EQ(Raw(0x18000).ToFloat(), 1.5f);
    EXPECT_EQ(Raw(-1).ToFloat(), -1.0f / 65536.0f);
    // Above 2^24 the word itself no longer fits a float's mantissa.
    EXPECT_EQ(Raw(0x7FFFFFFF).ToFloat(), 32768.0f);
}

TEST(FixedPoint, SumsAndNegationWrapAtThirtyTwoBits)
{
    EXPECT_EQ((Raw(INT32_MAX) + Raw(1)).raw, INT32_MIN);
    EXPECT_EQ((Raw(INT32_MIN) - Raw(1)).raw, INT32_MAX);
    EXPECT_EQ((-Raw(INT32_MIN)).raw, INT32_MIN);
    // 1.0 + 2.5 = 3.5 (0x38000), less one raw unit, gives 0x37FFF.
    Real r = 1;
    r += Real(2.5);
    r -= Raw(1);
    EXPECT_EQ(r.raw, 0x37FFF);
}

TEST(FixedPoint, ProductsRoundTowardMinusInfinityAndKeepTheLowWord)
{
    struct Case { int32_t a, b, raw; };
    // Each product is the 64-bit a*b shifted right by 16, floored, with only the low 32 bits kept.
    // For example, 0x8000 * -1 = -0x8000 shifts to -1, and 256 * 256 = 2^48 shifts to 2^32, whose
    // low word is 0.
    const Case kCases[] = {
        {-0x18000, 0x18000, -0x24000},  // -1.5 x 1.5 = -2.25 exactly
        {0x8000, -1, -1},               // 0.5 x raw -1
        {0x8000, 1, 0},
        {0x1000000, 0x1000000, 0},      // 256 x 256 wraps to 0
        {0x10000, INT32_MIN, INT32_MIN},
        {-0x10000, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ((Raw(c.a) * Raw(c.b)).raw, c.raw) << c.a << " * " << c.b;
        Real r = Raw(c.a);
        r *= Raw(c.b);
        EXPECT_EQ(r.raw, c.raw);
    }
}

TEST(FixedPoint, QuotientsRoundTowardMinusInfinityAndNeverTrap)
{
    struct Case { int32_t a, b, raw; };
    // The dividend is scaled by 65536 before the division and the quotient is floored: 1.0/3.0 is
    // 2^32/196608 = 21845.33, kept as 21845, and its negative floors to -21846.
    const Case kCases[] = {
        {0x10000, 0x30000, 21845},        // 1.0 / 3.0
        {-0x10000, 0x30000, -21846},      // -1.0 / 3.0
        {0x70000, 0x20000, 0x38000},      // 7.0 / 2.0 = 3.5
        {-1, 0x20000, -1},                // raw -1 / 2.0
        {0x10000, 0, INT32_MAX},          // zero divisor: largest magnitude, dividend's sign
        {-1, 0, INT32_MIN},
        {0, 0, 0},
        {INT32_MIN, -1, 0},               // 2^63 wraps; low word of -2^47 is 0
        {INT32_MIN, -0x10000, INT32_MIN}, // -32768.0 / -1.0 wraps back to itself
        {0x10000, 0x7FFFFFFF, 2},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ((Raw(c.a) / Raw(c.b)).raw, c.raw) << c.a << " / " << c.b;
        Real r = Raw(c.a);
        r /= Raw(c.b);
        EXPECT_EQ(r.raw, c.raw);
    }
}

TEST(FixedPoint, ComparisonsAreSignedOnTheWord)
{
    // Ordering follows the signed raw word, so INT32_MIN sorts below 0 rather than above it as an
    // unsigned word would.
    EXPECT_LT(Raw(INT32_MIN), Raw(0));
    EXPECT_GT(Raw(1), Raw(-1));
    EXPECT_LE(Real(2), Raw(0x20000));
    EXPECT_GE(Real(2), Raw(0x20000));
    EXPECT_NE(Raw(1), Raw(0));
}

TEST(FixedPointHelpers, AbsHalfAndClampKeepTheirEdgeCases)
{
    struct Case { const char* name; int32_t in, abs, half, clamp01; };
    // Abs leaves INT32_MIN unchanged, since +32768.0 does not fit in the word. Half is an
    // arithmetic shift right by one, so raw -3 halves to -2. Clamp01 limits the value to 0 through
    // 0x10000.
    const Case kCases[] = {
        {"zero", 0, 0, 0, 0},
        {"one and a half", 0x18000, 0x18000, 0xC000, 0x10000},
        {"minus one and a half", -0x18000, 0x18000, -0xC000, 0},
        {"smallest negative", -1, 1, -1, 0},
        {"odd raw halves down", 3, 3, 1, 3},
        {"odd negative raw halves down", -3, 3, -2, 0},
        {"one", 0x10000, 0x10000, 0x8000, 0x10000},
        {"most negative keeps its sign", INT32_MIN, INT32_MIN, INT32_MIN / 2, 0},
        {"largest", INT32_MAX, INT32_MAX, INT32_MAX / 2, 0x10000},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(dv::Abs(Raw(c.in)).raw, c.abs) << c.name;
        EXPECT_EQ(dv::Half(Raw(c.in)).raw, c.half) << c.name;
        EXPECT_EQ(dv::Clamp01(Raw(c.in)).raw, c.clamp01) << c.name;
        EXPECT_EQ(dv::Clamp(Raw(c.in), Real(-1), Real(1)).raw, std::min(std::max(c.in, -0x10000), 0x10000))
            << c.name;
    }
}

TEST(FixedPointHelpers, WholeNumberConversionsRoundTowardMinusInfinityOrStopAtZero)
{
    struct Case { const char* name; int32_t in, floor, toInt; uint32_t orZero; };
    // Floor clears the 16 fraction bits, which rounds negatives down (-1.75 to -2.0).
    // WholePixelsOrZero gives the floor as an unsigned count, and 0 for every negative input.
    const Case kCases[] = {
        {"zero", 0, 0, 0, 0},
        {"smallest positive", 1, 0, 0, 0},
        {"one half", 0x8000, 0, 0, 0},
        {"one", 0x10000, 0x10000, 1, 1},
        {"1.75", 0x1C000, 0x10000, 1, 1},
        {"largest", INT32_MAX, 0x7FFF0000, 32767, 32767},
        {"smallest negative", -1, -0x10000, -1, 0},
        {"-0.5", -0x8000, -0x10000, -1, 0},
        {"-1.75", -0x1C000, -0x20000, -2, 0},
        {"-2.0", -0x20000, -0x20000, -2, 0},
        {"most negative", INT32_MIN, INT32_MIN, -32768, 0},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(dv::Floor(Raw(c.in)).raw, c.floor) << c.name;
        EXPECT_EQ(Raw(c.in).ToInt(), c.toInt) << c.name;
        EXPECT_EQ(dv::WholePixelsOrZero(Raw(c.in)), c.orZero) << c.name;
    }
}

TEST(FixedPointHelpers, WholeDistanceNeverWrapsWhereTheWrappedDistanceDoes)
{
    struct Case { const char* name; int32_t a, b, whole; int32_t wrapped; };
    // WholeDistance counts whole units between a and b without wrapping, while the wrapped column
    // is what floor(abs(b - a)) gives inside the word: being 40000.0 apart overflows to -25536.0,
    // whose absolute value is 25536.0.
    const Case kCases[] = {
        {"forward", 0, 0x2C000, 2, 0x20000},
        {"backward", 0x2C000, 0, 2, 0x20000},
        {"across zero", -0x18000, 0x14000, 2, 0x20000},
        {"same", 0x12345, 0x12345, 0, 0},
        {"40000 apart", -20000 * 0x10000, 20000 * 0x10000, 40000, 25536 * 0x10000},
        {"the whole word", INT32_MIN, INT32_MAX, 65535, 0},
        {"down to the most negative", 0, INT32_MIN, 32768, INT32_MIN},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(dv::WholeDistance(Raw(c.a), Raw(c.b)), c.whole) << c.name;
        EXPECT_EQ(dv::Floor(dv::Abs(Raw(c.b) - Raw(c.a))).raw, c.wrapped) << c.name;
    }
}

TEST(FixedPointHelpers, SnapToPixelFloorsAndPushesNegativeHalvesOnePixelFurther)
{
    struct Case {
        double value;
        int32_t whole;
    };
    const Case kCases[] = {
        {1.75, 1}, {0.5, 0}, {0.0, 0}, {-1.75, -2}, {-1.25, -3}, {-0.25, -2}, {-0.5, -2}, {-2.0, -2},
        {-1.0 / 65536.0, -2}, {32767.75, 32767}, {-32768.0, -32768},
        {-32767.5, -32769},  // one past the range: wraps to 32767.0 like any whole number
    };
    for (const Case& c : kCases) {
        const Real snapped = dv::SnapToPixel(Real(c.value));
        EXPECT_EQ(snapped.raw, Real(c.whole).raw) << c.value;
    }
}

TEST(FixedPointTrig, SineGivesTheWorkedResults)
{
    struct Case { int32_t degrees; int32_t raw; };
    const Case kCases[] = {
        {0, 0},
        {0x5A0000, 0x10000},            // 90.0
        {0x59FFFF, 65535},              // just below 90.0
        {0x1E0000, 32768},              // 30.0
        {0x2D0000, 46341},              // 45.0, entry 180
        {6553, 114},                    // 0.1
        {Real(89.9).raw, 65535},
        {0x640000, 64540},              // 100.0, entry 320
        {0xC80000, -22415},             // 200.0, -(entry 80)
        {0x10E0000, -65536},            // 270.0
        {-0x1E0000, -32768},            // -30.0
        {0x1860000, 32768},             // 390.0
        {0xB40000, 0},                  // 180.0
        {0x2D00000, 0},                 // 720.0
        {INT32_MIN, 64898},             // read as -32768.0 + 90.0: entry 328
        {static_cast<int32_t>(0x805A0000u), 64898},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::sin(Raw(c.degrees)).raw, c.raw) << c.degrees;
}

TEST(FixedPointTrig, SineHitsTheRoundedTableOnEveryQuarterDegree)
{
    // i << 14 is i quarter-degrees, since 0x4000 is 0.25. Entries 1 to 359 reach 89.75 degrees,
    // and each must equal the rounded sine times 65536.
    for (int32_t i = 1; i < 360; ++i) {
        const int32_t expected = static_cast<int32_t>(std::lround(std::sin(i * 0.25 * kPi / 180.0) * 65536.0));
        EXPECT_EQ(dv::sin(Raw(i << 14)).raw, expected) << "entry " << i;
    }
}

TEST(FixedPointTrig, SineIsOddAndPeriodicBitForBit)
{
    // The upper bound leaves room to add 360.0 (0x1680000) without wrapping the word, and the odd
    // step makes the loop land on fractional angles across the range.
    const int32_t kLimit = INT32_MAX - 0x1680000;
    for (int64_t a = -0x7F000000LL; a <= kLimit; a += 0x0123457) {
        const Real x = Raw(static_cast<int32_t>(a));
        EXPECT_EQ(dv::sin(-x).raw, -dv::sin(x).raw) << a;
        EXPECT_EQ(dv::sin(x + Raw(0x1680000)).raw, dv::sin(x).raw) << a;
    }
}

TEST(FixedPointTrig, CosineIsSineNinetyDegreesOnWithWrapAround)
{
    struct Case { int32_t degrees; int32_t raw; };
    const Case kCases[] = {
        {0, 0x10000}, {0x3C0000, 0x8000}, {0x5A0000, 0}, {0xB40000, -0x10000},
        {-0x5A0000, 0},
        // 32767.0 + 90.0 wraps to -32679.0, folded like any negative angle.
        {0x7FFF0000, dv::sin(Raw(static_cast<int32_t>(0x7FFF0000u + 0x5A0000u))).raw},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::cos(Raw(c.degrees)).raw, c.raw) << c.degrees;
    // sin(-32679.0) = -sin(279.0) = sin(81.0)
    EXPECT_EQ(dv::cos(Raw(0x7FFF0000)).raw, dv::sin(Real(81)).raw);
}

TEST(FixedPointTrig, TangentAndReciprocalsDivideAndSaturateAtZero)
{
    struct Case { const char* what; Real (*fn)(Real); int32_t degrees; int32_t raw; };
    // Each function divides through the fixed-point quotient, so a zero denominator gives
    // INT32_MAX or INT32_MIN according to the numerator's sign. cot 90 is 1.0 over the saturated
    // INT32_MAX, which is 2^32 / (2^31 - 1), floored to 2.
    const Case kCases[] = {
        {"tan 45", dv::tan, 0x2D0000, 0x10000},
        {"tan 0", dv::tan, 0, 0},
        {"tan 90", dv::tan, 0x5A0000, INT32_MAX},
        {"tan -90", dv::tan, -0x5A0000, INT32_MIN},
        {"sec 60", dv::sec, 0x3C0000, 0x20000},
        {"sec 90", dv::sec, 0x5A0000, INT32_MAX},
        {"csc 30", dv::csc, 0x1E0000, 0x20000},
        {"csc 0", dv::csc, 0, INT32_MAX},
        {"cot 45", dv::cot, 0x2D0000, 0x10000},
        {"cot 0", dv::cot, 0, INT32_MAX},
        {"cot 90", dv::cot, 0x5A0000, 2},  // 1.0 divided by the saturated tangent
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.fn(Raw(c.degrees)).raw, c.raw) << c.what;
}

TEST(FixedPointRoots, SquareRootIsTheFloorOfTheRootOfRawTimes65536)
{
    struct Case { int32_t raw; int32_t root; };
    // The result is floor(sqrt(raw * 65536)) as a raw word: raw 1 gives sqrt(65536) = 256, and
    // sqrt(2.0) is sqrt(2^33) = 92681.9, kept as 92681.
    const Case kCases[] = {
        {0, 0},
        {1, 256},
        {0x20000, 92681},              // sqrt(2.0)
        {0x4000, 0x8000},              // sqrt(0.25) = 0.5
        {0x640000, 0xA0000},           // sqrt(100.0) = 10.0
        {0x7FFF0000, 11863102},        // sqrt(32767.0), about 181.02
        {-0x10000, 16777087},          // sqrt(-1.0): the word read unsigned, about 255.998
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::sqrt(Raw(c.raw)).raw, c.root) << c.raw;
    // raw grows by about an eighth each step, sampling every magnitude up to 0xFFFFFFFF, and raw
    // << 16 stays below 2^48, inside ExactRoot's range.
    for (uint64_t raw = 1; raw <= 0xFFFFFFFFu; raw += raw / 8 + 1)
        EXPECT_EQ(static_cast<uint32_t>(dv::sqrt(Raw(static_cast<int32_t>(raw))).raw), ExactRoot(raw << 16)) << raw;
}

TEST(FixedPointRoots, IntegerRootMayExceedTheFloorByOne)
{
    struct Case { uint64_t a; uint32_t root; };
    // u64_sqrt may stop one above the floor: 3 gives 2 and 8 gives 3, while exact squares such as
    // 100 give their exact root.
    const Case kCases[] = {
        {0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {8, 3}, {99, 9}, {100, 10},
        {0xFFFFFFFFu, 65535}, {2ull * 32768 * 32768, 46340},
        // Above 2^32 an estimate can wrap to 0: the root ends there instead of dividing by zero.
        {796115138171922ull, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::u64_sqrt(c.a), c.root) << c.a;
}

TEST(FixedPointRoots, IntegerRootStaysWithinOneOfTheFloorBelowTwoToThe32)
{
    for (uint64_t a = 0; a <= 0xFFFFFFFFu; a += a / 8 + 1) {
        const uint64_t floor = ExactRoot(a);
        const uint32_t root = dv::u64_sqrt(a);
        EXPECT_TRUE(root == floor || root == floor + 1) << a;
    }
}

TEST(FixedPointTrig, ArcTangentAnswersInRadiansTruncated)
{
    struct Case { int32_t y, x, raw; };
    const Case kCases[] = {
        {0x10000, 0x10000, 51471},     // pi/4
        {0, 0, 0},
        {0, -0x10000, 205887},         // pi
        {-0x10000, 0, -102943},        // -pi/2
        {0x10000, -0x10000, 154415},   // 3pi/4
    };
    for (const Case& c : kCases)
        EXPECT_EQ(dv::atan2(Raw(c.y), Raw(c.x)).raw, c.raw) << c.y << ", " << c.x;
}

TEST(FixedPointRandom, RandomRealsStayBetweenTheBoundsIncluded)
{
    // A fixed seed makes the 2000 draws repeat from run to run.
    std::srand(1234);
    const Real lo = Real(-3);
    const Real hi = Real(5.5);
    for (int i = 0; i < 2000; ++i) {
        const Real r = dv::rand_real(lo, hi);
        EXPECT_GE(r, lo);
        EXPECT_LE(r, hi);
    }
    EXPECT_EQ(dv::rand_real(Real(2), Real(2)), Real(2));
}
