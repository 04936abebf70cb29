#pragma once

#include "framework/scene/SequencerItem.h"

#include <cstdint>
#include <list>

namespace dvfw {

// A queue of timed steps run one at a time, once per frame: the head is started, updated until
// it ends, then deleted, and the next item starts at the next Update, never in the same one.
// The sequencer owns its items from the moment they are handed to it.
class Sequencer {
public:
    using Queue = std::list<SequencerItem*>;
    using Iterator = Queue::iterator;

    Sequencer() = default;
    // Empties the queue: started items are terminated, all are deleted.
    virtual ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Frame
    void Update(uint32_t ms);

    // Queueing; a null item is ignored.
    void AppendItem(SequencerItem* item);
    void AppendItems(SequencerItem** items, int count);
    // First in the queue, or right behind a head that has started (a running item is never
    // interrupted).
    void Prepend(SequencerItem* item);
    void InsertBefore(Iterator position, SequencerItem* item);
    // At End() this appends.
    void InsertAfter(Iterator position, SequencerItem* item);
    Iterator Begin() { return m_queue.begin(); }
    Iterator End() { return m_queue.end(); }

    // Queries
    bool IsEmpty() const { return m_queue.empty(); }
    // How many queued items carry the id.
    uint32_t HasSeqID(uint32_t id) const;

    // Removal: a started item is terminated, every removed item deleted. TerminateItemID removes
    // the first item with the id, or every one when all is set; false when none matched.
    bool TerminateItemID(uint32_t id, bool all);
    void Empty();

private:
    // Terminates a removed item if started and deletes it, unless it is the item running now:
    // that one is deleted when its call returns.
    void Dispose(SequencerItem* item);
    // After a call into the running item: true when the item was removed meanwhile (and is
    // now deleted).
    bool RunningItemWasRemoved();

    Queue          m_queue;
    SequencerItem* m_pRunning = nullptr;  // the head while the sequencer calls into it
    bool           m_runningRemoved = false;
};

}  // namespace dvfw
