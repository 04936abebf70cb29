/*
 * Holds one tablet profile object for the player given at construction and forwards grade reads
 * and badge awards to it until it is destroyed.
 */
#include "framework/platform/PlayerProfile.h"

#include "tablet/PlayerProfile.h"

namespace dvfw {

PlayerProfile::PlayerProfile(PlayerID player) : m_pProfile(new Kro::CPlayerProfile(player)) {}

PlayerProfile::~PlayerProfile() = default;

int32_t PlayerProfile::GetGrade() const { return m_pProfile->GetGrade(); }

void PlayerProfile::AddBadge(uint32_t badgeId) { m_pProfile->AddBadge(badgeId); }

}  // namespace dvfw
