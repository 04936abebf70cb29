#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/NoCopy.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/PRect.h"
#include "engine/graphics/TileResourceFile.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace dv {

// One cell of the tile atlas.
struct TileCacheEntry {
    uint16_t x = 0;         // top-left corner in the atlas, pixels
    uint16_t y = 0;
    uint32_t refCount = 0;  // grid cells (and other LoadTile callers) showing the cell's tile
    Real     u;             // (x + 0.25) / atlas width: a quarter texel in, against bleeding
    Real     v;             // (y + 0.25) / atlas height
};

// A scrolling background larger than any texture, drawn from a tiled image (".til" and
// "-tiled.tex" in the Levels list). A grid of tiles one tile larger than the screen on every
// side follows the scroll position; tiles are streamed into one atlas texture as they enter
// the grid, tiles with the same offset share one atlas cell, and the grid is drawn with one
// indexed draw call moved by the sub-tile scroll. Tiles outside the image show the blank
// cell, which is opaque red.
class ScrollableQuad : public NoCopy {
public:
    // A packed tile holds at most 2048 bytes of 2-byte texels, so tiles are at most 32 wide;
    // below 8 the grid would need more vertices than 16-bit indices reach.
    static constexpr uint16_t kMinTileSize = 8;
    static constexpr uint16_t kMaxTileSize = 32;

    ScrollableQuad(uint16_t tileSize, uint32_t screen);
    ~ScrollableQuad() override;

    // Lifecycle: Initialize once the GL context exists; then each frame set the scroll
    // position, Update and Draw. Initialize is false when the tile files cannot be used; the
    // quad then shows the blank cell everywhere.
    bool Initialize(const std::string& name);
    void Update();
    void Draw();

    // Placement
    void SetScrollPosition(const Vector2& position) { m_scrollPosition = position; }
    const Vector2& GetScrollPosition() const { return m_scrollPosition; }
    const Vector2& GetOffset() const { return m_offset; }
    void SetDepth(Real depth) { m_depth = depth; }
    Real GetDepth() const { return m_depth; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    void SetDebugFlags(bool tileKeys, bool masterTexture);

    // Tiles, in world tile coordinates. LoadTile takes a reference to the tile's atlas cell
    // (the blank cell outside the image or when the atlas is full); FreeTile gives one back.
    TileCacheEntry* LoadTile(int32_t column, int32_t row);
    void FreeTile(int32_t column, int32_t row);
    void LoadStrip(const PRect& rect);
    void UnloadStrip(const PRect& rect);
    // Moves the grid cells of k (grid coordinates) by minus shift.
    void ShiftRegion(const PRect& k, const Point& shift);
    Point WorldTileToScreenTile(const Point& p) const;
    PRect WorldTileToScreenTile(const PRect& r) const;

    // Steps of Update, Initialize and Draw
    void CalculateFractional();
    void UpdateTexcoordBuffer();
    void CreateBuffers();
    void DestroyBuffers();
    void DebugRenderMasterTexture();
    void DebugRenderTileKeys() {}
    void PrintScreenTilesMap() {}

    // Grid
    uint16_t GetTileSize() const { return m_tileSize; }
    uint16_t GetTilesAcross() const { return m_tilesAcross; }
    uint16_t GetTilesDown() const { return m_tilesDown; }
    uint32_t GetGridCellCount() const { return m_gridCellCount; }
    uint32_t GetIndexCount() const { return m_indexCount; }
    const PRect& GetRegion() const { return m_region; }
    // The cell shown at a grid position (null outside the grid or before Initialize).
    const TileCacheEntry* GetGridEntry(uint32_t column, uint32_t row) const;

    // Atlas
    uint16_t GetAtlasWidth() const { return m_atlasWidth; }
    uint16_t GetAtlasHeight() const { return m_atlasHeight; }
    uint32_t GetAtlasCellCount() const { return m_atlasCellCount; }
    const GLTexture& GetAtlas() const { return m_atlas; }
    const TileCacheEntry* GetBlankEntry() const { return m_pBlankEntry; }
    const std::map<uint32_t, TileCacheEntry*>& GetTileCache() const { return m_tileCache; }
    const std::list<TileCacheEntry*>& GetFreeList() const { return m_freeList; }
    const TileResourceFile& GetTileFile() const { return m_tileFile; }

private:
    bool IsInImage(int32_t column, int32_t row) const;
    // The grid index of a world tile; -1 outside the grid.
    int32_t GridIndex(int32_t column, int32_t row) const;
    void ResetTiles();
    void FillAtlas();

    uint16_t m_tileSize;
    uint16_t m_tilesAcross = 0;
    uint16_t m_tilesDown = 0;
    uint32_t m_gridCellCount = 0;
    uint32_t m_indexCount = 0;
    uint32_t m_vertexCount = 0;
    uint32_t m_texcoordCount = 0;

    uint16_t m_atlasWidth = 32;
    uint16_t m_atlasHeight = 32;
    uint16_t m_atlasCellsAcross = 0;
    uint16_t m_atlasCellsDown = 0;
    uint32_t m_atlasCellCount = 0;

    Real      m_depth;
    GLTexture m_atlas{TextureFormat::eRGBA};
    Vector2   m_scrollPosition;
    Vector2   m_offset;
    std::vector<Real> m_texcoords;  // 4 (u, v) pairs per grid cell, in vertex order
    PRect     m_region;             // world tiles of the grid
    uint16_t  m_imageColumns = 0;
    uint16_t  m_imageRows = 0;
    TileResourceFile m_tileFile;

    std::map<uint32_t, TileCacheEntry*> m_tileCache;  // by tile offset
    std::list<TileCacheEntry*>          m_freeList;   // freed longest ago first
    GLBuffer*                     m_pTexcoordBuffer = nullptr;
    std::vector<TileCacheEntry>   m_cells;    // sized once: the grid and cache point into it
    std::vector<TileCacheEntry*>  m_gridMap;  // one per grid cell, row by row
    TileCacheEntry*               m_pBlankEntry = nullptr;
    uint8_t  m_debugTileKeys = 0;
    uint8_t  m_debugMasterTexture = 0;
    uint8_t  m_enabled = 1;
    GLBuffer* m_pIndexBuffer = nullptr;
    GLBuffer* m_pVertexBuffer = nullptr;
    uint8_t   m_tileBuffer[TileResourceFile::kMaxTileBytes] = {};
};

}  // namespace dv
