#pragma once

#include "formats/Rgba.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dvkit {

// What an animation is for, which sets its size, place and sequences.
enum class AnimRole {
    eScreen,  // a full-screen picture, 320 x 240 from (0, 0)
    eButton,  // a button: its own state sequences, "Origin" at the centre, "Hotspot0" over the art
    eSprite,  // a picture of the size given, from (0, 0)
    ePanel,   // a picture over part of the screen, in screen space: a window over the scene
    eFigure,  // a sprite drawn where its art stands on the screen, in screen space: a character
    eOverlay,  // a full-screen picture of its rectangles alone, see-through elsewhere: walls, paths
    ePieces,   // a picture in parts: each sequence a picture of its first rectangle, there
    eToken,    // a play piece smaller than a legible label: a square in its sequence's colour
};

// Where a sound goes and how it sounds.
enum class SoundKind {
    eNarration,  // streamed ".ogg" in Audio/Dialogue: a short chime per clip
    eEffect,     // streamed ".ogg" in Audio/SFX: a blip
    eMusic,      // streamed ".ogg" in Audio/Music: a loop
    eMemory,     // ".wav" in Audio/Memory: 16 kHz mono 16-bit
};

// A frame in a colour of its own, a piece coloured in: a flat fill in the usual white border, or
// in a thick border of a second colour (a pattern's, a glitter's sparkle).
struct FrameColours {
    dvfmt::Rgba fill;
    dvfmt::Rgba border;
    uint32_t borderWidth = 0;
};

struct SequenceEntry {
    std::string name;
    uint32_t frames = 1;
    std::vector<uint32_t> blank;  // frames (from 0) that draw nothing
    std::vector<uint32_t> lit;    // frames (from 0) drawn lit: a piece that lights up
    uint32_t halo = 0;  // pixels the picture grows by on every side: a highlight behind a sprite
    // Frames (from 0) in colours of their own: a piece to colour, whose frames without one are
    // uncoloured, white as a page to colour.
    std::map<uint32_t, FrameColours> colours;
};

struct PointEntry {
    std::string name;
    int16_t x = 0;
    int16_t y = 0;
    // The size of what the game places there, which hides the name; 0: the smallest it places.
    uint16_t width = 0;
    uint16_t height = 0;
};

struct RectEntry {
    std::string name;
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<std::string> sequences;  // the only sequences that have it; empty: every one
};

// An event the animation calls in a frame of one sequence: the series' value there is the
// event name's hash.
struct CallbackEntry {
    std::string name;      // the series
    std::string event;
    std::string sequence;
    uint32_t frame = 0;    // from 0
};

struct AnimEntry {
    std::string name;
    AnimRole role = AnimRole::eScreen;
    int16_t left = 0;  // where the picture lies in the animation's space
    int16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<SequenceEntry> sequences;
    std::vector<PointEntry> points;  // every sequence, every frame
    std::vector<RectEntry> rects;
    std::vector<CallbackEntry> callbacks;
    int line = 0;
};

// A rectangle of one exact colour in a mask, which the game finds by that colour.
struct RegionEntry {
    uint8_t r = 0, g = 0, b = 0;
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A ".tex" texture: a named placeholder, or with regions a mask of colour-keyed areas on black.
struct TextureEntry {
    std::string name;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<RegionEntry> regions;
    int line = 0;
    // A canvas's brush: 5-6-5 texels as the canvases' pages hold them, bottom row first.
    bool brush = false;
    // A mask of pieces found by their 5-5-5-1 codes: bottom row first, on clear texels (code 0,
    // which no piece has; opaque black is a piece's code).
    bool pieces = false;
};

struct FontEntry {
    std::string name;
    std::vector<uint32_t> sizes;
    int line = 0;
};

struct SoundEntry {
    std::string name;
    SoundKind kind = SoundKind::eNarration;
    uint32_t msecs = 0;  // 0: the kind's own length
    int line = 0;
};

struct ModelEntry {
    std::string name;
    int line = 0;
};

// The list of every asset the game loads, read from text files of one entry a line:
//   # a comment; blank lines are skipped
//   font Debug 7 9                      a font at each pixel size
//   anim ExitPopUp screen               an animation; indented lines below add to it:
//     sequence Idle                       a sequence of one frame, or of as many as given
//     sequence Badge 24 blank 1 24          frames (counted from 1) that draw nothing
//     sequence Lit 1 halo 3                 a picture 3 pixels larger on every side
//     sequence Piece1 7 coloured            frames 2 to 7 in the palettes' colours: red, orange,
//                                           yellow, green, blue, purple
//     colours 2 red blue/yellow           frames 2, 3... (from 1) of every sequence above in these
//                                         colours: a fill, or a fill in a border of the second
//     sequence Shapes 4 lit 2 4             frames drawn lit, as a piece that lights up
//     point YesButton 100 150 [64 32]     a point series, in every sequence (and the size of
//                                           what stands there)
//     rect Hotspot0 10 10 50 30           a rectangle series, in every sequence
//     rect Path 10 10 50 30 Walk Run        or only in the sequences named (given above it)
//     callback audio sound3 Walk 2        frame 2 (from 1) of a sequence given above calls the
//                                         event's hash in the series "audio"
//   anim YesButton button 64 32         a button of that size (its state sequences added)
//   anim LevelUpText sprite 160 40
//   anim Blob token 16 16               a play piece: a square in its sequence's colour, no text
//   anim ExitPopUp panel 40 50 280 200  a window over the scene, its art in screen space
//                                       from x0 y0 to x1 y1
//   anim BluePip figure 132 128 188 200 a sprite drawn, unplaced, where its art stands likewise
//   anim Walls overlay                  full-screen, drawing only its rectangles (names in the first)
//   anim A7_CB_Tree pieces              each sequence the picture of its first rectangle, in place
//   narration QZNA0001 [msecs]          sounds: narration, effect, music, memory
//   model ScreenTransition              the screen transition's model
//   texture LessonMask 320 240          a texture of that size; indented below it:
//     region 255 0 0 10 10 100 80         a mask region: colour r g b over x0 y0 x1 y1
//   texture A6_Blue 320 240 brush       a texture a canvas paints strokes with
//   texture A7_CB_TreeMask 320 240 pieces  a mask of 5-5-5-1 piece codes, read bottom row first
// A line the kit cannot honour is refused with its source and line number.
class Manifest {
public:
    // Adds the entries of one file's text; false with error set at the first refused line.
    bool Read(const std::string& text, const std::string& source, std::string& error);
    bool ReadFile(const std::string& path, std::string& error);

    std::vector<AnimEntry> anims;
    std::vector<TextureEntry> textures;
    std::vector<FontEntry> fonts;
    std::vector<SoundEntry> sounds;
    std::vector<ModelEntry> models;

private:
    bool IsTaken(const std::string& kind, const std::string& name) const;

    std::vector<std::string> m_taken;  // kind + '\0' + name of every entry
};

}  // namespace dvkit
