// libFuzzer harness for world files and their ".render" chunked files.
// Input: u8 slots asked for (mod 4; 0 holds the render file whole), then the world file as a
// part, then the render file. Each world is loaded and drawn as a scene draws it: every tile
// loaded and added to a model renderer under a camera, drawn lit, a material overridden while
// drawn. Then it is read the way the renderer reads it: every material record overwritten in
// place as owners may, every tile loaded (twice, to share its chunk) and every byte of each
// sub-mesh's vertices in the layout its format names, then released; overrides set and cleared.
// A load that fails must leave the empty world with one debug line; a loaded tile's sub-meshes
// must lie within its chunk.
#include "engine/model/Camera3D.h"
#include "engine/model/ModelRenderer.h"
#include "engine/model/World.h"
#include "formats/WorldFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using dv::Real;
using dv::TileSubMesh;
using Tovarin::Kessa::CDebugHox;

volatile uint32_t g_sink;

// Every byte the tile render function hands GL for each sub-mesh of a loaded tile.
void ReadTile(const dv::World& world, const dv::WorldTileInstance& tile)
{
    const uint32_t chunkSize = world.GetChunkSize(tile.GetTile()->m_chunkId);
    uint32_t sum = 0;
    for (uint32_t s = 0; s < tile.GetSubMeshCount(); ++s) {
        const TileSubMesh* subMesh = tile.GetSubMesh(s);
        const uint8_t* data = tile.GetSubMeshData(s);
        const uint64_t bytes = uint64_t(subMesh->m_triangleCount) * 3 * subMesh->GetVertexStride();
        if (data == nullptr || data < tile.m_pChunkData || uint64_t(data - tile.m_pChunkData) + bytes > chunkSize)
            __builtin_trap();  // a loaded tile's vertices outside its chunk
        for (uint64_t i = 0; i < bytes; ++i)
            sum += data[i];
        sum += tile.GetMaterial(subMesh->m_materialIndex)->m_id;
    }
    g_sink = sum;
}

// Every tile that loads, drawn twice through a renderer: as the file has it, and with the first
// material overridden while the tiles are added.
void Draw(dv::World& world)
{
    dvfuzz::UseDisplay();
    dv::Camera3D camera;
    camera.SetPosition(dv::Vector3(Real(), Real(), Real(40)));
    dv::ModelRenderer renderer;
    renderer.m_pCamera = &camera;
    dv::Material replacement{};
    replacement.m_lit = 1;
    std::vector<dv::WorldTileInstance*> added;
    for (uint32_t i = 0; i < world.GetTileCount(); ++i) {
        dv::WorldTileInstance& tile = *world.GetTileInstance(i);
        world.LoadTile(tile.m_x, tile.m_y, tile.m_z);
        if (!tile.IsLoaded())
            continue;
        renderer.AddWorldTile(&tile);
        added.push_back(&tile);
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !added.empty())
            added[0]->SetMaterialOverride(0, &replacement);
        renderer.Update(16);
        dvtest::LookThrough(camera);
        renderer.Draw();
    }
    for (dv::WorldTileInstance* tile : added) {
        renderer.RemoveWorldTile(tile);
        tile->SetMaterialOverride(0, nullptr);
        world.ReleaseTile(tile->m_x, tile->m_y, tile->m_z);
    }
}

void Exercise(const std::string& path, uint32_t slots)
{
    CDebugHox::StartCapture();
    dv::World world;
    world.Load(path, slots);
    const size_t lines = CDebugHox::StopCapture().size();
    if (lines != (world.IsEmpty() ? 1u : 0u))
        __builtin_trap();  // one debug line for a failed load, none for a good one
    if (world.IsEmpty() && (world.GetTileCount() != 0 || world.IsLoaded() || world.GetTileInstance(0, 0, 0) != nullptr))
        __builtin_trap();  // a damaged world is the empty one, its render file shut

    CDebugHox::StartCapture();
    Draw(world);
    CDebugHox::StopCapture();

    // Owners change material records in place: everything must read the same afterwards.
    for (uint32_t i = 0; i < world.GetMaterialCount(); ++i) {
        dv::Material* material = world.GetMaterial(i);
        std::memset(material, 0xA5, offsetof(dv::Material, m_textureName));
        std::memset(&material->m_textureOffsetU, 0xA5, sizeof(dv::Material) - offsetof(dv::Material, m_textureOffsetU));
    }

    CDebugHox::StartCapture();
    dv::Material replacement{};
    for (uint32_t i = 0; i < world.GetTileCount(); ++i) {
        dv::WorldTileInstance& tile = *world.GetTileInstance(i);
        if (&tile != world.GetTileInstance(tile.m_x, tile.m_y, tile.m_z))
            __builtin_trap();
        world.LoadTile(tile.m_x, tile.m_y, tile.m_z);
        world.LoadTile(tile.m_x, tile.m_y, tile.m_z);
        if (tile.IsLoaded())
            ReadTile(world, tile);
        tile.SetMaterialOverride(0, &replacement);
        tile.SetMaterialOverride(0, nullptr);
        world.ReleaseTile(tile.m_x, tile.m_y, tile.m_z);
        world.ReleaseTile(tile.m_x, tile.m_y, tile.m_z);
        g_sink = uint32_t(tile.m_cellBox.m_max.x.raw) + uint32_t(tile.m_boundsBox.m_corners[7].z.raw);
    }
    CDebugHox::StopCapture();
}

// Two materials, a 2 x 2 x 1 grid with tiles of every vertex format, two sharing a chunk.
dvfmt::WorldFileWriter Meadow()
{
    dvfmt::WorldFileWriter writer;
    writer.Material("Grass", 1).Material("Stone", 2).Grid({{8, 8, 4}}, {{-1, -1, 0}}, {{2, 2, 1}});
    const dv::VertexColor red{255, 0, 0, 255};
    writer.Tile(0, 0, 0).SubMesh(TileSubMesh::eColors, 0, dvfmt::Square(Real(-8), Real(-8), Real(0), Real(0), Real(1), red))
        .SubMesh(7, 1, dvfmt::Square(Real(-6), Real(-6), Real(-2), Real(-2), Real(2), red));
    writer.Tile(1, 0, 0).SubMesh(TileSubMesh::eNormals, 1, dvfmt::Square(Real(0), Real(-8), Real(8), Real(0), Real(1), red));
    writer.Tile(0, 1, 0).ChunkId(1).SubMesh(TileSubMesh::eTextureCoordinates, 0,
                                             dvfmt::Square(Real(-8), Real(0), Real(0), Real(8), Real(1), red));
    return writer;
}

}  // namespace

// Valid worlds from the test writer, stored and compressed.
std::vector<dvfuzz::Seed> dvfuzz::MakeSeeds()
{
    std::vector<Seed> seeds;
    const auto add = [&seeds](const char* name, uint8_t slots, const dvfmt::WorldFileBytes& bytes) {
        seeds.push_back({name, std::string(1, char(slots)) + Part(bytes.world) + bytes.render.Bytes()});
    };
    add("meadow-whole", 0, Meadow().Build());
    add("meadow-one-slot", 1, Meadow().Build());
    add("meadow-compressed", 2, Meadow().Compressed().Build());
    add("no-grid", 1, dvfmt::WorldFileWriter().Material("Grass", 1).Build());
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    dvfuzz::Input input(data, size);
    const uint32_t slots = input.Byte() % 4;
    const std::string path = dvfuzz::WriteTitleFile("Levels/fuzz.world", input.Part());
    dvfuzz::WriteTitleFile("Levels/fuzz.render", input.Rest());
    Exercise(path, slots);
    return 0;
}
