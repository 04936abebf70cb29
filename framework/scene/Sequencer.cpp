/*
 * Runs a list of owned item pointers one at a time: Update starts, updates, terminates and deletes
 * the head across frames. m_pRunning and m_runningRemoved let an item cancel itself or empty the
 * queue from inside its own call. Dispose then defers deleting that item, and
 * RunningItemWasRemoved deletes it once the call returns and stops Update. All insertion calls
 * ignore null.
 */
#include "framework/scene/Sequencer.h"

#include <algorithm>
#include <vector>

namespace dvfw {

Sequencer::~Sequencer()
{
    // Started items get their Terminate before deletion.
    Empty();
}

void Sequencer::Update(uint32_t ms)
{
    if (m_queue.empty())
        return;

    // An item may reach back into this sequencer while it runs (queue more items, cancel
    // itself, empty the queue); the head is looked up again by pointer afterwards.
    SequencerItem* item = m_queue.front();
    m_pRunning = item;
    m_runningRemoved = false;

    if (!item->m_started) {
        item->m_started = true;
        item->Initialize();
        // Initialize may have removed the item; it is already deleted here and must not be
        // touched.
        if (RunningItemWasRemoved())
            return;
        if (!item->m_started) {
            // Cancelled during Initialize: neither updated nor terminated.
            m_pRunning = nullptr;
            m_queue.erase(std::find(m_queue.begin(), m_queue.end(), item));
            delete item;
            return;
        }
    }

    const bool keepRunning = item->Update(ms);
    if (RunningItemWasRemoved())
        return;
    // A running item stays where it is and gets Update again next frame.
    if (keepRunning) {
        m_pRunning = nullptr;
        return;
    }

    // An item that called Cancel during Update is deleted without Terminate.
    if (item->m_started) {
        item->m_started = false;
        item->Terminate();
        if (RunningItemWasRemoved())
            return;
    }
    // The next item does not start until the next Update.
    m_pRunning = nullptr;
    m_queue.erase(std::find(m_queue.begin(), m_queue.end(), item));
    delete item;
}

bool Sequencer::RunningItemWasRemoved()
{
    if (!m_runningRemoved)
        return false;
    // The deferred deletion from Dispose happens here, after the item's call has returned.
    delete m_pRunning;
    m_pRunning = nullptr;
    m_runningRemoved = false;
    return true;
}

void Sequencer::AppendItem(SequencerItem* item)
{
    if (item != nullptr)
        m_queue.push_back(item);
}

void Sequencer::AppendItems(SequencerItem** items, int count)
{
    if (items == nullptr)
        return;
    // A zero or negative count appends nothing; null entries are skipped by AppendItem.
    for (int i = 0; i < count; ++i)
        AppendItem(items[i]);
}

void Sequencer::Prepend(SequencerItem* item)
{
    if (item == nullptr)
        return;
    // A started head keeps its place: with queue [A running, B], Prepend(C) gives [A, C, B].
    if (!m_queue.empty() && m_queue.front()->m_started)
        m_queue.insert(std::next(m_queue.begin()), item);
    else
        m_queue.push_front(item);
}

void Sequencer::InsertBefore(Iterator position, SequencerItem* item)
{
    if (item != nullptr)
        m_queue.insert(position, item);
}

void Sequencer::InsertAfter(Iterator position, SequencerItem* item)
{
    if (item == nullptr)
        return;
    // End has no successor, so the item goes last.
    if (position == m_queue.end())
        m_queue.push_back(item);
    else
        m_queue.insert(std::next(position), item);
}

uint32_t Sequencer::HasSeqID(uint32_t id) const
{
    // Returns a count, 0 when nothing matches.
    return static_cast<uint32_t>(std::count_if(m_queue.begin(), m_queue.end(),
                                               [id](const SequencerItem* item) { return item->GetID() == id; }));
}

bool Sequencer::TerminateItemID(uint32_t id, bool all)
{
    // Taken out of the queue first: a Terminate may reach back into the queue.
    std::vector<SequencerItem*> removed;
    for (Iterator it = m_queue.begin(); it != m_queue.end();) {
        if ((*it)->GetID() != id) {
            ++it;
            continue;
        }
        removed.push_back(*it);
        // erase returns the following element, so the scan continues without invalidating it.
        it = m_queue.erase(it);
        if (!all)
            break;
    }
    for (SequencerItem* item : removed)
        Dispose(item);
    return !removed.empty();
}

void Sequencer::Empty()
{
    Queue removed;
    // Swapping first leaves m_queue empty during the Terminates, so items appended meanwhile
    // survive in the new queue.
    removed.swap(m_queue);
    for (SequencerItem* item : removed)
        Dispose(item);
}

void Sequencer::Dispose(SequencerItem* item)
{
    if (item->m_started) {
        item->m_started = false;
        item->Terminate();
    }
    // The running item cannot be deleted under its own call; Update deletes it through
    // RunningItemWasRemoved.
    if (item == m_pRunning)
        m_runningRemoved = true;
    else
        delete item;
}

}  // namespace dvfw
