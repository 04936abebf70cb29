#pragma once

#include <string>

namespace game {

// The common clip names held by the activity scene base, the difficulty select and the menus.
struct CommonSfx {
    std::string wrongAnswer = "WrongAnswerPop";
    std::string hintButton = "h_Vorn_HintButtonSfx_6";
    std::string deadClick = "h_Vorn_DeadClickSfx_6";
    std::string menuSelect = "L_Vorn_MenuSelectSfx_6";
    std::string prompt = "h_Vorn_PromptSfx_6";
    std::string levelUp = "h_Vorn_Level_Up_6";
    std::string correctAnswer = "h_Vorn_CorrectAnswerSfx_6";
    std::string drawingLoop = "DrawingLoop";
};

}  // namespace game
