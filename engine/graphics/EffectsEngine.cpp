/*
 * Keeps effects in two lists sorted by order value and runs them each frame: the engine deletes
 * the effects in one list, and their creators keep the effects in the other. Insert and Remove do
 * the list work for both pairs of add and remove calls. Update runs UpdateList on the owned list
 * and then on the managed list, and deletes only owned effects once they complete. Draw walks the
 * two lists in the same order, and DestroyEffects deletes the owned effects and then empties both
 * lists.
 */
#include "engine/graphics/EffectsEngine.h"

#include <algorithm>

namespace dv {

void EffectsEngine::AddEffect(Effect* effect)
{
    Insert(m_effects, effect);
}

void EffectsEngine::RemoveEffect(Effect* effect)
{
    Remove(m_effects, effect);
}

void EffectsEngine::AddEffectManaged(Effect* effect)
{
    Insert(m_managedEffects, effect);
}

void EffectsEngine::RemoveEffectManaged(Effect* effect)
{
    Remove(m_managedEffects, effect);
}

bool EffectsEngine::CanRemoveEffectManaged(const Effect* effect) const
{
    return std::find(m_managedEffects.begin(), m_managedEffects.end(), effect) !=
           m_managedEffects.end();
}

void EffectsEngine::Update(uint32_t ms)
{
    // Owned effects update before managed ones, and each list runs in ascending order value.
    UpdateList(m_effects, ms, true);
    UpdateList(m_managedEffects, ms, false);
}

void EffectsEngine::Draw()
{
    for (EffectList* list : {&m_effects, &m_managedEffects}) {
        for (Effect* effect : *list) {
            Real value;  // zero for every effect, whatever the one before did with it
            effect->Draw(value);
        }
    }
}

void EffectsEngine::DestroyEffects()
{
    for (Effect* effect : m_effects)
        delete effect;
    m_effects.clear();
    m_managedEffects.clear();
}

// A null effect is never listed, so every walk may call through its entries.
void EffectsEngine::Insert(EffectList& list, Effect* effect)
{
    if (!effect)
        return;
    const int32_t order = effect->m_order;
    // The first effect with a larger order value marks the insertion point, so equal values keep
    // the order they were added in: a new 2 goes after an existing 1, 2, 2 and before any 3.
    const auto later = std::find_if(list.begin(), list.end(),
                                    [order](const Effect* e) { return e->m_order > order; });
    list.insert(later, effect);
}

void EffectsEngine::Remove(EffectList& list, Effect* effect)
{
    const auto found = std::find(list.begin(), list.end(), effect);
    if (found != list.end())
        list.erase(found);
}

void EffectsEngine::UpdateList(EffectList& list, uint32_t ms, bool owned)
{
    for (auto it = list.begin(); it != list.end();) {
        Effect* effect = *it;
        effect->Update(ms);
        if (!effect->IsComplete()) {
            ++it;
            continue;
        }
        // erase returns the next iterator, so the walk skips nothing, and the effect is deleted
        // only after it leaves the list.
        it = list.erase(it);
        if (owned)
            delete effect;
    }
}

}  // namespace dv
