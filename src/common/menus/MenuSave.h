#pragma once

#include <cstdint>

namespace game {

// What the menus read and clear in the save game; with no save game every flag reads clear and
// every count 0. Cleared flags reach the file with the next scene change.
namespace MenuSave {

// Visits of a scene, counted when it is left.
uint32_t SceneCount(uint32_t sceneId);
// The new-unlock and new-badge announcements: true once, when set, and cleared.
bool TakeNewUnlock();
bool TakeNewBadge();
// The maze's gift tools 0 (Prismburst), 1 (Lumacove) and 2 (stamp marker).
constexpr uint32_t kToolCount = 3;
bool IsToolUnlocked(uint32_t tool);

// The story: wings 0 (Blue) to 4 (Yellow) completed at least once, the mystery solved, and the
// announcement that a wing was just completed (true once, when set, and cleared).
constexpr uint32_t kStoryWingCount = 5;
bool IsWingCompleted(uint32_t wing);
bool IsMysterySolved();
bool TakeWingFinished();
// True on the art studio's first visit, which it marks: the introduction counts as heard once
// it is queued.
bool TakeArtStudioIntro();

}  // namespace MenuSave

}  // namespace game
