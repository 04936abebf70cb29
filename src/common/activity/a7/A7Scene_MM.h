#pragma once

#include "engine/core/Vector2.h"
#include "engine/sound/MemorySound.h"
#include "framework/scene/Sequencer.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/a7/A7Dialogue.h"
#include "src/common/activity/a7/A7LevelDataTable.h"
#include "src/common/activity/a7/A7Mask.h"
#include "src/common/activity/a7/A7QuestionManager.h"

#include <cstdint>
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
    static constexpr uint32_t kReminderFirstMs = 10000;
    static constexpr uint32_t kReminderRepeatMs = 30000;

    // Main-sequencer ids: cut by the next touch or button, and the picture page's clip.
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

    // Input
    void StylusDown(dv::Vector2 point) override;
    void StylusUp(dv::Vector2 point) override;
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

    // Reminders
    void SetupDelayTimer();
    void ContinueDelayTimer();
    void PlayReminder();

    // Tutorial
    void setupIntro();
    // The clip of an "audio" event, after its effect on the stems; empty for an unknown value.
    std::string ProcessCallback(uint32_t value);
    void CleanupTutorial();

    // Queries
    int32_t GetSelectedColour() const { return m_selectedColour; }
    const std::vector<dv::TileAnimation*>& GetRegions() const { return m_regions; }
    const std::vector<dvfw::Button*>& GetPictureButtons() const { return m_pictureButtons; }
    dv::TileAnimation* GetNote(int32_t index) const { return index >= 0 && index < kNoteCount ? m_notes[index] : nullptr; }
    const dv::MemorySound& GetColourStem(int32_t colour) const { return m_colourStems[colour]; }
    const dv::MemorySound& GetBaseStem() const { return m_baseStem; }
    dv::TileAnimation* GetTutorial() const { return m_pTutorial; }
    dv::TileAnimation* GetTutorialStylus() const { return m_pTutorialStylus; }
    dvfw::Sequencer& GetMainSequencer() { return m_mainSequencer; }

private:
    dv::TileAnimation* AddAnimation(const char* name, const dv::Vector3& position, const char* heldOn);
    void DeleteAnimation(dv::TileAnimation*& animation);
    dv::Vector3 BackgroundPoint(const char* name) const;
    void QueueClip(const std::string& clip, uint32_t category, bool copy, uint32_t id);
    // The six stems in the order they start, pause and resume.
    template <typename Action>
    void ForEachStem(Action action);

    A7Dialogue                      m_dialogue;
    A7QuestionManager               m_questionManager;
    dvfw::Sequencer                 m_mainSequencer;
    dvfw::Sequencer                 m_reminderSequencer;
    dv::TileAnimation*              m_pHudBackground = nullptr;   // owned
    dv::TileAnimation*              m_pPopup = nullptr;           // owned; the picture page's
    dv::TileAnimation*              m_pTutorial = nullptr;        // owned
    dv::TileAnimation*              m_pTutorialStylus = nullptr;  // owned
    dv::MemorySound                 m_colourStems[kColorCount];
    dv::MemorySound                 m_baseStem;
    colourSounds                    m_colourSounds[kColorCount];
    dv::TileAnimation*              m_notes[kNoteCount] = {};  // owned
    std::vector<dvfw::Button*>      m_pictureButtons;          // owned
    std::vector<dv::TileAnimation*> m_regions;                 // owned
    int32_t                         m_selectedColour = -1;
    A7Mask                          m_mask;
    uint32_t                        m_lastMaskValue = 0;
    bool                            m_backNarrationPending;
    bool                            m_buttonNarrationPending = true;
};

}  // namespace game
