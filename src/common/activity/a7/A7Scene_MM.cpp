/*
 * A music-painting scene. A picture is split into regions, each a sprite whose frame shows its
 * colour, and a mask maps touch points to those regions. Each picture brings a base stem and one
 * looping stem per colour. All of them start together, the colour stems muted, and a colour's stem
 * is raised to full volume while any region shows that colour. Notes choose the paint (white
 * clears a region), and the last note opens a picture chooser whose choice reloads the mask,
 * regions and stems. On the first play a scripted tutorial drives the notes and regions, and its
 * animation's "audio" callbacks start or stop stems and play matching clips.
 */
#include "src/common/activity/a7/A7Scene_MM.h"

#include "engine/core/Hash.h"
#include "engine/core/Rectangle.h"
#include "engine/graphics/AnimFile.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/scene/SeqScript.h"
#include "framework/ui/Button.h"
#include "src/common/GameSaveGame.h"
#include "src/common/GameSceneManager.h"
#include "src/common/GameSoundManager.h"
#include "src/common/PlayClipCopy.h"

#include <cstdlib>

namespace game {

namespace {

// State and point names are hashed at compile time and compared as numbers.
constexpr uint32_t kHotspot = dv::HashString("Hotspot0");
constexpr uint32_t kAudio = dv::HashString("audio");
constexpr uint32_t kStylusTip = dv::HashString("StylusTip");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kSelect = dv::HashString("Select");
constexpr uint32_t kAnimate = dv::HashString("Animate");
constexpr uint32_t kAnimateHL = dv::HashString("AnimateHL");
constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kNarration = GameSoundManager::kNarration;
constexpr uint32_t kClickCategory = GameSoundManager::kDeadClick;
constexpr uint32_t kPriority = dvfw::SeqScript::kSoundPriority;
// Stem volumes: any volume other than kOff counts as audible in updateNoteButtons.
constexpr uint32_t kOn = 100;
constexpr uint32_t kOff = 0;
// The played-tutorial flag in the save game is keyed by this activity's index.
constexpr int32_t kTutorialActivity = int32_t(ActivityIndex(GameScene::A7_MM));

const dv::Real kHudDepth(10);
const dv::Real kBackdropDepth(11);
const dv::Real kRegionDepth(999);
const dv::Real kTutorialDepth(2);
const dv::Real kStylusDepth(1);

// The notes: red, orange, yellow, green, blue, white, new picture.
const struct {
    // The note's animation and the background point it is placed at.
    const char* anim;
    const char* point;
} kNotes[A7Scene_MM::kNoteCount] = {
    {"A7_MM_NoteRed", "RedNote"},   {"A7_MM_NoteOrange", "OrangeNote"}, {"A7_MM_NoteYellow", "YellowNote"},
    {"A7_MM_NoteGreen", "GreenNote"}, {"A7_MM_NoteBlue", "BlueNote"},   {"A7_MM_NoteWhite", "WhiteNote"},
    {"A7_MM_NewPic", "NewPic"},
};
// The picture row's stem (0-based) that each colour switches: red 2, orange 5, yellow 6,
// green 4, blue 3 in the table's numbering from 1.
const int32_t kColourStem[A7Scene_MM::kColorCount] = {1, 4, 5, 3, 2};
// The stems start, pause and resume in the table's order: base, red, blue, green, orange, yellow.
const int32_t kStemOrder[A7Scene_MM::kColorCount] = {0, 4, 3, 1, 2};

// The tutorial's events, in the order they are compared, with their clip's index among the
// narration set's how-to-play events and the colour they switch on (+) or off (-), 0 for none.
const struct {
    // Compared with the value of the tutorial animation's "audio" callback.
    uint32_t hash;
    int32_t  colour;  // 1 + colour to start, -(1 + colour) to stop
} kEvents[] = {
    {dv::HashString("sound2"), 0}, {dv::HashString("sound3"), 1},  {dv::HashString("sound4"), 5},
    {dv::HashString("erase"), 0},  {dv::HashString("sound5"), -5}, {dv::HashString("sound6"), 0},
    {dv::HashString("sound7"), 0},
};

// Region frames: 0 blank, colour + 1 painted.
constexpr int32_t kRegionRed = 1;
// Blue is colour 4, so its region frame is 4 + 1 = 5.
constexpr int32_t kRegionBlue = 5;

}  // namespace

// The back button's narration is pending only on a first visit.
A7Scene_MM::A7Scene_MM(bool firstVisit)
    : GameActivityScene(firstVisit, "A7_MM_Background"),
      m_questionManager(GameScene::A7_MM),
      m_colourStems{dv::MemorySound(true), dv::MemorySound(true), dv::MemorySound(true), dv::MemorySound(true),
                    dv::MemorySound(true)},
      m_baseStem(true),
      m_backNarrationPending(firstVisit)
{
    const dv::Vector3 hud = BackgroundPoint("HUD");
    m_hudBackground =
        AddWorldSprite("A7_HUDBackground", dv::Vector3(hud.x, hud.y, kBackdropDepth), kIdle);
    const dv::Vector3 back = BackgroundPoint("BackButton");
    m_pBackButton->SetPosition(dv::Vector3(back.x, back.y, kHudDepth));
    // The notes are placed at the background points named in kNotes, in the same order as the
    // colour indices.
    for (int32_t i = 0; i < kNoteCount; ++i) {
        const dv::Vector3 at = BackgroundPoint(kNotes[i].point);
        m_notes[i] = AddWorldSprite(kNotes[i].anim, dv::Vector3(at.x, at.y, kHudDepth), kActive);
        // "Animate" and "AnimateHL" go on for as long as the colour is on the picture.
        m_notes[i]->m_loop = true;
    }
    // Each colour's pair of clips, announcing its stem coming in or going out.
    for (int32_t k = 0; k < kColorCount; ++k)
        m_colourSounds[k] = {m_dialogue.mmNoteOn[k], m_dialogue.mmNoteOff[k]};
    // Every stem is registered with the sound manager here and removed again in the destructor.
    GameSoundManager::AddOwnSound(&m_baseStem);
    for (dv::MemorySound& stem : m_colourStems)
        GameSoundManager::AddOwnSound(&stem);
}

A7Scene_MM::~A7Scene_MM()
{
    // Queued items may point at the notes, buttons, regions and tutorial released below.
    m_sequencer.Empty();
    cleanupImageButtons();
    // Stems are stopped before they are removed from the sound manager.
    ForEachStem([](dv::MemorySound& stem) { stem.Stop(); });
    for (dv::MemorySound& stem : m_colourStems)
        GameSoundManager::RemoveOwnSound(&stem);
    GameSoundManager::RemoveOwnSound(&m_baseStem);
}

// The base stem comes first, then the colour stems in kStemOrder, so every start, pause and resume
// follows the same order.
template <typename Action>
void A7Scene_MM::ForEachStem(Action action)
{
    action(m_baseStem);
    for (int32_t colour : kStemOrder)
        action(m_colourStems[colour]);
}

// Life

void A7Scene_MM::Enter()
{
    GameActivityScene::Enter();
    GameSaveGame* save = GameSaveGame::s_pSaveGame;
    // Without a save game the tutorial is skipped and a random picture opens, as on a return
    // visit.
    if (save != nullptr && !save->GetData_ActivityPlayedTutorial(kTutorialActivity)) {
        // The tutorial uses picture 0, because its scripted holds name that picture's regions.
        selectImage(0);
        setupIntro();
        // The flag is set at once, so leaving during the tutorial does not show it again.
        save->SetData_ActivityPlayedTutorial(kTutorialActivity, true);
    } else {
        selectImage(std::rand() % A7_MM_NUM_PICTURES);
        Script().StreamingSound(m_dialogue.mmWelcomeBack, false, kNarration);
    }
    // The reminder is armed as a script step, so it follows the queued narration.
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

void A7Scene_MM::Update(uint32_t ms)
{
    if (IsPaused())
        return;
    if (m_tutorial != nullptr) {
        // A nonzero value is the hash of the tutorial's latest event. It is cleared so that the
        // event is handled once, and an unknown event yields no clip.
        if (const uint32_t value = m_tutorial->GetCallback(kAudio)) {
            m_tutorial->ClearPendingCallback(kAudio);
            const std::string clip = ProcessCallback(value);
            if (!clip.empty())
                PlayClipCopy(clip, kNarration);
        }
        if (m_tutorialStylus != nullptr) {
            // The drawn stylus follows the tutorial animation's StylusTip point on every frame.
            const dv::Vector3 tip =
                m_tutorial->GetPoint(kStylusTip, -1, dv::AnimFile::kCurrentSequence);
            m_tutorialStylus->SetPosition(dv::Vector3(tip.x, tip.y, kStylusDepth));
        }
    }
    GameActivityScene::Update(ms);
    UpdateScript(ms);
    UpdateReminder(ms);
}

void A7Scene_MM::Pause()
{
    GameActivityScene::Pause();
    ForEachStem([](dv::MemorySound& stem) { stem.Pause(); });
}

void A7Scene_MM::Resume()
{
    GameActivityScene::Resume();
    ForEachStem([](dv::MemorySound& stem) { stem.Resume(); });
}

// Input

void A7Scene_MM::StylusDown(dv::Vector2 point)
{
    GameActivityScene::StylusDown(point);
    // Any new touch cuts the queued items tagged kItemCut, such as clicks, the hint and reminders.
    m_sequencer.TerminateItemID(kItemCut, true);
    HoldReminder();

    // A touch on the back button goes no further here, and its narration plays only once per first
    // visit.
    if (m_pBackButton->HitTest(point, true, true)) {
        if (m_backNarrationPending) {
            m_backNarrationPending = false;
            PlayClipCopy(m_dialogue.backButton, kNarration);
        }
        return;
    }

    if (!m_pictureButtons.empty()) {
        // While a picture button is already triggered, the search is skipped, so the touch falls
        // through to closing the chooser.
        bool triggered = false;
        for (const auto& button : m_pictureButtons)
            triggered = triggered || button->IsTriggered();
        for (size_t i = 0; i < m_pictureButtons.size() && !triggered; ++i) {
            if (!m_pictureButtons[i]->HitTest(point, true, true))
                continue;
            m_pictureButtons[i]->SetState("Trigger");
            // The button's id is its picture index. The picture loads after the click sound, as a
            // kItemCut item.
            Script()
                .StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, kItemCut)
                .CallWith<&A7Scene_MM::selectImage>(this, int(m_pictureButtons[i]->m_id));
            return;
        }
        // A touch that misses every picture closes the chooser and then still goes on to the notes
        // and regions below.
        cleanupImageButtons();
    }

    for (int32_t i = 0; i < kNoteCount; ++i) {
        // The hit test is done by hand against the note's Hotspot0 rectangle, with its edges
        // included.
        const dv::Rectangle r = m_notes[i]->GetRect(kHotspot, -1, dv::AnimFile::kCurrentSequence);
        if (!(r.x0 <= point.x && point.x <= r.x1 && r.y0 <= point.y && point.y <= r.y1))
            continue;
        Script().StreamingSound(m_sfx.menuSelect, false, kClickCategory, kPriority, kItemCut);
        if (i == kNewPicture) {
            setupImageSelect();
            m_notes[i]->Hold(dv::HashString("Trigger"), 0, false, false);
            Script().Hold(m_notes[i].get(), kSelect, 2);
        } else if (i != m_selectedColour) {
            m_selectedColour = i;
            updateNoteButtons();
        }
        return;
    }

    uint32_t value = 0;
    // A point the mask cannot read does nothing.
    if (!m_mask.Texel(point, value))
        return;
    m_lastMaskValue = value;
    // Region j matches when the mask value equals piece j's colour code.
    for (size_t j = 0; j < m_regions.size(); ++j) {
        if (A7LevelDataTable::GetPieceColorCode(int(j)) != value)
            continue;
        // The badge is awarded for every region touched, before the colour is checked.
        if (GameSceneManager* manager = GameSceneManager::Instance())
            manager->AwardBadge(GameBadge::Badge12);
        if (m_selectedColour < 0 || m_selectedColour > kWhite)
            continue;
        // White clears the region to frame 0, and any other colour k paints frame k + 1: blue (4)
        // paints frame 5.
        const int32_t frame = m_selectedColour == kWhite ? 0 : m_selectedColour + 1;
        m_regions[j]->Hold(A7LevelDataTable::GetPieceNameHash(int(j)), frame, false, false);
        updateNoteButtons();
        return;
    }
}

void A7Scene_MM::PressedA() { AnswerNotStylus(m_sequencer, kClickThenRequest, kItemCut, kItemCut); }

void A7Scene_MM::PressedDpad(bool /*left*/, bool /*right*/, bool /*up*/, bool /*down*/) { PressedA(); }

void A7Scene_MM::PressedHint()
{
    // The hint cuts queued clips and the running reminder, plays the hint and then the reminder,
    // and re-arms the reminder last.
    m_sequencer.TerminateItemID(kItemCut, true);
    StopReminder();
    m_questionManager.PlayHint();
    Script().StreamingSound(m_sfx.hintButton, false, kClickCategory, kPriority, kItemCut);
    PlayReminder();
    Script().Call<&GameActivityScene::ArmReminder>(this);
}

// Pictures

void A7Scene_MM::setupImageSelect()
{
    // Clearing first means reopening the chooser never stacks a second set of buttons.
    cleanupImageButtons();
    const dv::Vector3 at = BackgroundPoint("PopUpHUD");
    m_popup = AddWorldSprite("A7_PopUp", dv::Vector3(at.x, at.y, kBackdropDepth), kIdle);
    for (int picture = 0; picture < A7_MM_NUM_PICTURES; ++picture) {
        const pictureInfo_MM* row = A7LevelDataTable::GetMMPictureInfo(picture);
        const dv::Vector3 point = BackgroundPoint(row->pointName);
        // Each button's id is its picture index, which the touch passes to selectImage.
        m_pictureButtons.push_back(NewButton(
            row->buttonAnim, dv::Vector3(point.x, point.y, kHudDepth), true, uint32_t(picture)));
    }
    // The choice narration is tagged kItemPageClip, so closing the chooser cuts it.
    Script().StreamingSound(m_dialogue.mmPictureChoice, true, kNarration, kPriority, kItemPageClip);
}

void A7Scene_MM::cleanupImageButtons()
{
    m_sequencer.TerminateItemID(kItemPageClip, true);
    m_notes[kNewPicture]->Hold(kActive, 0, false, false);
    m_pictureButtons.clear();
    m_popup.reset();
}

void A7Scene_MM::ResetImagePage()
{
    for (const auto& button : m_pictureButtons)
        button->SetState("Active");
}

// The old regions and the chooser go first, so a mask that fails to load leaves the picture empty.
void A7Scene_MM::selectImage(int picture)
{
    cleanupImage();
    cleanupImageButtons();
    const pictureInfo_MM* row = A7LevelDataTable::GetMMPictureInfo(picture);
    // Without its mask the picture is not shown; the last picture's stems play on.
    if (!m_mask.Load(row->mask))
        return;
    // The regions are capped by both the row's count and A7_MAX_PIECES. Each one is the same image
    // animation held on its own piece's sequence.
    for (int32_t i = 0; i < row->regionCount && i < A7_MAX_PIECES; ++i) {
        m_regions.push_back(AddWorldSprite(row->image,
                                           dv::Vector3(dv::Real(160), dv::Real(120), kRegionDepth),
                                           A7LevelDataTable::GetPieceNameHash(i)));
    }
    // stems[0] is the base stem, and colour k takes stems[kColourStem[k]]: for example red (0)
    // takes stems[1].
    m_baseStem.Load(row->stems[0]);
    for (int32_t k = 0; k < kColorCount; ++k)
        m_colourStems[k].Load(row->stems[kColourStem[k]]);
    // Every stem loops and starts in one pass. The colour stems are then muted, so raising a
    // volume later brings a colour in without restarting it.
    ForEachStem([](dv::MemorySound& stem) { stem.SetLoop(true); });
    ForEachStem([](dv::MemorySound& stem) { stem.Play(); });
    for (dv::MemorySound& stem : m_colourStems)
        stem.SetVolume(kOff);
    m_baseStem.SetVolume(kOn);
    // The colour notes and white show Select for the current paint and Active otherwise.
    for (int32_t i = 0; i <= kWhite; ++i)
        m_notes[i]->Hold(i == m_selectedColour ? kSelect : kActive, 0, false, false);
}

void A7Scene_MM::cleanupImage() { m_regions.clear(); }

void A7Scene_MM::updateNoteButtons()
{
    const std::string* turnedOn = nullptr;
    const std::string* turnedOff = nullptr;
    // A colour is present while any region shows frame k + 1. Its stem's volume changes only when
    // that presence differs from what is audible now.
    for (int32_t k = 0; k < kColorCount; ++k) {
        dv::MemorySound& stem = m_colourStems[k];
        const bool audible = stem.GetVolume() != kOff;
        bool present = false;
        for (const Sprite& region : m_regions)
            present = present || region->GetCurrentFrame() == k + 1;
        // A later colour's clip replaces an earlier one's.
        if (audible && !present) {
            stem.SetVolume(kOff);
            turnedOff = &m_colourSounds[k].off;
        } else if (!audible && present) {
            stem.SetVolume(kOn);
            turnedOn = &m_colourSounds[k].on;
        }
        // The selected note highlights while its colour is painted, and any other painted colour's
        // note animates.
        if (k == m_selectedColour) {
            if (present)
                m_notes[k]->Play(kAnimateHL, 0);
            else
                m_notes[k]->Hold(kSelect, 0, false, false);
        } else if (present) {
            m_notes[k]->Play(kAnimate, 0);
        } else {
            m_notes[k]->Hold(kActive, 0, false, false);
        }
    }
    m_notes[kWhite]->Hold(m_selectedColour == kWhite ? kSelect : kActive, 0, false, false);
    // At most one clip of each kind plays, the off clip queued before the on clip.
    if (turnedOff != nullptr)
        Script().StreamingSound(*turnedOff, true, kNarration);
    if (turnedOn != nullptr)
        Script().StreamingSound(*turnedOn, true, kNarration);
}

void A7Scene_MM::StartTrack(int colour)
{
    // The unsigned compare rejects negative colours and colours past kColorCount in one test.
    if (uint32_t(colour) < uint32_t(kColorCount))
        m_colourStems[colour].SetVolume(kOn);
}

void A7Scene_MM::StopTrack(int colour)
{
    if (uint32_t(colour) < uint32_t(kColorCount))
        m_colourStems[colour].SetVolume(kOff);
}

// Reminders

void A7Scene_MM::AppendReminder(dvfw::SeqScript& script)
{
    // The reminder's clip is queued as a step, followed by the base scene's continuation of the
    // reminder cycle.
    script.Call<&A7Scene_MM::PlayReminder>(this).Call<&GameActivityScene::ContinueReminder>(this);
}

void A7Scene_MM::PlayReminder()
{
    // With the chooser closed, the general reminder plays. With it open, the picture buttons
    // prompt until the choice narration has ended.
    if (m_pictureButtons.empty()) {
        Script().StreamingSound(m_dialogue.mmReminder, false, kNarration, kPriority, kItemCut);
        return;
    }
    for (const auto& button : m_pictureButtons)
        button->SetState("Prompt");
    Script()
        .StreamingSound(m_dialogue.mmPictureChoice, false, kNarration, kPriority, kItemCut)
        .Call<&A7Scene_MM::ResetImagePage>(this);
}

// Tutorial

void A7Scene_MM::setupIntro()
{
    // Any earlier tutorial is released first, so only one hand and stylus exist.
    CleanupTutorial();
    m_tutorial = NewSprite("A7_MM_HowToPlay");
    // The hand animation is added to the world engine directly, not through AddWorldSprite.
    m_worldAnimationEngine.AddAnimation(m_tutorial.get());
    m_tutorial->SetDepth(kTutorialDepth);
    const dv::Vector3 tip = m_tutorial->GetPoint(kStylusTip, -1, dv::AnimFile::kCurrentSequence);
    m_tutorialStylus =
        AddWorldSprite("Stylus", dv::Vector3(tip.x, tip.y, kStylusDepth), dv::HashString("Show"));

    const auto seq = [](const char* name) { return dv::HashString(name); };
    dv::TileAnimation* hand = m_tutorial.get();
    dv::TileAnimation* red = m_notes[0].get();
    dv::TileAnimation* blue = m_notes[4].get();
    dv::TileAnimation* white = m_notes[kWhite].get();
    dvfw::SeqScript script = Script();
    // Holds of the beach's regions 1, 7 and 8, where the picture has them: without its mask
    // it has none.
    const auto region = [&](int32_t index, int32_t frame) {
        if (size_t(index) < m_regions.size())
            script.Hold(m_regions[size_t(index)].get(), A7LevelDataTable::GetPieceNameHash(index),
                        frame);
    };
    // Input stays locked for the whole demonstration, and the script's last step unlocks it after
    // the tutorial sprites are released.
    script.Call<&dvfw::ActivityScene::LockInput>(this)
        .StreamingSound(m_dialogue.mmHowToPlay, true, kNarration)
        .Anim(hand, seq("Active"), false)
        .Anim(hand, seq("MoveToRed"), false)
        .Hold(red, kSelect)
        .Anim(hand, seq("ClickRedBtn"), false);
    // Region 7 turns red once the hand has clicked the red note.
    region(7, kRegionRed);
    script.Anim(red, kAnimateHL, true)
        .Anim(hand, seq("ClickRedShape"), false)
        .Anim(red, kAnimate, true)
        .Hold(blue, kSelect)
        .Anim(hand, seq("ClickBlueBtn"), false);
    region(0, kRegionBlue);
    script.Anim(hand, seq("ClickBlueShape1"), false);
    region(6, kRegionBlue);
    script.Anim(hand, seq("ClickBlueShape2"), false)
        .Anim(blue, kAnimate, true)
        .Hold(white, kSelect)
        .Anim(hand, seq("ClickWhiteBtn"), false);
    region(0, 0);
    script.Anim(hand, seq("ClickWhiteShape1"), false);
    region(6, 0);
    // The script mutes red's stem itself. Of the callbacks, "sound3" starts red, "sound4" starts
    // blue and "sound5" stops blue.
    script.Hold(blue, kActive).Anim(hand, seq("ClickWhiteShape2"), false).CallWith<&A7Scene_MM::StopTrack>(this, 0);
    region(7, 0);
    // The notes return to Active before the tutorial sprites are released.
    script.Hold(red, kActive)
        .Hold(white, kActive)
        .Call<&A7Scene_MM::CleanupTutorial>(this)
        .Call<&dvfw::ActivityScene::UnlockInput>(this);
}

std::string A7Scene_MM::ProcessCallback(uint32_t value)
{
    // The first event whose hash matches is used. Its index also picks the clip: for example
    // "sound5" stops stem 4 (blue) and returns clip 4.
    for (size_t i = 0; i < sizeof kEvents / sizeof kEvents[0]; ++i) {
        if (kEvents[i].hash != value)
            continue;
        if (kEvents[i].colour > 0)
            StartTrack(kEvents[i].colour - 1);
        else if (kEvents[i].colour < 0)
            StopTrack(-kEvents[i].colour - 1);
        return m_dialogue.mmHowToPlayEvents[i];
    }
    return std::string();
}

void A7Scene_MM::CleanupTutorial()
{
    // Both sprites are released, and Update stops polling once m_tutorial is null.
    m_tutorial.reset();
    m_tutorialStylus.reset();
}

}  // namespace game
