#pragma once

#include "engine/sound/Sound.h"

#include <string>

namespace dv {

// A compressed file (".ogg") that the audio service streams from storage. The file is looked up
// again at every Play, so a name missing from the asset folders may still be one of the
// tablet's built-in sounds.
class StreamingSound : public Sound {
public:
    StreamingSound();
    StreamingSound(const std::string& name, bool bind);
    ~StreamingSound() override = default;

    // Playback
    Sound* Copy() override;
    bool Play() override;
    // Stops the sound and takes the new name; a name not in the audio folders is only logged.
    virtual void Load(const std::string& name);

private:
    StreamingSound(const StreamingSound& other) = default;
};

}  // namespace dv
