#pragma once

namespace game {

// The shell's sound clips, each name typed here once: the clicks of the menus, prompts,
// cut-scenes and activity scenes, the title's Home sound and the common effects. The records
// that hold some of them (CommonSfx, a menu's own) take their values from here.
namespace ShellClip {
constexpr const char* kDefaultClick = "L_Vorn_DefaultClickSfx_6";
constexpr const char* kBack = "L_Vorn_BackSfx_6";
constexpr const char* kMenuSelect = "L_Vorn_MenuSelectSfx_6";
constexpr const char* kHint = "h_Vorn_HintButtonSfx_6";
constexpr const char* kHome = "h_Vorn_HomeSfx_6";
constexpr const char* kDeadClick = "h_Vorn_DeadClickSfx_6";
// The invalid-input window's click, a clip apart from the common dead click.
constexpr const char* kHintDeadClick = "L_Vorn_DeadClickSfx_6";
constexpr const char* kPrompt = "h_Vorn_PromptSfx_6";
constexpr const char* kBadge = "h_Vorn_BadgeSfx_6";
constexpr const char* kLevelUp = "h_Vorn_Level_Up_6";
constexpr const char* kCorrectAnswer = "h_Vorn_CorrectAnswerSfx_6";
constexpr const char* kWrongAnswer = "WrongAnswerPop";
constexpr const char* kDrawingLoop = "DrawingLoop";
// The free-draw menu's pad click, a clip apart from the default click.
constexpr const char* kFreeDrawPadClick = "L_Vorn_DefaultClick_6";
}  // namespace ShellClip

}  // namespace game
