/*
 * Keeps every player's grade and badge list in one process-wide map keyed by player id, behind one
 * mutex; a CPlayerProfile carries only the id it reads or writes.
 */
#include "tablet/PlayerProfile.h"

#include <map>
#include <mutex>

namespace Kro {

namespace {

struct Profile {
    // A profile created only by AddBadge keeps this default, so it reports kNoGrade just as a
    // player never seen does.
    int grade = CPlayerProfile::kNoGrade;
    std::vector<uint32_t> badges;
};

std::mutex s_lock;
std::map<tPlayerID, Profile> s_profiles;

}  // namespace

int CPlayerProfile::GetGrade() const
{
    std::lock_guard<std::mutex> hold(s_lock);
    // find never inserts, so asking about an unknown player leaves the map unchanged.
    const auto found = s_profiles.find(m_player);
    return found != s_profiles.end() ? found->second.grade : kNoGrade;
}

void CPlayerProfile::AddBadge(unsigned long badgeId)
{
    std::lock_guard<std::mutex> hold(s_lock);
    // operator[] creates the profile when it is missing; where long is wider than 32 bits, the
    // cast keeps only the id's low 32 bits.
    s_profiles[m_player].badges.push_back(static_cast<uint32_t>(badgeId));
}

void CPlayerProfile::SetGrade(tPlayerID player, int grade)
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_profiles[player].grade = grade;
}

std::vector<uint32_t> CPlayerProfile::AddedBadges(tPlayerID player)
{
    std::lock_guard<std::mutex> hold(s_lock);
    const auto found = s_profiles.find(player);
    // Returns the list by value, built under the lock.
    return found != s_profiles.end() ? found->second.badges : std::vector<uint32_t>();
}

void CPlayerProfile::Reset()
{
    std::lock_guard<std::mutex> hold(s_lock);
    s_profiles.clear();
}

}  // namespace Kro
