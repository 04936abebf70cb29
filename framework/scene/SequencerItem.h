#pragma once

#include <cstdint>

namespace dvfw {

class Sequencer;

// One step of a scripted sequence. A sequencer starts it when it reaches the head (Initialize),
// updates it once per frame while Update returns true, then terminates and deletes it.
class SequencerItem {
public:
    explicit SequencerItem(uint32_t id = 0) : m_id(id) {}
    // An item deleted while started runs the base Terminate only: its own was not asked for.
    virtual ~SequencerItem();
    SequencerItem(const SequencerItem&) = delete;
    SequencerItem& operator=(const SequencerItem&) = delete;

    // Steps
    virtual void Initialize() {}
    // True while the item wants to keep running; the base ends at once.
    virtual bool Update(uint32_t /*ms*/) { return false; }
    // A terminated item no longer carries its id.
    virtual void Terminate() { m_id = 0; }

    // Queries: the id only serves to find or cancel queued items.
    virtual uint32_t GetID() const { return m_id; }
    bool IsStarted() const { return m_started; }

protected:
    // From Initialize: the sequencer then deletes the item without updating or terminating it.
    void Cancel() { m_started = false; }

private:
    friend class Sequencer;

    bool     m_started = false;
    uint32_t m_id;
};

}  // namespace dvfw
