/*
 * Checks the OpenGL wrapper singleton on a GL fixture. A second Create keeps the first instance,
 * and Destroy clears the pointer and may be called again. Create also resets the texture binding,
 * both in GLTexture's cache and in GL itself.
 */
#include "engine/graphics/OpenGLWrapper.h"

#include "engine/graphics/GLTexture.h"
#include "tests/support/GLFixture.h"

#include <gtest/gtest.h>

using dv::OpenGLWrapper;

namespace {

class OpenGLWrapperTest : public dvtest::GLFixture {};

}  // namespace

TEST_F(OpenGLWrapperTest, CreateKeepsTheFirstInstanceAndDestroyClearsIt)
{
    OpenGLWrapper::Create();
    OpenGLWrapper* first = OpenGLWrapper::GetPtr();
    ASSERT_NE(first, nullptr);
    OpenGLWrapper::Create();
    EXPECT_EQ(OpenGLWrapper::GetPtr(), first);
    OpenGLWrapper::Destroy();
    EXPECT_EQ(OpenGLWrapper::GetPtr(), nullptr);
    OpenGLWrapper::Destroy();
    EXPECT_EQ(OpenGLWrapper::GetPtr(), nullptr);
}

// A new display context has texture 0 bound, whatever the cache held from an earlier one.
TEST_F(OpenGLWrapperTest, CreateEmptiesTheBoundTextureCache)
{
    dv::GLTexture texture;
    texture.Allocate();
    texture.Bind();
    ASSERT_EQ(dv::GLTexture::GetBoundTexture(), texture.GetTextureId());
    // Create comes after a real bind, so a cache that was not reset would still report the old
    // texture id here.
    OpenGLWrapper::Create();
    EXPECT_EQ(dv::GLTexture::GetBoundTexture(), 0u);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    OpenGLWrapper::Destroy();
}
