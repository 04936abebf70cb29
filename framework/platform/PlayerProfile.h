#pragma once

#include "engine/core/NoCopy.h"
#include "framework/platform/TabletSystem.h"

#include <cstdint>
#include <memory>

namespace Kro {
class CPlayerProfile;
}  // namespace Kro

namespace dvfw {

// The framework's view of a player's profile on the tablet: made for one player, asked and
// let go, as the tablet's own profile object is.
class PlayerProfile : public dv::NoCopy {
public:
    explicit PlayerProfile(PlayerID player);
    ~PlayerProfile() override;

    // Grade: 0 to 8 are grades; the save game keeps the low byte, where 255 is no grade.
    int32_t GetGrade() const;

    // Badges: the profile is given the id at every award, also one it already holds.
    void AddBadge(uint32_t badgeId);

private:
    std::unique_ptr<Kro::CPlayerProfile> m_pProfile;
};

}  // namespace dvfw
