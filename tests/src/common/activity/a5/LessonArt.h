#pragma once

#include "engine/graphics/PixelFormat.h"
#include "formats/AnimWriter.h"
#include "formats/TexFileWriter.h"
#include "src/common/activity/a5/A5LevelDataTable.h"
#include "tests/support/ButtonArt.h"
#include "tests/support/GLFixture.h"
#include "tests/support/TempTablet.h"
#include "tests/support/game/ActivityArt.h"

#include <cstdint>
#include <string>

namespace a5test {

using dvtest::Rgba;
using namespace dvtest::palette;

// Where the lessons' background places things, in screen pixels. Buttons (dvtest::ButtonArt) are
// hit 16 pixels either side of their point and 8 above and below.
struct Place {
    const char* name;
    int16_t x, y;
};
constexpr Place kForward{"ForwardArrow", 296, 224};
constexpr Place kPaletteButton{"ColorPalletteButton", 296, 16};
constexpr Place kLeftArrow{"LeftArrow", 20, 120};
constexpr Place kRightArrow{"RightArrow", 300, 120};
// A palette's colours stand in two columns, first colour at the top left.
constexpr Place kColours[] = {{"Red", 120, 60},          {"Orange", 200, 60},       {"Yellow", 120, 100},
                              {"Green", 200, 100},       {"Blue", 120, 140},        {"Purple", 200, 140},
                              {"RedCrayon", 120, 60},    {"OrangeCrayon", 200, 60}, {"YellowCrayon", 120, 100},
                              {"GreenCrayon", 200, 100}, {"BlueCrayon", 120, 140},  {"PurpleCrayon", 200, 140}};
constexpr Place kPickerButtons[] = {{"PicturePickerBtn1", 60, 40},  {"PicturePickerBtn2", 120, 40},
                                    {"PicturePickerBtn3", 180, 40}, {"PicturePickerBtn4", 240, 40},
                                    {"PicturePickerBtn5", 150, 180}};
constexpr Place kOthers[] = {{"PalettePopupBG", 160, 100}, {"PopUpBG", 160, 100}};
constexpr Place kStylusTip{"StylusTip", 100, 80};

// A piece is a 32 x 32 square, six to a row from (20, 40); its frames show cyan (uncoloured),
// then red, yellow, green, blue, magenta and black.
constexpr int kPieceSide = 32;
inline int PieceX(int piece) { return 20 + (piece % 6) * 40; }
inline int PieceY(int piece) { return 40 + (piece / 6) * 40; }
const Rgba kPieceFrames[7] = {kCyan, kRed, kYellow, kGreen, kBlue, kMagenta, kBlack};
// Every brush paints this.
const Rgba kBrush = kGreen;
// The finished steps lie in a corner, away from the strokes.
constexpr int16_t kFillX = 304, kFillY = 0;

// A colour whose 5-6-5 texel is the key.
inline Rgba KeyColour(uint32_t key)
{
    return Rgba{uint8_t((key >> 11) << 3), uint8_t(((key >> 5) & 63) << 2), uint8_t((key & 31) << 3), 255};
}

// A lesson's mask of width x height, stored bottom row first: each of the first pieces in its
// key over its square, white (no key) elsewhere.
inline void WriteMask(const dvtest::TempTablet& tablet, const std::string& name, int pieces,
                      uint32_t width = 320, uint32_t height = 240)
{
    dvfmt::TexFileWriter mask(dv::PixelFormat::eRGB565, width, height);
    mask.BottomRowFirst().Fill(kWhite);
    for (int piece = 0; piece < pieces; ++piece) {
        const Rgba key = KeyColour(game::A5LevelDataTable::GetPieceData(piece)->maskColour);
        for (int y = PieceY(piece); y < PieceY(piece) + kPieceSide && y < int(height); ++y)
            for (int x = PieceX(piece); x < PieceX(piece) + kPieceSide && x < int(width); ++x)
                mask.Texel(uint32_t(x), uint32_t(y), key);
    }
    tablet.WriteTitleFile("Textures/" + name + ".tex", mask.Bytes());
}

// A solid brush.
inline void WriteBrush(const dvtest::TempTablet& tablet, const std::string& name)
{
    tablet.WriteTitleFile("Textures/" + name + ".tex",
                          dvfmt::TexFileWriter(dv::PixelFormat::eRGB565, 8, 8).Fill(kBrush).Bytes());
}

// A button of each state whose sequences also hold the named looks.
inline dvfmt::AnimWriter PickerButtonArt()
{
    dvfmt::AnimWriter art;
    art.Layer("Body");
    for (int page = 1; page <= 15; ++page) {
        const std::string name = std::string(page < 10 ? "Page0" : "Page") + std::to_string(page);
        for (const std::string& sequence : {name, name + "_Pressed"}) {
            art.Sequence(sequence, 1)
                .Tiles("Body", 0, 0, 4, 2, kWhite)
                .Point("Origin", {16, 8})
                .Rect("Hotspot0", {0, 0, 32, 16});
        }
    }
    return art;
}

// A picture's lesson: "Idle", and each step's "Draw<n>" of six frames (half a second), a tile at
// the bottom right.
inline dvfmt::AnimWriter& AddDrawSequences(dvfmt::AnimWriter& art, int steps)
{
    art.Sequence("Idle", 1).Tile("Body", 300, 220, kYellow);
    for (int step = 0; step < steps; ++step)
        art.Sequence(game::A5LevelDataTable::GetPieceData(step)->drawSequence, 6).Tile("Body", 300, 220, kYellow);
    return art;
}

// The finished steps as a tile in the top-right corner, "Finish" of two frames, and the pieces.
inline dvfmt::AnimWriter& AddColourSequences(dvfmt::AnimWriter& art, int steps, int pieces)
{
    for (int step = 0; step < steps; ++step)
        art.Sequence(game::A5LevelDataTable::GetPieceData(step)->fillSequence, 1).Tile("Body", kFillX, kFillY, kBlue);
    art.Sequence("Finish", 2).Tile("Body", kFillX, kFillY, kMagenta);
    for (int piece = 0; piece < pieces; ++piece) {
        art.Sequence(game::A5LevelDataTable::GetPieceData(piece)->pieceSequence, 7);
        for (uint32_t frame = 0; frame < 7; ++frame)
            art.Frame(frame).Tiles("Body", int16_t(PieceX(piece)), int16_t(PieceY(piece)), 4, 4, kPieceFrames[frame]);
    }
    return art;
}

// The lessons' shared art: the background and its points, the buttons, the picker, the palettes'
// buttons and brushes, the tutorial; and the pictures' art, masks included, of Rocket (crayons),
// Cat (markers) and Key (no colouring).
inline void WriteLessonArt(const dvtest::TempTablet& tablet)
{
    dvfmt::AnimWriter background;
    background.Layer("Body").Sequence("Idle", 1).Tile("Body", 0, 0, kBlack).Point("Origin", {160, 120});
    for (const Place& place : {kForward, kPaletteButton, kLeftArrow, kRightArrow})
        background.Point(place.name, {place.x, place.y});
    for (const Place& place : kColours)
        background.Point(place.name, {place.x, place.y});
    for (const Place& place : kPickerButtons)
        background.Point(place.name, {place.x, place.y});
    for (const Place& place : kOthers)
        background.Point(place.name, {place.x, place.y});
    background.Write(tablet, "A5_Background");

    for (const char* button :
         {"BackButton", "A5_ForwardButton", "A5_ColorPaletteButton", "LeftArrowButton", "RightArrowButton",
          "A7_ColorButtonRed", "A7_ColorButtonOrange", "A7_ColorButtonYellow", "A7_ColorButtonGreen",
          "A7_ColorButtonBlue", "A7_ColorButtonPurple", "A7_CB_CrayonRedButton", "A7_CB_CrayonOrangeButton",
          "A7_CB_CrayonYellowButton", "A7_CB_CrayonGreenButton", "A7_CB_CrayonBlueButton",
          "A7_CB_CrayonPurpleButton"})
        dvtest::ButtonArt().Write(tablet, button);
    dvtest::SpriteArt({"Idle", "IdleHighlight"}).Write(tablet, "DPad");
    dvtest::SpriteArt({"Idle", "Flash"}).Write(tablet, "TrainingOverlay");
    dvtest::SpriteArt({"Idle"}).Write(tablet, "A7_PopUp");
    dvtest::SpriteArt({"Idle"}).Write(tablet, "A7_PaletteBackground");
    // Told apart by their frames.
    dvtest::SpriteArt({"Show", "Blank"}, 1).Write(tablet, "Stylus");
    dvtest::SpriteArt({"Show", "Blank"}, 3).Write(tablet, "Stylus_Vanti");
    PickerButtonArt().Write(tablet, "A5_PicturePickerButton");
    dvfmt::AnimWriter().Layer("Body").Sequence("Idle", 1).Tile("Body", 60, 60, kBlue)
        .Point("StylusTip", {kStylusTip.x, kStylusTip.y})
        .Sequence("Tutorial", 3).Tile("Body", 60, 60, kBlue)
        .Point("StylusTip", {kStylusTip.x, kStylusTip.y})
        .Write(tablet, "A5_Tutorial");

    for (int index : {15, 6}) {
        const game::A5ImageData& picture = *game::A5LevelDataTable::GetImageData(index);
        dvfmt::AnimWriter draw, colour;
        AddDrawSequences(draw.Layer("Body"), picture.stepCount).Write(tablet, picture.drawAnim);
        AddColourSequences(colour.Layer("Body"), picture.stepCount, picture.pieceCount).Write(tablet, picture.colourAnim);
        WriteMask(tablet, picture.maskName, picture.pieceCount);
        for (int colour = 0; colour < game::A5LevelDataTable::GetNumPaletteColors(picture.paletteType); ++colour)
            WriteBrush(tablet, game::A5LevelDataTable::GetColorInfo(picture.paletteType, colour)->brushTexture);
    }
    const game::A5ImageData& key = *game::A5LevelDataTable::GetImageData(12);
    dvfmt::AnimWriter keyArt;
    AddColourSequences(AddDrawSequences(keyArt.Layer("Body"), key.stepCount), key.stepCount, 0).Write(tablet, key.drawAnim);
}

}  // namespace a5test
