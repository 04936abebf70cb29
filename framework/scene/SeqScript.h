#pragma once

#include "framework/scene/ClassCheckBoolFuncSeqItem.h"
#include "framework/scene/ClassFunc.h"
#include "framework/scene/ClassFuncSeqItem.h"
#include "framework/scene/ClassFuncSeqItemWithParam.h"
#include "framework/scene/Sequencer.h"

#include <cstdint>
#include <string>

namespace dv {
class MemorySound;
class StreamingSound;
class TileAnimation;
}  // namespace dv

namespace dvfw {

class Button;

// The class and the parameter of a member function a script step calls.
template <typename Method>
struct MemberOf;
template <class T>
struct MemberOf<void (T::*)()> {
    using Class = T;
};
template <class T, typename P>
struct MemberOf<void (T::*)(P)> {
    using Class = T;
    using Param = P;
};
template <class T>
struct MemberOf<bool (T::*)()> {
    using Class = T;
};
template <auto Method>
using ClassOf = typename MemberOf<decltype(Method)>::Class;
template <auto Method>
using ParamOf = typename MemberOf<decltype(Method)>::Param;

// The words a script is written in, over any sequencer: each step appends one item and returns
// the script, so that a passage reads top to bottom in the order it plays.
//
//     SeqScript(m_sequencer)
//         .Wait(500)
//         .StreamingSound("QZNA0139", false, kNarration)
//         .Call<&DifficultySelect::SetVoDone>(this);
//
// The script owns nothing and may be made afresh for every passage: the sequencer owns each
// item from the moment it is appended, and what a step points at (an animation, a sound, a
// button, an object called) must outlive its item. An "id" tags an item for HasSeqID and
// TerminateItemID; 0 tags nothing.
class SeqScript {
public:
    // The priority of the sounds the shell scripts.
    static constexpr uint32_t kSoundPriority = 100;

    explicit SeqScript(Sequencer& sequencer) : m_sequencer(sequencer) {}

    // Time and pictures
    // A wait of ms; a negative one is none.
    SeqScript& Wait(int ms, uint32_t id = 0);
    // The sequence from frame 0; waits until the animation ends unless noWait.
    SeqScript& Anim(dv::TileAnimation* animation, uint32_t sequence, bool noWait, uint32_t id = 0);
    // Holds a frame of the sequence, both flips off, and goes on at once.
    SeqScript& Hold(dv::TileAnimation* animation, uint32_t sequence, int32_t frame = 0);
    // Fades the screen in or out over ms (16 bits), waiting until the transition completes.
    SeqScript& Fade(bool fadeIn, uint32_t ms);

    // Sounds by clip name: with copy, a copy plays (the category owns it) and the script goes on
    // at once; otherwise the script waits until the sound stops.
    SeqScript& StreamingSound(const std::string& clip, bool copy, uint32_t category,
                              uint32_t priority = kSoundPriority, uint32_t id = 0);
    SeqScript& MemorySound(const std::string& clip, bool copy, uint32_t category);
    // The caller's own sound, never a copy; it must outlive the item. The streamed one loads
    // the clip when the script reaches it.
    SeqScript& StreamingSound(dv::StreamingSound& sound, const std::string& clip, bool noWait,
                              uint32_t category);
    SeqScript& MemorySound(dv::MemorySound& sound, bool noWait, uint32_t category);

    // Calls of a member function, made when the script reaches them:
    //     .Call<&Menu::UnlockInput>(this)   .CallWith<&Menu::Prompt>(this, button)
    // A virtual member is called through its slot. An overloaded member is named by a constant of
    // its exact type.
    template <auto Method>
    SeqScript& Call(ClassOf<Method>* object, uint32_t id = 0);
    template <auto Method>
    SeqScript& CallWith(ClassOf<Method>* object, ParamOf<Method> parameter, uint32_t id = 0);
    // Asks the member every update and goes on once it returns true.
    template <auto Method>
    SeqScript& WaitUntil(ClassOf<Method>* object, uint32_t id = 0);

    // Buttons and scenes
    // Shows the button's state (a sequence name) and goes on at once.
    SeqScript& ButtonState(Button* button, const char* state, uint32_t id = 0);
    // Ends the current scene with the reason, through the scene manager's DoneScene.
    SeqScript& EndScene(uint32_t reason, uint32_t id = 0);

    // Any other item; the sequencer owns it from here on.
    SeqScript& Item(SequencerItem* item);

    Sequencer& GetSequencer() const { return m_sequencer; }

private:
    Sequencer& m_sequencer;
};

template <auto Method>
SeqScript& SeqScript::Call(ClassOf<Method>* object, uint32_t id)
{
    return Item(new ClassFuncSeqItem(&ClassFunc<ClassOf<Method>, Method>, object, id));
}

template <auto Method>
SeqScript& SeqScript::CallWith(ClassOf<Method>* object, ParamOf<Method> parameter, uint32_t id)
{
    using P = ParamOf<Method>;
    return Item(new ClassFuncSeqItemWithParam<P>(&ClassFuncWithParam<ClassOf<Method>, P, Method>,
                                                 object, parameter, id));
}

template <auto Method>
SeqScript& SeqScript::WaitUntil(ClassOf<Method>* object, uint32_t id)
{
    return Item(
        new ClassCheckBoolFuncSeqItem(&ClassReturnFunc<ClassOf<Method>, Method>, object, true, id));
}

}  // namespace dvfw
