/*
 * Deleting a started item runs only the base Terminate, which clears its id.
 */
#include "framework/scene/SequencerItem.h"

namespace dvfw {

SequencerItem::~SequencerItem()
{
    if (m_started) {
        m_started = false;
        SequencerItem::Terminate();
    }
}

}  // namespace dvfw
