#pragma once

#include "framework/scene/SequencerItem.h"
#include "framework/ui/Button.h"

#include <cstdint>
#include <string>

namespace dvfw {

// Puts a button into a state in the update that starts it, and ends. The state name is copied:
// scripts are often queued from a temporary string. The button must outlive the item.
class SetButtonStateSeqItem : public SequencerItem {
public:
    SetButtonStateSeqItem(Button* button, const char* state, uint32_t id = 0)
        : SequencerItem(id), m_pButton(button), m_state(state != nullptr ? state : "")
    {
    }

    void Initialize() override
    {
        if (m_pButton != nullptr)
            m_pButton->SetState(m_state);
    }

private:
    Button*     m_pButton;
    std::string m_state;
};

}  // namespace dvfw
