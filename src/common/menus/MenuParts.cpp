#include "src/common/menus/MenuParts.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"

namespace game {

void MenuButton::Create(dvfw::Menu& menu, const char* animName, const char* point, dv::Real depth, uint32_t id,
                        bool enabled)
{
    dv::Vector3 position;
    if (const dv::TileAnimation* background = menu.GetBackground()) {
        position = background->GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    }
    position.z = depth;
    data = new dv::TileAnimData(animName, false, false);
    button = new dvfw::Button(data, menu.GetEngine(), position);
    button->m_id = id;
    if (enabled)
        button->Enable();
    else
        button->Disable();
}

MenuButton::~MenuButton()
{
    delete button;
    delete data;
}

void PlayCopy(const std::string& clip, uint32_t category)
{
    if (dv::SoundManager::sm_pInstance == nullptr)
        return;
    dv::StreamingSound sound(clip, true);
    dv::SoundManager::sm_pInstance->Play(&sound, category, true);
}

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
