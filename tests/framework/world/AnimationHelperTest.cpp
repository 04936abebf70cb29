/*
 * Tests AnimationHelper on a platformer character from the WorldCharacters fixture. The tests
 * check how CalculateAnimSpeed derives a playback speed from the character's horizontal velocity,
 * and how per-animation speed factors are stored and read back. They also check that
 * RestoreDefaultAnimSpeed returns the sprite to speed 1.
 */
#include "framework/world/AnimationHelper.h"

#include "engine/graphics/TileAnimation.h"
#include "tests/framework/world/WorldCharacters.h"

#include <gtest/gtest.h>

namespace {

using dv::Real;
using dv::Vector3;
using dvfw::AnimationHelper;

class AnimationHelperTest : public dvtest::WorldCharacters {};

TEST_F(AnimationHelperTest, TheSpeedScalesWithHorizontalSpeedOverTheReferenceAndFallsBackToTheDefault)
{
    struct Case {
        const char* name;
        Real        velocityX;
        Real        reference;
        Real        byDefault;
        Real        speed;
    };
    // Trace: the absolute horizontal speed 3 over the reference 2 gives 1.5, whichever way the
    // character moves and whatever nonzero default is given. Standing, or a zero reference, gives
    // 1, which is the default in those cases. A zero default gives 0 even when moving.
    const Case kCases[] = {
        {"moving at 3.0", Real(3), Real(2), Real(1), Real(1.5)},
        {"moving left at 3.0", Real(-3), Real(2), Real(1), Real(1.5)},
        {"a default of 2.0 takes no part", Real(3), Real(2), Real(2), Real(1.5)},
        {"standing", Real(), Real(2), Real(1), Real(1)},
        {"a reference speed of 0", Real(3), Real(), Real(1), Real(1)},
        {"a default speed of 0", Real(3), Real(2), Real(), Real()},
    };
    dvfw::PlatformerCharacter& walker = Character(Real(100), Real(100));
    AnimationHelper helper(&walker);
    for (const Case& c : kCases) {
        // The vertical velocity of 7 and the third argument of 9 have no effect on any case.
        walker.SetVelocity(Vector3(c.velocityX, Real(7), Real()));
        EXPECT_EQ(helper.CalculateAnimSpeed(c.reference, c.byDefault, Real(9)), c.speed) << c.name;
    }
    // With no character, the default is returned.
    EXPECT_EQ(AnimationHelper(nullptr).CalculateAnimSpeed(Real(2), Real(1), Real()), Real(1));
}

TEST_F(AnimationHelperTest, FactorsAreKeptByAnimationAndTheDefaultSpeedRestoresTheSprite)
{
    dvfw::PlatformerCharacter& walker = Character(Real(100), Real(100));
    AnimationHelper helper(&walker);
    EXPECT_EQ(helper.GetAnimationFrameSpeed(7), Real(1));
    helper.AddAnimationFrameSpeed(7, Real(0.5));
    helper.AddAnimationFrameSpeed(8, Real(3));
    // A second factor for the same animation id replaces the first, and an id with no factor reads
    // 1.
    helper.AddAnimationFrameSpeed(7, Real(2));
    EXPECT_EQ(helper.GetAnimationFrameSpeed(7), Real(2));
    EXPECT_EQ(helper.GetAnimationFrameSpeed(8), Real(3));

    // The sprite is slowed directly, so the restore can be seen taking it back to 1.
    walker.GetTileAnimation()->SetPlaybackSpeed(Real(0.25));
    helper.RestoreDefaultAnimSpeed();
    EXPECT_EQ(walker.GetTileAnimation()->GetPlaybackSpeed(), Real(1));
}

}  // namespace
