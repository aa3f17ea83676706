// The combatants' extent bytes: the reach ahead and across from the actor's
// reach values, the blend toward an animation's reach, and the push from the
// walls that both extents, measured again from the turned body box, reach into.
#include <bit>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/encounter/combatant_geometry_golden.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/trig_tables.h"

namespace combatant_extents_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
using gametest::Fake;

class CombatantExtents : public gametest::EncounterTest {
protected:
    static constexpr uint32_t kParts = 0x80321000;
    CombatantExtents() {
        plant_trig_tables(mem());
        const std::pair<uint32_t, double> doubles[] = {{0x8023EFE0, 0.5},  {0x8023EFE8, 1.0},  {0x8023EFF0, 2.0},
                                                       {0x8023EFF8, 0.25}, {0x8023F000, 0.75}, {0x8023F008, 0.5},
                                                       {0x8023F010, 0.5}};
        for (auto [address, v] : doubles) plant_f64(address, v);
    }
    void reaches(float f50, float f60, float f68, float f6c) {
        mem().f32(kPlayerSlot + 0x50, f50).f32(kPlayerSlot + 0x60, f60).f32(kPlayerSlot + 0x68, f68).f32(
            kPlayerSlot + 0x6C, f6c);
    }
};

TEST_F(CombatantExtents, ReachValuesAndTheBlend) {
    struct Case {
        uint8_t side_byte;
        float f50, f60, f68, f6c;
        uint32_t value, across;
        float weight;
        uint32_t blend;
    };
    const Case cases[] = {
        // Side byte 0: 3 for both; the blend from 3 to trunc(0.75 + 20).
        {0, 30, 10, 10.6f, 12.2f, 3, 3, 0.5f, 11},
        {0, 30, 10, 10.6f, 12.2f, 3, 3, 0.0f, 3},
        {0, 30, 10, 10.6f, 12.2f, 3, 3, 1.0f, 20},
        {0, 30, 10, 10.6f, 12.2f, 3, 3, 2.0f, 20},
        {0, 30, 10, 10.6f, 12.2f, 3, 3, -1.0f, 3},
        // The farther reach +0x6C with its pad (0.5); across with 2.0; the base above the blend's reach.
        {1, 5, 40, 10.6f, 12.2f, 12, 12, 0.5f, 26},
        {1, 5, 40, 10.6f, 12.2f, 12, 12, 0.25f, 19},
        // +0x68 the farther (pad 1.0); the blend reaches below the value: a signed difference.
        {3, 0, 0, 20.4f, 5.0f, 21, 22, 0.5f, 10},
        // Negative reaches keep their low byte.
        {1, 0, 0, -3.5f, -10.0f, 0xFE, 0xFF, 0.0f, 0xFE},
    };
    for (const Case& k : cases) {
        mem().u8(kPlayerSlot + 0x74, k.side_byte);
        reaches(k.f50, k.f60, k.f68, k.f6c);
        EXPECT_EQ(run(ev::combatant_extent_value, player()), k.value) << int(k.side_byte) << " " << k.f68;
        EXPECT_EQ(run(ev::extent_c_from_model, player()), k.across) << int(k.side_byte) << " " << k.f68;
        EXPECT_EQ(run(ev::extent_a_blend, player(), game::f32_bits(k.weight)), k.blend)
            << int(k.side_byte) << " weight " << k.weight;
    }
}

TEST_F(CombatantExtents, ExtentsAgainstTheMipsBuild) {
    namespace golden = combatant_geometry_golden;
    for (uint32_t i = 0; i < 7; ++i) plant_f64(0x8023EFE0 + 8 * i, golden::kExtentPads[i]);
    mem().u8(kPlayerSlot + 0x74, 1);
    for (const auto& row : golden::kExtent) {
        reaches(row.f50, row.f60, row.f68, row.f6c);
        EXPECT_EQ(run(ev::combatant_extent_value, player()), row.value) << row.f68 << " " << row.f6c;
        EXPECT_EQ(run(ev::extent_c_from_model, player()), row.across) << row.f68;
        EXPECT_EQ(run(ev::extent_a_blend, player(), game::f32_bits(row.weight)), row.blend)
            << row.f50 << " " << row.f60 << " weight " << row.weight;
    }
}

// A combatant in an encounter with a four-part table, heading 0 at (0, 0):
// the body box reaches 9.6 ahead and 4.4 across (pads 0.5: extents 10 and 4).
class ExtentPush : public CombatantExtents {
protected:
    ExtentPush() {
        for (uint32_t i = 0; i < 4; ++i) mem().u32(kParts + 4 * i, i == 0 ? kPlayerRoot : 0x80321100 + 0x10 * i);
        mem().u16(kPlayerSlot + 0x0C, 4).u8(player() + enc::kCombatantReady, 1);
        mem().fill(kPlayerSlot + 0xB0, 0x18, 0).f32(kPlayerSlot + 0xB8, 9.6f).f32(kPlayerSlot + 0xBC, 4.4f);
        mem().u8(player() + 0x4C, 7).u8(player() + 0x4E, 4);
        run(game::vram::set_encounter_flag, 1u);
        place(kPlayerState, 0.0f, 0.0f);
    }
};

TEST_F(ExtentPush, TheMaskOfTheWallsHitAndTheExtentBytes) {
    // The segment tests in their order: ahead (+), behind (-), then the second axis (+, -).
    struct Case {
        std::vector<uint32_t> hits;
        uint32_t mask;
    };
    const Case cases[] = {{{0, 0, 0, 0}, 0}, {{1, 0, 0, 0}, 2}, {{0, 1, 0, 0}, 1},
                          {{0, 0, 1, 0}, 8}, {{0, 0, 0, 1}, 4}, {{1, 1, 1, 1}, 15}};
    for (const Case& k : cases) {
        mem().u8(player() + 0x4C, 7).u8(player() + 0x4E, 4);
        place(kPlayerState, 0.0f, 0.0f);
        std::vector<std::vector<float>> segments;
        std::size_t n = 0;
        fake(game::vram::segment_hit_test).does([&](uint8_t* rdram, vuderu_context* c) {
            const auto word = [](uint32_t w) { return std::bit_cast<float>(w); };
            segments.push_back({c->f12.fl, word(game::arg2(c)), word(game::arg3(c)), word(game::stack_arg(rdram, c, 5))});
            c->r2 = n < k.hits.size() ? k.hits[n] : 0;
            ++n;
            // The contact where the new reach ends: no move back.
            game::store_f32(rdram, gs(game::gs::query_contact) + 0, word(game::arg3(c)));
            game::store_f32(rdram, gs(game::gs::query_contact) + 8, word(game::stack_arg(rdram, c, 5)));
        });
        EXPECT_EQ(run(ev::combatant_extent_push, player(), kParts), k.mask);
        EXPECT_EQ(mem().u8(player() + 0x4C), 10);
        EXPECT_EQ(mem().u8(player() + 0x4E), 4);
        ASSERT_EQ(segments.size(), 4u);
    }
}

TEST_F(ExtentPush, ThePushTestsRunFromTheOldReachToTheNewAndMoveBackOnAHit) {
    std::vector<std::vector<float>> segments;
    fake(game::vram::segment_hit_test).does([&](uint8_t* rdram, vuderu_context* c) {
        const auto word = [](uint32_t w) { return std::bit_cast<float>(w); };
        segments.push_back({c->f12.fl, word(game::arg2(c)), word(game::arg3(c)), word(game::stack_arg(rdram, c, 5))});
        // The first one hits a wall 8.5 ahead.
        c->r2 = segments.size() == 1 ? 1 : 0;
        game::store_f32(rdram, gs(game::gs::query_contact) + 0, 0.0f);
        game::store_f32(rdram, gs(game::gs::query_contact) + 8, 8.5f);
    });
    EXPECT_EQ(run(ev::combatant_extent_push, player(), kParts), 2u);
    // Heading 0: the first axis is +z (sine 0, cosine 1), the second +x; the
    // tests after the hit start from the moved position.
    const std::vector<std::vector<float>> expected = {
        {0, 7, 0, 10}, {0, -8.5f, 0, -11.5f}, {4, -1.5f, 4, -1.5f}, {-4, -1.5f, -4, -1.5f}};
    ASSERT_EQ(segments.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) EXPECT_NEAR(segments[i][j], expected[i][j], 1e-3f) << i << " " << j;
    // Back by the 1.5 that the new reach passed the wall.
    EXPECT_NEAR(f32(kPlayerState + 0x0C), -1.5f, 1e-4f);
    EXPECT_NEAR(f32(kPlayerState + 0x04), 0.0f, 1e-4f);
}

TEST_F(ExtentPush, OutsideAnEncounterOrWithoutItsPartsNothingIsMeasured) {
    auto& hit = fake(game::vram::segment_hit_test);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"no encounter", [&] { run(game::vram::set_encounter_flag, 0u); }},
        {"encounter flag 2", [&] { run(game::vram::set_encounter_flag, 2u); }},
        {"no actor slot record", [&] { mem().u32(player() + 0x5C, 0); }},
        {"not ready", [&] { mem().u8(player() + enc::kCombatantReady, 0); }},
        {"no root part", [&] { mem().u32(player() + 0x24, 0); }},
        {"no part 0", [&] { mem().u32(kParts, 0); }},
        {"no last part", [&] { mem().u32(kParts + 12, 0); }},
    };
    for (const Case& k : cases) {
        run(game::vram::set_encounter_flag, 1u);
        mem().u32(player() + 0x5C, kPlayerSlot).u8(player() + enc::kCombatantReady, 1).u32(player() + 0x24, kPlayerRoot);
        mem().u32(kParts, kPlayerRoot).u32(kParts + 12, 0x80321130);
        k.spoil();
        EXPECT_EQ(run(ev::combatant_extent_push, player(), kParts), 0u) << k.what;
        EXPECT_EQ(mem().u8(player() + 0x4C), 7) << k.what;
        EXPECT_EQ(hit.count(), 0u) << k.what;
    }
}

}  // namespace combatant_extents_test
