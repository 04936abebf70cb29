/*
 * Splits two tile rectangles into their overlap and the parts of each that lie outside it.
 * Intersect finds the overlap and hands each rectangle to FindOutsideRegions, which cuts it into a
 * horizontal band and a vertical band beside the overlap. Test runs Intersect on fixed pairs.
 */
#include "engine/graphics/PRect.h"

#include <algorithm>

namespace dv {

bool PRect::Intersect(const PRect& other, PRect& kept, PRect& outA, PRect& outB, PRect& inA,
                      PRect& inB, int& outCount, int& inCount) const
{
    const PRect& a = *this;
    const PRect& b = other;
    // The comparisons are strict, so rectangles that only share an edge, such as {0,0,10,10} and
    // {10,0,20,10}, count as apart.
    if (!(a.x0 < b.x1 && a.y0 < b.y1 && b.x0 < a.x1 && b.y0 < a.y1)) {
        outA = a;
        inA = b;
        outCount = 1;
        inCount = 1;
        return false;
    }
    kept = PRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                 std::min(a.y1, b.y1)};
    if (kept == a) {
        outCount = 0;
        inCount = 0;
        return true;
    }
    // For example, with a {0,0,10,10} and b {5,5,15,15}, kept is {5,5,10,10}. Then a gives
    // {0,0,10,5} and {0,5,5,10}, and b gives {5,10,15,15} and {10,5,15,10}.
    FindOutsideRegions(a, kept, outA, outB);
    FindOutsideRegions(b, kept, inA, inB);
    outCount = 2;
    inCount = 2;
    return true;
}

void PRect::FindOutsideRegions(const PRect& r, const PRect& k, PRect& first, PRect& second)
{
    int32_t restY0 = r.y0;
    int32_t restY1 = r.y1;
    if (r.y0 < k.y0) {
        first = PRect{r.x0, r.y0, r.x1, k.y0};
        restY0 = k.y0;
    } else {
        first = PRect{r.x0, k.y1, r.x1, r.y1};
        restY1 = k.y1;
    }
    if (r.x0 < k.x0)
        second = PRect{r.x0, restY0, k.x0, restY1};
    else
        second = PRect{k.x1, restY0, r.x1, restY1};
}

void PRect::Test()
{
    const PRect square{0, 0, 10, 10};
    const PRect shifted{5, 5, 15, 15};
    const PRect right{5, 0, 15, 10};
    const PRect below{0, 5, 10, 15};
    DoTest(square, square);
    DoTest(square, shifted);
    DoTest(shifted, square);
    DoTest(right, below);
    DoTest(below, right);
    DoTest(square, PRect{20, 20, 30, 30});
    DoTest(PRect{0, 0, 100, 100}, PRect{25, 25, 75, 75});
}

void PRect::DoTest(const PRect& a, const PRect& b)
{
    PRect kept, outA, outB, inA, inB;
    int outCount = 0;
    int inCount = 0;
    a.Intersect(b, kept, outA, outB, inA, inB, outCount, inCount);
}

}  // namespace dv
