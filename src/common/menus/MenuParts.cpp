#include "src/common/menus/MenuParts.h"

#include "engine/core/Hash.h"
#include "engine/core/Settings.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/ScreenManager.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Input.h"
#include "engine/sound/SoundManager.h"
#include "engine/sound/StreamingSound.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/Sequencer.h"
#include "framework/ui/Button.h"
#include "framework/ui/Menu.h"
#include "src/common/DoneSceneSeqItem.h"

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

void MenuButton::Destroy()
{
    delete button;
    button = nullptr;
    delete data;
    data = nullptr;
}

uint32_t TriggeredButtons()
{
    const dv::Controller* controller =
        dv::Input::s_pInput != nullptr ? dv::Input::s_pInput->GetController(dv::Input::s_Player1Controller) : nullptr;
    return controller != nullptr ? controller->GetTriggeredMask() : 0;
}

const dv::Screen::MultiTouchState* TouchDown()
{
    const dv::Screen* screen = dv::ScreenManager::Get();
    if (screen == nullptr || screen->m_touchStates.empty() || !screen->m_touchStates[0].pressed)
        return nullptr;
    return &screen->m_touchStates[0];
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
        sequencer.AppendItem(new dvfw::PlayStreamingSoundSeqItem(clip, category, id, !wait, MenuSound::kPriority));
}

bool BackOnHomeOrB(dvfw::Menu& menu, uint32_t triggered)
{
    if ((triggered & dv::kButtonMenu) != 0)
        PlayCopy(kHomeClick, MenuSound::kButton);
    else if ((triggered & dv::kButtonB) != 0)
        PlayCopy(kBackClick, MenuSound::kButton);
    else
        return false;
    menu.Back();
    return true;
}

void QueueChoice(dvfw::Sequencer& sequencer, bool back, const std::string& selectClick, const std::string* narration)
{
    if (back)
        QueueClip(sequencer, kBackClick, MenuSound::kButton, false);
    else
        QueueClip(sequencer, selectClick, MenuSound::kEffect, true);
    if (narration != nullptr)
        QueueClip(sequencer, *narration, MenuSound::kNarration, false);
    sequencer.AppendItem(new DoneSceneSeqItem(DoneSceneSeqItem::kId, dvfw::ExitReason::eFinished));
}

bool SettingOn(const char* name)
{
    return dv::Settings::s_pSettings != nullptr && dv::Settings::s_pSettings->GetBoolValue(name);
}

}  // namespace game
