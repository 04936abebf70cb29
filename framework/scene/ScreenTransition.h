#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/graphics/Fader.h"
#include "engine/graphics/Window.h"
#include "framework/scene/TransitionModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dvfw {

// The overlay window that covers scene changes, and the gate for input: while it fades, stays
// faded or plays, the title gives windows no input. In fade mode it darkens the screen to
// black and back; in model mode it plays an animated model carrying the last frame away. A
// missing model leaves fade mode only.
class ScreenTransition : public dv::Window {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("ScreenTransition", dv::Window::typeInfo);
    // Updates skipped after a fade or a model transition starts.
    static constexpr uint32_t kDelayFrames = 5;

    // Lifetime: Create builds the one transition (unless there is one) and initialises it with
    // the model path; an empty path means no model.
    static void Create(const std::string& modelPath);
    static void Destroy();
    ~ScreenTransition() override;
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Model: Initialize drops any model and loads the one at the path through the model loader.
    void Initialize(const std::string& modelPath);
    void Cleanup();
    // Tests replace the loader; null restores the default, TransitionModel::Load.
    static void SetModelLoader(TransitionModel::Loader loader);

    // Fades to black (level 1.0) or to clear over so many milliseconds; 0 sets the level at once.
    void FadeOut(uint16_t ms);
    void FadeIn(uint16_t ms);
    // Plays a model transition: the captured frame's alpha falls by speed per millisecond.
    // Without a model nothing changes.
    void Play(const std::string& sequenceName, dv::Real speed);
    void Capture();

    // Queries
    // No fade running (fade mode), or the model's animation ended (model mode).
    bool IsTransitionComplete() const;
    // A fade running or the screen left covered (fade mode), or the model still playing.
    bool IsFadedOrTransitioning() const;
    bool IsFadeMode() const { return m_fadeMode; }
    dv::Real GetFadeLevel() const { return m_fader.GetLevel(); }
    dv::Real GetCaptureAlpha() const { return m_captureAlpha; }
    const std::string& GetModelPath() const { return m_modelPath; }
    bool HasModel() const { return m_pModel != nullptr; }

    // Frame
    void Update(uint32_t ms) override;
    void Draw() override;

    static ScreenTransition* sm_pInstance;

private:
    ScreenTransition();

    static TransitionModel::Loader sm_modelLoader;

    uint32_t                         m_delayCounter = kDelayFrames;
    dv::Fader                        m_fader;
    std::string                      m_modelPath;  // empty when no model is loaded
    std::unique_ptr<TransitionModel> m_pModel;
    bool                             m_fadeMode = true;
    dv::Real                         m_fadeSpeed;     // capture alpha lost per ms in model mode
    dv::Real                         m_captureAlpha;
};

}  // namespace dvfw
