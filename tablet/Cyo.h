#pragma once

#include "tablet/System.h"

#include <glibmm/ustring.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Kro {

// The tablet's curriculum lists: for each player and curriculum type (0 word lists, 2 math
// facts) at most one list, with an id, a completion parameter and items, each a value text, an
// audio clip name and a mastery status (0 not mastered, 1 mastered; the tablet has others).
// Callers make one for a type of the current player, ask it and let it go. The lists are held in
// memory for the process, so a status set through one object is what the next one reads.
//
// A list comes from SetList, or else is read once from the player's folder (see ListPath):
//   Id=WORDS-01
//   Completion=2
//   Item=cat|QV_cat|0      value|audio|status; a status missing or not a number is 0
// Blank lines, lines starting with '#' and unknown keys are ignored; numbers are decimal.
class CCyo {
public:
    explicit CCyo(int type);

    // List
    bool IsLoaded() const;
    unsigned long GetCompletionParameters() const;
    unsigned long size() const;
    Glib::ustring GetID() const;

    // Items: past the end, the empty text and status 0; a status set there is dropped.
    Glib::ustring GetValue(unsigned long index) const;
    Glib::ustring GetAudio(unsigned long index) const;
    int GetStatus(unsigned long index) const;
    void SetStatus(unsigned long index, int status);

    // Control for tests and the host
    static constexpr int kWordList = 0;
    static constexpr int kMathFacts = 2;

    struct Item {
        std::string value;
        std::string audio;
        int status = 0;
    };
    struct List {
        std::string id;
        uint32_t completion = 0;
        std::vector<Item> items;
    };
    static void SetList(tPlayerID player, int type, const List& list);
    // The list held now, statuses as set since; false when none is held.
    static bool GetList(tPlayerID player, int type, List& list);
    // "<players folder>/<player>/Curriculum/<type>.txt"; empty while no folder layout is set.
    static std::string ListPath(tPlayerID player, int type);
    // Forgets every list held.
    static void Reset();

private:
    tPlayerID m_player;
    int m_type;
};

}  // namespace Kro
