/*
 * Checks the polygon shape: how AddPoint drops points that are too close and caps the count, how
 * the bounding box grows, the even-odd point test, Move, Union and Draw. The helpers build shapes
 * through AddPoint in order, so every test goes through the same filter and cap that real callers
 * do. The box is read back through its four getters and compared exactly. The drawing tests render
 * under a GL fixture, capture the frame and probe pixels.
 */
#include "engine/core/Shape.h"

#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <initializer_list>

using dv::Real;
using dv::Shape;
using dv::Vector2;

namespace {

// Turns doubles into Reals so that cases read as plain numbers; fractional inputs such as 4.9 go
// through Real's own conversion.
Vector2 V(double x, double y) { return Vector2(Real(x), Real(y)); }

// Points are added one by one in list order, so a point too close to the one before it would be
// dropped here as well.
Shape Polygon(std::initializer_list<Vector2> points)
{
    Shape shape;
    for (const Vector2& p : points)
        shape.AddPoint(p);
    return shape;
}

struct Box { double x0, y0, x1, y1; };

// The box is given as min x, min y, max x, max y, and each bound must match exactly, with no
// tolerance.
void ExpectBox(const Shape& shape, Box box)
{
    EXPECT_EQ(shape.GetMinX(), Real(box.x0));
    EXPECT_EQ(shape.GetMinY(), Real(box.y0));
    EXPECT_EQ(shape.GetMaxX(), Real(box.x1));
    EXPECT_EQ(shape.GetMaxY(), Real(box.y1));
}

}  // namespace

TEST(Shape, PointsCloserThanTheSeparationInBothAxesAreIgnored)
{
    struct Case { const char* what; Vector2 next; int32_t count; };
    const Case kCases[] = {
        {"2.0 to the right", V(12, 20), 1},
        {"3.0 to the right", V(13, 20), 2},
        {"2.0 right and 5.0 up", V(12, 15), 2},
        {"2.99998 to the left", {Real(10) - Real::FromRaw(0x2FFFF), Real(20)}, 1},
        {"3.0 to the left", V(7, 20), 2},
        {"same point", V(10, 20), 1},
    };
    for (const Case& c : kCases) {
        Shape shape;
        shape.AddPoint(V(10, 20));
        shape.AddPoint(c.next);
        EXPECT_EQ(shape.GetPointCount(), c.count) << c.what;
    }
}

// The first point sets all four bounds to itself; (4,30) and (15,-2) then widen x to 4..15 and y
// to -2..30.
TEST(Shape, TheFirstPointSetsTheBoxAndLaterPointsWidenIt)
{
    Shape shape;
    shape.AddPoint(V(10, 20));
    ExpectBox(shape, {10, 20, 10, 20});
    shape.AddPoint(V(4, 30));
    shape.AddPoint(V(15, -2));
    ExpectBox(shape, {4, -2, 15, 30});
}

// The points are 3.0 apart, so none is filtered out; only the 501st is refused. Point 499 is 3*499
// = 1497, and the box stops there instead of reaching 1500, so a refused point does not widen the
// box.
TEST(Shape, HoldsAtMost500Points)
{
    Shape shape;
    for (int i = 0; i < 501; ++i)
        shape.AddPoint(V(3 * i, 0));
    EXPECT_EQ(shape.GetPointCount(), Shape::kMaxPoints);
    EXPECT_EQ(shape.GetPoint(499), V(1497, 0));
    ExpectBox(shape, {0, 0, 1497, 0});
}

// On the square, the left and bottom edges count as outside while the right and top edges count as
// inside. This matches counting only the edge crossings that lie strictly to the left. An empty
// shape contains nothing.
TEST(Shape, PointInShapeIsEvenOddWithOnlyCrossingsStrictlyLeftCounting)
{
    const Shape square = Polygon({V(0, 0), V(10, 0), V(10, 10), V(0, 10)});
    const Shape triangle = Polygon({V(0, 0), V(10, 0), V(0, 10)});
    struct Case { const char* what; const Shape& shape; Vector2 p; bool inside; };
    const Case kCases[] = {
        {"centre", square, V(5, 5), true},
        {"right of the box", square, V(15, 5), false},
        {"below the box", square, V(5, -1), false},
        {"on the right edge", square, V(10, 5), true},
        {"on the left edge", square, V(0, 5), false},
        {"on the top edge", square, V(5, 10), true},
        {"on the bottom edge", square, V(5, 0), false},
        {"inside the triangle", triangle, V(4, 4), true},
        {"in the box, beyond the diagonal", triangle, V(6, 6), false},
        {"just left of the diagonal", triangle, V(4.9, 5), true},
        {"empty shape", Shape(), V(0, 0), false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.shape.IsPointInShape(c.p), c.inside) << c.what;
}

// Moving by (20,0) shifts every point, but the box only grows to cover the new points (0..30) and
// keeps the old area. So (5,5) passes the box test yet fails the polygon test.
TEST(Shape, MoveShiftsThePointsAndOnlyWidensTheBox)
{
    Shape square = Polygon({V(0, 0), V(10, 0), V(10, 10), V(0, 10)});
    square.Move(V(0, 0), V(20, 0));
    EXPECT_EQ(square.GetPoint(0), V(20, 0));
    EXPECT_EQ(square.GetPoint(2), V(30, 10));
    ExpectBox(square, {0, 0, 30, 10});
    // The stale box still lets the box test pass where the shape no longer is.
    EXPECT_FALSE(square.IsPointInShape(V(5, 5)));
    EXPECT_TRUE(square.IsPointInShape(V(25, 5)));

    // An empty shape has no points to move, and its box stays at all zeros.
    Shape empty;
    empty.Move(V(0, 0), V(20, 5));
    EXPECT_EQ(empty.GetPointCount(), 0);
    ExpectBox(empty, {0, 0, 0, 0});
}

// Union keeps a's points that lie outside b, then b's points that lie outside a, each in its own
// order. Here (10,10) lies inside b and (5,5) lies inside a, so both are dropped, leaving 3 + 3
// points.
TEST(Shape, UnionKeepsThePointsOutsideTheOtherShapeInOrder)
{
    Shape a = Polygon({V(0, 0), V(10, 0), V(10, 10), V(0, 10)});
    const Shape b = Polygon({V(5, 5), V(15, 5), V(15, 15), V(5, 15)});
    a.Union(b);
    const Vector2 expected[] = {V(0, 0), V(10, 0), V(0, 10), V(15, 5), V(15, 15), V(5, 15)};
    ASSERT_EQ(a.GetPointCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(a.GetPoint(i), expected[i]) << i;
    ExpectBox(a, {0, 0, 15, 15});
}

// All three of inner's points lie inside outer, so they are all dropped, while all four of outer's
// points are added.
TEST(Shape, UnionOfAShapeInsideAnotherLeavesTheOuterOne)
{
    Shape inner = Polygon({V(4, 4), V(7, 4), V(7, 7)});
    const Shape outer = Polygon({V(0, 0), V(20, 0), V(20, 20), V(0, 20)});
    inner.Union(outer);
    EXPECT_EQ(inner.GetPointCount(), 4);
    ExpectBox(inner, {0, 0, 20, 20});

    Shape self = outer;
    // Of the first copy, (0,0), (20,0) and (0,20) lie on a bottom or left edge and count as
    // outside, while (20,20) does not. The same holds for the second copy, which gives 3 + 3 = 6.
    self.Union(outer);  // every point lies on an edge; the bottom and left ones count as outside
    EXPECT_EQ(self.GetPointCount(), 6);
}

// Each shape's 300 points are 3.0 apart on its own row, so a reaches 600 candidates and is cut off
// at 500. Index 499 is b's point 199, at 3*199 = 597. The box's x stays at a's 897, and y reaches
// 100 from the b points that were kept.
TEST(Shape, UnionStopsAt500Points)
{
    Shape a;
    Shape b;
    for (int i = 0; i < 300; ++i) {
        a.AddPoint(V(3 * i, 0));
        b.AddPoint(V(3 * i, 100));
    }
    a.Union(b);
    EXPECT_EQ(a.GetPointCount(), Shape::kMaxPoints);
    EXPECT_EQ(a.GetPoint(299), V(897, 0));
    EXPECT_EQ(a.GetPoint(300), V(0, 100));
    EXPECT_EQ(a.GetPoint(499), V(597, 100));
    ExpectBox(a, {0, 0, 897, 100});
}

namespace {

class ShapeDrawTest : public dvtest::GLFixture {};

// Searches the 3x3 block around a pixel, so that a one-pixel shift in how a line is drawn does not
// fail the probe.
bool IsNear(const dvtest::Frame& frame, int x, int y, dvtest::Rgba c)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (frame.At(x + dx, y + dy) == c)
                return true;
    return false;
}

}  // namespace

// The colour is given in GL fixed point, where 0x10000 is 1.0, so it is opaque blue. The probes
// sit at the midpoints of the four edges. Draw must leave the vertex array state disabled, and the
// centre must stay clear because only the outline is drawn.
TEST_F(ShapeDrawTest, OutlineIsAClosedLoopInTheCurrentColour)
{
    const Shape square = Polygon({V(50, 50), V(150, 50), V(150, 150), V(50, 150)});
    glColor4x(0, 0, 0x10000, 0x10000);
    square.Draw();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    const dvtest::Frame frame = Capture();

    EXPECT_TRUE(IsNear(frame, 100, 50, dvtest::kBlue));
    EXPECT_TRUE(IsNear(frame, 150, 100, dvtest::kBlue));
    EXPECT_TRUE(IsNear(frame, 100, 150, dvtest::kBlue));
    EXPECT_TRUE(IsNear(frame, 50, 100, dvtest::kBlue))
        << "the closing edge back to the first point";
    EXPECT_EQ(frame.At(100, 100), dvtest::kClear);
}

// A single point makes no line, so every pixel of the frame must still hold the clear colour.
TEST_F(ShapeDrawTest, ASinglePointDrawsNothing)
{
    const Shape dot = Polygon({V(100, 100)});
    dot.Draw();
    EXPECT_EQ(Capture().Count(dvtest::kClear), dvtest::Frame::kWidth * dvtest::Frame::kHeight);
}
