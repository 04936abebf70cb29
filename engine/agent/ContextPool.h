#pragma once

#include <cstdint>

namespace dv {

class AgentEngine;
class AnimationEngine;
class AnimDataMap;
class CollisionPoolMap;
class PhysicsEngine;
class Scene;

// What an agent reaches of its scene's animation engines.
struct AnimationContext {
    AnimationEngine* pAnimationEngine;
    AnimDataMap*     pAnimDataMap;
};

// What an agent reaches of its scene's physics.
struct PhysicsContext {
    PhysicsEngine*    pPhysicsEngine;
    CollisionPoolMap* pCollisionPoolMap;
};

// What an agent reaches of its scene's agents.
struct AgentContext {
    AgentEngine* pAgentEngine;
};

// The record a scene hands to every agent it builds: the scene and the holders of its engines.
// A scene without one of the engines leaves that holder null, so every user tests the holder
// and then the engine inside it.
struct ContextPool {
    uint8_t           flag;  // set by the scene; agents do not read it
    Scene*            pScene;
    AnimationContext* pAnimationContext;
    AnimationContext* pHudAnimationContext;
    PhysicsContext*   pPhysicsContext;
    AgentContext*     pAgentContext;
};

}  // namespace dv
