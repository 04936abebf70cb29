/*
 * Checks the ModelManager singleton. Each test gets a fresh manager, and loads are keyed by path
 * so they share one ModelFile and count its users. UnLoad deletes a file whatever its count, and
 * an unreadable path maps to an empty model. The last test deletes files under live instances,
 * then destroys the instances.
 */
#include "engine/model/ModelManager.h"

#include "engine/core/Hash.h"
#include "engine/model/ModelInstance.h"
#include "formats/ModelFileWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using dv::ModelFile;
using dv::ModelManager;

namespace {

class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Create runs before every test and Destroy after, so no test sees another's files; m_path
        // is a two-key-frame model file in the temp directory.
        ModelManager::Create();
        m_path = dvfmt::TwoKeyFrameModel().Write(m_dir, "ScreenTransition.mmd");
    }
    void TearDown() override { ModelManager::Destroy(); }

    ModelManager& Manager() { return *ModelManager::Get(); }

    dvtest::TempDir m_dir;
    std::string     m_path;
};

}  // namespace

TEST_F(ModelManagerTest, CreateKeepsTheInstanceAndDestroyClearsIt)
{
    // A second Create keeps the existing instance. Destroy clears the static pointer, and a second
    // Destroy with nothing made is allowed.
    ModelManager* first = ModelManager::sm_pInstance;
    ASSERT_NE(first, nullptr);
    ModelManager::Create();
    EXPECT_EQ(ModelManager::sm_pInstance, first);
    ModelManager::Destroy();
    EXPECT_EQ(ModelManager::sm_pInstance, nullptr);
    ModelManager::Destroy();
}

TEST_F(ModelManagerTest, TwoLoadsOfOneNameShareOneFileAndCountItsUsers)
{
    Manager().Load(m_path, 0);
    ModelFile* first = Manager().GetModel(m_path);
    // A second load, even asking for streaming, leaves the file as it is.
    Manager().Load(m_path, 1);
    ModelFile* second = Manager().GetModel(m_path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->m_numFileFrames, 0u);
    // Each Load of the same path adds one user, giving a count of two.
    EXPECT_EQ(first->GetRefCount(), 2);

    EXPECT_TRUE(Manager().ReleaseModel(first));
    EXPECT_FALSE(Manager().ReleaseModel(second));
    // Releasing never deletes.
    EXPECT_EQ(Manager().GetModel(m_path), first);
    EXPECT_FALSE(first->IsEmpty());
    EXPECT_FALSE(Manager().ReleaseModel(nullptr));
}

TEST_F(ModelManagerTest, UnLoadDeletesTheFileWhateverItsReferences)
{
    EXPECT_EQ(Manager().GetModel(m_path), nullptr);
    Manager().Load(m_path, 0);
    ASSERT_NE(Manager().GetModel(m_path), nullptr);
    Manager().UnLoad(m_path);
    EXPECT_EQ(Manager().GetModel(m_path), nullptr);
    Manager().UnLoad(m_path);
    // UnLoad of a path already unloaded, or never loaded, is allowed.
    Manager().UnLoad(m_dir / "never.mmd");
}

TEST_F(ModelManagerTest, AFileThatCannotBeReadIsMappedAsTheEmptyModel)
{
    const std::string missing = m_dir / "missing.mmd";
    Manager().Load(missing, 0);
    ModelFile* file = Manager().GetModel(missing);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsEmpty());
    // The empty model has no sequences.
    EXPECT_EQ(file->GetSequenceCount(), 0u);
}

// The manager may delete a file its instances still use; such an instance, holding key frames,
// is deleted afterwards without touching the freed file (the sanitizer sees any touch).
TEST_F(ModelManagerTest, AnInstanceOutlivingItsFileIsDeletedWithoutTouchingIt)
{
    const std::string streamed = dvfmt::TwoKeyFrameModel().Streamed().Write(m_dir, "Streamed.mmd");
    struct Case {
        const char* name;
        std::string path;
        uint32_t    buffers;
        bool        destroy;
    };
    const Case kCases[] = {
        {"whole, unloaded", m_path, 0, false},
        {"streamed, unloaded", streamed, 1, false},
        {"whole, destroyed", m_path, 0, true},
        {"streamed, destroyed", streamed, 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case loads a file and plays Idle so the instance holds a key frame. It then deletes
        // the file, either by UnLoad or by destroying and recreating the whole manager, and only
        // afterwards destroys the instance.
        Manager().Load(c.path, c.buffers);
        ModelFile* file = Manager().GetModel(c.path);
        ASSERT_EQ(file->m_numFileFrames, c.buffers);
        auto instance = std::make_unique<dv::ModelInstance>(file);
        instance->Play(dv::HashString("Idle"), 0);
        ASSERT_NE(instance->GetCurrentFrames().m_pKeyFrameA, nullptr);
        if (c.destroy) {
            ModelManager::Destroy();
            ModelManager::Create();
        } else {
            Manager().UnLoad(c.path);
        }
        instance.reset();
    }
}
