/*
 * Creates and destroys the art studio's sprites in pairs. The caller owns each animation that
 * A7AddSprite returns until it hands it to A7DeleteSprite, which removes it from the same engine
 * before deleting it.
 */
#include "src/common/activity/a7/A7Sprite.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimDataMap.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

dv::TileAnimation* A7AddSprite(dv::AnimDataMap& cache, dv::AnimationEngine& engine, const char* name,
                               const dv::Vector3& position, const char* heldOn)
{
    dv::TileAnimation* sprite = new dv::TileAnimation(cache.GetAnimData(name));
    engine.AddAnimation(sprite);
    sprite->SetAnchor(dv::HashString("Origin"));
    sprite->SetPosition(position);
    sprite->Hold(dv::HashString(heldOn), 0, false, false);
    return sprite;
}

void A7DeleteSprite(dv::AnimationEngine& engine, dv::TileAnimation*& sprite)
{
    if (sprite == nullptr)
        return;
    engine.RemoveAnimation(sprite);
    delete sprite;
    // Clearing the caller's pointer through the reference makes a repeated delete return early.
    sprite = nullptr;
}

}  // namespace game
