#pragma once

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>

namespace dv {

struct Particle;

// Ties two particles together. The physics engine resolves every constraint in each solver
// iteration, before the collisions; a constraint moves positions directly, so its correction
// changes the particles' velocities too. Owners delete their constraints.
class AbstractConstraint {
public:
    AbstractConstraint(Particle& a, Particle& b, Real stiffness);
    virtual ~AbstractConstraint() = default;

    // Solving
    virtual void resolve() {}

    // Debug drawing: nothing unless a kind draws itself.
    virtual void Draw(const Vector2& /*offset*/, uint32_t /*colour*/) {}

    // Queries: false when the two particles coincide in x and y.
    bool checkForIllegalParticlesLocation() const;
    Particle& GetParticleA() const { return *m_pParticleA; }
    Particle& GetParticleB() const { return *m_pParticleB; }
    Real GetStiffness() const { return m_stiffness; }

protected:
    // The order of the products in a mass share; the kinds differ in rounding only.
    enum class ShareOrder { CorrectionFirst, MassFirst };

    // Moves B by +c and A by -c: all of it to the free one when the other is fixed, else shared
    // by mass so that the lighter one moves more.
    void Share(const Vector3& c, ShareOrder order);
    void DrawLine(uint32_t colour) const;

    Real      m_stiffness;
    Particle* m_pParticleA;
    Particle* m_pParticleB;
};

}  // namespace dv
