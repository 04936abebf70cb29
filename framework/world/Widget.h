#pragma once

#include "engine/core/Event.h"
#include "framework/world/Volume.h"

namespace dvfw {

class Widget;

// What a widget tells its listeners: the two event words, then the widget and its value.
struct WidgetEvent {
    dv::EventData event;  // type 1 on a contact; data 0
    Widget*       pWidget;
    uint32_t      value;  // the widget's value when the event was sent
};

// A volume that tells its listeners of every contact on its hull (event type 1, the record a
// WidgetEvent). It answers type tests as a Volume. No factory builds one: the Widget element of a
// level gives no agent.
class Widget : public Volume, public dv::EventSource<Widget> {
public:
    static constexpr uint32_t kEventContact = 1;

    explicit Widget(dv::ContextPool& pool) : Volume(pool, 0) {}

    // Listeners of either kind, told apart by their type: the agent's and the widget's.
    using dv::EventSource<dv::Agent>::AddListener;
    using dv::EventSource<dv::Agent>::RemoveListener;
    using dv::EventSource<Widget>::AddListener;
    using dv::EventSource<Widget>::RemoveListener;

    void OnCollision(const dv::CollisionInfo& info) override;

    void SetValue(uint32_t value) { m_value = value; }
    uint32_t GetValue() const { return m_value; }

protected:
    WidgetEvent m_event{{0, 0}, this, 0};
    uint32_t    m_value = 0;
};

}  // namespace dvfw
