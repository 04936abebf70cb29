#pragma once

#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/RenderBuffer2D.h"

#include <algorithm>
#include <list>

namespace dv {

// Orders two drawables by depth, the nearer (smaller z) first.
struct AnimationComparer {
    bool operator()(const Animation* a, const Animation* b) const
    {
        return a->m_position.z < b->m_position.z;
    }
};

// A depth-ordered list of drawables that a scene, menu or window updates and draws once per
// frame: drawn from the farthest to the nearest through one batch, hit-tested nearest first.
// It lists what others own: nothing is deleted here.
class AnimationEngine {
public:
    AnimationEngine() = default;
    virtual ~AnimationEngine() = default;

    void Init() {}

    // List
    // Goes before the first drawable deeper than its whole-number depth; one added twice is
    // listed twice.
    void AddAnimation(Animation* animation);
    void RemoveAnimation(Animation* animation);
    bool HasAnimation(const Animation* animation) const;

    // Frame: hidden drawables are updated too.
    void Update(uint32_t ms);
    void Draw();

    // Queries: the nearest drawable hit by the point (hidden ones included), null when none.
    Animation* FindAnimation(const Vector2& point, bool bounds);

    // Owners set these directly.
    bool      m_depthTest = true;
    bool      m_alphaTest = true;
    // Until an owner narrows it only drawables far outside the screen count as off it.
    Rectangle m_cullRect = {Real(-1000), Real(-1000), Real(32000), Real(32000)};

private:
    // Stable, so equal depths keep their order; relinks nodes without allocating. A sorted list
    // would stay as it is, and the order seldom changes between frames: check before sorting.
    void Sort()
    {
        if (!std::is_sorted(m_animations.begin(), m_animations.end(), AnimationComparer()))
            m_animations.sort(AnimationComparer());
    }

    std::list<Animation*> m_animations;  // ascending depth as of the last sort
    RenderBuffer2D        m_renderBuffer;
};

}  // namespace dv
