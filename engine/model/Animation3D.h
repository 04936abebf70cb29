#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector3.h"

namespace dv {

class Transformable;

// An axis-aligned box given by its minimum and maximum corners.
struct Volume {
    Vector3 m_min;
    Vector3 m_max;
};

// The interface of 3D drawables that the renderer places, shows and culls.
class Animation3D {
public:
    virtual Transformable* GetTransformable() = 0;
    virtual const Transformable* GetTransformable() const = 0;
    virtual bool GetVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool GetCulled() const = 0;
    virtual void SetCulled(bool culled) = 0;
    // Object space.
    virtual const Volume& GetBoundingVolume() const = 0;
    virtual Real GetBoundingRadius() const = 0;

protected:
    // Never deleted through this interface.
    ~Animation3D() = default;
};

}  // namespace dv
