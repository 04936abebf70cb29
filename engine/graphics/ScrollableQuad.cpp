/*
 * Streams tiles of a tiled image into one atlas texture and draws them as a grid of quads that
 * follows a scroll position. The constructor sizes the grid from the screen and grows the atlas
 * until every grid cell and the blank cell fit. Initialize builds the GL buffers, carves the atlas
 * into cells and points every grid cell at the blank cell. Each Update compares the tile under the
 * view corner with m_region, releases cells that leave, moves kept ones, loads entering ones and
 * rewrites the texture coordinates. Atlas cells are shared by tile key through m_tileCache,
 * counted in refCount and returned to m_freeList at zero.
 */
#include "engine/graphics/ScrollableQuad.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dv {

namespace {

// Opaque red in 5-5-5-1 and in 4-4-4-4: what tiles outside the image, and cells never
// loaded, show.
constexpr uint16_t kRed5551 = 0xF801;
constexpr uint16_t kRed4444 = 0xF00F;

// ceil(pixels / tileSize), with the quotient taken in 16.16.
uint16_t TilesCovering(int32_t pixels, uint16_t tileSize)
{
    // Example: 250 pixels at tile size 16 give 15.625, raw 0xFA000; adding 0xFFFF before the shift
    // rounds this up to 16, while an exact 240 stays 15.
    const Real quotient = Real(pixels) / Real(static_cast<int32_t>(tileSize));
    return static_cast<uint16_t>((int64_t(quotient.raw) + 0xFFFF) >> 16);
}

uint16_t ClampTileSize(uint16_t tileSize)
{
    // For example, 4 becomes 8 and 64 becomes 32; all grid and atlas arithmetic below uses the
    // clamped size.
    const uint16_t clamped =
        std::min(std::max(tileSize, ScrollableQuad::kMinTileSize), ScrollableQuad::kMaxTileSize);
    if (clamped != tileSize)
        AutomationPrintf("Tile size %u is outside %u to %u: using %u", unsigned(tileSize),
                         unsigned(ScrollableQuad::kMinTileSize),
                         unsigned(ScrollableQuad::kMaxTileSize), unsigned(clamped));
    return clamped;
}

}  // namespace

ScrollableQuad::ScrollableQuad(uint16_t tileSize, uint32_t /*screen*/)
    : m_tileSize(ClampTileSize(tileSize))
{
    // There is one screen; without a screen manager the quad sizes itself to the display.
    int32_t width = ScreenManager::kScreenWidth;
    int32_t height = ScreenManager::kScreenHeight;
    uint32_t orientation = Screen::eUpright;
    if (const Screen* screen = ScreenManager::Get()) {
        Rectangle mapping;
        screen->GetVirtualPixelMapping(mapping);
        width = WholeDistance(mapping.x0, mapping.x1);
        height = WholeDistance(mapping.y0, mapping.y1);
        orientation = screen->m_orientation;
    }
    uint16_t across = TilesCovering(width, m_tileSize);
    uint16_t down = TilesCovering(height, m_tileSize);
    // On a sideways screen the counts are swapped, so across comes from the mapping's height.
    if (Screen::IsSideways(orientation))
        std::swap(across, down);

    // One spare tile on every side.
    m_tilesAcross = static_cast<uint16_t>(across + 2);
    m_tilesDown = static_cast<uint16_t>(down + 2);
    m_gridCellCount = uint32_t(m_tilesAcross) * m_tilesDown;
    m_indexCount = m_gridCellCount * 6;
    m_vertexCount = m_gridCellCount * 4;
    m_texcoordCount = m_gridCellCount * 4;
    // This starting region ends at world tile 0 on each axis, so it differs from the origin Update
    // computes for a zero scroll.
    m_region = PRect{-m_tilesAcross, -m_tilesDown, 0, 0};

    // The blank cell takes one atlas cell for itself, so every grid cell showing a different
    // tile of the image still finds a free cell.
    const uint32_t needed = m_gridCellCount + 1;
    uint32_t atlasWidth = 32;
    uint32_t atlasHeight = 32;
    // The side with fewer cells doubles, width on a tie. Example at tile size 16 needing 375
    // cells: 32x32 has 4 cells, then 64x32, 64x64, 128x64, 128x128, 256x128, 256x256 with 256,
    // then 512x256 with 512, which is enough.
    while ((atlasWidth / m_tileSize) * (atlasHeight / m_tileSize) < needed) {
        if (atlasHeight / m_tileSize < atlasWidth / m_tileSize)
            atlasHeight *= 2;
        else
            atlasWidth *= 2;
    }
    m_atlasWidth = static_cast<uint16_t>(atlasWidth);
    m_atlasHeight = static_cast<uint16_t>(atlasHeight);
    m_atlasCellsAcross = static_cast<uint16_t>(atlasWidth / m_tileSize);
    m_atlasCellsDown = static_cast<uint16_t>(atlasHeight / m_tileSize);
    m_atlasCellCount = uint32_t(m_atlasCellsAcross) * m_atlasCellsDown;

    // m_cells is sized only here, because the free list, cache and grid map hold raw pointers into
    // it.
    m_cells.resize(m_atlasCellCount);
    m_gridMap.assign(m_gridCellCount, nullptr);
    m_texcoords.resize(size_t(m_texcoordCount) * 2);
}

ScrollableQuad::~ScrollableQuad()
{
    DestroyBuffers();
    ResetTiles();
    m_atlas.Free();
}

void ScrollableQuad::SetDebugFlags(bool tileKeys, bool masterTexture)
{
    m_debugTileKeys = tileKeys ? 1 : 0;
    m_debugMasterTexture = masterTexture ? 1 : 0;
}

bool ScrollableQuad::Initialize(const std::string& name)
{
    // ResetTiles drops pointers from any earlier Initialize before the free list is rebuilt; the
    // atlas and grid are set up whether or not the tile file could be read.
    ResetTiles();
    CreateBuffers();
    const bool read = m_tileFile.Initialize(name);
    m_imageColumns = m_tileFile.GetColumns();
    m_imageRows = m_tileFile.GetRows();

    for (uint32_t i = 0; i < m_atlasCellCount; ++i) {
        TileCacheEntry& cell = m_cells[i];
        // Cells run row by row: with 32 cells across at tile size 16, cell 33 sits at x 16, y 16.
        cell.x = static_cast<uint16_t>((i % m_atlasCellsAcross) * m_tileSize);
        cell.y = static_cast<uint16_t>((i / m_atlasCellsAcross) * m_tileSize);
        cell.refCount = 0;
        cell.u = Real((cell.x + 0.25) / m_atlasWidth);
        cell.v = Real((cell.y + 0.25) / m_atlasHeight);
        m_freeList.push_back(&cell);
    }

    // The first cell, at atlas 0,0, becomes the blank cell. Its count is one per grid cell plus
    // one, so releasing every grid cell leaves it above zero.
    m_pBlankEntry = m_freeList.front();
    m_freeList.pop_front();
    std::fill(m_gridMap.begin(), m_gridMap.end(), m_pBlankEntry);
    m_pBlankEntry->refCount = m_gridCellCount + 1;

    // Both steps need m_pBlankEntry: FillAtlas reads its position, and UpdateTexcoordBuffer
    // returns early without it.
    FillAtlas();
    UpdateTexcoordBuffer();
    return read;
}

void ScrollableQuad::FillAtlas()
{
    // Without an index the format is 0: the atlas is still filled, as 4-4-4-4.
    const PixelFormat::ePixelFormat format = m_tileFile.IsOpen() ? m_tileFile.GetPixelFormat()
                                                                 : PixelFormat::eRGBA4444;
    const uint16_t red = format == PixelFormat::eRGBA5551 ? kRed5551 : kRed4444;
    // Every atlas texel starts red, so the blank cell and any cell not yet loaded show red.
    const std::vector<uint16_t> fill(size_t(m_atlasWidth) * m_atlasHeight, red);

    m_atlas.Allocate();
    m_atlas.Bind();
    // Clamping keeps linear filtering at the atlas edges from sampling the opposite edge.
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterx(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_atlas.Update(m_atlasWidth, m_atlasHeight, format, fill.data());
    m_atlas.UpdateSubRegion(m_pBlankEntry->x, m_pBlankEntry->y, m_tileSize, m_tileSize, format,
                            fill.data());
}

void ScrollableQuad::ResetTiles()
{
    // Counts and atlas texels are left as they are; Initialize rewrites both. The null grid
    // entries make GetGridEntry return null until then.
    m_tileCache.clear();
    m_freeList.clear();
    m_pBlankEntry = nullptr;
    std::fill(m_gridMap.begin(), m_gridMap.end(), nullptr);
    m_region = PRect{-m_tilesAcross, -m_tilesDown, 0, 0};
}

void ScrollableQuad::CreateBuffers()
{
    // When only some buffers exist, all three are deleted and rebuilt together.
    if (m_pIndexBuffer != nullptr && m_pVertexBuffer != nullptr && m_pTexcoordBuffer != nullptr)
        return;
    DestroyBuffers();

    std::vector<int16_t> vertices;
    std::vector<uint16_t> indices;
    vertices.reserve(size_t(m_vertexCount) * 2);
    indices.reserve(m_indexCount);
    const int32_t t = m_tileSize;
    // Each grid cell gets its own corners (c, r), (c+1, r), (c, r+1), (c+1, r+1) in pixels and two
    // triangles b, b+2, b+1 and b+1, b+2, b+3; sharing no vertices lets each cell show a different
    // atlas cell. The texture coordinates follow the same corner order.
    for (int32_t r = 0; r < m_tilesDown; ++r) {
        for (int32_t c = 0; c < m_tilesAcross; ++c) {
            const uint16_t b = static_cast<uint16_t>(vertices.size() / 2);
            for (const Point& corner : {Point{c, r}, Point{c + 1, r}, Point{c, r + 1}, Point{c + 1, r + 1}}) {
                vertices.push_back(static_cast<int16_t>(corner.x * t));
                vertices.push_back(static_cast<int16_t>(corner.y * t));
            }
            for (const uint16_t i : {b, uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 1),
                                     uint16_t(b + 2), uint16_t(b + 3)})
                indices.push_back(i);
        }
    }

    m_pVertexBuffer = new GLBuffer();
    m_pVertexBuffer->Update(static_cast<uint32_t>(vertices.size() * sizeof(int16_t)), vertices.data());
    m_pVertexBuffer->UnBind();
    m_pIndexBuffer = new GLBuffer();
    m_pIndexBuffer->SetKind(GLBuffer::eIndex);
    m_pIndexBuffer->Update(static_cast<uint32_t>(indices.size() * sizeof(uint16_t)), indices.data());
    m_pIndexBuffer->UnBind();
    // The texture coordinate buffer starts empty; UpdateTexcoordBuffer fills it.
    m_pTexcoordBuffer = new GLBuffer();
}

void ScrollableQuad::DestroyBuffers()
{
    delete m_pIndexBuffer;
    delete m_pVertexBuffer;
    delete m_pTexcoordBuffer;
    m_pIndexBuffer = nullptr;
    m_pVertexBuffer = nullptr;
    m_pTexcoordBuffer = nullptr;
}

void ScrollableQuad::UpdateTexcoordBuffer()
{
    if (m_pTexcoordBuffer == nullptr || m_pBlankEntry == nullptr)
        return;
    // Example: at tile size 16 in a 512-wide atlas, u runs from (x + 0.25) / 512 to (x + 16) /
    // 512.
    const Real du = Real((m_tileSize - 0.25) / m_atlasWidth);
    const Real dv = Real((m_tileSize - 0.25) / m_atlasHeight);
    Real* out = m_texcoords.data();
    // No grid entry may be null here; Initialize fills the map with the blank cell before the
    // first call.
    for (const TileCacheEntry* cell : m_gridMap) {
        const Real u = cell->u;
        const Real v = cell->v;
        const Real corners[8] = {u, v, u + du, v, u, v + dv, u + du, v + dv};
        out = std::copy(corners, corners + 8, out);
    }
    static_assert(sizeof(Real) == sizeof(GLfixed), "texture coordinates are GL_FIXED words");
    m_pTexcoordBuffer->Update(static_cast<uint32_t>(m_texcoords.size() * sizeof(Real)),
                              m_texcoords.data());
    m_pTexcoordBuffer->UnBind();
}

bool ScrollableQuad::IsInImage(int32_t column, int32_t row) const
{
    return column >= 0 && row >= 0 && column < m_imageColumns && row < m_imageRows;
}

int32_t ScrollableQuad::GridIndex(int32_t column, int32_t row) const
{
    // The mapping subtracts m_region's corner, so the result depends on the region current at the
    // call.
    const Point p = WorldTileToScreenTile(Point{column, row});
    if (p.x < 0 || p.y < 0 || p.x >= m_tilesAcross || p.y >= m_tilesDown)
        return -1;
    return p.y * m_tilesAcross + p.x;
}

const TileCacheEntry* ScrollableQuad::GetGridEntry(uint32_t column, uint32_t row) const
{
    if (column >= m_tilesAcross || row >= m_tilesDown)
        return nullptr;
    return m_gridMap[row * m_tilesAcross + column];
}

TileCacheEntry* ScrollableQuad::LoadTile(int32_t column, int32_t row)
{
    if (m_pBlankEntry == nullptr)
        return nullptr;
    // Outside the image the file and cache are not touched; the blank cell gains a reference.
    if (!IsInImage(column, row)) {
        ++m_pBlankEntry->refCount;
        return m_pBlankEntry;
    }
    const uint16_t c = static_cast<uint16_t>(column);
    const uint16_t r = static_cast<uint16_t>(row);
    // Positions with the same key share one atlas cell, read from the file once while any
    // reference is held.
    const uint32_t key = m_tileFile.GetTileKey(c, r);
    TileCacheEntry* entry = nullptr;
    const auto cached = m_tileCache.find(key);
    if (cached != m_tileCache.end()) {
        entry = cached->second;
    } else if (m_freeList.empty()) {
        AutomationPrintf("Tile atlas full: tile (%d, %d) shows the blank cell", int(column),
                         int(row));
        entry = m_pBlankEntry;
    } else {
        // The cell freed longest ago is reused, and its texels are overwritten before any grid
        // cell shows it.
        entry = m_freeList.front();
        m_freeList.pop_front();
        m_tileCache[key] = entry;
        // The tile's result is not acted upon: a damaged tile shows what could be unpacked.
        m_tileFile.LoadTile(c, r, m_tileBuffer, sizeof m_tileBuffer);
        m_atlas.UpdateSubRegion(entry->x, entry->y, m_tileSize, m_tileSize,
                                m_tileFile.GetPixelFormat(), m_tileBuffer);
    }
    ++entry->refCount;
    return entry;
}

void ScrollableQuad::FreeTile(int32_t column, int32_t row)
{
    if (m_pBlankEntry == nullptr)
        return;
    const auto cached = IsInImage(column, row)
                            ? m_tileCache.find(m_tileFile.GetTileKey(uint16_t(column), uint16_t(row)))
                            : m_tileCache.end();
    // Outside the image, or shown blank because the atlas was full: the blank cell never
    // returns to the free list.
    if (cached == m_tileCache.end()) {
        if (m_pBlankEntry->refCount > 0)
            --m_pBlankEntry->refCount;
        return;
    }
    TileCacheEntry* entry = cached->second;
    if (entry->refCount > 0)
        --entry->refCount;
    // At zero the cell goes to the back of the free list and its key leaves the cache, so loading
    // that key again reads the file again.
    if (entry->refCount == 0) {
        m_freeList.push_back(entry);
        m_tileCache.erase(cached);
    }
}

void ScrollableQuad::LoadStrip(const PRect& rect)
{
    // Rectangles are half-open, in world tiles; positions outside the current grid are skipped.
    for (int32_t row = rect.y0; row < rect.y1; ++row)
        for (int32_t column = rect.x0; column < rect.x1; ++column) {
            const int32_t cell = GridIndex(column, row);
            if (cell >= 0)
                m_gridMap[size_t(cell)] = LoadTile(column, row);
        }
}

void ScrollableQuad::UnloadStrip(const PRect& rect)
{
    for (int32_t row = rect.y0; row < rect.y1; ++row)
        for (int32_t column = rect.x0; column < rect.x1; ++column) {
            const int32_t cell = GridIndex(column, row);
            if (cell < 0)
                continue;
            FreeTile(column, row);
            // A released cell shows blank until a later LoadStrip, so the grid never keeps
            // pointing at a cell on the free list.
            m_gridMap[size_t(cell)] = m_pBlankEntry;
        }
}

void ScrollableQuad::ShiftRegion(const PRect& k, const Point& shift)
{
    // Both the kept rectangle and its destination must lie inside the grid, otherwise nothing
    // moves.
    if (k.IsEmpty())
        return;
    const PRect to{k.x0 - shift.x, k.y0 - shift.y, k.x1 - shift.x, k.y1 - shift.y};
    const PRect grid{0, 0, m_tilesAcross, m_tilesDown};
    for (const PRect* r : {&k, &to})
        if (r->x0 < grid.x0 || r->y0 < grid.y0 || r->x1 > grid.x1 || r->y1 > grid.y1)
            return;

    // Walk each axis so that no cell is overwritten before it is read.
    const int32_t stepY = shift.y > 0 ? 1 : -1;
    const int32_t stepX = shift.x > 0 ? 1 : -1;
    // Each source lies at its destination plus shift, so walking toward the shift reads it first:
    // for shift.x 1, x 0 copies from 1, then x 1 from 2. A zero shift walks downward, each cell
    // copying itself.
    const int32_t firstY = stepY > 0 ? to.y0 : to.y1 - 1;
    const int32_t firstX = stepX > 0 ? to.x0 : to.x1 - 1;
    for (int32_t i = 0, y = firstY; i < to.Height(); ++i, y += stepY)
        for (int32_t j = 0, x = firstX; j < to.Width(); ++j, x += stepX)
            m_gridMap[size_t(y * m_tilesAcross + x)] =
                m_gridMap[size_t((y + shift.y) * m_tilesAcross + x + shift.x)];
}

Point ScrollableQuad::WorldTileToScreenTile(const Point& p) const
{
    // Example: with m_region starting at world tile (5, -2), world tile (7, 0) is grid cell (2,
    // 2).
    return Point{p.x - m_region.x0, p.y - m_region.y0};
}

PRect ScrollableQuad::WorldTileToScreenTile(const PRect& r) const
{
    return PRect{r.x0 - m_region.x0, r.y0 - m_region.y0, r.x1 - m_region.x0, r.y1 - m_region.y0};
}

void ScrollableQuad::Update()
{
    if (m_pBlankEntry == nullptr)
        return;
    const int32_t t = m_tileSize;
    // The tile under the view's corner, one further down for negative values (the division
    // truncates toward zero), then one more for the spare tile.
    const auto originOf = [t](Real scroll) {
        // Example at tile size 16: scroll 40 gives 40 / 16 = 2, minus the spare tile, origin 1;
        // scroll -16 gives -1, minus 1 for the sign and 1 for the spare tile, origin -3.
        return scroll.ToInt() / t - (scroll.raw < 0 ? 1 : 0) - 1;
    };
    const Point origin{originOf(m_scrollPosition.x), originOf(m_scrollPosition.y)};
    if (origin == Point{m_region.x0, m_region.y0}) {
        CalculateFractional();
        return;
    }

    const Point shift{origin.x - m_region.x0, origin.y - m_region.y0};
    const PRect next{origin.x, origin.y, origin.x + m_tilesAcross, origin.y + m_tilesDown};
    PRect kept, outA, outB, inA, inB;
    int outCount = 0;
    int inCount = 0;
    // Without overlap every cell is released and reloaded. Otherwise outA and outB are released
    // while m_region is still the old region, which GridIndex maps through; kept cells move;
    // m_region is set only then, so inA and inB map into the new grid. Reordering these steps
    // frees or fills the wrong cells.
    if (!m_region.Intersect(next, kept, outA, outB, inA, inB, outCount, inCount)) {
        UnloadStrip(m_region);
        m_region = next;
        LoadStrip(m_region);
    } else {
        UnloadStrip(outA);
        UnloadStrip(outB);
        ShiftRegion(WorldTileToScreenTile(kept), shift);
        m_region = next;
        LoadStrip(inA);
        LoadStrip(inB);
    }
    UpdateTexcoordBuffer();
    CalculateFractional();
}

void ScrollableQuad::CalculateFractional()
{
    const int32_t t = m_tileSize;
    // For a negative scroll this is t - |p| mod t, a whole tile when p is a multiple of t: the
    // origin above has then moved one tile further, so every world tile keeps its place.
    const auto fractionOf = [t](Real scroll) {
        // Example at tile size 16: scroll 40 gives 8, offset -8; scroll -16 gives 0 + 16, offset
        // -16, matching Update's origin of -3.
        return scroll.ToInt() % t + (scroll.raw < 0 ? t : 0);
    };
    m_offset = Vector2(Real(-fractionOf(m_scrollPosition.x)), Real(-fractionOf(m_scrollPosition.y)));
}

void ScrollableQuad::Draw()
{
    // Nothing is drawn before Initialize or while disabled.
    if (m_enabled == 0 || m_pBlankEntry == nullptr || m_pIndexBuffer == nullptr)
        return;
    m_atlas.Bind();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);

    // The grid is placed in screen pixels: no camera transform.
    const Real t(static_cast<int32_t>(m_tileSize));
    glMatrixMode(GL_MODELVIEW);
    // The matrix is saved and restored around the grid and the debug draws, so loading the
    // identity here does not reach later drawing.
    glPushMatrix();
    glLoadIdentity();
    // Grid cell 0 is the spare tile, one tile before the view on each axis. Example: scroll 40 at
    // tile size 16 gives x -8 - 16 = -24, so grid column 0, world pixels 16 to 32, starts at -24
    // and world pixel 40 lands at screen 0.
    glTranslatex((m_offset.x - t).raw, (m_offset.y - t).raw, m_depth.raw);

    m_pTexcoordBuffer->Bind();
    // Texture coordinates are GL_FIXED words from m_texcoords; vertices are 16-bit pixel positions
    // from CreateBuffers.
    glTexCoordPointer(2, GL_FIXED, 0, nullptr);
    m_pVertexBuffer->Bind();
    glVertexPointer(2, GL_SHORT, 0, nullptr);
    m_pIndexBuffer->Bind();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_indexCount), GL_UNSIGNED_SHORT, nullptr);
    m_pIndexBuffer->UnBind();
    m_pVertexBuffer->UnBind();
    m_pTexcoordBuffer->UnBind();

    if (m_debugTileKeys != 0)
        DebugRenderTileKeys();
    if (m_debugMasterTexture != 0)
        DebugRenderMasterTexture();

    glPopMatrix();
    GLTexture::UnBind();
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ScrollableQuad::DebugRenderMasterTexture()
{
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glColor4x(kRealOne.raw, kRealOne.raw, kRealOne.raw, kRealOne.raw);
    glLoadIdentity();
    // The matrix was reset, so the atlas sits at pixel (30, 30) on screen.
    glTranslatex(Real(30).raw, Real(30).raw, kRealOne.raw);

    // The whole atlas at half size.
    const int32_t w = Real(static_cast<int32_t>(m_atlasWidth / 2)).raw;
    const int32_t h = Real(static_cast<int32_t>(m_atlasHeight / 2)).raw;
    const GLfixed vertices[] = {0, 0, 0, h, w, h, w, 0};
    const GLshort texcoords[] = {0, 0, 0, 1, 1, 1, 1, 0};
    const GLushort indices[] = {0, 1, 3, 3, 1, 2};
    m_atlas.Bind();
    glVertexPointer(2, GL_FIXED, 0, vertices);
    glTexCoordPointer(2, GL_SHORT, 0, texcoords);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);
}

}  // namespace dv
