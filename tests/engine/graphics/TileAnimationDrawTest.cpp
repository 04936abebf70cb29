/*
 * Draws TileAnimation sprites into the fixture's GL context and checks the captured pixels. It
 * compares the buffered path, where an AnimationEngine batches the sprite into its render buffer,
 * with the immediate path, the sprite's own Draw. Each test writes animation data with AnimWriter
 * and builds sprites with Sprite(). It then clears and projects a fresh frame through DrawOne or
 * by hand, and reads colours back with Capture or PixelAt. Tests cover anchors, flips, rotation,
 * scale, layer visibility and depth, alpha and colour clamping, streamed textures leaving and
 * returning, damaged packed data, and whether one engine pass matches a pass per drawable.
 */
#include "engine/graphics/TileAnimation.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/RectAnimation.h"
#include "engine/graphics/RenderBuffer2D.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "tests/support/AnimDataFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using dv::AnimationEngine;
using dv::AnimFile;
using dv::HashString;
using dv::Real;
using dv::TileAnimation;
using dv::Vector2;
using dv::Vector3;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using dvtest::Rgba;
using namespace dvtest::palette;

// Sequence, layer and point keys are hashes of their names, computed at compile time, so they pick
// out the entries that the writers below name with the same strings.
constexpr uint32_t kWalk = HashString("Walk");
constexpr uint32_t kJump = HashString("Jump");
constexpr uint32_t kBody = HashString("Body");
constexpr uint32_t kHat = HashString("Hat");
constexpr uint32_t kOrigin = HashString("Origin");

// A rectangle of screen pixels [x0, x1) x [y0, y1) and the colour it must show.
struct Area {
    // Half-open on both axes, so a tile and the clear column or row beside it never share a pixel.
    int x0, y0, x1, y1;
    Rgba colour;
};

// "Walk": a red and a green body tile side by side, a blue hat above the red one, the origin
// at (2, 8). "Jump": one green body tile. Both have bounds and a callback.
AnimWriter Hero()
{
    // The hat layer has depth offset -1, which puts it in front of the body. Walk's bounds span y
    // -8..8 so that they cover the hat above the body, and each callback lists one value per frame
    // of its sequence.
    return AnimWriter()
        .Layer("Body")
        .Layer("Hat", Real(-1))
        .Sequence("Walk", 2)
        .Tile("Body", 0, 0, kRed)
        .Tile("Body", 8, 0, kGreen)
        .Tile("Hat", 0, -8, kBlue)
        .Point("Origin", {2, 8})
        .Bounds({0, -8, 16, 8})
        .Callback("Step", {3, 0})
        .Sequence("Jump", 1)
        .Tile("Body", 0, 0, kGreen)
        .Point("Origin", {2, 8})
        .Bounds({0, 0, 8, 8})
        .Callback("Step", {1});
}

// Every test starts with Hero loaded into m_data. Sprites built from it are test locals, so they
// are gone before TearDown releases the data ahead of the base fixture.
class TileAnimationDrawTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Hero", Hero());
        m_data = Load("Hero");
        // A fatal assertion in SetUp stops the test before its body runs, so no test draws from
        // data that failed to load.
        ASSERT_TRUE(m_data->IsLoaded());
    }

    void TearDown() override
    {
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // Returns a sprite already playing the given sequence from frame 0 and placed at position, so
    // a test only adds anchors, flips or scales before drawing.
    std::unique_ptr<TileAnimation> Sprite(dv::TileAnimData* data, uint32_t sequence, Vector3 position) const
    {
        auto sprite = std::make_unique<TileAnimation>(data);
        sprite->Play(sequence, 0);
        sprite->SetPosition(position);
        return sprite;
    }

    // A fresh frame, then one drawing path.
    enum Path { eBuffered, eImmediate };
    // Resets GL state and sets the pixel projection first, so each capture shows only this sprite.
    // The buffered path uses a throwaway engine holding just this sprite, with no Update, so what
    // is drawn is exactly the state Play and the setters left.
    void DrawOne(TileAnimation& sprite, Path path)
    {
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        if (path == eImmediate) {
            sprite.Draw();
            return;
        }
        AnimationEngine engine;
        engine.AddAnimation(&sprite);
        engine.Draw();
    }

    // Checks every area rather than stopping at the first failure. It prints the corner pixel so
    // that a misplaced tile shows which colour landed there instead.
    void ExpectAreas(std::initializer_list<Area> areas) const
    {
        const dvtest::Frame frame = Capture();
        for (const Area& a : areas) {
            EXPECT_TRUE(frame.IsFilled(a.x0, a.y0, a.x1, a.y1, a.colour))
                << "[" << a.x0 << ", " << a.x1 << ") x [" << a.y0 << ", " << a.y1 << ") should be " << a.colour
                << "; its corner is " << frame.At(a.x0, a.y0);
        }
    }

    // Labels the path in SCOPED_TRACE so a failure names the path that drew it.
    static const char* Name(Path path) { return path == eBuffered ? "buffered" : "immediate"; }

    std::unique_ptr<dv::TileAnimData> m_data;
};

TEST_F(TileAnimationDrawTest, SpriteInAnEngineDrawsItsTilesWhereTheyLie)
{
    auto sprite = Sprite(m_data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
    AnimationEngine engine;
    engine.AddAnimation(sprite.get());
    engine.Update(0);
    engine.Draw();
    // With no anchor, the animation's (0, 0) sits on the position: red covers x 100..108 and y
    // 50..58, green the next 8 columns, and blue the 8 rows above red. The one-pixel borders
    // around them must stay clear.
    ExpectAreas({{100, 50, 108, 58, kRed},
                 {108, 50, 116, 58, kGreen},
                 {100, 42, 108, 50, kBlue},
                 {108, 42, 116, 50, kClear},
                 {99, 42, 100, 58, kClear},
                 {100, 58, 116, 59, kClear}});
    // An 8 by 8 tile is 64 pixels, so exactly one red tile was drawn and no second copy appeared
    // elsewhere.
    EXPECT_EQ(Capture().Count(kRed), 64);
}

TEST_F(TileAnimationDrawTest, FlippedAnchoredSpriteKeepsItsAnchorOnThePositionInBothPaths)
{
    // Screen x = 102 - x and y = 42 + y: the origin (2, 8) lands on (100, 50).
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(m_data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        sprite->SetAnchor(kOrigin);
        sprite->SetHFlip(true);
        // GetPoint already answers with the anchor on the position before any draw or update.
        EXPECT_EQ(sprite->GetPoint(kOrigin, -1, AnimFile::kCurrentSequence).x, Real(100));
        EXPECT_EQ(sprite->GetPoint(kOrigin, -1, AnimFile::kCurrentSequence).y, Real(50));
        DrawOne(*sprite, path);
        // Red's x 0..8 maps to 102 - 8..102, which is 94..102, and green's 8..16 maps to 86..94.
        // The hat's y -8..0 maps to 42 - 8..42, which is 34..42.
        ExpectAreas({{94, 42, 102, 50, kRed},
                     {86, 42, 94, 50, kGreen},
                     {94, 34, 102, 42, kBlue},
                     {102, 34, 110, 50, kClear},
                     {86, 50, 102, 51, kClear}});
    }
}

TEST_F(TileAnimationDrawTest, NewFrameWithAnotherAnchorIsFoundWhereItIsDrawnBeforeAnyFrameStep)
{
    // Drawing always puts the current frame's anchor on the position, so the world position
    // that points, rectangles and hit tests use follows a frame or sequence change at once.
    Add("Shifty", AnimWriter()
                      .Layer("Body")
                      .Sequence("Walk", 2)
                      .Tile("Body", 0, 0, kRed)
                      .Points("Origin", {{0, 0}, {4, 4}})
                      .Bounds({0, 0, 8, 8})
                      .Sequence("Jump", 1)
                      .Tile("Body", 0, 0, kGreen)
                      .Point("Origin", {8, 0})
                      .Bounds({0, 0, 8, 8}));
    auto data = Load("Shifty");
    // Each case changes the frame or sequence after SetAnchor, with no Update in between, and
    // gives where the tile must then lie.
    struct Case {
        const char* what;
        void (*change)(TileAnimation&);
        Area drawn;  // the tile, its anchor on (100, 50)
    };
    // SetCurrentFrame(1) moves the anchor to (4, 4), so the tile's 0..8 lands at 96..104 by
    // 46..54. Jump's origin (8, 0) puts its tile at 92..100 by 50..58.
    const Case kCases[] = {
        {"SetCurrentFrame", [](TileAnimation& s) { s.SetCurrentFrame(1); }, {96, 46, 104, 54, kRed}},
        {"PlayAnimSequence", [](TileAnimation& s) { s.PlayAnimSequence(kJump); }, {92, 50, 100, 58, kGreen}},
    };
    for (Path path : {eBuffered, eImmediate}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << Name(path) << ": " << c.what);
            auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
            sprite->SetAnchor(kOrigin);
            c.change(*sprite);
            const Area& a = c.drawn;
            DrawOne(*sprite, path);
            ExpectAreas({a, {100, 58, 108, 59, kClear}});

            // Shifty's bounds equal its single tile, so the world bounds must match the drawn area
            // exactly.
            const dv::Rectangle bounds = sprite->GetRect(AnimFile::kBoundingRect, -1, AnimFile::kCurrentSequence);
            EXPECT_EQ(bounds.x0, Real(a.x0));
            EXPECT_EQ(bounds.y0, Real(a.y0));
            EXPECT_EQ(bounds.x1, Real(a.x1));
            EXPECT_EQ(bounds.y1, Real(a.y1));
            const Vector3 anchor = sprite->GetPoint(kOrigin, -1, AnimFile::kCurrentSequence);
            EXPECT_EQ(anchor.x, Real(100));
            EXPECT_EQ(anchor.y, Real(50));
            // A point one pixel inside the drawn tile's corner must hit, which ties hit testing to
            // the same anchor that drawing used.
            EXPECT_TRUE(sprite->HitTest(Vector2(Real(a.x0 + 1), Real(a.y0 + 1))));
        }
    }
}

TEST_F(TileAnimationDrawTest, TheNearerOfTwoOverlappingSpritesShowsAndIsFound)
{
    struct Case {
        Real redDepth, greenDepth;
        Rgba shown;
    };
    // A smaller depth is nearer. In the first case red at depth 1 covers green at depth 2 where
    // they overlap; in the second, green covers red.
    const Case kCases[] = {
        {Real(1), Real(2), kRed},
        {Real(2), Real(1), kGreen},
    };
    AnimWriter plain = AnimWriter().Layer("Body").Sequence("Red", 1).Tile("Body", 0, 0, kRed).Bounds({0, 0, 8, 8});
    plain.Sequence("Green", 1).Tile("Body", 0, 0, kGreen).Bounds({0, 0, 8, 8});
    Add("Plain", plain);
    auto data = Load("Plain");
    for (const Case& c : kCases) {
        // Each case clears the frame, so pixels and depths left by the previous case don't decide
        // this one.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        auto red = Sprite(data.get(), HashString("Red"), Vector3(Real(40), Real(40), c.redDepth));
        auto green = Sprite(data.get(), HashString("Green"), Vector3(Real(44), Real(44), c.greenDepth));
        AnimationEngine engine;
        // Listed nearest first, so drawn nearest last; the depth test decides as well.
        engine.AddAnimation(red.get());
        engine.AddAnimation(green.get());
        engine.Update(0);
        engine.Draw();
        // Red covers 40..48 and green 44..52 on both axes, so (46, 46) lies in both, (41, 41) only
        // in red and (50, 50) only in green.
        EXPECT_EQ(PixelAt(46, 46), c.shown);
        EXPECT_EQ(PixelAt(41, 41), kRed);
        EXPECT_EQ(PixelAt(50, 50), kGreen);
        TileAnimation* nearer = c.shown == kRed ? red.get() : green.get();
        // FindAnimation must return the nearer sprite at the overlap whichever flag is passed, and
        // nullptr where no sprite lies.
        EXPECT_EQ(engine.FindAnimation(Vector2(Real(46), Real(46)), false), nearer);
        EXPECT_EQ(engine.FindAnimation(Vector2(Real(46), Real(46)), true), nearer);
        EXPECT_EQ(engine.FindAnimation(Vector2(Real(60), Real(60)), false), nullptr);
    }
}

TEST_F(TileAnimationDrawTest, StreamedSpriteOffScreenGivesItsTextureBackAndDrawsAgainWhenBack)
{
    // Runs once with raw and once with packed streamed frame data.
    for (bool packed : {false, true}) {
        SCOPED_TRACE(packed ? "packed" : "raw");
        AnimWriter streamed = Hero();
        streamed.Streamed().Packed(packed);
        Add("Runner", streamed);
        auto data = Load("Runner");
        auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        AnimationEngine engine;
        // Only a sprite meeting this 320 by 240 rectangle counts as on screen for the engine's
        // draw.
        engine.m_cullRect = dv::Rectangle{Real(), Real(), Real(320), Real(240)};
        engine.AddAnimation(sprite.get());

        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        engine.Draw();
        EXPECT_EQ(PixelAt(104, 54), kRed);
        // A nonzero texture id shows the streamed frame was uploaded when it was drawn.
        EXPECT_NE(sprite->GetFrameHolder()->GetTexture()->GetTextureId(), 0u);

        // At x 400, Walk's bounds span 400..416, wholly right of the cull rectangle. The test
        // expects that draw to release the texture and the loaded frame and to leave every pixel
        // clear.
        sprite->SetPosition(Real(400), Real(50), Real(5));
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        engine.Draw();
        EXPECT_EQ(sprite->GetFrameHolder()->GetTexture()->GetTextureId(), 0u);
        EXPECT_FALSE(sprite->GetFrameHolder()->HasLoadedFrame());
        EXPECT_EQ(Capture().Count(kClear), dvtest::Frame::kWidth * dvtest::Frame::kHeight);

        // Touching the cull rectangle's edge counts as on screen.
        sprite->SetPosition(Real(320), Real(50), Real(5));
        // At x 320 the bounds span 320..336 and meet the cull rectangle only along x = 320.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        engine.Draw();
        EXPECT_NE(sprite->GetFrameHolder()->GetTexture()->GetTextureId(), 0u);

        sprite->SetPosition(Real(100), Real(50), Real(5));
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        engine.Draw();
        // Back in view, the frame is loaded again and draws exactly as it did the first time.
        ExpectAreas({{100, 50, 108, 58, kRed}, {108, 50, 116, 58, kGreen}, {100, 42, 108, 50, kBlue}});
    }
}

TEST_F(TileAnimationDrawTest, LayersDrawOnlyWhenEnabledVisibleAndKnown)
{
    struct Case {
        const char* what;
        void (*set)(TileAnimation&);
        Rgba hat;
        Rgba body;
    };
    // An alpha of zero or below hides a layer just as disabling it does, and a sprite alpha of
    // zero hides every layer.
    const Case kCases[] = {
        {"all", [](TileAnimation&) {}, kBlue, kRed},
        {"hat disabled", [](TileAnimation& s) { s.SetLayerEnabled(kHat, false); }, kClear, kRed},
        {"hat clear", [](TileAnimation& s) { s.SetLayerAlpha(kHat, Real()); }, kClear, kRed},
        {"body clear", [](TileAnimation& s) { s.SetLayerAlpha(kBody, Real(-1)); }, kBlue, kClear},
        {"sprite clear", [](TileAnimation& s) { s.SetAlpha(Real()); }, kClear, kClear},
    };
    for (Path path : {eBuffered, eImmediate}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << Name(path) << ": " << c.what);
            auto sprite = Sprite(m_data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
            c.set(*sprite);
            DrawOne(*sprite, path);
            // The hat area is the 8 rows above the body's red tile, y 42..50.
            ExpectAreas({{100, 42, 108, 50, c.hat}, {100, 50, 108, 58, c.body}});
        }
    }

    // A record of a layer the table does not have is skipped.
    Add("Ghost", AnimWriter()
                     .Layer("Body")
                     .Sequence("Walk", 1)
                     .FrameLayers({"Ghost", "Body"})
                     .Tile("Ghost", 0, 0, kBlue)
                     .Tile("Body", 8, 0, kRed));
    auto ghost = Load("Ghost");
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(ghost.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        DrawOne(*sprite, path);
        // Ghost's blue tile at x 100..108 must stay clear while the Body record after it still
        // draws, so skipping a record must not lose the records that follow it.
        ExpectAreas({{100, 50, 108, 58, kClear}, {108, 50, 116, 58, kRed}});
    }
}

TEST_F(TileAnimationDrawTest, LayerDepthOffsetsOrderOverlappingLayers)
{
    // The hat drawn over the body's own cell: the nearer layer shows whatever the file order.
    Add("Stack", AnimWriter()
                     .Layer("Hat", Real(-1))
                     .Layer("Body")
                     .Sequence("Walk", 1)
                     .Tile("Hat", 0, 0, kBlue)
                     .Tile("Body", 0, 0, kRed));
    auto data = Load("Stack");
    for (Path path : {eBuffered, eImmediate}) {
        for (bool hatBehind : {false, true}) {
            SCOPED_TRACE(testing::Message() << Name(path) << (hatBehind ? ": hat behind" : ": hat in front"));
            auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
            // Depth offset 1 moves the hat behind the body, while its written -1 keeps it in
            // front.
            if (hatBehind)
                sprite->SetLayerDepth(kHat, Real(1));
            m_gl.ResetState();
            dvtest::GLContext::ProjectVirtualPixels();
            // With the depth test on, the pixel shows whichever layer is nearer, regardless of
            // draw order; GL_LEQUAL also lets a later fragment at equal depth pass.
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            if (path == eImmediate) {
                sprite->Draw();
            } else {
                // Here the buffered path draws into a bare RenderBuffer2D and flushes it, with no
                // engine, so only the layer depths order the two tiles.
                dv::RenderBuffer2D buffer;
                sprite->DrawBuffered(buffer);
                buffer.Flush();
            }
            glDisable(GL_DEPTH_TEST);
            EXPECT_EQ(PixelAt(104, 54), hatBehind ? kRed : kBlue);
        }
    }
}

TEST_F(TileAnimationDrawTest, LayerDepthOfTheMostNegativeWordIsReadOneAboveAndLeavesLaterLayersInPlace)
{
    // The immediate path moves by a layer's depth and back by its negation, which the most
    // negative word does not have.
    constexpr uint32_t kBack = HashString("Back");
    Add("Deep", AnimWriter()
                    .Layer("Back", Real::FromRaw(INT32_MIN))
                    .Layer("Body")
                    .Sequence("Walk", 1)
                    .Tile("Back", 0, 0, kBlue)
                    .Tile("Body", 8, 0, kRed));
    auto data = Load("Deep");
    ASSERT_TRUE(data->IsLoaded());
    // The loader reads INT32_MIN back as INT32_MIN + 1, whose negation fits in 16.16, and the
    // sprite reports the same value.
    EXPECT_EQ(data->GetLayerEntry(kBack)->m_depth, Real::FromRaw(INT32_MIN + 1));
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        EXPECT_EQ(sprite->GetLayerDepth(kBack), Real::FromRaw(INT32_MIN + 1));
        DrawOne(*sprite, path);
        // Only the Body tile is checked: it must still be at x 108..116 after the Back layer's
        // extreme depth was applied and taken back.
        ExpectAreas({{108, 50, 116, 58, kRed}});
    }
}

TEST_F(TileAnimationDrawTest, AnAnchorAtTheMostNegativeCoordinateLandsOnThePositionInEveryPath)
{
    // -(-32768.0) does not fit 16.16; the tile at (0, 0) still lands 32768 right of (or below)
    // the position. (-32768, -32768) itself marks a frame without the point.
    const AnimFile::PointEntry kOrigins[] = {{-32768, 0}, {0, -32768}};
    for (const AnimFile::PointEntry& origin : kOrigins) {
        const char* name = origin.x != 0 ? "FarLeft" : "FarUp";
        SCOPED_TRACE(name);
        Add(name, AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Point("Origin", origin));
        auto data = Load(name);
        ASSERT_TRUE(data->IsLoaded());
        // The position is offset by the origin, so with the anchor on it the tile at (0, 0) should
        // land at (100, 50). For FarLeft, x = 100 - 32768 + 32768 = 100.
        const Vector3 position(Real(100 + origin.x), Real(50 + origin.y), Real(5));
        // Values 0 and 1 are the buffered and immediate paths by their enum values; 2 draws
        // billboarded.
        for (int path = 0; path < 3; ++path) {
            SCOPED_TRACE(path);
            auto sprite = Sprite(data.get(), kWalk, position);
            sprite->SetAnchor(kOrigin);
            if (path < 2) {
                DrawOne(*sprite, Path(path));
            } else {
                m_gl.ResetState();
                dvtest::GLContext::ProjectVirtualPixels();
                sprite->DrawBillboarded();
            }
            ExpectAreas({{100, 50, 108, 58, kRed}});
        }
    }
}

TEST_F(TileAnimationDrawTest, AlphasMultiplyAndColoursAreClamped)
{
    Add("White", AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kWhite));
    auto data = Load("White");
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        sprite->SetAlpha(Real(0.5));
        sprite->SetLayerAlpha(kBody, Real(0.5));
        // Red 2 clamps to 1 and green -1 clamps to 0, while blue stays 1. The two alphas multiply
        // to 0.25, so red and blue come out near 0.25 x 255 = 63.75.
        sprite->SetModulationColor(Vector3(Real(2), Real(-1), Real(1)));
        DrawOne(*sprite, path);
        // A quarter of white over black: 63 in the batch's colour bytes, 63 or 64 through GL.
        const Rgba shown = PixelAt(104, 54);
        EXPECT_LE(std::abs(int(shown.r) - 63), 1) << shown;
        EXPECT_EQ(shown.g, 0);
        EXPECT_LE(std::abs(int(shown.b) - 63), 1) << shown;
    }
}

TEST_F(TileAnimationDrawTest, ZRotationTurnsTheSpriteTheSameWayInBothPaths)
{
    // Turned 90 degrees about z: animation (x, y) lands on (y, -x) about the position.
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(m_data.get(), kJump, Vector3(Real(100), Real(50), Real(5)));
        sprite->SetZRotation(Real(90));
        DrawOne(*sprite, path);
        // Jump's tile, 0..8 by 0..8, turns to x 100..108 and y 42..50. The checked area sits one
        // pixel inside those edges so rounding along them doesn't matter, and the unturned place
        // below must stay clear.
        ExpectAreas({{101, 43, 107, 49, kGreen}, {101, 51, 107, 57, kClear}});
    }
    // Billboarding leaves out the z rotation.
    auto sprite = Sprite(m_data.get(), kJump, Vector3(Real(100), Real(50), Real(5)));
    sprite->SetZRotation(Real(90));
    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    // Billboarded, the tile keeps its unturned place at 100..108 by 50..58, and the turned place
    // stays clear.
    sprite->DrawBillboarded();
    ExpectAreas({{100, 50, 108, 58, kGreen}, {101, 43, 107, 49, kClear}});
}

TEST_F(TileAnimationDrawTest, ScaledSpriteGrowsAboutItsAnchor)
{
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(m_data.get(), kJump, Vector3(Real(100), Real(50), Real(5)));
        sprite->SetAnchor(kOrigin);  // (2, 8): screen x = 100 + 2 (x - 2), y = 50 + 2 (y - 8)
        sprite->SetScale(Real(2));
        DrawOne(*sprite, path);
        // x 0 and 8 give 96 and 112, and y 0 and 8 give 34 and 50: twice the 8-pixel tile, with
        // the anchor still on (100, 50).
        ExpectAreas({{96, 34, 112, 50, kGreen}, {112, 34, 113, 50, kClear}, {96, 50, 112, 51, kClear}});
    }
}

// Sprites over three textures, turned, flipped and scaled, one of them streamed so that textures
// are uploaded between draws; a carpet of 100 tiles that fills the batch twice over; a
// half-transparent rectangle that cannot batch. One engine pass draws, pixel for pixel, the frame
// that drawing each of them in an engine of its own draws, where the batch sets its GL state and
// puts it back around every sprite.
TEST_F(TileAnimationDrawTest, OnePassOverManyTexturesDrawsWhatAPassPerDrawableDraws)
{
    AnimWriter streamed = Hero();
    streamed.Streamed();
    Add("Runner", streamed);
    Add("Ghost", AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kWhite).Tile("Body", 4, 6, kBlue));
    Add("Carpet", AnimWriter().Layer("Body").Sequence("Walk", 1).Tiles("Body", 0, 0, 10, 10, kGreen));
    auto runner = Load("Runner");
    auto ghost = Load("Ghost");
    auto carpetData = Load("Carpet");

    // Distinct depths, so drawing goes from the largest down, and each sprite changes texture.
    std::vector<std::pair<Real, dv::Animation*>> drawables;
    // sprites owns the TileAnimations, while drawables pairs raw pointers with their depths so the
    // second pass can be ordered.
    std::vector<std::unique_ptr<TileAnimation>> sprites;
    dv::TileAnimData* kinds[] = {m_data.get(), runner.get(), ghost.get()};
    // Cycling the data by i % 3 makes neighbouring sprites use different textures. The other
    // moduli spread positions over 300 by 220 and mix flips, rotations and scales.
    for (int i = 0; i < 60; ++i) {
        const Real depth = Real(1 + i);
        sprites.push_back(Sprite(kinds[i % 3], kWalk, Vector3(Real(i * 37 % 300), Real(i * 53 % 220), depth)));
        TileAnimation& sprite = *sprites.back();
        sprite.SetHFlip(i % 4 == 1);
        if (i % 5 == 2)
            sprite.SetZRotation(Real(i * 11));
        if (i % 6 == 3)
            sprite.SetScale(Real(1.5));
        drawables.emplace_back(depth, &sprite);
    }
    // Depth 30.5 puts the carpet between the sprites at depths 30 and 31, so its 100-tile batch
    // starts and ends mid-pass.
    auto carpet = Sprite(carpetData.get(), kWalk, Vector3(Real(30), Real(30), Real(30.5)));
    drawables.emplace_back(Real(30.5), carpet.get());
    // The veil is a RectAnimation rather than a tile sprite. At depth 20.5 with half alpha, it
    // interrupts the sprites' batching partway through.
    dv::RectAnimation veil(Real(60), Real(40));
    veil.m_position = Vector3(Real(120), Real(100), Real(20.5));
    veil.SetColor(Vector3(dv::kRealOne, Real(), dv::kRealOne));
    veil.SetAlpha(Real(0.5));
    drawables.emplace_back(Real(20.5), &veil);

    AnimationEngine engine;
    for (const auto& d : drawables)
        engine.AddAnimation(d.second);
    engine.Update(0);
    engine.Draw();
    const dvtest::Frame onePass = Capture();

    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    // Sorting largest depth first gives the order the single pass draws in, so the two frames can
    // be compared pixel for pixel.
    std::sort(drawables.begin(), drawables.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& d : drawables) {
        AnimationEngine alone;
        alone.AddAnimation(d.second);
        alone.Draw();
    }
    const dvtest::Frame passPerDrawable = Capture();

    // Every colour must appear, so the comparison can't pass between two empty frames.
    for (Rgba shown : {kRed, kGreen, kBlue, kWhite})
        EXPECT_GT(onePass.Count(shown), 0) << shown;
    // The expected value is the half-transparent magenta veil blended over the green carpet at
    // that pixel.
    EXPECT_EQ(onePass.At(100, 90), (Rgba{128, 127, 128, 191})) << "half the veil over the carpet";
    int differing = 0;
    for (int y = 0; y < dvtest::Frame::kHeight; ++y)
        for (int x = 0; x < dvtest::Frame::kWidth; ++x)
            differing += onePass.At(x, y) != passPerDrawable.At(x, y) ? 1 : 0;
    // Any differing pixel means batching across sprites changed what was drawn.
    EXPECT_EQ(differing, 0);
}

TEST_F(TileAnimationDrawTest, ImmediateDrawingBatchesLayersOfThousandsOfTiles)
{
    // 5000 tiles of 2 x 2: two full batches of 2048 and one of 904.
    Add("Field", AnimWriter().Cell(2, 2).Layer("Body").Sequence("Walk", 1).Tiles("Body", 0, 0, 100, 50, kRed));
    auto data = Load("Field");
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto sprite = Sprite(data.get(), kWalk, Vector3(Real(10), Real(10), Real(5)));
        DrawOne(*sprite, path);
        // 100 by 50 cells of 2 pixels cover 200 by 100 pixels from (10, 10), so the batch splits
        // must leave no gap and nothing past the field's edge.
        ExpectAreas({{10, 10, 210, 110, kRed}, {210, 10, 211, 110, kClear}, {10, 110, 210, 111, kClear}});
    }
}

TEST_F(TileAnimationDrawTest, ImmediateDrawingPutsGLStateBack)
{
    auto sprite = Sprite(m_data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
    // After an immediate draw, the modelview stack must be back to one entry, no texture bound,
    // and texturing, blending and both client arrays off, leaving later GL code the state
    // ResetState set.
    DrawOne(*sprite, eImmediate);
    GLint depth = 0, bound = -1;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(bound, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLfixed colour[4] = {};
    glGetFixedv(GL_CURRENT_COLOR, colour);
    // GLfixed has the same 16.16 raw layout as Real, so the current colour's alpha is compared
    // with kRealOne.raw.
    EXPECT_EQ(colour[3], dv::kRealOne.raw);
}

TEST_F(TileAnimationDrawTest, DamagedPackedBlockLeavesOnlyItsFrameUndrawn)
{
    AnimWriter packed = Hero();
    packed.Streamed().Packed();
    AnimFiles files = packed.Build();
    // Frame 0 of Walk's entry gives the offset and stored size of its packed block within the
    // texture data.
    const AnimFile::FrameEntry& walk0 = files.frames[0][0];
    // Overwriting every third byte inside that block damages only frame 0 of Walk.
    for (uint32_t i = 0; i < walk0.m_storedSize; i += 3)
        files.tex[walk0.m_offset + i] = char(0x5A);
    Add("Broken", files);
    auto data = Load("Broken");
    for (Path path : {eBuffered, eImmediate}) {
        SCOPED_TRACE(Name(path));
        auto broken = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
        DrawOne(*broken, path);
        // The damaged frame draws and hits nothing, yet the sprite keeps working: playing Jump
        // afterwards draws its green tile.
        EXPECT_EQ(Capture().Count(kClear), dvtest::Frame::kWidth * dvtest::Frame::kHeight);
        EXPECT_FALSE(broken->HitTest(Vector2(Real(104), Real(54))));

        broken->Play(kJump, 0);
        DrawOne(*broken, path);
        EXPECT_EQ(PixelAt(104, 54), kGreen);
    }
}

TEST_F(TileAnimationDrawTest, MissingAnimationDrawsNothingInAnEngine)
{
    // No animation named Nobody was added, so this data is unloaded. The engine must skip that
    // sprite and still draw and find the Hero sprite beside it.
    auto data = Load("Nobody");
    auto sprite = Sprite(data.get(), kWalk, Vector3(Real(100), Real(50), Real(5)));
    auto hero = Sprite(m_data.get(), kJump, Vector3(Real(10), Real(10), Real(5)));
    AnimationEngine engine;
    engine.AddAnimation(sprite.get());
    engine.AddAnimation(hero.get());
    engine.Update(100);
    engine.Draw();
    EXPECT_EQ(PixelAt(14, 14), kGreen);
    EXPECT_EQ(Capture().Count(kGreen), 64);
    EXPECT_EQ(engine.FindAnimation(Vector2(Real(14), Real(14)), false), hero.get());
    // The origin lies on neither sprite, so nothing is found there even with the second flag set.
    EXPECT_EQ(engine.FindAnimation(Vector2(), true), nullptr);
}

}  // namespace
