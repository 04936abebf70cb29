#pragma once

#include <cstdint>

namespace game {

// The game's scene ids. 1 to 8 are the framework's own rows; an activity's index into the save's
// per-activity arrays is its id minus A1.
namespace GameScene {
enum eGameScene : uint32_t {
    LegalLines = 9,
    TitleCard = 10,
    A1 = 12,  // maze
    A2 = 13,  // tune memory game
    A3 = 14,  // colour catcher
    A4 = 15,  // shape puzzle
    A5 = 16,  // drawing lessons
    A6 = 17,  // rub-to-reveal
    A7_CB = 18,  // colouring book
    A7_PR = 19,  // Prismburst free-draw tool
    A7_DE = 20,  // dry-erase marker
    A7_LC = 21,  // Lumacove glow tool
    A7_MM = 22,  // melody maker
    A7_SM = 23,  // stamp marker
    A8 = 24,     // gallery room
    MysteryFinal = 25,
    MysteryIntro = 26,
    MysteryOutro = 27,
    SolvingMystery = 28,
    BlueWingIntro = 29,
    BlueWingOutro = 30,
    GreenWingOutro = 31,
    MagentaWingIntro = 32,
    MagentaWingOutro = 33,
    OrangeWingIntro = 34,
    OrangeWingOutro = 35,
    YellowWingIntro = 36,
    YellowWingOutro = 37,
    A1Intro = 38,
    A1Outro = 39,
    A2Intro = 40,
    A2Outro = 41,
    A3Intro = 42,
    A3Outro = 43,
    A4Intro = 44,
    A4Outro = 45,
    A5Intro = 46,
    A5Outro = 47,
    A6Intro = 48,
    A6Outro = 49,
    A7Intro = 50,
    A7Outro = 51,
    GalleryNext = 53,  // named by the gallery's rows, never built
    MainMenu = 54,
    ActivityPicker = 55,
    BadgeMenu = 56,
    MicroModMenu = 57,
    PlayAgain = 58,
    StoryMenu = 59,
    ArtStudio = 60,
    FreeDraw = 61,
    PlayAgainA1 = 62,
    PlayAgainA2 = 63,
    PlayAgainA3 = 64,
    PlayAgainA4 = 65,
    PlayAgainA5 = 66,
    Count = 67,  // ids 0 to 66: the size of the save's per-scene arrays
};
}  // namespace GameScene

// The id the menus and prompts give the item that ends their scene.
constexpr uint32_t kSceneEndId = 666;

// Index of an activity (12 to 24) in the save's per-activity arrays.
constexpr uint32_t ActivityIndex(uint32_t sceneId) { return sceneId - GameScene::A1; }
constexpr uint32_t kActivityCount = 13;

// Badge numbers 0 to 25; badge 25 comes when the other 25 are held.
namespace GameBadge {
enum eGameBadge : uint32_t {
    Badge0 = 0, Badge1, Badge2, Badge3, Badge4, Badge5, Badge6, Badge7, Badge8, Badge9,
    Badge10, Badge11, Badge12, Badge13, Badge14, Badge15, Badge16, Badge17, Badge18, Badge19,
    Badge20, Badge21, Badge22, Badge23, Badge24, Badge25,
    Count = 26,
};
}  // namespace GameBadge

}  // namespace game
