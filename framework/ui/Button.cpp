/*
 * Drives a button's look through one owned sprite: construction adds the sprite to the engine,
 * anchored at its Origin point, and destruction removes it before deleting it. Each state change
 * plays the sequence of that name. Prompt toggles the Prompt sequence against the stored state.
 * Hit tests read the Hotspot0 rectangle of the frame shown.
 */
#include "framework/ui/Button.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/TileAnimation.h"

namespace dvfw {

namespace {

constexpr uint32_t kPrompt = dv::HashString("Prompt");
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kHotspot = dv::HashString("Hotspot0");

}  // namespace

Button::Button(dv::TileAnimData* data, dv::AnimationEngine& engine, const dv::Vector3& position)
    : m_pEngine(&engine), m_pAnimation(new dv::TileAnimation(data))
{
    m_pEngine->AddAnimation(m_pAnimation);
    m_pAnimation->SetPosition(position);
    // The button's "Origin" point sits at the position given.
    m_pAnimation->SetAnchor(kOrigin);
}

Button::~Button()
{
    if (m_pAnimation == nullptr)
        return;
    // Removed from the engine before the delete, so the engine keeps no pointer to the freed
    // sprite.
    m_pEngine->RemoveAnimation(m_pAnimation);
    delete m_pAnimation;
}

void Button::SetState(const std::string& name)
{
    m_state = name;
    m_pAnimation->Play(m_state.c_str(), 0);
}

void Button::SetState(const char* name)
{
    // A null name plays the sequence of the empty name.
    SetState(std::string(name != nullptr ? name : ""));
}

void Button::Enable()
{
    m_enabled = true;
    SetState("Active");
}

void Button::Disable()
{
    m_enabled = false;
    SetState("Inactive");
}

void Button::Prompt()
{
    // Goes by the sprite's last sequence rather than a flag, so after a SetState the next call
    // starts Prompt again.
    if (m_pAnimation->GetLastSequenceHash() == kPrompt)
        SetState(m_state);
    else
        m_pAnimation->Play(kPrompt, 0);
}

bool Button::HitTest(const dv::Vector2& point, bool checkVisible, bool checkLocked) const
{
    // Hidden and locked buttons miss only when the caller asks for those checks.
    if (checkVisible && !m_pAnimation->GetVisible())
        return false;
    if (checkLocked && m_locked)
        return false;
    return dv::Contains(m_pAnimation->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence), point);
}

void Button::SetPosition(const dv::Vector3& position)
{
    m_pAnimation->SetPosition(position);
}

void Button::SetPosition(const dv::Vector2& position)
{
    m_pAnimation->SetPosition(position);
}

void Button::SetPosition(dv::Real x, dv::Real y)
{
    m_pAnimation->SetPosition(x, y);
}

dv::Vector3 Button::GetPosition() const
{
    return m_pAnimation->GetPosition();
}

void Button::SetVisible(bool visible)
{
    m_pAnimation->SetVisible(visible);
}

bool Button::IsVisible() const
{
    return m_pAnimation->GetVisible();
}

}  // namespace dvfw
