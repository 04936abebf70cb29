/*
 * Tests RenderBuffer2D, which gathers textured, coloured vertices under one texture and draws them
 * on Flush. An empty Flush leaves GL alone; a real one draws, empties the buffer and leaves only
 * its texture bound, with the current colour white. A batch holds at most 339 vertices: going past
 * that flushes first, and a whole quad that would not fit starts the next batch. Changing the
 * texture flushes what was gathered, and an AnimationEngine pass must leave no batch state on,
 * both for drawables that draw straight to GL and for code after the pass.
 */
#include "engine/graphics/RenderBuffer2D.h"

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/GLTexture.h"
#include "tests/engine/graphics/TestDrawables.h"
#include "tests/support/GLFixture.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using dv::GLTexture;
using dv::Real;
using dv::RenderBuffer2D;
using dvtest::Rgba;
using namespace dvtest::palette;

// Starts at -1 so a query that writes nothing shows up in the result.
GLint Integer(GLenum what)
{
    GLint value = -1;
    glGetIntegerv(what, &value);
    return value;
}

// Rounds each 0..1 channel to the nearest byte; for example 0.5 * 255 + 0.5 = 128.
Rgba CurrentColor()
{
    GLfloat c[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, c);
    auto byte = [](GLfloat f) { return uint8_t(f * 255.0f + 0.5f); };
    return Rgba{byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])};
}

// The part of the batch's GL state that is on; code that draws straight to GL expects none.
std::vector<std::string> BatchStateOn()
{
    // Each enum is paired with its name so a failing expectation lists, by name, the states left
    // on.
    const std::pair<GLenum, const char*> kStates[] = {
        {GL_VERTEX_ARRAY, "GL_VERTEX_ARRAY"}, {GL_TEXTURE_COORD_ARRAY, "GL_TEXTURE_COORD_ARRAY"},
        {GL_COLOR_ARRAY, "GL_COLOR_ARRAY"},   {GL_TEXTURE_2D, "GL_TEXTURE_2D"},
        {GL_BLEND, "GL_BLEND"},
    };
    std::vector<std::string> on;
    for (const auto& state : kStates)
        if (glIsEnabled(state.first))
            on.push_back(state.second);
    return on;
}

// A drawable that cannot batch: it notes the state it finds, then fills its square straight
// away (untextured, through its own vertex array).
class StraightSquare : public dv::Animation {
public:
    StraightSquare(int x, int y, int size, Real depth) : m_size(size)
    {
        m_position = dv::Vector3(Real(x), Real(y), depth);
    }

    void Update(uint32_t) override {}
    void Draw() override
    {
        // Recorded before filling, so the values show what the engine handed over rather than what
        // FillRect sets up.
        m_found = BatchStateOn();
        m_colourFound = CurrentColor();
        const int x = m_position.x.ToInt(), y = m_position.y.ToInt();
        dvtest::GLContext::FillRect(x, y, x + m_size, y + m_size, kGreen);
    }

    // Starts non-empty, so an empty list afterwards proves Draw ran and found nothing on.
    std::vector<std::string> m_found{"not drawn"};
    Rgba                     m_colourFound;

private:
    int m_size;
};

class RenderBuffer2DTest : public dvtest::GLFixture {
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        // One white texel: the vertex colours show as they are.
        static const uint8_t kWhiteTexel[] = {255, 255, 255, 255};
        // A single white texel leaves each vertex colour unchanged when it modulates the texture.
        m_white.Update(1, 1, dv::PixelFormat::eRGBA8888, kWhiteTexel);
        // The checks in the flush test read its quadrants as red, green, blue and white.
        dvtest::MakeFourColourTexture(m_fourColours);
    }

    GLTexture      m_white;
    GLTexture      m_fourColours;
    RenderBuffer2D m_buffer;
};

TEST_F(RenderBuffer2DTest, FlushOfAnEmptyBufferTouchesNoGLState)
{
    // A red current colour and no bound texture: an empty Flush must leave both alone, yet still
    // keep the texture it was given.
    glColor4ub(255, 0, 0, 255);
    m_buffer.SetTexture(&m_white);
    m_buffer.Flush();
    EXPECT_EQ(CurrentColor(), kRed);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(m_buffer.GetTexture(), &m_white);
}

TEST_F(RenderBuffer2DTest, FlushDrawsTexturedColouredTrianglesThenLeavesOnlyItsTextureBound)
{
    m_buffer.SetTexture(&m_fourColours);
    dvtest::AppendQuad(m_buffer, 10, 10, 30, 30, Real(), kWhite);
    dvtest::AppendQuad(m_buffer, 40, 10, 60, 30, Real(), kGreen);
    // Set just before Flush; the check afterwards shows that Flush leaves the current colour white
    // instead.
    glColor4ub(255, 0, 0, 255);
    m_buffer.Flush();

    EXPECT_TRUE(m_buffer.IsEmpty());
    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(10, 10, 20, 20, kRed));
    EXPECT_TRUE(frame.IsFilled(20, 10, 30, 20, kGreen));
    EXPECT_TRUE(frame.IsFilled(10, 20, 20, 30, kBlue));
    EXPECT_TRUE(frame.IsFilled(20, 20, 30, 30, kWhite));
    // The vertex colour modulates the texels: green keeps only the green channel.
    EXPECT_TRUE(frame.IsFilled(40, 10, 50, 20, kBlack));
    EXPECT_TRUE(frame.IsFilled(50, 20, 60, 30, kGreen));
    EXPECT_EQ(frame.At(35, 20), kClear);

    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), GLint(m_fourColours.GetTextureId()));
    EXPECT_EQ(m_buffer.GetTexture(), &m_fourColours);
    EXPECT_EQ(CurrentColor(), kWhite);
    for (GLenum state : {GL_TEXTURE_2D, GL_BLEND, GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY,
                         GL_COLOR_ARRAY})
        EXPECT_FALSE(glIsEnabled(state)) << std::hex << state;
}

TEST_F(RenderBuffer2DTest, FlushBlendsByTheVertexAlpha)
{
    m_buffer.SetTexture(&m_white);
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kWhite);
    m_buffer.Flush();
    // A fully transparent quad drawn over white leaves white, so Flush blends by vertex alpha
    // rather than overwriting.
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kClear);
    m_buffer.Flush();
    EXPECT_EQ(PixelAt(5, 5), kWhite);
}

TEST_F(RenderBuffer2DTest, ABatchOf339VerticesIsFlushedBeforeThe340thIsWritten)
{
    m_buffer.SetTexture(&m_white);
    // 56 quads and one triangle: 339 vertices over the left half, none drawn yet.
    for (int i = 0; i < 56; ++i)
        dvtest::AppendQuad(m_buffer, 0, 0, 160, 240, Real(), kRed);
    const RenderBuffer2D::Vertex corner[3] = {
        {Real(), Real(), Real(), Real(), Real(), 255, 0, 0, 255},
        {Real(160), Real(), Real(), Real(), Real(), 255, 0, 0, 255},
        {Real(), Real(240), Real(), Real(), Real(), 255, 0, 0, 255}};
    for (const auto& v : corner)
        m_buffer.AddVertex(v);
    // 56 * 6 + 3 = 339, the most one batch holds.
    ASSERT_EQ(m_buffer.GetVertexCount(), 339u);
    EXPECT_EQ(PixelAt(80, 120), kClear);

    // The next quad starts a new batch; the full one reaches the screen.
    dvtest::AppendQuad(m_buffer, 160, 0, 320, 240, Real(), kBlue);
    // Only the new quad's 6 vertices remain, because the 339 held were sent before its first
    // vertex went in.
    EXPECT_EQ(m_buffer.GetVertexCount(), 6u);
    EXPECT_EQ(PixelAt(80, 120), kRed);
    EXPECT_EQ(PixelAt(240, 120), kClear);
    m_buffer.Flush();
    EXPECT_EQ(PixelAt(240, 120), kBlue);
}

TEST_F(RenderBuffer2DTest, ChangingTheTextureSendsWhatWasGatheredWithTheOldOne)
{
    m_buffer.SetTexture(&m_white);
    dvtest::AppendQuad(m_buffer, 0, 0, 10, 10, Real(), kGreen);
    m_buffer.SetTexture(&m_white);
    EXPECT_EQ(m_buffer.GetVertexCount(), 6u) << "the same texture keeps batching";

    m_buffer.SetTexture(&m_fourColours);
    // A different texture flushes at once, so the green quad is on screen before any Flush call.
    EXPECT_TRUE(m_buffer.IsEmpty());
    EXPECT_EQ(PixelAt(5, 5), kGreen);
    EXPECT_EQ(m_buffer.GetTexture(), &m_fourColours);
}

TEST_F(RenderBuffer2DTest, AQuadThatWouldPassThe339thVertexStartsTheNextBatchWhole)
{
    struct Case {
        const char* what;
        uint32_t    triangles, quads;  // held before, each added on its own
        uint32_t    heldAfter;         // once one more quad is added whole
        bool        drawn;             // whether what was held reached the screen
    };
    // Held vertices are 3 * triangles + 6 * quads. 336 + 6 = 342 is over 339, so the held batch
    // draws and only the new quad remains. 333 + 6 = 339 fits exactly, and 330 + 6 = 336 fits too.
    const Case kCases[] = {
        {"336 held: 342 would not fit", 0, 56, 6, true},
        {"333 held: the quad fills the batch to 339", 1, 55, 339, false},
        {"330 held", 0, 55, 336, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case resets GL and the projection, since the previous case's flush drew red and
        // blue that the first checks here expect to be clear.
        m_gl.ResetState();
        dvtest::GLContext::ProjectVirtualPixels();
        m_buffer.SetTexture(&m_white);
        for (uint32_t i = 0; i < c.triangles; ++i) {
            for (int corner = 0; corner < 3; ++corner)
                m_buffer.AddVertex({Real(), Real(), Real(), Real(), Real(), 255, 0, 0, 255});
        }
        for (uint32_t i = 0; i < c.quads; ++i)
            dvtest::AppendWholeQuad(m_buffer, 0, 0, 160, 240, Real(), kRed);
        dvtest::AppendWholeQuad(m_buffer, 160, 0, 320, 240, Real(), kBlue);
        EXPECT_EQ(m_buffer.GetVertexCount(), c.heldAfter);
        EXPECT_EQ(PixelAt(80, 120), c.drawn ? kRed : kClear);
        EXPECT_EQ(PixelAt(240, 120), kClear);
        m_buffer.Flush();
        EXPECT_EQ(PixelAt(80, 120), kRed);
        EXPECT_EQ(PixelAt(240, 120), kBlue);
    }
}

// Squares over two textures make the batch draw several times on either side of a square drawn
// straight away: that square, and drawing after the pass, find none of the batch's state, and the
// squares after it are textured again.
TEST_F(RenderBuffer2DTest, AnEnginePassHandsGLBackToStraightDrawingInTheMiddleAndAtTheEnd)
{
    // Alternating textures force a flush between squares; depths fall from 10 for the first square
    // to 3 for the last.
    std::vector<std::unique_ptr<dvtest::TexturedSquare>> squares;
    for (int i = 0; i < 8; ++i)
        squares.push_back(std::make_unique<dvtest::TexturedSquare>(i % 2 ? m_white : m_fourColours,
                                                                   i * 20, 0, 16, Real(10 - i)));
    // Depth 6.5 falls between the squares at 7 (i = 3) and 6 (i = 4), which puts the straight
    // square in the middle of the pass.
    StraightSquare straight(0, 40, 16, Real(6.5));
    dv::AnimationEngine engine;
    for (auto& square : squares)
        engine.AddAnimation(square.get());
    engine.AddAnimation(&straight);
    // Red before the pass; the straight square and the code after the pass must both find white
    // instead.
    glColor4ub(255, 0, 0, 255);
    engine.Draw();

    EXPECT_EQ(straight.m_found, std::vector<std::string>{}) << "in the middle of the pass";
    EXPECT_EQ(straight.m_colourFound, kWhite);
    EXPECT_EQ(BatchStateOn(), std::vector<std::string>{}) << "after the pass";
    EXPECT_EQ(CurrentColor(), kWhite);
    EXPECT_EQ(Integer(GL_TEXTURE_BINDING_2D), 0);

    const dvtest::Frame frame = Capture();
    EXPECT_TRUE(frame.IsFilled(0, 40, 16, 56, kGreen));
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Even squares use the four-colour texture, so their top-left quarter reads red; odd ones
        // are plain white. At (12, 12) inside a 16-pixel square, every square reads white.
        EXPECT_EQ(frame.At(i * 20 + 4, 4), i % 2 ? kWhite : kRed);
        EXPECT_EQ(frame.At(i * 20 + 12, 12), kWhite);
    }
}

}  // namespace
