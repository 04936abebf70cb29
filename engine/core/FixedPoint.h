#pragma once

#include <cstdint>

namespace dv {

// Signed 16.16 fixed point in one 32-bit word: the engine's only number type on per-frame paths.
// Every result is bit-exact: products and quotients round toward minus infinity and keep their
// low 32 bits, sums wrap.
template <typename Base, int FracBits>
struct FixedPoint {
    static_assert(FracBits == 16, "the engine uses 16.16 only");

    int32_t raw = 0;

    // Construction
    constexpr FixedPoint() = default;
    constexpr FixedPoint(int n) : raw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16)) {}
    constexpr FixedPoint(long n) : raw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16)) {}
    constexpr FixedPoint(unsigned n) : raw(static_cast<int32_t>(n << 16)) {}
    constexpr FixedPoint(unsigned long n) : raw(static_cast<int32_t>(static_cast<uint32_t>(n) << 16)) {}
    constexpr FixedPoint(float v) : raw(Truncate(static_cast<double>(v * 65536.0f))) {}
    constexpr FixedPoint(double v) : raw(Truncate(v * 65536.0)) {}

    static constexpr FixedPoint FromRaw(int32_t r) { FixedPoint f; f.raw = r; return f; }

    // Conversion
    constexpr int32_t ToInt() const { return raw >> 16; }  // toward minus infinity: -0.5 gives -1
    constexpr float ToFloat() const { return static_cast<float>(raw) * (1.0f / 65536.0f); }

    // Arithmetic
    constexpr FixedPoint operator-() const { return FromRaw(Wrap(-static_cast<int64_t>(raw))); }
    constexpr FixedPoint operator+(FixedPoint b) const { return FromRaw(Wrap(int64_t(raw) + b.raw)); }
    constexpr FixedPoint operator-(FixedPoint b) const { return FromRaw(Wrap(int64_t(raw) - b.raw)); }
    constexpr FixedPoint operator*(FixedPoint b) const { return FromRaw(Wrap((int64_t(raw) * b.raw) >> 16)); }
    constexpr FixedPoint operator/(FixedPoint b) const { return FromRaw(Divide(raw, b.raw)); }

    constexpr FixedPoint& operator+=(FixedPoint b) { return *this = *this + b; }
    constexpr FixedPoint& operator-=(FixedPoint b) { return *this = *this - b; }
    constexpr FixedPoint& operator*=(FixedPoint b) { return *this = *this * b; }
    constexpr FixedPoint& operator/=(FixedPoint b) { return *this = *this / b; }

    // Comparison
    constexpr bool operator==(FixedPoint b) const { return raw == b.raw; }
    constexpr bool operator!=(FixedPoint b) const { return raw != b.raw; }
    constexpr bool operator<(FixedPoint b) const { return raw < b.raw; }
    constexpr bool operator<=(FixedPoint b) const { return raw <= b.raw; }
    constexpr bool operator>(FixedPoint b) const { return raw > b.raw; }
    constexpr bool operator>=(FixedPoint b) const { return raw >= b.raw; }

private:
    static constexpr int32_t Wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

    // Toward zero. A value outside the word saturates and NaN gives 0, as the target's own
    // float-to-integer conversion does; a plain cast would be undefined there.
    static constexpr int32_t Truncate(double scaled)
    {
        if (!(scaled == scaled))
            return 0;
        if (scaled >= 2147483648.0)
            return INT32_MAX;
        if (scaled <= -2147483649.0)
            return INT32_MIN;
        return static_cast<int32_t>(scaled);
    }

    // (a << 32) / b truncated, then >> 16. A zero divisor saturates with the dividend's sign
    // (0 / 0 is 0), and INT64_MIN / -1 keeps its wrapped low bits instead of trapping. A zero
    // dividend, as the z of most vectors is, needs no division.
    static constexpr int32_t Divide(int32_t a, int32_t b)
    {
        if (a == 0)
            return 0;
        if (b == 0)
            return a > 0 ? INT32_MAX : (a < 0 ? INT32_MIN : 0);
        const int64_t dividend = static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(a)) << 32);
        const int64_t q = (b == -1) ? static_cast<int64_t>(0 - static_cast<uint64_t>(dividend)) : dividend / b;
        return Wrap(q >> 16);
    }
};

using Real = FixedPoint<long, 16>;
static_assert(sizeof(Real) == 4, "records and vertex arrays hold Reals as one 32-bit word");

constexpr Real kRealOne = Real::FromRaw(0x10000);
constexpr Real kRealHalf = Real::FromRaw(0x8000);
constexpr Real kRealEpsilon = Real::FromRaw(1);

// Small helpers: one home, one meaning per name.
constexpr Real Abs(Real v) { return v < Real() ? -v : v; }  // Abs of -32768.0 is itself
constexpr Real Half(Real v) { return Real::FromRaw(v.raw >> 1); }  // toward minus infinity
constexpr Real Clamp(Real v, Real lo, Real hi) { return v < lo ? lo : (hi < v ? hi : v); }
constexpr Real Clamp01(Real v) { return Clamp(v, Real(), kRealOne); }
// v / 2 toward zero, as an integer division of the raw word: -1.5 gives -0.75, and the raw -3
// gives -1 where Half gives -2.
constexpr Real HalfTowardZero(Real v) { return Real::FromRaw(v.raw / 2); }
// (a + b) / 2 toward minus infinity, without the sum leaving the word.
constexpr Real Midpoint(Real a, Real b) { return Real::FromRaw(static_cast<int32_t>((int64_t(a.raw) + b.raw) >> 1)); }

// Whole numbers. ToInt is the plain one: the integer part toward minus infinity.
// The value without its fraction, toward minus infinity: -0.25 gives -1.0.
constexpr Real Floor(Real v)
{
    return Real::FromRaw(static_cast<int32_t>(static_cast<uint32_t>(v.raw) & 0xFFFF0000u));
}
// Whole pixels of a size that may have come out negative: ToInt, but 0 below zero.
constexpr uint32_t WholePixelsOrZero(Real v) { return v < Real() ? 0u : static_cast<uint32_t>(v.ToInt()); }
// Whole units between a and b, the difference taken in 64 bits so that it never wraps:
// 0 to 65535. (Floor(Abs(b - a)) is the same distance wrapped in 16.16.)
constexpr int32_t WholeDistance(Real a, Real b)
{
    const int64_t d = int64_t(b.raw) - a.raw;
    return static_cast<int32_t>((d < 0 ? -d : d) >> 16);
}
// Whole-pixel snapping of the screen mappings, the 2D camera and text: ToInt, and one further
// down for a negative value whose raw fraction has bit 15 set (-1.75 gives -2.0, -1.25 gives
// -3.0). Drawing relies on this exact shift, so negative values do not round to the nearest pixel.
constexpr Real SnapToPixel(Real v)
{
    const int32_t n = v.ToInt();
    return Real(v.raw < 0 && (v.raw & 0x8000) != 0 ? n - 1 : n);
}

// Trigonometry in degrees (atan2 alone answers in radians) and roots.
Real sin(Real degrees);
Real cos(Real degrees);
Real tan(Real degrees);
Real sec(Real degrees);
Real csc(Real degrees);
Real cot(Real degrees);
Real sqrt(Real x);
uint32_t u64_sqrt(uint64_t a);
Real atan2(Real y, Real x);
Real rand_real(Real lo, Real hi);

}  // namespace dv
