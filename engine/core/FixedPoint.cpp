#include "engine/core/FixedPoint.h"

#include <cmath>
#include <cstdlib>

namespace dv {

namespace {

// sin(i * 0.25 degrees) * 65536, rounded, for i = 0 to 359: the first quadrant without 90 itself.
constexpr uint16_t sin_table[360] = {
#include "engine/core/SinTable.inc"
};

constexpr int32_t kDeg90 = 0x5A0000;
constexpr int32_t kDeg180 = 0xB40000;
constexpr int32_t kDeg360 = 0x1680000;

int32_t SinRaw(int32_t a)
{
    if (a == 0)
        return 0;
    if (a == kDeg90)
        return 0x10000;
    if (a < 0) {
        // The most negative word has no negation; it is read as -32768.0 + 90.0 instead.
        if (a == INT32_MIN)
            return SinRaw(static_cast<int32_t>(0x805A0000u));
        return -SinRaw(-a);
    }
    if (a >= kDeg360)
        return SinRaw(a % kDeg360);
    if (a >= kDeg180)
        return -SinRaw(a - kDeg180);
    if (a > kDeg90)
        return SinRaw(kDeg180 - a);
    const uint32_t i = static_cast<uint32_t>(a) >> 14;
    const uint32_t cur = sin_table[i];
    const uint32_t next = (i == 359) ? 65536u : sin_table[i + 1];
    const uint32_t f = static_cast<uint32_t>(a) & 0x3FFFu;
    return static_cast<int32_t>(cur + ((f * (next - cur)) >> 14));
}

}  // namespace

Real sin(Real degrees) { return Real::FromRaw(SinRaw(degrees.raw)); }

Real cos(Real degrees)
{
    return Real::FromRaw(SinRaw(static_cast<int32_t>(static_cast<uint32_t>(degrees.raw) + kDeg90)));
}

Real tan(Real degrees) { return sin(degrees) / cos(degrees); }
Real sec(Real degrees) { return kRealOne / cos(degrees); }
Real csc(Real degrees) { return kRealOne / sin(degrees); }
Real cot(Real degrees) { return kRealOne / tan(degrees); }

Real sqrt(Real x)
{
    // floor(sqrt(raw << 16)) over the word read unsigned. The double root of an integer below
    // 2^53 is within one of it, and the two steps put it right.
    const uint64_t input = static_cast<uint64_t>(static_cast<uint32_t>(x.raw)) << 16;
    // Both the word and its root fit a signed conversion, which takes one instruction.
    const double exact = static_cast<double>(static_cast<int64_t>(input));
    uint64_t root = static_cast<uint64_t>(static_cast<int64_t>(std::sqrt(exact)));
    if (root * root > input)
        --root;
    else if ((root + 1) * (root + 1) <= input)
        ++root;
    return Real::FromRaw(static_cast<int32_t>(root));
}

uint32_t u64_sqrt(uint64_t a)
{
    uint32_t c = static_cast<uint32_t>(a) >> 1;
    if (c == 0)
        return static_cast<uint32_t>(a);
    uint32_t n = 0;
    for (int iteration = 1; iteration <= 26; ++iteration) {
        // Above 2^32 an estimate can wrap to 0; the next step then ends at 0 instead of dividing by it.
        if (c == 0)
            return 0;
        n = static_cast<uint32_t>((a / c + c) >> 1);
        const uint32_t diff = c > n ? c - n : n - c;
        if (diff <= 1)
            break;
        c = n;
    }
    return n;
}

Real atan2(Real y, Real x)
{
    const double result = std::atan2(static_cast<double>(y.ToFloat()), static_cast<double>(x.ToFloat()));
    return Real::FromRaw(static_cast<int32_t>(result * 65536.0));
}

Real rand_real(Real lo, Real hi)
{
    const float r = static_cast<float>(std::rand());
    const Real t = Real::FromRaw(static_cast<int32_t>(r * (1.0f / 2147483648.0f) * 65536.0f));
    return lo + t * (hi - lo);
}

}  // namespace dv
