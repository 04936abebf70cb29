// ".anim" and ".tex" of a tile animation: the control data, every series a sequence names, and
// the frame holder its storage gives (video memory, streamed from the file, or streamed from a
// copy in memory) loading, uploading and walking frames on the display; then a sprite of each
// sequence drawn every way (straight, billboarded and batched by an animation engine), anchored
// on the sequence's first point series, plain and flipped, turned and scaled.
// Input: u8 flags (1: memory stream, 2: shared texture), the ".anim" as a part, then the ".tex".

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "formats/AnimWriter.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/GLFixture.h"

#include <algorithm>
#include <memory>

namespace dvfuzz {

namespace {

// Enough frames to reach every table; a count from the file may be in the billions.
constexpr uint32_t kFramesPerSequence = 6;
// At most this many sequences are visited, whatever count the file claims.
constexpr uint32_t kMaxSequences = 8;

using dvfmt::AnimWriter;

// Returns the first frames up to six, plus the last when there are more: 10 frames give 0 to 5 and
// 9, 6 frames give 0 to 5, and 0 frames give none.
std::vector<uint32_t> FramesToVisit(uint32_t frameCount)
{
    std::vector<uint32_t> frames;
    for (uint32_t f = 0; f < std::min(frameCount, kFramesPerSequence); ++f)
        frames.push_back(f);
    if (frameCount > kFramesPerSequence)
        frames.push_back(frameCount - 1);
    return frames;
}

uint32_t ReadSeries(const dv::TileAnimData& data, uint16_t sequence,
                    const std::vector<uint32_t>& frames)
{
    // Series counts come from the sequence entry, and each series is read at every chosen frame.
    const dv::AnimFile::SequenceEntry* entry = data.GetSequenceEntry(sequence);
    const dv::TileAnimData::SequenceData* series = data.GetSequenceData(sequence);
    uint32_t sum = 0;
    for (const uint32_t f : frames) {
        const int32_t frame = static_cast<int32_t>(f);
        for (uint32_t i = 0; i < entry->m_pointSeriesCount; ++i)
            sum += uint32_t(series->m_pPointSeries[i].GetPoint(frame).x);
        for (uint32_t i = 0; i < entry->m_rectSeriesCount; ++i)
            sum += uint32_t(series->m_pRectSeries[i].GetRect(frame).y1);
        for (uint16_t i = 0; i < entry->m_callbackSeriesCount; ++i)
            sum += data.GetCallbackValue(sequence, i, uint16_t(frame)) +
                   data.GetCallbackName(sequence, i);
        const dv::AnimFile::FrameEntry* frameEntry = data.GetFrameEntry(sequence, uint16_t(frame));
        // A frame without an entry adds nothing rather than being skipped.
        sum += frameEntry != nullptr ? frameEntry->m_storedSize : 0;
        const uint8_t* layer = data.GetFrameLayer(sequence, uint16_t(frame));
        const uint32_t space = data.GetFrameLayerSpace(sequence, uint16_t(frame));
        // Reading the last byte of the claimed space exposes a space larger than the layer
        // actually held.
        if (layer != nullptr && space > 0)
            sum += layer[space - 1];
    }
    return sum;
}

// Frames that fail to load are skipped; each loaded one is uploaded and its texture fetched before
// its layers are walked through the holder's cursor.
uint32_t LoadFrames(dv::TileAnimFrame& holder, uint16_t sequence,
                    const std::vector<uint32_t>& frames)
{
    uint32_t sum = 0;
    for (const uint32_t frame : frames) {
        if (!holder.LoadFrame(sequence, uint16_t(frame)))
            continue;
        holder.UploadTextures();
        holder.GetTexture();
        for (holder.ResetLayerCursor(); holder.IsLayerValid(); holder.NextLayer()) {
            const dv::TexFile::FrameLayer& layer = holder.GetCurrentLayer();
            for (uint32_t tile = 0; tile < layer.GetTileCount(); ++tile)
                sum += uint32_t(layer.GetTilePosition(tile).y) +
                       uint32_t(layer.GetTexturePosition(tile).u.raw);
        }
    }
    // Offscreen resources are given back once, after every chosen frame of the sequence.
    holder.UnloadOffscreenResources();
    return sum;
}

void DrawSprite(dv::TileAnimData& data, uint16_t sequence, const std::vector<uint32_t>& frames)
{
    const dv::AnimFile::SequenceEntry* entry = data.GetSequenceEntry(sequence);
    // The sprite plays the sequence by the name its entry gives, centred at 160, 120 with depth 5.
    dv::TileAnimation sprite(&data);
    sprite.Play(entry->m_name, 0);
    sprite.SetPosition(dv::Vector3(dv::Real(160), dv::Real(120), dv::Real(5)));
    // The anchor is set only when the sequence has a point series, using the first one's name.
    if (entry->m_pointSeriesCount != 0)
        sprite.SetAnchor(data.GetSequenceData(sequence)->m_pPointSeries[0].m_name);
    dv::AnimationEngine engine;
    engine.AddAnimation(&sprite);
    for (const uint32_t frame : frames) {
        sprite.SetCurrentFrame(uint16_t(frame));
        // Each frame is drawn twice: plain with scale one and no rotation, then flipped both ways,
        // scaled 1.5 and turned 20, -35 and 90 about the three axes.
        for (const bool turned : {false, true}) {
            sprite.SetHFlip(turned);
            sprite.SetVFlip(turned);
            sprite.SetScale(turned ? dv::Real(1.5) : dv::kRealOne);
            sprite.SetXRotation(turned ? dv::Real(20) : dv::Real());
            sprite.SetYRotation(turned ? dv::Real(-35) : dv::Real());
            sprite.SetZRotation(turned ? dv::Real(90) : dv::Real());
            // The projection is set before each set of draws.
            dvtest::GLContext::ProjectVirtualPixels();
            // The three drawing paths run in turn: straight, billboarded and batched through the
            // engine.
            sprite.Draw();
            sprite.DrawBillboarded();
            engine.Draw();
        }
    }
    // The sprite is taken out of the engine before both locals go out of scope.
    engine.RemoveAnimation(&sprite);
}

// Two layers and two sequences: Walk has three frames with a missing point, bounds and a callback,
// and Jump has two frames with a point at -32768 and a rect series holding a missing rectangle.
AnimWriter Hero()
{
    return AnimWriter()
        .Layer("Body", dv::Real(1.5))
        .Layer("Hat", dv::Real(-2))
        .Sequence("Walk", 3)
        .Tile("Body", 0, 0, dvtest::kRed)
        .Frame(1)
        .Tile("Hat", 8, -8, dvtest::kBlue, dvtest::kWhite)
        .Points("Origin", {{4, 8}, {5, 8}, AnimWriter::kNoPoint})
        .Bounds({0, -8, 16, 8})
        .Callback("Step", {0, 7, 0})
        .Sequence("Jump", 2)
        .Tile("Body", 0, 0, dvtest::kGreen)
        .Point("Origin", {-32768, 0})
        .Rects("Hit", {{1, 2, 3, 4}, AnimWriter::kNoRect});
}

}  // namespace

std::vector<Seed> MakeSeeds()
{
    std::vector<Seed> seeds;
    // One seed per storage mode and shared-texture setting; the flag byte puts the memory stream
    // in bit 0 and sharing in bit 1.
    for (const dvtest::StorageMode& mode : dvtest::kStorageModes) {
        const uint8_t flags = mode.memoryStream ? 1 : 0;
        for (const bool shared : {false, true}) {
            const dvfmt::AnimFiles files =
                Hero().Storage(mode.storage).Packed(mode.packed).Build();
            seeds.push_back(
                {std::string(mode.name) + (shared ? "-shared" : ""),
                 std::string(1, char(flags | (shared ? 2 : 0))) + Part(files.anim) + files.tex});
        }
    }
    // A streamed seed with identical blocks shared and the format number set explicitly.
    const dvfmt::AnimFiles shared = Hero().Streamed().ShareIdenticalBlocks().Format(21).Build();
    seeds.push_back(
        {"StreamedSharedBlocks", std::string(1, '\0') + Part(shared.anim) + shared.tex});
    return seeds;
}

}  // namespace dvfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace dvfuzz;
    const QuietDebugOutput quiet;
    Input input(data, size);
    const uint8_t flags = input.Byte();
    // The ".anim" comes as a part of the input and the ".tex" takes the rest, both under the name
    // "Fuzz" the data is opened with.
    WriteTitleFile("AnimData/Fuzz.anim", input.Part());
    WriteTitleFile("AnimData/Fuzz.tex", input.Rest());

    UseDisplay();
    // Flags 3, for example, ask for a memory stream and a shared texture together.
    dv::TileAnimData anim("Fuzz", (flags & 1) != 0, (flags & 2) != 0);
    // The holder may be null, and is then skipped when frames are loaded below.
    std::unique_ptr<dv::TileAnimFrame> holder(anim.GetNewFrameHolder());
    uint32_t sum = anim.GetMaxCallbackCount();
    // The count is compared as 32 bits and capped, so the 16-bit index never wraps.
    for (uint16_t sequence = 0;
         sequence < std::min<uint32_t>(anim.GetNumSequences(), kMaxSequences); ++sequence) {
        // Frame counts from the file may be huge; FramesToVisit caps them at seven frames.
        const std::vector<uint32_t> frames =
            FramesToVisit(anim.GetSequenceEntry(sequence)->m_frameCount);
        sum += ReadSeries(anim, sequence, frames);
        if (holder != nullptr)
            sum += LoadFrames(*holder, sequence, frames);
        DrawSprite(anim, sequence, frames);
    }
    // Every layer's name field is summed, reaching the whole layer table.
    for (uint16_t layer = 0; layer < anim.GetNumLayers(); ++layer)
        sum += anim.GetLayerEntry(layer)->m_name;
    // Volatile keeps the sum from being optimised away.
    volatile uint32_t sink = sum;
    (void)sink;
    return 0;
}
