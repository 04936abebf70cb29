/*
 * Feeds level text through LevelLoader and logs what its callback receives. The loader reads
 * whitespace-separated numeric ids. For each one it calls the callback with its context, itself,
 * the id and the stream, and the callback reads that element's fields from the stream. Loading
 * stops at the first token that does not read as a 32-bit id, or once a field read has left the
 * stream failed. LevelLoaderCallback adapts a member function such as ElementLog::Read to the
 * plain callback form.
 */
#include "engine/core/LevelLoader.h"

#include "engine/core/Hash.h"
#include "formats/LevelTextWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kArena = dv::HashString("Arena");
// Ids 1 to 3 are chosen for these tests, and ReadFields gives each its own field layout.
constexpr uint32_t kPoint = 1;   // two integers
constexpr uint32_t kName = 2;    // one word
constexpr uint32_t kMarker = 3;  // no fields

// Reads each element's fields by its id and notes "id:field,field", or "id:bad" when a field
// does not read.
struct ElementLog {
    std::vector<std::string> lines;

    void Read(dv::LevelLoader*, unsigned long id, std::istringstream& stream)
    {
        lines.push_back(std::to_string(id) + ":" + ReadFields(id, stream));
    }

    static std::string ReadFields(unsigned long id, std::istringstream& stream)
    {
        int number = 0;
        int other = 0;
        std::string word;
        switch (id) {
        // The conditional tests the stream after both reads, so any failed field yields "bad" and
        // leaves the stream failed.
        case kPoint: return stream >> number >> other ? std::to_string(number) + "," + std::to_string(other) : "bad";
        case kArena: return stream >> number >> word ? std::to_string(number) + "," + word : "bad";
        case kName: return stream >> word ? word : "bad";
        // Ids without a layout read nothing, so the next token is taken as the next id.
        default: return "";
        }
    }
};

std::vector<std::string> LoadLog(const std::string& path)
{
    ElementLog log;
    dv::LevelLoader loader(&log, &dv::LevelLoaderCallback<ElementLog, &ElementLog::Read>);
    loader.Load(path);
    return log.lines;
}

}  // namespace

TEST(LevelLoader, DispatchesEveryElementInFileOrderWithItsFields)
{
    using dvfmt::LevelText;
    const std::string arena = std::to_string(kArena);
    struct Case {
        const char* name;
        LevelText level;
        bool finalLineBreak;
        std::vector<std::string> log;
    };
    // Each case writes its text with or without a final line break, and the last element must read
    // the same either way. In the last case, 4294967296 is 2^32 and does not read as an id, so the
    // load stops and the 3 after it is never dispatched.
    const Case kCases[] = {
        {"elements on lines",
         LevelText().Element(kArena, {"3", "Sky"}).Element(kPoint, {"4", "-5"}).Element(kName, {"Tree"}), true,
         {arena + ":3,Sky", "1:4,-5", "2:Tree"}},
        {"last fields end the file", LevelText().Element(kPoint, {"4", "5"}).Element(kName, {"Tree"}), false,
         {"1:4,5", "2:Tree"}},
        {"field-less last id ends the file", LevelText().Element(kPoint, {"1", "2"}).Element(kMarker), false,
         {"1:1,2", "3:"}},
        {"field-less last id on its line", LevelText().Element(kPoint, {"1", "2"}).Element(kMarker), true,
         {"1:1,2", "3:"}},
        {"any whitespace separates", LevelText().Raw("1\t7\n\n 8 2\r\nName"), false, {"1:7,8", "2:Name"}},
        {"whitespace only", LevelText().Raw(" \n\t \n"), true, {}},
        {"empty file", LevelText(), true, {}},
        {"bad field ends the load",
         LevelText().Element(kName, {"A"}).Element(kPoint, {"x", "2"}).Element(kName, {"Late"}), true,
         {"2:A", "1:bad"}},
        {"word for an id ends the load", LevelText().Element(kName, {"A"}).Raw("junk 2 B\n"), true, {"2:A"}},
        {"ids are 32-bit", LevelText().Raw("4294967295\n4294967296\n3\n"), true, {"4294967295:"}},
    };
    dvtest::TempDir dir;
    for (const Case& c : kCases) {
        const std::string path = c.level.Write(dir / "Level.txt", c.finalLineBreak);
        EXPECT_EQ(LoadLog(path), c.log) << c.name;
    }
}

TEST(LevelLoader, MissingFileDispatchesNothingAndTheLoaderCanBeReused)
{
    dvtest::TempDir dir;
    ElementLog log;
    dv::LevelLoader loader(&log, &dv::LevelLoaderCallback<ElementLog, &ElementLog::Read>);
    loader.Load(dir / "missing.txt");
    loader.Load(dir.MakeDir("Folder"));
    EXPECT_TRUE(log.lines.empty());

    const std::string path = dvfmt::LevelText().Element(kName, {"A"}).Write(dir / "Level.txt");
    loader.Load(path);
    // Loading the same path twice dispatches its element twice, so each Load reads the file from
    // its beginning.
    loader.Load(path);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2:A", "2:A"}));
}

TEST(LevelLoader, PassesTheContextAndItselfToAPlainCallback)
{
    struct Seen {
        dv::LevelLoader* loader = nullptr;
        unsigned long id = 0;
    };
    dvtest::TempDir dir;
    Seen seen;
    // A captureless lambda converts to the plain function pointer, which receives the context
    // pointer given to the constructor.
    dv::LevelLoader loader(&seen, [](void* context, dv::LevelLoader* self, unsigned long id, std::istringstream&) {
        static_cast<Seen*>(context)->loader = self;
        static_cast<Seen*>(context)->id = id;
    });
    loader.Load(dvfmt::LevelText().Element(kArena).Write(dir / "Level.txt", false));
    EXPECT_EQ(seen.loader, &loader);
    // 215447628 is HashString("Arena"), the value of kArena.
    EXPECT_EQ(seen.id, 215447628u);
}
