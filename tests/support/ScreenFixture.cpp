/*
 * Creates the screen manager on top of the GL fixture's context for each test, checks that its
 * display configuration is valid, and reads the displayed frame back through that configuration.
 */
#include "tests/support/ScreenFixture.h"

#include "engine/graphics/ScreenManager.h"
#include "tablet/OpenGLConfig.h"

namespace dvtest {

void ScreenFixture::SetUp()
{
    GLFixture::SetUp();
    dv::ScreenManager::Create();
    ASSERT_NE(dv::ScreenManager::GetPtr()->GetDisplayConfig(), nullptr);
    ASSERT_TRUE(dv::ScreenManager::GetPtr()->GetDisplayConfig()->IsValid());
}

void ScreenFixture::TearDown()
{
    dv::ScreenManager::Destroy();
}

Frame ScreenFixture::Capture() const
{
    const dv::ScreenManager* screens = dv::ScreenManager::GetPtr();
    // Before SetUp or after TearDown this returns an empty frame instead of dereferencing a null
    // manager or configuration.
    if (!screens || !screens->GetDisplayConfig())
        return Frame({});
    return Frame(screens->GetDisplayConfig()->ReadFrame());
}

}  // namespace dvtest
