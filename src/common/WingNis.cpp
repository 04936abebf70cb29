/*
 * Scripts each wing scene to show Idle, say the clip GetClip picks, then complete.
 */
#include "src/common/WingNis.h"

namespace game {

void WingNis::Play()
{
    BeginScript();
    SeqShow("Idle");
    SeqSay(GetClip());
    SeqComplete();
}

const char* OrangeWingOutroNis::GetClip() const
{
    return SavedVariant(kOrangeWing) != 0 ? "QZOR5000" : WingNis::GetClip();
}

}  // namespace game
