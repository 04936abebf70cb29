/*
 * Checks TileAnimData, which loads an animation's ".anim" control file and its ".tex" texel file
 * from the fixture's asset folder. It provides layers, sequences, per-frame point, rect and
 * callback series, the texture, and a frame holder whose class depends on the storage mode. Most
 * tests build the Hero animation with AnimWriter, add it through AnimDataFixture, load it with or
 * without the memory-stream flag, and query it; others damage bytes of the built files first.
 * Debug output is captured around loads, so each failure must give a set number of lines naming
 * the file. Failed or refused loads must answer every query with null or zero.
 */
#include "engine/graphics/TileAnimData.h"

#include "engine/core/Hash.h"
#include "engine/graphics/CartAnimFrame.h"
#include "engine/graphics/StreamedMemoryAnimFrame.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/graphics/VRAMAnimFrame.h"
#include "tablet/DebugHox.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using dv::AnimFile;
using dv::HashString;
using dv::Real;
using dv::TileAnimData;
using dvfmt::AnimFiles;
using dvfmt::AnimWriter;
using dvtest::kBlue;
using dvtest::kGreen;
using dvtest::kRed;
using dvtest::kStorageModes;
using dvtest::StorageMode;
using Tovarin::Kessa::CDebugHox;

// Two layers, two sequences with every kind of series, a NIL point and a NIL rect.
AnimWriter Hero(const StorageMode& mode)
{
    // Walk has three frames and Jump two. Origin's third entry is NIL and Hit's second rect is
    // NIL, so the HasPoint and HasRect checks have absent entries to find. Callback values are
    // given frame by frame, so Step gives 7 on frame 1 and Sound gives 1, 2, 3 on frames 0 to 2.
    return AnimWriter()
        .Storage(mode.storage)
        .Packed(mode.packed)
        .Layer("Body", Real(1.5))
        .Layer("Hat", Real(-2))
        .Sequence("Walk", 3)
        .Tile("Body", 0, 0, kRed)
        .Frame(1)
        .Tile("Hat", 8, -8, kBlue)
        .Points("Origin", {{4, 8}, {5, 8}, AnimWriter::kNoPoint})
        .Point("Hand", {-3, 2})
        .Bounds({0, -8, 16, 8})
        .Callback("Step", {0, 7, 0})
        .Callback("Sound", {1, 2, 3})
        .Sequence("Jump", 2)
        .Tile("Body", 0, 0, kGreen)
        .Rects("Hit", {{1, 2, 3, 4}, AnimWriter::kNoRect})
        .Callback("Land", {0, 9});
}

// Keeps, in order, the lines that contain text anywhere, so tests can count reports without
// pinning down their whole wording.
std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return found;
}

class TileAnimDataTest : public dvtest::AnimDataFixture {
protected:
    // Loads with the debug output captured into m_lines.
    std::unique_ptr<TileAnimData> LoadCaptured(const std::string& name, bool memoryStream = false)
    {
        CDebugHox::StartCapture();
        std::unique_ptr<TileAnimData> data = Load(name, memoryStream);
        // StopCapture returns only the lines since StartCapture, and m_lines is overwritten on
        // each call, so checks see the output of the last load alone.
        m_lines = CDebugHox::StopCapture();
        return data;
    }

    static void ExpectEmpty(const TileAnimData& data)
    {
        EXPECT_FALSE(data.IsLoaded());
        EXPECT_EQ(data.GetNumSequences(), 0u);
        EXPECT_EQ(data.GetNumLayers(), 0u);
        EXPECT_EQ(data.GetSequenceEntry(0), nullptr);
        EXPECT_EQ(data.GetSequenceFrameCount(0), 0u);
        EXPECT_EQ(data.GetFrameEntry(0, 0), nullptr);
        EXPECT_EQ(data.GetPointSeries(0, HashString("Origin")), nullptr);
        EXPECT_EQ(data.GetRectSeries(0, AnimFile::kBoundingRect), nullptr);
        EXPECT_EQ(data.GetMaxCallbackCount(), 0u);
        // GetNewFrameHolder is not const, hence the cast; empty data must hand out no holder at
        // all.
        EXPECT_EQ(const_cast<TileAnimData&>(data).GetNewFrameHolder(), nullptr);
    }

    std::vector<std::string> m_lines;
};

TEST_F(TileAnimDataTest, LoadsSequencesLayersAndSeriesInEveryStorageMode)
{
    for (const StorageMode& mode : kStorageModes) {
        SCOPED_TRACE(mode.name);
        Add("Hero", Hero(mode));
        std::unique_ptr<TileAnimData> data = Load("Hero", mode.memoryStream);
        ASSERT_TRUE(data->IsLoaded());

        EXPECT_EQ(data->GetNumLayers(), 2u);
        // Index 1 is Hat, the second layer declared. Lookups by index and by name reach the same
        // entries, and an unknown name gives null.
        EXPECT_EQ(data->GetLayerEntry(uint16_t(1))->m_name, HashString("Hat"));
        EXPECT_EQ(data->GetLayerEntry(HashString("Body"))->m_depth, Real(1.5));
        EXPECT_EQ(data->GetLayerEntry(HashString("Hat"))->m_depth, Real(-2));
        EXPECT_EQ(data->GetLayerEntry(HashString("Tail")), nullptr);

        ASSERT_EQ(data->GetNumSequences(), 2u);
        // Jump is the second sequence declared, so its index is 1.
        EXPECT_EQ(data->GetSequenceIndexByName(HashString("Jump")), 1u);
        EXPECT_TRUE(data->HasSequence(HashString("Walk")));
        EXPECT_FALSE(data->HasSequence(HashString("Run")));
        EXPECT_EQ(data->GetSequenceFrameCount(0), 3u);
        EXPECT_EQ(data->GetSequenceFrameCount(1), 2u);
        const AnimFile::SequenceEntry* walk = data->GetSequenceEntry(0);
        // Walk has two layers per frame, two point series (Origin and Hand), one rect series (the
        // bounds) and two callback series (Step and Sound).
        EXPECT_EQ(walk->m_layersPerFrame, 2u);
        EXPECT_EQ(walk->m_pointSeriesCount, 2u);
        EXPECT_EQ(walk->m_rectSeriesCount, 1u);
        EXPECT_EQ(walk->m_callbackSeriesCount, 2u);

        const dv::PointSeries* origin = data->GetPointSeries(0, HashString("Origin"));
        ASSERT_NE(origin, nullptr);
        // Origin holds {5, 8} on frame 1 and NIL on frame 2, so HasPoint(2) is false. Hand was
        // written as a single point and still reads back on frame 2.
        EXPECT_EQ(origin->GetPoint(1), (AnimFile::PointEntry{5, 8}));
        EXPECT_FALSE(origin->HasPoint(2));
        EXPECT_EQ(data->GetPointSeries(0, HashString("Hand"))->GetPoint(2), (AnimFile::PointEntry{-3, 2}));
        // Jump wrote no Origin series, so the lookup gives null rather than Walk's series.
        EXPECT_EQ(data->GetPointSeries(1, HashString("Origin")), nullptr);

        // kBoundingRect reaches the rect written by Bounds.
        EXPECT_EQ(data->GetRectSeries(0, AnimFile::kBoundingRect)->GetRect(0), (AnimFile::RectEntry{0, -8, 16, 8}));
        const dv::RectSeries* hit = data->GetRectSeries(1, HashString("Hit"));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->GetRect(0), (AnimFile::RectEntry{1, 2, 3, 4}));
        EXPECT_FALSE(hit->HasRect(1));

        EXPECT_EQ(data->GetCallbackName(0, 1), HashString("Sound"));
        // The arguments are sequence, callback and frame. (0, 0, 1) is Step on frame 1, which
        // gives 7. (0, 1, 2) is Sound on frame 2, which gives 3. (1, 0, 1) is Land on frame 1,
        // which gives 9.
        EXPECT_EQ(data->GetCallbackValue(0, 0, 1), 7u);
        EXPECT_EQ(data->GetCallbackValue(0, 1, 2), 3u);
        EXPECT_EQ(data->GetCallbackValue(1, 0, 1), 9u);
        // The maximum is taken over sequences: Walk's two callback series beat Jump's one.
        EXPECT_EQ(data->GetMaxCallbackCount(), 2u);
    }
}

TEST_F(TileAnimDataTest, EachStorageModeGetsItsFrameHolder)
{
    for (const StorageMode& mode : kStorageModes) {
        SCOPED_TRACE(mode.name);
        Add("Hero", Hero(mode));
        std::unique_ptr<TileAnimData> data = Load("Hero", mode.memoryStream);
        std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
        // Video-memory storage is tested first, so it gives a VRAMAnimFrame whatever the
        // memory-stream flag says.
        if (mode.storage == AnimFile::eVRAM) {
            EXPECT_NE(dynamic_cast<dv::VRAMAnimFrame*>(holder.get()), nullptr);
        } else if (mode.memoryStream) {
            EXPECT_NE(dynamic_cast<dv::StreamedMemoryAnimFrame*>(holder.get()), nullptr);
        } else {
            ASSERT_NE(holder, nullptr);
            const dv::TileAnimFrame& frame = *holder;
            // typeid requires the holder's dynamic type to be exactly CartAnimFrame, which the
            // dynamic_cast checks above do not require of their classes.
            EXPECT_TRUE(typeid(frame) == typeid(dv::CartAnimFrame));
        }
    }
}

// The report names the animation, and the sequence too when the caller knows its name.
TEST_F(TileAnimDataTest, UnknownSequenceIsReportedByNameWhereKnownAndGivesTheFirstSequence)
{
    Add("Hero", Hero(kStorageModes[0]));
    std::unique_ptr<TileAnimData> data = Load("Hero");
    CDebugHox::StartCapture();
    // 0x12345678 is 305419896 in decimal, the form the report uses when no name is passed; unknown
    // names give index 0, the first sequence.
    EXPECT_EQ(data->GetSequenceIndexByName(0x12345678), 0u);
    EXPECT_EQ(data->GetSequenceIndexByName(HashString("Swim"), "Swim"), 0u);
    // A name that is found adds no line, so only the two misses are captured.
    EXPECT_EQ(data->GetSequenceIndexByName(HashString("Jump"), "Jump"), 1u);
    const std::vector<std::string> lines = CDebugHox::StopCapture();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Couldn't find sequence index by name: 305419896 in Hero\n",
                                        "Couldn't find sequence index by name: Swim (" +
                                            std::to_string(HashString("Swim")) + ") in Hero\n"}));
}

TEST_F(TileAnimDataTest, MissingAnimFileGivesEmptyDataAndOneDebugLine)
{
    std::unique_ptr<TileAnimData> data = LoadCaptured("Nobody");
    ASSERT_NE(data, nullptr);
    ExpectEmpty(*data);
    // A missing file gives exactly the load notice and the missing ".anim" path.
    EXPECT_EQ(m_lines,
              (std::vector<std::string>{"Load animation: Nobody\n", "Couldn't find animation file: Nobody.anim\n"}));
    // Sprites of empty data still ask for sequences by name.
    EXPECT_EQ(data->GetSequenceIndexByName(HashString("Walk")), 0u);
}

TEST_F(TileAnimDataTest, NamesLeavingTheAssetFoldersAreRefusedBeforeTheyAreLookedFor)
{
    // Real files lie where each name would lead.
    Add("../Outside", Hero(kStorageModes[0]));
    Add("Inside", Hero(kStorageModes[0]));
    // Each name tried is refused: a parent step, a parent step after a folder, a bare "..", an
    // absolute path into the asset folder, and an empty name.
    const std::string kNames[] = {"../Outside", "Menus/../../Outside", "..", AnimDataPath() + "/Inside", ""};
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name);
        std::unique_ptr<TileAnimData> data = LoadCaptured(name);
        ExpectEmpty(*data);
        EXPECT_EQ(LinesWith(m_lines, "Refused animation name").size(), 1u);
        // Without a "Couldn't find" line, the name was refused before any file was looked for.
        EXPECT_TRUE(LinesWith(m_lines, "Couldn't find").empty());
    }
    // Dots inside a name are not a ".." component.
    Add("Menus/..Inside", Hero(kStorageModes[0]));
    EXPECT_TRUE(Load("Menus/..Inside")->IsLoaded());
}

TEST_F(TileAnimDataTest, DamagedAnimFilesGiveEmptyDataAndOneDebugLine)
{
    // Every case damages its own copy of this one good build.
    const AnimFiles good = Hero(kStorageModes[0]).Build();
    struct Case {
        const char* what;
        void (*damage)(AnimFiles&);
    };
    const Case kCases[] = {
        {"header cut short", [](AnimFiles& f) { f.anim.resize(AnimFile::kHeaderSize - 1); }},
        {"empty file", [](AnimFiles& f) { f.anim.clear(); }},
        {"layer table past the end", [](AnimFiles& f) { AnimFiles::Put16(f.anim, AnimFiles::kLayerCount, 0xFFFF); }},
        {"sequence table past the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, AnimFiles::kSequenceCount, 0xFFFFFFFF); }},
        {"frames past the end", [](AnimFiles& f) { AnimFiles::Put32(f.anim, f.sequenceEntryOffsets[1] + 8, 0x7FFF); }},
        {"more frames than 16 bits count",
         [](AnimFiles& f) {
             // 0x10000 is one more than the 16 bits can hold.
             AnimFiles::Put32(f.anim, f.sequenceEntryOffsets[0] + 8, 0x10000);
             // The padding adds 64 bytes per frame, so running past the end is not what stops this
             // load.
             f.anim.append(size_t(0x10000) * 64, '\0');
         }},
        {"point series past the end",
         [](AnimFiles& f) { AnimFiles::Put8(f.anim, f.sequenceEntryOffsets[1] + 13, 200); }},
        {"rect series past the end",
         [](AnimFiles& f) { AnimFiles::Put8(f.anim, f.sequenceEntryOffsets[1] + 14, 200); }},
        {"callback series past the end",
         [](AnimFiles& f) { AnimFiles::Put8(f.anim, f.sequenceEntryOffsets[1] + 15, 200); }},
        {"last value cut", [](AnimFiles& f) { f.anim.pop_back(); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AnimFiles files = good;
        c.damage(files);
        Add("Hero", files);
        std::unique_ptr<TileAnimData> data = LoadCaptured("Hero");
        ExpectEmpty(*data);
        EXPECT_EQ(LinesWith(m_lines, "Damaged animation file: Hero.anim").size(), 1u);
        // Exactly two lines in all, so nothing more is reported after the damage line.
        EXPECT_EQ(m_lines.size(), 2u);
    }
}

TEST_F(TileAnimDataTest, EveryCutOfTheAnimFileLoadsNothing)
{
    const AnimFiles good = Hero(kStorageModes[2]).Build();
    // Every length from 0 bytes up to one byte short must fail. ASSERT stops at the first length
    // that loads, and the length is printed with the failure.
    for (size_t size = 0; size < good.anim.size(); ++size) {
        AnimFiles files = good;
        files.anim.resize(size);
        Add("Hero", files);
        std::unique_ptr<TileAnimData> data = Load("Hero");
        ASSERT_FALSE(data->IsLoaded()) << size;
        ASSERT_EQ(data->GetNumSequences(), 0u) << size;
    }
}

TEST_F(TileAnimDataTest, IndicesOutsideTheDataReadAsAbsent)
{
    Add("Hero", Hero(kStorageModes[0]));
    std::unique_ptr<TileAnimData> data = Load("Hero");
    // Hero has two sequences, Walk has three frames and two callback series, so index 2 and frame
    // 3 are the first ones out of range.
    EXPECT_EQ(data->GetSequenceEntry(2), nullptr);
    EXPECT_EQ(data->GetSequenceData(2), nullptr);
    EXPECT_EQ(data->GetSequenceFrameCount(2), 0u);
    EXPECT_EQ(data->GetLayerEntry(uint16_t(2)), nullptr);
    EXPECT_EQ(data->GetFrameEntry(0, 3), nullptr);
    EXPECT_EQ(data->GetFrameEntry(2, 0), nullptr);
    EXPECT_EQ(data->GetFrameLayer(0, 3), nullptr);
    EXPECT_EQ(data->GetPointSeries(2, HashString("Origin")), nullptr);
    EXPECT_EQ(data->GetRectSeries(2, AnimFile::kBoundingRect), nullptr);
    EXPECT_EQ(data->GetCallbackSeries(0, 2), nullptr);
    EXPECT_EQ(data->GetCallbackSeries(2, 0), nullptr);
    EXPECT_EQ(data->GetCallbackName(0, 2), 0u);
    EXPECT_EQ(data->GetCallbackValue(0, 0, 3), 0u);

    // A frame outside the sequence: no point, no rect, no callback.
    const dv::PointSeries* origin = data->GetPointSeries(0, HashString("Origin"));
    const dv::RectSeries* bounds = data->GetRectSeries(0, AnimFile::kBoundingRect);
    // The frames tried are negative, one past the end, and far past the end; each reads as NIL or
    // 0.
    for (int32_t frame : {-1, 3, 0x7FFF}) {
        EXPECT_EQ(origin->GetPoint(frame), AnimFile::NIL_POINT_ENTRY);
        EXPECT_EQ(bounds->GetRect(frame), AnimFile::NIL_RECT_ENTRY);
        EXPECT_EQ(data->GetCallbackSeries(0, 0)->GetValue(frame), 0u);
    }
}

TEST_F(TileAnimDataTest, SequenceWithoutFramesLoadsWithEmptySeries)
{
    // An empty callback list and a zero frame count must still load, with series that hold
    // nothing.
    Add("Hero", AnimWriter().Layer("Body").Sequence("Empty", 0).Point("Origin", {1, 1}).Callback("Step", {}));
    std::unique_ptr<TileAnimData> data = Load("Hero");
    ASSERT_TRUE(data->IsLoaded());
    EXPECT_EQ(data->GetSequenceFrameCount(0), 0u);
    EXPECT_FALSE(data->GetPointSeries(0, HashString("Origin"))->HasPoint(0));
    EXPECT_EQ(data->GetCallbackValue(0, 0, 0), 0u);
    std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
    // A sequence without frames has no frame 0 to load.
    EXPECT_FALSE(holder->LoadFrame(0, 0));
}

TEST_F(TileAnimDataTest, StorageModesOtherThanStreamedAndVideoMemoryGiveNoFrameHolder)
{
    // The control data still loads with both sequences; only the holder is refused, with a single
    // "Unknown animation storage" line.
    for (uint8_t storage : {1, 3, 255}) {
        SCOPED_TRACE(int(storage));
        Add("Hero", Hero(kStorageModes[0]).Storage(storage));
        std::unique_ptr<TileAnimData> data = LoadCaptured("Hero");
        EXPECT_TRUE(data->IsLoaded());
        EXPECT_EQ(data->GetNumSequences(), 2u);
        EXPECT_EQ(data->GetNewFrameHolder(), nullptr);
        EXPECT_EQ(LinesWith(m_lines, "Unknown animation storage").size(), 1u);
    }
}

TEST_F(TileAnimDataTest, MissingTexFileKeepsTheControlDataButLoadsNoFrame)
{
    for (const StorageMode& mode : kStorageModes) {
        SCOPED_TRACE(mode.name);
        // WriteAnimOnly writes the ".anim" but no ".tex" under the mode's name, so each mode uses
        // a fresh name.
        Hero(mode).Build().WriteAnimOnly(AnimDataPath(), mode.name);
        std::unique_ptr<TileAnimData> data = LoadCaptured(mode.name, mode.memoryStream);
        EXPECT_EQ(data->GetNumSequences(), 2u);
        EXPECT_EQ(LinesWith(m_lines, "Couldn't find animation texture file").size(), 1u);
        std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
        ASSERT_NE(holder, nullptr);
        // The holder exists but has no texels to take a frame from.
        EXPECT_FALSE(holder->LoadFrame(0, 0));
    }
}

// A damaged ".tex" gives no frame and is named in one line, whether the damage shows at load or
// only when a frame is taken from it, however many frames fail.
TEST_F(TileAnimDataTest, DamagedTexFileIsNamedOnceInEveryStorageMode)
{
    struct Damage {
        const char* what;
        void (*apply)(AnimFiles&);
        bool packedOnly;  // raw texels take any byte
    };
    const Damage kDamage[] = {
        {"cut to 8 bytes", [](AnimFiles& f) { f.tex.resize(8); }, false},
        {"a byte flipped", [](AnimFiles& f) { f.tex[f.tex.size() / 2] ^= 0x55; }, true},
    };
    for (const Damage& damage : kDamage) {
        for (const StorageMode& mode : kStorageModes) {
            // Raw texels take any byte, so a flipped byte only matters in packed files.
            if (damage.packedOnly && !mode.packed)
                continue;
            SCOPED_TRACE(std::string(damage.what) + ", " + mode.name);
            AnimFiles files = Hero(mode).Build();
            damage.apply(files);
            Add(mode.name, files);
            // The capture spans the load and every frame load, because the damage may show at
            // either point.
            CDebugHox::StartCapture();
            std::unique_ptr<TileAnimData> data = Load(mode.name, mode.memoryStream);
            std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
            ASSERT_NE(holder, nullptr);
            bool anyFailed = false;
            for (uint16_t sequence = 0; sequence < 2; ++sequence) {
                for (uint16_t frame = 0; frame < data->GetSequenceFrameCount(sequence); ++frame)
                    anyFailed = !holder->LoadFrame(sequence, frame) || anyFailed;
            }
            const std::vector<std::string> lines = CDebugHox::StopCapture();
            EXPECT_TRUE(anyFailed);
            EXPECT_EQ(LinesWith(lines, std::string(mode.name) + ".tex").size(), 1u)
                << testing::PrintToString(lines);
        }
    }
}

TEST_F(TileAnimDataTest, LuminanceAlphaFormatsMakeLuminanceAlphaTextures)
{
    struct Case {
        uint8_t format;
        GLenum glFormat;
    };
    const Case kCases[] = {
        {22, GL_LUMINANCE_ALPHA}, {42, GL_LUMINANCE_ALPHA}, {20, GL_RGBA}, {41, GL_RGBA}, {1, GL_RGBA}, {9, GL_RGBA}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.format));
        Add("Hero", Hero(kStorageModes[0]).Format(c.format));
        EXPECT_EQ(Load("Hero")->GetTexture()->GetGLFormat(), c.glFormat);
    }
}

TEST_F(TileAnimDataTest, QuarterTexelsFollowTheHeaderTextureSize)
{
    AnimFiles files = Hero(kStorageModes[0]).Build();
    AnimFiles::Put16(files.anim, AnimFiles::kTextureWidth, 64);
    AnimFiles::Put16(files.anim, AnimFiles::kTextureHeight, 0);
    Add("Hero", files);
    std::unique_ptr<TileAnimData> data = Load("Hero");
    // A width of 64 gives 0.25 / 64 = 0.00390625. A height of 0 gives zero, with no division by
    // zero.
    EXPECT_EQ(data->GetQuarterTexelU(), Real(0.25) / Real(64));
    EXPECT_EQ(data->GetQuarterTexelV(), Real());
    // A dimension of 0 uploads nothing.
    EXPECT_EQ(data->GetTexture()->GetTextureId(), 0u);
}

TEST_F(TileAnimDataTest, VideoMemoryTexelsPastTheEndAreNotUploaded)
{
    struct Case {
        const char* what;
        void (*damage)(AnimFiles&);
    };
    // Each case leaves fewer texel bytes than the header's texture size needs.
    const Case kCases[] = {
        {"pixel data offset past the end",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, AnimFiles::kPixelDataOffset, uint32_t(f.tex.size()) + 1); }},
        {"texels cut short", [](AnimFiles& f) { f.tex.resize(f.tex.size() - 1); }},
        {"texture taller than the texels",
         [](AnimFiles& f) { AnimFiles::Put16(f.anim, AnimFiles::kTextureHeight, 512); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AnimFiles files = Hero(kStorageModes[0]).Build();
        c.damage(files);
        Add("Hero", files);
        std::unique_ptr<TileAnimData> data = Load("Hero");
        // A width of 0 means no texels were uploaded.
        EXPECT_EQ(data->GetTexture()->GetWidth(), 0u);
        std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
        EXPECT_FALSE(holder->LoadFrame(0, 0)) << "a frame with tiles would draw untextured";
    }
}

TEST_F(TileAnimDataTest, PackedVideoMemoryThatDoesNotInflateLoadsNoFrame)
{
    struct Case {
        const char* what;
        void (*damage)(AnimFiles&);
    };
    // Each case stops the packed texels from inflating to the size the header records, either by
    // damaging the stream or by changing that size.
    const Case kCases[] = {
        {"stream damaged", [](AnimFiles& f) { f.tex[f.tex.size() / 2] ^= 0x55; }},
        {"stream cut short", [](AnimFiles& f) { f.tex.resize(f.tex.size() / 2); }},
        {"inflated size too small", [](AnimFiles& f) { AnimFiles::Put32(f.anim, AnimFiles::kInflatedTexSize, 10); }},
        {"inflated size beyond any stream",
         [](AnimFiles& f) { AnimFiles::Put32(f.anim, AnimFiles::kInflatedTexSize, 0xFFFFFFFF); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        AnimFiles files = Hero(kStorageModes[1]).Build();
        c.damage(files);
        Add("Hero", files);
        std::unique_ptr<TileAnimData> data = LoadCaptured("Hero");
        EXPECT_EQ(LinesWith(m_lines, "does not inflate").size(), 1u);
        // The control data stays loaded; only frames are refused.
        EXPECT_EQ(data->GetNumSequences(), 2u);
        std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
        EXPECT_FALSE(holder->LoadFrame(0, 0));
    }
}

TEST_F(TileAnimDataTest, PackedVideoMemoryIsInflatedWithTheMemoryStreamFlagToo)
{
    Add("Hero", Hero(kStorageModes[1]));
    // The memory-stream flag is passed with video-memory storage, so the texels must still be
    // inflated.
    std::unique_ptr<TileAnimData> data = Load("Hero", true);
    std::unique_ptr<dv::TileAnimFrame> holder(data->GetNewFrameHolder());
    ASSERT_TRUE(holder->LoadFrame(0, 1));
    DrawLoadedFrame(*holder, *data, 100, 100);
    // Frame 1 of Walk is drawn at (100, 100). (104, 104) lies in the red Body tile, and (112, 96)
    // lies in the blue Hat tile placed at (8, -8).
    EXPECT_EQ(PixelAt(104, 104), kRed);
    EXPECT_EQ(PixelAt(112, 96), kBlue);
}

}  // namespace
