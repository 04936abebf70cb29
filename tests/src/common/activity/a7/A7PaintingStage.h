#pragma once

#include "engine/input/Controller.h"
#include "src/common/GameSceneManager.h"
#include "src/common/activity/a7/A7PaintingScene.h"
#include "tablet/AtomicFile.h"
#include "tablet/ButtonHox.h"
#include "tests/support/game/GameStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace a7test {

// The game stage of the art studio's painting scenes, with the interruptions of a held stroke
// that each scene's interruption test plays, one case a row.
class PaintingStage : public dvtest::GameStage {
protected:
    enum Interruption { kHint, kSavePromptB, kSavePromptHome, kPauseButton };
    // A stroke along y, held when the interruption comes.
    struct HeldStroke {
        const char*  name;
        Interruption interruption;
        bool         letGo;  // the touch let go while the interruption lasts
        uint16_t     y;
        // The hint's lock follows a stroke; a touch let go under it, a prompt and the pause
        // button end it.
        bool Ends() const { return interruption != kHint || letGo; }
        bool Prompts() const
        {
            return interruption == kSavePromptB || interruption == kSavePromptHome;
        }
    };
    static constexpr HeldStroke kHeldStrokes[] = {
        {"hint, held through", kHint, false, 40},
        {"hint, let go under it", kHint, true, 70},
        {"B's save prompt", kSavePromptB, false, 100},
        {"Home's save prompt, let go under it", kSavePromptHome, true, 130},
        {"pause button", kPauseButton, false, 160},
    };

    // The save file's byte of a badge's flag.
    static uint32_t BadgeOffset(int badge) { return 392 + uint32_t(badge); }
    // Takes a badge back from the badge manager and the save, so that a test sees it earned again.
    void TakeBadgeBack(int badge)
    {
        m_badges[badge].m_awarded = false;
        Record().framework.badge[badge] = 0;
    }

    // The ways a picture's write fails, each armed just before the write.
    struct WriteFailure {
        const char* name;
        void (*arm)(const std::string& picture);
    };
    static constexpr WriteFailure kWriteFailures[] = {
        {"the folder takes no new file", [](const std::string&) { AtomicFileFailNextOpen(); }},
        {"a full card", [](const std::string&) { AtomicFileFailNextWrite(1000); }},
        {"a folder at the picture's path",
         [](const std::string& picture) {
             std::filesystem::remove(picture);
             std::filesystem::create_directory(picture);
         }},
    };

    // The interruption, then the touch let go when the case says so.
    void Interrupt(const HeldStroke& c)
    {
        switch (c.interruption) {
        case kHint: Press(dv::kButtonHint); break;
        case kSavePromptB: Press(dv::kButtonB); break;
        case kSavePromptHome:
            // The button, then the title's answer to it.
            Press(dv::kButtonMenu);
            Manager().SavePrompt();
            break;
        case kPauseButton: Press(dv::kButtonPause); break;
        }
        if (c.letGo) {
            TouchUp();
            Step();
        }
    }

    // Steps until the interruption is over: the hint spoken, the prompt answered yes (up selects
    // yes, or keeps it), which opens the save pop-up. False when it never is.
    bool EndInterruption(const HeldStroke& c, const game::A7PaintingScene& scene)
    {
        if (c.Prompts()) {
            if (!Manager().IsSavePopUpOpen())
                return false;
            Press(dv::kButtonUp);
            Press(dv::kButtonA);
        }
        return StepUntil([&] { return !scene.IsInputLocked() && !scene.IsPaused(); }, 300);
    }

    // The stroke, its loop and the panel's drawing mode, all down or all up.
    static void ExpectStroke(const game::A7PaintingScene& scene, bool down)
    {
        EXPECT_EQ(scene.IsStrokeDown(), down);
        EXPECT_EQ(scene.GetDrawingLoop().GetVolume(), down ? 100u : 0u);
        EXPECT_EQ(Tovarin::Kessa::CButtonHox::GetLastTouchMode(),
                  down ? Tovarin::Kessa::kTouchModeDrawing : Tovarin::Kessa::kTouchModeNormal);
    }
};

}  // namespace a7test
