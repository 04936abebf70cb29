#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

// A point moved by position Verlet: its velocity is its position minus its previous position.
// Hulls ride on particles, constraints tie them together and agents copy their positions in and
// out around each physics step. A plain record: its owner sets every field.
struct Particle {
    Vector3 m_lastFreePosition;       // where it was at the end of its last iteration without contact
    Vector3 m_previousPosition;       // one step ago; set equal to m_position when placing
    Vector3 m_acceleration;           // for the next step; cleared by every update
    Real    m_mass = kRealOne;        // collision resolution and constraints
    Real    m_inverseMass = kRealOne; // scales the engine's global force
    uint8_t m_fixed = false;          // never moves
    uint8_t m_moved = true;           // x or y changed: the pools project its hulls again
    uint8_t m_holdX = false;          // takes no horizontal push from contacts and constraints
    Vector3 m_position;               // z is the drawing depth

    // One Verlet step. Only a change in x or y sets m_moved; nothing here clears it.
    void update(Real timeStepSquared, Real drag);

    // Moves by the offset, setting m_moved when x or y changed.
    void moveBy(const Vector3& offset);

    // Debug drawing: one point at the position; the offset is not used.
    void Draw(const Vector2& offset, uint32_t colour) const;
};

}  // namespace dv
