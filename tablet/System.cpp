/*
 * Holds the current player and the cheat switch as process-wide atomics, so every CSystem gives
 * the same answers, and Reset restores kDefaultPlayer with cheats off.
 */
#include "tablet/System.h"

#include <atomic>

namespace Kro {

namespace {

std::atomic<tPlayerID> s_player{CSystem::kDefaultPlayer};
std::atomic<bool> s_cheats{false};

}  // namespace

tPlayerID CSystem::GetCurrentPlayerID() const { return s_player; }
bool CSystem::AreCheatsEnabled() const { return s_cheats; }

void CSystem::SetCurrentPlayer(tPlayerID player) { s_player = player; }
void CSystem::SetCheatsEnabled(bool enabled) { s_cheats = enabled; }

void CSystem::Reset()
{
    s_player = kDefaultPlayer;
    s_cheats = false;
}

}  // namespace Kro
