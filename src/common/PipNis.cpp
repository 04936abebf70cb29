/*
 * Drives the character intros and outros of two activities from one class. The wing set before
 * Play picks a row of the cast table and the same row of the scene's lines. Play then queues the
 * wing's picture, an optional lead-in sound, and the character's popOn, idle, lines and popOff.
 * Wings outside the table get a plain two-second "Play" picture instead.
 */
#include "src/common/PipNis.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"

namespace game {

namespace {

// Per wing with a character: the main animation's picture and the character's data.
struct WingCast {
    int32_t     wing;
    const char* sequence;
    const char* character;
};

// Rows follow the same blue, orange, yellow order as every Lines array below, since one index
// picks from both.
const WingCast kCast[] = {
    {GameNisScene::kBlueWing, "Blue", "BluePip"},
    {GameNisScene::kOrangeWing, "Orange", "OrangePip"},
    {GameNisScene::kYellowWing, "Yellow", "YellowPip"},
};

const PipNis::Lines kMusicMatchIntro[] = {{"QZBL0021", nullptr}, {"QZOR0020", nullptr}, {"QZYE0031", nullptr}};
const PipNis::Lines kMusicMatchOutro[] = {{"QZBL0022", "QZBL0103"}, {"QZOR0021", "QZOR0022"}, {"QZYE0032", "QZYE0033"}};
const PipNis::Lines kColourCatcherIntro[] = {{"QZBL0028", nullptr}, {"QZOR0027", nullptr}, {"QZYE0038", nullptr}};
const PipNis::Lines kColourCatcherOutro[] = {{"QZBL0029", nullptr}, {"QZOR0028", nullptr}, {"QZYE0039", nullptr}};

constexpr int kPlayWaitMs = 2000;

// The cast row of the wing, or -1.
int CastIndex(int32_t wing)
{
    for (int i = 0; i < 3; ++i) {
        if (kCast[i].wing == wing)
            return i;
    }
    return -1;
}

}  // namespace

PipNis::PipNis(const char* name, const Lines (&lines)[3], const char* leadIn)
    : GameNisScene(name), m_lines(lines), m_leadIn(leadIn)
{
}

PipNis::~PipNis()
{
    // The script points at the character.
    m_sequencer.Empty();
}

uint32_t PipNis::GetWingSequence() const
{
    const int cast = CastIndex(m_wing);
    // Hashes the row's sequence name; 0 marks a wing that has no row.
    return cast >= 0 ? dv::HashString(kCast[cast].sequence) : 0;
}

void PipNis::Play()
{
    BeginScript();
    const int cast = CastIndex(m_wing);
    if (cast < 0) {
        SeqShow("Play");
        SeqWait(kPlayWaitMs);
        SeqComplete();
        return;
    }
    SeqShow(kCast[cast].sequence);
    if (!m_pCharacter)
        m_pCharacter = std::make_unique<Sprite>(kCast[cast].character, dv::HashString("popOn"), m_engine);
    dv::TileAnimation* character = m_pCharacter->Get();
    if (m_leadIn != nullptr)
        SeqMemorySound(m_leadIn, false, kEffectsCategory);
    SeqAnim(character, dv::HashString("popOn"), false);
    SeqAnim(character, dv::HashString("idle"), true);
    // E.g. MusicMatchOutroNis in the orange wing: row 1, the Orange picture, the ContraptionLoop
    // sound, then QZOR0021 followed by QZOR0022.
    SeqSay(m_lines[cast].first);
    if (m_lines[cast].second != nullptr)
        SeqSay(m_lines[cast].second);
    SeqAnim(character, dv::HashString("popOff"), false);
    SeqComplete();
}

void PipNis::Leave()
{
    // The script goes first, because its items point at the character reset next.
    m_sequencer.Empty();
    m_pCharacter.reset();
}

MusicMatchIntroNis::MusicMatchIntroNis() : PipNis("MusicMatchIntroNis", kMusicMatchIntro, nullptr) {}

MusicMatchOutroNis::MusicMatchOutroNis() : PipNis("MusicMatchOutroNis", kMusicMatchOutro, "ContraptionLoop") {}

ColourCatcherIntroNis::ColourCatcherIntroNis() : PipNis("ColourCatcherIntroNis", kColourCatcherIntro, nullptr) {}

ColourCatcherOutroNis::ColourCatcherOutroNis() : PipNis("ColourCatcherOutroNis", kColourCatcherOutro, nullptr) {}

}  // namespace game
