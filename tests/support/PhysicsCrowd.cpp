/*
 * Builds a reproducible crowd of hulls. It makes three pools with four interaction pairs, then
 * count solids whose places, sizes and drifts come from a std::mt19937 with a fixed seed, so every
 * run gets the same scene. Each solid and its Shape description are pushed at the same index of
 * two parallel vectors. Wrap is called between steps to keep particles inside the width x height
 * area.
 */
#include "tests/support/PhysicsCrowd.h"

#include "engine/core/Hash.h"

#include <cmath>
#include <random>

namespace dvtest {

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;

// The base screen; the area is this size times scaleX and scaleY.
constexpr double kScreenWidth = 320;
constexpr double kScreenHeight = 240;

const char* const kPoolNames[Crowd::kPools] = {"Bodies", "Walls", "Pickups"};

}  // namespace

// For count 2000, the default gives scaleX 4 and scaleY 1 (1280 x 240), while square gives 2 and 2
// (640 x 480). scaleY and width read scaleX, which works only because members initialise in
// declaration order and scaleX is declared before them.
Crowd::Crowd(int count, bool ySort, dv::InteractionType::eInteractionType type, bool square)
    : world(static_cast<uint32_t>(count)),
      scaleX(square ? std::sqrt(double(count) / kScreenHulls) : double(count) / kScreenHulls),
      scaleY(square ? scaleX : 1.0),
      width(Real(kScreenWidth * scaleX)),
      height(Real(kScreenHeight * scaleY))
{
    dv::CollisionPool* pools[kPools];
    for (int p = 0; p < kPools; ++p)
        pools[p] = world.pools.AddDefinition(kPoolNames[p], 0, ySort);
    // Sets the pairs Bodies-Bodies, Bodies-Walls, Pickups-Bodies and Walls-Pickups; no other pair
    // gets an interaction here.
    const auto interact = [&](int a, int b) {
        world.pools.SetInteraction(dv::HashString(kPoolNames[a]), dv::HashString(kPoolNames[b]), type);
    };
    interact(0, 0);
    interact(0, 1);
    interact(2, 0);
    interact(1, 2);

    std::mt19937 random(500);
    // whole(lo, hi) draws an integer in [lo, hi] inclusive, so whole(-1, 1) gives -1, 0 or 1.
    const auto whole = [&](int lo, int hi) { return Real(lo + static_cast<int>(random() % uint32_t(hi - lo + 1))); };
    for (int i = 0; i < count; ++i) {
        // Positions come in steps of 1/10000 of the area's width and height.
        const Real x = Real(static_cast<double>(random() % 10000) / 10000.0 * kScreenWidth * scaleX);
        const Real y = Real(static_cast<double>(random() % 10000) / 10000.0 * kScreenHeight * scaleY);
        std::unique_ptr<Solid> solid;
        // The pool cycles through i % 3 and the kind through i % 4, so any 12 consecutive solids
        // cover every kind in every pool.
        Shape shape{Shape::kCircle, Real(), Real(), i % kPools};
        switch (i % 4) {
        case 0: {
            const Real radius = whole(3, 8);
            solid = MakeCircle(x, y, radius);
            shape.width = shape.height = radius + radius;
            break;
        }
        case 1:
            shape.kind = Shape::kRectangle;
            shape.width = whole(4, 14);
            shape.height = whole(4, 14);
            solid = MakeRectangle(x, y, shape.width, shape.height);
            break;
        case 2: {
            const Real half = whole(2, 6);
            solid = MakeSquare(x, y, half);
            shape.kind = Shape::kSquare;
            shape.width = shape.height = half + half;
            break;
        }
        default: {
            const Real dx = whole(4, 10);
            const Real dy = whole(0, 6);
            shape.kind = Shape::kTumble;
            shape.width = whole(3, 6);
            shape.height = whole(2, 4);
            solid = MakeTumble(Vector2(x, y), Vector2(x + dx, y + dy), shape.width, shape.height);
            break;
        }
        }
        // One draw at a time: the order in which a call's arguments are evaluated is the compiler's.
        for (dv::Particle* particle : {&solid->first, &solid->second}) {
            const Real vx = whole(-1, 1);
            const Real vy = whole(-1, 1);
            // A previous position one step behind sets the Verlet velocity to (vx, vy, 0).
            particle->m_previousPosition = particle->m_position - Vector3(vx, vy, Real());
        }
        world.engine.AddParticle(&solid->first);
        // Only the tumble rides on its second particle, so only its second particle joins the
        // engine.
        if (i % 4 == 3)
            world.engine.AddParticle(&solid->second);
        pools[shape.pool]->addHull(solid->hull.get());
        solids.push_back(std::move(solid));
        shapes.push_back(shape);
    }
}

void Crowd::Wrap()
{
    // A particle past an edge moves by a whole width or height, and its previous position moves
    // with it so the velocity holds. At x = -2 with width 320 it goes to 318.
    for (dv::Particle* particle : world.engine.GetParticles()) {
        Vector3 shift;
        if (particle->m_position.x < Real())
            shift.x = width;
        else if (width < particle->m_position.x)
            shift.x = -width;
        if (particle->m_position.y < Real())
            shift.y = height;
        else if (height < particle->m_position.y)
            shift.y = -height;
        particle->m_position += shift;
        particle->m_previousPosition += shift;
    }
}

}  // namespace dvtest
