#pragma once

#include "tests/support/SceneStage.h"

#include <string>

namespace dvtest {

// An activity's surroundings: the scene stage with the game's sound manager (its thirteen
// categories), a new save game and the learning logger. It hears what the audio service can
// play: a clip the test wrote no file for is not heard. An activity test shows its scene's view
// (Shown), sets m_pScene to it and plays it with the stage's verbs (SceneStage.h); a sprite or
// window that lives in an engine of the test's own sets m_pEngine.
class ActivityStage : public SceneStage {
protected:
    void SetUp() override;
    void TearDown() override;
    void CreateSoundManager() override;

    // Assets come from this title folder from here on (the asset kit's, say) instead of the
    // stage's own.
    static void UseTitleFolder(const std::string& folder);
};

}  // namespace dvtest
