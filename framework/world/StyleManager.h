#pragma once

#include "engine/agent/AgentStyle.h"

#include <cstdint>
#include <map>

namespace dvfw {

// The process-wide registry of agent styles by style id, which arenas consult before building
// each level element. It points at styles its callers keep; it never copies or frees them.
class StyleManager {
public:
    // A second Create keeps the first manager; Destroy without one is harmless.
    static void Create();
    static void Destroy();

    // Maps each style's id to it, in array order: a later style of the same id wins.
    void Load(const dv::AgentStyle* styles, uint32_t count);
    // Null for id 0, whatever was loaded, and for an id not loaded.
    const dv::AgentStyle* GetStyle(uint32_t id) const;

    static StyleManager* sm_pInstance;

private:
    StyleManager() = default;
    ~StyleManager() = default;

    std::map<uint32_t, const dv::AgentStyle*> m_styles;
};

}  // namespace dvfw
