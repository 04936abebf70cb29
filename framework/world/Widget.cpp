#include "framework/world/Widget.h"

namespace dvfw {

void Widget::OnCollision(const dv::CollisionInfo& /*info*/)
{
    m_event.event.type = kEventContact;
    m_event.value = m_value;
    // Listeners read the whole record through its first member.
    dv::EventSource<Widget>::FireEvent(this, &m_event.event);
}

}  // namespace dvfw
