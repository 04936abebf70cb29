#pragma once

#include <cstdint>

namespace dvfw {
class Sequencer;
}  // namespace dvfw

namespace game {

// Helpers for narration and letter work: the narration clip of a number, a time read aloud as
// a row of clips, the sprite sequence of a letter or letter group, and a block list of
// unsuitable three-letter words. Every text returned lives in static storage.
class GameUtil {
public:
    GameUtil() = default;
    virtual ~GameUtil() = default;

    // Narration
    // "QVNE" (e) or "QVNM" and the number in three digits, for 0 to 100 and the hundreds 200
    // to 900; kFallbackClip for any other number.
    static const char* NumberToSoundStringNa(unsigned long n, bool e);
    // Appends the clips of "m minutes s seconds" (a part that is 0 is left out) to the sequencer,
    // each waited for in category 1.
    static void SeqReadTimeNa(unsigned long seconds, dvfw::Sequencer& sequencer);

    // Letters
    // The hash of the sequence of a letter ("A_Upper", "A_Lower"), a digraph ("SH_Digraph") or
    // a blend ("SN_Blend") matching the whole text, with "H" for the highlighted form; the hash
    // of "A_Lower" for anything else.
    static uint32_t CharToSeq(const char* text, bool highlighted);
    // The empty text when the text starts with a letter A to Z or a to z, else kFallbackClip.
    static const char* CharToSoundStringNa(const char* text);
    // The empty text when the whole text is one of the letter groups, else kFallbackClip.
    static const char* LettersToSoundStringNa(const char* text);

    // Words: true when the whole text is on the block list, in all lower or all upper case.
    static bool IsBadWord(const char* text);

    // One of the tablet's built-in sound effects.
    static constexpr const char* kFallbackClip = "L_Vorn_AlertSfx_6";
    static constexpr uint32_t kNarrationCategory = 1;
};

}  // namespace game
