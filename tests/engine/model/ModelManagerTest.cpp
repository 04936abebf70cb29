#include "engine/model/ModelManager.h"

#include "formats/ModelFileWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using dv::ModelFile;
using dv::ModelManager;

namespace {

class ModelManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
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
    Manager().UnLoad(m_dir / "never.mmd");
}

TEST_F(ModelManagerTest, AFileThatCannotBeReadIsMappedAsTheEmptyModel)
{
    const std::string missing = m_dir / "missing.mmd";
    Manager().Load(missing, 0);
    ModelFile* file = Manager().GetModel(missing);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsEmpty());
    EXPECT_EQ(file->GetSequenceCount(), 0u);
}
