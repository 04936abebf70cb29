#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

struct PointSeries;
struct RectSeries;
class TileAnimData;

// What other code may ask of and steer on any sprite without knowing its class. Sequence keys
// are AnimFile::kCurrentSequence (the sequence playing now) or a sequence's name hash; a negative
// frame is the current frame. Not owning: sprites are never deleted through it.
class AnimInfo {
public:
    // Appearance
    virtual void SetAlpha(Real alpha) = 0;

    // Callbacks
    virtual uint32_t GetCallback(uint32_t hash) const = 0;
    virtual void ClearPendingCallback(uint32_t hash) = 0;

    // Points
    virtual void SetAnchorHash(uint32_t hash) = 0;
    virtual bool HasPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const = 0;
    virtual bool HasPointSeries(uint32_t pointHash, uint32_t sequenceKey) const = 0;
    virtual const PointSeries* GetPointSeries(uint32_t pointHash, uint32_t sequenceKey) const = 0;
    virtual Vector3 GetPoint(uint32_t pointHash, int32_t frame, uint32_t sequenceKey) const = 0;
    virtual Vector3 GetPoint(const PointSeries* series, int32_t frame) const = 0;

    // Sequences
    virtual bool HasSequence(uint32_t sequenceHash) const = 0;

    // Rectangles
    virtual bool HasRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const = 0;
    virtual bool HasRectSeries(uint32_t rectHash, uint32_t sequenceKey) const = 0;
    virtual Rectangle GetRect(uint32_t rectHash, int32_t frame, uint32_t sequenceKey) const = 0;
    virtual Rectangle GetRect(const RectSeries* series, int32_t frame) const = 0;

    // Layers
    virtual bool AnimationHasLayer(uint32_t layerHash) const = 0;
    virtual void SetLayerEnabled(uint32_t layerHash, bool enabled) = 0;
    virtual bool GetLayerEnabled(uint32_t layerHash) const = 0;
    virtual void SetLayerDepth(uint32_t layerHash, Real depth) = 0;
    virtual Real GetLayerDepth(uint32_t layerHash) const = 0;
    virtual void EnableZFlip(uint32_t layerHash, bool enabled) = 0;
    virtual bool IsZFlipEnabled(uint32_t layerHash) const = 0;
    virtual void SetRelativeLayering(bool relative) = 0;
    virtual bool GetRelativeLayering() const = 0;

    // Data
    virtual TileAnimData* GetTileAnimData() const = 0;

protected:
    AnimInfo() = default;
    ~AnimInfo() = default;
    AnimInfo(const AnimInfo&) = default;
    AnimInfo& operator=(const AnimInfo&) = default;
};

}  // namespace dv
