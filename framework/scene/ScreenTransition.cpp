/*
 * Implements the single overlay window that either fades the screen through its fader or plays a
 * loaded transition model over a captured frame. Create builds the shared instance and Initialize
 * loads the model through the replaceable loader, while Cleanup drops the model and returns to
 * fade mode. FadeOut, FadeIn and Play pick the mode and reset the delay counter. Update then lets
 * kDelayFrames updates pass before it advances the fader or lowers the capture alpha and updates
 * the model. Draw sets a projection for whichever mode is active, and Destroy must follow Create
 * to free sm_pInstance.
 */
#include "framework/scene/ScreenTransition.h"

#include "engine/core/Hash.h"
#include "engine/graphics/Screen.h"
#include "engine/graphics/ScreenManager.h"

#include <GLES/gl.h>

#include <algorithm>

namespace dvfw {

ScreenTransition* ScreenTransition::sm_pInstance = nullptr;
// Default loader; SetModelLoader falls back to it when handed null.
TransitionModel::Loader ScreenTransition::sm_modelLoader = &TransitionModel::Load;

namespace {

// Depth range used by both projections in Draw.
const dv::Real kNear(0);
const dv::Real kFar(-1000);

}  // namespace

void ScreenTransition::Create(const std::string& modelPath)
{
    // A second Create keeps the existing instance and ignores the new path.
    if (sm_pInstance != nullptr)
        return;
    sm_pInstance = new ScreenTransition();
    sm_pInstance->Initialize(modelPath);
}

void ScreenTransition::Destroy()
{
    // Deleting null does nothing, so a repeated Destroy only clears the pointer again.
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void ScreenTransition::SetModelLoader(TransitionModel::Loader loader)
{
    sm_modelLoader = loader != nullptr ? loader : &TransitionModel::Load;
}

ScreenTransition::ScreenTransition()
{
    const dv::Screen* screen = dv::ScreenManager::Get();
    // Sized from the virtual screen only when a screen exists and both size components are still
    // zero; otherwise m_size is left untouched.
    if (screen != nullptr && m_size.x == dv::Real() && m_size.y == dv::Real())
        SetSize(dv::Vector2(screen->GetVirtualWidth(), screen->GetVirtualHeight()));
}

ScreenTransition::~ScreenTransition()
{
    Cleanup();
}

void ScreenTransition::Initialize(const std::string& modelPath)
{
    // Cleanup comes first, so an empty path or a failed load ends with no model and fade mode,
    // never with the previous model.
    Cleanup();
    if (modelPath.empty())
        return;
    m_pModel = sm_modelLoader(modelPath);
    // The path is kept only on success, so GetModelPath stays empty whenever HasModel is false.
    if (m_pModel != nullptr)
        m_modelPath = modelPath;
}

void ScreenTransition::Cleanup()
{
    // Model mode needs the model; without it the transition is back to fading.
    m_pModel.reset();
    m_modelPath.clear();
    m_fadeMode = true;
}

void ScreenTransition::FadeOut(uint16_t ms)
{
    m_fadeMode = true;
    // With the counter at 0, the next kDelayFrames Update calls only count before the fader is
    // advanced.
    m_delayCounter = 0;
    m_fader.FadeOut(ms);
}

void ScreenTransition::FadeIn(uint16_t ms)
{
    m_fadeMode = true;
    m_delayCounter = 0;
    m_fader.FadeIn(ms);
}

void ScreenTransition::Play(const std::string& sequenceName, dv::Real speed)
{
    if (m_pModel == nullptr) {
        // Without a model the counter is set to its limit, so the next Update no longer skips; the
        // mode and the fader are left as they were.
        m_delayCounter = kDelayFrames;
        return;
    }
    m_fadeSpeed = speed;
    m_delayCounter = 0;
    m_fadeMode = false;
    // The capture starts fully opaque and is handed to the model before the hashed sequence name
    // starts playing.
    m_captureAlpha = dv::kRealOne;
    m_pModel->SetCaptureAlpha(m_captureAlpha);
    m_pModel->Play(dv::HashString(sequenceName.c_str()));
}

void ScreenTransition::Capture()
{
    if (m_pModel != nullptr)
        m_pModel->Capture();
}

bool ScreenTransition::IsTransitionComplete() const
{
    if (m_fadeMode)
        return m_fader.IsFadeComplete();
    // No model counts as complete, so Update and Draw do nothing in model mode.
    return m_pModel == nullptr || m_pModel->IsAnimEnded();
}

bool ScreenTransition::IsFadedOrTransitioning() const
{
    // A finished FadeOut leaves level 1, so this stays true and input stays blocked until a FadeIn
    // brings the level back to zero.
    if (m_fadeMode)
        return !m_fader.IsFadeComplete() || m_fader.GetLevel() != dv::Real();
    return m_pModel != nullptr && !m_pModel->IsAnimEnded();
}

void ScreenTransition::Update(uint32_t ms)
{
    if (IsTransitionComplete())
        return;
    // With kDelayFrames 5, the counter goes from 0 to 5 over five updates, and the sixth update is
    // the first to advance the transition.
    if (m_delayCounter < kDelayFrames) {
        ++m_delayCounter;
        return;
    }
    if (m_fadeMode) {
        // The level follows the host clock since the fade began, so it catches up the delay.
        m_fader.Update(ms);
        return;
    }
    // speed x ms with ms whole: the raw product, taken wide so a long frame cannot wrap it.
    const int64_t alpha = int64_t(m_captureAlpha.raw) - int64_t(m_fadeSpeed.raw) * int64_t(ms);
    m_captureAlpha = dv::Real::FromRaw(static_cast<int32_t>(std::clamp<int64_t>(alpha, 0, dv::kRealOne.raw)));
    // The alpha is pushed before the model's own update, so this frame's animation uses it.
    m_pModel->SetCaptureAlpha(m_captureAlpha);
    m_pModel->Update(ms);
}

void ScreenTransition::Draw()
{
    if (m_fadeMode) {
        // Nothing is drawn once the screen is clear and no fade runs.
        if (m_fader.GetLevel() == dv::Real() && m_fader.IsFadeComplete())
            return;
        dv::ApplyOrthographicProjection(this, kNear, kFar);
        m_fader.Draw();
        return;
    }
    if (m_pModel == nullptr || m_pModel->IsAnimEnded())
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // glOrthox takes 16.16 fixed values, so the Real raws are passed directly; bottom is m_size.y
    // and top 0, so y grows downward.
    glOrthox(0, m_size.x.raw, m_size.y.raw, 0, kNear.raw, kFar.raw);
    glMatrixMode(GL_MODELVIEW);
    m_pModel->Draw();
}

}  // namespace dvfw
