#pragma once

#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// Model vertices carry their normal as one byte that indexes this table of unit normals (the
// vertices of an icosahedron subdivided twice, in the order model files were made with), in
// 16.16. Constant from start-up on; only indices 0 to 161 exist, which model loading checks.
constexpr uint32_t kNormalCount = 162;
extern const Vector3 g_NormalTable[kNormalCount];

// The index of the entry with the largest positive dot product with the direction; ties keep
// the lower index, and a direction no entry points along at all (the zero vector) gives 0.
// The direction need not be of unit length.
uint8_t VectorToIndex(const Vector3& direction);

}  // namespace dv
