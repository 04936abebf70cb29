#pragma once

#include "engine/core/Vector3.h"

namespace dv {
class AnimDataMap;
class AnimationEngine;
class TileAnimation;
}  // namespace dv

namespace game {

// The art studio's sprites: a tile animation of a scene's cache in its engine, anchored at its
// "Origin", placed, and held on frame 0 of the sequence named.
dv::TileAnimation* A7AddSprite(dv::AnimDataMap& cache, dv::AnimationEngine& engine, const char* name,
                               const dv::Vector3& position, const char* heldOn);
// Takes the sprite out of the engine, deletes it and clears the pointer; null does nothing.
void A7DeleteSprite(dv::AnimationEngine& engine, dv::TileAnimation*& sprite);

}  // namespace game
