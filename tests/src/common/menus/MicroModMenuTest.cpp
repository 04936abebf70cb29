/*
 * Checks the micro-mod menu: icons that show which modules are installed, touches that say a
 * module's clip, and the ways out. The fixture draws a backdrop with a back point and nine module
 * points in a 3 x 3 grid. It adds a 32 x 32 icon animation whose frame n stands for module n, plus
 * one dialogue clip per slot. Install adds packages to the temporary tablet and recreates the
 * download manager so the menu sees them.
 */
#include "src/common/menus/MicroModMenu.h"

#include "engine/core/DownloadManager.h"
#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/input/Controller.h"
#include "framework/ui/Button.h"
#include "tablet/DebugHox.h"
#include "tests/support/game/MenuStage.h"
#include "formats/MetaInfWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::HashString;
using Lines = std::vector<std::string>;
using Tovarin::Kessa::CDebugHox;

using dvtest::Spot;

const Spot kBackAt{"BackButton", 30, 220};
const char* const kModPoints[9] = {"Mod1", "Mod2", "Mod3", "Mod4", "Mod5",
                                   "Mod6", "Mod7", "Mod8", "Mod9"};

// Three columns 100 pixels apart and rows 60 apart; slot 4 is at x 60 + 100 * 1 = 160 and y 40 +
// 60 * 1 = 100.
Spot ModAt(int slot)
{
    return {kModPoints[slot], uint16_t(60 + 100 * (slot % 3)), uint16_t(40 + 60 * (slot / 3))};
}
// Slot 0 gives "KWOL0059b_eo.ogg" and slot 8 gives the letter 'j'.
std::string ModClip(int slot)
{
    return std::string("Dialogue/KWOL0059") + char('b' + slot) + "_eo.ogg";
}

// Nine module icons of 32 x 32 in a grid, frame n standing for module n, over the downloads of
// a temporary tablet.
class MicroModMenuTest : public dvtest::MenuStage {
protected:
    void SetUp() override
    {
        MenuStage::SetUp();
        std::vector<Spot> points = {kBackAt};
        for (int slot = 0; slot < 9; ++slot)
            points.push_back(ModAt(slot));
        Backdrop("M4_Background", {"Idle"}, points);
        Buttons({"BackButton"});
        dvfmt::AnimWriter mod;
        mod.Cell(16, 16).Layer("Body");
        // Both looks have nine frames of 2 x 2 tiles, 32 x 32 pixels with the origin at the
        // centre.
        for (const char* look : {"Downloaded", "Locked"})
            mod.Sequence(look, 9)
                .Tiles("Body", 0, 0, 2, 2, dvtest::kGreen)
                .Point("Origin", {16, 16})
                .Bounds({0, 0, 32, 32});
        AddAnim("M4_Mod", mod);
        for (int slot = 0; slot < 9; ++slot)
            m_sound.WriteOggTone(ModClip(slot), 440, 300, 8000);  // the name has its extension
        AddClips({"L_Vorn_BackSfx_6", "h_Vorn_HomeSfx_6", "h_Vorn_HintButtonSfx_6"}, 100);
    }

    void TearDown() override
    {
        // Destroyed before the base teardown, as Install leaves one created.
        dv::DownloadManager::Destroy();
        MenuStage::TearDown();
    }

    void Install(const std::vector<std::string>& keys) const
    {
        for (const std::string& key : keys)
            m_sound.Tablet().AddPackage(
                "pack-" + key,
                dvfmt::MetaInf().PackageId("DV-PACKAGE-0000-" + key).ShortName("Mod"));
        // Recreated so that it reads the packages just added.
        dv::DownloadManager::Destroy();
        dv::DownloadManager::Create();
    }
};

TEST_F(MicroModMenuTest,
       IconsShowTheInstalledModulesAndAKeyOutsideTheTableIsIgnoredWithOneDebugLine)
{
    Install({"000003", "000010"});
    CDebugHox::StartCapture();
    // Only the constructor runs while lines are captured, so the ignored line comes from reading
    // the downloads.
    game::MicroModMenu menu(nullptr, nullptr);
    const Lines ignored = Ignored(CDebugHox::StopCapture());
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_NE(ignored[0].find("download 000010 ignored"), std::string::npos) << ignored[0];
    for (uint8_t slot = 0; slot < 9; ++slot) {
        const dv::TileAnimation* icon = menu.GetIcon(slot);
        // Key 000003 lights slot 2, and every other slot, including the ignored key's, stays
        // "Locked".
        EXPECT_EQ(icon->GetLastSequenceHash(), HashString(slot == 2 ? "Downloaded" : "Locked"))
            << int(slot);
        // Each icon shows its slot's frame and stands at its slot's x.
        EXPECT_EQ(icon->GetCurrentFrame(), slot);
        EXPECT_EQ(icon->GetPosition().x, dv::Real(ModAt(slot).x));
    }
    EXPECT_STREQ(menu.GetBackButton()->GetState(), "Select");

    CDebugHox::StartCapture();
    // Slot 9 is past the nine icons, so it gives one ignored line and queues nothing.
    menu.SayMod(9);
    EXPECT_EQ(Ignored(CDebugHox::StopCapture()).size(), 1u);
    EXPECT_TRUE(menu.GetSequencer().IsEmpty());
}

TEST_F(MicroModMenuTest, TouchingAnIconSaysItsClipInsteadOfTheOneBeingSaidAndHintOnlyClicks)
{
    Install({"000001"});
    game::MicroModMenu menu(nullptr, nullptr);
    dvtest::SceneStage::Shown shown(menu);
    Step(2);
    EXPECT_TRUE(TakeHeard().empty()) << "the menu opens silently";
    Tap(ModAt(0));
    // Module clips play on category 7.
    EXPECT_TRUE(IsPlaying(7, ModClip(0)));
    Tap(ModAt(4));  // a locked module says its clip too
    // The second touch replaces the first clip instead of queueing after it.
    EXPECT_FALSE(IsPlaying(7, ModClip(0)));
    EXPECT_TRUE(IsPlaying(7, ModClip(4)));
    Press(dv::kButtonHint);
    EXPECT_EQ(TakeHeard(),
              (Lines{"7 " + ModClip(0), "7 " + ModClip(4), "7 h_Vorn_HintButtonSfx_6"}));
    EXPECT_TRUE(DoneCalls().empty());
}

TEST_F(MicroModMenuTest, ABHomeAndTheBackButtonLeaveWithReasonZeroAfterTheirClick)
{
    Install({});
    // Each way's input, with the touch spot used only when no buttons are given, and the click it
    // must play on category 8.
    const dvtest::WayOut ways[] = {
        {"A on the back button, selected from the start", dv::kButtonA, {}, "8 L_Vorn_BackSfx_6"},
        {"B", dv::kButtonB, {}, "8 L_Vorn_BackSfx_6"},
        {"Home", dv::kButtonMenu, {}, "8 h_Vorn_HomeSfx_6"},
        {"back button", 0, kBackAt, "8 L_Vorn_BackSfx_6"}};
    for (const dvtest::WayOut& way : ways) {
        // A new menu for each way, since taking a way out ends the scene.
        game::MicroModMenu menu(nullptr, nullptr);
        ExpectWayOut(menu, way, dvfw::ExitReason::eExit);
    }
}

}  // namespace
