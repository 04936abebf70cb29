#include "src/common/menus/MenuParts.h"

#include "engine/core/Settings.h"
#include "framework/scene/SeqScript.h"

namespace game {

void QueueClip(dvfw::Sequencer& sequencer, const std::string& clip, uint32_t category, bool wait, uint32_t id)
{
    if (IsClip(clip))
        dvfw::SeqScript(sequencer).StreamingSound(clip, !wait, category, MenuSound::kPriority, id);
}

bool SettingOn(const char* name)
{
    return dv::Settings::s_pSettings != nullptr && dv::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace game
