/*
 * Reads a world file whole, checks each table and offset against the bytes read, builds one
 * run-time instance per grid cell, and streams each cell's geometry from the chunked render file
 * beside it. Load drives Read, which sizes and reads the file, validates it through
 * FixupWorldStaticData and only then creates instances, so no instance is built over unchecked
 * records. Instances point into the world's bytes for their tile and materials and keep their own
 * material overrides; LoadTile and ReleaseTile count chunk references per instance on top of the
 * StreamedFile cache.
 */
#include "engine/model/World.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Hash.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace dv {

namespace {

// The grid's coordinates are 16-bit, with 65535 meaning none.
constexpr uint64_t kMaxTiles = 65536;
constexpr uint32_t kMaxCellsPerAxis = 65535;

// count records of size bytes at offset, wholly within the held bytes and aligned for reading
// in place. An empty table is not looked at.
bool TableHeld(uint64_t offset, uint64_t count, uint64_t size, uint64_t held)
{
    // An empty table may carry offset 0 without failing.
    if (count == 0)
        return true;
    // The length is compared with what remains after the offset, and the product is 64-bit, so
    // nothing wraps: 10 records of 36 bytes at offset 100 in a 400-byte file need 360, but only
    // 300 remain.
    return offset != 0 && offset % 4 == 0 && offset <= held && count * size <= held - offset;
}

// Whether [start, start + length) meets none of the ranges.
bool Apart(uint64_t start, uint64_t length, const std::vector<std::pair<uint64_t, uint64_t>>& ranges)
{
    for (const auto& range : ranges)
        if (length != 0 && range.first < start + length && start < range.first + range.second)
            return false;
    return true;
}

}  // namespace

uint32_t TileSubMesh::GetVertexStride() const
{
    // Position 12 bytes, normals 12, texture coordinates 8, colour 4: format 3 gives 12 + 12 + 8 =
    // 32.
    return 12 + ((m_format & eNormals) != 0 ? 12 : 0) + ((m_format & eTextureCoordinates) != 0 ? 8 : 0) +
           ((m_format & eColors) != 0 ? 4 : 0);
}

WorldTileInstance::~WorldTileInstance() { delete[] m_pOverrides; }

void WorldTileInstance::Initialize(World* world, const Tile* tile, uint16_t x, uint16_t y, uint16_t z)
{
    m_pWorld = world;
    m_pTile = tile;
    m_x = x;
    m_y = y;
    m_z = z;
    delete[] m_pOverrides;
    const uint32_t materials = world->GetMaterialCount();
    // The value-initialising () leaves every override null, so GetMaterial falls back to the
    // world's record until one is set.
    m_pOverrides = materials != 0 ? new const Material*[materials]() : nullptr;

    // Whole units to 16.16, wrapped in 32 bits as the tablet computes them.
    const WorldFileHeader& header = *world->GetHeader();
    const uint16_t cell[3] = {x, y, z};
    Vector3 min;
    Vector3 max;
    Real* minAxes[3] = {&min.x, &min.y, &min.z};
    Real* maxAxes[3] = {&max.x, &max.y, &max.z};
    for (int axis = 0; axis < 3; ++axis) {
        const uint32_t size = header.m_cellSize[axis];
        // The origin converts to unsigned and the product and shift wrap in 32 bits: size 64,
        // origin -2, cell 0 gives start -128 as a signed value and a minimum of -128.0; cell 3
        // gives 64.0 to 128.0.
        const uint32_t start = size * (cell[axis] + static_cast<uint32_t>(header.m_gridOrigin[axis]));
        *minAxes[axis] = Real::FromRaw(static_cast<int32_t>(start << 16));
        *maxAxes[axis] = Real::FromRaw(static_cast<int32_t>((start + size) << 16));
    }
    m_cellBox.Set(min, max);
    m_boundsBox.Set(tile->m_boundsMin, tile->m_boundsMax);
}

const Material* WorldTileInstance::GetMaterial(uint32_t index) const
{
    // Checking against the world's count also bounds m_pOverrides, which Initialize sized from
    // that count.
    if (m_pWorld == nullptr || index >= m_pWorld->GetMaterialCount())
        return nullptr;
    return m_pOverrides[index] != nullptr ? m_pOverrides[index] : m_pWorld->GetMaterial(index);
}

void WorldTileInstance::SetMaterialOverride(uint32_t index, const Material* material)
{
    if (m_pWorld == nullptr || index >= m_pWorld->GetMaterialCount())
        return;
    // Read before the write, so the event carries the material that was in effect, whether
    // override or world record.
    const Material* previous = GetMaterial(index);
    m_pOverrides[index] = material;
    MaterialOverrideEvent event;
    event.type = 0;
    event.data = 0;
    event.m_materialIndex = index;
    event.m_pPrevious = previous;
    event.m_pMaterial = material;
    FireEvent(this, &event);
}

const TileSubMesh* WorldTileInstance::GetSubMesh(uint32_t index) const
{
    return m_pWorld != nullptr ? m_pWorld->GetSubMesh(m_pTile, index) : nullptr;
}

const uint8_t* WorldTileInstance::GetSubMeshData(uint32_t index) const
{
    const TileSubMesh* subMesh = GetSubMesh(index);
    // Only the offset is added here; SubMeshesFit checked at load that the vertices lie within the
    // chunk.
    if (!m_loaded || subMesh == nullptr)
        return nullptr;
    return m_pChunkData + subMesh->m_vertexOffset;
}

World::~World() { Unload(); }

void World::Load(const std::string& path, uint32_t slots)
{
    Unload();
    StreamedFile::Unload();
    m_worldPath = path;
    m_worldPathHash = HashString(path.c_str());
    SCOPEDDVFILE file(FileSystem::FileOpen(path, "rb"));
    // A missing world is the empty one, without a word.
    if (file.Get() == nullptr)
        return;
    const char* failure = Read(file.Get());
    if (failure != nullptr) {
        AutomationPrintf("World file damaged (%s): %s", failure, path.c_str());
        Unload();
        return;
    }
    // Drops the last six characters, the length of ".world": "maps/a.world" streams from
    // "maps/a.render"; a path under six characters keeps its whole name.
    const std::string renderPath = path.size() < 6 ? path : path.substr(0, path.size() - 6);
    StreamedFile::Load(renderPath + ".render", slots);
}

const char* World::Read(FILE* file)
{
    if (FileSystem::FileSeek(file, 0, SEEK_END) != 0)
        return "cannot be read";
    const long size = FileSystem::FileTell(file);
    if (size < long(sizeof(WorldFileHeader)))
        return "shorter than a header";
    if (uint64_t(size) > UINT32_MAX)
        return "too large";
    FileSystem::FileRewind(file);
    // nothrow turns a failed allocation into the "too large" message instead of an exception; the
    // size was capped to 32 bits first, so m_worldSize holds it.
    m_pWorldData = new (std::nothrow) uint8_t[size];
    if (m_pWorldData == nullptr)
        return "too large";
    m_worldSize = uint32_t(size);
    if (FileSystem::FileRead(m_pWorldData, 1, m_worldSize, file) != m_worldSize)
        return "cannot be read";
    if (const char* failure = FixupWorldStaticData())
        return failure;
    return CreateInstances() ? nullptr : "too large";
}

const char* World::FixupWorldStaticData() const
{
    const WorldFileHeader& header = *GetHeader();
    // Materials are checked first because the texture-name loop below reads them through
    // GetMaterial.
    if (!TableHeld(header.m_materialOffset, header.m_materialCount, sizeof(Material), m_worldSize))
        return "material table";
    for (uint32_t i = 0; i < header.m_materialCount; ++i) {
        const Material* material = GetMaterial(i);
        if (!material->HasTerminatedTextureName())
            return "texture name";
    }
    uint64_t tiles = 1;
    for (uint32_t count : header.m_cellCount) {
        if (count > kMaxCellsPerAxis)
            return "grid size";
        // Each axis is capped before multiplying, so the 64-bit product cannot wrap; 256 x 256 x 1
        // passes at exactly 65536, and 256 x 256 x 2 fails.
        tiles *= count;
    }
    if (tiles > kMaxTiles)
        return "grid size";
    if (!TableHeld(header.m_tileOffset, tiles, sizeof(Tile), m_worldSize))
        return "tile table";
    // Owners change material records in place, so nothing else read may lie where they do.
    std::vector<std::pair<uint64_t, uint64_t>> read{{0, sizeof(WorldFileHeader)}};
    read.emplace_back(header.m_tileOffset, tiles * sizeof(Tile));
    for (uint32_t t = 0; t < tiles; ++t) {
        const Tile& tile = FixupPointer<Tile>(header.m_tileOffset)[t];
        if (!TableHeld(tile.m_subMeshOffset, tile.m_subMeshCount, sizeof(TileSubMesh), m_worldSize))
            return "sub-mesh table";
        read.emplace_back(tile.m_subMeshOffset, uint64_t(tile.m_subMeshCount) * sizeof(TileSubMesh));
        for (uint32_t s = 0; s < tile.m_subMeshCount; ++s)
            if (GetSubMesh(&tile, s)->m_materialIndex >= header.m_materialCount)
                return "material index";
    }
    // The ranges read are the header, the tile table and each sub-mesh table; the material table
    // must meet none of them.
    const bool apart = Apart(header.m_materialOffset, uint64_t(header.m_materialCount) * sizeof(Material), read);
    return apart ? nullptr : "material table overlaps";
}

bool World::CreateInstances()
{
    const WorldFileHeader& header = *GetHeader();
    // FixupWorldStaticData bounded the counts, so this 32-bit product is at most 65536; any zero
    // axis gives no instances.
    const uint32_t tiles = header.m_cellCount[0] * header.m_cellCount[1] * header.m_cellCount[2];
    if (tiles == 0)
        return true;
    m_pInstances = new (std::nothrow) WorldTileInstance[tiles];
    if (m_pInstances == nullptr)
        return false;
    m_tileCount = tiles;
    const Tile* records = FixupPointer<Tile>(header.m_tileOffset);
    uint32_t index = 0;
    // z outermost and x innermost visit the records in file order, so index equals x + cx * (y + z
    // * cy), as GetTileInstance computes it.
    for (uint32_t z = 0; z < header.m_cellCount[2]; ++z)
        for (uint32_t y = 0; y < header.m_cellCount[1]; ++y)
            for (uint32_t x = 0; x < header.m_cellCount[0]; ++x, ++index)
                m_pInstances[index].Initialize(this, &records[index], uint16_t(x), uint16_t(y), uint16_t(z));
    return true;
}

void World::Unload()
{
    delete[] m_pInstances;
    m_pInstances = nullptr;
    m_tileCount = 0;
    delete[] m_pWorldData;
    m_pWorldData = nullptr;
    m_worldSize = 0;
}

WorldTileInstance* World::GetTileInstance(uint32_t x, uint32_t y, uint32_t z) const
{
    if (x >= GetCellCount(0) || y >= GetCellCount(1) || z >= GetCellCount(2))
        return nullptr;
    return &m_pInstances[x + GetCellCount(0) * (y + z * GetCellCount(1))];
}

WorldTileInstance* World::GetTileInstance(uint32_t index) const
{
    return index < m_tileCount ? &m_pInstances[index] : nullptr;
}

void World::LoadTile(uint32_t x, uint32_t y, uint32_t z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    if (instance == nullptr)
        return;
    const uint32_t chunkId = instance->GetTile()->m_chunkId;
    const unsigned char* data = LoadChunk(chunkId);
    if (data == nullptr)
        return;
    // A chunk too small for its tile's vertices gives back the reference LoadChunk just took, and
    // the instance is left as it was.
    if (!SubMeshesFit(*instance->GetTile(), GetChunkSize(chunkId))) {
        AutomationPrintf("World tile %u, %u, %u overruns its chunk %u: %s", x, y, z, chunkId, GetPath().c_str());
        ReleaseChunk(chunkId);
        return;
    }
    instance->m_pChunkData = data;
    ++instance->m_loadCount;
    instance->m_loaded = true;
}

void World::ReleaseTile(uint32_t x, uint32_t y, uint32_t z)
{
    WorldTileInstance* instance = GetTileInstance(x, y, z);
    // A tile's releases give back only its own loads: the chunk may be shared.
    if (instance == nullptr || instance->m_loadCount == 0)
        return;
    --instance->m_loadCount;
    ReleaseChunk(instance->GetTile()->m_chunkId);
    // Held whole, the chunk stays in memory, so the data pointer and loaded flag are kept.
    if (instance->m_loadCount != 0 || IsWholeFile())
        return;
    instance->m_loaded = false;
    instance->m_pChunkData = nullptr;
}

bool World::SubMeshesFit(const Tile& tile, uint32_t size) const
{
    for (uint32_t s = 0; s < tile.m_subMeshCount; ++s) {
        const TileSubMesh& subMesh = *GetSubMesh(&tile, s);
        // 64-bit, so triangles x 3 x stride cannot wrap, and the offset is tested first so size -
        // offset cannot. Size 1000, offset 900 and 2 triangles need 72 bytes at stride 12 and fit;
        // at stride 24 they need 144 and fail.
        const uint64_t bytes = uint64_t(subMesh.m_triangleCount) * 3 * subMesh.GetVertexStride();
        if (subMesh.m_vertexOffset > size || bytes > size - subMesh.m_vertexOffset)
            return false;
    }
    return true;
}

Material* World::GetMaterial(uint32_t index) const
{
    return index < GetMaterialCount() ? FixupPointer<Material>(GetHeader()->m_materialOffset) + index : nullptr;
}

const Tile* World::GetTile(uint32_t index) const
{
    return index < m_tileCount ? FixupPointer<Tile>(GetHeader()->m_tileOffset) + index : nullptr;
}

const TileSubMesh* World::GetSubMesh(const Tile* tile, uint32_t index) const
{
    if (tile == nullptr || index >= tile->m_subMeshCount)
        return nullptr;
    return FixupPointer<TileSubMesh>(tile->m_subMeshOffset) + index;
}

}  // namespace dv
