/*
 * Shows reward notifications with a background tile animation and two text animations, all kept in
 * a private animation engine and driven by a sequencer. Each Show call queues one script: it may
 * hold the text on a frame, then shows the text, streams a sound, plays the background's Badge
 * sequence and hides the text again. Update advances the sequencer and then the engine, moves both
 * texts to the background's BadgeText point and lowers the showing flag once the queue is drained.
 * The destructor empties the sequencer before it removes and deletes the animations it owns.
 */
#include "src/common/GameRewardPopUp.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "src/common/ShellClips.h"

#include <GLES/gl.h>

namespace game {

namespace {

// Hashed at compile time; these must match the sequence and point names in the animation files
// loaded below.
constexpr uint32_t kBadge = dv::HashString("Badge");
constexpr uint32_t kAchieved = dv::HashString("Achieved");
constexpr uint32_t kBadgeTextPoint = dv::HashString("BadgeText");
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kRewardCategory = 10;
constexpr uint32_t kPriority = 50;
// A frame of -1 skips the hold, so the text keeps its current frame; ShowLevelUp passes it.
constexpr int32_t kNoHold = -1;

}  // namespace

GameRewardPopUp::GameRewardPopUp()
{
    m_pBackgroundData = new dv::TileAnimData("RewardPopUp", false, false);
    m_pBackground = new dv::TileAnimation(m_pBackgroundData);
    m_pBackground->SetPosition(dv::Vector3(dv::Real(), dv::Real(), dv::Real(1)));
    m_engine.AddAnimation(m_pBackground);
    // Holding Badge makes it the current sequence, and MakeText reads the BadgeText point from
    // that sequence, so this hold must come before the texts are made.
    m_pBackground->Hold(kBadge, 0, false, false);
    m_pBadgeText = MakeText("RewardPopUpText", m_pBadgeTextData);
    m_pLevelUpText = MakeText("LevelUpText", m_pLevelUpData);
    m_sequencer.Empty();
}

GameRewardPopUp::~GameRewardPopUp()
{
    // Started items hold the animations: they go first.
    m_sequencer.Empty();
    // Each animation is removed from the engine before any delete, so the engine holds no pointer
    // to a freed animation.
    for (dv::TileAnimation* animation : {m_pBackground, m_pBadgeText, m_pLevelUpText})
        m_engine.RemoveAnimation(animation);
    delete m_pBackground;
    delete m_pBackgroundData;
    delete m_pBadgeText;
    delete m_pBadgeTextData;
    delete m_pLevelUpText;
    delete m_pLevelUpData;
}

dv::TileAnimation* GameRewardPopUp::MakeText(const char* name, dv::TileAnimData*& data)
{
    // The new data goes out through the reference into the caller's owned member, which the
    // destructor deletes.
    data = new dv::TileAnimData(name, false, false);
    auto* text = new dv::TileAnimation(data);
    text->SetPosition(dv::Vector3());
    text->SetAnchor(kOrigin);
    const dv::Vector3 at = m_pBackground->GetPoint(kBadgeTextPoint, -1, dv::AnimFile::kCurrentSequence);
    text->SetPosition(dv::Vector3(at.x, at.y, dv::Real()));
    m_engine.AddAnimation(text);
    text->Hold(kAchieved, 0, false, false);
    // Texts start hidden; only a queued script makes one visible.
    text->SetVisible(false);
    return text;
}

void GameRewardPopUp::QueueNotification(dv::TileAnimation* text, const char* sound, int32_t frame)
{
    // The badge's frame is held before the text shows, so that it never shows the last badge.
    dvfw::SeqScript script(m_sequencer);
    // ShowBadge passes the badge number as the Achieved frame: badge 7 holds frame 7.
    if (frame != kNoHold)
        script.Hold(text, kAchieved, frame);
    script.CallWith<&dv::Animation::SetVisible>(text, true)
        .StreamingSound(sound, true, kRewardCategory, kPriority)
        .Anim(m_pBackground, kBadge, false)
        .CallWith<&dv::Animation::SetVisible>(text, false);
    // Raised when the script is queued. Update lowers it only when the background has ended and
    // the sequencer is empty, so a second queued notification keeps it raised.
    m_showing = true;
}

void GameRewardPopUp::ShowBadge(uint8_t badge)
{
    QueueNotification(m_pBadgeText, ShellClip::kBadge, badge);
}

void GameRewardPopUp::ShowLevelUp()
{
    QueueNotification(m_pLevelUpText, ShellClip::kLevelUp, kNoHold);
}

bool GameRewardPopUp::IsNotificationShowing() const
{
    return m_showing && !m_pBackground->IsAnimEnded();
}

void GameRewardPopUp::PlaceTexts()
{
    // The texts ride along with the background's animation.
    const dv::Vector3 at = m_pBackground->GetPoint(kBadgeTextPoint, -1, dv::AnimFile::kCurrentSequence);
    const dv::Vector3 place(at.x, at.y, dv::Real());
    m_pBadgeText->SetPosition(place);
    m_pLevelUpText->SetPosition(place);
}

void GameRewardPopUp::Update(uint32_t ms)
{
    // The sequencer runs before the engine, and the texts are placed after it, so they follow the
    // background's frame for this tick.
    m_sequencer.Update(ms);
    m_engine.Update(ms);
    PlaceTexts();
    // A queued notification starts on the background's end of the one before.
    if (m_showing && m_pBackground->IsAnimEnded() && m_sequencer.IsEmpty())
        m_showing = false;
}

void GameRewardPopUp::Draw()
{
    // The model-view matrix is pushed and popped around the engine's draw, so the caller's matrix
    // is left unchanged.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    m_engine.Draw();
    glPopMatrix();
}

}  // namespace game
