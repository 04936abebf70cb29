#pragma once

#include <cstdint>
#include <vector>

namespace Tovarin {
namespace Kessa {

typedef uint32_t tEventType;

// Event types come in groups: the high 16 bits name the group, the low bits the event. A
// listener that asks for a group value hears every event of that group.
constexpr tEventType kEventGroupMask = 0xFFFF0000u;
constexpr tEventType kAllAudioEvents = 0x00010000u;

// A message that a service sends to its listeners; services derive one kind per group.
class IEventMessage {
public:
    explicit IEventMessage(tEventType type) : m_type(type) {}
    virtual ~IEventMessage() = default;

    tEventType GetMessageEventType() const { return m_type; }

private:
    tEventType m_type;
};

// Receives the messages of the event types (or whole groups) named at construction.
class IEventListener {
public:
    IEventListener(const tEventType* pTypes, uint32_t count);
    virtual ~IEventListener() = default;

    // Called on the sending service's own thread.
    virtual int Notify(const IEventMessage& message) = 0;

    bool ListensTo(tEventType type) const;

private:
    std::vector<tEventType> m_types;
};

}  // namespace Kessa
}  // namespace Tovarin
