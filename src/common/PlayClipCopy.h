#pragma once

#include <cstdint>
#include <string>

namespace game {

// Plays a streamed clip as a copy that the sound manager's category owns, so the caller keeps
// nothing; a missing sound manager or a full category plays nothing.
void PlayClipCopy(const std::string& clip, uint32_t category);

}  // namespace game
