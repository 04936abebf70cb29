#pragma once

#include "engine/agent/AttributeList.h"

#include <cstdint>

namespace dv {

// A named set of attributes shared by many agents of a level: applied before an element's own
// attributes, which therefore win. The style manager keys styles by m_id.
struct AgentStyle : AttributeList {
    AgentStyle() = default;
    AgentStyle(const KeyValuePair* pairs, uint32_t count, uint32_t id) : AttributeList(pairs, count), m_id(id) {}

    // Public fields.
    uint32_t m_id = 0;
    uint32_t m_reserved[8] = {};  // carried by the record, read by nothing
};

}  // namespace dv
