#pragma once

#include <string>

namespace game {

// The gallery room's narration clips by role.
struct A8Dialogue {
    std::string intro = "QZNA0080";        // a first visit
    std::string frameButton = "QZNA0081";  // the first press of each button in a visit
    std::string colorButton = "QZNA0082";
    std::string floorButton = "QZNA0083";
    std::string reminder = "QZNA0092";
    // Every third visit: one of the pair at random; platform type 2 has its own pair.
    std::string thirdVisit[2] = {"QZNA5020", "QZNA5025"};
    std::string thirdVisitPlatform2[2] = {"QZNA5010", "QZNA5015"};
};

}  // namespace game
