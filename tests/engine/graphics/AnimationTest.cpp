#include "engine/graphics/Animation.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;

class Dot : public dv::Animation {
public:
    void Update(uint32_t) override {}
    void Draw() override {}
};

// Engines rely on these answers for drawables that do not override them.
TEST(Animation, ANewDrawableSitsAtTheOriginVisibleOnScreenAndHitsNothing)
{
    Dot dot;
    EXPECT_EQ(dot.m_position, dv::Vector3());
    EXPECT_TRUE(dot.GetVisible());
    EXPECT_TRUE(dot.IsOnScreen(dv::Rectangle{Real(-10), Real(-10), Real(-5), Real(-5)}));
    EXPECT_FALSE(dot.HitTest(dv::Vector2()));
    EXPECT_FALSE(dot.HitTestBounds(dv::Vector2()));
    dot.SetVisible(false);
    EXPECT_FALSE(dot.m_visible);
}

}  // namespace
