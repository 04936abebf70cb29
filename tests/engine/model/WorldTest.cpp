/*
 * Tests World loading and tile streaming against world files that WorldFileWriter builds in memory
 * and writes to a temporary directory. The WorldTest fixture loads a world with a given number of
 * chunk slots while capturing CDebugHox lines. The tests then check each tile instance's cell,
 * boxes, sub-meshes and materials, the pairing of LoadTile with ReleaseTile, running out of slots
 * and sharing them, and material-override events. They also check that damaged files load as an
 * empty world with one debug line. WorldStreamingTest draws a row of coloured tiles through a GL
 * fixture while a camera moves, releasing and then loading tiles by frustum as an owner would.
 */
#include "engine/model/World.h"

#include "engine/model/Camera3D.h"
#include "engine/model/MaterialInstance.h"
#include "engine/model/RenderFunction.h"
#include "formats/WorldFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using dv::Real;
using dv::TileSubMesh;
using dv::Vector3;
using dv::World;
using dv::WorldTileInstance;
using dvtest::V;
using dvfmt::WorldFileBytes;
using dvfmt::WorldFileWriter;
using Tovarin::Kessa::CDebugHox;

namespace {

// Three tiles in a row of a 3 x 2 x 1 grid of 4-unit cells from cell (-1, 0, 0): tiles 0 and 5
// in chunks of their own, tile 1 a square of two sub-meshes, the last of them in colour.
WorldFileWriter SmallWorld()
{
    // Grid takes cell size, origin cell and cell counts, so cell (0, 0, 0) covers x from -4 to 0,
    // as Tile(0, 0)'s box shows below.
    WorldFileWriter writer;
    writer.Material("Grass", 1).Material("Stone", 2).Grid({{4, 4, 4}}, {{-1, 0, 0}}, {{3, 2, 1}});
    writer.Tile(0, 0, 0).SubMesh(0, 0, dvfmt::Square(Real(-4), Real(0), Real(0), Real(4), Real(1), {}));
    writer.Tile(1, 0, 0).SubMesh(TileSubMesh::eNormals, 1, dvfmt::Square(Real(0), Real(0), Real(4), Real(4), Real(1), {}))
        .SubMesh(TileSubMesh::eColors, 0, dvfmt::Square(Real(0), Real(0), Real(2), Real(2), Real(2), {255, 0, 0, 255}));
    // Only this tile sets Bounds; the test below expects m_boundsBox to take them while m_cellBox
    // keeps the grid cell.
    writer.Tile(2, 1, 0).Bounds(V(5, 5, 1), V(7, 6, 2)).SubMesh(0, 1, dvfmt::Square(Real(5), Real(5), Real(7), Real(6), Real(1), {}));
    return writer;
}

class WorldTest : public ::testing::Test {
protected:
    // Loads the world with the debug lines its load wrote.
    void Load(const WorldFileBytes& bytes, uint32_t slots, std::vector<std::string>* lines = nullptr)
    {
        const std::string path = bytes.Write(m_dir, "meadow");
        // Capture brackets only World::Load, so writing the file adds no lines.
        CDebugHox::StartCapture();
        m_world.Load(path, slots);
        const std::vector<std::string> captured = CDebugHox::StopCapture();
        if (lines != nullptr)
            *lines = captured;
    }

    WorldTileInstance& Tile(uint32_t x, uint32_t y, uint32_t z = 0)
    {
        WorldTileInstance* tile = m_world.GetTileInstance(x, y, z);
        EXPECT_NE(tile, nullptr);
        return *tile;
    }

    dvtest::TempDir m_dir;
    World           m_world;
};

// Each corner index picks max over min bit by bit (4 for x, 2 for y, 1 for z), so corner 5, binary
// 101, is (max.x, min.y, max.z).
void ExpectBox(const dv::Box& box, const Vector3& min, const Vector3& max)
{
    EXPECT_EQ(box.m_min, min);
    EXPECT_EQ(box.m_max, max);
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 expected((corner & 4) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                               (corner & 1) != 0 ? max.z : min.z);
        EXPECT_EQ(box.m_corners[corner], expected) << corner;
    }
}

TEST_F(WorldTest, EachTileInstanceHoldsItsCellItsRecordAndTheWorldsMaterials)
{
    // Two slots; loading the world loads no tile, so every instance starts unloaded, unculled and
    // visible.
    Load(SmallWorld().Build(), 2);
    ASSERT_FALSE(m_world.IsEmpty());
    ASSERT_TRUE(m_world.IsLoaded());
    EXPECT_EQ(m_world.GetTileCount(), 6u);
    // Instances are numbered x first: index i is cell (i % 3, i / 3, 0), so index 5 is cell (2,
    // 1).
    for (uint32_t i = 0; i < 6; ++i) {
        const WorldTileInstance* tile = m_world.GetTileInstance(i);
        EXPECT_EQ(tile, m_world.GetTileInstance(i % 3, i / 3, 0));
        EXPECT_EQ(tile->GetTile(), m_world.GetTile(i));
        EXPECT_EQ(tile->m_x, i % 3);
        EXPECT_EQ(tile->m_y, i / 3);
        EXPECT_EQ(tile->m_z, 0u);
        EXPECT_FALSE(tile->IsLoaded());
        EXPECT_FALSE(tile->m_culled);
        EXPECT_TRUE(tile->m_visible);
    }
    // Cell (2, 1) spans x and y from 4 to 8, two cells along from the origin cell's x range of -4
    // to 0.
    const WorldTileInstance& tile = Tile(2, 1);
    EXPECT_EQ(&tile, m_world.GetTileInstance(5));
    ExpectBox(tile.m_cellBox, V(4, 4, 0), V(8, 8, 4));
    ExpectBox(tile.m_boundsBox, V(5, 5, 1), V(7, 6, 2));
    ExpectBox(Tile(0, 0).m_cellBox, V(-4, 0, 0), V(0, 4, 4));
    EXPECT_EQ(tile.GetSubMeshCount(), 1u);
    // Sub-mesh material index 1 resolves through the world's table to the material written second,
    // whose id is 2; index 2 is past the two materials and gives null.
    EXPECT_EQ(tile.GetSubMesh(0)->m_materialIndex, 1u);
    EXPECT_EQ(tile.GetMaterial(1), m_world.GetMaterial(1));
    EXPECT_EQ(tile.GetMaterial(1)->m_id, 2u);
    EXPECT_EQ(tile.GetMaterial(2), nullptr);
    // Outside the grid there is nothing, and nothing to load.
    EXPECT_EQ(m_world.GetTileInstance(3, 0, 0), nullptr);
    EXPECT_EQ(m_world.GetTileInstance(0, 2, 0), nullptr);
    EXPECT_EQ(m_world.GetTileInstance(0, 0, 1), nullptr);
    EXPECT_EQ(m_world.GetTileInstance(6), nullptr);
    // These out-of-grid calls are only expected to return.
    m_world.LoadTile(3, 0, 0);
    m_world.ReleaseTile(0, 0, 7);
}

TEST_F(WorldTest, TheRenderFileIsTheWorldPathWithoutItsLastSixCharactersPlusRender)
{
    struct Case {
        const char* world;
        const char* render;
    };
    // Six characters are dropped whatever they are: "a123456" gives "a" plus ".render", and
    // "meadow.world" loses ".world" to give "meadow.render".
    const Case kCases[] = {{"a123456", "a.render"}, {"meadow.world", "meadow.render"}};
    const WorldFileBytes bytes = SmallWorld().Build();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.world);
        // The world and render bytes are written separately so each case can name its own render
        // file.
        const std::string path = m_dir.Write(c.world, bytes.world);
        const std::string render = bytes.render.Write(m_dir, c.render);
        World world;
        world.Load(path, 1);
        EXPECT_FALSE(world.IsEmpty());
        EXPECT_EQ(world.GetWorldPath(), path);
        EXPECT_EQ(world.GetPath(), render);
        EXPECT_TRUE(world.IsLoaded());
    }
}

TEST_F(WorldTest, ATileStaysLoadedUntilEveryLoadIsReleased)
{
    // Each case runs with the render file stored and with it zlib-compressed.
    for (bool zlib : {false, true}) {
        SCOPED_TRACE(zlib ? "compressed" : "stored");
        const WorldFileBytes bytes = SmallWorld().Compressed(zlib).Build();
        Load(bytes, 2);
        WorldTileInstance& tile = Tile(1, 0);
        // Two loads need two releases before the tile unloads.
        m_world.LoadTile(1, 0, 0);
        m_world.LoadTile(1, 0, 0);
        ASSERT_TRUE(tile.IsLoaded());
        EXPECT_TRUE(tile.IsDrawable());
        // The loaded chunk must equal chunk 1's uncompressed bytes in both runs, so a compressed
        // chunk is inflated on load.
        const std::string& chunk = bytes.render.Original(1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(tile.m_pChunkData), chunk.size()), chunk);
        // Sub-mesh data is the chunk base plus that sub-mesh's vertex offset; sub-mesh 1 starts
        // after the 6 * 24 bytes of sub-mesh 0.
        EXPECT_EQ(tile.GetSubMeshData(1), tile.m_pChunkData + tile.GetSubMesh(1)->m_vertexOffset);
        EXPECT_EQ(tile.GetSubMesh(1)->m_vertexOffset, 6u * 24);

        m_world.ReleaseTile(1, 0, 0);
        EXPECT_TRUE(tile.IsLoaded());
        m_world.ReleaseTile(1, 0, 0);
        EXPECT_FALSE(tile.IsLoaded());
        // After the last release both the chunk pointer and the sub-mesh pointers read null.
        EXPECT_EQ(tile.m_pChunkData, nullptr);
        EXPECT_EQ(tile.GetSubMeshData(0), nullptr);
    }
}

TEST_F(WorldTest, ATileWithoutAFreeSlotStaysUnloadedUntilAnotherIsReleased)
{
    // One slot: the first tile takes it and the second load finds none, leaving that tile unloaded
    // rather than pushing the first out.
    Load(SmallWorld().Build(), 1);
    m_world.LoadTile(0, 0, 0);
    m_world.LoadTile(1, 0, 0);
    EXPECT_TRUE(Tile(0, 0).IsLoaded());
    EXPECT_FALSE(Tile(1, 0).IsLoaded());
    m_world.ReleaseTile(0, 0, 0);
    // The second tile is asked for again once the slot is free.
    m_world.LoadTile(1, 0, 0);
    EXPECT_FALSE(Tile(0, 0).IsLoaded());
    EXPECT_TRUE(Tile(1, 0).IsLoaded());
}

TEST_F(WorldTest, TilesSharingAChunkEachReleaseOnlyTheirOwnLoads)
{
    // Pointing tile (2, 1) at chunk 1 makes it share tile (1, 0)'s chunk, so with one slot both
    // can be loaded at once.
    Load(SmallWorld().Tile(2, 1, 0).ChunkId(1).Build(), 1);
    WorldTileInstance& first = Tile(1, 0);
    WorldTileInstance& second = Tile(2, 1);
    m_world.LoadTile(1, 0, 0);
    m_world.LoadTile(2, 1, 0);
    ASSERT_TRUE(second.IsLoaded());
    EXPECT_EQ(second.m_pChunkData, first.m_pChunkData);
    // Tile (2, 1)'s sub-mesh sits after tile (1, 0)'s two sub-meshes in the shared chunk: 6 * 24
    // bytes, then 6 * 16.
    EXPECT_EQ(second.GetSubMeshData(0), first.m_pChunkData + 6 * 24 + 6 * 16);

    // Releasing one sharer unloads only that instance; the chunk stays with the other.
    m_world.ReleaseTile(2, 1, 0);
    EXPECT_FALSE(second.IsLoaded());
    EXPECT_TRUE(first.IsLoaded());
    // Releasing an unloaded tile takes nothing from the tile still holding the chunk.
    m_world.ReleaseTile(2, 1, 0);
    // The slot is still held by the shared chunk, so tile (0, 0) cannot load yet.
    m_world.LoadTile(0, 0, 0);
    EXPECT_FALSE(Tile(0, 0).IsLoaded());
    EXPECT_TRUE(first.IsLoaded());

    m_world.ReleaseTile(1, 0, 0);
    EXPECT_FALSE(first.IsLoaded());
    m_world.LoadTile(0, 0, 0);
    EXPECT_TRUE(Tile(0, 0).IsLoaded());
}

TEST_F(WorldTest, ATileOfARenderFileHeldWholeStaysLoaded)
{
    // Zero slots holds the whole render file, as IsWholeFile reports, and its tiles stay loaded
    // through surplus releases.
    Load(SmallWorld().Build(), 0);
    ASSERT_TRUE(m_world.IsWholeFile());
    m_world.LoadTile(1, 0, 0);
    m_world.ReleaseTile(1, 0, 0);
    m_world.ReleaseTile(1, 0, 0);
    EXPECT_TRUE(Tile(1, 0).IsLoaded());
    EXPECT_NE(Tile(1, 0).GetSubMeshData(1), nullptr);
}

// Records what a tile's listeners hear.
class OverrideListener : public dv::EventListener<WorldTileInstance> {
public:
    void OnEventOccurred(WorldTileInstance* source, const dv::EventData* data) override
    {
        sources.push_back(source);
        // The event is copied out so its fields can be checked after the calls return.
        events.push_back(*static_cast<const dv::MaterialOverrideEvent*>(data));
    }

    std::vector<WorldTileInstance*>          sources;
    std::vector<dv::MaterialOverrideEvent> events;
};

TEST_F(WorldTest, AMaterialOverrideIsHeardWithThePreviousMaterialAndNullRestoresTheWorlds)
{
    Load(SmallWorld().Build(), 1);
    WorldTileInstance& tile = Tile(1, 0);
    OverrideListener first;
    OverrideListener second;
    tile.AddListener(&first);
    tile.AddListener(&second);
    const dv::Material* own = m_world.GetMaterial(1);
    dv::Material replacement = *own;

    // The override belongs to this instance: tile (0, 0) still sees the world's material at index
    // 1.
    tile.SetMaterialOverride(1, &replacement);
    EXPECT_EQ(tile.GetMaterial(1), &replacement);
    EXPECT_EQ(Tile(0, 0).GetMaterial(1), own);
    // Setting the same override again is still announced, while index 5 lies past the two
    // materials and announces nothing, which leaves three events in all.
    tile.SetMaterialOverride(1, &replacement);
    tile.SetMaterialOverride(1, nullptr);
    EXPECT_EQ(tile.GetMaterial(1), own);
    tile.SetMaterialOverride(5, &replacement);

    struct Heard {
        const dv::Material* previous;
        const dv::Material* material;
    };
    // Each event carries the material before and after the call; clearing the override is
    // announced with null, not with the world material it restores.
    const Heard kHeard[] = {{own, &replacement}, {&replacement, &replacement}, {&replacement, nullptr}};
    for (const OverrideListener* listener : {&first, &second}) {
        ASSERT_EQ(listener->events.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const dv::MaterialOverrideEvent& e = listener->events[i];
            EXPECT_EQ(listener->sources[i], &tile);
            EXPECT_EQ(e.type, 0u);
            EXPECT_EQ(e.data, 0u);
            EXPECT_EQ(e.m_materialIndex, 1u);
            EXPECT_EQ(e.m_pPrevious, kHeard[i].previous) << i;
            EXPECT_EQ(e.m_pMaterial, kHeard[i].material) << i;
        }
    }
}

TEST_F(WorldTest, ADamagedWorldLoadsAsTheEmptyWorldWithOneDebugLine)
{
    using B = WorldFileBytes;
    struct Case {
        const char*             name;
        std::function<void(B&)> damage;
        const char*             reason;
    };
    // Each damage edits one field of otherwise valid bytes at an offset that WorldFileBytes names,
    // and reason is a fragment that the single debug line must contain.
    const Case kCases[] = {
        {"header cut short", [](B& b) { b.world.resize(67); }, "shorter than a header"},
        {"last sub-mesh table cut short", [](B& b) { b.world.pop_back(); }, "sub-mesh table"},
        {"material table past the end", [](B& b) { b.Put32(B::kMaterialTable, uint32_t(b.world.size())); }, "material table"},
        {"material count too large", [](B& b) { b.Put32(B::kMaterialCount, 0x10000000); }, "material table"},
        {"material table missing", [](B& b) { b.Put32(B::kMaterialTable, 0); }, "material table"},
        {"material table misaligned", [](B& b) { b.Put32(B::kMaterialTable, b.materialTable + 2); }, "material table"},
        {"material table over the header", [](B& b) { b.Put32(B::kMaterialTable, 4); }, "material table overlaps"},
        {"material table over the tile table", [](B& b) { b.Put32(B::kMaterialTable, b.tileTable - 172); }, "material table overlaps"},
        {"texture name unterminated", [](B& b) { b.world.replace(b.MaterialRecord(0) + B::kMaterialTextureName, 32, std::string(32, 'x')); }, "texture name"},
        {"more tiles than the grid holds", [](B& b) { b.Put32(B::kCellCount, 300); b.Put32(B::kCellCount + 4, 300); }, "grid size"},
        {"one axis too long", [](B& b) { b.Put32(B::kCellCount, 0x10000); b.Put32(B::kCellCount + 4, 1); }, "grid size"},
        {"grid larger than the tile table", [](B& b) { b.Put32(B::kCellCount + 8, 2); }, "tile table"},
        {"tile table missing", [](B& b) { b.Put32(B::kTileTable, 0); }, "tile table"},
        {"tile table past the end", [](B& b) { b.Put32(B::kTileTable, 0xFFFFFFF0u); }, "tile table"},
        {"sub-mesh table past the end", [](B& b) { b.Put32(b.TileRecord(1) + B::kTileSubMeshTable, 0x7FFFFF00); }, "sub-mesh table"},
        {"sub-mesh count too large", [](B& b) { b.Put32(b.TileRecord(1) + B::kTileSubMeshCount, 0x20000000); }, "sub-mesh table"},
        {"sub-mesh table missing", [](B& b) { b.Put32(b.TileRecord(5) + B::kTileSubMeshTable, 0); }, "sub-mesh table"},
        {"material index beyond the table", [](B& b) { b.Put32(b.SubMeshRecord(1, 1) + B::kSubMeshMaterial, 2); }, "material index"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Every case loads fresh bytes into the same fixture world, which must come back empty
        // each time.
        WorldFileBytes bytes = SmallWorld().Build();
        c.damage(bytes);
        std::vector<std::string> lines;
        Load(bytes, 1, &lines);
        EXPECT_TRUE(m_world.IsEmpty());
        EXPECT_FALSE(m_world.IsLoaded());  // the render file stays shut
        EXPECT_EQ(m_world.GetTileCount(), 0u);
        EXPECT_EQ(m_world.GetMaterialCount(), 0u);
        EXPECT_EQ(m_world.GetTileInstance(0, 0, 0), nullptr);
        // LoadTile on an empty world must simply return.
        m_world.LoadTile(0, 0, 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("World file damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

// Nothing reads the block at byte 64, so no value there refuses a world.
TEST_F(WorldTest, TheUnreadBlockOffsetRefusesNothing)
{
    // The offsets include zero, a small value and the tops of the signed and unsigned ranges; none
    // changes the tile count or logs a line.
    for (uint32_t offset : {0u, 4u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(offset);
        WorldFileBytes bytes = SmallWorld().Build();
        bytes.Put32(WorldFileBytes::kBlock, offset);
        std::vector<std::string> lines;
        Load(bytes, 1, &lines);
        EXPECT_TRUE(lines.empty());
        EXPECT_FALSE(m_world.IsEmpty());
        EXPECT_EQ(m_world.GetTileCount(), 6u);
    }
}

TEST_F(WorldTest, AMissingWorldIsEmptyWithoutAWordAndAnEmptyGridIsWhole)
{
    std::vector<std::string> lines;
    CDebugHox::StartCapture();
    // A file that does not exist logs nothing, unlike a damaged one.
    m_world.Load(m_dir.Path() + "/nowhere.world", 1);
    EXPECT_TRUE(CDebugHox::StopCapture().empty());
    EXPECT_TRUE(m_world.IsEmpty());
    EXPECT_FALSE(m_world.IsLoaded());

    // A writer with a material but no Grid or Tile calls gives a world that is not empty yet has
    // no tiles.
    Load(WorldFileWriter().Material("Grass", 1).Build(), 1, &lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(m_world.IsEmpty());
    EXPECT_EQ(m_world.GetTileCount(), 0u);
    EXPECT_EQ(m_world.GetTileInstance(0, 0, 0), nullptr);
}

TEST_F(WorldTest, ATileWhoseSubMeshesOverrunItsChunkStaysUnloadedWithOneDebugLine)
{
    using B = WorldFileBytes;
    struct Case {
        const char*             name;
        std::function<void(B&)> damage;
    };
    // Each damage leaves the world file acceptable at load, so the overrun is found only when tile
    // (1, 0)'s chunk is read.
    const Case kCases[] = {
        {"one triangle too many", [](B& b) { b.Put32(b.SubMeshRecord(1, 1) + B::kSubMeshTriangles, 3); }},
        {"vertices past the end", [](B& b) { b.Put32(b.SubMeshRecord(1, 1) + B::kSubMeshVertices, 6 * 24 + 4); }},
        {"vertices far past the end", [](B& b) { b.Put32(b.SubMeshRecord(1, 0) + B::kSubMeshVertices, 0xFFFFFFF0u); }},
        {"triangle count wrapping", [](B& b) { b.Put32(b.SubMeshRecord(1, 0) + B::kSubMeshTriangles, 0x55555556u); }},
        {"format of wider vertices", [](B& b) { b.Put32(b.SubMeshRecord(1, 1), 7); }},
    };
    // Every case runs stored and compressed, with the whole render file held (zero slots) and with
    // one slot.
    for (bool zlib : {false, true})
        for (uint32_t slots : {0u, 1u})
            for (const Case& c : kCases) {
                SCOPED_TRACE(testing::Message() << c.name << (zlib ? ", compressed, " : ", stored, ") << slots);
                WorldFileBytes bytes = SmallWorld().Compressed(zlib).Build();
                c.damage(bytes);
                Load(bytes, slots);
                ASSERT_FALSE(m_world.IsEmpty());
                // Capture brackets LoadTile alone, since the world loaded without complaint.
                CDebugHox::StartCapture();
                m_world.LoadTile(1, 0, 0);
                const std::vector<std::string> lines = CDebugHox::StopCapture();
                EXPECT_FALSE(Tile(1, 0).IsLoaded());
                EXPECT_EQ(lines.size(), 1u);
                // The chunk was given back: the one slot takes another tile.
                m_world.LoadTile(0, 0, 0);
                EXPECT_TRUE(Tile(0, 0).IsLoaded());
            }
}

// A row of four cells 20 units wide, each with a square of its own colour 10 units across in
// its middle, seen from 20 units above by a camera that sees a little over one square.
class WorldStreamingTest : public dvtest::GLFixture {
protected:
    static constexpr dv::VertexColor kColors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};

    void SetUp() override
    {
        GLFixture::SetUp();
        WorldFileWriter writer;
        writer.Material("Paint", 1).Flags(false, false, true, false, false).Grid({{20, 20, 10}}, {{0, 0, 0}}, {{4, 1, 1}});
        for (uint32_t x = 0; x < 4; ++x) {
            // Tile x's square spans 20x + 5 to 20x + 15 in x and 5 to 15 in y at height 5, so tile
            // 2's runs from 45 to 55.
            const Real left(int(20 * x + 5));
            writer.Tile(x, 0, 0).SubMesh(TileSubMesh::eColors, 0,
                                         dvfmt::Square(left, Real(5), left + Real(10), Real(15), Real(5), kColors[x]));
        }
        // One slot, so only one tile can be loaded at a time.
        m_world.Load(writer.Write(m_dir, "row"), 1);
        ASSERT_TRUE(m_world.IsLoaded());
        // The colour render function draws through this instance, which holds the world's only
        // material.
        m_material.AddMaterial(m_world.GetMaterial(0));
        m_camera.SetFrustum(Real(30), Real(30), Real(1), Real(100));
    }

    // Releases the tiles the camera no longer sees, then loads those it sees, as an owner does.
    void Stream()
    {
        // Releases come first: with one slot, a newly seen tile could not load while the old one
        // still held it.
        for (uint32_t i = 0; i < m_world.GetTileCount(); ++i) {
            WorldTileInstance* tile = m_world.GetTileInstance(i);
            if (tile->IsLoaded() && !m_camera.m_frustum.ContainsAxisAlignedBox(tile->m_boundsBox))
                m_world.ReleaseTile(tile->m_x, tile->m_y, tile->m_z);
        }
        for (uint32_t i = 0; i < m_world.GetTileCount(); ++i) {
            WorldTileInstance* tile = m_world.GetTileInstance(i);
            if (!tile->IsLoaded() && m_camera.m_frustum.ContainsAxisAlignedBox(tile->m_boundsBox))
                m_world.LoadTile(tile->m_x, tile->m_y, tile->m_z);
        }
    }

    // Every loaded tile through the render function of its layout, under the camera.
    void Draw()
    {
        // GL state is reset before each frame so one step's draw leaves nothing for the next.
        m_gl.ResetState();
        dvtest::LookThrough(m_camera);
        dv::RenderFunctionOfMask<dv::eUseColors> function;
        std::vector<uint8_t> buffer(4096);
        // Begin gets a 4096-byte scratch buffer, and every sub-mesh of every drawable tile goes
        // through Draw before End.
        function.Begin(&m_material, buffer.data(), uint32_t(buffer.size()));
        for (uint32_t i = 0; i < m_world.GetTileCount(); ++i) {
            const WorldTileInstance* tile = m_world.GetTileInstance(i);
            // IsDrawable skips tiles without loaded data, so only the streamed tile's square
            // reaches the screen.
            if (!tile->IsDrawable())
                continue;
            for (uint32_t s = 0; s < tile->GetSubMeshCount(); ++s)
                function.Draw(tile, tile->GetSubMesh(s), tile->GetSubMeshData(s));
        }
        function.End();
    }

    // Load state by instance index, compared below with a vector that is true only at the step's
    // tile.
    std::vector<bool> Loaded() const
    {
        std::vector<bool> loaded;
        for (uint32_t i = 0; i < m_world.GetTileCount(); ++i)
            loaded.push_back(m_world.GetTileInstance(i)->IsLoaded());
        return loaded;
    }

    dvtest::TempDir      m_dir;
    World                m_world;
    dv::MaterialInstance m_material;
    dv::Camera3D         m_camera;
};

TEST_F(WorldStreamingTest, TheWorldStreamsItsTilesAsTheCameraMoves)
{
    using namespace dvtest::palette;
    const dvtest::Rgba kShown[4] = {kRed, kGreen, kBlue, kYellow};
    // The steps move right along the row, then back, and jump from 2 to 0, so both release and
    // reload are exercised.
    for (uint32_t step : {0u, 1u, 2u, 3u, 2u, 0u}) {
        SCOPED_TRACE(step);
        // Camera x of 20 * step + 10 is the middle of cell step; step 2 gives x = 50, over the
        // square from 45 to 55, and z = 25 is 20 units above its height of 5.
        m_camera.SetPosition(V(int(20 * step + 10), 10, 25));
        Stream();
        std::vector<bool> expected(4, false);
        expected[step] = true;
        EXPECT_EQ(Loaded(), expected);
        Draw();
        // The pixel at (160, 120) shows the square under the camera and the corner pixel stays
        // clear.
        EXPECT_EQ(PixelAt(160, 120), kShown[step]);
        EXPECT_EQ(PixelAt(2, 2), kClear);
    }
}

}  // namespace
