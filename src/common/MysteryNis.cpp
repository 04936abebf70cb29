/*
 * Scripts the four scenes of the mystery mode on the shared scene base: each Play begins a script,
 * queues pictures, lines, sprite animations and calls, and closes it with SeqComplete. The
 * characters, path, wing and present are sprites that the scene owns through unique pointers, and
 * the queued items point at them, so every path that frees a sprite empties the sequencer first.
 * The intro and solving scenes build their sprites lazily in Play. The finale builds its sprites
 * in its constructor and frees them in Leave; after that, its Play only completes.
 */
#include "src/common/MysteryNis.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

namespace {

// Indexed by MysteryCharacter, so this order must match the enum; the finale also uses each name
// as the main animation's point for that character.
const char* const kCharacterNames[kMysteryCharacterCount] = {"OrangePip", "YellowPip", "BluePip", "GreenPip",
                                                             "PurplePip"};

constexpr uint32_t kIdle = dv::HashString("Idle");
constexpr uint32_t kActive = dv::HashString("Active");
constexpr uint32_t kZero = dv::HashString("zero");
constexpr uint32_t kPopOn = dv::HashString("popOn");
constexpr uint32_t kPopOff = dv::HashString("popOff");
constexpr uint32_t kCharacterIdle = dv::HashString("idle");
constexpr uint32_t kOrigin = dv::HashString("Origin");

struct Line {
    MysteryCharacter who;
    const char*      clip;
};

// Placed by its anchor "Origin" on the main animation's point.
void PlaceAt(dv::TileAnimation& sprite, const dv::TileAnimation& main, const char* point)
{
    sprite.SetAnchor(kOrigin);
    const dv::Vector3 at = main.GetPoint(dv::HashString(point), -1, dv::AnimFile::kCurrentSequence);
    // Only x and y come from the point; the depth is always one.
    sprite.SetPosition(dv::Vector3(at.x, at.y, dv::kRealOne));
}

}  // namespace

// Intro

MysteryModeIntroNis::~MysteryModeIntroNis()
{
    // Queued items still point at the cast, which the member destructors free after this body.
    m_sequencer.Empty();
}

void MysteryModeIntroNis::Play()
{
    BeginScript();
    for (int c = 0; c < kMysteryCharacterCount; ++c) {
        // Kept across replays; only Leave drops the cast, so the next Play builds it again.
        if (!m_cast[c])
            m_cast[c] = std::make_unique<Sprite>(kCharacterNames[c], kZero, m_engine);
    }
    SeqShow("Idle");
    SeqSay("QZNA0071");
    SeqShow("Image2");
    SeqSay("QZNA0072");
    SeqShow("Image3");
    SeqSay("QZNA1025");
    SeqShow("Image4");
    SeqSay("QZNA0023");
    SeqShow("Image5");
    // Spoken in this order, not the enum's: orange, yellow, green, purple, then blue.
    const Line kLines[] = {{kOrangePip, "QZOR0010"},
                           {kYellowPip, "QZYE0020"},
                           {kGreenPip, "QZGR0010"},
                           {kPurplePip, "QZPR0010"},
                           {kBluePip, "QZBL0011"}};
    for (const Line& line : kLines) {
        dv::TileAnimation* character = m_cast[line.who]->Get();
        SeqAnim(character, kPopOn, false);
        SeqAnim(character, kCharacterIdle, true);
        SeqSay(line.clip);
        SeqAnim(character, kPopOff, false);
    }
    SeqComplete();
}

void MysteryModeIntroNis::Leave()
{
    SetMysteryIntroSeen();
    // The script goes before the cast, because its items point at the sprites reset next.
    m_sequencer.Empty();
    for (std::unique_ptr<Sprite>& character : m_cast)
        character.reset();
}

// Solving

SolvingMysteryModeNis::~SolvingMysteryModeNis()
{
    m_sequencer.Empty();
}

void SolvingMysteryModeNis::Play()
{
    BeginScript();
    if (!m_pPath) {
        m_pPath = std::make_unique<Sprite>("SolvingMysteryModeAnim", kIdle, m_engine);
        PlaceAt(*m_pPath->Get(), *m_pMain, "PathAnim");
    }
    if (!m_pWing) {
        m_pWing = std::make_unique<Sprite>("SolvingMysteryModeRed", kIdle, m_engine);
        PlaceAt(*m_pWing->Get(), *m_pMain, "MysteryWing");
    }
    SeqMemorySound("MazeLineDrawing", true, kEffectsCategory);
    Script().Hold(m_pWing->Get(), kActive);
    SeqAnim(m_pPath->Get(), kActive, false);
    SeqStreamingSound("MazeRoomAppears", false, kEffectsCategory);
    SeqSay("QZNA0076");
    // Queued after the first narration, so both overlays go back to Idle before the pictures that
    // follow.
    Script().Call<&SolvingMysteryModeNis::HoldOverlaysIdle>(this);
    SeqShow("Image2");
    SeqSay("QZRO0001");
    SeqShow("Image3");
    SeqSay("QZRO0002");
    SeqShow("Image4");
    SeqSay("QZRO0003");
    SeqShow("Image5");
    SeqSay("QZRO0005");
    SeqComplete();
}

void SolvingMysteryModeNis::HoldOverlaysIdle()
{
    // Checks each overlay, so the call does nothing for one that is missing.
    for (Sprite* overlay : {m_pPath.get(), m_pWing.get()}) {
        if (overlay != nullptr)
            overlay->Get()->Hold(kIdle);
    }
}

// Outro

void MysteryModeOutroNis::Play()
{
    BeginScript();
    SeqShow("Idle");
    SeqSay("QZRO0006");
    SeqShow("Image2");
    SeqSay("QZRO0007");
    SeqComplete();
}

// Finale

MysteryModeFinalNis::MysteryModeFinalNis() : GameNisScene("MysteryModeFinalNis")
{
    for (int c = 0; c < kMysteryCharacterCount; ++c) {
        m_cast[c] = std::make_unique<Sprite>(kCharacterNames[c], kZero, m_engine);
        // Each character stands at the main animation's point named after its own data, e.g.
        // OrangePip at "OrangePip".
        PlaceAt(*m_cast[c]->Get(), *m_pMain, kCharacterNames[c]);
    }
    m_pPresent = std::make_unique<Sprite>("Present", kZero, m_engine);
    PlaceAt(*m_pPresent->Get(), *m_pMain, "Present");
    SetSkippable(false);
}

MysteryModeFinalNis::~MysteryModeFinalNis()
{
    Release();
}

void MysteryModeFinalNis::Play()
{
    BeginScript();
    // Release frees the present and the cast together, so a missing present also means no
    // character may be touched.
    if (!m_pPresent) {  // already left
        SeqComplete();
        return;
    }
    const Line kLines[] = {
        {kOrangePip, "QZOR0011"}, {kYellowPip, "QZYE0021"}, {kBluePip, "QZBL0012"}, {kGreenPip, "QZGR0011"}};
    for (const Line& line : kLines) {
        dv::TileAnimation* character = m_cast[line.who]->Get();
        SeqAnim(character, kPopOn, false);
        SeqAnim(character, kCharacterIdle, true);
        SeqSay(line.clip);
    }
    // Queued after the fourth line, so the first four characters leave before purple comes on.
    Script().Call<&MysteryModeFinalNis::PopOffFirstFour>(this);
    dv::TileAnimation* magenta = m_cast[kPurplePip]->Get();
    dv::TileAnimation* present = m_pPresent->Get();
    SeqAnim(magenta, kPopOn, false);
    SeqAnim(magenta, kCharacterIdle, true);
    SeqSay("QZPR0011");
    SeqAnim(present, kPopOn, false);
    SeqSay("QZPR0012");
    SeqAnim(magenta, kPopOff, true);
    SeqAnim(present, kPopOff, false);
    SeqComplete();
}

void MysteryModeFinalNis::Leave()
{
    Release();
}

void MysteryModeFinalNis::PopOffFirstFour()
{
    for (MysteryCharacter c : {kOrangePip, kYellowPip, kBluePip, kGreenPip}) {
        if (m_cast[c])
            m_cast[c]->Get()->Play(kPopOff);
    }
}

void MysteryModeFinalNis::Release()
{
    // Emptied first because the queued items point at the sprites reset next; the destructor calls
    // this again after Leave and finds nothing left to free.
    m_sequencer.Empty();
    for (std::unique_ptr<Sprite>& character : m_cast)
        character.reset();
    m_pPresent.reset();
}

}  // namespace game
