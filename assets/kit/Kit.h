#pragma once

#include "assets/kit/Labels.h"
#include "assets/kit/Manifest.h"

#include <string>
#include <vector>

namespace dvkit {

class TextPainter;

// The labels of one frame of an animation, in its picture's pixels.
struct FrameLabels {
    std::vector<LabelLine> names;   // the animation's, then the sequence's, inside the border
    std::vector<LabelLine> number;  // the frame's, in a sequence of more than one
    std::vector<LabelLine> marks;   // the points' and rectangles' names, in screens and panels
    // A picture other than a button too small for both names whole names its sequence alone.
    bool sequenceAlone = false;
};

// Each point's name lies in a box the size of the smallest thing the game places on a point,
// centred on it; each rectangle's inside it at its top; every label inside the picture.
FrameLabels LabelFrame(TextPainter& text, const AnimEntry& anim, const SequenceEntry& sequence,
                       uint32_t frame);

// Writes the installation folder of every asset in the manifest, laid out as the game's path
// registry searches it (AnimData, Fonts, Models, Audio/Dialogue, Audio/SFX, Audio/Music,
// Audio/Memory). Placeholder text and the fonts come from the TrueType font at fontPath.
// The same manifest and font give the same bytes. False with error set when a file cannot be
// made; the folder may then hold part of the kit.
bool GenerateKit(const Manifest& manifest, const std::string& folder, const std::string& fontPath,
                 std::string& error);

}  // namespace dvkit
