#pragma once

#include "formats/Rgba.h"

#include <cstdint>
#include <vector>

namespace dvfmt {

// A picture in memory, row by row from the top, every texel starting transparent.
struct Image {
    Image() = default;
    Image(uint32_t w, uint32_t h) : width(w), height(h), texels(size_t(w) * h) {}

    // Off the picture: transparent, and writes are dropped.
    Rgba At(uint32_t x, uint32_t y) const
    {
        return x < width && y < height ? texels[size_t(y) * width + x] : Rgba{};
    }
    void Set(uint32_t x, uint32_t y, Rgba c)
    {
        if (x < width && y < height)
            texels[size_t(y) * width + x] = c;
    }

    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> texels;
};

}  // namespace dvfmt
