#pragma once

#include "framework/scene/NisScene.h"
#include "src/common/GameSoundManager.h"

#include <cstdint>
#include <memory>

namespace dv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
}  // namespace dv

namespace game {

// Base of the game's cut-scenes: a framework cut-scene whose main animation is named after the
// scene, with the game's click on a skip and on the buttons a child tries while it plays.
// Derived scenes write their scripts in Play; each ends with SeqComplete.
class GameNisScene : public dvfw::NisScene {
public:
    // A sprite with data of its own, listed in a cut-scene's engine for its lifetime.
    class Sprite {
    public:
        // Held on frame 0 of heldSequence, at depth 1.0 (in front of the main animation).
        Sprite(const char* name, uint32_t heldSequence, dv::AnimationEngine& engine);
        ~Sprite();
        Sprite(const Sprite&) = delete;
        Sprite& operator=(const Sprite&) = delete;

        dv::TileAnimation* Get() const { return m_pAnimation.get(); }

    private:
        dv::AnimationEngine&               m_engine;
        std::unique_ptr<dv::TileAnimData>  m_pData;
        std::unique_ptr<dv::TileAnimation> m_pAnimation;
    };

    // The story wings that have records of their own.
    enum StoryWing : int32_t { kBlueWing = 0, kGreenWing, kMagentaWing, kOrangeWing, kYellowWing };

    explicit GameNisScene(const char* name);

    // dvfw::NisScene
    void Skip() override;
    bool HandleInput(dvfw::NisView& view) override;

    // Holds the main animation on frame 0 of the sequence, flips kept.
    void HoldMain(uint32_t sequenceHash);

    // Save: the records of the story wings and the mystery flag. Other wings read 0 and are never
    // written; a variant reads and is kept as 0 or 1.
    static bool IsStoryWing(int32_t wing) { return wing >= kBlueWing && wing <= kYellowWing; }
    static uint32_t SavedStep(int32_t wing);
    static uint32_t SavedVariant(int32_t wing);
    static void SaveVariant(int32_t wing, uint32_t variant);
    static bool MysteryIntroSeen();
    static void SetMysteryIntroSeen();

protected:
    // Sound categories of the scripts: narration, and the effects that go with the pictures.
    static constexpr uint32_t kNarrationCategory = GameSoundManager::kNarration;
    static constexpr uint32_t kEffectsCategory = 10;

    // The script's start: the sequencer emptied.
    void BeginScript();
    // Narration: the streamed clip in category 1, waited for.
    void SeqSay(const char* clip);
    // The main animation's sequence, not waited for.
    void SeqShow(const char* sequence);
};

}  // namespace game
