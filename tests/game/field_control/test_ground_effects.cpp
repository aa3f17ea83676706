// The player's ground effects: drift objects raised at the player's feet in
// areas 77, 80 and 81 on chosen frames of the player's motion.
#include <cmath>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_control/field_fixture.h"

namespace ground_effects_test {

namespace v = game::field_control::vram;
namespace fv = game::field_effects::vram;
using gametest::FieldHit;

// Address of the record that kPlayer + 0x5C points to; motion() writes its motion word at +0x1C,
// the frame at +0x20 and the rate at +0x24.
constexpr uint32_t kSlot = 0x80305000;

// One spawn_listed_object call: its 18 arguments.
struct Spawned {
    float x, y, z, vx, vz, scale;
    uint32_t grey, alpha, step, row;
};

class GroundEffects : public gametest::FieldTest {
protected:
    // Sets up a case that spawns: area 77, surface 2 underfoot and a random draw of 1. Tests then
    // change one condition at a time, so a new default here shifts the expected values of several
    // of them.
    GroundEffects() {
        mem().u32(kPlayer + 0x5C, kSlot);
        mem().u16(gs(game::gs::area_number), 77);
        motion(0x168003F, 0, 1.0f);
        // Three 8-byte pairs, scale first and height offset second. Pair 1 gets 0.5 + 1 = 1.5 and
        // 0.25 * 2 = 0.5, the numbers the landing test expects after a draw of 1.
        for (uint32_t p = 0; p < 3; ++p) mem().f32(0x801E0C88 + 8 * p, 0.5f + p).f32(0x801E0C8C + 8 * p, 0.25f * (p + 1));
        const uint32_t scales[] = {0x801E30F0, 0x801E30F4, 0x801E30F8, 0x801E30FC, 0x801E3110, 0x801E3114,
                                   0x801E3118, 0x801E311C, 0x801E3120, 0x801E3124, 0x801E3128, 0x801E3138};
        // Each constant gets a value of its own, 10 to 21 in list order, so a spawned scale tells
        // which address was read: 12 is 0x801E30F8 and 21 is 0x801E3138. The gaps in the list are
        // the doubles set below.
        for (uint32_t i = 0; i < std::size(scales); ++i) mem().f32(scales[i], 10.0f + i);
        gametest::put_f64(mem(), 0x801E3100, 1.25);
        gametest::put_f64(mem(), 0x801E3108, 0.75);
        gametest::put_f64(mem(), 0x801E3130, 0.375);
        ground(true, 2);
        randoms({1});
        fake(fv::spawn_listed_object).does([this](uint8_t* rdram, vuderu_context* c) {
            const uint32_t sp = static_cast<uint32_t>(c->r29);
            // Arguments are numbered from 1 and those from the fifth on lie on the stack from sp +
            // 0x10, so word(6) reads sp + 0x14 and word(17) reads sp + 0x40. The first four come
            // from f12, f14, r6 and r7, the last two as raw float bits.
            const auto word = [&](uint32_t n) { return game::load_u32(rdram, sp + 0x10 + 4 * (n - 5)); };
            const auto fl = [](uint32_t w) { return std::bit_cast<float>(w); };
            spawned.push_back({c->f12.fl, c->f14.fl, fl(static_cast<uint32_t>(c->r6)), fl(static_cast<uint32_t>(c->r7)),
                               fl(word(6)), fl(word(16)), word(8), word(14), word(15) & 0xFF, word(17)});
            c->r2 = 1;
        });
    }
    void motion(uint32_t m, uint16_t frame, float rate) {
        mem().u32(kSlot + 0x1C, m).u16(kSlot + 0x20, frame).f32(kSlot + 0x24, rate);
    }
    // The ground under the player (first probe) and ahead (second).
    void ground(bool under, uint8_t surface, bool ahead = false) {
        script_segments(v::field_segment_blocked, [=, this](const gametest::FieldSegment&) {
            FieldHit h;
            // The probe being answered is already in segments, so a size of 1 means the first one.
            // This holds only if segments is emptied before each run, as frame() does.
            h.hit = segments.size() == 1 ? under : ahead;
            mem().u8(0x801BBF4B, h.hit ? surface : 0);
            return h;
        });
    }
    gametest::Fake& randoms(std::initializer_list<uint32_t> r) { return *(random = &fake(game::vram::random_number).returns(r)); }
    // Runs the state routine for one motion frame and returns the number of objects it spawned.
    // Motion, rate and ground script stay as the test left them.
    size_t frame(uint16_t f) {
        spawned.clear();
        segments.clear();
        mem().u16(kSlot + 0x20, f);
        run(v::player_ground_effects_state, 0, 0);
        return spawned.size();
    }
    std::vector<Spawned> spawned;
    gametest::Fake* random = nullptr;
};

TEST_F(GroundEffects, OnlyThreeAreasOnTheirSurfacesRaiseEffects) {
    struct Case {
        uint16_t area;
        uint8_t surface;
        bool spawns;
    };
    // Area 77 takes surfaces 2 and 3, while 80 is tried with 3 only. Area 81 takes 2 but refuses
    // 3, so the surface test depends on the area.
    const Case cases[] = {{77, 2, true}, {77, 3, true}, {80, 3, true}, {81, 2, true},
                          {81, 3, false}, {77, 1, false}, {50, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << "/" << int(c.surface));
        mem().u16(gs(game::gs::area_number), c.area);
        ground(true, c.surface);
        randoms({1});
        EXPECT_EQ(frame(9) > 0, c.spawns);
        // The rows 81/3 and 77/1 also expect no draw, so the surface is tested before the pair is
        // drawn too.
        EXPECT_EQ(random->count(), c.spawns ? 1u : 0u) << "the pair is drawn only past the area test";
    }
}

TEST_F(GroundEffects, TheGroundAheadDecidesWhenNoneIsUnderThePlayer) {
    // With this heading the second probe starts 5 units along x, 10 + 5 = 15, and runs from 0.5
    // above the player's height of 2 to 1 below it.
    place_player(10.0f, 2.0f, -5.0f, 0x800);  // facing +x
    ground(false, 2, true);
    EXPECT_EQ(frame(9), 2u);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_FLOAT_EQ(segments[1].from[0], 15.0f);
    EXPECT_FLOAT_EQ(segments[1].from[1], 2.5f);
    EXPECT_FLOAT_EQ(segments[1].to[1], 1.0f);
    ground(false, 2, false);
    EXPECT_EQ(frame(9), 0u);
}

TEST_F(GroundEffects, LandingSpawnsAScatterAndACentreOnItsFourFrames) {
    for (uint16_t f = 0; f < 22; ++f) {
        // At rate 1.0 the motion has two pairs of trigger frames, 6 and 9, then 15 and 18.
        // Sweeping past the last one also shows that nothing fires in between or just after.
        const bool fires = f == 6 || f == 9 || f == 15 || f == 18;
        ASSERT_EQ(frame(f), fires ? 2u : 0u) << f;
        if (!fires) continue;
        const Spawned& s = spawned[0];
        EXPECT_EQ(s.row, 1u);
        EXPECT_EQ(s.grey, 0x80u);
        EXPECT_EQ(s.alpha, 0x96u);
        EXPECT_EQ(s.step, 0xFEu);
        EXPECT_EQ(s.scale, 1.5f) << "pair 1's scale";
        EXPECT_EQ(s.y, 2.0f + 0.5f) << "pair 1's height offset";
        EXPECT_EQ(s.vx, 0.0f) << "a still scatter";
        const Spawned& c = spawned[1];
        EXPECT_EQ(c.row, 0u);
        EXPECT_EQ(c.grey, 0xA0u);
        EXPECT_EQ(c.alpha, 0x50u);
        EXPECT_EQ(c.step, 0xFFu);
        EXPECT_EQ(c.y, 5.0f);
        // The centre's scale alternates within each pair of frames: 13 on 6 and 15, 12 on 9 and
        // 18.
        EXPECT_EQ(c.scale, f == 9 || f == 18 ? 12.0f : 13.0f);
    }
}

TEST_F(GroundEffects, TriggersScaleWithTheRateAndTruncate) {
    motion(0x1680002, 0, 0.5f);
    EXPECT_EQ(frame(7), 0u);
    // A trigger is its frame number times the rate, cut to a whole number: 6.5 becomes 6, so frame
    // 7 must stay silent.
    EXPECT_EQ(frame(6), 1u) << "13 x 0.5 = 6.5";
    EXPECT_EQ(spawned[0].scale, 10.0f);
    // The frame limit of the falling motions is strictly below trunc(k x 5).
    motion(0x168004D, 0, 1.0f);
    randoms({1, 3, 5, 7, 9, 1});
    // At rate 1.0 the limit is 5, so frame 4 is the last that scatters and frame 5 has only the
    // chance rule left.
    EXPECT_EQ(frame(4), 4u) << "four scatters, no centre, no chance";
    // The scatter's direction varies with the draws, so the test measures the length of the
    // velocity and not its parts.
    EXPECT_NEAR(std::hypot(spawned[0].vx, spawned[0].vz), 0.375, 1e-6) << "the falling speed";
    randoms({1, 1});
    EXPECT_EQ(frame(5), 0u);
    // Only the second draw differs from the run before: 1 gives no object and 0 gives one.
    randoms({1, 0});
    EXPECT_EQ(frame(5), 1u) << "the chance rule";
    EXPECT_EQ(spawned[0].scale, 21.0f);
}

TEST_F(GroundEffects, TheInitResetsTheColoursAndInstallsTheState) {
    auto& reset = fake(fv::drift_object_colour_reset);
    auto& freeze = fake(game::vram::object_set_freezable);
    auto& state = fake(game::vram::object_set_state);
    run(v::player_ground_effects_init, 0x80340000);
    EXPECT_EQ(reset.count(), 1u);
    EXPECT_EQ(freeze.calls().at(0).a[0], 0x80340000u);
    EXPECT_EQ(state.calls().at(0).a[1], v::player_ground_effects_state);
}

}  // namespace ground_effects_test
