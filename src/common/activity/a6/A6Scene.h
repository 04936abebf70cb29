#pragma once

#include "engine/core/FixedPoint.h"
#include "engine/core/Vector2.h"
#include "engine/sound/MemorySound.h"
#include "framework/scene/SeqScript.h"
#include "framework/scene/Sequencer.h"
#include "framework/ui/Canvas.h"
#include "src/common/GameActivityScene.h"
#include "src/common/activity/CanvasQuad.h"
#include "src/common/activity/a6/A6LevelDataTable.h"
#include "src/common/activity/a6/A6QuestionManager.h"

#include <cstdint>
#include <string>

namespace dv {
class TileAnimation;
}

namespace game {

struct StoryWingInfo;

// The rub-to-reveal pictures of the story wings (scene 17): the child rubs an uncoloured picture
// and the coloured one shows through the strokes; three quarters of the marked area rubbed
// complete it. Two canvases work as a pair: the reveal canvas, shown, takes each stroke in the
// coloured picture; the mask canvas, never shown, takes it in black over the area still to rub,
// which is full green. A time limit reveals the picture in any case.
class A6Scene : public GameActivityScene {
public:
    static constexpr uint32_t kTimeLimitMs = 90000;
    // A stroke's width: the narrowest at touch value 0, the widest at 1.0.
    static constexpr dv::Real kMinWidth = dv::Real(6);
    static constexpr dv::Real kMaxWidth = dv::Real(60);

    // storyMode is not used: the pictures belong to the story. wing: 0 blue to 3 orange; another
    // shows a blue wing's picture.
    A6Scene(bool firstVisit, bool storyMode, int wing);
    ~A6Scene() override;

    // dv::Scene
    // Input stays locked until the tutorial's end.
    void Enter() override;
    // Rubbing is taken from here on.
    void Play() override;
    // Nothing while paused; then the base, the script (intro, tutorial, feedback, prompts and
    // outro), the reminder, the time limit and the question manager.
    void Update(uint32_t ms) override;

    // dvfw::ActivityScene
    // Until Play the scene takes the input and answers none of it.
    bool HandleInput(dvfw::ActivityView& view) override;
    void Draw(dvfw::ActivityView& view) override;
    // Every touch holds the prompts until it ends; a stroke begins: the scribbling heard, the
    // panel in its drawing mode.
    void StylusDown(dv::Vector2 position) override;
    // Each segment the stroke moves is rubbed into both canvases.
    bool StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure) override;
    // The scribbling quiet and the panel's mode normal again, however the stroke ends. A cut (the
    // pause button, the exit prompt, a hint) completes nothing: the release that follows or the
    // time limit does. The revealed picture stops a stroke: nothing more is timed.
    void StrokeEnded(dv::Vector2 at, eStrokeEnd end) override;
    // Completes the picture, with badge 15, once three quarters are rubbed.
    void StylusUp(dv::Vector2 position) override;
    // A and the pad: a dead click, and the first time the reminder to use the stylus.
    void PressedA() override;
    void PressedDpad(bool left, bool right, bool up, bool down) override;
    // Silent.
    void PressedB() override {}
    // The tutorial again, input locked until it ends; a stroke under way ends.
    void PressedHint() override;

    // Completion
    // The threshold: a quarter of the mask's full-green pixels on the screen.
    void CalculateMaxDiff();
    // True once no more full-green pixels remain than the threshold.
    bool CheckForDone();
    void CanvasDraw(dvfw::Canvas& canvas, int32_t x, int32_t y, int32_t z, dv::Real scale);

    // Script
    void StartTutorial();
    void EndTutorial();
    // The reminder's prompt, queued on the script: the wing's once rubbed, waited for; before,
    // the prompt to rub, as a copy.
    void PlayDelay();
    // Reveals the whole picture and plays the outro; once, however it is reached.
    void Finished();

    // Queries
    int GetWing() const { return m_wing; }
    int GetPicture() const { return m_picture; }
    const A6_imageData* GetImageData() const { return m_pImage; }
    uint32_t GetThreshold() const { return m_threshold; }
    const std::string& GetWingPrompt() const { return m_wingPrompt; }
    bool HasRubbed() const { return m_rubbed; }
    bool IsFinished() const { return m_finished; }
    dv::TileAnimation* GetMarker() const { return m_marker.get(); }
    dv::TileAnimation* GetTutorial() const { return m_tutorial.get(); }
    dvfw::Canvas& GetRevealCanvas() { return m_revealCanvas; }
    dvfw::Canvas& GetMaskCanvas() { return m_maskCanvas; }
    dv::MemorySound& GetScribble() { return m_scribble; }
    A6QuestionManager& GetQuestionManager() { return m_questionManager; }

protected:
    // game::GameActivityScene: PlayDelay, then the next round; a touch's end arms the prompts
    // again until the picture is revealed.
    void AppendReminder(dvfw::SeqScript& script) override;
    bool RemindsAfterTouch() const override;

private:
    static constexpr int32_t kCanvasDepth = 9;

    // The save's record of the wing; null without a save or for a wing it does not keep.
    StoryWingInfo* WingRecord() const;
    void SetupIntro();
    void PrepareCanvases();
    // The mask's full-green pixels, counted column by column and no further than one past limit.
    uint32_t CountLeftToRub(uint32_t limit);
    static void SeqClips(dvfw::SeqScript script, const char* const (&clips)[2]);

    static CanvasQuad s_canvasQuad;  // sized by the first draw, for every visit

    Sprite              m_rubLayer;  // stamped, never listed
    Sprite              m_marker;
    Sprite              m_tutorial;  // while it shows
    A6Dialogue          m_dialogue;
    A6Sfx               m_rubSfx;
    dvfw::Canvas        m_revealCanvas;
    dvfw::Canvas        m_maskCanvas;
    dvfw::Sequencer     m_timeLimitSequencer;
    bool                m_notStarted = true;
    bool                m_rubbed = false;
    bool                m_finished = false;
    int                 m_wing;
    int                 m_picture = 0;
    const A6_imageData* m_pImage = nullptr;  // the picture's record, from Enter
    uint32_t            m_threshold = 0;     // pixels
    dv::MemorySound     m_scribble;
    std::string         m_wingPrompt;
    A6QuestionManager   m_questionManager;
};

}  // namespace game
