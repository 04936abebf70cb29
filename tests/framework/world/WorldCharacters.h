#pragma once

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimData.h"
#include "framework/world/PlatformerCharacter.h"
#include "tests/support/AnimDataFixture.h"
#include "tests/support/TestWorldScene.h"

#include <memory>
#include <vector>

namespace dvtest {

// Platformer characters in a test world, for the helpers that steer and sense them. Their sprite
// ("Walker") has one sequence whose 20 x 40 collision rectangle is centred on the sprite's
// origin, so that the particle and the hull stand where the sprite does.
class WorldCharacters : public AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Walker", dvfmt::AnimWriter().Layer("Body").Sequence("Walk", 1).Tile("Body", 0, 0, kRed).Rect("Collision", {-10, -20, 10, 20}));
        m_data = Load("Walker");
        m_world = std::make_unique<TestWorldScene>();
    }
    void TearDown() override
    {
        m_characters.clear();
        m_world.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // A character at the point, initialised, for the caller to keep.
    std::unique_ptr<dvfw::PlatformerCharacter> MakeCharacter(dv::Real x, dv::Real y)
    {
        auto character = std::make_unique<dvfw::PlatformerCharacter>(*m_world->GetContextPool(), m_data.get());
        character->Init();
        Place(*character, x, y);
        return character;
    }
    // The same, kept by the fixture.
    dvfw::PlatformerCharacter& Character(dv::Real x, dv::Real y)
    {
        m_characters.push_back(MakeCharacter(x, y));
        return *m_characters.back();
    }
    // Sprite, particle and hull on the point, at rest.
    static void Place(dvfw::PlatformerCharacter& character, dv::Real x, dv::Real y)
    {
        character.SetPosition(dv::Vector3(x, y, dv::Real()));
        character.PrePhysics();
        character.KillVelocity();
    }

    std::unique_ptr<dv::TileAnimData>                        m_data;
    std::unique_ptr<TestWorldScene>                          m_world;
    std::vector<std::unique_ptr<dvfw::PlatformerCharacter>> m_characters;
};

}  // namespace dvtest
