/*
 * Turns each script word into one sequencer item, built with new and appended through Item, which
 * returns the script so calls chain. The sequencer owns every item from the append, and each
 * wrapper maps its arguments onto the item constructor's own order.
 */
#include "framework/scene/SeqScript.h"

#include "framework/scene/DoneSceneSeqItem.h"
#include "framework/scene/FaderSeqItem.h"
#include "framework/scene/HoldAnimSequenceSeqItem.h"
#include "framework/scene/PlayAnimSequenceSeqItem.h"
#include "framework/scene/PlayMemorySoundSeqItem.h"
#include "framework/scene/PlayMyMemorySoundSeqItem.h"
#include "framework/scene/PlayMyStreamingSoundSeqItem.h"
#include "framework/scene/PlayStreamingSoundSeqItem.h"
#include "framework/scene/WaitSeqItem.h"
#include "framework/ui/SetButtonStateSeqItem.h"

namespace dvfw {

SeqScript& SeqScript::Item(SequencerItem* item)
{
    m_sequencer.AppendItem(item);
    return *this;
}

SeqScript& SeqScript::Wait(int ms, uint32_t id)
{
    // A negative or zero wait becomes 0 ms.
    return Item(new WaitSeqItem(ms > 0 ? uint32_t(ms) : 0, id));
}

SeqScript& SeqScript::Anim(dv::TileAnimation* animation, uint32_t sequence, bool noWait,
                           uint32_t id)
{
    // The sequence always starts from frame 0.
    return Item(new PlayAnimSequenceSeqItem(animation, sequence, 0, noWait, id));
}

SeqScript& SeqScript::Hold(dv::TileAnimation* animation, uint32_t sequence, int32_t frame)
{
    return Item(new HoldAnimSequenceSeqItem(animation, sequence, frame));
}

SeqScript& SeqScript::Fade(bool fadeIn, uint32_t ms)
{
    // The cast keeps the low 16 bits, so 70000 ms becomes 4464 ms.
    return Item(new FaderSeqItem(static_cast<uint16_t>(ms), fadeIn));
}

SeqScript& SeqScript::StreamingSound(const std::string& clip, bool copy, uint32_t category,
                                     uint32_t priority, uint32_t id)
{
    // The item takes category, id, copy and priority in that order.
    return Item(new PlayStreamingSoundSeqItem(clip, category, id, copy, priority));
}

SeqScript& SeqScript::MemorySound(const std::string& clip, bool copy, uint32_t category)
{
    // Clip-named memory sounds always carry id 0 and kSoundPriority.
    return Item(new PlayMemorySoundSeqItem(clip, category, 0, copy, kSoundPriority));
}

SeqScript& SeqScript::StreamingSound(dv::StreamingSound& sound, const std::string& clip,
                                     bool noWait, uint32_t category)
{
    // Only the sound's address is stored, which is why it must outlive the item.
    return Item(new PlayMyStreamingSoundSeqItem(&sound, category, clip, noWait));
}

SeqScript& SeqScript::MemorySound(dv::MemorySound& sound, bool noWait, uint32_t category)
{
    return Item(new PlayMyMemorySoundSeqItem(&sound, category, noWait));
}

SeqScript& SeqScript::ButtonState(Button* button, const char* state, uint32_t id)
{
    return Item(new SetButtonStateSeqItem(button, state, id));
}

SeqScript& SeqScript::EndScene(uint32_t reason, uint32_t id)
{
    // The item takes the id before the reason.
    return Item(new DoneSceneSeqItem(id, reason));
}

}  // namespace dvfw
