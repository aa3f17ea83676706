// The actor fixture itself: an actor placed from its placement record, its
// model given at the placement point, its parts gathered by a frame.
#include "tests/game/field/actor_fixture.h"

namespace {

using ActorFixture = gametest::ActorTest;

TEST_F(ActorFixture, AReadyActorStandsAtItsPlacementPointUnderTheAreaParent) {
    const uint32_t o = ready_actor({.x = -15, .y = 20, .z = 305, .heading = 0x800}, kRoutines + 0x100);
    EXPECT_EQ(mem().u32(o + 0x0C), parents.area);
    const auto p = root(o);
    EXPECT_FLOAT_EQ(p[0], -1.5f);
    EXPECT_FLOAT_EQ(p[1], 2.0f);
    EXPECT_FLOAT_EQ(p[2], 30.5f);
    EXPECT_EQ(yaw(o), 0x800);
    fake(kRoutines + 0x100);
    frame(o);
    EXPECT_EQ(mem().u32(kPartTable), mem().u32(o + 0x24));
}

}  // namespace
