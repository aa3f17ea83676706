// The player's collision-bit routines: only the low 16 bits of the mask change,
// always on the player-side actor, and the probe points are rebuilt each time.
#include "tests/game/field_player/player_fixture.h"

namespace {

using gametest::PlayerTest;
namespace fp = game::field_player;
namespace fc = game::field_control;

class CollisionBits : public PlayerTest {};

TEST_F(CollisionBits, EachRoutineChangesOnlyTheLowHalfOfThePlayersMaskAndRebuildsItsProbes) {
    struct Case {
        uint32_t routine, old_mask, a0, expected;
    };
    const Case cases[] = {
        {fp::vram::player_collision_bits_set, 0xABCD1234, 0x0000001E, 0x0000001E},
        {fp::vram::player_collision_bits_set, 0xABCD1234, 0x7777FFFF, 0x0000FFFF},
        {fp::vram::player_collision_bits_add, 0xABCD1230, 0x00010005, 0xABCD1235},
        {fp::vram::player_collision_bits_clear, 0xABCD1234, 0x0000FFFF, 0xABCD0000},
        {fp::vram::player_collision_bits_clear, 0xABCD1234, 0xFFFF0030, 0xABCD1204},
    };
    auto& probes = fake(fc::vram::object_build_collision_probes);
    const uint32_t other = 0x80308000;  // an object that is not the player keeps its mask
    for (const Case& c : cases) {
        mem().u32(kPlayer + fp::obj::mask, c.old_mask).u32(other + fp::obj::mask, 0x5555);
        const size_t before = probes.count();
        run(c.routine, c.a0);
        EXPECT_EQ(mem().u32(kPlayer + fp::obj::mask), c.expected) << std::hex << c.routine << " " << c.a0;
        EXPECT_EQ(mem().u32(other + fp::obj::mask), 0x5555u);
        ASSERT_EQ(probes.count(), before + 1);
        EXPECT_EQ(probes.calls().back().a[0], kPlayer);
        EXPECT_EQ(probes.calls().back().a[1], 0u);
    }
}

}  // namespace
