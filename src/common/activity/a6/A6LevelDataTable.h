#pragma once

#include "engine/core/FixedPoint.h"

#include <string>

namespace game {

// One rub-to-reveal picture: what shows before rubbing, what the strokes reveal, where the child
// has to rub, and the lines that open and close it.
struct A6_imageData {
    const char* layerSequence;  // of "A6_RubLayer", held on frame 0 and stamped before rubbing
    const char* revealTexture;  // the coloured picture the strokes paint (".tex" appended)
    const char* maskTexture;    // full green where the child has to rub, black elsewhere
    const char* introClips[2];  // null where there is none
    const char* outroClips[2];
    dv::Real    value;          // 0.9, 0.95 on the orange wing; never read by the activity
};

// The scene's clips: the tutorial, the wings' prompts after a first stroke and the prompt before
// one.
struct A6Dialogue {
    std::string unused = "KWOL0097a";  // never played
    std::string tutorial = "QZNA0438";
    std::string bluePrompt = "QZBL0045";
    std::string greenPrompt = "QZGR0046";
    std::string magentaPrompt = "QZPR0047";
    std::string orangePrompt = "QZOR0047";
    std::string firstStrokePrompt = "QZNA0440";
};

// The scene's effects: the completion and the loop heard while rubbing.
struct A6Sfx {
    std::string partTrans = "PartTrans";
    std::string scribbling = "Scribbling";
};

// The rub-to-reveal pictures of the blue, green, magenta and orange wings, two a wing.
class A6LevelDataTable {
public:
    static constexpr int kBlueWing = 0, kGreenWing = 1, kMagentaWing = 2, kOrangeWing = 3;
    static constexpr int kWingCount = 4;
    static constexpr int kPictureCount = 2;

    virtual ~A6LevelDataTable() = default;

    // The wing's picture (clamped to 0..1); null for any wing but 0 blue, 1 green, 2 magenta and
    // 3 orange.
    static const A6_imageData* GetImageData(int wing, int picture);
    // The wing's marker animation; the blue wing's for any other number.
    static std::string GetPipImage(int wing);
};

}  // namespace game
