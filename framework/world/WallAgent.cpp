/*
 * The shared owner instances stay null until a level load creates them.
 */
#include "framework/world/WallAgent.h"

namespace dvfw {

WallAgent* WallAgent::s_wallInstance = nullptr;
LadderAgent* LadderAgent::s_ladderInstance = nullptr;
PassThroughAgent* PassThroughAgent::s_Instance = nullptr;

}  // namespace dvfw
