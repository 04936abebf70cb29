#pragma once

#include "engine/core/NoCopy.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// A fixed set of nodes made once and handed out from a free list, so that per-step code never
// allocates. The nodes are one block: handing them out and back never moves them, and whatever
// is still out when the pool dies is freed with it.
template <typename T>
class Prealloc : public NoCopy {
public:
    explicit Prealloc(uint32_t count) : m_nodes(new T[count]()), m_capacity(count)
    {
        m_free.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            m_free.push_back(&m_nodes[i]);
    }

    // Nodes: Take gives the last free node, or null when all are in use.
    T* Take()
    {
        if (m_free.empty())
            return nullptr;
        T* node = m_free.back();
        m_free.pop_back();
        return node;
    }
    // Only nodes taken from this pool come back, so the reserved list never grows.
    void Give(T* node) { m_free.push_back(node); }

    // Queries
    uint32_t GetFreeCount() const { return static_cast<uint32_t>(m_free.size()); }
    uint32_t GetCapacity() const { return m_capacity; }

private:
    std::unique_ptr<T[]> m_nodes;
    uint32_t             m_capacity;
    std::vector<T*>      m_free;
};

}  // namespace dv
