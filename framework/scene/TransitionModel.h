#pragma once

#include "engine/core/FixedPoint.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dvfw {

// The 3D half of the screen transition: an animated model whose material "ScreenCapture" shows
// a copy of the last frame, drawn by a renderer of its own. The transition drives it only in
// model mode; without one it fades.
class TransitionModel {
public:
    // Builds the model half from a model file path; null when it cannot.
    using Loader = std::unique_ptr<TransitionModel> (*)(const std::string& path);

    // The default loader: the model through the model manager, drawn by a renderer of its own.
    // Without a model manager, or for a file with no materials (unreadable files load as the
    // empty model), it loads nothing and says so in one debug line.
    static std::unique_ptr<TransitionModel> Load(const std::string& path);

    // Releases the model, its file and the capture texture.
    virtual ~TransitionModel() = default;

    // Plays the sequence of that name hash once, without blending, even when the file loops it.
    virtual void Play(uint32_t sequenceHash) = 0;
    // True when the model is not playing.
    virtual bool IsAnimEnded() const = 0;
    // Alpha of the captured frame on the model, 0 to 1.0.
    virtual void SetCaptureAlpha(dv::Real alpha) = 0;
    // Copies the frame buffer into the capture texture.
    virtual void Capture() = 0;

    // Frame: Draw uses the projection the transition has loaded.
    virtual void Update(uint32_t ms) = 0;
    virtual void Draw() = 0;
};

}  // namespace dvfw
