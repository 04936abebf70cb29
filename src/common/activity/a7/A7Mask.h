#pragma once

#include "engine/core/Vector2.h"
#include "engine/graphics/TextureFile.h"

#include <cstdint>

namespace game {

// A picture laid over the screen whose texel under a touch names a piece by its colour code:
// a colouring-book or melody-maker mask, or the colouring book's tools map. Its rows run from
// the bottom of the screen upwards.
class A7Mask {
public:
    // Looks the texture name (".tex" added) up in the texture folders; false, and an empty mask,
    // when it is not there. A file that cannot be read leaves the mask without pixels.
    bool Load(const char* name);
    void Clear() { m_loaded = false; }

    // The texel under the point, 16-bit formats widened; false outside the texture and for a
    // mask without pixels. A format that is neither 32- nor 16-bit reads 0.
    bool Texel(const dv::Vector2& point, uint32_t& texel) const;
    // The first of the first count piece codes that the texel under the point carries, or -1.
    int32_t Piece(const dv::Vector2& point, int32_t count) const;

    bool HasPixels() const { return m_loaded && m_file.GetPixels() != nullptr; }

private:
    dv::TextureFile m_file;
    bool            m_loaded = false;
};

}  // namespace game
