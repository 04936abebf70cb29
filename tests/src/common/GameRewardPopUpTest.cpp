#include "src/common/GameRewardPopUp.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/WindowManager.h"
#include "engine/sound/SoundManager.h"
#include "tests/support/game/GameStage.h"
#include "formats/AnimWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kBadgeSounds = 10;

// A reward pop-up open as an overlay over its art: "Badge" six frames long with the text point
// moving along, a badge text of 26 frames, a level-up text; the badge sound is a short tone.
class GameRewardPopUpTest : public dvtest::GameStage {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        std::vector<dvfmt::AnimWriter::PointEntry> textPoints;
        for (int16_t f = 0; f < 6; ++f)
            textPoints.push_back({int16_t(100 + 2 * f), int16_t(50 + f)});
        AddAnim("RewardPopUp", dvfmt::AnimWriter()
                                   .Layer("Body")
                                   .Sequence("Badge", 6)
                                   .Tile("Body", 0, 0, dvtest::kBlue)
                                   .Points("BadgeText", textPoints));
        AddAnim("RewardPopUpText",
                dvfmt::AnimWriter().Layer("Body").Sequence("Achieved", 26).Tile("Body", 0, 0, dvtest::kRed).Point("Origin", {4, 4}));
        AddAnim("LevelUpText",
                dvfmt::AnimWriter().Layer("Body").Sequence("Achieved", 1).Tile("Body", 0, 0, dvtest::kGreen).Point("Origin", {4, 4}));
        m_sound.WriteOggTone("h_Vorn_BadgeSfx_6.ogg", 900, 100, 8000);
        Boot();
        m_popUp = std::make_unique<game::GameRewardPopUp>();
        dv::WindowManager::Get()->OpenWindow(m_popUp.get(), true);
    }

    void TearDown() override
    {
        dv::WindowManager::Get()->CloseWindow(m_popUp.get());
        m_popUp.reset();
        GameStage::TearDown();
    }

    // What one frame shows: the badge text's frame, or -1 while it is hidden; whether a badge
    // sound plays.
    struct Shown {
        int32_t text;
        bool    sound;
    };
    Shown Look() const
    {
        const dv::TileAnimation* text = m_popUp->GetBadgeText();
        return {text->GetVisible() ? int32_t(text->GetCurrentFrame()) : -1,
                dv::SoundManager::sm_pInstance->IsPlaying(kBadgeSounds)};
    }

    std::unique_ptr<game::GameRewardPopUp> m_popUp;
};

TEST_F(GameRewardPopUpTest, ABadgeShowsItsFrameWhileTheBackgroundPlaysThenHides)
{
    EXPECT_FALSE(m_popUp->IsNotificationShowing());
    EXPECT_EQ(Look().text, -1);
    m_popUp->ShowBadge(7);
    EXPECT_TRUE(m_popUp->IsNotificationShowing());
    bool seen = false;
    for (int i = 0; i < 60 && m_popUp->IsNotificationShowing(); ++i) {
        Step();
        const Shown shown = Look();
        if (shown.text == -1)
            continue;
        seen = true;
        EXPECT_EQ(shown.text, 7);
        EXPECT_EQ(m_popUp->GetBackground()->GetLastSequenceHash(), dv::HashString("Badge"));
        // The text rides on the background's point of the frame shown.
        const dv::TileAnimation* background = m_popUp->GetBackground();
        const dv::Vector3 point = background->GetPoint(dv::HashString("BadgeText"), -1, dv::AnimFile::kCurrentSequence);
        EXPECT_EQ(m_popUp->GetBadgeText()->GetPosition().x, point.x);
        EXPECT_EQ(m_popUp->GetBadgeText()->GetPosition().y, point.y);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(m_popUp->GetBackground()->IsAnimEnded());
    Step(2);  // the sequencer hears of the end, then hides the text
    EXPECT_EQ(Look().text, -1);
    EXPECT_FALSE(m_popUp->IsNotificationShowing());
}

TEST_F(GameRewardPopUpTest, TwoBadgesInOneFrameShowOneAfterTheOtherEachWithItsSound)
{
    m_popUp->ShowBadge(7);
    m_popUp->ShowBadge(9);
    std::vector<int32_t> texts;  // each text shown, in order
    int                  soundStarts = 0;
    Shown                last{-1, false};
    for (int i = 0; i < 120; ++i) {
        Step();
        const Shown shown = Look();
        if (shown.text != -1 && shown.text != last.text)
            texts.push_back(shown.text);
        if (shown.sound && !last.sound)
            ++soundStarts;
        last = shown;
    }
    EXPECT_EQ(texts, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(soundStarts, 2);
    EXPECT_FALSE(m_popUp->IsNotificationShowing());
}

}  // namespace
