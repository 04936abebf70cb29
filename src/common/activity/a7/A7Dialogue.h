#pragma once

#include <string>

namespace game {

// The narration clips of the art studio, by role. Every art-studio scene holds one set and
// copies its ids into sounds and script steps; an id never changes after construction.
// Arrays run in the order of the table they serve (colours by colour index, tools by id).
struct A7Dialogue {
    // Colouring book: the introduction (three wing characters, then the narrator).
    std::string cbIntro[4] = {"QZGR0049", "QZBL0048", "QZOR0050", "QZNA0160"};
    // Colouring book: a tool chosen (crayon, marker, Prismburst, glitter pen).
    std::string cbTool[4] = {"QZNA1056", "QZNA0146", "QZNA0148_f", "QZNA5515"};
    // Free-draw tools: the first press of the marker button, by free-draw tool id - 1
    // (dry-erase marker, Prismburst, Lumacove, stamp marker).
    std::string marker[4] = {"QZNA0146", "QZNA0148_f", "QZNA0148_g", "QZNA5510"};
    std::string eraser = "QZNA0148_c";
    std::string newPicture = "QZNA0148_d";
    // The colour palette opened or hinted; the first press of the dry-erase palette button.
    std::string colorPalette = "QZNA0156";
    std::string colorPaletteButton = "QZNA0148_b";
    std::string patternPalette = "QZNA0169";
    // Colour names by colour index: red, orange, yellow, green, blue, purple, pink, brown.
    std::string colorNames[8] = {"QZNA1000", "QZNA1003", "QZNA1002", "QZNA1005",
                                 "QZNA1001", "QZNA1006", "QZNA1004", "QZNA1007"};
    // Gold and silver; the third glitter says the pink colour name.
    std::string glitterNames[2] = {"QZNA5495", "QZNA5500"};
    // A pattern or a stamp pattern chosen: one of four at random.
    std::string patternChosen[4] = {"QZNA1008", "QZNA1009", "QZNA1010", "QZNA1011"};
    std::string cbToolsButton = "QZNA0145";
    std::string cbStickersButton = "QZNA0172";
    std::string cbUndoButton = "QZNA0174_b";
    // Each once per scene: a locked sticker, a locked picture touched.
    std::string cbLockedSticker = "QZNA0174";
    std::string cbLockedPicture = "QZNA0166";
    // The first press of the pages button: one of two at random.
    std::string cbPagesButton[2] = {"QZNA0164", "QZNA0165"};
    // The colouring book's inactivity reminder, then its three hints.
    std::string cbReminder = "QZNA0182";
    std::string cbHints[3] = {"QZNA0183", "QZNA0185", "QZNA0186"};
    std::string cbSixty = "QZNA0162";
    // Saving: the first press of Save ever, the save and load pop-ups, the overwrite question.
    std::string saveButton = "QZNA0174_c";
    std::string savePopup = "QZNA5625";
    std::string loadPopup = "QZNA0177";
    std::string overwritePopup = "QZNA5630";
    // Every third save: the default praise, and the one for platform type 2.
    std::string savePraise = "QZNA5020";
    std::string savePraisePlatform2 = "QZNA5010";
    // After a colouring-book save: one of the five wing characters.
    std::string cbSaved[5] = {"QZGR0050", "QZYE0059", "QZPR0050", "QZOR0051", "QZBL0049"};
    // Free-draw tools: the introduction, which is also the inactivity reminder, and the hints
    // (new picture, eraser, colour palette).
    std::string freeDrawIntro = "QZNA0151";
    std::string hintNewPicture = "QZNA0154";
    std::string hintEraser = "QZNA0153";
    std::string hintColorPalette = "QZNA0155";
    // The first touch of the back button in a scene built on a first visit.
    std::string backButton = "QZNA0148_e";
    // Melody maker: the how-to-play start and its events "sound2", "sound3", "sound4",
    // "erase", "sound5", "sound6", "sound7".
    std::string mmHowToPlay = "QZNA0188";
    std::string mmHowToPlayEvents[7] = {"QZNA0189", "QZNA0190",   "QZNA0191", "QZNA0191_b",
                                        "QZNA0192", "QZNA0192_b", "QZNA0193"};
    std::string mmWelcomeBack = "QZNA0193_b";
    std::string mmPictureChoice = "QZNA0177";
    std::string mmReminder = "QZNA0196";
    // A note colour switched on and off: red, orange, yellow, green, blue.
    std::string mmNoteOn[5] = {"QZNA1013", "QZNA1017", "QZNA1016", "QZNA1015", "QZNA1014"};
    std::string mmNoteOff[5] = {"QZNA1018", "QZNA1022", "QZNA1021", "QZNA1020", "QZNA1019"};
};

}  // namespace game
