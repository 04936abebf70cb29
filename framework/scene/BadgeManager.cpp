#include "framework/scene/BadgeManager.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Settings.h"

namespace dvfw {

BadgeManager* BadgeManager::sm_pInstance = nullptr;

namespace {

// Read at every use: the setting may be switched while the game runs.
bool AwardAllBadges()
{
    return dv::Settings::s_pSettings != nullptr && dv::Settings::s_pSettings->GetBoolValue("Award All Badges");
}

}  // namespace

void BadgeManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new BadgeManager();
}

void BadgeManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void BadgeManager::SetBadges(Badge* badges, unsigned long count)
{
    if (badges == nullptr && count != 0) {
        dv::AutomationPrintf("BadgeManager: no table for %lu badges", count);
        count = 0;
    }
    m_pBadges = badges;
    m_numBadges = static_cast<uint32_t>(count);
    for (uint32_t i = 0; i < m_numBadges; ++i) {
        if (AwardAllBadges() || m_pBadges[i].m_awarded)
            ++m_numAwarded;
    }
}

void BadgeManager::AwardBadge(unsigned long index)
{
    if (index >= m_numBadges) {
        dv::AutomationPrintf("BadgeManager: no badge %lu of %u", index, m_numBadges);
        return;
    }
    Badge& badge = m_pBadges[index];
    // The tablet hears of every award; what it does with one it holds is its affair.
    AwardBadge(index, badge.m_platformId);
    if (AwardAllBadges() || badge.m_awarded)
        return;
    badge.m_awarded = true;
    ++m_numAwarded;
}

void BadgeManager::AwardAchievement(unsigned long platformId) { AddToCurrentProfile(platformId); }

bool BadgeManager::IsAwarded(unsigned long index) const
{
    if (AwardAllBadges())
        return true;
    return index < m_numBadges && m_pBadges[index].m_awarded;
}

}  // namespace dvfw
