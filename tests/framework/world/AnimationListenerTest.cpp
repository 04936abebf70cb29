/*
 * Tests AnimationListener polling a sprite's named callback values. On each Update it walks its
 * list of callback series in order. For each nonzero value it calls every listener in the order
 * they were added, passing the sprite, the series and the value, and then clears the value on the
 * sprite. Series that are not in the list keep their values. Removing a series takes out one list
 * entry, and listeners may remove all listeners during a call.
 */
#include "framework/world/AnimationListener.h"

#include "engine/core/Hash.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimDataFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using dvfw::AnimationListener;
using Lines = std::vector<std::string>;

// The series are compile-time hashes of the callback names the fixture writes into the sprite.
constexpr uint32_t kStep = dv::HashString("Step");
constexpr uint32_t kSpark = dv::HashString("Spark");

// A sprite whose "Step" callbacks are 0, 7, 0, 3 and "Spark" callbacks 5 on every frame.
class AnimationListenerTest : public dvtest::AnimDataFixture {
protected:
    void SetUp() override
    {
        AnimDataFixture::SetUp();
        Add("Stepper", dvfmt::AnimWriter()
                           .Layer("Body")
                           .Sequence("Walk", 4)
                           .Tile("Body", 0, 0, dvtest::kRed)
                           .Callback("Step", {0, 7, 0, 3})
                           .Callback("Spark", {5, 5, 5, 5}));
        m_data = Load("Stepper");
        // The sprite is built over m_data, which TearDown therefore releases after the sprite.
        m_sprite = std::make_unique<dv::TileAnimation>(m_data.get());
        m_sprite->Play(dv::HashString("Walk"));
    }
    void TearDown() override
    {
        m_sprite.reset();
        m_data.reset();
        AnimDataFixture::TearDown();
    }

    // A listener that notes "name series value" for each call, checking the sprite it is given.
    AnimationListener::Listener Noting(const std::string& name)
    {
        return [this, name](dv::TileAnimation* sprite, uint32_t series, uint32_t value) {
            EXPECT_EQ(sprite, m_sprite.get());
            // The series is mapped back to its name, so each line reads like "a Step 7".
            m_heard.push_back(name + " " + (series == kStep ? "Step" : "Spark") + " " + std::to_string(value));
        };
    }

    std::unique_ptr<dv::TileAnimData>  m_data;
    std::unique_ptr<dv::TileAnimation> m_sprite;
    Lines                              m_heard;
};

TEST_F(AnimationListenerTest, ACallbackReachesEveryListenerInOrderOnceAndAValueOfZeroNone)
{
    AnimationListener listener(m_sprite.get());
    listener.AddListener(Noting("a"));
    listener.AddListener(Noting("b"));
    listener.AddCallbackType(kStep);

    // On frame 0 the Step value is 0, so no listener is called.
    listener.Update();  // frame 0: the value 0
    EXPECT_TRUE(m_heard.empty());
    m_sprite->SetCurrentFrame(1);
    listener.Update();
    // The first Update on frame 1 delivers 7 to both listeners and clears it, so the second finds
    // 0. Spark keeps its 5 because it is not in the list.
    listener.Update();  // cleared by the first
    EXPECT_EQ(m_heard, (Lines{"a Step 7", "b Step 7"}));
    EXPECT_EQ(m_sprite->GetCallback(kStep), 0u);
    EXPECT_EQ(m_sprite->GetCallback(kSpark), 5u);  // not listed: left for others
}

TEST_F(AnimationListenerTest, SeriesAreCheckedInListOrderAndRemovedOneAtATime)
{
    AnimationListener listener(m_sprite.get());
    listener.AddListener(Noting("a"));
    listener.AddCallbackType(kSpark);
    // Spark is listed twice. On frame 3, the first Spark entry delivers 5 and clears it, so the
    // second entry finds 0, which gives one Spark line and then Step's 3.
    listener.AddCallbackType(kStep);
    listener.AddCallbackType(kSpark);
    m_sprite->SetCurrentFrame(3);
    listener.Update();
    EXPECT_EQ(m_heard, (Lines{"a Spark 5", "a Step 3"}));

    m_heard.clear();
    // Each removal drops one Spark entry, so two removals empty the list of Spark and the third
    // does nothing.
    listener.RemoveCallbackType(kSpark);
    listener.RemoveCallbackType(kSpark);
    listener.RemoveCallbackType(kSpark);  // absent: nothing
    // Frame 3 is set again so that Step has a value to deliver.
    m_sprite->SetCurrentFrame(3);
    listener.Update();
    EXPECT_EQ(m_heard, Lines{"a Step 3"});
}

TEST_F(AnimationListenerTest, AListenerMayRemoveEveryListenerWhileItIsCalled)
{
    AnimationListener listener(m_sprite.get());
    listener.AddListener([&](dv::TileAnimation*, uint32_t, uint32_t value) {
        m_heard.push_back("removing " + std::to_string(value));
        // Once the first listener removes all listeners, "b" is not called for this value, and the
        // later Update on frame 3 reaches no one.
        listener.RemoveAllListeners();
    });
    listener.AddListener(Noting("b"));
    listener.AddCallbackType(kStep);
    m_sprite->SetCurrentFrame(1);
    listener.Update();
    m_sprite->SetCurrentFrame(3);
    listener.Update();
    EXPECT_EQ(m_heard, Lines{"removing 7"});
}

}  // namespace
