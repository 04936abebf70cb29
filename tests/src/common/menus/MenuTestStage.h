#pragma once

#include "framework/scene/BadgeManager.h"
#include "tests/src/common/menus/MenuStage.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dvtest {

// A way out of a menu: buttons tapped, or with none a touch on the spot, and the click it gives
// as "category clip".
struct WayOut {
    const char* how;
    uint32_t buttons;
    Spot touch;
    const char* click;
};

// The menu stage for menus that hit-test their own sprites pixel by pixel: each step draws the
// windows as the title does, since a sprite is hit only on the frame it drew last. It also hands
// the badge manager a table and notes clips as "category clip".
class MenuTestStage : public MenuStage {
protected:
    void SetUp() override;
    void TearDown() override;

    // A frame of the title's loop, drawn.
    void Step(uint32_t ms = kFrameMs);
    void Steps(int count);
    // Steps until the condition holds, at most the frames given; true when it held.
    template <typename Condition>
    bool StepUntil(Condition condition, int frames = 600)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Step();
        return condition();
    }
    // A touch or buttons for one step, let go in the next.
    void Touch(int16_t x, int16_t y);
    void Touch(const Spot& spot) { Touch(int16_t(spot.x), int16_t(spot.y)); }
    void Press(const Spot& spot) { SceneStage::Press(spot.x, spot.y); }
    void Tap(uint32_t bits);

    // Art: a full-screen background with each sequence carrying the points, and buttons with the
    // story's "Solved" looks besides ButtonArt's.
    void Backdrop(const std::string& name, const std::vector<std::string>& sequences,
                  const std::vector<Spot>& points) const;
    void SolvableButtons(const std::vector<std::string>& names) const;

    // Shows the menu, lets it open for the frames given, takes the way out and checks one end
    // of the scene with the reason, after that click alone.
    void ExpectWayOut(dvfw::Menu& menu, const WayOut& way, uint32_t reason, int openingFrames = 1);

    // Badges 0 to 25, those given held, handed to the badge manager.
    void HoldBadges(const std::set<uint32_t>& held);

    // Clips heard since the last call, as "category clip".
    std::vector<std::string> TakeHeard();
    static bool IsPlaying(uint32_t category, const std::string& clip);
    // The debug lines among these that report something ignored.
    static std::vector<std::string> Ignored(const std::vector<std::string>& lines);

private:
    size_t m_taken = 0;
    dvfw::BadgeManager::Badge m_badges[26] = {};  // the manager keeps pointing here
};

}  // namespace dvtest
