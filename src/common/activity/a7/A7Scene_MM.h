#pragma once

#include "engine/core/Vector2.h"
#include "engine/sound/MemorySound.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/PieceMask.h"
#include "src/common/activity/a7/A7Dialogue.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a7/A7QuestionManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dv {
class TileAnimation;
}

namespace dvfw {
class Button;
}

namespace game {

// The melody maker (scene 22): one of five pictures divided into regions and a row of notes,
// five colours, white and a new picture. Painting a region with a colour makes that colour's
// music stem audible; white clears a region. The picture's six stems (a base and one per
// colour) play together from the moment it is shown, looped, and a colour is switched only
// through its stem's volume, so that the six stay in step. They play outside the sound
// manager: the scene pauses them with itself and registers them to be paused while the
// application is suspended. The first entry plays a scripted tutorial with input locked.
class A7Scene_MM : public GameActivityScene {
public:
    // Colours by note: red, orange, yellow, green, blue; then white and the new picture.
    static constexpr int32_t kColorCount = 5;
    static constexpr int32_t kWhite = 5;
    static constexpr int32_t kNewPicture = 6;
    static constexpr int32_t kNoteCount = 7;

    // Script ids: cut by the next touch or button, and the picture page's clip.
    enum eItemId : uint32_t { kItemPlain = 0, kItemCut = 1, kItemPageClip = 2 };

    // A colour's narration when its stem turns on and off.
    struct colourSounds {
        std::string on;
        std::string off;
    };

    explicit A7Scene_MM(bool firstVisit);
    ~A7Scene_MM() override;

    // Life
    void Enter() override;
    void Update(uint32_t ms) override;
    void Pause() override;
    void Resume() override;

    // Input: every touch holds the reminder until it ends.
    void StylusDown(dv::Vector2 point) override;
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    void PressedHint() override;

    // Pictures
    void setupImageSelect();
    void cleanupImageButtons();
    void ResetImagePage();
    void selectImage(int picture);
    void cleanupImage();
    void updateNoteButtons();

    // Stems: a colour 0 to 4 audible (100) or silent (0); any other value does nothing.
    void StartTrack(int colour);
    void StopTrack(int colour);

    // The inactivity reminder, queued on the script: the picture page's clip with its buttons
    // prompting while the page is open, else the melody maker's.
    void PlayReminder();

    // Tutorial
    void setupIntro();
    // The clip of an "audio" event, after its effect on the stems; empty for an unknown value.
    std::string ProcessCallback(uint32_t value);
    void CleanupTutorial();

    // Queries
    int32_t GetSelectedColour() const { return m_selectedColour; }
    const std::vector<Sprite>& GetRegions() const { return m_regions; }
    const Buttons& GetPictureButtons() const { return m_pictureButtons; }
    dv::TileAnimation* GetNote(int32_t index) const
    {
        return index >= 0 && index < kNoteCount ? m_notes[index].get() : nullptr;
    }
    const dv::MemorySound& GetColourStem(int32_t colour) const { return m_colourStems[colour]; }
    const dv::MemorySound& GetBaseStem() const { return m_baseStem; }
    dv::TileAnimation* GetTutorial() const { return m_tutorial.get(); }
    dv::TileAnimation* GetTutorialStylus() const { return m_tutorialStylus.get(); }

protected:
    // game::GameActivityScene: PlayReminder, then the next round.
    void AppendReminder(dvfw::SeqScript& script) override;

private:
    // The six stems in the order they start, pause and resume.
    template <typename Action>
    void ForEachStem(Action action);

    A7Dialogue                 m_dialogue;
    A7QuestionManager          m_questionManager;
    Sprite                     m_hudBackground;
    Sprite                     m_popup;  // the picture page's
    Sprite                     m_tutorial;
    Sprite                     m_tutorialStylus;
    dv::MemorySound            m_colourStems[kColorCount];
    dv::MemorySound            m_baseStem;
    colourSounds               m_colourSounds[kColorCount];
    Sprite                     m_notes[kNoteCount];
    Buttons                    m_pictureButtons;
    std::vector<Sprite>        m_regions;
    int32_t                    m_selectedColour = -1;
    PieceMask                  m_mask{&A7LevelDataTable::GetPieceColorCode, A7_MAX_PIECES};
    uint32_t                   m_lastMaskValue = 0;
    bool                       m_backNarrationPending;
};

}  // namespace game
