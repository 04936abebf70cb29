/*
 * Parses the kit's manifest text into the Manifest's lists of entries, one line at a time. Read
 * splits each line into words with comments stripped. An unindented line starts a new anim,
 * texture, font, sound or model entry, and indented lines add sequences, points, rects, colours,
 * callbacks or mask regions to the anim or texture started just above. Numbers go through one
 * bounded strtol check, colours through a fixed name table, and names through the path registry's
 * asset-name check. Each accepted entry records its key and name, so a repeat is refused even in a
 * later Read on the same Manifest; reading stops at the first refused line.
 */
#include "assets/kit/Manifest.h"

#include "engine/core/PathRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dvkit {

namespace {

// Several refusal messages below spell these limits out as literals (1024, 999, 96, 60000), so
// changing a limit here means changing its message too.
constexpr long kMaxExtent = 1024;  // texels of an animation's side
constexpr long kMaxFrames = 999;
constexpr long kMaxHalo = 16;
constexpr long kMaxFontSize = 96;
constexpr long kMaxSoundMsecs = 60000;

std::vector<std::string> Words(const std::string& line)
{
    // Everything from the first '#' on is dropped (npos keeps the whole line); the stream then
    // splits on any whitespace, so tabs and a trailing '\r' never reach a word.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A whole decimal number within [low, high].
bool Number(const std::string& word, long low, long high, long& out)
{
    // strtol on an empty string parses nothing and leaves end at the terminator, so without this
    // check "" would read as 0.
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    // errno catches out-of-range values and *end rejects trailing text such as "12px"; a leading
    // '+' or '-' is still accepted, and the range then decides.
    if (errno != 0 || *end != '\0' || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool Number16(const std::string& word, long low, long high, int16_t& out)
{
    long value = 0;
    if (!Number(word, low, high, value))
        return false;
    // The narrowing is exact as long as callers keep [low, high] within int16_t, as every range in
    // this file does.
    out = int16_t(value);
    return true;
}

bool SoundKindOf(const std::string& word, SoundKind& kind)
{
    static const struct {
        const char* word;
        SoundKind kind;
    } kKinds[] = {{"narration", SoundKind::eNarration},
                  {"effect", SoundKind::eEffect},
                  {"music", SoundKind::eMusic},
                  {"memory", SoundKind::eMemory}};
    for (const auto& entry : kKinds) {
        if (word == entry.word) {
            kind = entry.kind;
            return true;
        }
    }
    return false;
}

// "region R G B X0 Y0 X1 Y1", the rectangle inside the texture.
bool ReadRegion(const std::vector<std::string>& words, TextureEntry& texture)
{
    long channel[3] = {};
    RegionEntry region;
    // Exactly eight words: the keyword, three channels and four coordinates.
    if (words.size() != 8 || words[0] != "region")
        return false;
    for (int i = 0; i < 3; ++i)
        if (!Number(words[size_t(1 + i)], 0, 255, channel[i]))
            return false;
    // The bounds chain through short-circuit evaluation: x0 is stored before it becomes x1's lower
    // bound. Ends may equal the texture's width or height because the rectangle is half-open, and
    // x0 == x1 gives an empty region that is still accepted.
    if (!Number16(words[4], 0, texture.width, region.x0) ||
        !Number16(words[5], 0, texture.height, region.y0) ||
        !Number16(words[6], region.x0, texture.width, region.x1) ||
        !Number16(words[7], region.y0, texture.height, region.y1))
        return false;
    region.r = uint8_t(channel[0]);
    region.g = uint8_t(channel[1]);
    region.b = uint8_t(channel[2]);
    texture.regions.push_back(region);
    return true;
}

// A linear search by name; rect and callback lines use it, so they can only refer to sequences
// declared on earlier lines.
bool HasSequence(const AnimEntry& anim, const std::string& name)
{
    for (const SequenceEntry& sequence : anim.sequences)
        if (sequence.name == name)
            return true;
    return false;
}

// Every button anim starts with these six one-frame sequences; listing one of them again under the
// button is refused as given twice.
const char* const kButtonSequences[] = {"Active",  "Inactive", "Select",
                                        "Trigger", "Activate", "Prompt"};

// The colours a frame may be coloured in, by name: the palettes' six first, each dark enough for
// white labels, then the crayons' and glitters' others as their brushes paint them.
const struct {
    const char* name;
    dvfmt::Rgba colour;
} kNamedColours[] = {
    {"red", {200, 40, 40, 255}},     {"orange", {210, 110, 20, 255}},
    {"yellow", {170, 150, 0, 255}},  {"green", {40, 140, 50, 255}},
    {"blue", {40, 70, 200, 255}},    {"purple", {130, 50, 170, 255}},
    {"pink", {240, 120, 180, 255}},  {"brown", {130, 80, 40, 255}},
    {"gold", {220, 180, 40, 255}},   {"silver", {180, 180, 190, 255}},
    {"white", {255, 255, 255, 255}},
};
// Only the first six entries of kNamedColours form the cycle that "coloured" sequences use, so
// their order there is the order frames get.
constexpr size_t kPaletteColourCount = 6;
constexpr uint32_t kBorderWidth = 2;
constexpr uint32_t kSecondColourWidth = 4;

bool NamedColour(const std::string& name, dvfmt::Rgba& colour)
{
    for (const auto& named : kNamedColours) {
        if (name == named.name) {
            colour = named.colour;
            return true;
        }
    }
    return false;
}

// "red", or "red/yellow": a fill in a thick border of the second colour.
bool ReadFrameColours(const std::string& word, FrameColours& out)
{
    // A single name gives the usual white border 2 pixels wide. "blue/yellow" gives a blue fill in
    // a yellow border 4 pixels wide. An empty half, as in "red/", or a third part, as in "a/b/c",
    // finds no name and fails.
    const size_t slash = word.find('/');
    out.border = {255, 255, 255, 255};
    out.borderWidth = kBorderWidth;
    if (slash == std::string::npos)
        return NamedColour(word, out.fill);
    out.borderWidth = kSecondColourWidth;
    return NamedColour(word.substr(0, slash), out.fill) &&
           NamedColour(word.substr(slash + 1), out.border);
}

}  // namespace

bool Manifest::IsTaken(const std::string& kind, const std::string& name) const
{
    // The '\0' between kind and name keeps ("ab", "c") apart from ("a", "bc"); the lookup is a
    // linear scan over every entry read so far.
    return std::find(m_taken.begin(), m_taken.end(), kind + '\0' + name) != m_taken.end();
}

bool Manifest::ReadFile(const std::string& path, std::string& error)
{
    // Binary mode keeps the bytes as they are; Read's word split then treats a '\r' before each
    // newline as whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Read(text.str(), path, error);
}

// Entries go straight into the public vectors as each line is read, so when a later line is
// refused, the entries accepted before it remain.
bool Manifest::Read(const std::string& text, const std::string& source, std::string& error)
{
    std::istringstream lines(text);
    // Both pointers address the last element of anims or textures. They stay valid because both
    // are reset on every unindented line, before anything else is pushed.
    AnimEntry* anim = nullptr;  // the animation or texture indented lines add to
    TextureEntry* texture = nullptr;
    // Counts every line, blank and comment lines included, so error numbers match the file as an
    // editor shows it.
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        // Returns false so that each check can end Read with "return refuse(...)", giving the
        // message as source:line: reason.
        auto refuse = [&](const std::string& why) {
            error = source + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        const std::string& kind = words[0];
        // line[0] exists here because the line had at least one word.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented) {
            // Under a texture, every indented line must be a region; anim is null then, so nothing
            // else can attach.
            if (texture != nullptr) {
                if (!ReadRegion(words, *texture))
                    return refuse("\"" + line.substr(line.find_first_not_of(" \t")) +
                                  "\": expected region R G B X0 Y0 X1 Y1 inside the texture");
                continue;
            }
            if (anim == nullptr)
                return refuse("\"" + kind + "\" is indented under no animation or texture");
            if (kind == "sequence" && words.size() >= 2) {
                // "sequence NAME" alone gives one frame; the frame count, when given, bounds every
                // frame number later on this line.
                long frames = 1;
                if (words.size() >= 3 && !Number(words[2], 1, kMaxFrames, frames))
                    return refuse("sequence \"" + words[1] + "\" needs 1 to 999 frames");
                if (HasSequence(*anim, words[1]))
                    return refuse("sequence \"" + words[1] + "\" is given twice");
                SequenceEntry sequence;
                sequence.name = words[1];
                sequence.frames = uint32_t(frames);
                // "halo" and how far the picture grows on every side, behind what it lights up.
                if (words.size() >= 4 && words[3] == "halo") {
                    long halo = 0;
                    // A halo line must end with its pixel count, and it skips the blank, lit and
                    // coloured parsing below entirely.
                    if (words.size() != 5 || !Number(words[4], 1, kMaxHalo, halo))
                        return refuse("sequence \"" + words[1] + "\": expected halo of 1 to " +
                                      std::to_string(kMaxHalo) + " pixels");
                    // An overlay's picture is its screen: there is nothing to grow.
                    if (anim->role == AnimRole::eOverlay)
                        return refuse("sequence \"" + words[1] + "\": an overlay has no halo");
                    sequence.halo = uint32_t(halo);
                    anim->sequences.push_back(sequence);
                    continue;
                }
                // "coloured" alone, or "blank" and the frames, counted from 1 as the art numbers them,
                // that show nothing, and "lit" and the frames that show the picture lit.
                const bool coloured = words.size() == 4 && words[3] == "coloured";
                // Frames 2 to N (1 to N-1 from 0) cycle through the palette's six colours: index 1
                // is red, index 6 purple, and index 7 red again. ReadFrameColours cannot fail here
                // because the names come from the table itself.
                for (uint32_t frame = 1; coloured && frame < frames; ++frame) {
                    FrameColours& colours = sequence.colours[frame];
                    ReadFrameColours(kNamedColours[(frame - 1) % kPaletteColourCount].name,
                                     colours);
                }
                std::vector<uint32_t>* list = nullptr;
                // When coloured, the scan starts past the end and so does nothing. Otherwise it
                // reads "blank" or "lit" keywords, each followed by frame numbers that go to that
                // list, and the same keyword may be given again.
                for (size_t i = coloured ? words.size() : 3; i < words.size(); ++i) {
                    if (words[i] == "blank" || words[i] == "lit") {
                        // A keyword met while the current list is still empty stops the scan, and
                        // the emptiness check below then refuses the line; a number before any
                        // keyword stops it the same way.
                        if (list != nullptr && list->empty())
                            break;
                        list = words[i] == "blank" ? &sequence.blank : &sequence.lit;
                        continue;
                    }
                    long frame = 0;
                    if (list == nullptr)
                        break;
                    if (!Number(words[i], 1, frames, frame))
                        return refuse("sequence \"" + words[1] + "\": \"" + words[i] +
                                      "\" is not one of its frames");
                    // Frames are written from 1 and stored from 0: "blank 1 24" in a 24-frame
                    // sequence stores 0 and 23.
                    list->push_back(uint32_t(frame - 1));
                }
                if (!coloured && words.size() >= 4 && (list == nullptr || list->empty()))
                    return refuse("sequence \"" + words[1] +
                                  "\": expected blank or lit and frame numbers, or coloured");
                anim->sequences.push_back(sequence);
            } else if (kind == "point" && (words.size() == 4 || words.size() == 6)) {
                // With four words the size stays 0 by 0, which stands for the smallest thing the
                // game places there.
                PointEntry point{words[1]};
                long width = 0, height = 0;
                if (!Number16(words[2], -kMaxExtent, kMaxExtent, point.x) ||
                    !Number16(words[3], -kMaxExtent, kMaxExtent, point.y) ||
                    (words.size() == 6 && (!Number(words[4], 1, kMaxExtent, width) ||
                                           !Number(words[5], 1, kMaxExtent, height))))
                    return refuse("point \"" + words[1] +
                                  "\" needs two whole coordinates and an optional size");
                point.width = uint16_t(width);
                point.height = uint16_t(height);
                anim->points.push_back(point);
            } else if (kind == "rect" && words.size() >= 6) {
                RectEntry rect;
                rect.name = words[1];
                // Corners may be negative and may be equal, giving an empty rectangle, but never
                // reversed.
                if (!Number16(words[2], -kMaxExtent, kMaxExtent, rect.x0) ||
                    !Number16(words[3], -kMaxExtent, kMaxExtent, rect.y0) ||
                    !Number16(words[4], -kMaxExtent, kMaxExtent, rect.x1) ||
                    !Number16(words[5], -kMaxExtent, kMaxExtent, rect.y1) || rect.x1 < rect.x0 ||
                    rect.y1 < rect.y0)
                    return refuse("rect \"" + words[1] +
                                  "\" needs x0 y0 x1 y1 with x0 <= x1 and y0 <= y1");
                // Extra words limit the rect to those sequences, each of which must already be
                // declared above it.
                for (size_t i = 6; i < words.size(); ++i) {
                    if (!HasSequence(*anim, words[i]))
                        return refuse("rect \"" + words[1] + "\": \"" + words[i] +
                                      "\" is not a sequence given above it");
                    rect.sequences.push_back(words[i]);
                }
                anim->rects.push_back(rect);
            } else if (kind == "colours" && words.size() >= 3) {
                // Frames from the first given, counted from 1, of every sequence above.
                long first = 0;
                if (!Number(words[1], 1, kMaxFrames, first))
                    return refuse("colours: \"" + words[1] + "\" is not a frame");
                if (anim->sequences.empty())
                    return refuse("colours come after the sequences they colour");
                for (size_t i = 2; i < words.size(); ++i) {
                    FrameColours colours;
                    if (!ReadFrameColours(words[i], colours))
                        return refuse("colours: \"" + words[i] +
                                      "\" is not a colour or two, as red or red/yellow");
                    // The word at index i colours frame first - 1 + (i - 2), counted from 0:
                    // "colours 2 red blue/yellow" sets frames 1 and 2, so frames 2 and 3 counted
                    // from 1. This replaces any colours a "coloured" sequence already set.
                    const uint32_t frame = uint32_t(first - 1 + long(i) - 2);
                    // The same frame is set in every sequence declared so far, so each of them
                    // must be long enough to have it.
                    for (SequenceEntry& sequence : anim->sequences) {
                        if (frame >= sequence.frames)
                            return refuse("colours: sequence \"" + sequence.name +
                                          "\" has no frame " + std::to_string(frame + 1));
                        sequence.colours[frame] = colours;
                    }
                }
            } else if (kind == "callback" && words.size() == 5) {
                CallbackEntry callback{words[1], words[2], words[3]};
                const auto sequence = std::find_if(anim->sequences.begin(), anim->sequences.end(),
                                                   [&](const SequenceEntry& s) { return s.name == words[3]; });
                long frame = 0;
                // The frame is bounded by the named sequence's own count; "callback audio sound3
                // Walk 2" stores frame 1.
                if (sequence == anim->sequences.end() || !Number(words[4], 1, sequence->frames, frame))
                    return refuse("callback \"" + words[1] + "\" needs a sequence given above it and one of "
                                  "its frames");
                callback.frame = uint32_t(frame - 1);
                anim->callbacks.push_back(callback);
            } else {
                return refuse(
                    "\"" + line.substr(line.find_first_not_of(" \t")) +
                    "\": expected sequence NAME [FRAMES], point NAME X Y, rect NAME X0 Y0 X1 Y1 "
                    "[SEQUENCE...], colours FRAME COLOUR... or callback NAME EVENT SEQUENCE FRAME");
            }
            continue;
        }

        // Any unindented line ends the previous entry's block, including a line that is about to
        // be refused.
        anim = nullptr;
        texture = nullptr;
        if (words.size() < 2)
            return refuse("\"" + kind + "\" needs a name");
        const std::string& name = words[1];
        // The name becomes a file name under the installation folder, as names read from asset
        // files become paths: the same check keeps both inside it.
        if (!dv::PathRegistry::IsSafeAssetName(name))
            return refuse("\"" + name + "\" is not a safe asset name");
        SoundKind soundKind;
        // The three streamed kinds, and any unrecognised kind, share the key "ogg", so a name may
        // appear only once among narration, effect and music; memory sounds are tracked apart as
        // "wav".
        const std::string key =
            kind == "anim" || kind == "font" || kind == "model" || kind == "texture" ? kind
            : kind == "memory"                                                       ? "wav"
                                                                                     : "ogg";
        if (IsTaken(key, name))
            return refuse("\"" + name + "\" is given twice");

        if (kind == "anim") {
            AnimEntry entry;
            entry.name = name;
            entry.line = number;
            // Screen, overlay and pieces keep this full 320 x 240 size. The other roles replace
            // it, and only panels and figures set left and top.
            long width = 320, height = 240;
            if (words.size() == 3 && (words[2] == "screen" || words[2] == "overlay" || words[2] == "pieces")) {
                entry.role = words[2] == "screen"    ? AnimRole::eScreen
                             : words[2] == "overlay" ? AnimRole::eOverlay
                                                     : AnimRole::ePieces;
            } else if (words.size() == 7 && (words[2] == "panel" || words[2] == "figure")) {
                entry.role = words[2] == "panel" ? AnimRole::ePanel : AnimRole::eFigure;
                int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                // The coordinates describe a half-open rectangle inside the 320 x 240 screen with
                // at least one pixel each way: "panel 40 50 280 200" gives left 40, top 50, a
                // width of 240 and a height of 150.
                if (!Number16(words[3], 0, 319, x0) || !Number16(words[4], 0, 239, y0) ||
                    !Number16(words[5], x0 + 1, 320, x1) || !Number16(words[6], y0 + 1, 240, y1))
                    return refuse(
                        words[2] + " \"" + name +
                        "\" needs x0 y0 x1 y1 inside the screen with x0 < x1 and y0 < y1");
                entry.left = x0;
                entry.top = y0;
                width = x1 - x0;
                height = y1 - y0;
            } else if (words.size() == 5 &&
                       (words[2] == "button" || words[2] == "sprite" || words[2] == "token")) {
                entry.role = words[2] == "button"  ? AnimRole::eButton
                             : words[2] == "token" ? AnimRole::eToken
                                                   : AnimRole::eSprite;
                if (!Number(words[3], 1, kMaxExtent, width) ||
                    !Number(words[4], 1, kMaxExtent, height))
                    return refuse("\"" + name + "\" needs a width and a height of 1 to 1024");
            } else {
                return refuse("anim \"" + name +
                              "\": expected screen, overlay, pieces, panel X0 Y0 X1 Y1, figure X0 Y0 "
                              "X1 Y1, button WIDTH HEIGHT, sprite WIDTH HEIGHT or token WIDTH HEIGHT");
            }
            entry.width = uint16_t(width);
            entry.height = uint16_t(height);
            if (entry.role == AnimRole::eButton)
                for (const char* sequence : kButtonSequences)
                    entry.sequences.push_back({sequence, 1, {}, {}, 0, {}});
            anims.push_back(entry);
            anim = &anims.back();
        } else if (kind == "texture") {
            long width = 0, height = 0;
            // brush and pieces both read the fifth word, so a texture can be only one of them.
            const bool brush = words.size() == 5 && words[4] == "brush";
            const bool pieces = words.size() == 5 && words[4] == "pieces";
            if ((words.size() != 4 && !brush && !pieces) || !Number(words[2], 1, kMaxExtent, width) ||
                !Number(words[3], 1, kMaxExtent, height))
                return refuse("texture \"" + name +
                              "\" needs a width and a height of 1 to 1024, then brush, pieces or nothing");
            // The fields in order are name, width, height, regions (filled by the indented lines
            // below), line, brush and pieces.
            textures.push_back({name, uint16_t(width), uint16_t(height), {}, number, brush, pieces});
            texture = &textures.back();
        } else if (kind == "font") {
            FontEntry entry{name, {}, number};
            for (size_t i = 2; i < words.size(); ++i) {
                long size = 0;
                // Sizes are kept in the order given, repeats included.
                if (!Number(words[i], 4, kMaxFontSize, size))
                    return refuse("font \"" + name + "\": \"" + words[i] +
                                  "\" is not a size of 4 to 96 pixels");
                entry.sizes.push_back(uint32_t(size));
            }
            if (entry.sizes.empty())
                return refuse("font \"" + name + "\" needs at least one size");
            fonts.push_back(entry);
        } else if (SoundKindOf(kind, soundKind)) {
            long msecs = 0;
            // A sound takes two or three words; without a length, msecs stays 0, which stands for
            // the kind's own length.
            if (words.size() > 3 ||
                (words.size() == 3 && !Number(words[2], 50, kMaxSoundMsecs, msecs)))
                return refuse(kind + " \"" + name +
                              "\": expected an optional length of 50 to 60000 ms");
            sounds.push_back({name, soundKind, uint32_t(msecs), number});
        } else if (kind == "model" && words.size() == 2) {
            models.push_back({name, number});
        } else {
            return refuse("\"" + kind +
                          "\" is not a kind of asset (anim, texture, font, model, narration, "
                          "effect, music, memory)");
        }
        // The key is recorded only after the entry is accepted, so a refused line leaves its name
        // free.
        m_taken.push_back(key + '\0' + name);
    }
    return true;
}

}  // namespace dvkit
