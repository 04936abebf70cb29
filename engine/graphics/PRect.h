#pragma once

#include <cstdint>

namespace dv {

// A whole-number point: a tile position or a shift in tiles.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

// A whole-number rectangle of tiles; x1 and y1 are exclusive, so x0 = x1 or y0 = y1 is empty.
struct PRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;

    bool operator==(const PRect& o) const
    {
        return x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1;
    }
    bool operator!=(const PRect& o) const { return !(*this == o); }

    // Queries
    bool IsEmpty() const { return x0 >= x1 || y0 >= y1; }
    int32_t Width() const { return x1 - x0; }
    int32_t Height() const { return y1 - y0; }

    // Overlap of this rectangle (a) with other (b). Overlapping: kept is the overlap, true is
    // returned, and unless kept is all of a, outA and outB cover a outside kept, inA and inB
    // cover b outside kept (both counts 2; 0 when kept is a). Apart: outA = a, inA = b, both
    // counts 1, false.
    bool Intersect(const PRect& other, PRect& kept, PRect& outA, PRect& outB, PRect& inA,
                   PRect& inB, int& outCount, int& inCount) const;

    // r less k (k inside r) as two bands, either possibly empty: first the full-width band
    // above k (or below it when k touches r's top), then the band left of k (or right of it
    // when k touches r's left side) over the rows the first band leaves.
    static void FindOutsideRegions(const PRect& r, const PRect& k, PRect& first, PRect& second);

    // A self-check of Intersect on fixed pairs whose results are discarded.
    static void Test();
    static void DoTest(const PRect& a, const PRect& b);
};

}  // namespace dv
