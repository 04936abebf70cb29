/*
 * Tests the fixed-point normal table and VectorToIndex. Chosen rows are compared bit for bit,
 * every row is checked for unit length, and lookups are checked for picking the nearest entry,
 * preferring the lower index on ties, and mapping each entry back to itself.
 */
#include "engine/model/NormalTable.h"

#include "tests/engine/model/ModelTestUtil.h"

#include <gtest/gtest.h>

using dv::g_NormalTable;
using dv::VectorToIndex;
using dvtest::V;

namespace {

// Builds a vector straight from raw words, so the expected rows match exactly, with no rounding
// from a double conversion.
dv::Vector3 Raw(int32_t x, int32_t y, int32_t z)
{
    return dv::Vector3(dv::Real::FromRaw(x), dv::Real::FromRaw(y), dv::Real::FromRaw(z));
}

}  // namespace

TEST(NormalTableTest, TellingRowsHoldThePublishedNormalsCutTowardZero)
{
    struct Case {
        uint32_t    index;
        dv::Vector3 normal;
    };
    // Six axis rows plus two off-axis rows (0 and 161).
    const Case kCases[] = {
        {0, Raw(-34454, 0, 55748)},  {5, Raw(0, 0, 65536)},    {32, Raw(0, 65536, 0)},
        {52, Raw(65536, 0, 0)},      {84, Raw(0, 0, -65536)},  {104, Raw(0, -65536, 0)},
        {143, Raw(-65536, 0, 0)},    {161, Raw(-45101, -38521, -27874)},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(g_NormalTable[c.index], c.normal) << "entry " << c.index;
}

TEST(NormalTableTest, EveryEntryIsOfUnitLengthWithinTheCut)
{
    for (uint32_t i = 0; i < dv::kNormalCount; ++i) {
        const dv::Vector3& n = g_NormalTable[i];
        // This is the squared length, which is near 1 exactly when the length is.
        const double length = n.x.ToFloat() * n.x.ToFloat() + n.y.ToFloat() * n.y.ToFloat() + n.z.ToFloat() * n.z.ToFloat();
        EXPECT_NEAR(length, 1.0, 1e-4) << "entry " << i;
    }
}

TEST(NormalTableTest, VectorToIndexFindsTheNearestEntryAndKeepsTheLowerIndexOnTies)
{
    struct Case {
        dv::Vector3 direction;
        uint8_t     index;
    };
    const Case kCases[] = {
        {V(0, 0, 0), 0},     // no positive dot product at all
        {V(0, 0, 1), 5},   {V(1, 0, 0), 52},  {V(0, -1, 0), 104},
        {V(0, 0, 40), 5},  // the length does not matter
        {V(1, 1, 0), 42},  // 42 and 43 tie
        {V(0, 1, 1), 7},   // 7 and 8 tie
        {V(1, 0, 1), 49},  // 49 and 59 tie
    };
    for (const Case& c : kCases)
        EXPECT_EQ(VectorToIndex(c.direction), c.index) << ::testing::PrintToString(c.direction);
}

// An entry can only yield its own index if no lower-indexed entry is equal to it, since a tie
// would keep the lower index.
TEST(NormalTableTest, EveryEntryGivenAsTheDirectionYieldsItsOwnIndex)
{
    for (uint32_t i = 0; i < dv::kNormalCount; ++i)
        EXPECT_EQ(VectorToIndex(g_NormalTable[i]), i);
}
