#pragma once

#include "tests/support/AnimFixture.h"
#include "framework/scene/BadgeManager.h"
#include "tests/support/SceneStage.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dv {
class Sound;
}

namespace dvtest {

// A game menu's surroundings: the scene stage with the game's menu sound categories (1
// narration, 7 and 8 clicks, 10 effects), the game's debug settings, a badge table, and a log
// of every clip that starts, as "category name", in order.
class MenuTestStage : public SceneStage {
public:
    static constexpr uint16_t kButtonWidth = 32;
    static constexpr uint16_t kButtonHeight = 16;

protected:
    using PointEntry = AnimFixture::PointEntry;
    using Points = std::vector<std::pair<std::string, PointEntry>>;

    void SetUp() override;
    void TearDown() override;

    // A frame of the title's loop, then the clips that started in it are logged.
    void Step(uint32_t ms = kFrameMs);
    void Steps(int count);
    // Steps until the predicate holds or the frames run out; true when it held.
    template <typename Predicate>
    bool StepUntil(Predicate done, int frames = 600)
    {
        for (int i = 0; i < frames && !done(); ++i)
            Step();
        return done();
    }
    void Tap(uint32_t bits);
    void Touch(int16_t x, int16_t y);
    void Touch(const PointEntry& at) { Touch(at.x, at.y); }

    // Art: a full-screen background with the sequences, each carrying the points; a 32 x 16
    // button (every state look the menus use, its "Origin" centred, "Hotspot0" over all).
    void AddBackground(const std::string& name, const std::vector<std::string>& sequences, const Points& points) const;
    void AddButton(const std::string& name) const;
    // Clips: a tone of the length, in the title's audio folder.
    void AddClip(const std::string& name, uint32_t ms = 100) const;
    void AddClips(const std::vector<std::string>& names, uint32_t ms = 100) const;

    // Badges 0 to 25 with the held ones set, handed to the badge manager.
    void HoldBadges(const std::set<uint32_t>& held);

    // The clips started so far, and those since the last call.
    const std::vector<std::string>& Played() const { return m_played; }
    std::vector<std::string> TakePlayed();
    bool IsPlaying(const std::string& entry) const;
    // The debug lines among these that report something ignored.
    static std::vector<std::string> Ignored(const std::vector<std::string>& lines);
    const std::vector<RecordingSceneManager::Done>& DoneCalls() const { return m_scenes->m_done; }

private:
    void LogNewSounds();

    std::vector<std::string>              m_played;
    size_t                                m_taken = 0;
    std::map<const dv::Sound*, std::string> m_listed;  // listed at the end of the last frame
    dvfw::BadgeManager::Badge               m_badges[26] = {};  // the manager keeps pointing here
};

}  // namespace dvtest
