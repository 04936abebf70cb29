#pragma once

#include "engine/physics/CollisionInfo.h"
#include "tests/support/PhysicsWorld.h"

#include <memory>
#include <vector>

namespace dvtest {

// A scene's physics at work, shared by the physics benchmark and the tests that hold its results:
// hulls of four kinds (circles, rectangles, square polygons and tumbling rectangles) scattered at
// random, each drifting by up to one pixel a step, in three pools ("Bodies", "Walls", "Pickups")
// with self and cross interactions of one type. At the density of 500 hulls on the 320 x 240
// screen; more hulls widen the area, one screen high as side-scrolling levels are ("wide"), or
// grow it both ways ("square").
struct Crowd {
    static constexpr int kPools = 3;
    static constexpr int kScreenHulls = 500;

    // What each hull is, for a copy of the crowd in another engine. Sizes are whole pixels.
    struct Shape {
        enum Kind { kCircle, kRectangle, kSquare, kTumble };
        Kind     kind;
        dv::Real width;   // the diameter of a circle, the side of a square, the length of a tumble
        dv::Real height;  // its width for a tumble
        int      pool;
    };

    Crowd(int count, bool ySort, dv::InteractionType::eInteractionType type, bool square = false);

    // Particles leaving the area come back on the other side, keeping their velocity.
    void Wrap();

    PhysicsWorld                        world;
    double                              scaleX;
    double                              scaleY;
    dv::Real                            width;
    dv::Real                            height;
    std::vector<std::unique_ptr<Solid>> solids;
    std::vector<Shape>                  shapes;  // one for each solid
};

}  // namespace dvtest
