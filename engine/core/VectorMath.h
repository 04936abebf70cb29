#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {
namespace detail {

// The size of a raw word, exact even for the most negative one.
inline uint32_t RawSize(Real r)
{
    const uint32_t u = static_cast<uint32_t>(r.raw);
    return r.raw < 0 ? 0u - u : u;
}

// The square of the integer part (rounded toward minus infinity), for the lengths of large vectors.
inline int64_t WholeSquare(Real r)
{
    const int64_t whole = r.ToInt();
    return whole * whole;
}

// The integer root of a sum of whole squares as a Real; the fraction is lost and a root of
// 32768 or more wraps like any other overflow.
inline Real WholeLength(int64_t sumOfSquares)
{
    const uint32_t root = u64_sqrt(static_cast<uint64_t>(sumOfSquares));
    return Real(root);
}

// sqrt(sum) >= length, without the root: sqrt takes the floor of the root of the raw word
// (read unsigned) shifted up by 16, which reaches length.raw exactly when the shifted word
// reaches its square.
inline bool RootReaches(Real sum, Real length)
{
    if (length < Real())
        return true;
    const uint64_t shifted = static_cast<uint64_t>(static_cast<uint32_t>(sum.raw)) << 16;
    const uint64_t bound = static_cast<uint64_t>(length.raw);
    return bound * bound <= shifted;
}

}  // namespace detail
}  // namespace dv
