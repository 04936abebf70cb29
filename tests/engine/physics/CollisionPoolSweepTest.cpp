/*
 * Tests the collision pools' sweeps against a brute-force check and against recorded results. The
 * parameterised fixture fills three pools with random hulls whose interactions only notify, then
 * steps the engine. After each step it compares the contacts the probes heard with an all-pairs
 * recomputation over the same positions, changes which hulls are listed between steps, and at the
 * end checks that every hull node is freed. The crowd tests replay a fixed crowd, compare its
 * contact count and folded contact and position hashes with stored values, and walk each pool's
 * linked list to check it stays in x order.
 */
#include "engine/physics/CollisionDetector.h"
#include "engine/physics/CollisionPool.h"

#include "engine/core/Hash.h"
#include "tests/support/PhysicsCrowd.h"
#include "tests/support/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using dv::Real;
using dv::Vector2;
using dv::Vector3;
using dvtest::Solid;

// Three pools of 110 hulls give 330 hulls, which is exactly the node capacity the fixture's world
// is built with.
constexpr int kPools = 3;
constexpr int kHullsPerPool = 110;
constexpr int kSteps = 25;

struct Owner : dv::RTTIBase {};
// Hulls only compare owner pointers, so these three objects matter only as distinct identities.
Owner g_owners[3];

// One row of the interaction table: the pool at index from sweeps against the pool at index to.
struct Interaction {
    int                                   from;
    int                                   to;
    dv::InteractionType::eInteractionType type;
};

// Self and cross interactions, one of them one way only and one switched off.
const Interaction kInteractions[] = {
    {0, 0, dv::InteractionType::eNotify}, {0, 1, dv::InteractionType::eNotify},
    {1, 0, dv::InteractionType::eNotify}, {1, 1, dv::InteractionType::eNotify},
    {2, 0, dv::InteractionType::eNotify}, {1, 2, dv::InteractionType::eNotify},
    {2, 2, dv::InteractionType::eNone},
};

// Who told whom: (receiving hull, other hull) with how often.
using Contacts = std::map<std::pair<const dv::AbstractHull*, const dv::AbstractHull*>, int>;

// Returns an empty string when both maps agree. Otherwise it describes the first pair whose count
// differs, checking the expected pairs first and then any reported pair that should not exist. The
// message carries counts but no pointers, so it reads the same on every run.
std::string FirstDifference(const Contacts& reported, const Contacts& expected)
{
    for (const auto& entry : expected) {
        const auto found = reported.find(entry.first);
        const int count = found == reported.end() ? 0 : found->second;
        if (count != entry.second)
            return "a pair met " + std::to_string(entry.second) + " times was reported " + std::to_string(count);
    }
    for (const auto& entry : reported) {
        if (expected.count(entry.first) == 0)
            return "a pair that does not meet was reported " + std::to_string(entry.second) + " times";
    }
    return std::string();
}

// inPool records whether the hull is listed right now, so Churn, Expected and the teardown call
// the remove or add that matches its state.
struct Member {
    std::unique_ptr<Solid>                solid;
    std::unique_ptr<dvtest::ContactProbe> probe;
    int                                   pool;
    Vector3                               velocity;
    bool                                  inPool;
};

struct SweepCase {
    const char* name;
    // One flag per pool; Mixed sorts only the second pool by y, so the cross-pool sweeps pair
    // sorted and unsorted pools.
    bool        ySort[kPools];
};

const SweepCase kCases[] = {
    {"WithoutYSort", {false, false, false}},
    {"WithYSort", {true, true, true}},
    {"Mixed", {false, true, false}},
};

// Hulls of every kind scattered over the screen in three pools, drifting, some of them leaving
// and joining between steps; the interactions only notify, so nothing moves inside a step and an
// all-pairs check over the same positions must find exactly the contacts the sweeps report.
class CollisionPoolSweep : public ::testing::TestWithParam<SweepCase> {
protected:
    uint32_t Next(uint32_t n) { return static_cast<uint32_t>(m_random() % n); }
    // Returns a whole number from lo to hi inclusive. For example, Whole(0, 4) - 2 gives -2 to 2.
    Real Whole(uint32_t lo, uint32_t hi) { return Real(static_cast<int>(lo + Next(hi - lo + 1))); }

    std::unique_ptr<Solid> MakeAny(Real x, Real y)
    {
        switch (Next(4)) {
        case 0:
            // Radius from 3 to 12; the last argument is drawn from 0 to 2.
            return dvtest::MakeCircle(x, y, Whole(3, 12), Real(static_cast<int>(Next(3))));
        case 1:
            return dvtest::MakeRectangle(x, y, Whole(4, 24), Whole(4, 24));
        case 2: {
            // A convex polygon: three to six vertices round a circle, with a repeated vertex now
            // and then.
            const int sides = 3 + static_cast<int>(Next(4));
            const Real radius = Whole(4, 12);
            std::vector<Vector2> outline;
            for (int i = 0; i < sides; ++i) {
                // The integer base angle steps by at least 60 because there are at most six sides,
                // and the jitter stays below 20. Angles therefore keep rising and the outline
                // stays convex. With five sides, vertex 3 sits at 216 to 235.
                const Real angle = Real(360 * i / sides + static_cast<int>(Next(20)));
                outline.emplace_back(x + dv::cos(angle) * radius, y + dv::sin(angle) * radius);
                // About one vertex in ten is pushed twice, to exercise polygons with a repeated
                // point.
                if (Next(10) == 0)
                    outline.push_back(outline.back());
            }
            return dvtest::MakePolygon(outline);
        }
        default: {
            const Vector2 from(x, y);
            // The far end lies up to 8 away in each axis, so some tumble hulls are short or
            // degenerate.
            const Vector2 to(x + Whole(0, 16) - Real(8), y + Whole(0, 16) - Real(8));
            return dvtest::MakeTumble(from, to, Whole(4, 12), Whole(2, 8));
        }
        }
    }

    void Build(const SweepCase& c)
    {
        const char* names[kPools] = {"First", "Second", "Third"};
        for (int p = 0; p < kPools; ++p)
            m_pools[p] = m_world.pools.AddDefinition(names[p], 0, c.ySort[p]);
        for (const Interaction& i : kInteractions)
            m_world.pools.SetInteraction(dv::HashString(names[i.from]), dv::HashString(names[i.to]), i.type);
        for (int p = 0; p < kPools; ++p) {
            for (int i = 0; i < kHullsPerPool; ++i) {
                Member member;
                member.solid = MakeAny(Whole(0, 320), Whole(0, 240));
                dv::AbstractHull& hull = *member.solid->hull;
                // 70% of hulls accept partners with the same owner, and 1 in 20 is not collidable
                // at all.
                hull.m_pOwnerType = &g_owners[Next(3)];
                hull.m_collideWithSameOwner = Next(10) < 7;
                hull.m_collidable = Next(20) != 0;
                member.probe = std::make_unique<dvtest::ContactProbe>();
                member.probe->Attach(hull);
                member.pool = p;
                member.velocity = Vector3(Whole(0, 4) - Real(2), Whole(0, 4) - Real(2), Real());
                // Capacity equals the hull count, so every add here must succeed.
                member.inPool = m_pools[p]->addHull(&hull);
                EXPECT_TRUE(member.inPool);
                for (dv::Particle* particle : {&member.solid->first, &member.solid->second}) {
                    // Setting the previous position one velocity behind gives each particle that
                    // drift on every step.
                    particle->m_previousPosition = particle->m_position - member.velocity;
                    m_world.engine.AddParticle(particle);
                }
                m_members.push_back(std::move(member));
            }
        }
    }

    // Some hulls leave their pools and others come back, between steps.
    void Churn()
    {
        for (Member& member : m_members) {
            // Each listed hull has a 1 in 25 chance per step of changing membership, whether
            // leaving or rejoining.
            if (Next(25) != 0)
                continue;
            if (member.inPool)
                m_pools[member.pool]->removeHull(member.solid->hull.get());
            else
                EXPECT_TRUE(m_pools[member.pool]->addHull(member.solid->hull.get()));
            member.inPool = !member.inPool;
        }
    }

    static bool Meet(dv::AbstractHull& a, dv::AbstractHull& b)
    {
        // Applies the same filters the sweep is meant to apply: no self pairs, and both hulls must
        // be collidable.
        if (&a == &b || !a.m_collidable || !b.m_collidable)
            return false;
        // Hulls that share an owner meet only if both allow it.
        if (!(a.m_collideWithSameOwner && b.m_collideWithSameOwner) && a.m_pOwnerType == b.m_pOwnerType)
            return false;
        const dv::Interval ax = a.GetProjectionX();
        const dv::Interval bx = b.GetProjectionX();
        // Only intervals that are strictly apart reject here; touching ends fall through to the y
        // and shape tests.
        if (bx.max < ax.min || ax.max < bx.min)
            return false;
        if (dv::CollisionDetector::testIntervals(b.GetProjectionY(), a.GetProjectionY()) == Real())
            return false;
        const bool hit = b.collide(a).m_hit;
        // Runs the shape test both ways, so an asymmetric shape test shows up as its own failure
        // rather than as a missing contact.
        EXPECT_EQ(hit, bool(a.collide(b).m_hit)) << "the shape tests disagree on a pair";
        return hit;
    }

    Contacts Expected()
    {
        Contacts contacts;
        const auto meet = [&](Member& a, Member& b) {
            if (!Meet(*a.solid->hull, *b.solid->hull))
                return;
            ++contacts[{a.solid->hull.get(), b.solid->hull.get()}];
            ++contacts[{b.solid->hull.get(), a.solid->hull.get()}];
        };
        // Every interaction that is not switched off adds its pairs. Pools 0 and 1 list each other
        // both ways, so a cross pair between them counts twice for each hull.
        for (const Interaction& interaction : kInteractions) {
            if (interaction.type == dv::InteractionType::eNone)
                continue;
            for (size_t i = 0; i < m_members.size(); ++i) {
                Member& a = m_members[i];
                if (!a.inPool || a.pool != interaction.from)
                    continue;
                // For a self interaction, only j > i is visited, so each unordered pair is counted
                // once per step.
                const size_t first = interaction.from == interaction.to ? i + 1 : 0;
                for (size_t j = first; j < m_members.size(); ++j) {
                    Member& b = m_members[j];
                    if (b.inPool && b.pool == interaction.to)
                        meet(a, b);
                }
            }
        }
        return contacts;
    }

    Contacts Reported()
    {
        Contacts contacts;
        for (Member& member : m_members) {
            for (const dv::CollisionInfo& info : member.probe->Contacts()) {
                EXPECT_EQ(info.m_pSelf, member.solid->hull.get());
                ++contacts[{info.m_pSelf, info.m_pOther}];
            }
            // A fresh probe per step makes the counts start from zero. Clearing the notifier chain
            // first leaves the hull holding only the new probe's notifier.
            member.probe = std::make_unique<dvtest::ContactProbe>();
            member.solid->hull->m_pNotifiers = nullptr;
            member.probe->Attach(*member.solid->hull);
        }
        return contacts;
    }

    // A fixed seed makes the scattered hulls and churn identical on every run, so a failing step
    // can be reproduced.
    std::mt19937         m_random{20240615};
    dvtest::PhysicsWorld m_world{kPools * kHullsPerPool};
    dv::CollisionPool*   m_pools[kPools] = {};
    std::vector<Member>  m_members;
};

TEST_P(CollisionPoolSweep, ReportsExactlyThePairsAnAllPairsCheckFinds)
{
    Build(GetParam());
    size_t total = 0;
    for (int step = 0; step < kSteps; ++step) {
        // Each step is checked before the next, so a fault is reported at the step that caused it.
        m_world.engine.step(1);
        for (dv::CollisionPool* pool : m_pools)
            ASSERT_EQ(dvtest::SweepListFault(*pool), "") << "after step " << step;

        const Contacts expected = Expected();
        const Contacts reported = Reported();
        ASSERT_EQ(FirstDifference(reported, expected), "") << "step " << step;
        // Counts distinct ordered pairs, not meetings, so the threshold measures how many
        // different contacts were covered.
        total += expected.size();
        Churn();
    }
    // The run must have met plenty of pairs to mean anything.
    EXPECT_GT(total, 2000u) << total;

    // Removing every listed hull must leave all lists empty and return all 330 nodes to the
    // engine's free store.
    for (Member& member : m_members) {
        if (member.inPool)
            m_pools[member.pool]->removeHull(member.solid->hull.get());
    }
    for (dv::CollisionPool* pool : m_pools) {
        EXPECT_EQ(pool->GetHullCount(), 0u);
        EXPECT_EQ(dvtest::SweepListFault(*pool), "");
    }
    EXPECT_EQ(m_world.engine.GetHullNodes().GetFreeCount(), m_world.engine.GetHullNodes().GetCapacity());
}

// Names each instance after its case, for example WithYSort.
INSTANTIATE_TEST_SUITE_P(Cases, CollisionPoolSweep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SweepCase>& info) { return info.param.name; });

// 64-bit FNV-1a over 32-bit words.
class Fold {
public:
    void Add(int32_t word)
    {
        // Feeds the word's four bytes low byte first, so the hash depends on the value and not on
        // the host's byte order.
        for (int shift = 0; shift < 32; shift += 8) {
            m_hash ^= (static_cast<uint32_t>(word) >> shift) & 0xFF;
            m_hash *= 1099511628211ull;
        }
    }
    uint64_t Value() const { return m_hash; }

private:
    uint64_t m_hash = 14695981039346656037ull;
};

// Every contact the crowd's hulls are told of, in order: who, whom, along which axis, how deep.
class ContactLog {
public:
    // The listener vector is sized before any address is taken and never resized. The pointers
    // handed to the hulls therefore stay valid, which is also why copying is deleted.
    explicit ContactLog(dvtest::Crowd& crowd) : m_listeners(crowd.solids.size())
    {
        for (uint32_t i = 0; i < crowd.solids.size(); ++i) {
            dv::AbstractHull& hull = *crowd.solids[i]->hull;
            m_indices[&hull] = i;
            // The node carries a pointer to its own listener, which Heard casts back to reach the
            // log and the receiver's index.
            m_listeners[i] = Listener{this, i, {&m_listeners[i], &Heard, nullptr}};
            hull.AddNotifier(&m_listeners[i].node);
        }
    }
    ContactLog(const ContactLog&) = delete;
    ContactLog& operator=(const ContactLog&) = delete;

    uint64_t Count() const { return m_count; }
    uint64_t Hash() const { return m_fold.Value(); }

private:
    struct Listener {
        ContactLog*           log;
        uint32_t              index;
        dv::CollisionNotifier node;
    };

    // Folds indices instead of pointers so the hash does not depend on where the hulls were
    // allocated. at() throws for a hull outside the crowd, so no such hull may ever be reported.
    static void Heard(void* object, const dv::CollisionInfo& info)
    {
        const Listener& listener = *static_cast<Listener*>(object);
        ContactLog& log = *listener.log;
        ++log.m_count;
        // Five words per contact, in order: receiver index, other index, axis x, axis y, depth.
        // Any change in order or value changes the hash.
        log.m_fold.Add(static_cast<int32_t>(listener.index));
        log.m_fold.Add(static_cast<int32_t>(log.m_indices.at(info.m_pOther)));
        log.m_fold.Add(info.m_axis.x.raw);
        log.m_fold.Add(info.m_axis.y.raw);
        log.m_fold.Add(info.m_depth.raw);
    }

    std::vector<Listener>                              m_listeners;
    std::unordered_map<const dv::AbstractHull*, uint32_t> m_indices;
    uint64_t                                           m_count = 0;
    Fold                                               m_fold;
};

struct CrowdCase {
    const char* name;
    bool        ySort;
    // Stored expectations that each run is compared against.
    uint64_t    contacts;
    uint64_t    contactHash;
    uint64_t    positionHash;
};

// Where every particle of the crowd stands.
uint64_t PositionHash(const dvtest::Crowd& crowd)
{
    Fold positions;
    // Folds both particles of every solid in the crowd's order, so moving any particle or
    // reordering the solids changes the result.
    for (const std::unique_ptr<Solid>& solid : crowd.solids) {
        for (const dv::Particle* particle : {&solid->first, &solid->second}) {
            positions.Add(particle->m_position.x.raw);
            positions.Add(particle->m_position.y.raw);
            positions.Add(particle->m_position.z.raw);
        }
    }
    return positions.Value();
}

uint64_t Run1500Steps(dvtest::Crowd& crowd)
{
    for (int step = 0; step < 1500; ++step) {
        crowd.world.engine.step(1);
        crowd.Wrap();
    }
    return PositionHash(crowd);
}

// A hull wider than the level in each pool, switched off: it meets nothing, but the pools are no
// longer narrow and their sweeps walk their records another way.
std::vector<std::unique_ptr<Solid>> AddWideHullsThatMeetNothing(dvtest::Crowd& crowd)
{
    std::vector<std::unique_ptr<Solid>> wide;
    for (const char* name : {"Bodies", "Walls", "Pickups"}) {
        // Centred on the level at y = 120, twice the level's width and 8 high.
        wide.push_back(dvtest::MakeRectangle(crowd.width / Real(2), Real(120), crowd.width * Real(2), Real(8)));
        // Not collidable, so these hulls must never be reported; ContactLog would throw on them
        // since they are not in the crowd.
        wide.back()->hull->SetCollidable(false);
        crowd.world.pools.GetPool(dv::HashString(name))->addHull(wide.back()->hull.get());
    }
    // The caller must keep the returned hulls alive for as long as the pools list them.
    return wide;
}

// The physics benchmark's crowd, 500 hulls that resolve and notify, over 1,500 steps: the contacts
// reported, in order, and where every particle ends, as the sweep found them before it rejected
// pairs on the intervals it had projected itself. A faster sweep must change neither. Without
// anyone listening, contacts run no code and the sweep keeps its records current itself: every
// particle must still end where it did, as it must when a wide hull changes how the sweeps walk.
TEST(CollisionPoolCrowd, MeetsTheSameContactsInTheSameOrderAndLeavesEveryParticleWhereItWas)
{
    const CrowdCase kCrowdCases[] = {
        {"WithoutYSort", false, 313668, 16540037414078611933ull, 13788988180239453010ull},
        {"WithYSort", true, 540546, 1264588055064637685ull, 8097084722877326173ull},
    };
    for (const CrowdCase& c : kCrowdCases) {
        // Three fresh crowds per case: one logged, one with no listeners, and one logged with wide
        // hulls added. All three must end with the same position hash.
        dvtest::Crowd heard(dvtest::Crowd::kScreenHulls, c.ySort, dv::InteractionType::eResolveAndNotify);
        const ContactLog log(heard);
        EXPECT_EQ(Run1500Steps(heard), c.positionHash) << c.name;
        EXPECT_EQ(log.Count(), c.contacts) << c.name;
        EXPECT_EQ(log.Hash(), c.contactHash) << c.name;

        dvtest::Crowd unheard(dvtest::Crowd::kScreenHulls, c.ySort, dv::InteractionType::eResolveAndNotify);
        EXPECT_EQ(Run1500Steps(unheard), c.positionHash) << c.name << " unheard";

        dvtest::Crowd widened(dvtest::Crowd::kScreenHulls, c.ySort, dv::InteractionType::eResolveAndNotify);
        const auto wide = AddWideHullsThatMeetNothing(widened);
        // The log is built after the wide hulls join, so only crowd hulls get listeners. The
        // widened run must match the contact hash, which covers both the number and the order of
        // contacts.
        const ContactLog widenedLog(widened);
        EXPECT_EQ(Run1500Steps(widened), c.positionHash) << c.name << " widened";
        EXPECT_EQ(widenedLog.Hash(), c.contactHash) << c.name << " widened";
    }
}

// Each pass relinks only the nodes that changed places: after every step, each pool's list runs
// both ways through all its hulls in x order, also after a hull leaves and comes back.
TEST(CollisionPoolCrowd, ItsListsStayInXOrderAsHullsOvertakeEachOther)
{
    dvtest::Crowd crowd(dvtest::Crowd::kScreenHulls, false, dv::InteractionType::eResolve);
    const auto inOrder = [&](const char* when) {
        for (const dv::CollisionPool* pool : crowd.world.engine.GetPools()) {
            uint32_t count = 0;
            // Starts from the head node, which is not counted, and checks each back link as well
            // as non-decreasing m_minX.
            const dv::ProjectedHull* previous = &pool->GetHead();
            for (const dv::ProjectedHull* node = previous->m_pNext; node != nullptr; node = node->m_pNext) {
                ASSERT_EQ(node->m_pPrev, previous) << when;
                ASSERT_LE(previous->m_minX, node->m_minX) << when;
                previous = node;
                ++count;
            }
            // The number of nodes walked must equal the pool's hull count, so a node lost or
            // linked twice shows up here.
            ASSERT_EQ(count, pool->GetHullCount()) << when;
        }
    };
    for (int step = 0; step < 200; ++step) {
        crowd.world.engine.step(1);
        crowd.Wrap();
        inOrder("stepping");
    }
    dv::CollisionPool& pool = *crowd.world.engine.GetPools()[0];
    dv::AbstractHull* hull = crowd.solids[0]->hull.get();
    // Removes a hull and then re-adds it, with steps in between, so the relinking is checked
    // around both changes.
    pool.removeHull(hull);
    crowd.world.engine.step(1);
    inOrder("after a removal");
    ASSERT_TRUE(pool.addHull(hull));
    for (int step = 0; step < 2; ++step) {
        crowd.world.engine.step(1);
        inOrder("after an addition");
    }
}

}  // namespace
