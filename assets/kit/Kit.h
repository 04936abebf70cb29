#pragma once

#include "assets/kit/Manifest.h"

#include <string>

namespace dvkit {

// Writes the installation folder of every asset in the manifest, laid out as the game's path
// registry searches it (AnimData, Fonts, Models, Audio/Dialogue, Audio/SFX, Audio/Music,
// Audio/Memory). Placeholder text and the fonts come from the TrueType font at fontPath.
// The same manifest and font give the same bytes. False with error set when a file cannot be
// made; the folder may then hold part of the kit.
bool GenerateKit(const Manifest& manifest, const std::string& folder, const std::string& fontPath,
                 std::string& error);

}  // namespace dvkit
