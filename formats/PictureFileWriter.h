#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvfmt {

// A canvas picture file in 5-6-5: width x height 16-bit little-endian pixels, the bottom row
// first, then a filler of the same size. The game writes a witness of the pixels there (Saved);
// its earlier versions left what a capture of the screen showing the picture read back (Bytes);
// another writer may leave anything, zeros say (ZeroFilled). 320 x 240 by default, as the game's
// canvases save.
class PictureFile {
public:
    static constexpr uint16_t kBlack = 0x0000;
    static constexpr uint16_t kWhite = 0xFFFF;
    static constexpr uint16_t kRed = 0xF800;

    // How the capture reduced the screen's bytes: to the nearest step, or down as the game's
    // captures did before; rounded down, many pixels come out a step darker than they were set.
    enum class Rounding { kNearest, kDown };

    explicit PictureFile(uint32_t width = 320, uint32_t height = 240, uint16_t fill = kBlack);

    PictureFile& Set(uint32_t x, uint32_t y, uint16_t pixel);
    // A filled rectangle [x0, x1) x [y0, y1).
    PictureFile& Box(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint16_t pixel);
    // Walls of `wall` every other row, each with one gap at alternating ends: one corridor
    // winding from the bottom to the top over the whole picture.
    PictureFile& Serpentine(uint16_t wall);
    // A one-pixel line from (x0, y0) to (x1, y1), both ends included, each step to one of the
    // eight neighbours: a 4-connected fill does not cross it.
    PictureFile& Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t pixel);
    // A closed outline wobbling round the middle of the picture, as a child scribbles a shape to
    // colour in: deep bays and narrow points, the middle inside it and the corners outside.
    PictureFile& Scribble(uint16_t pixel);
    uint16_t At(uint32_t x, uint32_t y) const { return m_pixels[x + y * m_width]; }

    // As the game saves a picture: the filler starts with the tag "PicCRC32" and the CRC-32 of the
    // pixels' bytes, little-endian; zeros follow.
    std::string Saved() const;
    // As the game's earlier versions saved a picture: the filler holds the bytes R, G, B, A the
    // screen showed for the later half of the pixels, each pixel their reduction.
    std::string Bytes(Rounding rounding = Rounding::kNearest) const;
    // The pixels, then zeros.
    std::string ZeroFilled() const;

private:
    uint32_t              m_width;
    uint32_t              m_height;
    std::vector<uint16_t> m_pixels;
};

}  // namespace dvfmt
