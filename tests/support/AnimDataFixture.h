#pragma once

#include "engine/graphics/TileAnimData.h"
#include "formats/AnimWriter.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"

#include <memory>
#include <string>

namespace dv {
class TileAnimFrame;
}

namespace dvtest {

// A display and a temporary title whose AnimData folder the path registry searches: tests write
// fixture animations there and load them by name, as the game does.
//   Add("Hero", dvfmt::AnimWriter().Layer("Body").Sequence("Walk", 2).Tile("Body", 0, 0, kRed));
//   auto data = Load("Hero");
class AnimDataFixture : public GLFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The title's AnimData folder.
    std::string AnimDataPath() const { return m_tablet.TitlePath() + "/AnimData"; }
    void Add(const std::string& name, const dvfmt::AnimWriter& fixture) const { fixture.Write(m_tablet, name); }
    void Add(const std::string& name, const dvfmt::AnimFiles& files) const { files.Write(m_tablet, name); }
    std::unique_ptr<dv::TileAnimData> Load(const std::string& name, bool memoryStream = false,
                                           bool sharedTexture = false) const;

    // A reference drawing of the frame the holder loaded last, for read-back: every tile of
    // every layer record as a quad at (x, y) + its position, the cell's texels replacing the
    // colour. Texture coordinates are the tile's texture position plus a quarter texel, over
    // the holder's tile size.
    static void DrawLoadedFrame(dv::TileAnimFrame& holder, const dv::TileAnimData& data, int x, int y);

    TempTablet m_tablet;
};

// Every way a fixture animation can be stored and opened: its texture in video memory or
// streamed frame by frame, raw or packed, streamed from the file or from a copy in memory.
struct StorageMode {
    const char* name;
    uint8_t storage;
    bool packed;
    bool memoryStream;
};

constexpr StorageMode kStorageModes[] = {
    {"VramRaw", dv::AnimFile::eVRAM, false, false},         {"VramPacked", dv::AnimFile::eVRAM, true, false},
    {"StreamedRaw", dv::AnimFile::eStreamed, false, false}, {"StreamedPacked", dv::AnimFile::eStreamed, true, false},
    {"MemoryRaw", dv::AnimFile::eStreamed, false, true},    {"MemoryPacked", dv::AnimFile::eStreamed, true, true},
};

}  // namespace dvtest
