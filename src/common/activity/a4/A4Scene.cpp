/*
 * Runs one picture of the shape puzzle from start to end. The constructor picks the picture and
 * who plays along. Enter shows the level choice (the demonstration picture skips it), and Update
 * builds the level once the choice's voice-over ends. The stylus picks a loose piece, the rotate
 * button turns it, strokes move it, and a release either fits it into a free place of its shape or
 * sends it back. When every place is filled, FinishPuzzle queues the reveal, the time and the
 * closing lines, then GameOver hands the end to the question manager. Throughout, the index into
 * m_pieces names both a piece and the place it was built for: one row of the position table gives
 * its tray start and its board end.
 */
#include "src/common/activity/a4/A4Scene.h"

#include "engine/core/Hash.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/FontManager.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/DifficultySelect.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"

#include <cstdio>
#include <cstdlib>

namespace game {

// Kept across scenes for the whole run of the program: the pictures not yet drawn this round,
// refilled once it runs empty.
std::vector<int> A4Scene::s_possiblePuzzles;

namespace {

using dvfw::SeqScript;

constexpr uint32_t kNarration = GameSoundManager::kNarration;
// Effects, tones and the select click share the dead click's category.
constexpr uint32_t kEffects = GameSoundManager::kDeadClick;
// Tags of script items that a newer one of their kind cancels.
constexpr uint32_t kTurnSoundId = 1;
constexpr uint32_t kDeadClickId = 2;

// After a turn, further turns are ignored until Update counts this down to zero.
constexpr int kRotateCooldownMs = 300;
// Drops left of this (virtual pixels) are on the board; the tray lies right of it.
const dv::Real kBoardRight(180);
// How long the demonstration's hint keeps the outline on screen before hiding it.
constexpr int kDemonstrationOutlineMs = 1000;
// Past this many minutes SayScore says nothing at all. Exactly 60 is still spoken, the highest
// number clip there is.
constexpr int kSpokenMinutesLimit = 60;
// The saved flag at this index decides whether the opening runs the demonstration.
constexpr int kPuzzleTutorialIndex = int(ActivityIndex(GameScene::A4));

// Depths: smaller is in front.
const dv::Real kOutlineDepth(8);
const dv::Real kPickedDepth(9);
const dv::Real kPickedHighlightDepth(10);
const dv::Real kButtonDepth(10);
const dv::Real kPieceDepth(11);
const dv::Real kPieceHighlightDepth(12);
const dv::Real kBoardDepth(13);
const dv::Real kTimerDepth(10);
const dv::Real kTimerTextDepth(9);

// The time text: a surface of 128 x 64 pixels with room for 12 glyphs.
constexpr const char* kTimerFontName = "Tembrel";
constexpr unsigned long kTimerFontSize = 12;
constexpr uint32_t kTimerTextWidth = 128;
constexpr uint32_t kTimerTextHeight = 64;
constexpr uint32_t kTimerTextGlyphs = 12;

constexpr uint32_t kCurrent = dv::AnimFile::kCurrentSequence;
// Pieces and the outline are anchored here so that a position from a board point lines up with the
// shape.
constexpr uint32_t kOrigin = dv::HashString("Origin");
// Indexed by m_difficulty 0 to 2; the board is held on its level's sequence.
constexpr uint32_t kLevelSequences[] = {dv::HashString("Level1"), dv::HashString("Level2"),
                                        dv::HashString("Level3")};
constexpr uint32_t kHighlight1 = dv::HashString("Highlight1");
constexpr uint32_t kHighlight2 = dv::HashString("Highlight2");
constexpr uint32_t kReveal = dv::HashString("Reveal");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kIdle = dv::HashString("idle");
constexpr uint32_t kPopOff = dv::HashString("popOff");

// Missed picks one of these with std::rand() % 3.
const std::string A4Dialogue::*const kTurnHints[] = {&A4Dialogue::turnHint1, &A4Dialogue::turnHint2,
                                                     &A4Dialogue::turnHint3};

// Every picture of the activity, in order.
void NewRound(std::vector<int>& puzzles)
{
    // Cleared first so a refill never duplicates. Only rows 0 to 11 go in, so the demonstration is
    // never drawn.
    puzzles.clear();
    for (int puzzle = 0; puzzle < eA4_NumPuzzles; ++puzzle)
        puzzles.push_back(puzzle);
}

}  // namespace

// Construction: the picture and who plays along

A4Scene::A4Scene(bool firstVisit, bool storyMode, int wing)
    : GameActivityScene(firstVisit, "A4_Background"),
      m_questionManager(this),
      m_tryAgainClips(true),
      m_storyMode(storyMode)
{
    // There is no back button during the puzzle.
    HideBackButton();
    // Stopped until the opening has played.
    m_stopWatch.SetRunning(false);
    // IsUnderPoint counts a sprite as hit when any of these three hot spots contains the point.
    m_hotspotHashes[0] = dv::HashString("Hotspot0");
    m_hotspotHashes[1] = dv::HashString("Hotspot1");
    m_hotspotHashes[2] = dv::HashString("Hotspot2");

    // Filled here so that ChoosePuzzle never draws from an empty list.
    if (s_possiblePuzzles.empty())
        NewRound(s_possiblePuzzles);
    const GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // A wing outside 0 to kWingCount-1, or activity mode, reads no save and gives step 0.
    const bool knownWing = wing >= 0 && wing < int(kWingCount);
    const uint32_t storyStep =
        storyMode && save != nullptr && knownWing ? save->Data().storyWing[wing].step : 0;
    const A4Cast& cast = A4LevelDataTable::GetCast(storyMode, wing, storyStep);
    // A fixed picture from the cast is not removed from the list of pictures left.
    if (cast.puzzle < 0)
        ChoosePuzzle(firstVisit);
    else
        m_puzzleIndex = cast.puzzle;
    // Only the demonstration runs without narration: it skips the level choice, plays level 0,
    // counts no answers and names no shapes.
    m_narrationOn = m_puzzleIndex != eA4_Demonstration;

    if (cast.pipAnim != nullptr)
        m_pipAnim = NewSprite(cast.pipAnim);
    // The wing's own opening wins over the narrator's. narratorStart is a member pointer, applied
    // to this scene's dialogue.
    if (cast.pipStartClip != nullptr)
        m_pipStartClip = cast.pipStartClip;
    else if (cast.narratorStart != nullptr)
        m_pipStartClip = m_dialogue.*cast.narratorStart;
    if (cast.pipEndClip != nullptr)
        m_pipEndClip = cast.pipEndClip;
    // The narrator's try-again lines come first, then the wing's own clip. Start runs only once
    // every line has been added.
    for (int i = 0; i < cast.tryAgain.count; ++i)
        m_tryAgainClips.Add((m_dialogue.*cast.tryAgain.lines[i]).c_str());
    if (cast.tryAgainClip != nullptr)
        m_tryAgainClips.Add(cast.tryAgainClip);
    for (int i = 0; i < cast.done.count; ++i)
        m_doneClips.push_back((m_dialogue.*cast.done.lines[i]).c_str());
    m_tryAgainClips.Start();
}

void A4Scene::ChoosePuzzle(bool firstVisit)
{
    // The draw removes its pick from the shared static list.
    std::vector<int>& left = s_possiblePuzzles;
    // A first visit starts with a small picture; a list without one (a second title in the same
    // run of the program) begins a new round rather than draw forever.
    if (firstVisit) {
        bool smallLeft = false;
        for (int puzzle : left)
            smallLeft = smallLeft || A4LevelDataTable::IsFirstVisitPuzzle(puzzle);
        if (!smallLeft)
            NewRound(left);
    }
    // Draws again until the pick is small on a first visit, and takes the first draw otherwise.
    // Example: if only Kite and Tree are left on a first visit, the list is refilled with all
    // twelve first.
    size_t pick = 0;
    do {
        pick = size_t(std::rand()) % left.size();
    } while (firstVisit && !A4LevelDataTable::IsFirstVisitPuzzle(left[pick]));
    m_puzzleIndex = left[pick];
    // Removed so the picture is not drawn again until the list is refilled.
    left.erase(left.begin() + std::ptrdiff_t(pick));
}

// Queued script items hold raw pointers to the sprites and to this scene, so the script is emptied
// before anything they point at is released.
A4Scene::~A4Scene()
{
    m_sequencer.Empty();
    m_levelSelect.reset();
    CleanupLevel();
}

// Life

void A4Scene::Enter()
{
    // The question manager is set up before either branch, so the demonstration is set up too.
    GameActivityScene::Enter();
    m_questionManager.Setup();
    if (m_narrationOn) {
        // Narrated pictures wait here; Update builds the level after a level is chosen and its
        // voice-over is done.
        m_levelSelect = std::make_unique<DifficultySelect>(m_animDataMap, m_worldAnimationEngine);
        return;
    }
    m_difficulty = 0;
    SetupLevel();
}

void A4Scene::Leave()
{
    // Emptying the script stops queued lines and calls from running after the scene has gone.
    GameActivityScene::Leave();
    m_sequencer.Empty();
}

void A4Scene::Update(uint32_t ms)
{
    // Paused frames skip everything, so the stopwatch and the turn cooldown freeze as well.
    if (IsPaused())
        return;
    GameActivityScene::Update(ms);
    // Before the script: the opening the level queues starts in this frame.
    if (m_levelSelect != nullptr && m_difficulty >= 0 && m_levelSelect->CheckVODone()) {
        m_levelSelect.reset();
        UnlockInput();
        SetupLevel();
    }
    m_questionManager.Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
    m_stopWatch.Update(ms);
    // Example: a cooldown of 300 and a frame of 16 ms leave 284; a frame of 400 ms gives 0 rather
    // than a negative value.
    if (m_rotateCooldown != 0)
        m_rotateCooldown = m_rotateCooldown > int(ms) ? m_rotateCooldown - int(ms) : 0;
}

void A4Scene::ChooseLevel(int level)
{
    // The level is logged before the manager records the entry.
    m_difficulty = level;
    m_questionManager.SetupLogging(level);
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->LogEnter();
    LockInput();
}

// The level

dv::Vector2 A4Scene::BoardPoint(const char* series) const
{
    // The point series is read from the board's current sequence, which is why the board must be
    // held on its level before any piece is placed.
    const dv::Vector3 at = m_puzzleAnim->GetPoint(dv::HashString(series), -1, kCurrent);
    return dv::Vector2(at.x, at.y);
}

void A4Scene::SetupLevel()
{
    const A4_puzzleData& puzzle = A4LevelDataTable::GetPuzzle(m_puzzleIndex);
    // The level select answers 0 to 2; the mystery plays level 0.
    const int level = m_difficulty;
    // Only the demonstration has no rotate button; every later use checks for null, apart from
    // QueueHint's turn branch, which the demonstration never reaches.
    if (m_puzzleIndex != eA4_Demonstration) {
        const dv::Vector3 at =
            m_background->GetPoint(dv::HashString("RotateButton"), -1, kCurrent);
        m_rotateButton = NewButton("A4_RotateButton", dv::Vector3(at.x, at.y, kButtonDepth));
    }

    m_puzzleAnim = NewSprite(puzzle.puzzleAnim.c_str());
    m_worldAnimationEngine.AddAnimation(m_puzzleAnim.get());
    m_puzzleAnim->SetPosition(dv::Vector3(dv::Real(), dv::Real(), kBoardDepth));
    // m_difficulty must be 0 to 2 here, which it is after a level choice or Enter's 0.
    m_puzzleAnim->Hold(kLevelSequences[level]);
    m_numToPlace = puzzle.numToPlace;

    // At most nine pieces, one for each row of the position table. Row i gives piece i its tray
    // start and place i its board end.
    for (int i = 0; i < puzzle.numPieces && i < eA4_NumPositions; ++i) {
        const A4_puzzleData::pieceInfo& row = puzzle.pieces[size_t(i)];
        // Example: level 1 (the second) starts piece i at l2rotation. A piece fits only at
        // correctRotation.
        const int startRotation =
            level == 0 ? row.l1rotation : (level == 1 ? row.l2rotation : row.l3rotation);
        // A piece at or past numToPlace gets toPlace 0. It can still be picked but has no place,
        // and IsFinished ignores it.
        pieceInfo piece{row.shape,
                        NewSprite(puzzle.shapesAnim.c_str()),
                        NewSprite(puzzle.shapesAnim.c_str()),
                        0,
                        0,
                        uint8_t(i < puzzle.numToPlace),
                        startRotation,
                        row.correctRotation};
        // Only the normal sprite is shown; SetupPieceOrientation adds the highlight sprite only
        // while the piece is highlighted.
        m_worldAnimationEngine.AddAnimation(piece.anim.get());
        piece.anim->SetAnchor(kOrigin);
        piece.highlightAnim->SetAnchor(kOrigin);
        const dv::Vector2 start = BoardPoint(A4LevelDataTable::GetPosition(i).start);
        piece.anim->SetPosition(dv::Vector3(start, kPieceDepth));
        piece.highlightAnim->SetPosition(dv::Vector3(start, kPieceHighlightDepth));
        m_pieces.push_back(std::move(piece));
        // Called after push_back, because it looks the piece up in m_pieces.
        SetupPieceOrientation(i, false);
    }
    // The first level never turns; StylusDown enables the button only above level 0.
    if (level == 0 && m_rotateButton != nullptr)
        m_rotateButton->Disable();

    // Built but not shown until ShowOutline adds it.
    m_outlineAnim = NewSprite(puzzle.shapesAnim.c_str());
    m_outlineAnim->SetAnchor(kOrigin);
    m_outlineAnim->SetDepth(kOutlineDepth);

    // The opening arms the prompts at its end: a touch let go under the level choice leaves
    // them to it rather than have one said over the opening's lines.
    StopReminder();
    QueueOpening();
    // Queued after the opening, so the stopwatch counts from the end of the opening or
    // demonstration.
    Script().Call<&A4Scene::StartTimer>(this).Call<&GameActivityScene::RestartReminder>(this);
}

void A4Scene::QueueOpening()
{
    SeqScript script = Script();
    // With a character: it pops on, says the opening and pops off. Without one, only the
    // demonstration has a start line said here.
    if (m_pipAnim != nullptr) {
        m_worldAnimationEngine.AddAnimation(m_pipAnim.get());
        m_pipAnim->Hold(kPopOn);
        script.Anim(m_pipAnim.get(), kPopOn, false)
            .Anim(m_pipAnim.get(), kIdle, true)
            .StreamingSound(m_pipStartClip, false, kNarration)
            .Anim(m_pipAnim.get(), kPopOff, false);
    } else if (!m_narrationOn) {
        script.StreamingSound(m_pipStartClip, false, kNarration);
    }

    if (!m_narrationOn)
        return;
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // Without a save, the demonstration never runs and the instruction is said instead.
    if (save != nullptr && !save->GetData_ActivityPlayedTutorial(kPuzzleTutorialIndex)) {
        QueueDemonstration();
        return;
    }
    // The button stays off until a piece is picked.
    DisableRotation();
    script.StreamingSound(m_dialogue.instruction, true, kNarration);
}

// Expects a save, since QueueOpening checks for one first.
void A4Scene::QueueDemonstration()
{
    LockInput();
    // Marked as played when it is queued, so leaving part-way does not bring it back.
    GameSaveGame::s_pSaveGame->SetData_ActivityPlayedTutorial(kPuzzleTutorialIndex, true);
    SeqScript script = Script();
    // All pieces glow while the instruction plays. The board then plays its highlight (Highlight2
    // at level 3, Highlight1 otherwise) and returns to its level sequence. Input is unlocked only
    // at the end.
    script.StreamingSound(m_dialogue.tutorialIntro, false, kNarration)
        .CallWith<&A4Scene::HighlightPieces>(this, true)
        .StreamingSound(m_dialogue.instruction, false, kNarration)
        .Anim(m_puzzleAnim.get(), m_difficulty == 2 ? kHighlight2 : kHighlight1, false)
        .CallWith<&A4Scene::HighlightPieces>(this, false)
        .Anim(m_puzzleAnim.get(), kLevelSequences[m_difficulty], false);
    if (m_rotateButton != nullptr)
        script.ButtonState(m_rotateButton.get(), "Trigger");
    script.StreamingSound(m_dialogue.tutorialRotate, false, kNarration)
        .Call<&A4Scene::DisableRotation>(this)
        .Call<&A4Scene::UnlockInput>(this);
}

void A4Scene::CleanupLevel()
{
    m_puzzleAnim.reset();
    m_rotateButton.reset();
    // The timer exists only after ShowTimer. Its text is a member, so it is only taken out of the
    // engine, and the font is given back only while the font manager exists.
    if (m_timerAnim != nullptr) {
        m_timerAnim.reset();
        m_worldAnimationEngine.RemoveAnimation(&m_timerText);
        if (dv::FontManager::Get() != nullptr)
            dv::FontManager::Get()->ReleaseFont(m_timerFont);
        m_timerFont = nullptr;
    }
    m_pipAnim.reset();
    m_outlineAnim.reset();
    ClearPieces();
}

void A4Scene::ClearPieces()
{
    // The selection is an index into this vector, so it is reset together with it.
    m_pieces.clear();
    m_selectedPiece = -1;
}

// Pieces

void A4Scene::SetupPieceOrientation(int index, bool highlight)
{
    // An index out of range, such as -1 when nothing is picked, does nothing.
    if (index < 0 || index >= int(m_pieces.size()))
        return;
    pieceInfo& piece = m_pieces[size_t(index)];
    // The rotation is always below numRotations, because a turn wraps it with %.
    const A4_shapeData::names& names = piece.shape->rotationNames[size_t(piece.rotation)];
    piece.anim->Hold(names.normal, 0, piece.anim->GetHFlip(), piece.anim->GetVFlip());
    piece.highlightAnim->Hold(names.highlight, 0, piece.highlightAnim->GetHFlip(),
                              piece.highlightAnim->GetVFlip());
    // The highlight sprite is added to the engine or removed from it, so only highlighted pieces
    // draw it.
    const bool shown = m_worldAnimationEngine.HasAnimation(piece.highlightAnim.get());
    if (highlight && !shown)
        m_worldAnimationEngine.AddAnimation(piece.highlightAnim.get());
    else if (!highlight && shown)
        m_worldAnimationEngine.RemoveAnimation(piece.highlightAnim.get());
}

// Script callbacks take a bound index, hence these one-argument forms.
void A4Scene::HighlightPiece(int index) { SetupPieceOrientation(index, true); }

void A4Scene::UnhighlightPiece(int index) { SetupPieceOrientation(index, false); }

void A4Scene::HighlightPieces(bool highlight)
{
    for (int i = 0; i < int(m_pieces.size()); ++i)
        SetupPieceOrientation(i, highlight);
}

// No range check: callers must pass a valid piece index.
void A4Scene::MovePiece(int index, const dv::Vector2& to)
{
    pieceInfo& piece = m_pieces[size_t(index)];
    piece.anim->SetPosition(to);
    piece.highlightAnim->SetPosition(to);
}

dv::Vector2 A4Scene::StartPoint(int index) const
{
    return BoardPoint(A4LevelDataTable::GetPosition(index).start);
}

void A4Scene::ReturnCurrentPiece()
{
    // The piece stays selected and highlighted, back at its tray start.
    if (m_selectedPiece < 0 || m_selectedPiece >= int(m_pieces.size()))
        return;
    MovePiece(m_selectedPiece, StartPoint(m_selectedPiece));
    SetupPieceOrientation(m_selectedPiece, true);
}

void A4Scene::DisableRotation()
{
    if (m_rotateButton != nullptr)
        m_rotateButton->Disable();
}

// Input

void A4Scene::PressedA() { AnswerNotStylus(m_sequencer, kCopiedClickThenRequest, kDeadClickId); }

// Buttons and the pad don't play the puzzle; each press is answered under the same tag as the
// stylus's dead click.
void A4Scene::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/)
{
    AnswerNotStylus(m_sequencer, kCopiedClickThenRequest, kDeadClickId);
}

void A4Scene::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    HoldReminder();
    // While the level choice is up, touches go to it only, and only the first chosen level is
    // taken.
    if (m_levelSelect != nullptr) {
        const int level = m_levelSelect->StylusDown(point);
        if (level >= 0 && m_difficulty < 0)
            ChooseLevel(level);
        return;
    }

    // The Trigger state shows even when nothing turns; StylusUp enables the button again.
    if (m_rotateButton != nullptr && m_rotateButton->IsEnabled() &&
        m_rotateButton->HitTest(point, true, true)) {
        // A newer turn sound cancels the one still playing.
        m_sequencer.TerminateItemID(kTurnSoundId, true);
        m_rotateButton->SetState("Trigger");
        if (m_selectedPiece < 0 || m_rotateCooldown != 0)
            return;
        Script().StreamingSound(m_rotateSound, false, kEffects, SeqScript::kSoundPriority,
                                kTurnSoundId);
        pieceInfo& piece = m_pieces[size_t(m_selectedPiece)];
        // Example: numRotations 4 and rotation 3 give 0.
        piece.rotation = (piece.rotation + 1) % piece.shape->numRotations;
        SetupPieceOrientation(m_selectedPiece, true);
        m_rotateCooldown = kRotateCooldownMs;
        return;
    }

    // Every piece is put back in the tray's depth; the first loose one under the point is picked.
    const int previous = m_selectedPiece;
    // Cleared before the loop, so only the first loose piece hit is picked while every piece is
    // reset.
    m_selectedPiece = -1;
    for (int i = 0; i < int(m_pieces.size()); ++i) {
        pieceInfo& piece = m_pieces[size_t(i)];
        SetupPieceOrientation(i, false);
        piece.anim->SetDepth(kPieceDepth);
        piece.highlightAnim->SetDepth(kPieceHighlightDepth);
        if (m_selectedPiece >= 0 || piece.placed != 0 || !IsUnderPoint(*piece.anim, point))
            continue;
        Script().StreamingSound(m_sfx.menuSelect, true, kEffects);
        piece.anim->SetDepth(kPickedDepth);
        piece.highlightAnim->SetDepth(kPickedHighlightDepth);
        m_selectedPiece = i;
        SetupPieceOrientation(i, true);
        // The shape is named only when the pick differs from the last one.
        if (i != previous && m_narrationOn)
            PlayClipCopy(piece.shape->clipId, kNarration);
    }

    if (m_selectedPiece >= 0) {
        // The frame of the press moves no stroke: the piece comes to the point here.
        BeginStroke(point);
        MovePiece(m_selectedPiece, point);
        // Only levels 2 and 3 turn pieces.
        if (m_difficulty > 0 && m_rotateButton != nullptr)
            m_rotateButton->Enable();
        return;
    }
    // A touch on no piece gives a dead click that replaces any pending one, and turning stops
    // because nothing is held.
    m_sequencer.TerminateItemID(kDeadClickId, true);
    Script().StreamingSound(m_sfx.deadClick, true, kEffects, SeqScript::kSoundPriority,
                            kDeadClickId);
    DisableRotation();
}

bool A4Scene::IsUnderPoint(const dv::TileAnimation& sprite, const dv::Vector2& point) const
{
    // Each of the three hot spots is tested in turn; the first hit ends the search.
    for (uint32_t hotspot : m_hotspotHashes) {
        if (sprite.HitTestBounds(point, hotspot))
            return true;
    }
    return false;
}

bool A4Scene::StrokeMoved(dv::Vector2 /*from*/, dv::Vector2 to, dv::Real /*pressure*/)
{
    MovePiece(m_selectedPiece, to);
    return true;
}

void A4Scene::StrokeEnded(dv::Vector2 at, eStrokeEnd end)
{
    // A stroke that ends other than by release sends the piece back without an answer, and it
    // stays selected.
    if (end != eReleased) {
        // Only back to its start: a hint under way keeps its own highlights.
        MovePiece(m_selectedPiece, StartPoint(m_selectedPiece));
        return;
    }
    bool turned = false;
    // FindPlace sets turned when the drop hit a place of the right shape in the wrong orientation.
    const int place = FindPlace(at, turned);
    if (place >= 0)
        Dropped(place);
    else
        Missed(at, turned);
}

void A4Scene::StylusUp(dv::Vector2 /*point*/)
{
    // Restores the button after a press showed its Trigger state.
    if (m_rotateButton != nullptr && m_rotateButton->IsTriggered())
        m_rotateButton->Enable();
}

int A4Scene::FindPlace(const dv::Vector2& point, bool& turned)
{
    // Any free place of the picked shape will do, since pieces of one shape are interchangeable.
    pieceInfo& picked = m_pieces[size_t(m_selectedPiece)];
    for (int j = 0; j < int(m_pieces.size()); ++j) {
        const pieceInfo& place = m_pieces[size_t(j)];
        if (place.toPlace == 0 || place.slotFilled != 0 ||
            place.shape->shapeId != picked.shape->shapeId)
            continue;
        // The piece's hot spots as they would lie in the place.
        const dv::Vector3 held = picked.anim->GetPosition();
        // The picked sprite is moved to the place for the hit test and then put back. Example: two
        // free GreenTri1 places, the first hit with the wrong rotation sets turned; if the second
        // is hit with the right one, it is returned.
        picked.anim->SetPosition(BoardPoint(A4LevelDataTable::GetPosition(j).end));
        const bool under = IsUnderPoint(*picked.anim, point);
        picked.anim->SetPosition(held);
        if (!under)
            continue;
        if (picked.rotation == place.correctRotation)
            return j;
        turned = true;
    }
    return -1;
}

void A4Scene::Dropped(int place)
{
    const int index = m_selectedPiece;
    // slotFilled marks the place and placed marks the piece; the two indices may differ.
    m_pieces[size_t(place)].slotFilled = 1;
    m_pieces[size_t(index)].placed = 1;
    Script().StreamingSound(m_sfx.correctAnswer, true, kNarration);
    MovePiece(index, BoardPoint(A4LevelDataTable::GetPosition(place).end));
    SetupPieceOrientation(index, false);
    m_selectedPiece = -1;
    // Demonstration drops count as nothing.
    if (m_puzzleIndex != eA4_Demonstration)
        m_questionManager.FeedbackCa();
    DisableRotation();
    if (IsFinished())
        FinishPuzzle();
}

void A4Scene::Missed(const dv::Vector2& point, bool turned)
{
    // The piece goes back to the tray still highlighted, before any line is said.
    ReturnCurrentPiece();
    Script().StreamingSound(m_sfx.wrongAnswer, true, kEffects);
    // Drops back in the tray are neither answered nor counted.
    if (point.x >= kBoardRight || m_tryAgainClips.m_items.empty())
        return;
    const bool demonstration = m_puzzleIndex == eA4_Demonstration;
    // Only every other board miss is spoken, for example the first, third and fifth, though each
    // one is counted.
    m_tryAgainToggle = !m_tryAgainToggle;
    if (m_tryAgainToggle) {
        // A turn hint needs a hit in the wrong orientation, a level above 0, and a picture other
        // than the demonstration.
        if (turned && !demonstration && m_difficulty != 0)
            PlayClipCopy(m_dialogue.*kTurnHints[std::rand() % 3], kNarration);
        else
            PlayClipCopy(m_tryAgainClips.GetNext(), kNarration);
    }
    if (!demonstration)
        m_questionManager.FeedbackWa();
}

bool A4Scene::IsFinished() const
{
    // Checks slotFilled by index, so each place must be filled; decoys and the pieces themselves
    // are not checked.
    for (const pieceInfo& piece : m_pieces) {
        if (piece.toPlace != 0 && piece.slotFilled == 0)
            return false;
    }
    return true;
}

// Time, the finished picture and the end

void A4Scene::StartTimer()
{
    // The character leaves once the opening is over.
    if (IsPipShown())
        m_worldAnimationEngine.RemoveAnimation(m_pipAnim.get());
    m_stopWatch.SetRunning(true);
    m_stopWatch.Reset();
}

void A4Scene::FinishPuzzle()
{
    // The rotate button is destroyed and the stopwatch stopped before the time is read, so
    // ShowTimer and SayScore read the same value.
    m_finished = true;
    StopReminder();
    LockInput();
    m_rotateButton.reset();
    m_stopWatch.SetRunning(false);
    m_stopWatch.SetPaused(false);
    // Only activity mode shows and says the time.
    if (!m_storyMode)
        ShowTimer();
    // Pieces go first; the board's reveal then shows the whole picture.
    ClearPieces();

    SeqScript script = Script();
    script.Anim(m_puzzleAnim.get(), kReveal, false);
    if (!m_storyMode)
        SayScore();
    if (m_pipAnim != nullptr) {
        if (!IsPipShown())
            m_worldAnimationEngine.AddAnimation(m_pipAnim.get());
        m_pipAnim->Hold(kPopOn);
        script.Anim(m_pipAnim.get(), kPopOn, false)
            .Anim(m_pipAnim.get(), kIdle, true)
            .StreamingSound(m_pipEndClip, false, kNarration)
            .Anim(m_pipAnim.get(), kPopOff, false);
    } else if (!m_doneClips.empty()) {
        // One closing line is chosen at random when there is no character.
        script.StreamingSound(m_doneClips[size_t(std::rand()) % m_doneClips.size()], false,
                              kNarration);
    }
    // GameOver hands the end to the question manager only after every line has been said.
    script.Call<&A4Scene::GameOver>(this).Call<&A4Scene::UnlockInput>(this);

    // The badge is given when the picture is finished, in either mode.
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->AwardBadge(GameBadge::Badge21);
}

void A4Scene::ShowTimer()
{
    if (dv::FontManager::Get() != nullptr)
        m_timerFont = dv::FontManager::Get()->GetFont(kTimerFontName, kTimerFontSize);
    m_timerTextProperties.colour = dv::Vector3(dv::Real(), dv::Real(), dv::Real());
    m_timerTextProperties.alpha = dv::kRealOne;
    m_timerTextProperties.horizontalAlign = dv::TextProperties::eCentre;
    m_timerTextProperties.verticalAlign = dv::TextProperties::eMiddle;
    m_timerTextProperties.shadowOn = 0;

    // The timer sits at the background's Timer point, and its text at the timer's Secs point.
    const dv::Vector3 at = m_background->GetPoint(dv::HashString("Timer"), -1, kCurrent);
    m_timerAnim =
        AddWorldSprite("A4_Timer", dv::Vector3(at.x, at.y, kTimerDepth), dv::HashString("Idle"));

    m_timerText.Initialise(kTimerTextWidth, kTimerTextHeight, kTimerTextGlyphs);
    const dv::Vector3 secs = m_timerAnim->GetPoint(dv::HashString("Secs"), -1, kCurrent);
    m_timerText.m_position = dv::Vector3(secs.x, secs.y, kTimerTextDepth);
    m_timerText.SetClearAlpha(dv::Real());
    m_timerText.SetClearColor(dv::Vector3());
    m_worldAnimationEngine.AddAnimation(&m_timerText);

    // Example: 125400 ms gives 125400 / 60000 = 2 and 125 % 60 = 5, so the text reads 2:05.
    const uint32_t elapsed = m_stopWatch.GetElapsedMs();
    char text[20];
    std::snprintf(text, sizeof text, "%d:%02d", int(elapsed / 60000), int(elapsed / 1000 % 60));
    m_timerText.Clear();
    m_timerText.DrawText(text, m_timerFont, dv::Real(), dv::Real(), m_timerTextProperties);
}

void A4Scene::SayScore()
{
    // Example: 61000 ms says the intro, 1, minuteAndWord, 1, secondWord. 120000 ms says the intro,
    // 2, minutesWord and stops. Under a second, only the intro is said.
    const uint32_t minutes = m_stopWatch.GetElapsedMs() / 60000;
    const uint32_t seconds = m_stopWatch.GetElapsedMs() / 1000 % 60;
    if (minutes > uint32_t(kSpokenMinutesLimit))
        return;
    SeqScript script = Script();
    script.StreamingSound(m_dialogue.timeIntro, false, kNarration);
    if (minutes > 0) {
        script.StreamingSound(A4LevelDataTable::GetNumberClip(int(minutes)), false, kNarration);
        if (seconds == 0) {
            script.StreamingSound(minutes == 1 ? m_dialogue.minuteWord : m_dialogue.minutesWord,
                                  false, kNarration);
            return;
        }
        script.StreamingSound(minutes == 1 ? m_dialogue.minuteAndWord : m_dialogue.minutesAndWord,
                              false, kNarration);
    }
    if (minutes == 0 && seconds == 0)
        return;
    script.StreamingSound(A4LevelDataTable::GetNumberClip(int(seconds)), false, kNarration)
        .StreamingSound(seconds == 1 ? m_dialogue.secondWord : m_dialogue.secondsWord, false,
                        kNarration);
}

// Queued as a callback at the end of FinishPuzzle's script.
void A4Scene::GameOver() { m_questionManager.FinishedPuzzle(); }

// Hints and prompts

bool A4Scene::IsPipShown() const
{
    // The character is shown while the engine holds its sprite.
    return m_pipAnim != nullptr && m_worldAnimationEngine.HasAnimation(m_pipAnim.get());
}

void A4Scene::ShowOutline(int index)
{
    // The outline shows where a place is and the correct orientation for it.
    if (m_outlineAnim == nullptr || index < 0 || index >= int(m_pieces.size()))
        return;
    if (!m_worldAnimationEngine.HasAnimation(m_outlineAnim.get()))
        m_worldAnimationEngine.AddAnimation(m_outlineAnim.get());
    m_outlineAnim->SetPosition(BoardPoint(A4LevelDataTable::GetPosition(index).end));
    const pieceInfo& piece = m_pieces[size_t(index)];
    const uint32_t highlight = piece.shape->rotationNames[size_t(piece.correctRotation)].highlight;
    m_outlineAnim->Hold(highlight, 0, m_outlineAnim->GetHFlip(), m_outlineAnim->GetVFlip());
}

void A4Scene::HideOutine()
{
    if (m_outlineAnim != nullptr && m_worldAnimationEngine.HasAnimation(m_outlineAnim.get()))
        m_worldAnimationEngine.RemoveAnimation(m_outlineAnim.get());
}

void A4Scene::PressedHint()
{
    // While the level choice is up, the hint belongs to it.
    if (m_levelSelect != nullptr) {
        m_levelSelect->PlayHint();
        return;
    }
    // No hint while the character is on screen or after the pieces are cleared.
    if (IsPipShown() || m_pieces.empty())
        return;
    if (m_puzzleIndex != eA4_Demonstration)
        m_questionManager.PlayHint();
    SeqScript script = Script();
    script.StreamingSound(m_sfx.hintButton, false, kEffects);
    LockInput();
    // The held piece goes back to the tray at once. Its highlight is dropped while the hint plays
    // and restored after, and input stays locked until then.
    const int picked = m_selectedPiece;
    if (picked >= 0)
        script.CallWith<&A4Scene::UnhighlightPiece>(this, picked);
    QueueHint();
    if (picked >= 0) {
        script.CallWith<&A4Scene::HighlightPiece>(this, picked);
        ReturnCurrentPiece();
    }
    script.Call<&A4Scene::UnlockInput>(this);
}

void A4Scene::QueueHint()
{
    SeqScript script = Script();
    auto loose = [this](int i) {
        return m_pieces[size_t(i)].toPlace != 0 && m_pieces[size_t(i)].placed == 0;
    };
    const int count = int(m_pieces.size());

    // The demonstration hints at its first loose piece and outlines that piece's own place.
    if (m_puzzleIndex == eA4_Demonstration) {
        for (int i = 0; i < count; ++i) {
            if (!loose(i))
                continue;
            script.CallWith<&A4Scene::HighlightPiece>(this, i)
                .StreamingSound(m_dialogue.mysteryHint, false, kNarration)
                .CallWith<&A4Scene::UnhighlightPiece>(this, i)
                .CallWith<&A4Scene::ShowOutline>(this, i)
                .Wait(kDemonstrationOutlineMs)
                .Call<&A4Scene::HideOutine>(this);
            return;
        }
        return;
    }

    // The first loose piece whose orientation fits a free place of its shape; failing that, the
    // first loose piece with a free place, which must be turned.
    int piece = -1, place = -1;
    bool fits = false;
    for (int i = 0; i < count && !fits; ++i) {
        if (!loose(i))
            continue;
        for (int j = 0; j < count && !fits; ++j) {
            const pieceInfo& target = m_pieces[size_t(j)];
            if (target.shape->shapeId != m_pieces[size_t(i)].shape->shapeId ||
                target.slotFilled != 0)
                continue;
            // Example: loose square 0 cannot fit its free place, so it is kept. Loose piece 2 fits
            // a free place of its shape, so it replaces square 0 and the loops stop.
            fits = target.correctRotation == m_pieces[size_t(i)].rotation;
            if (fits || piece < 0) {
                piece = i;
                place = j;
            }
        }
    }
    // If nothing can be placed, nothing is queued, but the unlock PressedHint queued still runs.
    if (piece < 0)
        return;
    script.CallWith<&A4Scene::HighlightPiece>(this, piece);
    if (fits) {
        script.StreamingSound(m_dialogue.hintPlace1, false, kNarration)
            .CallWith<&A4Scene::UnhighlightPiece>(this, piece)
            .CallWith<&A4Scene::ShowOutline>(this, place)
            .StreamingSound(m_dialogue.hintPlace2, false, kNarration)
            .Call<&A4Scene::HideOutine>(this);
        return;
    }
    // The button is prompted while the turn lines play.
    script.StreamingSound(m_dialogue.hintTurn1, false, kNarration)
        .ButtonState(m_rotateButton.get(), "Prompt")
        .StreamingSound(m_dialogue.hintTurn2, false, kNarration)
        .ButtonState(m_rotateButton.get(), "Active")
        .CallWith<&A4Scene::UnhighlightPiece>(this, piece)
        .CallWith<&A4Scene::ShowOutline>(this, place)
        .StreamingSound(m_dialogue.hintTurn3, false, kNarration)
        .Call<&A4Scene::HideOutine>(this);
}

// Each reminder ends by calling PlayInactive.
void A4Scene::AppendReminder(SeqScript& script) { script.Call<&A4Scene::PlayInactive>(this); }

// The prompt arms the next wait itself: one step sooner than a call of its own would.

void A4Scene::PlayInactive()
{
    // The prompt depends on whether a piece is held; the demonstration has a prompt of its own.
    const std::string& prompt =
        m_puzzleIndex == eA4_Demonstration
            ? m_dialogue.mysteryIdle
            : (m_selectedPiece < 0 ? m_dialogue.idleNoPiece : m_dialogue.idleHolding);
    Script().StreamingSound(prompt, false, kNarration);
    // The next wait is armed here, within the prompt's own call.
    ContinueReminder();
}

}  // namespace game
