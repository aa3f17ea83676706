// The plug-in host's arithmetic against MIPS goldens (plugin_host_golden.h):
// the intro timer's units through the runtime's 64-bit routines, a move's
// damage and its halving, the spread of an amount over the parts, and the
// toolkit's angle to the foe and stick circle over the synthetic angle tables.
#include "game/vram/shared.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/encounter/plugin_host_golden.h"
#include "tests/game/encounter/plugin_host_toolkit_golden.h"
#include "tests/game/trig_tables.h"

namespace plugin_host_golden_test {

namespace ev = game::encounter::vram;
namespace enc = game::encounter;
namespace g = plugin_host_golden;

class PluginHostGolden : public gametest::EncounterTest {};

TEST_F(PluginHostGolden, TheIntroTimersUnits) {
    // One host object serves every row, so its state word has to be put back before each run.
    const uint32_t host = run(game::vram::object_create, object_template(3, 0x70000003, 0x100));
    fake(game::vram::get_demo_mode).returns({2});  // no music
    for (const g::IntroRow& k : g::kIntro) {
        // The high word of the start time is not zero, so the elapsed time comes out right only if
        // the subtraction takes in both halves.
        const uint64_t start = 0x0000000100000000ull;
        mem().u32(enc::kStartTime, static_cast<uint32_t>(start >> 32)).u32(enc::kStartTime + 4, static_cast<uint32_t>(start));
        // The divisor is a double. Its bits are stored as two words, the high one first, as the
        // big-endian code loads them.
        const uint64_t bits = std::bit_cast<uint64_t>(k.divisor);
        mem().u32(enc::kIntroDivisor, static_cast<uint32_t>(bits >> 32)).u32(enc::kIntroDivisor + 4, static_cast<uint32_t>(bits));
        set_ticks(start + k.elapsed);
        mem().u32(host + 0x1C, ev::encounter_intro_wait_state);
        // The log of converted values grows over the whole test, so each row looks only at what
        // its own run added, which must be a single entry.
        const size_t before = converted().size();
        run(ev::encounter_intro_wait_state, host);
        ASSERT_EQ(converted().size(), before + 1);
        EXPECT_EQ(static_cast<uint64_t>(converted().back()), k.units) << std::hex << k.elapsed << " " << k.divisor;
        // The wait ends at 31 units: a row of 30 has to stay in the intro state.
        EXPECT_EQ(mem().u32(host + 0x1C) == ev::encounter_ready_wait_state, k.units >= 31) << std::hex << k.elapsed;
    }
}

TEST_F(PluginHostGolden, AMovesDamage) {
    // Rows of the move table are 28 bytes long; this is the one for move 3.
    const uint32_t row = 0x801842A0 + 28 * 3;
    for (const g::DamageRow& k : g::kDamage) {
        // Each row runs twice, as the other side's category 1 halves the damage and 0 does not.
        for (uint8_t other_category : {0, 1}) {
            const uint64_t bits = std::bit_cast<uint64_t>(k.divisor);
            mem().u32(0x8023FAE0, static_cast<uint32_t>(bits >> 32)).u32(0x8023FAE4, static_cast<uint32_t>(bits));
            // The byte at +0x0A of the row picks one of the side's six-byte entries from +0xAA on.
            // With 4 there, the value has to be planted at +0xAA + 24.
            mem().u32(kOpponentSide + 0x2D4, row).u8(row + 0x08, k.power).u8(row + 0x0A, 4);
            mem().u16(kOpponentSide + 0xAA + 6 * 4, static_cast<uint16_t>(k.value)).u16(kOpponentSide + 0x300, 100);
            // The result goes to the record of the side being hit, at +0x42, though the call is
            // given the acting side. It is cleared so that an earlier row's damage cannot pass for
            // this one's.
            mem().u8(kPlayerSide + 0x2DB, other_category).u16(kPlayerSide + 0x0A, 0x7FFF).u16(kPlayerSide + 0x42, 0);
            run(ev::move_damage_compute, 0, kOpponentSide);
            EXPECT_EQ(mem().u16(kPlayerSide + 0x42), other_category ? k.halved : k.damage)
                << int(k.power) << " " << k.value << " " << k.divisor;
        }
    }
}

TEST_F(PluginHostGolden, TheSpreadOverTheParts) {
    for (const g::SpreadRow& k : g::kSpread) {
        mem().u8(kPlayerSide + 0x2F0, k.mask);
        for (uint32_t i = 0; i < 6; ++i) {
            mem().u16(kPlayerSide + 0x8E + 2 * i, static_cast<uint16_t>(g::kSpreadWeights[k.weights][i]));
            // Parts start at 20000, so a loss can be read off as the difference from that.
            mem().u16(kPlayerSide + 0x2B8 + 2 * i, 20000);
        }
        run(ev::damage_spread_over_parts, kPlayerSide, k.amount);
        // Both sides are cut to signed 16 bits, so a part driven below zero still compares
        // correctly.
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(static_cast<int16_t>(mem().u16(kPlayerSide + 0x2B8 + 2 * i)), static_cast<int16_t>(20000 - k.loss[i]))
                << k.weights << " " << int(k.mask) << " " << k.amount << " part " << i;
    }
}

TEST_F(PluginHostGolden, TheAngleToTheFoeAndTheStickCircle) {
    namespace t = plugin_host_toolkit_golden;
    plant_trig_tables(mem());
    // A kind object of each side: the second object below its combatant.
    uint32_t kinds[2];
    for (uint32_t i = 0; i < 2; ++i) {
        // The call gets the grandchild of a combatant, the same nesting the kind objects have in
        // play, so each side needs its own chain.
        const uint32_t first = run(game::vram::object_create_child, i == 0 ? player() : other(), object_template(8, 0x78000001, 0x80));
        kinds[i] = run(game::vram::object_create_child, first, object_template(9, 0x78000000, 0x80));
    }
    for (const t::AngleRow& k : t::kAngles) {
        place(kPlayerState, k.px, k.pz);
        place(kOtherState, k.ox, k.oz);
        // One pair of positions checks both directions, from the player to the foe and back.
        EXPECT_EQ(run(ev::side_angle_to_foe, kinds[0]), k.player_side) << k.px << " " << k.ox;
        EXPECT_EQ(run(ev::side_angle_to_foe, kinds[1]), k.opponent_side) << k.px << " " << k.ox;
    }
    for (const t::StickRow& k : t::kSticks) {
        // A stick row names its positions by index into the angle rows.
        const t::AngleRow& a = t::kAngles[k.row];
        place(kPlayerState, a.px, a.pz);
        place(kOtherState, a.ox, a.oz);
        // The view angle and the clock are inputs to the stick as well, so both are planted afresh
        // for each row.
        mem().u16(0x801BBE22, k.view).u32(kinds[1] + 0x9C, k.clock);
        run(ev::ai_stick_circle_foe, kinds[1], enc::kOpponentPad, k.mask);
        // The stick's axes are signed halfwords at +6 and +8 of the pad.
        EXPECT_EQ(static_cast<int16_t>(mem().u16(enc::kOpponentPad + 6)), k.x) << k.row << " " << k.view << " " << k.mask;
        EXPECT_EQ(static_cast<int16_t>(mem().u16(enc::kOpponentPad + 8)), k.y) << k.row << " " << k.view << " " << k.mask;
    }
}

}  // namespace plugin_host_golden_test
