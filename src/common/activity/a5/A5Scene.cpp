/*
 * Runs the drawing activity. A picture is chosen from the saved story step, from the picker in
 * activity mode, or at random; each step is then shown by animation and narration and traced by
 * the child on a 512×256 canvas, and pictures with colouring end in a phase where strokes colour
 * pieces found through a mask. Control moves through sequencer scripts: SetupImage queues the
 * intro and then StartAutoDraw, StartAutoDraw queues a step's animation and then EndAutoDraw, and
 * the forward button advances m_step and enters StartAutoDraw again. ClearCanvas rebuilds the page
 * from white, the stamped reference picture and the coloured pieces at each step's end and after
 * each colouring stroke. Prompts from the reminder timer and from the hint button go through
 * PlayInactivity, which picks a clip from the scene's state, and DrawingOver ends a picture by
 * saving the canvas when asked and telling the question manager.
 */
#include "src/common/activity/a5/A5Scene.h"

#include "engine/core/AutomationPrintf.h"
#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimFrame.h"
#include "engine/graphics/TileAnimation.h"
#include "engine/graphics/Window.h"
#include "framework/platform/TabletDevice.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/activity/CanvasQuad.h"

#include <GLES/gl.h>

#include <cstdlib>
#include <utility>

namespace game {

namespace {

using dvfw::SeqScript;

constexpr uint32_t kNarration = GameSoundManager::kNarration;
// Effects and the select click share the dead click's category.
constexpr uint32_t kEffects = GameSoundManager::kDeadClick;
// Clicks and the first-press narration: a new touch or press withdraws them.
constexpr uint32_t kClickId = 1;

// The activity's slot among the save's played-tutorial flags, read and set in Enter.
constexpr int kTutorialIndex = int(ActivityIndex(GameScene::A5));
// The platform type whose stylus animation is "Stylus"; the others show "Stylus_Vanti".
constexpr int32_t kStylusPlatformType = 2;
// Releases counted by CountStroke within one lesson step before the forward button is prompted.
constexpr int kStrokesBeforePrompt = 7;
// Picker buttons per page, and the number of entries in kPickerPoints that pictures are given in
// turn.
constexpr int kPickerPageSize = 5;
// The canvas texture's size, given to Initialize in the constructor; kCanvasDepth is the depth
// Draw passes to CanvasDraw.
constexpr uint32_t kCanvasWidth = 512;
constexpr uint32_t kCanvasHeight = 256;
constexpr uint32_t kCanvasDepth = 16;
const dv::Real kStrokeWidth(3);
// The drawing loop's volume while the stylus is down. The loop keeps playing at 0 otherwise, so it
// never has to restart.
constexpr uint32_t kDrawingVolume = 100;

// Depths: smaller is in front.
const dv::Real kStylusDepth(1);
const dv::Real kPickerButtonDepth(4);
const dv::Real kColourButtonDepth(4);
const dv::Real kPopUpDepth(5);
const dv::Real kForwardDepth(9);
const dv::Real kPaletteButtonDepth(9);
// By the rule above, lesson pictures and the tutorial sit behind the forward and palette buttons
// (9), the pop-ups (5) and the picker and colour buttons (4).
const dv::Real kPictureDepth(10);
const dv::Real kTutorialDepth(10);

constexpr uint32_t kCurrent = dv::AnimFile::kCurrentSequence;
constexpr uint32_t kOrigin = dv::HashString("Origin");
constexpr uint32_t kHotspot = dv::HashString("Hotspot0");
// The point that the tutorial stylus sprite is pinned to each frame in Update.
constexpr uint32_t kStylusTip = dv::HashString("StylusTip");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kFinish = dv::HashString("Finish");
constexpr uint32_t kTutorial = dv::HashString("Tutorial");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kSelect = dv::HashString("Select");
constexpr uint32_t kTrigger = dv::HashString("Trigger");

// The k-th offered picture (from 0) goes to point k % 5; for example, k = 6 lands on
// "PicturePickerBtn2" of page 1.
const char* const kPickerPoints[kPickerPageSize] = {"PicturePickerBtn1", "PicturePickerBtn2",
                                                    "PicturePickerBtn3", "PicturePickerBtn4",
                                                    "PicturePickerBtn5"};

const dv::Vector3 kWhite(dv::kRealOne, dv::kRealOne, dv::kRealOne);
const dv::Vector3 kBlack{dv::Real(), dv::Real(), dv::Real()};
// The origin at which ClearCanvas stamps every animation onto the canvas.
const dv::Vector3 kPageOrigin(dv::Real(), dv::Real(), dv::Real(10));

uint32_t Hash(const char* name) { return dv::HashString(name); }
uint32_t Hash(const std::string& name) { return dv::HashString(name.c_str()); }

// The quad is sized by the first draw, for every lesson.
CanvasQuad s_canvasQuad;

}  // namespace

// Construction: the picture, the lines and the canvas

A5Scene::A5Scene(bool firstVisit, bool storyMode, int wing)
    : GameActivityScene(firstVisit, "A5_Background"),
      m_drawLines(true),
      m_canvas(dv::PixelFormat::eRGB565, dv::TextureFormat::eRGB),
      m_drawingLoop(true)
{
    HideBackButton();
    // A random picture is the default; a story wing with a known picture replaces it below.
    m_imageIndex = std::rand() % kA5ImageCount;
    m_canvas.Initialize(kCanvasWidth, kCanvasHeight);
    // The canvas starts as a blank white page, before any picture is set.
    ClearCanvas();

    if (storyMode) {
        const GameSaveGame* save = GameSaveGame::s_pSaveGame;
        // A missing save or a wing outside 0 to kWingCount-1 gives a default-constructed record.
        const bool knownWing = wing >= 0 && wing < int(kWingCount);
        const StoryWingInfo record =
            save != nullptr && knownWing ? save->Data().storyWing[wing] : StoryWingInfo{};
        // m_savePicture is written through the reference, and a result of -1 keeps the random
        // picture.
        const int picture =
            A5LevelDataTable::GetStoryPicture(wing, int32_t(record.step), record.variant, m_savePicture);
        if (picture >= 0)
            m_imageIndex = picture;
    } else {
        // Activity mode shows the picker first; SetupImage clears this flag as soon as the picker
        // is up.
        m_pickPicture = true;
    }
    const A5VisitLines lines = A5LevelDataTable::GetVisitLines(storyMode, wing);
    for (int w = 0; w < lines.count; ++w) {
        // The member pointers select arrays inside m_dialogue, and each wing adds its three draw
        // lines.
        for (const std::string& line : m_dialogue.*lines.wings[w]->drawLines)
            m_drawLines.Add(line.c_str());
    }
    for (int w = 0; w < lines.count; ++w) {
        // The stored pointers refer to m_dialogue's strings, so they hold only while those strings
        // are neither destroyed nor reassigned.
        for (const std::string& line : m_dialogue.*lines.wings[w]->colourLines)
            m_colourLines.push_back(line.c_str());
    }
    // Shuffled unless the debug setting turned shuffling off.
    m_drawLines.Start();

    // StylusDown raises the volume and StrokeEnded silences it, so a stroke never waits for the
    // sound to start.
    m_drawingLoop.Load(m_sfx.drawingLoop);
    m_drawingLoop.SetLoop(true);
    m_drawingLoop.Play();
    m_drawingLoop.SetVolume(0);
}

A5Scene::~A5Scene()
{
    // The script's items point at the sprites and the forward button, which go with the
    // members.
    m_sequencer.Empty();
}

// Life

void A5Scene::Enter()
{
    GameActivityScene::Enter();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // With the tutorial already played, the scene goes straight to the picture or the picker;
    // otherwise EndTutorial calls SetupImage when the tutorial script ends.
    if (save != nullptr && save->GetData_ActivityPlayedTutorial(kTutorialIndex)) {
        SetupImage();
        return;
    }
    StartTutorial();
    // At once, so that a visit left during the tutorial does not show it again.
    if (save != nullptr)
        save->SetData_ActivityPlayedTutorial(kTutorialIndex, true);
}

void A5Scene::Leave()
{
    GameActivityScene::Leave();
    // Queued items are dropped before the picture, picker and palette sprites they point at are
    // released.
    m_sequencer.Empty();
    CleanupImage();
    CleanupPictureSelection();
}

void A5Scene::Resume()
{
    GameActivityScene::Resume();
    RestartReminder();
}

void A5Scene::Update(uint32_t ms)
{
    // While the scene is paused, nothing advances: not the scripts, the reminder, the question
    // manager nor the piece building.
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
    m_questionManager.Update(ms);
    // At most one piece is built each frame, which spreads the frame loads over the last step.
    PreparePiece();
    // The tutorial stylus follows the StylusTip point of whatever frame the tutorial animation is
    // on.
    if (m_tutorialStylus != nullptr && m_tutorialAnim != nullptr) {
        const dv::Vector3 tip = m_tutorialAnim->GetPoint(kStylusTip, -1, kCurrent);
        m_tutorialStylus->SetPosition(dv::Vector3(tip.x, tip.y, kStylusDepth));
    }
}

void A5Scene::Draw(dvfw::ActivityView& view)
{
    dvfw::ActivityScene::Draw(view);
    // The canvas is drawn in its own orthographic pass after the scene, and the modelview matrix
    // is saved and restored around it so the scene's matrices are left as they were.
    dv::ApplyOrthographicProjection(&view, dv::Real(), dv::Real(-1000));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    CanvasDraw(0, 0, kCanvasDepth, dv::kRealOne);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// Canvas

void A5Scene::ClearCanvas()
{
    m_canvas.BeginPaint();
    m_canvas.Clear(kWhite, dv::kRealOne);
    // During a demonstration the animated sprites show the picture. Outside one, the colour
    // animation's held frame is stamped as the reference the child traces over. In colouring mode
    // m_colourAnim has been released, so only the pieces are stamped.
    if (!m_autoDrawing && !m_colouringMode && m_colourAnim != nullptr)
        m_canvas.DrawAnimation(kPageOrigin, m_colourAnim.get(), dv::kRealOne);
    // Each piece is stamped at its held frame, so pieces already coloured by ColourWinner keep
    // their colour across clears.
    for (const PieceData& piece : m_pieces)
        m_canvas.DrawAnimation(kPageOrigin, piece.anim.get(), dv::kRealOne);
    m_canvas.EndPaint();
}

void A5Scene::CanvasDraw(uint32_t x, uint32_t y, uint32_t z, dv::Real scale)
{
    // Nothing is drawn until the canvas has a current page.
    if (m_canvas.GetCurrentPage() != nullptr)
        s_canvasQuad.Draw(*m_canvas.GetCurrentPage(), int32_t(x), int32_t(y), int32_t(z), scale);
}

// Sprites

GameActivityScene::Sprite A5Scene::MakeSprite(const std::string& anim, dv::Real depth,
                                              const char* sequence)
{
    // The sprite is held at frame 0 of the named sequence and is not added to the animation
    // engine; callers add it when it should show.
    Sprite sprite = NewSprite(anim.c_str());
    sprite->SetDepth(depth);
    sprite->Hold(Hash(sequence), 0, false, false);
    return sprite;
}

GameActivityScene::Sprite A5Scene::PlaceSprite(const char* anim, const char* point, dv::Real depth,
                                               const char* sequence)
{
    Sprite sprite = MakeSprite(anim, depth, sequence);
    // Anchored at its Origin point, so the sprite lands exactly on the background point.
    sprite->SetAnchor(kOrigin);
    const dv::Vector3 at = BackgroundPoint(point);
    sprite->SetPosition(dv::Vector3(at.x, at.y, depth));
    // Listed last: under the sprites already at its depth.
    m_worldAnimationEngine.AddAnimation(sprite.get());
    return sprite;
}

void A5Scene::AddToEngine(dv::TileAnimation* sprite)
{
    // The guard keeps a sprite from being listed twice, for example when a hint replays a step
    // through StartAutoDraw.
    if (sprite != nullptr && !m_worldAnimationEngine.HasAnimation(sprite))
        m_worldAnimationEngine.AddAnimation(sprite);
}

bool A5Scene::IsHit(const dv::TileAnimation* sprite, const dv::Vector2& point)
{
    // A null sprite is never hit, so touches can be tested against buttons that are not up.
    return sprite != nullptr && sprite->HitTestBounds(point, kHotspot);
}

bool A5Scene::IsExitPopUpOpen()
{
    const GameSceneManager* manager = GameSceneManager::Instance();
    return manager != nullptr && manager->IsExitPopUpOpen();
}

// Input

bool A5Scene::StrokeMoved(dv::Vector2 from, dv::Vector2 to, dv::Real /*pressure*/)
{
    const dv::Vector3 start(from, dv::Real());
    const dv::Vector3 end(to, dv::Real());
    m_canvas.BeginPaint();
    // Colouring strokes use the brush texture chosen by SelectColor, and each segment's end point
    // votes for the mask piece under it.
    if (m_colouringMode) {
        m_canvas.DrawTexturedLine(start, end, kStrokeWidth, dv::kRealOne, false);
        // Only the segment's end is sampled, so one long, fast segment counts once, however many
        // pieces it crosses.
        const int piece = GetPieceFromMask(to);
        if (piece >= 0)
            ++m_pieces[size_t(piece)].count;
    } else {
        m_canvas.DrawLine(start, end, kStrokeWidth, kBlack, dv::kRealOne, false);
    }
    m_canvas.EndPaint();
    return true;
}

void A5Scene::StrokeEnded(dv::Vector2 /*at*/, eStrokeEnd /*end*/)
{
    // Releasing the stylus silences the loop; ColourWinner then settles a colouring stroke.
    m_drawingLoop.SetVolume(0);
    ColourWinner();
}

void A5Scene::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    // The reminder is held while the stylus is down.
    HoldReminder();
    // A new touch withdraws any click or first-press narration queued under kClickId.
    m_sequencer.TerminateItemID(kClickId, true);
    // The order of the tests below decides which layer takes a touch: the back button, then the
    // picker, the forward button, the palette, and finally the canvas.
    if (m_pBackButton->HitTest(point, true, true))
        return;
    // While the picker is up, a touch on none of its buttons does nothing.
    if (IsPickerShown()) {
        PickerTouch(point);
        return;
    }
    // While a demonstration has disabled the forward button, a touch on it falls through to the
    // checks below.
    if (m_forwardButton != nullptr && m_forwardButton->IsEnabled() &&
        m_forwardButton->HitTest(point, false, false)) {
        ForwardTouch();
        return;
    }
    if (PaletteTouch(point))
        return;

    // Touching the canvas during a demonstration ends it at once. The queued animation and its
    // EndAutoDraw call are dropped, and EndAutoDraw is run directly.
    if (m_autoDrawing) {
        // A stroke cuts the step being shown short.
        m_sequencer.Empty();
        EndAutoDraw();
        StopReminder();
    }
    // The child has now drawn in this step, which moves PlayInactivity away from the step's
    // opening prompts.
    m_untouched = false;
    BeginStroke(point);
    m_drawingLoop.SetVolume(kDrawingVolume);
}

void A5Scene::StylusUp(dv::Vector2 /*point*/)
{
    // Releasing a forward-button press re-enables the button and counts no stroke.
    if (m_forwardButton != nullptr && m_forwardButton->IsTriggered()) {
        m_forwardButton->Enable();
        return;
    }
    // A prompt deferred while the stylus was down, or set by SetupImage, plays now and replaces
    // whatever was queued.
    if (m_promptOnRelease) {
        m_sequencer.Empty();
        PlayInactivity();
        m_promptOnRelease = false;
    }
    CountStroke();
}

bool A5Scene::RemindsAfterTouch() const
{
    // No reminder is scheduled after a touch while the exit pop-up is up or the forward button is
    // mid-press.
    return !IsExitPopUpOpen() && !(m_forwardButton != nullptr && m_forwardButton->IsTriggered());
}

void A5Scene::PressedA() { InvalidPress(); }

void A5Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) { InvalidPress(); }

// The buttons mean nothing here: silent while a step is shown, else the dead click, and on the
// visit's first press the request to use the stylus.
void A5Scene::InvalidPress()
{
    if (m_autoDrawing)
        return;
    AnswerNotStylus(m_sequencer, kClickThenRequest, kClickId, kClickId);
}

// Lesson

void A5Scene::SetupImage()
{
    // In activity mode the first call only shows the picker. Choosing a picture calls SetupImage
    // again, now with the flag cleared, to start the lesson.
    if (m_pickPicture) {
        SetupPictureSelection();
        RestartReminder();
        m_pickPicture = false;
        return;
    }
    m_questionManager.SetupLogging(m_imageIndex);
    // StylusUp checks this flag, so the first release after setup plays the inactivity prompt.
    m_promptOnRelease = true;
    // Input stays locked through the intro; StartAutoDraw unlocks it when the first step begins.
    LockInput();
    // Anything left from a previous picture is released before the new sprites are made.
    CleanupImage();

    const A5ImageData& picture = Picture();
    dv::Vector3 forward = BackgroundPoint("ForwardArrow");
    forward.z = kForwardDepth;
    m_forwardButton = NewButton("A5_ForwardButton", forward, false);
    m_drawAnim = MakeSprite(picture.drawAnim, kPictureDepth, "Idle");
    m_colourAnim = MakeSprite(picture.colouring ? picture.colourAnim : picture.drawAnim,
                              kPictureDepth, "Fill1");

    Script()
        .StreamingSound(picture.introClip, false, kNarration)
        .Call<&A5Scene::StartAutoDraw>(this);
}

void A5Scene::StartAutoDraw()
{
    // Each step, and each hint replay, starts untouched, so PlayInactivity uses the opening
    // prompts until a stroke.
    m_untouched = true;
    // A forward press during colouring increments m_step and comes here, which ends the picture
    // and awards the badge.
    if (m_colouringMode) {
        DrawingOver();
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge20);
        return;
    }
    if (m_drawAnim == nullptr)
        return;
    UnlockInput();
    StopReminder();
    m_autoDrawing = true;
    if (m_forwardButton != nullptr)
        m_forwardButton->Disable();
    ClearCanvas();

    const A5ImageData& picture = Picture();
    // From the second step on, the previous step's fill plays first, so the reference catches up
    // with what was just traced. For example, entering m_step 2 plays row 1's fill and then row
    // 2's draw sequence.
    if (m_step > 0) {
        AddToEngine(m_colourAnim.get());
        // The step just finished.
        if (m_step <= picture.stepCount)
            Script().Anim(m_colourAnim.get(),
                          Hash(A5LevelDataTable::GetPieceData(m_step - 1)->fillSequence), false);
    }
    // Steps 0 to stepCount-1 are demonstrated. At m_step == stepCount, only the last fill above
    // plays before the picture moves on.
    if (m_step < picture.stepCount) {
        AddToEngine(m_drawAnim.get());
        Script()
            .StreamingSound(picture.stepClips[size_t(m_step)], false, kNarration)
            .Anim(m_drawAnim.get(), Hash(A5LevelDataTable::GetPieceData(m_step)->drawSequence),
                  false);
        // Half the time a character's encouragement plays on over the tracing.
        if (std::rand() % 2 != 0) {
            if (const char* line = m_drawLines.GetNext())
                Script().StreamingSound(line, true, kNarration);
        }
        Script().Call<&A5Scene::EndAutoDraw>(this);
        return;
    }
    // Input is locked once the last fill has played, until StartColoring or DrawingOver unlocks
    // it.
    Script().Call<&dvfw::ActivityScene::LockInput>(this);
    if (picture.colouring) {
        Script().Call<&A5Scene::StartColoring>(this);
        return;
    }
    // Without colouring, the finish sequence and the full transition sound end the picture.
    Script()
        .StreamingSound(m_lessonSfx.fullTrans, true, kEffects)
        .Anim(m_colourAnim.get(), kFinish, false)
        .Call<&A5Scene::DrawingOver>(this);
}

void A5Scene::EndAutoDraw()
{
    // Does nothing once the picture's sprites have been released.
    if (m_drawAnim == nullptr)
        return;
    if (m_forwardButton != nullptr)
        m_forwardButton->Enable();
    RestartReminder();
    m_autoDrawing = false;
    // For a demonstrated step, the animated sprites leave the engine and are held at frame 0 of
    // this step's sequences, so the stamp in ClearCanvas shows the step's starting reference
    // rather than a frame from mid-animation.
    if (m_step < Picture().stepCount) {
        const A5PieceInfo* row = A5LevelDataTable::GetPieceData(m_step);
        if (m_worldAnimationEngine.HasAnimation(m_drawAnim.get())) {
            m_worldAnimationEngine.RemoveAnimation(m_drawAnim.get());
            m_drawAnim->Hold(Hash(row->drawSequence), 0, false, false);
        }
        if (m_worldAnimationEngine.HasAnimation(m_colourAnim.get())) {
            m_worldAnimationEngine.RemoveAnimation(m_colourAnim.get());
            m_colourAnim->Hold(Hash(row->fillSequence), 0, false, false);
        }
    }
    // Each step's tracing starts on a fresh page with a fresh stroke count.
    ClearCanvas();
    m_strokeCount = 0;
}

void A5Scene::ForwardTouch()
{
    // Any queued prompt or demonstration is dropped; the button's Trigger look and the click play
    // before the next step starts.
    m_sequencer.Empty();
    LockInput();
    Script()
        .ButtonState(m_forwardButton.get(), "Trigger")
        .StreamingSound(m_sfx.menuSelect, false, kEffects, SeqScript::kSoundPriority, kClickId);
    // In colouring mode, the next StartAutoDraw ends the picture, so the partial transition sound
    // marks the end of the colouring.
    if (m_colouringMode)
        Script().StreamingSound(m_lessonSfx.partTrans, false, kEffects);
    // m_step advances now; StartAutoDraw reads it when its Call item is reached.
    ++m_step;
    Script()
        .Call<&A5Scene::StartAutoDraw>(this)
        .Call<&dvfw::ActivityScene::UnlockInput>(this);
}

// Seven strokes in a step: the forward button asks to be pressed.
void A5Scene::CountStroke()
{
    // Only lesson strokes are counted; colouring strokes never prompt the forward button.
    if (m_forwardButton == nullptr || m_colouringMode)
        return;
    // For example, the seventh release in a step queues the prompt and restarts the count, so the
    // fourteenth prompts again unless EndAutoDraw has reset it first.
    if (++m_strokeCount < kStrokesBeforePrompt)
        return;
    Script()
        .ButtonState(m_forwardButton.get(), "Prompt")
        .StreamingSound(m_dialogue.forwardPromptAfterStrokes, false, kNarration)
        .ButtonState(m_forwardButton.get(), "Active");
    m_strokeCount = 0;
}

void A5Scene::CleanupImage()
{
    m_drawAnim.reset();
    m_colourAnim.reset();
    m_forwardButton.reset();
    m_tutorialAnim.reset();
    m_tutorialStylus.reset();
    m_paletteButton.reset();
    // HidePalette runs after m_paletteButton is reset, so here it only clears the pop-up and the
    // colour buttons.
    HidePalette();
    m_pieces.clear();
    m_readyPieces.clear();
}

// Colouring

void A5Scene::StartColoring()
{
    if (!m_colourLines.empty()) {
        // One colouring line is picked at random from the visit's wings. None plays when the visit
        // has no lines, as for a story visit on a wing outside 0 to 4.
        const char* line = m_colourLines[size_t(std::rand()) % m_colourLines.size()];
        Script().StreamingSound(line, false, kNarration);
    }
    m_colouringMode = true;
    m_autoDrawing = false;
    // Colour 0 is selected at each colouring start, which also closes the palette.
    SelectColor(0);
    if (m_forwardButton != nullptr)
        m_forwardButton->Enable();
    // With the reference sprites released, ClearCanvas stamps only the pieces and PreparePiece
    // builds no more.
    m_drawAnim.reset();
    m_colourAnim.reset();

    const A5ImageData& picture = Picture();
    m_paletteButton = PlaceSprite("A5_ColorPaletteButton", "ColorPalletteButton", kPaletteButtonDepth, "Active");
    // Those the last step had no time for (a child who hurried) are built now.
    while (int(m_readyPieces.size()) < picture.pieceCount)
        m_readyPieces.push_back(MakePiece(int(m_readyPieces.size())));
    // Each piece starts with a zero sample count. Its index in m_pieces is its row in the piece
    // table and the index that PieceOf returns for it.
    for (Sprite& piece : m_readyPieces)
        m_pieces.push_back({std::move(piece), 0});
    m_readyPieces.clear();

    // Without its mask the pieces cannot be told apart: the child may still scribble and finish.
    if (!m_mask.Load(picture.maskName.c_str()))
        dv::AutomationPrintf("Failed to find the mask %s.tex: no piece can be coloured",
                             picture.maskName.c_str());
    RestartReminder();
    ClearCanvas();
    UnlockInput();
}

GameActivityScene::Sprite A5Scene::MakePiece(int index)
{
    // Piece n uses row n's piece sequence, held at frame 0.
    const char* sequence = A5LevelDataTable::GetPieceData(index)->pieceSequence;
    Sprite piece = MakeSprite(Picture().colourAnim, kPictureDepth, sequence);
    // Its full-screen frame is read, inflated and uploaded now rather than at its first stamp.
    if (dv::TileAnimFrame* holder = piece->GetFrameHolder())
        holder->LoadFrame(piece->GetCurrentSequenceIndex(), piece->GetCurrentFrame());
    return piece;
}

// One piece a frame from the lesson's last step until the picture's pieces are all built.
void A5Scene::PreparePiece()
{
    if (m_colouringMode || m_drawAnim == nullptr)
        return;
    const A5ImageData& picture = Picture();
    // Building starts once m_step reaches the last step. For example, with 4 steps and 10 pieces,
    // one piece a frame is built from m_step 3 for 10 frames, and StartColoring builds any still
    // missing.
    if (!picture.colouring || m_step < picture.stepCount - 1 ||
        int(m_readyPieces.size()) >= picture.pieceCount)
        return;
    m_readyPieces.push_back(MakePiece(int(m_readyPieces.size())));
}

bool A5Scene::PaletteTouch(const dv::Vector2& point)
{
    // Returns true when the palette used the touch, so StylusDown does not start a stroke.
    if (!m_colouringMode)
        return false;
    if (IsHit(m_paletteButton.get(), point)) {
        // A press on the palette button while the palette is open is swallowed without a sound.
        if (IsPaletteOpen())
            return true;
        // "Trigger" while the click sounds, then "Select" while the palette stays open.
        Script()
            .StreamingSound(m_sfx.menuSelect, false, kEffects, SeqScript::kSoundPriority, kClickId)
            .Hold(m_paletteButton.get(), kSelect);
        ShowPalette();
        m_paletteButton->Hold(kTrigger, 0, false, false);
        return true;
    }
    if (!IsPaletteOpen())
        return false;
    for (size_t i = 0; i < m_colourButtons.size(); ++i) {
        if (!IsHit(m_colourButtons[i].get(), point))
            continue;
        Script()
            .StreamingSound(m_sfx.menuSelect, false, kEffects, SeqScript::kSoundPriority, kClickId)
            .CallWith<&A5Scene::SelectColor>(this, int(i));
        // m_selectedColour is checked against the buttons shown before it indexes them.
        if (size_t(m_selectedColour) < m_colourButtons.size())
            m_colourButtons[size_t(m_selectedColour)]->Hold(kActive, 0, false, false);
        m_colourButtons[i]->Hold(kTrigger, 0, false, false);
        return true;
    }
    // A touch beside the colours closes the palette and draws there.
    HidePalette();
    return false;
}

void A5Scene::ShowPalette()
{
    const int type = Picture().paletteType;
    m_popupAnim = PlaceSprite("A7_PaletteBackground", "PalettePopupBG", kPopUpDepth, "Idle");
    // One button per colour of the picture's palette; eA5_NoPalette gives the background alone.
    for (int i = 0; i < A5LevelDataTable::GetNumPaletteColors(type); ++i) {
        const A5ColorInfo* colour = A5LevelDataTable::GetColorInfo(type, i);
        m_colourButtons.push_back(PlaceSprite(colour->buttonAnim, colour->pointName, kColourButtonDepth,
                                              i == m_selectedColour ? "Select" : "Active"));
    }
}

void A5Scene::HidePalette()
{
    m_popupAnim.reset();
    m_colourButtons.clear();
    if (m_paletteButton != nullptr)
        m_paletteButton->Hold(kActive, 0, false, false);
}

void A5Scene::SelectColor(int index)
{
    const int type = Picture().paletteType;
    const A5ColorInfo* colour = A5LevelDataTable::GetColorInfo(type, index);
    // GetColorInfo lowers a large index to the last colour, so this count check makes an index at
    // or past the count leave the brush and the selection unchanged.
    if (index < A5LevelDataTable::GetNumPaletteColors(type) && colour != nullptr) {
        m_canvas.SetDrawTexture(colour->brushTexture);
        m_selectedColour = index;
    }
    // The palette closes on every call, whether or not a colour was taken.
    HidePalette();
}

void A5Scene::HighlightColors(bool on)
{
    // ColouringPrompt uses this to light every colour button while the palette prompt plays.
    for (const Sprite& button : m_colourButtons)
        button->Hold(on ? kTrigger : kActive, 0, false, false);
}

int A5Scene::GetPieceFromMask(dv::Vector2 point)
{
    uint32_t texel = 0;
    // A point with no texel counts for no piece.
    if (!m_mask.Texel(point, texel))
        return -1;
    // The raw mask value is kept before PieceOf maps it to a piece index below the current piece
    // count.
    m_lastMaskValue = texel;
    return m_mask.PieceOf(texel, int32_t(m_pieces.size()));
}

// At the stroke's end: the piece that took most of it, the first of equals, takes the colour.
void A5Scene::ColourWinner()
{
    // Outside colouring m_pieces is empty, so lesson strokes stop here and stay on the canvas
    // until the step ends.
    if (m_pieces.empty())
        return;
    const int winner = MostSampledPiece(m_pieces, &PieceData::count, SampleCounts::eCleared);
    const A5ColorInfo* colour = A5LevelDataTable::GetColorInfo(Picture().paletteType, m_selectedColour);
    // A stroke that touched no piece, or a colour that cannot be found, colours nothing, and the
    // clear below still erases the stroke.
    if (winner >= 0 && colour != nullptr) {
        const char* sequence = A5LevelDataTable::GetPieceData(winner)->pieceSequence;
        // The piece is held at the colour's frame, so the clear below stamps it in that colour.
        m_pieces[size_t(winner)].anim->Hold(Hash(sequence), colour->frame, false, false);
    }
    ClearCanvas();
}

// Finish and prompts

void A5Scene::DrawingOver()
{
    if (m_savePicture) {
        // The strokes were erased at each release: the file holds the white page and the pieces.
        const std::string path = A5LevelDataTable::GetStorageName();
        // An empty path or a failed save is only logged; the picture still finishes.
        if (path.empty() || !m_canvas.Save(path))
            dv::AutomationPrintf("A5Scene: the drawing could not be written to \"%s\"", path.c_str());
    }
    UnlockInput();
    // The question manager scores the picture and moves to its round's end.
    m_questionManager.FinishedPicture();
}

void A5Scene::PressedHint()
{
    // Hints are ignored during a demonstration.
    if (m_autoDrawing)
        return;
    LockInput();
    // A hint pressed in the picker is not passed to the question manager.
    if (!IsPickerShown())
        m_questionManager.PlayHint();
    Script().StreamingSound(m_sfx.hintButton, false, kEffects);
    StopReminder();
    // Where no step can be replayed, the hint plays the inactivity prompt instead. m_hintRequested
    // is set only for that call, so ColouringPrompt picks the hint clip.
    if (m_colouringMode || IsPickerShown() || m_drawAnim == nullptr) {
        m_hintRequested = true;
        PlayInactivity();
        m_hintRequested = false;
        // The reminder is armed again, and input unlocks once the queued clips have played.
        ArmReminder();
        Script().Call<&dvfw::ActivityScene::UnlockInput>(this);
        return;
    }
    // The step again, from its narration; it unlocks the input.
    m_autoDrawing = true;
    // Held at its Idle sequence, as SetupImage left it, before the step's draw sequence plays
    // again.
    m_drawAnim->Hold(kIdle, 0, false, false);
    // m_step is unchanged, so the same step is shown again, after the previous step's fill from
    // the second step on.
    Script().Call<&A5Scene::StartAutoDraw>(this);
}

void A5Scene::AppendReminder(SeqScript& script)
{
    // The timer's path: PlayInactivity is told it came from the timer, and then the reminder
    // continues.
    script.CallWith<&A5Scene::PlayInactivity>(this, true).Call<&GameActivityScene::ContinueReminder>(this);
}

void A5Scene::PlayInactivity(bool fromTimer)
{
    if (IsExitPopUpOpen())
        return;
    if (IsPickerShown()) {
        Script().StreamingSound(m_dialogue.pickerPrompt, false, kNarration);
        return;
    }
    // Before any stroke in this step, the opening prompt plays: the colouring prompt in colouring
    // mode, otherwise the lesson prompt.
    if (m_untouched) {
        if (m_colouringMode)
            ColouringPrompt();
        else
            Script().StreamingSound(m_dialogue.lessonPrompt, false, kNarration);
        return;
    }
    if (IsStrokeDown()) {
        // Not over a stroke: the prompt waits for the release.
        m_promptOnRelease = true;
        return;
    }
    // After a stroke, a lesson prompts the forward button; colouring picks either prompt at even
    // odds.
    if (!m_colouringMode || std::rand() % 2 == 0)
        ForwardPrompt(fromTimer);
    else
        ColouringPrompt();
}

void A5Scene::ColouringPrompt()
{
    // With the palette open, the colour buttons show Trigger while the clip plays and Active
    // afterwards.
    if (IsPaletteOpen()) {
        Script()
            .CallWith<&A5Scene::HighlightColors>(this, true)
            .StreamingSound(m_dialogue.paletteOpenPrompt, false, kNarration)
            .CallWith<&A5Scene::HighlightColors>(this, false);
        return;
    }
    const std::string& clip = m_hintRequested ? m_dialogue.colourPromptOnHint : m_dialogue.colourPrompt;
    Script().StreamingSound(clip, false, kNarration);
}

void A5Scene::ForwardPrompt(bool fromTimer)
{
    // A call that does not come from the timer gets the hint variant of the clip.
    const std::string& clip = fromTimer ? m_dialogue.forwardPrompt : m_dialogue.forwardPromptOnHint;
    // Without a forward button, only the clip plays.
    if (m_forwardButton == nullptr) {
        Script().StreamingSound(clip, false, kNarration);
        return;
    }
    Script()
        .ButtonState(m_forwardButton.get(), "Prompt")
        .StreamingSound(clip, false, kNarration)
        .ButtonState(m_forwardButton.get(), "Active");
}

// Picker

void A5Scene::SetupPictureSelection()
{
    Script().StreamingSound(m_dialogue.pickerIntro, false, kNarration);
    // The picker opens at page 0 each time.
    m_page = 0;
    m_popupAnim = PlaceSprite("A7_PopUp", "PopUpBG", kPopUpDepth, "Idle");
    m_leftArrow = PlaceSprite("LeftArrowButton", "LeftArrow", kPopUpDepth, "Active");
    m_rightArrow = PlaceSprite("RightArrowButton", "RightArrow", kPopUpDepth, "Active");
    // Only pictures with colouring are offered, placed on the five points in turn, so the k-th
    // offered picture (from 0) is on page k / 5.
    for (int image = 0; image < kA5ImageCount; ++image) {
        const A5ImageData& picture = *A5LevelDataTable::GetImageData(image);
        if (!picture.colouring)
            continue;
        const char* point = kPickerPoints[m_pages.size() % kPickerPageSize];
        Sprite button =
            PlaceSprite("A5_PicturePickerButton", point, kPickerButtonDepth, picture.page.c_str());
        // Shown a page at a time.
        m_worldAnimationEngine.RemoveAnimation(button.get());
        m_pages.push_back({std::move(button), image});
    }
    DisplayCurrentPage();
}

void A5Scene::DisplayCurrentPage()
{
    for (const PageData& page : m_pages)
        m_worldAnimationEngine.RemoveAnimation(page.button.get());
    // Page p shows entries 5p to 5p+4, or fewer at the end of the list; for example, page 1 shows
    // entries 5 to 9.
    const size_t first = size_t(m_page) * kPickerPageSize;
    for (size_t i = first; i < first + kPickerPageSize && i < m_pages.size(); ++i)
        m_worldAnimationEngine.AddAnimation(m_pages[i].button.get());
}

void A5Scene::PickerTouch(const dv::Vector2& point)
{
    // Counts whole pages only; for example, 15 buttons give 3 pages.
    const int pages = int(m_pages.size()) / kPickerPageSize;
    dv::TileAnimation* arrow = IsHit(m_leftArrow.get(), point)    ? m_leftArrow.get()
                               : IsHit(m_rightArrow.get(), point) ? m_rightArrow.get()
                                                                  : nullptr;
    if (arrow != nullptr) {
        arrow->Hold(kTrigger, 0, false, false);
        Script()
            .StreamingSound(m_sfx.menuSelect, false, kEffects, SeqScript::kSoundPriority, kClickId)
            .Hold(arrow, kActive);
        // The arrows wrap: with 3 pages, left from page 0 goes to page 2, and right from page 2
        // goes back to page 0.
        if (arrow == m_leftArrow.get())
            m_page = m_page == 0 ? pages - 1 : m_page - 1;
        else
            m_page = pages > 0 ? (m_page + 1) % pages : 0;
        DisplayCurrentPage();
        return;
    }
    for (const PageData& page : m_pages) {
        // Only the current page's buttons are in the engine, so hidden pages never take a touch.
        if (!m_worldAnimationEngine.HasAnimation(page.button.get()) ||
            !IsHit(page.button.get(), point))
            continue;
        // Picture() now reads the chosen picture, which supplies the button's pressed look.
        m_imageIndex = page.imageIndex;
        LockInput();
        page.button->Hold(Hash(Picture().pagePressed), 0, false, false);
        // The picker is released and the lesson set up only after the click has played; input
        // stays locked until the lesson's first step.
        Script()
            .StreamingSound(m_sfx.menuSelect, false, kEffects, SeqScript::kSoundPriority, kClickId)
            .Call<&A5Scene::CleanupPictureSelection>(this)
            .Call<&A5Scene::SetupImage>(this);
        return;
    }
}

void A5Scene::CleanupPictureSelection()
{
    m_popupAnim.reset();
    m_leftArrow.reset();
    m_rightArrow.reset();
    m_pages.clear();
}

// Tutorial

void A5Scene::StartTutorial()
{
    LockInput();
    m_tutorialAnim = MakeSprite("A5_Tutorial", kTutorialDepth, "Idle");
    m_worldAnimationEngine.AddAnimation(m_tutorialAnim.get());
    // The stylus art depends on the device's platform type.
    const char* stylus =
        dvfw::TabletDevice::GetPlatformType() == kStylusPlatformType ? "Stylus" : "Stylus_Vanti";
    m_tutorialStylus = MakeSprite(stylus, kStylusDepth, "Show");
    m_tutorialStylus->SetAnchor(kOrigin);
    // Placed at the tip now, so the stylus does not show at its default position before the first
    // Update.
    const dv::Vector3 tip = m_tutorialAnim->GetPoint(kStylusTip, -1, kCurrent);
    m_tutorialStylus->SetPosition(dv::Vector3(tip.x, tip.y, kStylusDepth));
    m_worldAnimationEngine.AddAnimation(m_tutorialStylus.get());

    // The demo clip is queued like the encouragement lines, to play on over the tutorial
    // animation; EndTutorial runs when the script reaches it.
    Script()
        .StreamingSound(m_dialogue.tutorialIntro, false, kNarration)
        .StreamingSound(m_dialogue.tutorialDemo, true, kNarration)
        .Anim(m_tutorialAnim.get(), kTutorial, false)
        .Call<&A5Scene::EndTutorial>(this);
}

void A5Scene::EndTutorial()
{
    // Releasing both sprites also stops Update from moving the stylus.
    m_tutorialAnim.reset();
    m_tutorialStylus.reset();
    UnlockInput();
    // In activity mode this opens the picker, as Enter does when the tutorial was already played.
    SetupImage();
}

}  // namespace game
