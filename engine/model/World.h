#pragma once

#include "engine/core/Event.h"
#include "engine/core/StreamedFile.h"
#include "engine/core/Vector3.h"
#include "engine/model/Frustum.h"
#include "engine/model/ModelFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace dv {

class World;

// One sub-mesh of a world tile, as the world file stores it. Its vertices lie ready in the
// tile's chunk of the ".render" file: 3 x triangle count of them, interleaved as the render
// functions lay out their scratch buffer for the components its format names.
struct TileSubMesh {
    enum Format : uint32_t {
        eNormals = 1,
        eTextureCoordinates = 2,
        eColors = 4,
    };

    uint32_t m_format;  // Format bits; the others are not looked at when drawing
    uint32_t m_triangleCount;
    uint32_t m_vertexOffset;  // within the tile's chunk
    uint32_t m_unread12;
    uint32_t m_unread16;
    uint32_t m_materialIndex;  // into the world's material table

    // Bytes of one vertex in the layout the low format bits name.
    uint32_t GetVertexStride() const;
};

// One grid cell's record in the world file.
struct Tile {
    Vector3  m_boundsMin;
    Vector3  m_boundsMax;
    uint32_t m_subMeshCount;
    uint32_t m_subMeshOffset;  // from the world file's start; resolved through World::FixupPointer
    uint32_t m_chunkId;        // of its geometry in the ".render" file
};

// The head of a world file; every offset counts from the file's first byte, 0 meaning none.
struct WorldFileHeader {
    uint8_t  m_unread0[12];
    uint32_t m_materialCount;
    uint32_t m_materialOffset;
    uint32_t m_cellSize[3];    // whole world units
    int32_t  m_gridOrigin[3];  // counted in cells
    uint32_t m_cellCount[3];   // x, y, z
    uint32_t m_tileOffset;     // tile records, x fastest, then y, then z
    uint32_t m_unread60;
    uint32_t m_blockOffset;  // a block nothing reads: whatever it holds, it is not checked
};

static_assert(sizeof(TileSubMesh) == 24, "world file sub-mesh record");
static_assert(sizeof(Tile) == 36 && offsetof(Tile, m_subMeshCount) == 24, "world file tile record");
static_assert(sizeof(WorldFileHeader) == 68 && offsetof(WorldFileHeader, m_tileOffset) == 56,
              "world file header");

// What a tile's listeners hear when one of its materials is overridden.
struct MaterialOverrideEvent : EventData {
    uint32_t        m_materialIndex;
    const Material* m_pPrevious;
    const Material* m_pMaterial;
};

// The run-time state of one grid cell: its boxes, material overrides, the renderer's culling and
// visibility flags, and its chunk of geometry while loaded.
class WorldTileInstance : public EventSource<WorldTileInstance> {
public:
    static constexpr uint16_t kNoCoordinate = 0xffff;

    WorldTileInstance() = default;
    ~WorldTileInstance();
    WorldTileInstance(const WorldTileInstance&) = delete;
    WorldTileInstance& operator=(const WorldTileInstance&) = delete;

    void Initialize(World* world, const Tile* tile, uint16_t x, uint16_t y, uint16_t z);

    // Materials: an override, else the world's record; null beyond the world's table.
    const Material* GetMaterial(uint32_t index) const;
    // Null removes the override. Listeners hear of it even when nothing changes.
    void SetMaterialOverride(uint32_t index, const Material* material);

    // Queries
    World* GetWorld() const { return m_pWorld; }
    const Tile* GetTile() const { return m_pTile; }
    uint32_t GetSubMeshCount() const { return m_pTile != nullptr ? m_pTile->m_subMeshCount : 0; }
    const TileSubMesh* GetSubMesh(uint32_t index) const;
    // The sub-mesh's vertices while the tile is loaded (checked to lie in its chunk), else null.
    const uint8_t* GetSubMeshData(uint32_t index) const;
    bool IsLoaded() const { return m_loaded; }
    // Drawn only when neither culled nor hidden.
    bool IsDrawable() const { return m_loaded && !m_culled && m_visible; }

    // Public fields: the grid coordinates and boxes are the tile's; the renderer writes culled,
    // owners write visible; World writes the chunk and loaded flag.
    uint16_t        m_x = kNoCoordinate;
    uint16_t        m_y = kNoCoordinate;
    uint16_t        m_z = kNoCoordinate;
    Box             m_cellBox{};    // the grid cell's extent
    Box             m_boundsBox{};  // the tile record's bounds: the one culled with
    const uint8_t*  m_pChunkData = nullptr;
    uint32_t        m_loadCount = 0;  // LoadTile calls not yet released
    bool            m_loaded = false;
    bool            m_culled = false;
    bool            m_visible = true;

private:
    World*           m_pWorld = nullptr;
    const Tile*      m_pTile = nullptr;
    const Material** m_pOverrides = nullptr;  // material count entries
};

// A static world on a regular 3D grid of tiles. Its description (grid, tiles, materials) is a
// world file read whole; each tile's geometry streams from the chunked ".render" file named
// after it. Every table and offset of the world file is checked against its bytes; a file that
// fails loads as the empty world (no grid) with one debug line, and its render file stays shut.
class World : public StreamedFile {
public:
    World() = default;
    ~World();

    // Loading: "x.world" streams its tiles from "x.render" through slots cache slots.
    void Load(const std::string& path, uint32_t slots);
    void Unload();
    bool IsEmpty() const { return m_pWorldData == nullptr; }
    const std::string& GetWorldPath() const { return m_worldPath; }
    uint32_t GetWorldPathHash() const { return m_worldPathHash; }

    // Grid: coordinates outside it give null, and loading or releasing them does nothing.
    uint32_t GetCellCount(uint32_t axis) const { return IsEmpty() ? 0 : GetHeader()->m_cellCount[axis]; }
    uint32_t GetTileCount() const { return m_tileCount; }
    WorldTileInstance* GetTileInstance(uint32_t x, uint32_t y, uint32_t z) const;
    WorldTileInstance* GetTileInstance(uint32_t index) const;

    // Streaming: each LoadTile that loads adds a reference to the tile's chunk, which one
    // ReleaseTile gives back. A tile is unloaded when its own loads are all released, even while
    // a tile sharing its chunk holds it; held whole, the render file keeps every chunk in place,
    // so a tile once loaded stays loaded. A chunk whose sub-meshes overrun it does not load.
    void LoadTile(uint32_t x, uint32_t y, uint32_t z);
    void ReleaseTile(uint32_t x, uint32_t y, uint32_t z);

    // Tables, as checked at load
    const WorldFileHeader* GetHeader() const { return reinterpret_cast<const WorldFileHeader*>(m_pWorldData); }
    uint32_t GetMaterialCount() const { return IsEmpty() ? 0 : GetHeader()->m_materialCount; }
    // Owners and the renderer may change a material record in place (colour, flags).
    Material* GetMaterial(uint32_t index) const;
    const Tile* GetTile(uint32_t index) const;
    const TileSubMesh* GetSubMesh(const Tile* tile, uint32_t index) const;

    // The bytes at a world-file offset; 0 stays null. Offsets stay offsets in memory.
    template <typename T>
    T* FixupPointer(uint32_t offset) const
    {
        return offset == 0 || m_pWorldData == nullptr ? nullptr : reinterpret_cast<T*>(m_pWorldData + offset);
    }

private:
    // What the in-place relocation would visit, checked against the bytes held: null when the
    // file holds together, else what failed.
    const char* FixupWorldStaticData() const;
    const char* Read(FILE* file);
    bool CreateInstances();
    // Whether every sub-mesh of the tile lies within the size bytes of its chunk.
    bool SubMeshesFit(const Tile& tile, uint32_t size) const;

    std::string        m_worldPath;
    uint32_t           m_worldPathHash = 0;
    uint8_t*           m_pWorldData = nullptr;
    uint32_t           m_worldSize = 0;
    WorldTileInstance* m_pInstances = nullptr;
    uint32_t           m_tileCount = 0;
};

}  // namespace dv
