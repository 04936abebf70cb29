#include "src/common/GameTitleCardNis.h"

#include "engine/core/Hash.h"

namespace game {

void GameTitleCardNis::Play()
{
    BeginScript();
    SeqAnim(m_pMain, dv::HashString("Idle"), false);
    // Spoken over the card, not waited for: the card's own wait decides its length.
    SeqStreamingSound("QZNA0001", true, kNarrationCategory);
    SeqWait(3000);
    SeqComplete();
}

}  // namespace game
