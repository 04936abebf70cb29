#pragma once

#include "engine/graphics/Effect.h"

#include <cstdint>
#include <list>

namespace dv {

// Runs two lists of effects in ascending order value: those the engine owns and deletes when
// they complete, and those their creator owns and deletes after they leave the list.
class EffectsEngine {
public:
    EffectsEngine() = default;
    // Deletes no effect: owners call DestroyEffects first.
    virtual ~EffectsEngine() = default;

    // Engine-owned effects. An effect goes after those with an equal order value.
    void AddEffect(Effect* effect);
    // Hands the effect back undeleted; nothing happens when it is not listed.
    void RemoveEffect(Effect* effect);

    // Creator-owned effects
    void AddEffectManaged(Effect* effect);
    void RemoveEffectManaged(Effect* effect);
    bool CanRemoveEffectManaged(const Effect* effect) const;

    // Frame: a completed effect leaves its list within the update that completes it.
    void Update(uint32_t ms);
    void Draw();
    // Deletes the engine-owned effects and empties both lists.
    void DestroyEffects();

private:
    using EffectList = std::list<Effect*>;

    static void Insert(EffectList& list, Effect* effect);
    static void Remove(EffectList& list, Effect* effect);
    static void UpdateList(EffectList& list, uint32_t ms, bool owned);

    EffectList m_effects;         // owned
    EffectList m_managedEffects;  // owned by their creators
};

}  // namespace dv
