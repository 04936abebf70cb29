/*
 * Runs the rub-to-reveal activity, where strokes uncover a coloured picture under a layer. Two
 * canvases share the page: the reveal canvas first shows the layer and then paints the picture's
 * texture under each stroke, while the mask canvas holds the mask texture brushed over the page
 * and is blacked out along the same strokes. Enter prepares both and counts the mask's full-green
 * pixels once. Each release recounts them, and the picture is finished when at most a quarter
 * remain or when the time limit runs out. Finished paints the whole picture, plays the outro and
 * completes the question manager's round.
 */
#include "src/common/activity/a6/A6Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/core/Vector3.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "framework/platform/TabletDevice.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameScene.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace game {

namespace {

using Table = A6LevelDataTable;

constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kEffects = GameSoundManager::kDeadClick;  // category 10: effects and the dead click

// The pages are larger than the screen; only the screen's 320 by 240 pixels are ever counted.
constexpr unsigned long kPageWidth = 512;
constexpr unsigned long kPageHeight = 256;
constexpr uint16_t kScreenWidth = 320;
constexpr uint16_t kScreenHeight = 240;
// The brush covers a page in rows of strokes this wide, one under the other.
constexpr int32_t kCoverStroke = 4;
// Default-constructed vector used as the clear colour of both canvases and the colour of the
// mask's strokes.
const dv::Vector3 kBlack;

constexpr uint32_t kZero = dv::HashString("zero");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kIdle = dv::HashString("idle");
constexpr uint32_t kPopOff = dv::HashString("popOff");
constexpr uint32_t kTutorialIdle = dv::HashString("Idle");
constexpr uint32_t kTutorialOn = dv::HashString("On");
constexpr uint32_t kTutorialOff = dv::HashString("Off");

// Paints the page's every row with the canvas's brush, inside a painting bracket.
void CoverWithBrush(dvfw::Canvas& canvas)
{
    // With rows 4 apart and strokes 4 wide, 64 rows cover the 256-pixel page with no gap.
    for (int32_t y = 0; y < int32_t(kPageHeight); y += kCoverStroke)
        canvas.DrawTexturedLine(dv::Vector3(dv::Real(), dv::Real(y), dv::Real()),
                                dv::Vector3(dv::Real(int32_t(kPageWidth)), dv::Real(y), dv::Real()),
                                dv::Real(kCoverStroke), dv::kRealOne, false);
}

// Drawing mode is set when a stroke begins and normal mode is set again when it ends.
void SetTouchMode(bool drawing)
{
    dvfw::TabletDevice::SetTouchMode(drawing ? dvfw::TabletDevice::eTouchDrawing
                                             : dvfw::TabletDevice::eTouchNormal);
}

}  // namespace

// One quad shared by every instance, used to draw a canvas's current page.
CanvasQuad A6Scene::s_canvasQuad;

// Construction

A6Scene::A6Scene(bool firstVisit, bool /*storyMode*/, int wing)
    : GameActivityScene(firstVisit, "A6_Background"),
      m_revealCanvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB),
      m_maskCanvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB),
      m_wing(wing),
      m_scribble(true)
{
    // Picture 0 or 1 at random for every wing but green, which is overridden below.
    m_picture = std::rand() % Table::kPictureCount;
    HideBackButton();
    // The green wing rubs at its first step and at a later one: a picture for each.
    StoryWingInfo* record = WingRecord();
    // No save or a saved step of 0 gives picture 0; any later step gives picture 1.
    if (m_wing == Table::kGreenWing)
        m_picture = record != nullptr && record->step != 0 ? 1 : 0;
    // The chosen picture is written back to the wing's record when there is one.
    if (record != nullptr)
        record->variant = uint32_t(m_picture);
    // Any wing number not matched here, magenta included, gets the magenta prompt.
    m_wingPrompt = m_wing == Table::kBlueWing    ? m_dialogue.bluePrompt
                   : m_wing == Table::kGreenWing  ? m_dialogue.greenPrompt
                   : m_wing == Table::kOrangeWing ? m_dialogue.orangePrompt
                                                  : m_dialogue.magentaPrompt;

    // Both pages are 512 by 256, the size that CoverWithBrush and the count assume.
    m_revealCanvas.Initialize(kPageWidth, kPageHeight);
    m_maskCanvas.Initialize(kPageWidth, kPageHeight);
    // Plays for the whole visit, heard only while a stroke is down.
    m_scribble.Load(m_rubSfx.scribbling);
    m_scribble.SetLoop(true);
    m_scribble.Play();
    // Volume 0 keeps the loop running silently; StylusDown raises it to 100 and StrokeEnded drops
    // it again.
    m_scribble.SetVolume(0);
}

A6Scene::~A6Scene()
{
    // A game that ends under a stroke leaves the panel's drawing mode too.
    StopStroke();
    // The script points at the marker and the tutorial.
    m_sequencer.Empty();
}

StoryWingInfo* A6Scene::WingRecord() const
{
    // Null when there is no save game or the wing falls outside the saved wing array.
    if (GameSaveGame::s_pSaveGame == nullptr || m_wing < 0 || m_wing >= int(kWingCount))
        return nullptr;
    return &GameSaveGame::s_pSaveGame->Data().storyWing[m_wing];
}

// Set-up

void A6Scene::Enter()
{
    GameActivityScene::Enter();
    // Input stays locked through the intro and is unlocked by the tutorial's script.
    LockInput();
    m_pImage = Table::GetImageData(m_wing, m_picture);
    if (m_pImage == nullptr) {
        dv::AutomationPrintf("A6Scene: wing %d has no pictures; the blue wing's picture %d instead\n", m_wing,
                             m_picture);
        // The blue wing has both pictures, so m_pImage is not null past this point.
        m_pImage = Table::GetImageData(Table::kBlueWing, m_picture);
    }
    m_rubLayer = NewSprite("A6_RubLayer");
    // PrepareCanvases stamps this sprite into the reveal canvas, so it has to be held on its
    // sequence first.
    m_rubLayer->Hold(dv::HashString(m_pImage->layerSequence), 0, false, false);
    SetupIntro();
    PrepareCanvases();
    // Has to follow PrepareCanvases, since it counts the freshly brushed mask.
    CalculateMaxDiff();
    m_timeLimitSequencer.Empty();
    // The limit runs on its own sequencer, so emptying the script's sequencer on a touch does not
    // cancel it.
    dvfw::SeqScript(m_timeLimitSequencer).Wait(int(kTimeLimitMs)).Call<&A6Scene::Finished>(this);
    // Queued behind the intro's steps, so the reminder starts only once the intro has played.
    Script().Call<&GameActivityScene::RestartReminder>(this);
}

void A6Scene::SetupIntro()
{
    m_marker = NewSprite(Table::GetPipImage(m_wing).c_str());
    m_worldAnimationEngine.AddAnimation(m_marker.get());
    // Held on the first frame of "zero" until the intro plays popOn.
    m_marker->Hold(kZero, 0, false, false);
    dvfw::SeqScript intro = Script();
    intro.Anim(m_marker.get(), kPopOn, false).Anim(m_marker.get(), kIdle, true);
    SeqClips(intro, m_pImage->introClips);
    intro.Anim(m_marker.get(), kPopOff, false).Call<&A6Scene::StartTutorial>(this);
}

void A6Scene::PrepareCanvases()
{
    m_revealCanvas.BeginPaint();
    // The layer is drawn over black, so only the layer shows until strokes paint the picture.
    m_revealCanvas.Clear(kBlack, dv::kRealOne);
    m_revealCanvas.DrawAnimation(dv::Vector3(dv::Real(), dv::Real(), dv::Real(kCanvasDepth)),
                                 m_rubLayer.get(), dv::kRealOne);
    m_revealCanvas.EndPaint();

    // Brushing the mask texture over the whole page copies it into the mask canvas, where strokes
    // can then black it out.
    m_maskCanvas.SetDrawTexture(m_pImage->maskTexture);
    m_maskCanvas.BeginPaint();
    m_maskCanvas.Clear(kBlack, dv::kRealOne);
    CoverWithBrush(m_maskCanvas);
    m_maskCanvas.EndPaint();
    // From here on the reveal canvas's strokes paint the coloured picture.
    m_revealCanvas.SetDrawTexture(m_pImage->revealTexture);
}

void A6Scene::Play()
{
    GameActivityScene::Play();
    // Until Play, HandleInput skips the base class's handling.
    m_notStarted = false;
}

void A6Scene::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
    m_timeLimitSequencer.Update(ms);
    m_questionManager.Update(ms);
}

// Completion

uint32_t A6Scene::CountLeftToRub(uint32_t limit)
{
    // Only the screen's 320 by 240 region is scanned, and a pixel counts when its green channel is
    // full.
    uint32_t count = 0;
    for (uint16_t x = 0; x < kScreenWidth; ++x) {
        for (uint16_t y = 0; y < kScreenHeight; ++y) {
            // Stops as soon as the count passes limit, returning limit + 1, which is enough for
            // CheckForDone to answer.
            if (m_maskCanvas.GetPixelColor(x, y).y >= dv::kRealOne && ++count > limit)
                return count;
        }
    }
    return count;
}

void A6Scene::CalculateMaxDiff()
{
    // A quarter of the rubbable pixels, rounded down: 10000 green pixels give a threshold of 2500.
    m_threshold = CountLeftToRub(std::numeric_limits<uint32_t>::max()) >> 2;
}

bool A6Scene::CheckForDone()
{
    // With a threshold of 2500, 2500 pixels left passes, while 2501 fails and ends the scan there.
    return CountLeftToRub(m_threshold) <= m_threshold;
}

// Rubbing

bool A6Scene::HandleInput(dvfw::ActivityView& view)
{
    // Before Play, the base handling is skipped and input is only reported as neither paused nor
    // locked.
    if (m_notStarted)
        return !IsPaused() && !IsInputLocked();
    return GameActivityScene::HandleInput(view);
}

bool A6Scene::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real pressure)
{
    // The platform's readings may pass 1.0; the stroke stays between the two widths.
    const dv::Real width = kMinWidth + (kMaxWidth - kMinWidth) * dv::Clamp01(pressure);
    const dv::Vector3 start(from);
    const dv::Vector3 end(to);
    // Marks that rubbing has begun, which switches PlayDelay to the wing's prompt.
    m_rubbed = true;
    m_revealCanvas.BeginPaint();
    // The same segment paints the picture on the reveal canvas and, drawn in black on the mask,
    // takes those pixels out of the count.
    m_revealCanvas.DrawTexturedLine(start, end, width, dv::kRealOne, false);
    m_revealCanvas.EndPaint();
    m_maskCanvas.BeginPaint();
    m_maskCanvas.DrawLine(start, end, width, kBlack, dv::kRealOne, false);
    m_maskCanvas.EndPaint();
    return true;
}

void A6Scene::StylusDown(dv::Vector2 position)
{
    HoldReminder();
    GameActivityScene::StylusDown(position);
    // A touch while the back button is in its Trigger state, or after finishing, starts no stroke.
    if (std::strcmp(m_pBackButton->GetState(), "Trigger") == 0 || m_finished)
        return;
    // A touch during the tutorial empties the queued script and removes the tutorial sprite.
    if (m_tutorial != nullptr) {
        m_sequencer.Empty();
        EndTutorial();
    }
    // The loop becomes audible and the panel switches to drawing mode until StrokeEnded undoes
    // both.
    BeginStroke(position);
    m_scribble.SetVolume(100);
    SetTouchMode(true);
}

void A6Scene::StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd /*end*/)
{
    m_scribble.SetVolume(0);
    SetTouchMode(false);
}

bool A6Scene::RemindsAfterTouch() const { return !m_finished; }

void A6Scene::StylusUp(dv::Vector2 /*position*/)
{
    // The touch's end has armed the prompts again; a revealed picture stops them.
    if (m_finished || !CheckForDone())
        return;
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->AwardBadge(GameBadge::Badge15);
    Finished();
}

// Drawing

void A6Scene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    dv::ApplyOrthographicProjection(&view, dv::Real(), dv::Real(-1000));
    CanvasDraw(m_revealCanvas, 0, 0, kCanvasDepth, dv::kRealOne);
}

void A6Scene::CanvasDraw(dvfw::Canvas& canvas, int32_t x, int32_t y, int32_t z, dv::Real scale)
{
    // A canvas without a current page draws nothing.
    if (canvas.GetCurrentPage() != nullptr)
        s_canvasQuad.Draw(*canvas.GetCurrentPage(), x, y, z, scale);
}

// Buttons

void A6Scene::PressedA() { AnswerNotStylus(m_sequencer, kClickThenRequest); }

void A6Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    // The d-pad gets the same reply as A.
    AnswerNotStylus(m_sequencer, kClickThenRequest);
}

void A6Scene::PressedHint()
{
    // The tutorial shows the rubbing anew: what the touch did before it is done.
    CutStroke();
    m_questionManager.PlayHint();
    // Input stays locked while the tutorial plays, and it is unlocked after it.
    LockInput();
    StartTutorial();
    Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
}

// Script

void A6Scene::SeqClips(dvfw::SeqScript script, const char* const (&clips)[2])
{
    // The slots play in order and the null ones are skipped, so the first green picture plays two
    // clips and the others play one.
    for (const char* clip : clips) {
        if (clip != nullptr)
            script.StreamingSound(clip, false, kNarration);
    }
}

void A6Scene::StartTutorial()
{
    // Any earlier tutorial sprite is dropped first, so a hint during the tutorial replaces it
    // rather than adding a second one.
    EndTutorial();
    m_tutorial = NewSprite("A6_Tutorial");
    m_worldAnimationEngine.AddAnimation(m_tutorial.get());
    m_tutorial->Hold(kTutorialIdle, 0, false, false);
    // The voice clip comes first, then the sprite animates on and off, and only after that are the
    // sprite removed and input unlocked.
    Script()
        .StreamingSound(m_dialogue.tutorial, true, kNarration)
        .Anim(m_tutorial.get(), kTutorialOn, false)
        .Anim(m_tutorial.get(), kTutorialOff, false)
        .Call<&A6Scene::EndTutorial>(this)
        .Call<&dvfw::ActivityScene::UnlockInput>(this);
}

void A6Scene::EndTutorial() { m_tutorial.reset(); }

void A6Scene::AppendReminder(dvfw::SeqScript& script)
{
    // Each reminder round plays the prompt and then hands back to the base reminder.
    script.Call<&A6Scene::PlayDelay>(this).Call<&GameActivityScene::ContinueReminder>(this);
}

void A6Scene::PlayDelay()
{
    // Before any stroke the first-stroke prompt plays, and after one the wing's prompt plays.
    if (m_rubbed)
        Script().StreamingSound(m_wingPrompt, false, kNarration);
    else
        Script().StreamingSound(m_dialogue.firstStrokePrompt, true, kNarration);
}

void A6Scene::Finished()
{
    // Both the time limit and a release can call this; the flag keeps the outro from running
    // twice.
    if (m_finished)
        return;
    m_finished = true;
    // Nothing more is timed: neither the limit nor a prompt follows a revealed picture.
    m_timeLimitSequencer.Empty();
    StopReminder();
    LockInput();
    StopStroke();
    // Brushing the whole reveal page paints the full picture at once.
    m_revealCanvas.BeginPaint();
    CoverWithBrush(m_revealCanvas);
    m_revealCanvas.EndPaint();

    // The green wing's outro is told without its marker, and its input stays locked.
    const bool marker = m_wing != Table::kGreenWing;
    dvfw::SeqScript outro = Script();
    outro.StreamingSound(m_rubSfx.partTrans, false, kEffects);
    if (marker)
        outro.Anim(m_marker.get(), kPopOn, false).Anim(m_marker.get(), kIdle, true);
    SeqClips(outro, m_pImage->outroClips);
    if (marker)
        outro.Anim(m_marker.get(), kPopOff, false).Call<&dvfw::ActivityScene::UnlockInput>(this);
    // The round completes after the outro, and A6QuestionManager then leaves the scene.
    outro.Call<&A6QuestionManager::GameFinished>(&m_questionManager);
}

}  // namespace game
