/*
 * Tests the engine that keeps drawables in a depth-ordered list, updates them, culls them against
 * a rectangle, draws them and finds them by point. ProbeRect drawables log "U:", "D:" or "X:" plus
 * their name into a shared log when they are updated, drawn or unloaded instead of drawn, so the
 * log shows the order the engine visited them. Update walks the list nearest first and Draw walks
 * it farthest first. Adding inserts by whole depth, and Update re-sorts by exact depth while
 * keeping equal depths in their order. Other tests compare rendered frames and check the GL state
 * after drawing.
 */
#include "engine/graphics/AnimationEngine.h"

#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RectAnimation.h"
#include "tests/engine/graphics/TestDrawables.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dv::AnimationEngine;
using dv::Real;
using dv::Vector2;
using dvtest::ProbeRect;
using dvtest::Rgba;
using namespace dvtest::palette;

using Log = std::vector<std::string>;

class AnimationEngineTest : public dvtest::GLFixture {
protected:
    // A 10 x 10 probe at (x, 0) named after its depth, logging into m_log.
    ProbeRect& Probe(const char* name, Real depth, int x = 0)
    {
        // Each probe lives on the heap, so the returned reference and the raw pointer the engine
        // holds stay valid when the vector grows.
        m_probes.push_back(std::make_unique<ProbeRect>(name, x, 0, x + 10, 10, depth, &m_log));
        return *m_probes.back();
    }

    // The drawables the engine drew, in drawing order.
    Log DrawOrder()
    {
        // The log is cleared first, so it holds only this Draw's entries.
        m_log.clear();
        m_engine.Draw();
        return m_log;
    }

    static std::unique_ptr<ProbeRect> Square(const char* name, int x0, int y0, int size,
                                             Real depth, Rgba c)
    {
        auto rect = std::make_unique<ProbeRect>(name, x0, y0, x0 + size, y0 + size, depth);
        rect->SetColor(dv::Vector3(Real(c.r / 255), Real(c.g / 255), Real(c.b / 255)));
        return rect;
    }

    AnimationEngine                         m_engine;
    // Every probe made through Probe appends to this one log.
    Log                                     m_log;
    std::vector<std::unique_ptr<ProbeRect>> m_probes;
};

TEST_F(AnimationEngineTest, AddingListsByWholeDepthAndDrawingGoesFromTheFarthest)
{
    struct Case {
        const char* what;
        std::vector<Real> listed;  // added first, in this order
        Real added;
        Log drawn;  // after adding, before any update
        Log drawnAfterUpdate;
    };
    // The new drawable's depth rounded down is compared with each listed drawable's exact depth,
    // and it goes before the first one that is strictly deeper. For example, 1.5 keys on 1; 1 is
    // not below 1.25, so it goes first, giving the list 1.5, 1.25, 2, which draws as 2, 1.25, 1.5.
    const Case kCases[] = {
        {"3, 1, 2 sort on insertion", {Real(3), Real(1)}, Real(2),
         {"D:3", "D:2", "D:1"}, {"D:3", "D:2", "D:1"}},
        {"1.5 goes before 2 (its key 1 is not deeper than 1)", {Real(1), Real(2)}, Real(1.5),
         {"D:2", "D:1.5", "D:1"}, {"D:2", "D:1.5", "D:1"}},
        {"1.5 goes before 1.25 until the next update", {Real(1.25), Real(2)}, Real(1.5),
         {"D:2", "D:1.25", "D:1.5"}, {"D:2", "D:1.5", "D:1.25"}},
        {"-0.5 keys on -1 and goes before -0.75", {Real(-0.75), Real(0)}, Real(-0.5),
         {"D:0", "D:-0.75", "D:-0.5"}, {"D:0", "D:-0.5", "D:-0.75"}},
    };
    // Turns a depth into a short name, for example 1.5 gives "1.500000", then "1.5", while 3 gives
    // "3.000000", then "3.", then "3", and 0 gives "0".
    auto name = [](Real depth) {
        std::string text = std::to_string(depth.ToFloat());
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    // Each case uses its own engine and probes, but all of them log into m_log, which is cleared
    // before each Draw.
    for (const Case& c : kCases) {
        AnimationEngine engine;
        std::vector<std::unique_ptr<ProbeRect>> probes;
        for (Real depth : c.listed)
            probes.push_back(std::make_unique<ProbeRect>(name(depth), 0, 0, 1, 1, depth, &m_log));
        probes.push_back(std::make_unique<ProbeRect>(name(c.added), 0, 0, 1, 1, c.added, &m_log));
        for (auto& probe : probes)
            engine.AddAnimation(probe.get());

        m_log.clear();
        engine.Draw();
        EXPECT_EQ(m_log, c.drawn) << c.what;
        // Update re-sorts by exact depth, which repairs the order of the third and fourth cases.
        engine.Update(0);
        m_log.clear();
        engine.Draw();
        EXPECT_EQ(m_log, c.drawnAfterUpdate) << c.what;
    }
}

TEST_F(AnimationEngineTest, EqualDepthsKeepTheirOrderThroughEveryUpdate)
{
    ProbeRect& a = Probe("a", Real(2));
    ProbeRect& b = Probe("b", Real(2));
    ProbeRect& c = Probe("c", Real(2));
    ProbeRect& far = Probe("far", Real(3));
    for (ProbeRect* p : {&far, &a, &b, &c})
        m_engine.AddAnimation(p);

    m_log.clear();
    // Far was added first but keys on 3, so a, b and c each went before it. Update runs from the
    // nearest, with equal depths in the order they were added.
    m_engine.Update(16);
    EXPECT_EQ(m_log, (Log{"U:a", "U:b", "U:c", "U:far"}));

    // Moving the far one to the front and back again reorders only it.
    far.m_position.z = Real(1);
    m_log.clear();
    m_engine.Update(16);
    // Re-sorting moves only far, because the sort keeps the relative order of the depth-2 entries.
    EXPECT_EQ(m_log, (Log{"U:far", "U:a", "U:b", "U:c"}));
    far.m_position.z = Real(2);
    m_engine.Update(16);
    // Back at depth 2, far keeps its place at the front of the list among equal depths, so it is
    // drawn last.
    EXPECT_EQ(DrawOrder(), (Log{"D:c", "D:b", "D:a", "D:far"}));
}

TEST_F(AnimationEngineTest, AHiddenDrawableIsUpdatedButNeitherDrawnNorUnloaded)
{
    ProbeRect& shown = Probe("shown", Real(1));
    ProbeRect& hidden = Probe("hidden", Real(2));
    hidden.m_visible = false;
    hidden.m_position.x = Real(5000);  // off screen too: still not unloaded
    m_engine.AddAnimation(&shown);
    m_engine.AddAnimation(&hidden);

    m_engine.Update(10);
    EXPECT_EQ(m_log, (Log{"U:shown", "U:hidden"}));
    // The hidden probe logs neither "D:" nor "X:", so hiding skips the cull test as well as
    // drawing.
    EXPECT_EQ(DrawOrder(), (Log{"D:shown"}));
}

TEST_F(AnimationEngineTest, OnlyDrawablesWhollyOutsideTheCullRectangleAreUnloadedInsteadOfDrawn)
{
    struct Case {
        const char* what;
        int x0, y0;  // of a 10 x 10 probe; the cull rectangle is (100, 100) to (200, 200)
        bool drawn;
    };
    // The cull edges count as inside: the 10 x 10 probe from 90 to 100 touches the left edge at
    // 100 and is drawn, while the one from 89 to 99 is unloaded.
    const Case kCases[] = {
        {"inside", 120, 120, true},
        {"touching the left edge", 90, 150, true},
        {"touching the bottom-right corner", 200, 200, true},
        {"one step left of the left edge", 89, 150, false},
        {"below", 150, 211, false},
    };
    for (const Case& c : kCases) {
        ProbeRect probe("p", c.x0, c.y0, c.x0 + 10, c.y0 + 10, Real(1), &m_log);
        AnimationEngine engine;
        // The cull rectangle is replaced here, so the cases do not depend on its default.
        engine.m_cullRect = {Real(100), Real(100), Real(200), Real(200)};
        engine.AddAnimation(&probe);
        m_log.clear();
        engine.Draw();
        // Each probe logs exactly one entry per Draw: drawn or unloaded.
        EXPECT_EQ(m_log, Log{c.drawn ? "D:p" : "X:p"}) << c.what;
    }
}

TEST_F(AnimationEngineTest, TheDefaultCullRectangleKeepsFarAwayDrawablesOnScreen)
{
    ProbeRect& wide = Probe("wide", Real(1), 20000);
    ProbeRect& gone = Probe("gone", Real(1), 32001);
    m_engine.AddAnimation(&wide);
    m_engine.AddAnimation(&gone);
    // Both keep depth 1 and wide was added first, so the list is wide, gone and drawing visits
    // gone first. The default right cull edge therefore lies at 20000 or beyond and below 32001.
    EXPECT_EQ(DrawOrder(), (Log{"X:gone", "D:wide"}));
}

TEST_F(AnimationEngineTest, TheNearerOfTwoOverlappingDrawablesShowsAndIsFound)
{
    for (bool depthTest : {true, false}) {
        for (bool nearFirst : {true, false}) {
            // Each combination starts from a reset GL state with the projection set again, so one
            // case's drawing cannot affect the next.
            m_gl.ResetState();
            dvtest::GLContext::ProjectVirtualPixels();
            auto nearRect = Square("near", 40, 40, 40, Real(1), kRed);
            auto farRect = Square("far", 60, 60, 40, Real(2), kBlue);
            AnimationEngine engine;
            engine.m_depthTest = depthTest;
            engine.AddAnimation(nearFirst ? nearRect.get() : farRect.get());
            engine.AddAnimation(nearFirst ? farRect.get() : nearRect.get());
            engine.Update(16);
            engine.Draw();

            const dvtest::Frame frame = Capture();
            const std::string what = std::string(depthTest ? "depth test" : "no depth test") +
                                     (nearFirst ? ", near added first" : ", far added first");
            // Near spans 40 to 80 and far spans 60 to 100. The overlap from 60 to 80 shows near
            // with or without the depth test, whatever the add order, because drawing goes
            // farthest first.
            EXPECT_TRUE(frame.IsFilled(60, 60, 80, 80, kRed)) << what;
            EXPECT_TRUE(frame.IsFilled(80, 80, 100, 100, kBlue)) << what;
            EXPECT_EQ(frame.At(30, 30), kClear) << what;
            for (bool bounds : {true, false}) {
                // Both the bounds test and the exact test return the nearest drawable under the
                // point, and null where nothing is.
                EXPECT_EQ(engine.FindAnimation(Vector2(Real(70), Real(70)), bounds), nearRect.get());
                EXPECT_EQ(engine.FindAnimation(Vector2(Real(90), Real(90)), bounds), farRect.get());
                EXPECT_EQ(engine.FindAnimation(Vector2(Real(30), Real(30)), bounds), nullptr);
            }
        }
    }
}

TEST_F(AnimationEngineTest, FindAnimationSortsFirstAndTestsHiddenDrawablesToo)
{
    auto a = Square("a", 0, 0, 50, Real(1), kRed);
    auto b = Square("b", 0, 0, 50, Real(2), kBlue);
    m_engine.AddAnimation(a.get());
    m_engine.AddAnimation(b.get());
    b->m_position.z = Real(0.5);
    b->m_visible = false;
    // B was moved in front after being added and before any update, and it is hidden, yet it is
    // found. So FindAnimation orders by current depth itself and does not skip invisible
    // drawables.
    EXPECT_EQ(m_engine.FindAnimation(Vector2(Real(10), Real(10)), false), b.get());
}

TEST_F(AnimationEngineTest, DrawingLeavesDepthAndAlphaTestsOffAndNoTextureBoundForTheNextFrame)
{
    dv::GLTexture texture;
    dvtest::MakeFourColourTexture(texture);
    dvtest::TexturedSquare square(texture, 0, 0, 20, Real(1));
    m_engine.AddAnimation(&square);
    m_engine.Draw();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    // The texture class keeps its own record of the bound texture, and it must be cleared too, or
    // the next frame could skip binding.
    EXPECT_EQ(dv::GLTexture::GetBoundTexture(), 0u);
    EXPECT_EQ(PixelAt(5, 5), kRed);

    // The next frame binds the texture again.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_engine.Draw();
    // A pixel that shows the texture in the second frame proves the texture was bound again.
    EXPECT_EQ(PixelAt(15, 15), kWhite);
}

// Textured squares batched by the engine, with a rectangle between them that cannot batch, give
// the frame that drawing each of them straight away from the farthest gives.
TEST_F(AnimationEngineTest, TheBufferedPathDrawsTheSamePixelsAsImmediateDrawing)
{
    dv::GLTexture texture;
    dvtest::MakeFourColourTexture(texture);
    dvtest::TexturedSquare back(texture, 10, 10, 60, Real(3));
    dvtest::TexturedSquare front(texture, 50, 50, 40, Real(1));
    auto middle = Square("middle", 30, 30, 40, Real(2), kGreen);
    // 1200 vertices: the batch flushes several times on its own.
    std::vector<std::unique_ptr<dvtest::TexturedSquare>> many;
    // A grid of 20 columns and 10 rows at a 10-pixel pitch, from (100, 100) to (298, 198), at
    // depth 4, so it is the farthest group and is drawn first.
    for (int i = 0; i < 200; ++i)
        many.push_back(std::make_unique<dvtest::TexturedSquare>(
            texture, 100 + (i % 20) * 10, 100 + (i / 20) * 10, 8, Real(4)));

    m_engine.m_depthTest = false;  // only the order decides what shows
    m_engine.AddAnimation(&front);
    m_engine.AddAnimation(middle.get());
    m_engine.AddAnimation(&back);
    for (auto& square : many)
        m_engine.AddAnimation(square.get());
    m_engine.Draw();
    const dvtest::Frame buffered = Capture();

    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    // Drawing by hand from the farthest: the grid (4), back (3), middle (2), front (1).
    for (auto& square : many)
        square->Draw();
    back.Draw();
    middle->Draw();
    front.Draw();
    const dvtest::Frame immediate = Capture();

    // (40, 40) lies in the back square (10 to 70) and in the rectangle (30 to 70), and the nearer
    // rectangle shows.
    EXPECT_EQ(buffered.At(40, 40), kGreen) << "the rectangle covers the back square";
    EXPECT_EQ(buffered.At(55, 55), kRed) << "the front square covers the rectangle";
    // (295, 195) falls in the last grid square, number 199, which spans 290 to 298 and 190 to 198.
    EXPECT_EQ(buffered.At(295, 195), kWhite);
    int differing = 0;
    for (int y = 0; y < dvtest::Frame::kHeight; ++y)
        for (int x = 0; x < dvtest::Frame::kWidth; ++x)
            differing += buffered.At(x, y) != immediate.At(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(AnimationEngineTest, RemovingUnlistsOneEntryAndIgnoresWhatIsNotListed)
{
    ProbeRect& a = Probe("a", Real(1));
    ProbeRect& b = Probe("b", Real(2));
    ProbeRect& stranger = Probe("stranger", Real(1));
    m_engine.AddAnimation(&a);
    m_engine.AddAnimation(&a);
    m_engine.AddAnimation(&b);
    // Adding a twice lists it twice; both keep key 1 in front of b, so the draw order is b, a, a.
    EXPECT_EQ(DrawOrder(), (Log{"D:b", "D:a", "D:a"}));

    m_engine.RemoveAnimation(&stranger);
    // The stranger is not listed, so removing it changes nothing. Each removal of a takes out only
    // one of its two entries.
    m_engine.RemoveAnimation(&a);
    EXPECT_TRUE(m_engine.HasAnimation(&a));
    EXPECT_EQ(DrawOrder(), (Log{"D:b", "D:a"}));
    m_engine.RemoveAnimation(&a);
    EXPECT_FALSE(m_engine.HasAnimation(&a));
    EXPECT_TRUE(m_engine.HasAnimation(&b));
    EXPECT_FALSE(m_engine.HasAnimation(&stranger));
    EXPECT_EQ(DrawOrder(), (Log{"D:b"}));
}

}  // namespace
