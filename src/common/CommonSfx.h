#pragma once

#include "src/common/ShellClips.h"

#include <string>

namespace game {

// The common clip names held by the activity scene base, the difficulty select and the menus.
struct CommonSfx {
    std::string wrongAnswer = ShellClip::kWrongAnswer;
    std::string hintButton = ShellClip::kHint;
    std::string deadClick = ShellClip::kDeadClick;
    std::string menuSelect = ShellClip::kMenuSelect;
    std::string prompt = ShellClip::kPrompt;
    std::string levelUp = ShellClip::kLevelUp;
    std::string correctAnswer = ShellClip::kCorrectAnswer;
    std::string drawingLoop = ShellClip::kDrawingLoop;
};

}  // namespace game
