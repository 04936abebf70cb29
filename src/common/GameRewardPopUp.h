#pragma once

#include "engine/graphics/AnimationEngine.h"
#include "engine/graphics/Window.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>

namespace dv {
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace game {

// The notification of an earned badge: the background plays its "Badge" sequence once while a
// text on its "BadgeText" point shows which badge (one frame per badge), with a sound.
// Notifications queue behind each other. It takes no input.
class GameRewardPopUp : public dv::Window {
public:
    GameRewardPopUp();
    ~GameRewardPopUp() override;

    // Notifications
    void ShowBadge(uint8_t badge);
    void ShowLevelUp();
    // Started and the background's sequence not yet ended.
    bool IsNotificationShowing() const;

    // dv::Window
    void Update(uint32_t ms) override;
    void Draw() override;

    // Queries
    dv::TileAnimation* GetBackground() const { return m_pBackground; }
    dv::TileAnimation* GetBadgeText() const { return m_pBadgeText; }
    dv::TileAnimation* GetLevelUpText() const { return m_pLevelUpText; }

private:
    dv::TileAnimation* MakeText(const char* name, dv::TileAnimData*& data);
    void QueueNotification(dv::TileAnimation* text, const char* sound, int32_t frame);
    void PlaceTexts();

    dv::AnimationEngine m_engine;
    dv::TileAnimData*   m_pBackgroundData = nullptr;  // owned
    dv::TileAnimation*  m_pBackground = nullptr;      // owned
    dv::TileAnimData*   m_pBadgeTextData = nullptr;   // owned
    dv::TileAnimation*  m_pBadgeText = nullptr;       // owned
    dv::TileAnimData*   m_pLevelUpData = nullptr;     // owned
    dv::TileAnimation*  m_pLevelUpText = nullptr;     // owned
    dvfw::Sequencer     m_sequencer;
    bool                m_showing = false;
};

}  // namespace game
