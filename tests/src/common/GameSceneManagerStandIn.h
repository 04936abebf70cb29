#pragma once

#include <string>
#include <vector>

namespace dvtest {

// Until the game's scene manager joins this build, a stand-in with the framework's scene flow
// takes its place; it notes the prompts asked of it ("exit", "save", "leave").
std::vector<std::string>& StandInPrompts();

}  // namespace dvtest
