/*
 * Tests how EffectsEngine orders, runs and owns effects, using Probe effects that write to a
 * shared log. AddEffect hands an effect to the engine, which deletes it once it completes or on
 * DestroyEffects. AddEffectManaged keeps the effect with its creator. Update and Draw run the
 * engine-owned list first, then the creator-owned one, each by ascending order value, with equal
 * values kept in the order added.
 */
#include "engine/graphics/EffectsEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dv::Effect;
using dv::EffectsEngine;
using dv::Real;

using Log = std::vector<std::string>;

// Completes after `lifetime` updates; logs updates ("U:name"), draws ("D:name") and deletion
// ("~name"), and scribbles on the value it is drawn with.
class Probe : public Effect {
public:
    // The default lifetime of 1000 updates keeps probes from completing unless a test passes a
    // shorter one.
    Probe(std::string name, int32_t order, Log& log, int lifetime = 1000)
        : m_name(std::move(name)), m_log(log), m_lifetime(lifetime)
    {
        m_order = order;
    }
    // Logging deletion shows which probes the engine deleted, and when.
    ~Probe() override { m_log.push_back("~" + m_name); }

    void Update(uint32_t) override
    {
        m_log.push_back("U:" + m_name);
        --m_lifetime;
    }
    bool IsComplete() const override { return m_lifetime <= 0; }
    void Draw(Real& value) override
    {
        // The "!" marks a draw whose value did not arrive as 0, which would mean a value written
        // by an earlier effect was passed on.
        m_log.push_back("D:" + m_name + (value == Real() ? "" : "!"));
        value = Real(7);
    }

private:
    std::string m_name;
    Log&        m_log;
    int         m_lifetime;
};

class EffectsEngineTest : public ::testing::Test {
protected:
    // Clearing first means the result holds only this draw's entries.
    Log Drawn()
    {
        m_log.clear();
        m_engine.Draw();
        return m_log;
    }

    Log           m_log;
    // Declared after m_log, so it is destroyed first, while the log that probes write to still
    // exists.
    EffectsEngine m_engine;
};

TEST_F(EffectsEngineTest, EffectsRunByOrderValueEqualValuesInTheOrderAdded)
{
    Probe a("5a", 5, m_log), b("1", 1, m_log), c("5b", 5, m_log), d("3", 3, m_log);
    for (Probe* p : {&a, &b, &c, &d})
        m_engine.AddEffectManaged(p);
    // Added last, yet it runs second, after order 1.
    Probe two("2", 2, m_log);
    m_engine.AddEffectManaged(&two);

    EXPECT_EQ(Drawn(), (Log{"D:1", "D:2", "D:3", "D:5a", "D:5b"}))
        << "every effect is drawn with 0, whatever the one before did with its value";
    m_log.clear();
    m_engine.Update(16);
    EXPECT_EQ(m_log, (Log{"U:1", "U:2", "U:3", "U:5a", "U:5b"}));
}

TEST_F(EffectsEngineTest, EngineOwnedEffectsRunBeforeCreatorOwnedOnes)
{
    Probe managed("managed", 0, m_log);
    m_engine.AddEffectManaged(&managed);
    // Order 9 still runs before the managed order 0 because the engine's own list comes first.
    m_engine.AddEffect(new Probe("owned", 9, m_log));
    EXPECT_EQ(Drawn(), (Log{"D:owned", "D:managed"}));
    m_engine.DestroyEffects();
}

TEST_F(EffectsEngineTest, ACompletedEngineOwnedEffectIsDeletedWithinThatUpdate)
{
    // A lifetime of 2 completes on the second update; it is deleted right after that update and
    // before "long" is updated.
    m_engine.AddEffect(new Probe("brief", 1, m_log, 2));
    m_engine.AddEffect(new Probe("long", 2, m_log));

    m_engine.Update(16);
    EXPECT_EQ(m_log, (Log{"U:brief", "U:long"}));
    m_log.clear();
    m_engine.Update(16);
    EXPECT_EQ(m_log, (Log{"U:brief", "~brief", "U:long"}));
    EXPECT_EQ(Drawn(), (Log{"D:long"}));
    m_engine.DestroyEffects();
}

TEST_F(EffectsEngineTest, ACompletedCreatorOwnedEffectLeavesTheListUndeleted)
{
    // A stack probe completing after one update leaves the list, and its destructor is not logged.
    Probe brief("brief", 1, m_log, 1);
    m_engine.AddEffectManaged(&brief);
    EXPECT_TRUE(m_engine.CanRemoveEffectManaged(&brief));
    m_engine.Update(16);
    EXPECT_EQ(m_log, (Log{"U:brief"}));
    EXPECT_FALSE(m_engine.CanRemoveEffectManaged(&brief));
    EXPECT_EQ(Drawn(), Log{});
}

TEST_F(EffectsEngineTest, RemovingHandsEffectsBackAndOnlyCreatorOwnedOnesCanBeRemovedManaged)
{
    Probe owned("owned", 1, m_log), managed("managed", 1, m_log), stranger("stranger", 1, m_log);
    m_engine.AddEffect(&owned);
    m_engine.AddEffectManaged(&managed);
    EXPECT_FALSE(m_engine.CanRemoveEffectManaged(&owned));
    EXPECT_TRUE(m_engine.CanRemoveEffectManaged(&managed));

    // Removing an effect that was never added changes nothing.
    m_engine.RemoveEffect(&stranger);
    m_engine.RemoveEffectManaged(&stranger);
    // This stack probe is taken back before DestroyEffects, so it is never deleted.
    m_engine.RemoveEffect(&owned);
    m_engine.RemoveEffectManaged(&managed);
    EXPECT_FALSE(m_engine.CanRemoveEffectManaged(&managed));
    EXPECT_EQ(Drawn(), Log{});
    m_engine.DestroyEffects();
    EXPECT_EQ(m_log, Log{}) << "removed effects are not deleted";
}

TEST_F(EffectsEngineTest, DestroyEffectsDeletesOnlyEngineOwnedEffectsAndEmptiesBothLists)
{
    Probe managed("managed", 0, m_log);
    m_engine.AddEffectManaged(&managed);
    m_engine.AddEffect(new Probe("a", 1, m_log));
    m_engine.AddEffect(new Probe("b", 2, m_log));
    m_engine.AddEffect(nullptr);  // never listed

    m_engine.DestroyEffects();
    // Only the two heap probes are deleted, in the order they were added.
    EXPECT_EQ(m_log, (Log{"~a", "~b"}));
    EXPECT_FALSE(m_engine.CanRemoveEffectManaged(&managed));
    EXPECT_EQ(Drawn(), Log{});
    m_log.clear();
    m_engine.Update(16);
    EXPECT_EQ(m_log, Log{});
}

}  // namespace
