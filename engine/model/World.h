#pragma once

#include <cstdint>

namespace dv {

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
};

static_assert(sizeof(TileSubMesh) == 24, "world file sub-mesh record");

}  // namespace dv
