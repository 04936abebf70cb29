#pragma once

#include "engine/agent/Entity.h"

namespace dvfw {

// Where something enters an arena: a position with a spawn id that Arena::GetSpawnPos looks up.
class SpawnPoint : public dv::Entity {
public:
    static constexpr dv::TypeInfo typeInfo = dv::MakeTypeInfo("SpawnPoint", dv::Entity::typeInfo);
    // The level key of the spawn id; level files carry only its hash.
    static constexpr uint32_t kKeySpawnId = 1979741894;

    explicit SpawnPoint(dv::ContextPool& pool) : dv::Entity(pool) {}

    // Types
    const dv::TypeInfo* GetTypeInfo() const override { return &typeInfo; }

    void Update(uint32_t /*ms*/) override {}
    bool HandleAction(uint32_t key, uint32_t value) override;

    void SetPosition(const dv::Vector3& position) override { m_position = position; }
    dv::Vector3 GetPosition() const override { return m_position; }
    uint32_t GetSpawnId() const { return m_spawnId; }

private:
    uint32_t    m_spawnId = 0;
    dv::Vector3 m_position;
};

}  // namespace dvfw
