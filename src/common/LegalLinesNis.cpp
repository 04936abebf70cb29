/*
 * Queues a script: the main animation's Idle, a two-second wait, then completion.
 */
#include "src/common/LegalLinesNis.h"

#include "engine/core/Hash.h"

namespace game {

void LegalLinesNis::Play()
{
    BeginScript();
    SeqAnim(m_pMain, dv::HashString("Idle"), false);
    SeqWait(2000);
    SeqComplete();
}

}  // namespace game
