#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>

namespace dv {
class GLTexture;
}

namespace game {

// A canvas page shown on screen as one textured quad, the way every canvas scene shows its
// picture. The quad's size is fixed by the first draw and kept for the life of the program, so
// each scene class holds its own (a static member or a function-local static).
//
// Leaves GL as the scenes expect after their canvas: blending and the depth test on; texturing,
// the vertex and texture-coordinate arrays off; no texture bound.
class CanvasQuad {
public:
    // The page at its texture's own size times scale, the whole texture mapped, its top-left
    // corner at (x, y) and depth z, in the current projection.
    void Draw(const dv::GLTexture& page, int32_t x, int32_t y, int32_t z, dv::Real scale);
    // A quad of width x height showing [0, u] x [0, v] of the texture.
    void Draw(const dv::GLTexture& page, int32_t x, int32_t y, int32_t z, dv::Real width,
              dv::Real height, dv::Real u, dv::Real v);

    bool IsSized() const { return m_sized; }

private:
    int32_t m_vertices[8] = {};
    bool    m_sized = false;
};

}  // namespace game
