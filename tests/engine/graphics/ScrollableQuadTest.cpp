/*
 * Tests a scrolling tile map drawn as a grid of quads over the screen, where each grid cell shows
 * an atlas cell holding a tile read from a tile file. Tile files are written with TileFileWriter
 * into a temporary title's Levels folder, and Initialize opens them by name. SetScrollPosition and
 * Update move the grid and load or free tiles, and Draw paints it. ExpectShows checks every screen
 * pixel against the tile colour of the world pixel under it. ExpectConsistent checks the reference
 * counts tying grid cells, tile cache, free list and blank cell together. CDebugHox capture counts
 * warnings.
 */
#include "engine/graphics/ScrollableQuad.h"

#include "engine/core/PathRegistry.h"
#include "engine/graphics/ScreenManager.h"
#include "formats/TileFileWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TempTablet.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

using dv::PRect;
using dv::Real;
using dv::ScrollableQuad;
using dv::TileCacheEntry;
using dv::Vector2;
using dvtest::Frame;
using dvtest::Rgba;
using dvfmt::TileFileWriter;
using namespace dvtest::palette;
using Tovarin::Kessa::CDebugHox;

namespace {

// The tile side ExpectShows assumes; every quad the tests draw is built with 32.
constexpr int kTile = 32;

// Integer division rounding towards minus infinity: -1 / 32 gives -1 and -33 / 32 gives -2, where
// C++ division would give 0 and -1.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

class ScrollableQuadTest : public dvtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The path registry is created after the screen fixture and destroyed before it in
        // TearDown.
        dvtest::GLContext::ProjectVirtualPixels();
        dv::PathRegistry::Create();
    }
    void TearDown() override
    {
        dv::PathRegistry::Destroy();
        ScreenFixture::TearDown();
    }

    std::string Levels() const { return m_tablet.TitlePath() + "/Levels"; }

    static void SetScreenSize(int width, int height)
    {
        // Changes the virtual rectangle of screen 0, which sizes the grid of quads built
        // afterwards.
        dv::Rectangle& r = dv::ScreenManager::Get()->m_virtualRect;
        r.x1 = Real(width);
        r.y1 = Real(height);
    }

    Frame DrawAt(ScrollableQuad& quad, Vector2 scroll)
    {
        // Update must follow the scroll so the grid and its tile loads catch up before Draw.
        quad.SetScrollPosition(scroll);
        quad.Update();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        quad.Draw();
        return Capture();
    }

    // Every screen pixel shows the world pixel floor(scroll) + its own position: the colour of
    // the tile there, red outside the image. Linear filtering may mix in a trace of the atlas
    // cell beside a tile at its last texel.
    static void ExpectShows(const Frame& frame, Vector2 scroll, const TileFileWriter& tiles,
                            int columns, int rows, int width = Frame::kWidth,
                            int height = Frame::kHeight)
    {
        int mismatches = 0;
        std::ostringstream first;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // FloorDiv keeps negative world pixels in the tile to their left, so pixel -1 lies
                // in column -1.
                const int column = FloorDiv(scroll.x.ToInt() + x, kTile);
                const int row = FloorDiv(scroll.y.ToInt() + y, kTile);
                const bool inside = column >= 0 && row >= 0 && column < columns && row < rows;
                const Rgba expected = inside ? tiles.DrawnColour(uint16_t(column), uint16_t(row)) : kRed;
                const Rgba got = frame.At(x, y);
                if (IsNear(got, expected))
                    continue;
                // Only the first mismatch is described, to keep the failure message short.
                if (mismatches++ == 0)
                    first << "at (" << x << ", " << y << ") tile (" << column << ", " << row
                          << "): " << got << " instead of " << expected;
            }
        EXPECT_EQ(mismatches, 0) << "scroll (" << scroll.x.ToFloat() << ", "
                                 << scroll.y.ToFloat() << "), first " << first.str();
    }

    static bool IsNear(Rgba a, Rgba b)
    {
        // A tolerance of 3 per channel allows for the filtering trace.
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3 &&
               std::abs(a.a - b.a) <= 3;
    }

    // Each cached cell is counted once per grid cell that shows it, the blank cell once more
    // than that, and every atlas cell is blank, cached or free.
    static void ExpectConsistent(const ScrollableQuad& quad)
    {
        const PRect& region = quad.GetRegion();
        // Counts how many grid cells show each entry, the blank included.
        std::map<const TileCacheEntry*, uint32_t> shown;
        for (uint32_t row = 0; row < quad.GetTilesDown(); ++row)
            for (uint32_t column = 0; column < quad.GetTilesAcross(); ++column) {
                const TileCacheEntry* entry = quad.GetGridEntry(column, row);
                ++shown[entry];
                const int worldColumn = region.x0 + int(column);
                const int worldRow = region.y0 + int(row);
                const dv::TileResourceFile& file = quad.GetTileFile();
                // Grid cells off the image must show the blank entry.
                if (worldColumn < 0 || worldRow < 0 || worldColumn >= file.GetColumns() ||
                    worldRow >= file.GetRows()) {
                    ASSERT_EQ(entry, quad.GetBlankEntry()) << worldColumn << ", " << worldRow;
                    continue;
                }
                // Image tiles are looked up in the cache by their file key, and the cell must show
                // that cached entry.
                const auto cached =
                    quad.GetTileCache().find(file.GetTileKey(uint16_t(worldColumn), uint16_t(worldRow)));
                ASSERT_NE(cached, quad.GetTileCache().end()) << worldColumn << ", " << worldRow;
                ASSERT_EQ(entry, cached->second) << worldColumn << ", " << worldRow;
            }
        for (const auto& [key, entry] : quad.GetTileCache())
            EXPECT_EQ(entry->refCount, shown[entry]) << "key " << key;
        // The blank entry holds one reference beyond those of the grid.
        EXPECT_EQ(quad.GetBlankEntry()->refCount, shown[quad.GetBlankEntry()] + 1);
        for (const TileCacheEntry* entry : quad.GetFreeList()) {
            EXPECT_EQ(entry->refCount, 0u);
            EXPECT_EQ(shown.count(entry), 0u);
        }
        // Each atlas cell is the blank cell, a cached cell or a free cell, never two of these.
        EXPECT_EQ(quad.GetFreeList().size() + quad.GetTileCache().size() + 1,
                  quad.GetAtlasCellCount());
    }

    dvtest::TempTablet m_tablet;
};

}  // namespace

TEST_F(ScrollableQuadTest, GridCoversTheScreenWithASpareTileOnEverySideAndTheAtlasHoldsItPlusTheBlank)
{
    struct Case {
        const char* what;
        int width, height;
        uint32_t orientation;
        uint16_t tileSize;
        uint16_t across, down, usedTileSize, atlasWidth, atlasHeight;
        uint32_t atlasCells;
    };
    // Across and down are the screen divided by the tile side, rounded up, plus one spare on each
    // side: 320 / 32 = 10 gives 12, and 240 / 32 = 7.5 gives 10. The atlas must hold those cells
    // plus the blank: 120 + 1 fits 128 cells of 512 x 256, while 16 x 8 + 1 = 129 needs 512 x 512.
    // Sizes over 32 fall back to 32 and 0 becomes 8, each with one debug line.
    const Case kCases[] = {
        {"the display", 320, 240, 0, 32, 12, 10, 32, 512, 256, 128},
        {"sixteen-pixel tiles", 320, 240, 0, 16, 22, 17, 16, 512, 256, 512},
        // 16 x 8 grid cells fill a 512 x 256 atlas exactly: the blank cell needs one more.
        {"a grid as large as the atlas", 448, 192, 0, 32, 16, 8, 32, 512, 512, 256},
        // Held sideways the mapping is 240 x 319.99878, and the quotients change places.
        {"sideways", 320, 240, 1, 32, 12, 10, 32, 512, 256, 128},
        {"sideways, taller", 320, 100, 2, 32, 12, 6, 32, 512, 256, 128},
        {"tiles too large", 320, 240, 0, 64, 12, 10, 32, 512, 256, 128},
        {"no tile size", 320, 240, 0, 0, 42, 32, 8, 512, 256, 2048},
    };
    for (const Case& c : kCases) {
        // Screen size and orientation are set before the quad is built, since the constructor
        // sizes its grid.
        SetScreenSize(c.width, c.height);
        dv::ScreenManager::Get()->m_orientation = c.orientation;
        CDebugHox::StartCapture();
        const ScrollableQuad quad(c.tileSize, 0);
        const size_t lines = CDebugHox::StopCapture().size();
        // One debug line whenever the requested tile size is replaced.
        EXPECT_EQ(lines, c.tileSize == c.usedTileSize ? 0u : 1u) << c.what;
        EXPECT_EQ(quad.GetTileSize(), c.usedTileSize) << c.what;
        EXPECT_EQ(quad.GetTilesAcross(), c.across) << c.what;
        EXPECT_EQ(quad.GetTilesDown(), c.down) << c.what;
        // Six indices per grid cell: two triangles.
        EXPECT_EQ(quad.GetIndexCount(), uint32_t(c.across) * c.down * 6) << c.what;
        EXPECT_EQ(quad.GetAtlasWidth(), c.atlasWidth) << c.what;
        EXPECT_EQ(quad.GetAtlasHeight(), c.atlasHeight) << c.what;
        EXPECT_EQ(quad.GetAtlasCellCount(), c.atlasCells) << c.what;
        // Before any Update, the region sits wholly at negative world tiles, above and left of the
        // image.
        EXPECT_EQ(quad.GetRegion(), (PRect{-c.across, -c.down, 0, 0})) << c.what;
    }
}

TEST_F(ScrollableQuadTest, BeforeTheFirstUpdateEveryCellShowsTheRedBlankCell)
{
    TileFileWriter(4, 4).FillAll().Write(Levels(), "Hills");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("Hills"));
    // 127 free: the 128 atlas cells less the blank one.
    EXPECT_EQ(quad.GetFreeList().size(), 127u);
    EXPECT_TRUE(quad.GetTileCache().empty());
    // 121: the 12 x 10 grid cells plus the blank's own reference.
    EXPECT_EQ(quad.GetBlankEntry()->refCount, 121u);
    EXPECT_EQ(quad.GetAtlas().GetWidth(), 512);
    quad.Draw();
    // Every pixel is red, because every grid cell shows the blank cell.
    EXPECT_EQ(Capture().Count(kRed), 320 * 240);

    glClear(GL_COLOR_BUFFER_BIT);
    // A disabled quad draws nothing over the cleared screen.
    quad.SetEnabled(false);
    quad.Draw();
    EXPECT_EQ(Capture().Count(kClear), 320 * 240);
}

TEST_F(ScrollableQuadTest, EachScrollShowsTheWorldPixelAtTheScreenCorner)
{
    // 14 x 10 tiles of 32 pixels: 448 x 320, with one empty (transparent) tile.
    const TileFileWriter tiles = TileFileWriter(14, 10).FillAll().Empty(3, 2);
    tiles.Write(Levels(), "Meadow");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("Meadow"));

    struct Case {
        Real x, y;
        int originX;   // the grid's first world column
        int offsetX;   // the sub-tile offset
    };
    // Each case gives the region's x0 and the quad's x offset expected for that scroll; y is
    // checked only through the drawn picture and ExpectConsistent. With x = 31, the region starts
    // at world column -1, so world column 0 is grid column 1, and the grid shifts left 31 pixels.
    const Case kCases[] = {
        {0, 0, -1, 0},
        {31, 0, -1, -31},
        {-32, 0, -3, -32},  // a negative whole tile: the origin moves one further
        {-33, -5, -3, -31},
        {Real(-0.5), Real(-0.5), -2, -31},
        {Real(100.5), Real(77.25), 2, -4},
        {96, 64, 2, 0},                 // whole tiles
        {128, 64, 3, 0},                // one tile right
        {Real(424.75), 200, 12, -8},    // the right edge of the image in view
        {460, 330, 13, -12},            // past the image: red
        {2000, -1500, 61, -16},         // far past it: every tile leaves the grid
        {-300, -100, -11, -20},
        {-64, -64, -4, -32},
        {5, 5, -1, -5},
    };
    for (const Case& c : kCases) {
        const Vector2 scroll(c.x, c.y);
        const Frame frame = DrawAt(quad, scroll);
        EXPECT_EQ(quad.GetRegion().x0, c.originX) << c.x.ToFloat();
        EXPECT_EQ(quad.GetOffset().x, Real(c.offsetX)) << c.x.ToFloat();
        ExpectShows(frame, scroll, tiles, 14, 10);
        ExpectConsistent(quad);
    }
}

TEST_F(ScrollableQuadTest, ScrollingOneTileReadsOnlyTheNewlyExposedColumn)
{
    const TileFileWriter tiles = TileFileWriter(16, 10).FillAll();
    tiles.Write(Levels(), "River");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("River"));
    const Vector2 before(80, 16);
    // The first draw reads each image tile in the grid once.
    ExpectShows(DrawAt(quad, before), before, tiles, 16, 10);
    // World columns 1 to 12, rows -1 to 8: the image rows 0 to 8.
    EXPECT_EQ(quad.GetTileFile().GetReadCount(), 12u * 9u);
    // Remembers each grid cell's entry, row by row, to follow the entries across the scroll.
    std::vector<const TileCacheEntry*> cells;
    for (uint32_t row = 0; row < 10; ++row)
        for (uint32_t column = 0; column < 12; ++column)
            cells.push_back(quad.GetGridEntry(column, row));

    // 112 is one tile right of 80: the region moves from columns 1..12 to 2..13.
    const Vector2 after(112, 16);
    ExpectShows(DrawAt(quad, after), after, tiles, 16, 10);
    // Column 13 came in, and only its 9 tiles were read.
    EXPECT_EQ(quad.GetTileFile().GetReadCount(), 13u * 9u);
    // The kept tiles stay in their atlas cells, one grid column further left.
    for (uint32_t row = 0; row < 10; ++row)
        for (uint32_t column = 0; column + 1 < 12; ++column)
            EXPECT_EQ(quad.GetGridEntry(column, row), cells[row * 12 + column + 1]) << column << ", " << row;
    // Column 1 left: its cells are free again, behind the cells never used.
    const auto& freeList = quad.GetFreeList();
    for (uint16_t row = 0; row < 9; ++row) {
        EXPECT_EQ(quad.GetTileCache().count(tiles.OffsetOf(1, row)), 0u) << row;
        const TileCacheEntry* freed = cells[(row + 1) * 12u];
        // The nine freed cells, world rows 0 to 8, are the last nine of the free list in row
        // order; cells[(row + 1) * 12] is old grid column 0 at grid row row + 1.
        EXPECT_EQ(*std::next(freeList.begin(), long(freeList.size()) - 9 + row), freed) << row;
    }
    ExpectConsistent(quad);

    // A scroll inside the same tile moves the grid without reading or moving any tile.
    const Vector2 within(Real(127.5), 20);
    ExpectShows(DrawAt(quad, within), within, tiles, 16, 10);
    EXPECT_EQ(quad.GetTileFile().GetReadCount(), 13u * 9u);
    // Old grid cell (1, 1) is now grid cell (0, 1).
    EXPECT_EQ(quad.GetGridEntry(0, 1), cells[13]);
}

TEST_F(ScrollableQuadTest, TilesWithTheSameOffsetShareOneAtlasCell)
{
    // Tiles (2, 0) and (1, 1) are written with tile (0, 0)'s offset, so 8 tiles need only 6 cache
    // entries.
    const TileFileWriter tiles = TileFileWriter(4, 2).FillAll().SameAs(2, 0, 0, 0).SameAs(1, 1, 0, 0);
    tiles.Write(Levels(), "Fence");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("Fence"));
    const Vector2 corner(0, 0);
    ExpectShows(DrawAt(quad, corner), corner, tiles, 4, 2);

    // World tile (c, r) is grid cell (c + 1, r + 1).
    const TileCacheEntry* shared = quad.GetGridEntry(1, 1);
    EXPECT_EQ(quad.GetGridEntry(3, 1), shared);
    EXPECT_EQ(quad.GetGridEntry(2, 2), shared);
    // One reference for each grid cell showing the shared tile.
    EXPECT_EQ(shared->refCount, 3u);
    EXPECT_EQ(quad.GetTileCache().size(), 6u);
    EXPECT_NE(quad.GetGridEntry(2, 1), shared);

    // Column 0 leaves the grid; the other two still show the cell.
    const Vector2 right(64, 0);
    ExpectShows(DrawAt(quad, right), right, tiles, 4, 2);
    // At scroll 64 the region starts at world column 1, so world (2, 0) is grid (1, 1).
    EXPECT_EQ(quad.GetGridEntry(1, 1), shared);  // world (2, 0)
    EXPECT_EQ(shared->refCount, 2u);
    ExpectConsistent(quad);
}

TEST_F(ScrollableQuadTest, AGridShowingOnlyDifferentTilesStillFindsAFreeCellForEach)
{
    // 16 x 8 grid cells: as many as a 512 x 256 atlas holds, the blank cell not counted.
    SetScreenSize(448, 192);
    const TileFileWriter tiles = TileFileWriter(18, 10).FillAll();
    tiles.Write(Levels(), "Quilt");
    ScrollableQuad quad(32, 0);
    // 16 x 8 = 128 cells, so the atlas is built at 512 x 512 to leave room for the blank.
    ASSERT_EQ(quad.GetGridCellCount(), 128u);
    ASSERT_TRUE(quad.Initialize("Quilt"));
    // At (64, 64) the region spans world columns 1 to 16 and rows 1 to 8, all inside the 18 x 10
    // image, so every cell shows a different tile.
    const Vector2 inside(64, 64);
    CDebugHox::StartCapture();
    const Frame frame = DrawAt(quad, inside);
    EXPECT_TRUE(CDebugHox::StopCapture().empty());
    // Only 320 columns are checked, since the frame is 320 wide although the screen is 448.
    ExpectShows(frame, inside, tiles, 18, 10, 320, 192);

    std::set<const TileCacheEntry*> cells;
    for (uint32_t row = 0; row < 8; ++row)
        for (uint32_t column = 0; column < 16; ++column)
            cells.insert(quad.GetGridEntry(column, row));
    EXPECT_EQ(cells.size(), 128u);
    EXPECT_EQ(cells.count(quad.GetBlankEntry()), 0u);
    ExpectConsistent(quad);
}

TEST_F(ScrollableQuadTest, WithNoFreeCellLeftATileShowsTheBlankCell)
{
    TileFileWriter(16, 8).FillAll().Write(Levels(), "Crowd");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("Crowd"));
    ASSERT_EQ(quad.GetFreeList().size(), 127u);
    // A tile outside the image gives the blank entry and adds a reference to it.
    TileCacheEntry* const blank = quad.LoadTile(-1, -1);
    const uint32_t blankCount = blank->refCount;

    // Held outside any grid, 127 different tiles take every free cell.
    for (int32_t i = 0; i < 127; ++i)
        ASSERT_NE(quad.LoadTile(i % 16, i / 16), blank) << i;
    EXPECT_TRUE(quad.GetFreeList().empty());
    CDebugHox::StartCapture();
    // (15, 7) is the one tile left without a cell, so it gets the blank entry and one debug line.
    EXPECT_EQ(quad.LoadTile(15, 7), blank);
    EXPECT_EQ(CDebugHox::StopCapture().size(), 1u);
    EXPECT_EQ(blank->refCount, blankCount + 1);
    EXPECT_NE(quad.LoadTile(0, 0), blank);  // a cached tile is still shared

    // Freeing the tile that got the blank releases the blank's extra reference instead.
    quad.FreeTile(15, 7);
    EXPECT_EQ(blank->refCount, blankCount);
    quad.FreeTile(0, 0);
    // (0, 0) was loaded twice, so only the second free returns its cell to the free list.
    quad.FreeTile(0, 0);
    EXPECT_EQ(quad.GetFreeList().size(), 1u);
    // The freed cell goes to (15, 7), which now has a cell of its own.
    EXPECT_EQ(quad.LoadTile(15, 7)->refCount, 1u);
}

TEST_F(ScrollableQuadTest, UnusableTileFilesShowTheBlankCellEverywhere)
{
    struct Case {
        const char* what;
        std::string index;
        std::string pixels;
    };
    const TileFileWriter tiles = TileFileWriter(12, 10).FillAll();
    // Two sets of files that cannot be used, plus a full index with an empty pixel file.
    const Case kCases[] = {
        {"no files", "", ""},
        {"cut-short index", tiles.IndexBytes().substr(0, 100), tiles.PixelBytes()},
        {"empty pixel file", tiles.IndexBytes(), std::string()},
    };
    for (const Case& c : kCases) {
        // Each case starts with no Levels folder at all.
        std::filesystem::remove_all(Levels());
        if (!c.index.empty())
            m_tablet.WriteTitleFile("Levels/Wood.til", c.index);
        // The pixel file is written only alongside an index, so the first case writes neither
        // file.
        if (!c.index.empty())
            m_tablet.WriteTitleFile("Levels/Wood-tiled.tex", c.pixels);
        ScrollableQuad quad(32, 0);
        CDebugHox::StartCapture();
        const bool read = quad.Initialize("Wood");
        const Frame frame = DrawAt(quad, Vector2(40, 40));
        const size_t lines = CDebugHox::StopCapture().size();
        // Only the last case has both a full index and a pixel file.
        const bool emptyPixelFile = c.pixels.empty() && !c.index.empty();
        // An empty pixel file is still a file: each of the 12 x 10 tiles in the grid is found
        // outside it, and drawn empty.
        EXPECT_EQ(read, emptyPixelFile) << c.what;
        if (emptyPixelFile) {
            EXPECT_EQ(lines, 120u) << c.what;
            EXPECT_EQ(frame.Count(kClear), 320 * 240) << c.what;
            continue;
        }
        // Unusable files give one debug line and leave every cell on the red blank cell.
        EXPECT_EQ(lines, 1u) << c.what;
        EXPECT_EQ(frame.Count(kRed), 320 * 240) << c.what;
        ExpectConsistent(quad);
    }
}

TEST_F(ScrollableQuadTest, AQuadNeverInitializedDrawsNothing)
{
    ScrollableQuad quad(32, 0);
    // Before Initialize, LoadTile gives null, and the FreeTile after it leaves the drawing empty.
    EXPECT_EQ(quad.LoadTile(0, 0), nullptr);
    quad.FreeTile(0, 0);
    EXPECT_EQ(DrawAt(quad, Vector2(10, 10)).Count(kClear), 320 * 240);
}

TEST_F(ScrollableQuadTest, TheMasterTextureDebugViewShowsTheAtlasAtHalfSize)
{
    const TileFileWriter tiles = TileFileWriter(4, 4).FillAll();
    tiles.Write(Levels(), "Atlas");
    ScrollableQuad quad(32, 0);
    ASSERT_TRUE(quad.Initialize("Atlas"));
    // The second flag turns on the atlas view drawn over the grid.
    quad.SetDebugFlags(false, true);
    const Frame frame = DrawAt(quad, Vector2(0, 0));

    // The blank cell is the atlas's first; tile (0, 0) went to another cell. Grid (1, 1).
    EXPECT_TRUE(IsNear(frame.At(31, 31), kRed)) << frame.At(31, 31);
    const TileCacheEntry* cell = quad.GetGridEntry(1, 1);
    ASSERT_NE(cell, quad.GetBlankEntry());
    // The view starts at (30, 30) at half size, so an atlas cell at (x, y) shows at 30 + x / 2,
    // and + 8 reaches the middle of its 16-pixel image; (31, 31) falls in the first cell, the
    // blank.
    const Rgba shown = frame.At(30 + cell->x / 2 + 8, 30 + cell->y / 2 + 8);
    EXPECT_TRUE(IsNear(shown, tiles.DrawnColour(0, 0))) << shown;
    // Outside the view the grid is drawn as usual.
    EXPECT_TRUE(IsNear(frame.At(20, 20), tiles.DrawnColour(0, 0))) << frame.At(20, 20);
}
