/*
 * Checks how StringTable reads one level element: after its type id come a name, an id and a count
 * on one line, then that many text lines. Every read case runs on LF text and on the same text
 * with CR LF line ends, and CDebugHox capture counts the debug lines a refused element writes. A
 * later element puts its lines in front of those already held, and the table stops at kMaxStrings
 * entries in total; the last test reads the table through a level loader between two other
 * elements.
 */
#include "framework/world/StringTable.h"

#include "engine/core/LevelLoader.h"
#include "formats/LevelTextWriter.h"
#include "tablet/DebugHox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Tovarin::Kessa::CDebugHox;
using Lines = std::vector<std::string>;

// Compilation fails if the element's type id changes; the loader test dispatches on it.
static_assert(dvfw::StringTable::kElementTypeId == 3449638820u, "the StringTable element of level files");

// Reads back every entry in index order through GetString.
Lines Entries(const dvfw::StringTable& table)
{
    Lines entries;
    for (uint32_t i = 0; i < table.GetNumStrings(); ++i)
        entries.push_back(table.GetString(i));
    return entries;
}

// The same text with every LF turned into CR LF.
std::string WithCrLf(const std::string& text)
{
    // Worked example: "abc\r\n" becomes "abc\r\r\n", which still reads as "abc" because every
    // carriage return is dropped.
    std::string converted;
    for (char c : text)
        converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return converted;
}

// Each element as it follows its type id, read alone into an empty table, as LF and as CRLF text.
TEST(StringTable, ReadsTheSameEntriesFromLfAndCrLfText)
{
    struct Case {
        const char* name;
        const char* text;
        Lines entries;
        int debugLines;
    };
    // Worked numbers: a count of 3 over one line gives "only" and two empty entries with no debug
    // line, while -1, 65537, a count too large for 32 bits, an id of "x" and empty text each give
    // no entries and exactly one debug line.
    const Case kCases[] = {
        {"lines", " Names 4 2\nabc\r\nde\n", {"abc", "de"}, 0},
        {"a carriage return alone is an empty line", " Names 4 2\n\r\nx\n", {"", "x"}, 0},
        {"every carriage return goes", " Names 4 1\na\rb\r\n", {"ab"}, 0},
        {"the rest of the count's line is the first line", " Names 4 2 first\nsecond\n", {"first", "second"}, 0},
        {"no lines", " Names 4 0\nafter\n", {}, 0},
        {"a short file leaves the rest empty", " Names 4 3\nonly\n", {"only", "", ""}, 0},
        {"no line break after the last line", " Names 4 1\nlast", {"last"}, 0},
        {"a name past 31 characters is read whole",
         " ANameMuchLongerThanThirtyOneCharactersIndeed 4 1\nline\n", {"line"}, 0},
        {"a negative count is refused", " Names 4 -1\nx\n", {}, 1},
        {"a count past the table's limit is refused", " Names 4 65537\nx\n", {}, 1},
        {"a count past 32 bits is refused", " Names 4 4294967297\nx\n", {}, 1},
        {"an unreadable id is refused", " Names x 1\nx\n", {}, 1},
        {"an empty element is refused", "", {}, 1},
    };
    for (const Case& c : kCases) {
        for (const std::string& text : {std::string(c.text), WithCrLf(c.text)}) {
            std::istringstream stream(text);
            dvfw::StringTable table;
            CDebugHox::StartCapture();
            table.Initialize(stream);
            // Exact count of the debug lines each read writes, zero for every accepted element.
            EXPECT_EQ(static_cast<int>(CDebugHox::StopCapture().size()), c.debugLines) << c.name;
            EXPECT_EQ(Entries(table), c.entries) << c.name << (text == c.text ? " (LF)" : " (CRLF)");
        }
    }
}

TEST(StringTable, AnotherElementPutsItsLinesInFrontAndIndicesPastTheEndGiveEmptyLines)
{
    // Each Initialize call consumes one element from the shared stream, so the second call reads
    // "Second".
    std::istringstream stream(" First 1 1\nold\n Second 2 2\nnew\nnewer\n");
    dvfw::StringTable table;
    table.Initialize(stream);
    table.Initialize(stream);
    // The lines of "Second" come first, in their own order.
    EXPECT_EQ(Entries(table), (Lines{"new", "newer", "old"}));
    EXPECT_EQ(table.GetString(3), "");
    // Any index past the end, up to UINT32_MAX, gives an empty line.
    EXPECT_EQ(table.GetString(UINT32_MAX), "");
}

TEST(StringTable, TheTableStopsAtItsLimitAcrossElements)
{
    // 65535 entries counted with no lines after them, which read as empty as in the short-file
    // case.
    std::istringstream almostFull(" A 1 65535\n");
    std::istringstream tooMany(" B 2 2\nx\ny\n");
    std::istringstream last(" C 3 1\nz\n");
    dvfw::StringTable table;
    table.Initialize(almostFull);
    CDebugHox::StartCapture();
    table.Initialize(tooMany);
    // 65535 plus 2 passes the limit, so element B is refused with one debug line; the single line
    // of C still fits and ends up at index 0.
    EXPECT_EQ(CDebugHox::StopCapture().size(), 1u);
    table.Initialize(last);
    EXPECT_EQ(table.GetNumStrings(), dvfw::StringTable::kMaxStrings);
    EXPECT_EQ(table.GetString(0), "z");
}

// Read by a level loader between other elements, from files with either line end.
TEST(StringTable, ALevelFileReadsOnAfterItsStringTable)
{
    struct Reader {
        dvfw::StringTable table;
        std::vector<unsigned long> others;

        // The loader calls this for each element with its type id; only the table's id reaches
        // Initialize, and the ids of the rest are recorded.
        void Read(dv::LevelLoader*, unsigned long id, std::istringstream& stream)
        {
            if (id == dvfw::StringTable::kElementTypeId)
                table.Initialize(stream);
            else
                others.push_back(id);
        }
    };
    dvtest::TempDir dir;
    for (const char* eol : {"\n", "\r\n"}) {
        const std::string table = std::to_string(dvfw::StringTable::kElementTypeId) + " Sounds 4 2" + eol + "Bell" +
                                  eol + "Drum" + eol;
        // The table sits between elements 7 and 8, so reaching 8 afterwards shows the loader reads
        // on past the table.
        const std::string path = dvfmt::LevelText().Element(7).Raw(table).Element(8).Write(dir / "Level.txt");
        Reader reader;
        // Binds Read as the loader's callback, run on reader.
        dv::LevelLoader loader(&reader, &dv::LevelLoaderCallback<Reader, &Reader::Read>);
        loader.Load(path);
        EXPECT_EQ(Entries(reader.table), (Lines{"Bell", "Drum"})) << (eol[0] == '\r' ? "CRLF" : "LF");
        EXPECT_EQ(reader.others, (std::vector<unsigned long>{7, 8}));
    }
}

}  // namespace
