#pragma once

#include "engine/graphics/CartAnimFrame.h"

namespace dv {

// The frame holder of streamed storage with the memory-stream flag: the whole ".tex" file is
// held by the data, and a frame's block is taken from there, inflated into the frame buffer
// when packed, or used in place when raw.
class StreamedMemoryAnimFrame : public CartAnimFrame {
public:
    explicit StreamedMemoryAnimFrame(TileAnimData* data) : CartAnimFrame(data) {}
    ~StreamedMemoryAnimFrame() override = default;

    // Block
    bool LoadToBuffer(uint16_t sequence, uint16_t frame) override;
};

}  // namespace dv
