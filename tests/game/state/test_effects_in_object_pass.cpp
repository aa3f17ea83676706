// Effects through the kernel's object pass: parameterised particles spawned
// into their class by the real spawner, set up and run frame by frame by
// objects_run with the real parts and pools until they fade and are destroyed.
#include <gtest/gtest.h>

#include <bit>

#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/main_fixture.h"

namespace gametest {
namespace {

using namespace game;

class EffectsInObjectPass : public MainTest {
protected:
    Parents parents{};
    void SetUp() override {
        parents = plant_area();
        fake(kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            const uint32_t rec = vuderu::load_u32(r, static_cast<uint32_t>(c->r4) + 0x30);
            for (uint32_t i = 0; i < 80; i += 4) vuderu::store_u32(r, rec + i, 0);
        });
        fake(vram::set_part_animation);
        mem().u32(gs(gs::class4_limit), 40);  // the area's limit of class-4 objects
        // The particle object's template (its state: the set-up), the compact part
        // template and type row 1.
        mem().words(0x80175C40, {0x50415254, 0x400, 0, vram::param_particle_setup, 0});
        mem().words(0x80164F40, {0x50494354, 1, 0x8000000C, 0});
        mem().words(0x80175D98 + 28, {0x00000003, 0x00020000, 0, 0, 0x80000500, 0x00060100, 0x0017B3E0});
    }
    uint32_t spawn(float y, int8_t step, uint8_t alpha) {
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = y;
        const auto f = [](float v) { return std::bit_cast<uint32_t>(v); };
        return run_args(vram::spawn_param_object,
                        {0, 0, f(0.0f), f(0.0f), f(0.5f), f(0.0f), f(-0.25f), 255, 128, 0, 0, 0, 0, alpha,
                         static_cast<uint8_t>(step), f(1.0f), 1, 0});
    }
    std::vector<uint32_t> particles() {
        std::vector<uint32_t> out;
        for (uint32_t o : children(parents.class346))
            if (mem().u8(o + 0x34) == 4) out.push_back(o);
        return out;
    }
};

TEST_F(EffectsInObjectPass, ParticlesRiseFallFadeAndGo) {
    ASSERT_EQ(spawn(10.0f, -20, 200), 1u);
    ASSERT_EQ(spawn(20.0f, -40, 200), 1u);
    int frames = 0;
    std::vector<int> alive;
    uint32_t first_rec = 0;
    std::vector<float> heights;
    for (; frames < 20; ++frames) {
        run(vram::objects_run);
        uint32_t live = 0;
        for (uint32_t o : particles()) {
            ++live;
            const uint32_t part = mem().u32(o + 0x24);
            ASSERT_NE(part, 0u);
            if (first_rec == 0 && mem().u8(o + 0xAB) == 200 && mem().u16(o + 0x92) == static_cast<uint16_t>(-20))
                first_rec = mem().u32(part + 0x30);
        }
        alive.push_back(static_cast<int>(live));
        if (first_rec != 0) heights.push_back(std::bit_cast<float>(mem().u32(first_rec + 8)));
        if (live == 0) break;
    }
    // Frame 1 sets both up; the fast one (200 by 40: 160 120 80 40, then 0) goes
    // on frame 6, the slow one (200 by 20 ... 40, then 20 -> 0) on frame 10.
    EXPECT_EQ(alive.front(), 2);
    EXPECT_EQ(alive.at(4), 2);
    EXPECT_EQ(alive.at(5), 1);
    EXPECT_EQ(alive.at(8), 1);
    EXPECT_EQ(alive.at(9), 0);
    ASSERT_GE(heights.size(), 4u);
    EXPECT_EQ(heights[0], 10.0f);   // set up at the spawn point
    EXPECT_EQ(heights[1], 10.5f);   // moved by vy
    EXPECT_EQ(heights[2], 10.75f);  // then by vy + g
    EXPECT_EQ(heights[3], 10.75f);  // then by vy + 2g = 0
}

}  // namespace
}  // namespace gametest
