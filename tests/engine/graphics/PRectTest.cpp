#include "engine/graphics/PRect.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using dv::PRect;

namespace dv {
std::ostream& operator<<(std::ostream& out, const PRect& r)
{
    return out << "(" << r.x0 << ", " << r.y0 << ", " << r.x1 << ", " << r.y1 << ")";
}
}  // namespace dv

namespace {

// Tiles of r, as a bit per tile of a 40 x 40 area starting at (-20, -20).
struct TileSet {
    bool tiles[40][40] = {};

    void Add(const PRect& r, int& overlaps)
    {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x) {
                bool& tile = tiles[y + 20][x + 20];
                overlaps += tile ? 1 : 0;
                tile = true;
            }
    }
    bool operator==(const TileSet& o) const
    {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (tiles[y][x] != o.tiles[y][x])
                    return false;
        return true;
    }
};

}  // namespace

TEST(PRectTest, IntersectSplitsTwoOverlappingRegionsIntoTheOverlapAndTheirOwnBands)
{
    struct Case {
        PRect a, b;
        bool overlap;
        PRect kept;
        int count;
    };
    const Case kCases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 10, 10}, 0},
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, 2},
        {{5, 5, 15, 15}, {0, 0, 10, 10}, true, {5, 5, 10, 10}, 2},
        {{5, 0, 15, 10}, {0, 5, 10, 15}, true, {5, 5, 10, 10}, 2},
        {{0, 5, 10, 15}, {5, 0, 15, 10}, true, {5, 5, 10, 10}, 2},
        {{0, 0, 10, 10}, {3, 0, 13, 10}, true, {3, 0, 10, 10}, 2},   // a scroll right
        {{0, 0, 10, 10}, {0, -4, 10, 6}, true, {0, 0, 10, 6}, 2},    // a scroll up
        {{-12, -10, 0, 0}, {-1, -1, 11, 9}, true, {-1, -1, 0, 0}, 2},  // the first update
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {}, 1},             // touching is apart
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false, {}, 1},
    };
    for (const Case& c : kCases) {
        PRect kept, outA, outB, inA, inB;
        int outCount = -1, inCount = -1;
        EXPECT_EQ(c.a.Intersect(c.b, kept, outA, outB, inA, inB, outCount, inCount), c.overlap)
            << c.a << c.b;
        EXPECT_EQ(outCount, c.count) << c.a << c.b;
        EXPECT_EQ(inCount, c.count) << c.a << c.b;
        if (!c.overlap) {
            EXPECT_EQ(outA, c.a);
            EXPECT_EQ(inA, c.b);
            continue;
        }
        EXPECT_EQ(kept, c.kept) << c.a << c.b;
        if (c.count == 0)
            continue;
        // The bands and the overlap tile each rectangle exactly once.
        for (const auto& [whole, first, second] :
             {std::make_tuple(c.a, outA, outB), std::make_tuple(c.b, inA, inB)}) {
            TileSet expected, pieces;
            int overlaps = 0;
            expected.Add(whole, overlaps);
            pieces.Add(kept, overlaps);
            pieces.Add(first, overlaps);
            pieces.Add(second, overlaps);
            EXPECT_EQ(overlaps, 0) << whole << first << second;
            EXPECT_TRUE(pieces == expected) << whole << first << second;
        }
    }
}

TEST(PRectTest, FindOutsideRegionsTakesTheFullWidthBandFirst)
{
    struct Case {
        PRect r, k, first, second;
    };
    const Case kCases[] = {
        // k in the bottom-right corner: the band above, then the band left of k.
        {{0, 0, 10, 10}, {4, 3, 10, 10}, {0, 0, 10, 3}, {0, 3, 4, 10}},
        // k in the top-left corner: the band below, then the band right of k.
        {{0, 0, 10, 10}, {0, 0, 6, 7}, {0, 7, 10, 10}, {6, 0, 10, 7}},
        // Only a horizontal difference: the first band is empty.
        {{0, 0, 10, 10}, {2, 0, 10, 10}, {0, 10, 10, 10}, {0, 0, 2, 10}},
        // Only a vertical difference: the second band is empty.
        {{0, 0, 10, 10}, {0, 0, 10, 8}, {0, 8, 10, 10}, {10, 0, 10, 8}},
    };
    for (const Case& c : kCases) {
        PRect first, second;
        PRect::FindOutsideRegions(c.r, c.k, first, second);
        EXPECT_EQ(first, c.first) << c.r << c.k;
        EXPECT_EQ(second, c.second) << c.r << c.k;
    }
}
