#pragma once

#include "framework/scene/SceneData.h"

#include <cstdint>

namespace game {

// A scene's game data: its background music ("NONE": none of its own) and learning-log code
// (empty: not logged).
struct SceneData {
    uint32_t    sceneId;
    const char* music;
    uint8_t     stopMusic;  // "NONE" stops the current music too
    const char* logCode;
    uint32_t    reserved;
};

namespace GameSceneData {
constexpr uint32_t kStoryModeCount = 55;
constexpr uint32_t kActivityModeCount = 14;
constexpr uint32_t kGameDataCount = 36;

// Where each exit reason leads: the full story table, and the rows that replace the activities'
// and the art studio's while the child plays from the activity picker or the art studio.
extern dvfw::SceneData StoryMode[kStoryModeCount];
extern dvfw::SceneData ActivityMode[kActivityModeCount];
extern SceneData GameData[kGameDataCount];
}  // namespace GameSceneData

// Index of the first of the first count rows with the id, or -1.
int32_t FindSceneDataIndex(const dvfw::SceneData* rows, uint32_t count, uint32_t id);

}  // namespace game
