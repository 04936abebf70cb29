#include "assets/kit/Labels.h"

#include "assets/kit/TextPainter.h"

#include <algorithm>
#include <cctype>

namespace dvkit {

namespace {

constexpr int kGap = 1;  // between two texts of a stack

// A text fitted to a width: its lines at one size.
struct Fitted {
    std::vector<std::string> lines;
    uint32_t size = 0;
};

bool IsBreak(const std::string& text, size_t i)
{
    const unsigned char before = static_cast<unsigned char>(text[i - 1]);
    const unsigned char after = static_cast<unsigned char>(text[i]);
    return before == '_' || before == '-' || (std::islower(before) && std::isupper(after)) ||
           (std::isalpha(before) && std::isdigit(after)) ||
           (std::isdigit(before) && std::isalpha(after));
}

// The two lines of the text whose wider line is narrowest, broken at a break of the name or
// anywhere; one line when there is no such place.
std::vector<std::string> Halves(TextPainter& painter, const std::string& text, uint32_t size,
                                bool atBreaks)
{
    size_t best = 0;
    int bestWidth = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (atBreaks && !IsBreak(text, i))
            continue;
        const int wider = std::max(painter.Ink(size, text.substr(0, i)).Width(),
                                   painter.Ink(size, text.substr(i)).Width());
        if (best == 0 || wider < bestWidth) {
            best = i;
            bestWidth = wider;
        }
    }
    if (best == 0)
        return {text};
    return {text.substr(0, best), text.substr(best)};
}

// The text broken at every break of the name where the line would grow too wide: as many lines
// as it takes, each as full as the width allows.
std::vector<std::string> Packed(TextPainter& painter, const std::string& text, uint32_t size,
                                int width)
{
    std::vector<std::string> lines(1);
    size_t start = 0;
    for (size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && !IsBreak(text, i))
            continue;
        const std::string piece = text.substr(start, i - start);
        if (!lines.back().empty() && painter.Ink(size, lines.back() + piece).Width() > width)
            lines.emplace_back();
        lines.back() += piece;
        start = i;
    }
    return lines;
}

bool Fits(TextPainter& painter, const std::vector<std::string>& lines, uint32_t size, int width,
          int height)
{
    if (int(lines.size()) * painter.LineHeight(size) > height)
        return false;
    for (const std::string& line : lines)
        if (painter.Ink(size, line).Width() > width)
            return false;
    return true;
}

// Smaller first, then two lines, then cut; nothing when even the cut finds no room.
Fitted Fit(TextPainter& painter, const std::string& text, uint32_t size, int width, int height)
{
    for (uint32_t s = size; s >= kMinLegibleSize; --s)
        if (Fits(painter, {text}, s, width, height))
            return {{text}, s};
    // A break of the name at a smaller size reads better than a word cut at a larger one.
    for (bool atBreaks : {true, false}) {
        for (uint32_t s = size; s >= kMinLegibleSize; --s) {
            const std::vector<std::string> halves = Halves(painter, text, s, atBreaks);
            if (halves.size() == 2 && Fits(painter, halves, s, width, height))
                return {halves, s};
        }
    }
    // A small picture may still hold the whole name on more lines, broken where it breaks.
    for (uint32_t s = size; s >= kMinLegibleSize; --s) {
        const std::vector<std::string> lines = Packed(painter, text, s, width);
        if (lines.size() > 2 && Fits(painter, lines, s, width, height))
            return {lines, s};
    }
    for (size_t keep = text.size(); keep-- > 1;) {
        const std::string cut = text.substr(0, keep) + kCut;
        if (Fits(painter, {cut}, kMinLegibleSize, width, height))
            return {{cut}, kMinLegibleSize};
    }
    return {};
}

int Height(TextPainter& painter, const Fitted& fitted)
{
    return int(fitted.lines.size()) * painter.LineHeight(fitted.size);
}

// The texts fitted with no size above the cap, or nothing when they do not all find room.
std::vector<Fitted> FitAll(TextPainter& painter, const Box& box,
                           const std::vector<LabelText>& texts, uint32_t cap)
{
    std::vector<Fitted> all;
    int used = 0;
    for (const LabelText& text : texts) {
        const int left = box.Height() - used - (all.empty() ? 0 : kGap);
        const Fitted fitted =
            Fit(painter, text.text, std::max(kMinLegibleSize, std::min(text.size, cap)),
                box.Width(), left);
        if (fitted.lines.empty())
            return {};
        used += Height(painter, fitted) + (all.empty() ? 0 : kGap);
        all.push_back(fitted);
    }
    return all;
}

}  // namespace

std::vector<LabelLine> StackLabels(TextPainter& painter, const Box& box,
                                   const std::vector<LabelText>& texts)
{
    std::vector<LabelText> kept = texts;
    std::vector<Fitted> fitted;
    while (!kept.empty() && fitted.empty()) {
        uint32_t largest = kMinLegibleSize;
        for (const LabelText& text : kept)
            largest = std::max(largest, text.size);
        for (uint32_t cap = largest; cap >= kMinLegibleSize && fitted.empty(); --cap)
            fitted = FitAll(painter, box, kept, cap);
        if (fitted.empty())
            kept.pop_back();
    }

    std::vector<LabelLine> lines;
    int top = box.y0;
    for (size_t i = 0; i < fitted.size(); ++i) {
        const int pitch = painter.LineHeight(fitted[i].size);
        int y = kept[i].atBottom ? box.y1 - Height(painter, fitted[i]) : top;
        top = y + Height(painter, fitted[i]) + kGap;
        for (const std::string& text : fitted[i].lines) {
            const TextPainter::Span ink = painter.Ink(fitted[i].size, text);
            const int x = box.x0 + (box.Width() - ink.Width()) / 2 - ink.left;
            lines.push_back(
                {i, text, fitted[i].size, x, y, {x + ink.left, y, x + ink.right, y + pitch}, box});
            y += pitch;
        }
    }
    return lines;
}

}  // namespace dvkit
