#pragma once

#include "engine/agent/Entity.h"

namespace dv {

// The simplest entity: a named point in space that level data places for others to find.
class RefPoint : public Entity {
public:
    static constexpr TypeInfo typeInfo = MakeTypeInfo("RefPoint", Entity::typeInfo);

    RefPoint(ContextPool& pool, const Vector3& position) : Entity(pool), m_position(position) {}
    ~RefPoint() override = default;

    // Types
    const TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    // Life
    void Update(uint32_t /*ms*/) override {}

    // Placement
    void SetPosition(const Vector3& position) override { m_position = position; }
    Vector3 GetPosition() const override { return m_position; }

private:
    Vector3 m_position;
};

}  // namespace dv
