/*
 * Renders model instances, a sky box and world tiles through ModelRenderer into a captured GL
 * frame, then checks pixels, culled flags, batch order and the GL state left behind. Models are
 * built as flat squares with ModelFileWriter, written to a temp directory and loaded. The fixture
 * owns files and instances, adds them to the renderer and removes them again before the renderer
 * is destroyed. Record swaps each batch's render function for a RecordingFunction, so DrawFrame
 * returns the Begin, Draw and End calls of one frame in order. WorldTileRendererTest adds a
 * two-tile row with a camera over its first cell.
 */
#include "engine/model/ModelRenderer.h"

#include "engine/core/Hash.h"
#include "engine/model/Camera3D.h"
#include "engine/model/ModelInstance.h"
#include "engine/model/NormalTable.h"
#include "engine/model/World.h"
#include "formats/ModelFileWriter.h"
#include "formats/WorldFileWriter.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using dv::Real;
using dv::Vector3;
using dvfmt::MeshFrame;
using dvfmt::ModelFileWriter;
using dvtest::Rgba;
using namespace dvtest::palette;

namespace {

// Two triangles over the corners 0 to 3, each listing the same three indices in both of its index
// lists.
const std::vector<dv::Triangle> kQuad = {{{0, 1, 2}, {0, 1, 2}}, {{0, 2, 3}, {0, 2, 3}}};

// A size x size square at x offset left in whole units, every corner with one normal.
MeshFrame Square(uint8_t size, uint8_t normalIndex = 5, uint8_t left = 0)
{
    // QuadFrame supplies the vertices; scale is set to one and the translation to left, so the
    // square spans size units from x = left.
    MeshFrame frame = dvfmt::QuadFrame(size, size, dv::VertexColor{255, 255, 255, 255});
    frame.scale = Vector3(dv::kRealOne, dv::kRealOne, dv::kRealOne);
    frame.translation.x = Real(int{left});
    // The bounds are recomputed from the new translation, so the boxes used for culling and
    // drawing match the square as drawn.
    frame.boundsMin = frame.translation;
    frame.boundsMax = frame.translation + Vector3(Real(int{size}), Real(int{size}), Real());
    // All four corners share one normal, so lighting is the same across the whole square.
    for (dv::Vertex& v : frame.vertices)
        v.m_normalIndex = normalIndex;
    return frame;
}

// One 40 x 40 square of one unlit material in its diffuse colour, posed by the sequence "Still".
ModelFileWriter SquareModel(const std::string& material, uint32_t id, Rgba colour)
{
    // Maps a 0 to 255 channel to 0 to 1: 255 gives 1.0 and 128 gives about 0.502.
    const auto unit = [](uint8_t c) { return Real(c / 255.0); };
    ModelFileWriter writer;
    // Every flag is false; one mesh with one sub-mesh of material 0, one key frame, and a looping
    // sequence over that single frame.
    writer.Material(material, id)
        .Diffuse(unit(colour.r), unit(colour.g), unit(colour.b), unit(colour.a))
        .Flags(false, false, false, false, false)
        .Mesh()
        .SubMesh(0, kQuad)
        .KeyFrame()
        .MeshData(0, Square(40))
        .Sequence("Still", {0}, Real(10), 1, true);
    return writer;
}

// Stands in for a batch's render function: each call as "Begin <name>", "Draw <name>" or
// "End <name>" ("Draw tile <name>" for a tile), and the GL state each Begin finds.
class RecordingFunction : public dv::RenderFunction {
public:
    // The GL state found on entry to Begin, read back from the context, so tests can check what
    // the renderer set for each batch.
    struct State {
        bool    depthWrites;
        bool    alphaTest;
        GLint   alphaFunc;
        GLfixed alphaReference;
    };

    RecordingFunction(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    // Each Begin must receive a scratch buffer of kScratchBytes. It logs its name and pushes one
    // State, so m_states gains an entry per Begin for as long as the recorder lives.
    void Begin(dv::MaterialInstance* /*material*/, uint8_t* buffer, uint32_t bytes) override
    {
        m_log.push_back("Begin " + m_name);
        EXPECT_NE(buffer, nullptr);
        EXPECT_EQ(bytes, dv::ModelRenderer::kScratchBytes);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        // The alpha function and reference are read raw, so tests compare them with GL enums and
        // fixed-point values.
        State s{depthWrites != GL_FALSE, glIsEnabled(GL_ALPHA_TEST) != GL_FALSE, 0, 0};
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &s.alphaFunc);
        glGetFixedv(GL_ALPHA_TEST_REF, &s.alphaReference);
        m_states.push_back(s);
    }
    void End() override { m_log.push_back("End " + m_name); }
    void Draw(const dv::ModelInstance*, const dv::ModelSubMesh*, const dv::MeshRenderData*) override { Drawn(); }
    // All three model Draw overloads log alike: one frame, two frames and a weight, or two pairs
    // and three weights. Logs therefore count draws without telling which overload ran.
    void Draw(const dv::ModelInstance*, const dv::ModelSubMesh*, const dv::MeshRenderData*,
              const dv::MeshRenderData*, Real) override
    {
        Drawn();
    }
    void Draw(const dv::ModelInstance*, const dv::ModelSubMesh*, const dv::MeshRenderData* /*a*/,
              const dv::MeshRenderData* /*b*/, Real, const dv::MeshRenderData* c, const dv::MeshRenderData*, Real,
              Real) override
    {
        // In the four-frame form, the third frame must be present.
        EXPECT_NE(c, nullptr);
        Drawn();
    }
    // Tile draws log a word of their own, so tests can tell tiles from models within one batch.
    void Draw(const dv::WorldTileInstance*, const dv::TileSubMesh*, const uint8_t* data) override
    {
        EXPECT_NE(data, nullptr);
        m_log.push_back("Draw tile " + m_name);
    }
    std::string GetDescription() const override { return m_name; }

    std::vector<State> m_states;

private:
    void Drawn() { m_log.push_back("Draw " + m_name); }

    std::vector<std::string>& m_log;
    std::string               m_name;
};

class ModelRendererTest : public dvtest::GLFixture {
protected:
    void TearDown() override
    {
        // Owners take back what they added before the renderer goes.
        for (auto& instance : m_instances)
            m_renderer->RemoveModel(instance.get());
        // The sky box is cleared too. The renderer is then destroyed before the instances and,
        // last, the files those instances point to.
        m_renderer->SetSkyBox(nullptr);
        m_renderer.reset();
        m_instances.clear();
        m_files.clear();
    }

    dv::ModelFile* Load(const ModelFileWriter& writer, uint32_t streamBuffers = 0)
    {
        // Each file gets a fresh name from the count of files so far, so no two loads share a
        // path; the check catches a writer that produced an empty model.
        const std::string name = "model" + std::to_string(m_files.size()) + ".mmd";
        m_files.push_back(std::make_unique<dv::ModelFile>(writer.Write(m_dir, name), streamBuffers));
        EXPECT_FALSE(m_files.back()->IsEmpty());
        return m_files.back().get();
    }

    // An instance of the file at the position, playing its first sequence; not yet added.
    dv::ModelInstance* Make(dv::ModelFile* file, const Vector3& position, const char* sequence = "Still")
    {
        // The fixture owns the instance, so TearDown can remove it from the renderer; Play with
        // blend time 0 sets the pose at once.
        m_instances.push_back(std::make_unique<dv::ModelInstance>(file));
        dv::ModelInstance* instance = m_instances.back().get();
        instance->SetPosition(position);
        instance->Play(dv::HashString(sequence), 0);
        return instance;
    }

    dv::ModelInstance* Add(dv::ModelFile* file, const Vector3& position)
    {
        dv::ModelInstance* instance = Make(file, position);
        m_renderer->AddModel(instance);
        return instance;
    }

    // Each batch's render function replaced by a recorder named after its material id.
    void Record()
    {
        // Only batches existing now are recorded, so call this after adding models. Recorders are
        // named by material id and follow the order of GetBatches.
        for (dv::RenderBatch* batch : m_renderer->GetBatches()) {
            m_recorders.push_back(
                std::make_unique<RecordingFunction>(m_log, std::to_string(batch->GetMaterial()->m_id)));
            // The batch keeps a raw pointer; m_recorders keeps the recorder alive until the
            // fixture ends or a test clears it.
            batch->m_pRenderFunction = m_recorders.back().get();
        }
    }

    std::vector<std::string> DrawFrame()
    {
        m_log.clear();
        // Update with 0 ms runs the per-frame work, culling included, without advancing time; Draw
        // then issues the batches, and the log holds only this frame's calls.
        m_renderer->Update(0);
        m_renderer->Draw();
        return m_log;
    }

    // Unlit, both faces: the plain colours of the materials.
    void Unlit()
    {
        // Turns off lighting and back-face culling, so each square shows its material's diffuse
        // colour from either side.
        m_renderer->m_lighting = false;
        m_renderer->m_backFaceCulling = false;
    }

    dvtest::TempDir                                  m_dir;
    std::vector<std::unique_ptr<dv::ModelFile>>      m_files;
    std::vector<std::unique_ptr<dv::ModelInstance>>  m_instances;
    std::unique_ptr<dv::ModelRenderer>               m_renderer = std::make_unique<dv::ModelRenderer>();
    std::vector<std::string>                         m_log;
    std::vector<std::unique_ptr<RecordingFunction>>  m_recorders;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(ModelRendererTest, OfTwoModelsTheOneOutsideTheCamerasFrustumIsCulledAndNotDrawn)
{
    Unlit();
    // Both squares are 40 units wide at depth 10: red starting at x 40, blue at x 240.
    dv::ModelInstance* inside = Add(Load(SquareModel("Red", 1, kRed)), Vector3(Real(40), Real(60), Real(10)));
    dv::ModelInstance* outside = Add(Load(SquareModel("Blue", 2, kBlue)), Vector3(Real(240), Real(60), Real(10)));
    // A narrow camera over the left of the screen: at the squares' depth it sees x 17 to 103.
    // The pixels are drawn under the screen's own projection, where both squares would show.
    dv::Camera3D camera;
    camera.SetFrustum(Real(10), Real(10), dv::kRealOne, Real(1000));
    camera.SetPosition(Vector3(Real(60), Real(80), Real(500)));
    m_renderer->m_pCamera = &camera;

    m_renderer->Update(0);
    m_renderer->Draw();
    // Update sets each instance's culled flag from the camera, and Draw skips the culled blue
    // square, leaving exactly 40 x 40 = 1600 red pixels.
    EXPECT_FALSE(inside->GetCulled());
    EXPECT_TRUE(outside->GetCulled());
    const dvtest::Frame culled = Capture();
    EXPECT_TRUE(culled.IsFilled(40, 60, 80, 100, kRed));
    EXPECT_EQ(culled.Count(kBlue), 0);
    EXPECT_EQ(culled.Count(kRed), 40 * 40);

    // Without a camera nothing is culled.
    m_gl.ResetState();
    // GL state and the pixel projection are reset so the second frame is drawn from the same start
    // as the first.
    dvtest::GLContext::ProjectVirtualPixels();
    m_renderer->m_pCamera = nullptr;
    m_renderer->Update(0);
    m_renderer->Draw();
    EXPECT_FALSE(outside->GetCulled());
    const dvtest::Frame all = Capture();
    EXPECT_TRUE(all.IsFilled(40, 60, 80, 100, kRed));
    EXPECT_TRUE(all.IsFilled(240, 60, 280, 100, kBlue));
}

TEST_F(ModelRendererTest, EachUsedMaterialIsOneBatchBetweenOneBeginAndEndInPriorityOrder)
{
    Unlit();
    ModelFileWriter glass = SquareModel("Glass", 2, kBlue);
    // Glass sets the last two flags and Fence only the fourth; the log below puts Fence's batch 3
    // before Glass's batch 2.
    glass.Flags(false, false, false, true, true);
    ModelFileWriter fence = SquareModel("Fence", 3, kGreen);
    fence.Flags(false, false, false, true, false);
    // Added before the opaque models: the batch order is by priority, not by arrival.
    dv::ModelInstance* window = Add(Load(glass), Vector3(Real(100), Real(10), Real(10)));
    Add(Load(fence), Vector3(Real(150), Real(10), Real(10)));
    dv::ModelFile* stone = Load(SquareModel("Stone", 1, kRed));
    dv::ModelInstance* first = Add(stone, Vector3(Real(0), Real(10), Real(10)));
    dv::ModelInstance* second = Add(stone, Vector3(Real(50), Real(10), Real(10)));
    // Another file whose material shares the id shares the batch.
    dv::ModelInstance* third = Add(Load(SquareModel("Stone", 1, kRed)), Vector3(Real(200), Real(10), Real(10)));
    ASSERT_EQ(m_renderer->GetBatches().size(), 3u);
    Record();

    // Batch 1 draws both instances of one file and the third file's instance between a single
    // Begin and End, then come batch 3 and batch 2.
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "Draw 1", "Draw 1", "End 1", "Begin 3", "Draw 3", "End 3",
                            "Begin 2", "Draw 2", "End 2"}));
    // Opaque writes depth; alpha-tested keeps only what is above 0.01; transparent writes no depth.
    const std::vector<RecordingFunction::State>& opaque = m_recorders[0]->m_states;
    ASSERT_EQ(opaque.size(), 1u);
    EXPECT_TRUE(opaque[0].depthWrites);
    EXPECT_FALSE(opaque[0].alphaTest);
    for (size_t i : {1u, 2u}) {
        const RecordingFunction::State& s = m_recorders[i]->m_states.at(0);
        EXPECT_TRUE(s.alphaTest);
        EXPECT_EQ(s.alphaFunc, GL_GREATER);
        EXPECT_EQ(s.alphaReference, 655);
        EXPECT_EQ(s.depthWrites, i == 1) << i;
    }

    // A batch with nothing drawable makes no call at all.
    window->SetVisible(false);
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "Draw 1", "Draw 1", "End 1", "Begin 3", "Draw 3", "End 3"}));
    first->SetCulled(true);  // the renderer's own culling sets it again each Update
    // Eight entries mean first was drawn again after its culled flag was reset.
    EXPECT_EQ(DrawFrame().size(), 8u);

    // The shared batch lives until the last user of the id goes.
    m_renderer->RemoveModel(first);
    m_renderer->RemoveModel(second);
    // Batch 1 remains while the third instance, from another file with the same id, still uses it.
    ASSERT_NE(m_renderer->GetRenderBatch(1), nullptr);
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "End 1", "Begin 3", "Draw 3", "End 3"}));
    m_renderer->RemoveModel(third);
    EXPECT_EQ(m_renderer->GetRenderBatch(1), nullptr);
    EXPECT_EQ(m_renderer->GetBatches().size(), 2u);
}

TEST_F(ModelRendererTest, AfterDrawingTheFixedFunctionStateIsBackAtRest)
{
    ModelFileWriter glass = SquareModel("Glass", 2, kBlue);
    glass.Flags(false, true, false, true, true);
    Add(Load(glass), Vector3(Real(0), Real(0), Real(10)));
    m_renderer->m_drawAxes = true;
    m_renderer->Update(0);
    m_renderer->Draw();
    // Axis drawing is turned on so its state changes are covered too. Afterwards each listed
    // capability must be off, depth writes on, shading flat, the modelview stack back to one
    // entry, and no GL error raised.
    for (GLenum capability : {GL_LIGHTING, GL_CULL_FACE, GL_DEPTH_TEST, GL_ALPHA_TEST})
        EXPECT_FALSE(glIsEnabled(capability)) << std::hex << capability;
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
    GLint shading = 0, depth = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shading);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(shading, GL_FLAT);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelRendererTest, AMeshIsDrawnOnlyWhenItsInstanceMeshAndKeyFramesAllowIt)
{
    // Two meshes; key frame 1 holds data for mesh 0 only.
    ModelFileWriter writer;
    writer.Material("Stone", 1).Flags(false, false, false, false, false);
    writer.Mesh().SubMesh(0, kQuad).Mesh().SubMesh(0, kQuad);
    // Key frame 0 holds both meshes, the second a 10-unit square at x 20; key frame 1 holds only
    // mesh 0, as a 12-unit square.
    writer.KeyFrame().MeshData(0, Square(10)).MeshData(1, Square(10, 5, 20));
    writer.KeyFrame().MeshData(0, Square(12));
    writer.Sequence("Walk", {0, 1}, Real(10), 1, true).Sequence("Still", {0}, Real(10), 1, true);

    struct Case {
        const char*                                 name;
        uint32_t                                    streamBuffers;
        const char*                                 sequence;
        std::function<void(dv::ModelInstance&)>     setup;
        size_t                                      draws;
    };
    const auto none = [](dv::ModelInstance&) {};
    const Case kCases[] = {
        {"one key frame holding both meshes", 0, "Still", none, 2},
        {"key frame b without data for mesh 1", 0, "Walk", none, 1},
        // One streaming buffer: key frame a takes it, so b is not loaded and a alone is drawn.
        {"key frame b not loaded", 1, "Walk", none, 2},
        {"mesh 0 hidden", 0, "Still", [](dv::ModelInstance& i) { i.SetMeshVisible(0, false); }, 1},
        {"instance hidden", 0, "Still", [](dv::ModelInstance& i) { i.SetVisible(false); }, 0},
        {"nothing played", 0, "", none, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case streams its own copy, so the shared writer stays as written for the next case;
        // zero buffers loads the file whole.
        ModelFileWriter copy = writer;
        dv::ModelInstance* instance = Make(Load(copy.Streamed(c.streamBuffers != 0), c.streamBuffers),
                                           Vector3(), c.sequence);
        c.setup(*instance);
        m_renderer->AddModel(instance);
        m_recorders.clear();
        Record();
        const Log log = DrawFrame();
        // Every draw is of material 1. A frame with any draw adds exactly one Begin and one End,
        // and a frame with none makes no calls at all.
        EXPECT_EQ(std::count(log.begin(), log.end(), "Draw 1"), long(c.draws));
        EXPECT_EQ(log.size(), c.draws == 0 ? 0u : c.draws + 2);
        // Removing the instance at the end of each case lets the next case start with a fresh
        // batch, which Record then wraps again.
        m_renderer->RemoveModel(instance);
    }
}

TEST_F(ModelRendererTest, TheSceneLightShadesLitMaterialsByTheirNormalsAndTheAmbientLevel)
{
    // Four squares of one lit material, each with its own normal. Ambient red, diffuse green:
    // red shows the ambient level alone, green the light falling along each normal.
    const Vector3 towardsLight(Real::FromRaw(-32768), Real::FromRaw(53019), Real::FromRaw(20251));
    // Square 0 takes the light-facing normal, square 1 points up, square 2 keeps Square's default
    // index 5, and square 3 points along x.
    const uint8_t normals[4] = {dv::VectorToIndex(towardsLight), dv::VectorToIndex(Vector3(Real(), Real(1), Real())),
                                5, dv::VectorToIndex(Vector3(Real(1), Real(), Real()))};
    // One mesh per square keeps each square's vertices apart.
    ModelFileWriter squares;
    // Diffuse is 0.5 green with no red, and the ambient set below is red only, so the red channel
    // shows the ambient term and green the diffuse term.
    squares.Material("Lit", 1).Diffuse(Real(), Real(0.5), Real(), dv::kRealOne).Flags(false, true, false, false, false);
    for (int i = 0; i < 4; ++i)
        squares.Mesh().SubMesh(0, kQuad);
    squares.KeyFrame();
    for (uint32_t i = 0; i < 4; ++i)
        squares.MeshData(i, Square(40, normals[i], uint8_t(50 * i)));
    squares.Sequence("Still", {0}, Real(10), 1, true);
    dv::ModelFile* file = Load(squares);
    dv::Material* material = file->GetMaterial(0);
    const Real ambient[4] = {Real(0.25), Real(), Real(), dv::kRealOne};
    // The ambient is patched on the loaded material, not written to the file: red 0.25 of 255 is
    // about 64, the value expected below.
    std::copy(ambient, ambient + 4, material->m_ambient);
    Add(file, Vector3(Real(20), Real(60), Real(10)));
    m_renderer->m_backFaceCulling = false;

    struct Row {
        int  x;
        Rgba lit;
    };
    const auto green = [&](int i) {
        const Vector3& n = dv::g_NormalTable[normals[i]];
        // Dot product of the square's normal with the direction (-0.5, 0.809, 0.309), clamped at
        // zero, times 0.5 diffuse green and 0.99, then rounded. A unit normal along that direction
        // gives 255 x 0.99 x 0.5, about 126, and one facing away gives 0.
        const double d = n.x.ToFloat() * -0.5 + n.y.ToFloat() * 0.809 + n.z.ToFloat() * 0.309;
        return uint8_t(255 * 0.99 * 0.5 * (d > 0 ? d : 0) + 0.5);
    };
    // The scene's ambient 0.9 and the light's own 0.1 give the material's ambient whole.
    m_renderer->Update(0);
    m_renderer->Draw();
    const dvtest::Frame lit = Capture();
    for (int i = 0; i < 4; ++i) {
        // Square i spans x 20 + 50 i to 60 + 50 i and y 60 to 100, so (40 + 50 i, 80) is its
        // centre.
        const Rgba pixel = lit.At(40 + 50 * i, 80);
        SCOPED_TRACE(testing::Message() << "square " << i << ": " << pixel);
        EXPECT_NEAR(pixel.r, 64, 2);
        EXPECT_NEAR(pixel.g, green(i), 2);
        EXPECT_EQ(pixel.b, 0);
    }
    EXPECT_GT(lit.At(40, 80).g, 120);  // the square facing the light
    EXPECT_LT(lit.At(190, 80).g, 2);   // and the one facing away from it

    // Lighting off: every square shows the material's colour.
    m_gl.ResetState();
    dvtest::GLContext::ProjectVirtualPixels();
    // With renderer lighting off, the squares show diffuse alone: green 0.5 x 255 = 127.5, about
    // 128, and no red, since red came only from the ambient.
    m_renderer->m_lighting = false;
    m_renderer->Draw();
    const dvtest::Frame unlit = Capture();
    for (int i = 0; i < 4; ++i) {
        const Rgba pixel = unlit.At(40 + 50 * i, 80);
        EXPECT_EQ(pixel.r, 0) << i;
        EXPECT_NEAR(pixel.g, 128, 1) << i;
    }
}

TEST_F(ModelRendererTest, BatchesSortByPriorityThenTextureNameThenIdAndTakeTheRenderFunctionOfTheirFlags)
{
    struct Spec {
        uint32_t    id;
        const char* texture;
        uint8_t     decal, lit, colours, alphaTest, transparent;
    };
    struct Case {
        const char* name;
        Spec        first;  // drawn first
        Spec        second;
        const char* firstFunction;
    };
    const Case kCases[] = {
        {"decal before opaque", {9, "", 1, 0, 0, 0, 0}, {1, "", 0, 0, 0, 0, 0}, "USE_DECAL "},
        {"opaque before alpha-tested", {9, "", 0, 1, 0, 0, 0}, {1, "", 0, 0, 0, 1, 0}, "USE_NORMALS "},
        {"alpha-tested before transparent", {9, "", 0, 0, 1, 1, 0}, {1, "", 0, 0, 0, 0, 1}, "USE_BLEND USE_COLORS "},
        {"transparent before both", {9, "zz", 0, 1, 0, 0, 1}, {1, "aa", 0, 0, 0, 1, 1},
         "USE_NORMALS USE_TEXTURE USE_BLEND "},
        {"same priority: texture name", {9, "aa", 0, 0, 0, 0, 0}, {1, "ab", 0, 0, 0, 0, 0}, "USE_TEXTURE "},
        {"same texture: id", {1, "aa", 1, 1, 1, 0, 0}, {9, "aa", 1, 1, 1, 0, 0},
         "USE_NORMALS USE_TEXTURE USE_COLORS USE_DECAL "},
    };
    // Builds a bare material with only the id, texture name and five flags set; snprintf copies
    // the name truncated to the field and terminated.
    const auto record = [](const Spec& s) {
        dv::Material m{};
        m.m_id = s.id;
        std::snprintf(m.m_textureName, sizeof(m.m_textureName), "%s", s.texture);
        m.m_decal = s.decal;
        m.m_lit = s.lit;
        m.m_vertexColors = s.colours;
        m.m_alphaTest = s.alphaTest;
        m.m_transparent = s.transparent;
        return m;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        dv::Material first = record(c.first), second = record(c.second);
        dv::ModelRenderer renderer;
        // Each material gets a batch of its own. One unregister after one register gives 0 in
        // every case.
        const auto* a = static_cast<dv::RenderBatch*>(renderer.RegisterMaterial(&first));
        const auto* b = static_cast<dv::RenderBatch*>(renderer.RegisterMaterial(&second));
        EXPECT_TRUE(dv::SortByPriority(a, b));
        EXPECT_FALSE(dv::SortByPriority(b, a));
        // The description lists the render function's features, each word followed by a space, in
        // the order the cases show.
        EXPECT_EQ(a->m_pRenderFunction->GetDescription(), c.firstFunction);
        EXPECT_EQ(renderer.UnRegisterMaterial(&first), 0);
        EXPECT_EQ(renderer.UnRegisterMaterial(&second), 0);
    }
}

TEST_F(ModelRendererTest, MaterialInstancesAreFoundByTheHashOfTheirMaterialsName)
{
    Add(Load(SquareModel("ScreenCapture", 4, kRed)), Vector3());
    Add(Load(SquareModel("Frame", 2, kRed)), Vector3());
    // The lookup takes the hash of the material's name yet returns the batch kept under the
    // material's id.
    EXPECT_EQ(m_renderer->GetMaterialInstance(dv::HashString("ScreenCapture")), m_renderer->GetRenderBatch(4));
    EXPECT_EQ(m_renderer->GetMaterialInstance(dv::HashString("Frame")), m_renderer->GetRenderBatch(2));
    EXPECT_EQ(m_renderer->GetMaterialInstance(dv::HashString("Nothing")), nullptr);
}

TEST_F(ModelRendererTest, TheSkyBoxIsDrawnAtTheCameraNeitherCulledNorAdvancedAndReplacedWithItsMaterials)
{
    Unlit();
    ModelFileWriter sky = SquareModel("Sky", 5, kBlue);
    // Sky gains a second, 20-unit key frame and a looping Drift sequence over both, so a renderer
    // that advanced it would change its time.
    sky.KeyFrame().MeshData(0, Square(20)).Sequence("Drift", {0, 1}, Real(10), 1, true);
    dv::ModelInstance* first = Make(Load(sky), Vector3(Real(40), Real(60), Real(10)), "Drift");
    dv::ModelInstance* second = Make(Load(SquareModel("Night", 6, kBlue)), Vector3(), "Still");

    // SetSkyBox registers the sky's material as batch 5 but attaches no listener to the instance.
    m_renderer->SetSkyBox(first);
    ASSERT_NE(m_renderer->GetRenderBatch(5), nullptr);
    EXPECT_TRUE(first->GetListeners().empty());
    // Without a camera it stays where its owner put it; it is drawn like any model but never
    // advanced by the renderer.
    const uint32_t time = first->GetCurrent().m_time;
    m_renderer->Update(250);
    m_renderer->Draw();
    EXPECT_EQ(first->GetCurrent().m_time, time);
    EXPECT_EQ(first->GetTransformable()->m_position, Vector3(Real(40), Real(60), Real(10)));
    EXPECT_TRUE(Capture().IsFilled(40, 60, 80, 100, kBlue));

    // With a camera it follows the camera and is never culled, even looking away from it.
    dv::Camera3D camera;
    camera.SetPosition(Vector3(Real(7), Real(8), Real(900)));
    m_renderer->m_pCamera = &camera;
    // The sky is moved far away; Update puts it back at the camera's position and leaves it
    // unculled.
    first->SetPosition(Vector3(Real(5000), Real(), Real()));
    m_renderer->Update(0);
    EXPECT_EQ(first->GetTransformable()->m_position, Vector3(Real(7), Real(8), Real(900)));
    EXPECT_FALSE(first->GetCulled());
    m_renderer->m_pCamera = nullptr;

    // Replacing the sky removes the old sky's batch 5 and adds the new one's batch 6; a null sky
    // leaves no batch at all.
    m_renderer->SetSkyBox(second);
    EXPECT_EQ(m_renderer->GetRenderBatch(5), nullptr);
    EXPECT_NE(m_renderer->GetRenderBatch(6), nullptr);
    EXPECT_EQ(m_renderer->GetSkyBox(), second);
    m_renderer->SetSkyBox(nullptr);
    EXPECT_TRUE(m_renderer->GetBatches().empty());
    EXPECT_EQ(m_renderer->GetSkyBox(), nullptr);
}

TEST_F(ModelRendererTest, AMaterialOverrideKeepsTheInstanceBoundOnceByItsFilesTable)
{
    Unlit();
    dv::ModelInstance* instance = Add(Load(SquareModel("Stone", 1, kRed)), Vector3(Real(40), Real(60), Real(10)));
    // A copy of the file's material with id 8. Binding goes by the file's own table, so no batch 8
    // appears and batch 1 keeps exactly one binding.
    dv::Material gold = *instance->GetModelFile()->GetMaterial(0);
    gold.m_id = 8;
    instance->SetMaterialOverride(0, &gold);
    ASSERT_EQ(m_renderer->GetRenderBatch(8), nullptr);
    EXPECT_EQ(m_renderer->GetRenderBatch(1)->m_modelBindings.size(), 1u);
    Record();
    // The instance draws once in batch 1 both with the override and after it is cleared.
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "End 1"}));
    instance->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "End 1"}));

    m_renderer->RemoveModel(instance);
    // Removing the last instance removes batch 1 and detaches the renderer's listener.
    EXPECT_TRUE(m_renderer->GetBatches().empty());
    EXPECT_TRUE(instance->GetListeners().empty());
}

TEST_F(ModelRendererTest, AddingTwiceRemovingWhatWasNotAddedAndUnknownMaterialsChangeNothing)
{
    Unlit();
    dv::ModelFile* stone = Load(SquareModel("Stone", 1, kRed));
    dv::ModelInstance* added = Add(stone, Vector3(Real(40), Real(60), Real(10)));
    dv::ModelInstance* stranger = Make(stone, Vector3());
    // A second AddModel of the same instance neither adds it again nor adds a listener.
    // RemoveModel of an instance never added, and null in either call, change nothing.
    m_renderer->AddModel(added);
    m_renderer->RemoveModel(stranger);
    m_renderer->AddModel(nullptr);
    m_renderer->RemoveModel(nullptr);
    dv::Material unknown{};
    unknown.m_id = 77;
    // Unregistering a material never registered, or null, gives 0; registering null gives no
    // batch.
    EXPECT_EQ(m_renderer->UnRegisterMaterial(&unknown), 0);
    EXPECT_EQ(m_renderer->UnRegisterMaterial(nullptr), 0);
    EXPECT_EQ(m_renderer->RegisterMaterial(nullptr), nullptr);
    // Neither an empty model nor one without a file has anything to register or draw.
    dv::ModelFile empty("missing.mmd", 0);
    dv::ModelInstance emptyInstance(&empty);
    dv::ModelInstance noFile(nullptr);
    m_renderer->AddModel(&emptyInstance);
    m_renderer->AddModel(&noFile);

    // GetModels counts the empty and fileless instances, three in all, yet only Stone's material
    // made a batch.
    EXPECT_EQ(m_renderer->GetModels().size(), 3u);
    EXPECT_EQ(added->GetListeners().size(), 1u);
    ASSERT_EQ(m_renderer->GetBatches().size(), 1u);
    Record();
    EXPECT_EQ(DrawFrame(), (Log{"Begin 1", "Draw 1", "End 1"}));

    m_renderer->RemoveModel(&emptyInstance);
    m_renderer->RemoveModel(&noFile);
    m_renderer->RemoveModel(added);
    EXPECT_TRUE(m_renderer->GetBatches().empty());
    EXPECT_TRUE(m_renderer->GetModels().empty());
}

TEST_F(ModelRendererTest, BoundingBoxesAreDrawnInGreenAroundEachMeshAtItsInstancesPosition)
{
    Unlit();
    Add(Load(SquareModel("Stone", 1, kRed)), Vector3(Real(40), Real(60), Real(10)));
    m_renderer->m_drawBoundingBoxes = true;
    m_renderer->Update(0);
    m_renderer->Draw();
    const dvtest::Frame frame = Capture();
    // The box's edges run along the square's rim from (40, 60) to (80, 100); a line on a pixel
    // border may light the pixel on either side.
    const auto edge = [&](int x0, int y0, int x1, int y1) {
        return frame.At(x0, y0) == kGreen || frame.At(x1, y1) == kGreen;
    };
    EXPECT_TRUE(edge(60, 59, 60, 60));
    EXPECT_TRUE(edge(39, 80, 40, 80));
    EXPECT_TRUE(edge(79, 80, 80, 80));
    // Inside the box the red square remains, and at y 110, below it, the frame keeps the clear
    // colour.
    EXPECT_EQ(frame.At(60, 80), kRed);
    EXPECT_EQ(frame.At(60, 110), kClear);
}

namespace {

// A row of two 20-unit cells, a red square 10 units across in the middle of the first and a blue
// one in the second, each in its own unlit material, both tiles loaded and added. The camera
// over the first cell sees a little over its square and nothing of the second cell.
class WorldTileRendererTest : public ModelRendererTest {
protected:
    void SetUp() override
    {
        ModelRendererTest::SetUp();
        dvfmt::WorldFileWriter writer;
        writer.Material("Red", 11).Diffuse(dv::kRealOne, Real(), Real(), dv::kRealOne).Flags(false, false, false, false, false);
        writer.Material("Blue", 12).Diffuse(Real(), Real(), dv::kRealOne, dv::kRealOne).Flags(false, false, false, false, false);
        writer.Grid({{20, 20, 10}}, {{0, 0, 0}}, {{2, 1, 1}});
        for (uint32_t x = 0; x < 2; ++x) {
            // Square x runs from x 20 x + 5 to 20 x + 15 and from y 5 to 15: 5 to 15 for the first
            // tile and 25 to 35 for the second.
            const Real left(int(20 * x + 5));
            writer.Tile(x, 0, 0).SubMesh(0, x, dvfmt::Square(left, Real(5), left + Real(10), Real(15), Real(5), {}));
        }
        // The first tile's bounds lie well inside the camera's view, so its box shows.
        writer.Tile(0, 0, 0).Bounds(dvtest::V(7, 7, 4), dvtest::V(13, 13, 5));
        m_world.Load(writer.Write(m_dir, "row"), 2);
        ASSERT_TRUE(m_world.IsLoaded());
        for (uint32_t x = 0; x < 2; ++x) {
            m_world.LoadTile(x, 0, 0);
            m_tiles[x] = m_world.GetTileInstance(x, 0, 0);
            ASSERT_TRUE(m_tiles[x]->IsLoaded());
            // AddWorldTile binds each tile into the batch of its material: 11 for the first, 12
            // for the second.
            m_renderer->AddWorldTile(m_tiles[x]);
        }
        m_camera.SetFrustum(Real(30), Real(30), dv::kRealOne, Real(100));
        m_camera.SetPosition(dvtest::V(10, 10, 25));
        m_renderer->m_pCamera = &m_camera;
        Unlit();
    }

    void TearDown() override
    {
        for (dv::WorldTileInstance* tile : m_tiles)
            m_renderer->RemoveWorldTile(tile);
        ModelRendererTest::TearDown();
    }

    // Resets GL state and projects through m_camera, so the pixels show what the culling camera
    // sees; then updates and draws once.
    dvtest::Frame DrawThroughCamera()
    {
        m_gl.ResetState();
        dvtest::LookThrough(m_camera);
        m_renderer->Update(0);
        m_renderer->Draw();
        return Capture();
    }

    dv::World              m_world;
    dv::WorldTileInstance* m_tiles[2] = {};
    dv::Camera3D           m_camera;
};

}  // namespace

TEST_F(WorldTileRendererTest, AnAddedTileDrawsAndOneOutsideTheFrustumIsCulled)
{
    // Pixel (160, 120) lands on the red square under the camera, while the blue tile lies outside
    // the view and is culled.
    const dvtest::Frame frame = DrawThroughCamera();
    EXPECT_EQ(PixelAt(160, 120), kRed);
    EXPECT_EQ(PixelAt(2, 2), kClear);
    EXPECT_FALSE(m_tiles[0]->m_culled);
    EXPECT_TRUE(m_tiles[1]->m_culled);
    EXPECT_EQ(frame.Count(kBlue), 0);

    // The culled tile's batch is skipped whole; a hidden tile too.
    Record();
    // Only batch 11 is called; batch 12, holding just the culled tile, makes no Begin.
    EXPECT_EQ(DrawFrame(), (Log{"Begin 11", "Draw tile 11", "End 11"}));
    m_tiles[0]->m_visible = false;
    // With the only visible tile hidden, no batch has anything to draw.
    EXPECT_EQ(DrawFrame(), Log{});
    // Without a camera nothing is culled.
    m_tiles[0]->m_visible = true;
    m_renderer->m_pCamera = nullptr;
    EXPECT_EQ(DrawFrame(), (Log{"Begin 11", "Draw tile 11", "End 11", "Begin 12", "Draw tile 12", "End 12"}));
    EXPECT_FALSE(m_tiles[1]->m_culled);
}

TEST_F(WorldTileRendererTest, WithinABatchTilesAreDrawnBeforeModels)
{
    Add(Load(SquareModel("Red", 11, kRed)), Vector3(Real(40), Real(60), Real(10)));
    const dv::RenderBatch* batch = m_renderer->GetRenderBatch(11);
    ASSERT_NE(batch, nullptr);
    // Batch 11 holds both the tile's binding and the model's, since the model's material also has
    // id 11.
    EXPECT_EQ(batch->m_tileBindings.size(), 1u);
    EXPECT_EQ(batch->m_modelBindings.size(), 1u);
    Record();
    EXPECT_EQ(DrawFrame(), (Log{"Begin 11", "Draw tile 11", "Draw 11", "End 11"}));
}

TEST_F(WorldTileRendererTest, RemovingATileStopsItsDrawingAndTheLastTakesItsBatches)
{
    // The removed tile is neither drawn nor listened to, while its batch survives with no tile
    // binding.
    m_renderer->RemoveWorldTile(m_tiles[0]);
    EXPECT_EQ(DrawThroughCamera().Count(kRed), 0);
    EXPECT_TRUE(m_tiles[0]->GetListeners().empty());
    // The other tile still holds the world's materials; without it they are gone.
    EXPECT_EQ(m_renderer->GetBatches().size(), 2u);
    EXPECT_TRUE(m_renderer->GetRenderBatch(11)->m_tileBindings.empty());
    m_renderer->RemoveWorldTile(m_tiles[1]);
    EXPECT_TRUE(m_renderer->GetBatches().empty());
    EXPECT_TRUE(m_renderer->GetWorldTiles().empty());
    // Adding again after removal draws again.
    m_renderer->AddWorldTile(m_tiles[0]);
    // The second add of the same tile is ignored.
    m_renderer->AddWorldTile(m_tiles[0]);
    EXPECT_EQ(m_renderer->GetWorldTiles().size(), 1u);
    DrawThroughCamera();
    EXPECT_EQ(PixelAt(160, 120), kRed);
}

TEST_F(WorldTileRendererTest, AMaterialOverrideRebindsTheTileOnceByTheWorldsTable)
{
    dv::Material gold = *m_world.GetMaterial(0);
    gold.m_id = 8;
    // The override's id 8 makes no batch; the tile stays bound once, in batch 11, from the world's
    // table.
    m_tiles[0]->SetMaterialOverride(0, &gold);
    ASSERT_EQ(m_renderer->GetRenderBatch(8), nullptr);
    ASSERT_EQ(m_renderer->GetRenderBatch(11)->m_tileBindings.size(), 1u);
    EXPECT_EQ(m_renderer->GetRenderBatch(11)->m_tileBindings.front().m_pTile, m_tiles[0]);
    // The rebind comes after any binding the tile had: a binding dropped by hand is back.
    m_renderer->GetRenderBatch(11)->m_tileBindings.clear();
    // Clearing the override rebinds the tile, restoring the binding removed by hand, so the red
    // square draws again.
    m_tiles[0]->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(m_renderer->GetRenderBatch(11)->m_tileBindings.size(), 1u);
    DrawThroughCamera();
    EXPECT_EQ(PixelAt(160, 120), kRed);
}

TEST_F(WorldTileRendererTest, BoundingBoxesAreDrawnInRedAroundEachTile)
{
    // Tile 0 is hidden, so its square leaves the centre clear; the red pixels counted come from
    // the bounding-box lines, which are drawn even with the tile hidden.
    m_tiles[0]->m_visible = false;
    m_renderer->m_drawBoundingBoxes = true;
    const dvtest::Frame frame = DrawThroughCamera();
    EXPECT_GT(frame.Count(kRed), 0);
    EXPECT_EQ(PixelAt(160, 120), kClear);
}
