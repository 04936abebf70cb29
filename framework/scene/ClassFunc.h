#pragma once

namespace dvfw {

// Call trampolines: plain function pointers that call a member function on an object passed as
// void*, so that sequencer items can hold a call without templates of their own. A virtual
// member is called through the object's virtual slot.
//
//     new ClassFuncSeqItem(&ClassFunc<SceneManager, &SceneManager::PlayScene>, manager);

template <class T, void (T::*Method)()>
void ClassFunc(void* object)
{
    (static_cast<T*>(object)->*Method)();
}

template <class T, bool (T::*Method)()>
bool ClassReturnFunc(void* object)
{
    return (static_cast<T*>(object)->*Method)();
}

template <class T, typename P, void (T::*Method)(P)>
void ClassFuncWithParam(void* object, P param)
{
    (static_cast<T*>(object)->*Method)(param);
}

}  // namespace dvfw
