/*
 * Holds the single registry of style pointers, made by Create and freed by Destroy. Load fills it
 * and GetStyle reads it.
 */
#include "framework/world/StyleManager.h"

namespace dvfw {

StyleManager* StyleManager::sm_pInstance = nullptr;

void StyleManager::Create()
{
    // A second Create keeps the existing map and its loaded styles.
    if (sm_pInstance == nullptr)
        sm_pInstance = new StyleManager();
}

void StyleManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void StyleManager::Load(const dv::AgentStyle* styles, uint32_t count)
{
    // A null array loads nothing, even with a nonzero count.
    if (styles == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
        m_styles[styles[i].m_id] = &styles[i];
}

const dv::AgentStyle* StyleManager::GetStyle(uint32_t id) const
{
    // 0 is every element's "no style".
    if (id == 0)
        return nullptr;
    const auto found = m_styles.find(id);
    // An id that was never loaded gives null, the same as id 0.
    return found != m_styles.end() ? found->second : nullptr;
}

}  // namespace dvfw
