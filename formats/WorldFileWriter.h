#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/model/ModelFile.h"
#include "formats/ChunkedFileWriter.h"
#include "formats/ModelFileWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {


// One vertex of a world tile; the ".render" file stores the parts its sub-mesh's format names.
struct WorldVertex {
    dv::Vector3     position;
    dv::Vector3     normal;
    dv::Vector2     uv;
    dv::VertexColor color{255, 255, 255, 255};
};

// The two files of a world as bytes, with where the writer put things, so that a test can
// damage one field before writing them.
struct WorldFileBytes {
    // Header fields
    static constexpr uint32_t kMaterialCount = 12;
    static constexpr uint32_t kMaterialTable = 16;
    static constexpr uint32_t kCellCount = 44;  // x, then y at 48 and z at 52
    static constexpr uint32_t kTileTable = 56;
    static constexpr uint32_t kBlock = 64;
    // Fields counted from their record
    static constexpr uint32_t kMaterialTextureName = 108;
    static constexpr uint32_t kTileSubMeshCount = 24;
    static constexpr uint32_t kTileSubMeshTable = 28;
    static constexpr uint32_t kTileChunkId = 32;
    static constexpr uint32_t kSubMeshTriangles = 4;
    static constexpr uint32_t kSubMeshVertices = 8;
    static constexpr uint32_t kSubMeshMaterial = 20;

    std::string           world;
    ChunkedFileWriter     render;  // chunk n: the geometry of the tiles with chunk id n
    uint32_t              materialTable = 0;
    uint32_t              tileTable = 0;
    std::vector<uint32_t> subMeshTables;  // per tile, in record order; 0: none

    uint32_t MaterialRecord(uint32_t i) const { return materialTable + 172 * i; }
    uint32_t TileRecord(uint32_t i) const { return tileTable + 36 * i; }
    uint32_t SubMeshRecord(uint32_t tile, uint32_t i) const { return subMeshTables[tile] + 24 * i; }
    void Put32(uint32_t at, uint32_t value);

    // Writes name + ".world" and name + ".render"; returns the world's path.
    std::string Write(const std::string& folder, const std::string& name) const;
};

// A world stated in a few lines:
//   WorldFileWriter().Material("Grass", 1).Grid({4, 4, 4}, {-1, 0, 0}, {3, 2, 1})
//       .Tile(2, 1, 0).SubMesh(TileSubMesh::eColors, 0, Square(...)).Write(folder, "meadow")
// Each tile's bounds are its cell unless given; its chunk id is its record index unless given.
// Tables come first (materials, tiles, then the sub-mesh tables); chunks hold each tile's
// sub-meshes one after another.
class WorldFileWriter {
public:
    // Materials, as the model files write them: the calls that follow change the one added last.
    WorldFileWriter& Material(const std::string& name, uint32_t id);
    WorldFileWriter& Diffuse(dv::Real r, dv::Real g, dv::Real b, dv::Real a);
    WorldFileWriter& Flags(bool decal, bool lit, bool vertexColors, bool alphaTest, bool transparent);

    // Grid: cell size in whole units, origin in cells, cell counts.
    WorldFileWriter& Grid(std::array<uint32_t, 3> cellSize, std::array<int32_t, 3> origin,
                          std::array<uint32_t, 3> counts);

    // Tiles: the calls that follow change the tile chosen last.
    WorldFileWriter& Tile(uint32_t x, uint32_t y, uint32_t z);
    WorldFileWriter& Bounds(const dv::Vector3& min, const dv::Vector3& max);
    WorldFileWriter& ChunkId(uint32_t id);
    // Three vertices a triangle.
    WorldFileWriter& SubMesh(uint32_t format, uint32_t materialIndex, std::vector<WorldVertex> vertices);

    WorldFileWriter& Compressed(bool zlib = true);

    WorldFileBytes Build() const;
    std::string Write(const std::string& folder, const std::string& name) const;

private:
    struct SubMeshSpec {
        uint32_t                 format;
        uint32_t                 materialIndex;
        std::vector<WorldVertex> vertices;
    };
    struct TileSpec {
        bool                     hasBounds = false;
        dv::Vector3              min, max;
        int64_t                  chunkId = -1;
        std::vector<SubMeshSpec> subMeshes;
    };

    uint32_t TileCount() const { return m_counts[0] * m_counts[1] * m_counts[2]; }

    ModelFileWriter         m_materials;
    uint32_t                m_materialCount = 0;
    std::array<uint32_t, 3> m_cellSize{{1, 1, 1}};
    std::array<int32_t, 3>  m_origin{{0, 0, 0}};
    std::array<uint32_t, 3> m_counts{{0, 0, 0}};
    std::vector<TileSpec>   m_tiles;
    uint32_t                m_current = 0;
    bool                    m_zlib = false;
};

// Two triangles covering [x0, x1) x [y0, y1) at depth z, facing +z, of one colour.
std::vector<WorldVertex> Square(dv::Real x0, dv::Real y0, dv::Real x1, dv::Real y1, dv::Real z,
                                dv::VertexColor color);

}  // namespace dvfmt
