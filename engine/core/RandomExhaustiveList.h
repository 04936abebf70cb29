#pragma once

#include "engine/core/GameHost.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dv {

// The switch shared by every shuffled list.
class RandomExhaustiveBase {
public:
    virtual ~RandomExhaustiveBase() = default;

    static void SetAllShufflingEnabled(bool enabled) { ms_disableAllShuffling = !enabled; }

    // While set, no list shuffles: items come in their stored order.
    static inline bool ms_disableAllShuffling = false;
};

// Hands out every item once, in random order, before it repeats any; each complete pass ends
// with a reshuffle (or a restart in the current order when shuffling is off). Owners may read
// and set the fields directly.
template <typename T>
class RandomExhaustiveList : public RandomExhaustiveBase {
public:
    using Iterator = typename std::vector<T>::iterator;

    explicit RandomExhaustiveList(bool shuffle = true) : m_shuffle(shuffle ? 1 : 0) {}
    ~RandomExhaustiveList() override = default;

    // A copy's cursor points into its own items.
    RandomExhaustiveList(const RandomExhaustiveList& other)
        : m_items(other.m_items), m_current(m_items.begin() + other.CursorOffset()), m_shuffle(other.m_shuffle),
          m_position(other.m_position), m_filled(other.m_filled)
    {
    }

    RandomExhaustiveList& operator=(const RandomExhaustiveList& other)
    {
        if (this == &other)
            return *this;
        m_items = other.m_items;
        m_current = m_items.begin() + other.CursorOffset();
        m_shuffle = other.m_shuffle;
        m_position = other.m_position;
        m_filled = other.m_filled;
        return *this;
    }

    // Items
    void Add(const T& item)
    {
        // Keep the cursor on the same item when the vector moves.
        const auto offset = CursorOffset();
        m_items.push_back(item);
        m_current = m_items.begin() + offset;
    }

    void Clear()
    {
        m_items.clear();
        m_current = m_items.begin();
        m_position = 0;
        m_filled = 0;
    }

    // Drawing
    // Begins a pass over the items added so far, shuffled when this list shuffles.
    void Start()
    {
        m_filled = 1;
        Reset();
        Shuffle();
    }

    // Cursor on the first item, nothing drawn.
    void Reset()
    {
        m_current = m_items.begin();
        m_position = 0;
    }

    // Only when this list shuffles and shuffling is not disabled; otherwise nothing changes.
    void Shuffle()
    {
        if (m_shuffle == 0 || ms_disableAllShuffling)
            return;
        for (size_t i = 1; i < m_items.size(); ++i) {
            const size_t j = GameHost::GetRandomU32(static_cast<unsigned long>(i + 1));
            std::swap(m_items[i], m_items[j]);
        }
        Reset();
    }

    // The next item of the pass; a default T for an empty list.
    T GetNext()
    {
        if (m_position >= m_items.size())
            Shuffle();
        if (m_position >= m_items.size() || m_current == m_items.end())
            Reset();
        if (m_items.empty())
            return T();
        ++m_position;
        return *m_current++;
    }

    // Queries
    // How far the cursor stands from the first item.
    typename std::vector<T>::difference_type CursorOffset() const { return m_current - m_items.cbegin(); }

    std::vector<T> m_items;
    Iterator       m_current = m_items.begin();  // the next item to hand out
    uint8_t        m_shuffle;                    // this list shuffles
    uint32_t       m_position = 0;               // items handed out since the last shuffle or restart
    uint8_t        m_filled = 0;                 // Start has run since the last Clear
};

}  // namespace dv
