#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dvkit {

class TextPainter;

// Below this pixel size placeholder text cannot be read on the tablet's screen.
constexpr uint32_t kMinLegibleSize = 9;
// What a label too long for its box keeps at its end.
constexpr const char* kCut = "...";

// A rectangle of a picture's pixels: [x0, x1) x [y0, y1).
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Holds(const Box& inner) const
    {
        return inner.x0 >= x0 && inner.y0 >= y0 && inner.x1 <= x1 && inner.y1 <= y1;
    }
};

// A text to lay out, the pixel size it would like, and whether it sits at the bottom of its
// box (a frame's number, clear of what a window shows at its middle) or below the one before.
struct LabelText {
    std::string text;
    uint32_t size = 0;
    bool atBottom = false;
};

// One line of a label as drawn: which of the texts laid out it shows, its text at a pixel size,
// the top-left of its line at (x, y), the pixels its ink covers and the box it belongs in.
struct LabelLine {
    size_t part = 0;
    std::string text;
    uint32_t size = 0;
    int x = 0, y = 0;
    Box ink;
    Box box;
};

// Lays the texts out in the box, each centred across it, at the largest size up to its own that
// lets them all fit: a text too wide for one line at the smallest legible size goes on two,
// broken where the name breaks best, then on as many as it takes, broken at its breaks, and one
// that fits no way is cut short with "...". Texts that find no room even so are left out, the
// last first.
std::vector<LabelLine> StackLabels(TextPainter& painter, const Box& box,
                                   const std::vector<LabelText>& texts);

}  // namespace dvkit
