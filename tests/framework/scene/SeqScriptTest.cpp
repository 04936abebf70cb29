/*
 * Checks that a SeqScript chain queues one sequencer item per call, in reading order, and that the
 * sequencer runs one item per update. The calls are a virtual call, a call with an argument, a
 * poll, a timed wait and a scene end. SceneManager::sm_pInstance is pointed at a recorder so that
 * EndScene's DoneScene lands in a list, and the old instance is put back at the end.
 */
#include "framework/scene/SeqScript.h"

#include "framework/scene/SceneManager.h"
#include "framework/scene/Sequencer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The calls a script makes, through a base class's members and a derived class's own.
class Base {
public:
    virtual ~Base() = default;
    virtual void Hello() { log.push_back("base hello"); }
    void Say(int n) { log.push_back("say " + std::to_string(n)); }
    Log log;
};

class Derived : public Base {
public:
    void Hello() override { log.push_back("derived hello"); }
    // Returns false on the first two calls and true from the third, so the WaitUntil item lasts
    // three updates.
    bool Ready() { return ++asked >= 3; }
    int asked = 0;
};

class EndRecorder : public dvfw::SceneManager {
public:
    void DoneScene(dvfw::ExitReason::eExitReason reason) override { reasons.push_back(reason); }
    std::vector<uint32_t> reasons;
};

TEST(SeqScript, APassagePlaysInReadingOrderOneStepAnUpdateAndWaitsWhereItSays)
{
    EndRecorder scenes;
    dvfw::SceneManager* const previous = dvfw::SceneManager::sm_pInstance;
    dvfw::SceneManager::sm_pInstance = &scenes;

    Derived object;
    dvfw::Sequencer sequencer;
    dvfw::SeqScript(sequencer)
        .Call<&Base::Hello>(&object)  // through the slot
        .CallWith<&Base::Say>(&object, 7)
        .WaitUntil<&Derived::Ready>(&object)
        .Wait(66)
        .EndScene(dvfw::ExitReason::eFinished, 666);
    // Only the EndScene item carries id 666, so HasSeqID counts exactly one match.
    EXPECT_EQ(sequencer.HasSeqID(666), 1u);

    struct Frame {
        Log log;
        uint32_t ends;
    };
    // Eight updates of 33 ms run Hello, Say, three polls, two wait frames (33, then 66 ms) and
    // finally the scene end.
    const Frame frames[] = {
        {{"derived hello"}, 0},          {{"derived hello", "say 7"}, 0},
        {{"derived hello", "say 7"}, 0},  // asked once, twice, and ready the third time
        {{"derived hello", "say 7"}, 0}, {{"derived hello", "say 7"}, 0},
        {{"derived hello", "say 7"}, 0},  // the wait counts 33, then 66 ms
        {{"derived hello", "say 7"}, 0}, {{"derived hello", "say 7"}, 1},
    };
    for (const Frame& frame : frames) {
        sequencer.Update(33);
        EXPECT_EQ(object.log, frame.log);
        EXPECT_EQ(scenes.reasons.size(), frame.ends);
    }
    EXPECT_TRUE(sequencer.IsEmpty());
    EXPECT_EQ(scenes.reasons, std::vector<uint32_t>{dvfw::ExitReason::eFinished});
    dvfw::SceneManager::sm_pInstance = previous;
}

}  // namespace
