#include "engine/physics/SweepPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using dv::Real;
using dv::SweepPass;

// A pass whose grid is fitted to hulls standing between y 0 and 240.
SweepPass FittedToTheScreen()
{
    SweepPass pass;
    pass.Bands(Real(0), Real(8));
    pass.Bands(Real(232), Real(240));
    pass.Begin();
    return pass;
}

// The sweep's y test: touching is apart.
bool Overlap(Real minA, Real maxA, Real minB, Real maxB) { return minA < maxB && minB < maxA; }

TEST(SweepPassTest, IntervalsThatOverlapShareABandWhereverTheyLie)
{
    SweepPass pass = FittedToTheScreen();
    std::mt19937 random(7);
    // Raw ends over the whole range, most near the screen, some of them far beyond the grid, wide
    // or turned round (min below max).
    const auto end = [&]() {
        switch (random() % 4) {
        case 0: return Real::FromRaw(static_cast<int32_t>(random()));
        case 1: return Real::FromRaw(static_cast<int32_t>(random() % (4000u << 16)) - (2000 << 16));
        default: return Real::FromRaw(static_cast<int32_t>(random() % (300u << 16)) - (30 << 16));
        }
    };
    int overlapping = 0;
    for (int i = 0; i < 200000; ++i) {
        const Real minA = end();
        const Real maxA = random() % 8 == 0 ? end() : minA + Real::FromRaw(static_cast<int32_t>(random() % (20u << 16)));
        const Real minB = end();
        const Real maxB = random() % 8 == 0 ? end() : minB + Real::FromRaw(static_cast<int32_t>(random() % (20u << 16)));
        const SweepPass::BandSet a = pass.Bands(minA, maxA);
        const SweepPass::BandSet b = pass.Bands(minB, maxB);
        ASSERT_NE(a, 0u) << minA.raw << " " << maxA.raw;
        if (!Overlap(minA, maxA, minB, maxB))
            continue;
        ++overlapping;
        ASSERT_NE(a & b, 0u) << minA.raw << " " << maxA.raw << " / " << minB.raw << " " << maxB.raw;
    }
    EXPECT_GT(overlapping, 10000);
}

TEST(SweepPassTest, TheEndsOfTheRangeAndOneRawApart)
{
    SweepPass pass = FittedToTheScreen();
    const Real lowest = Real::FromRaw(INT32_MIN);
    const Real highest = Real::FromRaw(INT32_MAX);
    EXPECT_EQ(pass.Bands(lowest, highest), ~SweepPass::BandSet(0));
    EXPECT_NE(pass.Bands(lowest, lowest) & pass.Bands(lowest, Real(-32000)), 0u);
    EXPECT_NE(pass.Bands(highest, highest) & pass.Bands(Real(32000), highest), 0u);
    // Across the edge of a band: a band is a whole number of pixels.
    EXPECT_NE(pass.Bands(Real(15), Real(16)) & pass.Bands(Real(16) - Real::FromRaw(1), Real(17)), 0u);
}

TEST(SweepPassTest, HullsApartOnTheScreenShareNoBand)
{
    SweepPass pass = FittedToTheScreen();
    EXPECT_EQ(pass.Bands(Real(0), Real(8)) & pass.Bands(Real(100), Real(108)), 0u);
    EXPECT_EQ(pass.Bands(Real(20), Real(30)) & pass.Bands(Real(224), Real(240)), 0u);
    // The grid follows the hulls: fitted to a taller level, its bands are coarser but still part
    // hulls far apart.
    pass.Bands(Real(-1000), Real(0));
    pass.Bands(Real(1000), Real(1010));
    pass.Begin();
    EXPECT_EQ(pass.Bands(Real(-1000), Real(-990)) & pass.Bands(Real(500), Real(510)), 0u);
}

}  // namespace
