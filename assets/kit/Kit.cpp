#include "assets/kit/Kit.h"

#include "assets/kit/Labels.h"
#include "assets/kit/TextPainter.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Hash.h"
#include "engine/graphics/PixelFormat.h"
#include "formats/AnimWriter.h"
#include "formats/Files.h"
#include "formats/ModelFileWriter.h"
#include "formats/OggWriter.h"
#include "formats/TexFileWriter.h"
#include "formats/WavWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace dvkit {

namespace {

using dvfmt::Image;
using dvfmt::Rgba;

constexpr int16_t kScreenHeight = 240;
constexpr uint8_t kPackedRgba5551 = 40;  // zlib-packed 5-5-5-1, one block per frame
constexpr uint32_t kStreamRate = 22050;
constexpr uint32_t kMemoryRate = 16000;
constexpr double kPi = 3.14159265358979323846;

// Art

Rgba Mix(Rgba a, Rgba b, uint32_t percentOfB)
{
    auto mix = [percentOfB](uint8_t x, uint8_t y) {
        return uint8_t((x * (100 - percentOfB) + y * percentOfB) / 100);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

Rgba KindColour(AnimRole role)
{
    switch (role) {
    case AnimRole::eScreen: return {40, 70, 150, 255};
    case AnimRole::eButton: return {30, 130, 60, 255};
    case AnimRole::eSprite: break;
    case AnimRole::eFigure: break;
    case AnimRole::eToken: break;
    case AnimRole::ePanel: return {60, 60, 130, 255};
    case AnimRole::eOverlay: return {60, 50, 90, 255};
    case AnimRole::ePieces: return {150, 150, 150, 255};
    }
    return {190, 110, 30, 255};
}

// How a sequence looks: the states a person must tell apart differ in fill and border.
struct Look {
    Rgba fill;
    Rgba border;
    uint32_t borderWidth;
};

Look SequenceLook(AnimRole role, const std::string& sequence)
{
    const Rgba base = KindColour(role);
    const Rgba white{255, 255, 255, 255};
    if (sequence == "Black")
        return {{0, 0, 0, 255}, {40, 40, 40, 255}, 1};
    if (sequence == "Inactive")
        return {{110, 110, 110, 255}, {70, 70, 70, 255}, 2};
    if (sequence == "Select")
        return {Mix(base, white, 35), {255, 230, 0, 255}, 5};
    if (sequence == "Trigger")
        return {{200, 40, 40, 255}, white, 3};
    if (sequence == "Activate")
        return {{150, 60, 170, 255}, white, 3};
    if (sequence == "Prompt")
        return {base, {0, 230, 255, 255}, 4};
    if (sequence == "Active" || sequence == "Idle")
        return {base, white, 2};
    // Any other sequence: the kind's colour turned toward one of a few hues by its name.
    static const Rgba kHues[] = {{220, 60, 60, 255},  {60, 200, 200, 255}, {230, 200, 40, 255},
                                 {170, 80, 200, 255}, {80, 200, 80, 255},  {240, 140, 40, 255}};
    const Rgba hue = kHues[dv::HashString(sequence.c_str()) % (sizeof(kHues) / sizeof(kHues[0]))];
    return {Mix(base, hue, 45), white, 2};
}

// A play piece's colour: the colour its sequence's name starts with ("Red", "redExplosion",
// "BlueFlash"), else a hue of the name.
Rgba TokenColour(const std::string& sequence)
{
    static const struct {
        const char* word;
        Rgba colour;
    } kColours[] = {{"red", {220, 40, 40, 255}},    {"orange", {245, 140, 30, 255}},
                    {"yellow", {240, 220, 40, 255}}, {"green", {50, 180, 60, 255}},
                    {"blue", {40, 90, 230, 255}},    {"magenta", {210, 50, 200, 255}}};
    std::string lower = sequence;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& named : kColours)
        if (lower.rfind(named.word, 0) == 0)
            return named.colour;
    return SequenceLook(AnimRole::eSprite, sequence).fill;
}

// A token in its colour; a flashing one ("RedFlash") in a thick white border, a bursting one
// ("redExplosion") in a dark one.
Look TokenLook(const std::string& sequence)
{
    const Rgba colour = TokenColour(sequence);
    if (sequence.find("Flash") != std::string::npos)
        return {colour, {255, 255, 255, 255}, 4};
    if (sequence.find("Explosion") != std::string::npos)
        return {colour, {40, 40, 40, 255}, 4};
    return {colour, {255, 255, 255, 255}, 1};
}

// A token in its colour; a lit frame as a selected one (lighter, in a thick yellow border); a
// frame of its own colours in them, and the other frames of such a sequence uncoloured: white as
// a page to colour, in a grey outline.
Look FrameLook(const AnimEntry& anim, const SequenceEntry& sequence, uint32_t frame)
{
    if (anim.role == AnimRole::eToken)
        return TokenLook(sequence.name);
    const auto colours = sequence.colours.find(frame);
    if (colours != sequence.colours.end())
        return {colours->second.fill, colours->second.border, colours->second.borderWidth};
    if (!sequence.colours.empty())
        return {{245, 245, 240, 255}, {110, 110, 110, 255}, 2};
    const bool lit = std::find(sequence.lit.begin(), sequence.lit.end(), frame) != sequence.lit.end();
    return SequenceLook(anim.role, lit ? "Select" : sequence.name);
}

// Labels in white, or on a light fill (a pink, a gold, a page to colour) in near black.
Rgba InkOn(Rgba fill, Rgba white)
{
    const uint32_t luma = (299u * fill.r + 587u * fill.g + 114u * fill.b) / 1000u;
    return luma > 150 ? Rgba{30, 30, 30, 255} : white;
}

void FillRect(Image& image, int x0, int y0, int x1, int y1, Rgba c)
{
    for (int y = std::max(0, y0); y < std::min(int(image.height), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(int(image.width), x1); ++x)
            image.Set(uint32_t(x), uint32_t(y), c);
}

void Outline(Image& image, int x0, int y0, int x1, int y1, int width, Rgba c)
{
    FillRect(image, x0, y0, x1, y0 + width, c);
    FillRect(image, x0, y1 - width, x1, y1, c);
    FillRect(image, x0, y0, x0 + width, y1, c);
    FillRect(image, x1 - width, y0, x1, y1, c);
}

// The lines moved by (dx, dy): a haloed picture's labels stay where its plain picture has them.
void Draw(TextPainter& text, Image& image, const std::vector<LabelLine>& lines, Rgba colour,
          int dx = 0, int dy = 0)
{
    for (const LabelLine& line : lines)
        text.Draw(image, line.x + dx, line.y + dy, line.size, line.text, colour);
}

void Append(std::vector<LabelLine>& to, const std::vector<LabelLine>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

// The text of a stack's lines of the first count texts.
std::string Joined(const std::vector<LabelLine>& lines, size_t count)
{
    std::string joined;
    for (const LabelLine& line : lines)
        if (line.part < count)
            joined += line.text;
    return joined;
}

// Screens and panels are what the game places things on: their points and rectangles are
// marked and named. A sprite's points are where it is placed from, hidden by its own art.
bool NamesItsPlaces(const AnimEntry& anim)
{
    return anim.role == AnimRole::eScreen || anim.role == AnimRole::ePanel;
}

// A box as large as what the game places on a point (when the manifest says), else the smallest
// thing it places (the arrows' 40 x 24), or as wide as given, centred on it and moved inside the
// picture: what is placed there hides the point's name.
Box PointBox(const AnimEntry& anim, const PointEntry& point, int width = 0)
{
    const int x = point.x - anim.left, y = point.y - anim.top;
    if (width == 0)
        width = point.width != 0 ? int(point.width) : 40;
    const int w = std::min(width, int(anim.width));
    const int h = std::min(point.height != 0 ? int(point.height) : 24, int(anim.height));
    const int x0 = std::clamp(x - w / 2, 0, int(anim.width) - w);
    const int y0 = std::clamp(y - h / 2, 0, int(anim.height) - h);
    return {x0, y0, x0 + w, y0 + h};
}

bool InSequence(const RectEntry& rect, const SequenceEntry& sequence)
{
    return rect.sequences.empty() ||
           std::find(rect.sequences.begin(), rect.sequences.end(), sequence.name) !=
               rect.sequences.end();
}

// An overlay's labels go inside the first of the sequence's rectangles; null when it has none.
const RectEntry* LabelRect(const AnimEntry& anim, const SequenceEntry& sequence)
{
    for (const RectEntry& rect : anim.rects)
        if (InSequence(rect, sequence))
            return &rect;
    return nullptr;
}

// An overlay's frame: the sequence's rectangles filled in its look over nothing, and the labels.
Image OverlayFrame(TextPainter& text, const AnimEntry& anim, const SequenceEntry& sequence,
                   uint32_t frame)
{
    Image image(anim.width, anim.height);
    const Look look = FrameLook(anim, sequence, frame);
    for (const RectEntry& rect : anim.rects) {
        if (!InSequence(rect, sequence))
            continue;
        FillRect(image, rect.x0, rect.y0, rect.x1, rect.y1, look.fill);
        Outline(image, rect.x0, rect.y0, rect.x1, rect.y1, 1, look.border);
    }
    const FrameLabels labels = LabelFrame(text, anim, sequence, frame);
    Draw(text, image, labels.names, {255, 255, 255, 255});
    Draw(text, image, labels.number, {255, 240, 120, 255});
    return image;
}

// One frame: the shape in its sequence's look, every point and rectangle marked, and the labels.
Image Frame(TextPainter& text, const AnimEntry& anim, const SequenceEntry& sequence, uint32_t frame)
{
    if (anim.role == AnimRole::eOverlay)
        return OverlayFrame(text, anim, sequence, frame);
    // A halo grows the picture on every side; everything else keeps its place in the plain one.
    const int halo = int(sequence.halo);
    const int width = int(anim.width) + 2 * halo, height = int(anim.height) + 2 * halo;
    Image image{uint32_t(width), uint32_t(height)};
    const Look look = FrameLook(anim, sequence, frame);
    FillRect(image, 0, 0, width, height, look.fill);
    Outline(image, 0, 0, width, height, int(look.borderWidth), look.border);

    // Points and rectangles are in the animation's space; the picture starts at (left, top).
    const Rgba mark{255, 240, 0, 255};
    const int left = anim.left - halo, top = anim.top - halo;
    if (NamesItsPlaces(anim)) {
        for (const PointEntry& point : anim.points) {
            const int x = point.x - left, y = point.y - top;
            FillRect(image, x - 4, y, x + 5, y + 1, mark);
            FillRect(image, x, y - 4, x + 1, y + 5, mark);
        }
        for (const RectEntry& rect : anim.rects)
            if (InSequence(rect, sequence))
                Outline(image, rect.x0 - left, rect.y0 - top, rect.x1 - left, rect.y1 - top, 1,
                        {0, 230, 255, 255});
    }

    const FrameLabels labels = LabelFrame(text, anim, sequence, frame);
    Draw(text, image, labels.names, InkOn(look.fill, {255, 255, 255, 255}), halo, halo);
    Draw(text, image, labels.number, InkOn(look.fill, {255, 240, 120, 255}), halo, halo);
    Draw(text, image, labels.marks, mark, halo, halo);
    return image;
}

// Cells as large as a cell may be (255 texels a side) that tile the picture evenly.
uint8_t CellSide(uint32_t extent)
{
    const uint32_t cells = (extent + 254) / 255;
    return uint8_t((extent + cells - 1) / cells);
}

// A part of a picture in parts: a sprite of its sequence's first rectangle, standing there.
AnimEntry Piece(const AnimEntry& anim, const SequenceEntry& sequence)
{
    AnimEntry piece = anim;
    piece.role = AnimRole::eSprite;
    piece.rects.clear();
    if (const RectEntry* rect = LabelRect(anim, sequence)) {
        piece.left = rect->x0;
        piece.top = rect->y0;
        piece.width = uint16_t(rect->x1 - rect->x0);
        piece.height = uint16_t(rect->y1 - rect->y0);
    }
    return piece;
}

dvfmt::AnimWriter Animation(TextPainter& text, const AnimEntry& anim)
{
    // A picture in parts is drawn a part at a time, each far smaller than the screen.
    constexpr uint8_t kPieceCell = 64;
    const bool pieces = anim.role == AnimRole::ePieces;
    dvfmt::AnimWriter writer;
    if (pieces)
        writer.Cell(kPieceCell, kPieceCell);
    else
        writer.Cell(CellSide(anim.width), CellSide(anim.height));
    writer.Format(kPackedRgba5551).Streamed();
    writer.Layer("Main");
    for (const SequenceEntry& sequence : anim.sequences) {
        const AnimEntry art = pieces ? Piece(anim, sequence) : anim;
        const int16_t w = int16_t(art.width), h = int16_t(art.height);
        const int16_t x0 = art.left, y0 = art.top;
        writer.Sequence(sequence.name, sequence.frames);
        // A blank frame is the picture slid away: nothing drawn, and what rides on its points
        // and rectangles (a pop-up's text) one screen above, out of sight.
        std::vector<int16_t> lift(sequence.frames, 0);
        const int16_t halo = int16_t(sequence.halo);
        for (uint32_t frame = 0; frame < sequence.frames; ++frame) {
            const auto& blank = sequence.blank;
            if (std::find(blank.begin(), blank.end(), frame) == blank.end())
                writer.Frame(frame).Picture("Main", int16_t(x0 - halo), int16_t(y0 - halo),
                                            Frame(text, art, sequence, frame));
            else
                lift[frame] = kScreenHeight;
        }
        writer.AllFrames().Bounds({int16_t(x0 - halo), int16_t(y0 - halo), int16_t(x0 + w + halo),
                                   int16_t(y0 + h + halo)});
        if (anim.role == AnimRole::eButton)
            writer.Point("Origin", {int16_t(w / 2), int16_t(h / 2)}).Rect("Hotspot0", {0, 0, w, h});
        for (const PointEntry& point : anim.points) {
            std::vector<dvfmt::AnimWriter::PointEntry> perFrame;
            for (int16_t up : lift)
                perFrame.push_back({point.x, int16_t(point.y - up)});
            writer.Points(point.name, perFrame);
        }
        for (const RectEntry& rect : anim.rects) {
            if (!InSequence(rect, sequence))
                continue;
            std::vector<dvfmt::AnimWriter::RectEntry> perFrame;
            for (int16_t up : lift)
                perFrame.push_back({rect.x0, int16_t(rect.y0 - up), rect.x1, int16_t(rect.y1 - up)});
            writer.Rects(rect.name, perFrame);
        }
        // Each series' events in this sequence, one value a frame.
        std::vector<std::string> series;
        for (const CallbackEntry& callback : anim.callbacks)
            if (callback.sequence == sequence.name &&
                std::find(series.begin(), series.end(), callback.name) == series.end())
                series.push_back(callback.name);
        for (const std::string& name : series) {
            std::vector<uint32_t> perFrame(sequence.frames, 0);
            for (const CallbackEntry& callback : anim.callbacks)
                if (callback.sequence == sequence.name && callback.name == name)
                    perFrame[callback.frame] = dv::HashString(callback.event.c_str());
            writer.Callback(name, perFrame);
        }
    }
    return writer;
}

// A mask's regions in their exact colours on opaque black (a mask of pieces: on clear texels); a
// plain texture names itself. A brush or a mask of pieces is stored as TextureEntry says.
dvfmt::TexFileWriter Texture(TextPainter& text, const TextureEntry& texture)
{
    Image image(texture.width, texture.height);
    if (texture.regions.empty()) {
        FillRect(image, 0, 0, texture.width, texture.height, {120, 120, 120, 255});
        const Box area{2, 2, int(texture.width) - 2, int(texture.height) - 2};
        Draw(text, image, StackLabels(text, area, {{texture.name, 12}}), {255, 255, 255, 255});
    } else {
        FillRect(image, 0, 0, texture.width, texture.height, {0, 0, 0, uint8_t(texture.pieces ? 0 : 255)});
        for (const RegionEntry& region : texture.regions)
            FillRect(image, region.x0, region.y0, region.x1, region.y1,
                     {region.r, region.g, region.b, 255});
    }
    const uint32_t format = texture.brush    ? dv::PixelFormat::eRGB565
                            : texture.pieces ? dv::PixelFormat::eRGBA5551
                                             : dv::PixelFormat::eRGBA8888;
    dvfmt::TexFileWriter writer(format, texture.width, texture.height);
    writer.BottomRowFirst(texture.brush || texture.pieces);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            writer.Texel(x, y, image.At(x, y));
    return writer.Packed();
}

// Sound

// A name's own number, so that every clip sounds different and the same clip always the same.
uint32_t Seed(const std::string& name) { return dv::HashString(name.c_str()); }

// A pentatonic note above 220 Hz.
double Note(uint32_t step)
{
    static const int kSemitones[] = {0, 2, 4, 7, 9};
    const int semitone = kSemitones[step % 5] + 12 * int(step / 5 % 3);
    return 220.0 * std::pow(2.0, semitone / 12.0);
}

// A bell-like note added into the samples: a tone and its octave, dying away.
void Chime(std::vector<int16_t>& samples, uint32_t rate, uint32_t startMs, uint32_t msecs,
           double hz, double level)
{
    const size_t start = size_t(startMs) * rate / 1000;
    const size_t count = size_t(msecs) * rate / 1000;
    for (size_t i = 0; i < count && start + i < samples.size(); ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t * 200.0);
        const double envelope = attack * std::exp(-4.0 * t * 1000.0 / msecs);
        const double v = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
        const double mixed = samples[start + i] + level * envelope * v * 32767.0;
        samples[start + i] = int16_t(std::max(-32767.0, std::min(32767.0, mixed)));
    }
}

std::vector<int16_t> Sound(const SoundEntry& sound, uint32_t rate)
{
    const uint32_t seed = Seed(sound.name);
    uint32_t msecs = sound.msecs;
    std::vector<int16_t> samples;
    switch (sound.kind) {
    case SoundKind::eNarration: {
        // Three to five chimes over a length a short spoken line takes.
        const uint32_t notes = 3 + seed % 3;
        if (msecs == 0)
            msecs = 1200 + seed % 1300;
        samples.assign(size_t(msecs) * rate / 1000, 0);
        for (uint32_t n = 0; n < notes; ++n)
            Chime(samples, rate, n * msecs / notes, msecs / notes + 150,
                  Note((seed >> (n * 4)) % 15), 0.35);
        break;
    }
    case SoundKind::eEffect:
        if (msecs == 0)
            msecs = 180;
        samples.assign(size_t(msecs) * rate / 1000, 0);
        Chime(samples, rate, 0, msecs, 2 * Note(seed % 15), 0.4);
        break;
    case SoundKind::eMusic: {
        // Four bars of an arpeggio that ends where it began, so that it loops.
        if (msecs == 0)
            msecs = 4000;
        samples.assign(size_t(msecs) * rate / 1000, 0);
        const uint32_t beats = 16;
        for (uint32_t b = 0; b < beats; ++b) {
            const uint32_t chord = (seed >> (b / 4 * 3)) % 5;
            Chime(samples, rate, b * msecs / beats, msecs / beats, Note(chord + (b % 4) * 2), 0.25);
            if (b % 4 == 0)
                Chime(samples, rate, b * msecs / beats, msecs / 4, Note(chord) / 2, 0.2);
        }
        break;
    }
    case SoundKind::eMemory:
        if (msecs == 0)
            msecs = 400;
        samples.assign(size_t(msecs) * rate / 1000, 0);
        Chime(samples, rate, 0, msecs / 2 + 50, Note(seed % 15), 0.35);
        Chime(samples, rate, msecs / 2, msecs / 2, Note((seed >> 4) % 15), 0.35);
        break;
    }
    return samples;
}

std::string SoundFolder(SoundKind kind)
{
    switch (kind) {
    case SoundKind::eNarration: return "Audio/Dialogue";
    case SoundKind::eEffect: return "Audio/SFX";
    case SoundKind::eMusic: return "Audio/Music";
    case SoundKind::eMemory: break;
    }
    return "Audio/Memory";
}

}  // namespace

FrameLabels LabelFrame(TextPainter& text, const AnimEntry& anim, const SequenceEntry& sequence,
                       uint32_t frame)
{
    // A token is smaller than a legible label: its colour names it.
    if (anim.role == AnimRole::eToken)
        return {};

    const int inset = std::max(3, int(FrameLook(anim, sequence, frame).borderWidth) + 1);
    Box area{inset, inset, int(anim.width) - inset, int(anim.height) - inset};
    uint32_t height = anim.height, width = anim.width;  // of what the labels name
    if (anim.role == AnimRole::eOverlay) {
        const RectEntry* plate = LabelRect(anim, sequence);
        if (plate == nullptr)
            return {};
        area = {plate->x0 + 2, plate->y0 + 2, plate->x1 - 2, plate->y1 - 2};
        height = uint32_t(plate->y1 - plate->y0);
        width = uint32_t(plate->x1 - plate->x0);
    }
    const uint32_t large = std::clamp(height / 3u, kMinLegibleSize, 16u);
    const uint32_t small = std::clamp(height / 4u, kMinLegibleSize, 11u);
    const bool big = height >= 60;
    std::vector<LabelText> names = {{anim.name, large}, {sequence.name, small}};
    const size_t nameCount = names.size();  // the frame's number may join them in one stack

    FrameLabels labels;
    Box namesArea = area;
    if (sequence.frames > 1) {
        const std::string count = std::to_string(sequence.frames);
        const std::string number = std::to_string(frame + 1) + (big ? "/" + count : "");
        if (!big && width >= 2 * height) {
            // Wide and low: the number at the right, as tall as the picture allows and as wide
            // as the sequence's largest, so that the names stay put from frame to frame.
            const uint32_t size = std::clamp(uint32_t(area.Height()), kMinLegibleSize, 28u);
            const int width = text.Ink(size, count).Width() + 2;
            labels.number =
                StackLabels(text, {area.x1 - width, area.y0, area.x1, area.y1}, {{number, size}});
            namesArea.x1 -= width + 2;
        } else {
            names.push_back({number, 28, true});
        }
    }
    std::vector<LabelLine> stack = StackLabels(text, namesArea, names);
    // A picture too small for both names whole keeps the one that tells its frames apart: a
    // button's states differ in their look, any other picture's sequences only in their names
    // (a page of choices, the pieces of a picture).
    if (anim.role != AnimRole::eButton && Joined(stack, nameCount) != anim.name + sequence.name) {
        names.erase(names.begin());
        names.front().size = large;
        stack = StackLabels(text, namesArea, names);
        labels.sequenceAlone = true;
        for (LabelLine& line : stack)
            ++line.part;  // still counted as the names' second
    }
    for (const LabelLine& line : stack)
        (line.part < nameCount ? labels.names : labels.number).push_back(line);

    if (!NamesItsPlaces(anim))
        return labels;
    for (const PointEntry& point : anim.points) {
        // A name too long for the box, whole on two lines, widens it to the name's one line.
        const std::vector<LabelText> name = {{point.name, kMinLegibleSize}};
        std::vector<LabelLine> lines = StackLabels(text, PointBox(anim, point), name);
        std::string shown;
        for (const LabelLine& line : lines)
            shown += line.text;
        if (shown != point.name)
            lines = StackLabels(text, PointBox(anim, point, text.Ink(kMinLegibleSize, point.name).Width() + 4), name);
        Append(labels.marks, lines);
    }
    for (const RectEntry& rect : anim.rects) {
        if (!InSequence(rect, sequence))
            continue;
        const Box inside{rect.x0 - anim.left + 2, rect.y0 - anim.top + 2, rect.x1 - anim.left - 2,
                         rect.y1 - anim.top - 2};
        Append(labels.marks, StackLabels(text, inside, {{rect.name, kMinLegibleSize}}));
    }
    return labels;
}

bool GenerateKit(const Manifest& manifest, const std::string& folder, const std::string& fontPath,
                 std::string& error)
{
    TextPainter text(fontPath);
    if (!text.IsValid()) {
        error = fontPath + ": not a font FreeType can read";
        return false;
    }
    auto write = [&](const std::string& name, const std::string& bytes) {
        if (dvfmt::WriteFileChecked(folder + "/" + name, bytes))
            return true;
        error = folder + "/" + name + ": cannot be written";
        return false;
    };

    for (const AnimEntry& anim : manifest.anims) {
        const dvfmt::AnimFiles files = Animation(text, anim).Build();
        if (!write("AnimData/" + anim.name + ".anim", files.anim) ||
            !write("AnimData/" + anim.name + ".tex", files.tex))
            return false;
    }
    for (const TextureEntry& texture : manifest.textures) {
        if (!write("Textures/" + texture.name + ".tex", Texture(text, texture).Bytes()))
            return false;
    }
    for (const FontEntry& font : manifest.fonts) {
        for (uint32_t size : font.sizes) {
            const dvfmt::FontFileWriter writer = text.Font(size);
            const std::string base = "Fonts/" + font.name + "_" + std::to_string(size);
            if (!write(base + ".fdata", writer.GlyphTableBytes()) ||
                !write(base + ".ftex", writer.ImageBytes()))
                return false;
        }
    }
    for (const ModelEntry& model : manifest.models) {
        // The transition puts the captured frame into the material's texture: the file only has
        // to be found.
        const std::string capture =
            dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill({0, 0, 0, 255}).Bytes();
        if (!write("Models/" + model.name + ".mmd",
                   dvfmt::ScreenCaptureModel(320, 240, "Play", false).bytes) ||
            !write("Textures/ScreenCapture.tex", capture))
            return false;
    }
    for (const SoundEntry& sound : manifest.sounds) {
        const std::string subfolder = folder + "/" + SoundFolder(sound.kind);
        std::error_code ignored;
        std::filesystem::create_directories(subfolder, ignored);
        if (sound.kind == SoundKind::eMemory) {
            const std::string bytes =
                dvfmt::WavWriter::Pcm16(Sound(sound, kMemoryRate), 1, kMemoryRate).Bytes();
            if (!write(SoundFolder(sound.kind) + "/" + sound.name + ".wav", bytes))
                return false;
        } else if (!dvfmt::WriteOgg(subfolder + "/" + sound.name + ".ogg",
                                    Sound(sound, kStreamRate), 1, kStreamRate, 0.3f)) {
            error = subfolder + "/" + sound.name + ".ogg: cannot be encoded or written";
            return false;
        }
    }
    return true;
}

}  // namespace dvkit
