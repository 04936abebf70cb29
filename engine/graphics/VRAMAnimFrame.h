#pragma once

#include "engine/graphics/TileAnimFrame.h"

namespace dv {

// The frame holder of video-memory storage: every frame's records lie in the ".tex" content the
// data holds and its texels in the data's one texture, so a frame is made drawable by pointing
// the cursor at it; nothing is read or uploaded.
class VRAMAnimFrame : public TileAnimFrame {
public:
    explicit VRAMAnimFrame(TileAnimData* data);
    ~VRAMAnimFrame() override = default;

    // Frame
    // Also false for a frame with tiles while the data's texture holds no image, which would
    // draw untextured.
    bool LoadFrame(uint16_t sequence, uint16_t frame) override;
    void UploadTextures() override {}
    GLTexture* GetTexture() override;
};

}  // namespace dv
