/*
 * Drives ModelInstance through playback, cross-fades, looping, interpolation, bounds, culling,
 * material overrides and key-frame streaming. Each step is checked through the state getters and
 * through the events an EventLog listener records. The fixture writes one streamable model file
 * holding the sequences named in the constants below and loads it with no buffers. It hands out
 * instances that already report to the shared log. Tests that need streaming load the same bytes
 * again with a buffer count. The global interpolation switch is static, so TearDown turns it back
 * on after every test.
 */
#include "engine/model/ModelInstance.h"

#include "engine/core/Hash.h"
#include "formats/ModelFileWriter.h"
#include "tests/engine/model/ModelTestUtil.h"
#include "tests/support/ManualHostClock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using dv::ModelInstance;
using dv::Real;
using dvtest::V;

namespace {

const uint32_t kIdle = dv::HashString("Idle");  // keys 0, 1; 200 ms each; loops
const uint32_t kWave = dv::HashString("Wave");  // keys 1, 0, 1; 100 ms each; once
const uint32_t kPose = dv::HashString("Pose");  // key 0 alone; once
const uint32_t kWalk = dv::HashString("Walk");  // keys 0, 1, 2; 100 ms each; loops

// Every event an instance sends, as plain words.
class EventLog : public dv::EventListener<ModelInstance> {
public:
    // One recorded event: its type, the two pointers it carried and, for material changes only,
    // the material index. Sequence events store index 0, so equality compares like with like.
    struct Entry {
        uint32_t    type;
        const void* from;  // blend source, or previous material
        const void* to;    // sequence, or new material
        uint32_t    index;

        bool operator==(const Entry& o) const
        {
            return type == o.type && from == o.from && to == o.to && index == o.index;
        }
    };

    // Only eModelMaterialChanged is read as material data; every other type is taken to carry
    // ModelSequenceEventData and logged with its blend source and sequence.
    void OnEventOccurred(ModelInstance*, const dv::EventData* data) override
    {
        if (data->type == dv::eModelMaterialChanged) {
            const auto* e = reinterpret_cast<const dv::ModelMaterialEventData*>(data);
            m_entries.push_back({data->type, e->m_pPrevious, e->m_pMaterial, e->m_index});
        } else {
            const auto* e = reinterpret_cast<const dv::ModelSequenceEventData*>(data);
            m_entries.push_back({data->type, e->m_pBlendSource, e->m_pSequence, 0});
        }
    }

    std::vector<Entry> m_entries;
};

class ModelInstanceTest : public ::testing::Test {
protected:
    // Adds a third key frame and the Pose and Walk sequences to the two-key-frame model, then
    // builds the bytes as streamable. It loads them with zero buffers, so the default model is not
    // streamed.
    void SetUp() override
    {
        dvfmt::ModelFileWriter writer = dvfmt::TwoKeyFrameModel();
        writer.KeyFrame().MeshData(0, dvfmt::QuadFrame(48, 16, {1, 2, 3, 255}))
            .Sequence("Pose", {0}, Real(10), 1, false)
            .Sequence("Walk", {0, 1, 2}, Real(10), 1, true);
        m_bytes = writer.Streamed().Build();
        m_model = Load(0);
        ASSERT_FALSE(m_model->IsEmpty());
    }

    // Interpolation is one static setting shared by every instance; restoring it here keeps the
    // test that turns it off from changing later tests.
    void TearDown() override { ModelInstance::SetGlobalInterpolationEnabled(true); }

    // Writes the stored bytes to the same path on each call and opens a new ModelFile over it. The
    // buffers argument is the number of streaming buffers, and the caller owns the result.
    std::unique_ptr<dv::ModelFile> Load(uint32_t buffers)
    {
        return std::make_unique<dv::ModelFile>(m_bytes.Write(m_dir, "model.mmd"), buffers);
    }

    // Every instance made here reports to m_log, so tests read events from one place; a null file
    // means the fixture's own model.
    std::unique_ptr<ModelInstance> Instance(dv::ModelFile* file = nullptr)
    {
        auto instance = std::make_unique<ModelInstance>(file != nullptr ? file : m_model.get());
        instance->AddListener(&m_log);
        return instance;
    }

    const dv::Sequence* Seq(uint32_t hash) const { return m_model->FindSequence(hash); }
    const dv::KeyFrame* Key(uint32_t index) const { return m_model->GetKeyFrame(index); }

    dvtest::TempDir                m_dir;
    dvfmt::ModelFileBytes         m_bytes;
    std::unique_ptr<dv::ModelFile> m_model;
    EventLog                       m_log;
};

using Entry = EventLog::Entry;

}  // namespace

TEST_F(ModelInstanceTest, PlayWithoutBlendStartsAndCompletesTheChangeAtOnce)
{
    auto instance = Instance();
    EXPECT_TRUE(instance->IsAnimEnded());
    // Before any Play the instance counts as ended and its frame weight is minus one, the same
    // value a finished blend leaves in its source frames.
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, -dv::kRealOne);

    instance->Play(kIdle, 0);
    EXPECT_FALSE(instance->IsAnimEnded());
    EXPECT_TRUE(instance->GetLoop());
    // A zero blend time sends the start (type 0) and the completion (type 1) back to back, both
    // with no blend source.
    const std::vector<Entry> expected = {{0, nullptr, Seq(kIdle), 0}, {1, nullptr, Seq(kIdle), 0}};
    EXPECT_EQ(m_log.m_entries, expected);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(0));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameB, Key(1));
    // Right after Play the pose sits wholly on key frame A: weight one, and a blend weight of zero
    // since nothing fades.
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, dv::kRealOne);
    EXPECT_EQ(instance->GetBlendWeight(), Real());
}

TEST_F(ModelInstanceTest, PlayStartsTheSequenceAtTheHostsFrameTime)
{
    dvtest::ManualHostClock clock;
    clock.Step(500);
    auto instance = Instance();
    instance->Play(kIdle, 0);
    // Idle's first key lasts 200 ms, so a start at clock 500 ends at 700.
    EXPECT_EQ(instance->GetCurrent().m_keyStart, 500u);
    EXPECT_EQ(instance->GetCurrent().m_keyEnd, 700u);
    EXPECT_EQ(instance->GetCurrent().m_time, 500u);
}

TEST_F(ModelInstanceTest, ACrossFadeWeighsTheOldSequenceDownToZeroOverTheBlendTime)
{
    auto instance = Instance();
    instance->Play(kIdle, 0);
    // Moves Idle 50 ms into its first key before the fade. The log is then cleared so only the
    // fade's events are compared.
    instance->Update(50);
    m_log.m_entries.clear();

    // The fade starts at once with Idle as the source at weight one, while Wave's first key is key
    // frame 1.
    instance->Play(kWave, 100);
    EXPECT_EQ(m_log.m_entries, (std::vector<Entry>{{0, Seq(kIdle), Seq(kWave), 0}}));
    EXPECT_EQ(instance->GetBlendSource().m_pSequence, Seq(kIdle));
    EXPECT_EQ(instance->GetBlendWeight(), dv::kRealOne);
    EXPECT_EQ(instance->GetBlendSourceFrames().m_pKeyFrameA, Key(0));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(1));

    const struct {
        uint32_t ms;
        Real     weight;
    } kSteps[] = {{25, Real(0.75)}, {50, Real(0.25)}, {24, dv::kRealOne - Real(99u) / Real(100u)}};
    for (const auto& step : kSteps) {
        instance->Update(step.ms);
        EXPECT_EQ(instance->GetBlendWeight(), step.weight);
    }
    EXPECT_EQ(m_log.m_entries.size(), 1u);

    // The hundredth millisecond ends the fade. The weight is zero, the source and its frames are
    // cleared to null and minus one, and the completion event names both sequences.
    instance->Update(1);
    EXPECT_EQ(instance->GetBlendWeight(), Real());
    EXPECT_EQ(instance->GetBlendSource().m_pSequence, nullptr);
    EXPECT_EQ(instance->GetBlendSourceFrames().m_pKeyFrameA, nullptr);
    EXPECT_EQ(instance->GetBlendSourceFrames().m_weight, -dv::kRealOne);
    EXPECT_EQ(m_log.m_entries.back(), (Entry{1, Seq(kIdle), Seq(kWave), 0}));
}

TEST_F(ModelInstanceTest, ABlendFromNothingFadesNothingAndNeverCompletes)
{
    auto instance = Instance();
    // With no sequence playing there is no source to fade, so the weight starts at zero. Then 240
    // ms of updates, more than the 100 ms blend, bring only the start event.
    instance->Play(kIdle, 100);
    EXPECT_EQ(instance->GetBlendWeight(), Real());
    for (int i = 0; i < 4; ++i)
        instance->Update(60);
    EXPECT_EQ(m_log.m_entries, (std::vector<Entry>{{0, nullptr, Seq(kIdle), 0}}));
}

TEST_F(ModelInstanceTest, AnUnknownSequenceLeavesTheInstanceEnded)
{
    auto instance = Instance();
    // An unknown hash changes nothing and sends no event. The second Play shows the instance
    // reporting ended while it still holds Idle and its frames.
    instance->Play(dv::HashString("Jump"), 0);
    EXPECT_TRUE(instance->IsAnimEnded());
    EXPECT_TRUE(m_log.m_entries.empty());

    instance->Play(kIdle, 0);
    instance->Play(dv::HashString("Jump"), 0);
    EXPECT_TRUE(instance->IsAnimEnded());
    // Frames and sequence stay as they were.
    EXPECT_EQ(instance->GetCurrent().m_pSequence, Seq(kIdle));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(0));
}

TEST_F(ModelInstanceTest, ASequenceThatDoesNotLoopStopsAtItsLastKey)
{
    auto instance = Instance();
    instance->Play(kWave, 0);
    EXPECT_FALSE(instance->GetLoop());
    // Wave has three 100 ms keys; each 100 ms Update moves to the next index while the sequence
    // runs.
    const uint32_t kKeys[] = {1, 2};
    for (uint32_t key : kKeys) {
        instance->Update(100);
        EXPECT_EQ(instance->GetCurrent().m_keyIndex, key);
        EXPECT_FALSE(instance->IsAnimEnded());
    }
    // The third 100 ms passes the last key. The index stays at 2 and both frames are key frame 1,
    // the frame Wave's last key names, so the pose holds still.
    instance->Update(100);
    EXPECT_TRUE(instance->IsAnimEnded());
    EXPECT_EQ(instance->GetCurrent().m_keyIndex, 2u);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(1));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameB, Key(1));

    auto pose = Instance();
    // A one-key sequence that does not loop ends after a single millisecond.
    pose->Play(kPose, 0);
    EXPECT_FALSE(pose->IsAnimEnded());
    pose->Update(1);
    EXPECT_TRUE(pose->IsAnimEnded());

    // Owners may override the file's flag.
    auto forced = Instance();
    // SetLoop after Play replaces the flag Play took from the file, so Idle stops instead of
    // wrapping to key 0.
    forced->Play(kIdle, 0);
    forced->SetLoop(false);
    forced->Update(200);
    forced->Update(1);
    EXPECT_TRUE(forced->IsAnimEnded());
}

TEST_F(ModelInstanceTest, KeysAdvanceOneAtATimeAndLoopBackToTheFirst)
{
    auto instance = Instance();
    instance->Play(kIdle, 0);
    // 50 ms into a 200 ms key leaves three quarters of the weight on key frame A: 1 - 50 / 200 =
    // 0.75.
    instance->Update(50);
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, Real(0.75));

    // Far past the key's end: one key is passed and the rest dropped.
    instance->Update(1000);
    // Key 1 runs from 200 to 400 ms, so time is clamped to 399. That is 199 ms into the key,
    // giving weight 1 - 199 / 200. Key frame B is key 0 again because Idle loops.
    EXPECT_EQ(instance->GetCurrent().m_keyIndex, 1u);
    EXPECT_EQ(instance->GetCurrent().m_time, 399u);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(1));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameB, Key(0));
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, dv::kRealOne - Real(199u) / Real(200u));

    // One more millisecond reaches 400, the end of the last key, so the looping sequence wraps to
    // index 0 and does not end.
    instance->Update(1);
    EXPECT_EQ(instance->GetCurrent().m_keyIndex, 0u);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(0));
    EXPECT_FALSE(instance->IsAnimEnded());
}

TEST_F(ModelInstanceTest, WithoutInterpolationEveryPoseIsAWholeKeyFrame)
{
    ModelInstance::SetGlobalInterpolationEnabled(false);
    auto instance = Instance();
    instance->Play(kIdle, 0);
    // With interpolation off, weights snap to whole values: 1 - 80 / 200 = 0.6 shows as one, and
    // at 120 ms 0.4 shows as zero.
    instance->Update(80);  // 0.6
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, dv::kRealOne);
    instance->Update(40);  // 0.4
    EXPECT_EQ(instance->GetCurrentFrames().m_weight, Real());
    EXPECT_EQ(instance->GetBlendWeight(), Real());

    // The blend weight snaps the same way: 40 of 100 ms leaves 0.6, shown as one, and 60 leaves
    // 0.4, shown as zero.
    instance->Play(kWave, 100);
    instance->Update(40);  // blend 0.6
    EXPECT_EQ(instance->GetBlendWeight(), dv::kRealOne);
    instance->Update(20);  // blend 0.4
    EXPECT_EQ(instance->GetBlendWeight(), Real());
}

TEST_F(ModelInstanceTest, BoundsCoverEveryKeyFrameOfThePoseAndBlendLikeTheVertices)
{
    auto instance = Instance();
    instance->Play(kIdle, 0);
    // The instance bounds span every key frame of the playing sequence. Key 0 is 1 wide and key 1
    // is 2 wide, so the box reaches (2, 1, 0), and the radius matches that corner's length, about
    // 2.236.
    EXPECT_EQ(instance->GetBoundingVolume().m_min, V(0, 0, 0));
    EXPECT_EQ(instance->GetBoundingVolume().m_max, V(2, 1, 0));
    EXPECT_NEAR(instance->GetBoundingRadius().ToFloat(), 2.2360, 0.001);

    instance->Update(50);  // key 0 (1 wide) at 0.75, key 1 (2 wide) at 0.25
    dv::Volume pose;
    instance->GetMeshBoundingVolumeForCurrentPose(0, pose);
    // The pose box is blended with the vertex weights: 1 x 0.75 + 2 x 0.25 = 1.25.
    EXPECT_EQ(pose.m_max, V(1.25, 1, 0));
    EXPECT_EQ(pose.m_min, V(0, 0, 0));

    instance->Play(kWalk, 100);  // from Idle (1 and 2 wide at 0.75) to Walk's key 0 and 1 (1 and 2 wide)
    instance->Update(50);        // blend 0.5; Walk at 0.5: 1.5 wide; Idle at 0.5: 1.5 wide
    instance->GetMeshBoundingVolumeForCurrentPose(0, pose);
    EXPECT_EQ(pose.m_max.x, Real(1.5));
    EXPECT_EQ(instance->GetBoundingVolume().m_max, V(2, 1, 0));

    // This model has no mesh 1, and -1 is out of range; both give a zero box instead of a failure.
    instance->GetMeshBoundingVolumeForCurrentPose(1, pose);
    EXPECT_EQ(pose.m_max, V(0, 0, 0));
    instance->GetMeshBoundingVolumeForCurrentPose(-1, pose);
    EXPECT_EQ(pose.m_max, V(0, 0, 0));
}

TEST_F(ModelInstanceTest, HiddenMeshesStayOutOfTheBounds)
{
    auto instance = Instance();
    instance->SetMeshVisible(0, false);
    EXPECT_FALSE(instance->GetMeshVisible(0));
    // A mesh index the model lacks reads as not visible.
    EXPECT_FALSE(instance->GetMeshVisible(7));
    instance->Play(kIdle, 0);
    // With its only mesh hidden, no mesh enters the bounds, and the maximum is left at -9999 on
    // every axis.
    EXPECT_EQ(instance->GetBoundingVolume().m_max, V(-9999, -9999, -9999));
}

TEST_F(ModelInstanceTest, CulledOrHiddenInstancesLoadNoKeyFramesUntilShown)
{
    auto instance = Instance();
    // A culled instance still keeps time: Play loads no key frame, yet 250 ms moves Idle to key 1.
    instance->SetCulled(true);
    instance->Play(kIdle, 0);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, nullptr);
    instance->Update(250);
    EXPECT_EQ(instance->GetCurrent().m_keyIndex, 1u);

    instance->SetCulled(false);
    instance->SetVisible(false);
    // Hidden, like culled, loads nothing on Update; once visible again, the next Update loads the
    // frames of the key reached, key 1.
    instance->Update(10);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, nullptr);
    instance->SetVisible(true);
    instance->Update(10);
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, Key(1));
}

TEST_F(ModelInstanceTest, AnOverrideThatChangesTheMaterialIsAnnounced)
{
    auto instance = Instance();
    dv::Material* own = m_model->GetMaterial(0);
    dv::Material other = *own;
    EXPECT_EQ(instance->GetMaterial(0), own);

    // Overriding with the file's own material is no change and sends no event.
    instance->SetMaterialOverride(0, own);
    EXPECT_TRUE(m_log.m_entries.empty());
    instance->SetMaterialOverride(0, &other);
    EXPECT_EQ(instance->GetMaterial(0), &other);
    // Clearing the override falls back to the file's material, yet the event reports null as the
    // new material, not the file's one.
    instance->SetMaterialOverride(0, nullptr);
    EXPECT_EQ(instance->GetMaterial(0), own);
    const std::vector<Entry> expected = {{2, own, &other, 0}, {2, &other, nullptr, 0}};
    EXPECT_EQ(m_log.m_entries, expected);

    // Index 3 is past the model's materials: nothing is stored, GetMaterial gives null and no
    // event is sent.
    instance->SetMaterialOverride(3, &other);
    EXPECT_EQ(instance->GetMaterial(3), nullptr);
    EXPECT_EQ(m_log.m_entries.size(), 2u);
}

TEST_F(ModelInstanceTest, StreamedKeyFramesAreHeldWhileShownAndHandedBackAfter)
{
    // Two streaming buffers give two file-frame entries; refs reads the reference count of each.
    const auto model = Load(2);
    ASSERT_EQ(model->m_numFileFrames, 2u);
    const auto refs = [&model] {
        return std::vector<uint32_t>{model->m_pFileFrames[0].m_refCount, model->m_pFileFrames[1].m_refCount};
    };
    {
        auto instance = Instance(model.get());
        instance->Play(kWalk, 0);
        // Playing Walk takes key frames 0 and 1, one reference on each buffer.
        EXPECT_EQ(refs(), (std::vector<uint32_t>{1, 1}));
        instance->Update(100);  // keys 1 and 2
        EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, model->GetKeyFrame(1));
        EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameB, model->GetKeyFrame(2));
        // After moving to keys 1 and 2, each buffer still has exactly one reference.
        EXPECT_EQ(refs(), (std::vector<uint32_t>{1, 1}));
    }
    // Destroying the instance returns every reference.
    EXPECT_EQ(refs(), (std::vector<uint32_t>{0, 0}));
}

TEST_F(ModelInstanceTest, AKeyFrameWithNoFreeBufferIsNotHeldAndIsTriedAgain)
{
    const auto model = Load(1);
    auto instance = Instance(model.get());
    instance->Play(kWalk, 0);
    // With one buffer, key frame A takes it and B stays null; the instance keeps running without
    // B.
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameA, model->GetKeyFrame(0));
    EXPECT_EQ(instance->GetCurrentFrames().m_pKeyFrameB, nullptr);
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 1u);
    // Five 100 ms updates cycle through Walk's keys, yet the single buffer never gains a second
    // reference.
    for (int i = 0; i < 5; ++i)
        instance->Update(100);
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 1u);
    instance.reset();
    EXPECT_EQ(model->m_pFileFrames[0].m_refCount, 0u);
}

TEST_F(ModelInstanceTest, AnInstanceOfNothingPlaysNothing)
{
    // A path that does not exist and a null file must both accept every call, leaving no sequence,
    // no material and a zero pose box.
    dv::ModelFile missing(m_dir / "missing.mmd", 0);
    for (dv::ModelFile* file : {&missing, static_cast<dv::ModelFile*>(nullptr)}) {
        ModelInstance instance(file);
        instance.Play(kIdle, 0);
        instance.Resume();
        instance.Update(100);
        EXPECT_EQ(instance.GetCurrent().m_pSequence, nullptr);
        EXPECT_EQ(instance.GetMaterial(0), nullptr);
        instance.SetMaterialOverride(0, nullptr);
        dv::Volume pose;
        instance.GetMeshBoundingVolumeForCurrentPose(0, pose);
        EXPECT_EQ(pose.m_max, V(0, 0, 0));
    }
}

TEST_F(ModelInstanceTest, TheInstanceIsItsOwnTransformable)
{
    auto instance = Instance();
    instance->SetPosition(V(1, 2, 3));
    EXPECT_EQ(instance->GetTransformable()->m_localToWorld.GetTranslationPortion(), V(1, 2, 3));
    // The instance doubles as the Animation3D drawable and as its own Transformable, visible and
    // not culled by default.
    const dv::Animation3D& drawable = *instance;
    EXPECT_EQ(drawable.GetTransformable(), static_cast<const dv::Transformable*>(instance.get()));
    EXPECT_TRUE(drawable.GetVisible());
    EXPECT_FALSE(drawable.GetCulled());
}
