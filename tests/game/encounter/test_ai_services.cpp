// The kind modules' toolkit: the angle to the foe from either side, the stick
// circle, the two timed presses, the kind object's fields and clock, the
// random source, controller ports and rumble, the list lookups, the foe's
// step sound.
#include "game/records/game_state.h"
#include "game/vram/encounter.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "tests/game/encounter/encounter_fixture.h"
#include "tests/game/trig_tables.h"

namespace ai_services_test {

namespace ev = game::encounter::vram;
namespace cal = game::encounter::callee;
namespace enc = game::encounter;
using gametest::Fake;

class AiServices : public gametest::EncounterTest {
protected:
    AiServices() {
        plant_trig_tables(mem());
        mem().u32(gs(game::gs::player_root_part), kPlayerRoot);
        // A kind object of each side: the second object below its combatant.
        for (auto [c, out] : {std::pair<uint32_t, uint32_t*>{player(), &player_kind_}, {other(), &other_kind_}}) {
            const uint32_t first = run(game::vram::object_create_child, c, object_template(8, 0x78000001, 0x80));
            *out = run(game::vram::object_create_child, first, object_template(9, 0x78000000, 0x80));
        }
    }
    uint32_t player_kind() const { return player_kind_; }
    uint32_t other_kind() const { return other_kind_; }

private:
    uint32_t player_kind_ = 0, other_kind_ = 0;
};

TEST_F(AiServices, TheAngleToTheFoeFromEitherSide) {
    struct Case {
        float px, pz, ox, oz;
    };
    const Case cases[] = {{0, 0, 10, 0}, {0, 0, 0, 10}, {5, 5, -5, -5}, {1, 2, 1.5f, -30}, {-7, 3, 40, 41}};
    for (const Case& k : cases) {
        place(kPlayerState, k.px, k.pz);
        place(kOtherState, k.ox, k.oz);
        const uint32_t mine = run(ev::side_angle_to_foe, player_kind());
        const uint32_t theirs = run(ev::side_angle_to_foe, other_kind());
        ctx().f12.fl = k.oz - k.pz;
        ctx().f14.fl = k.ox - k.px;
        EXPECT_EQ(mine, run(game::vram::angle_atan2)) << k.ox;
        EXPECT_EQ((mine + 0x1000) & 0x1FFF, theirs) << k.ox;
    }
    // Both on one spot: the core's answer for a zero vector, from either side.
    place(kPlayerState, 3, 3);
    place(kOtherState, 3, 3);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    const uint32_t zero = run(game::vram::angle_atan2);
    EXPECT_EQ(run(ev::side_angle_to_foe, player_kind()), zero);
    EXPECT_EQ(run(ev::side_angle_to_foe, other_kind()), zero);
    // Displaced: the foe's position moved by (dx, dz).
    place(kOtherState, 10, 0);
    const uint32_t moved = run(ev::side_angle_to_foe_offset, player_kind(), game::f32_bits(-7.0f), game::f32_bits(20.0f));
    ctx().f12.fl = 20.0f - 3.0f;
    ctx().f14.fl = 10.0f - 3.0f - 7.0f;
    EXPECT_EQ(moved, run(game::vram::angle_atan2));
}

TEST_F(AiServices, TheStickCirclesTheFoe) {
    // view (0x2800 - h) & 0x1FFF; theta = angle + view + flip + 0x800.
    fake(ev::side_angle_to_foe).returns({0x0000});
    const uint32_t pad = enc::kOpponentPad;
    struct Case {
        int16_t view;
        uint8_t mask;
        uint32_t clock;
        int16_t x, y;
    };
    // Heading 0x2000 (view 0x800) with the flip gives theta 0 (x -40, y 0); without it 0x1000 (x 40).
    const Case cases[] = {{0x2000, 0, 0, -40, 0},  {0x2000, 1, 1, 40, 0},   {0x2000, 1, 2, -40, 0},
                          {0x1800, 0, 0, 0, 40},   {0x1800, 4, 4, 0, -40},  {0x1C00, 0, 0, -28, 28}};
    for (const Case& k : cases) {
        mem().u16(0x801BBE22, static_cast<uint16_t>(k.view)).u32(other_kind() + 0x9C, k.clock);
        run(ev::ai_stick_circle_foe, other_kind(), pad, 0x100 | k.mask);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(pad + 6)), k.x) << std::hex << k.view << " " << int(k.mask);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(pad + 8)), k.y) << std::hex << k.view << " " << int(k.mask);
    }
}

// Away from the foe while the counter is below n, nothing from n to 3n, toward
// it from 3n, and from 4n the counter back to 0 (n = 7; the foe at angle 0, view 0).
TEST_F(AiServices, TheApproachRetreatStickByItsCounter) {
    fake(ev::side_angle_to_foe).returns({0x0000});
    const uint32_t pad = enc::kOpponentPad;
    mem().u16(0x801BBE22, 0x2800);
    struct Case {
        uint8_t c;
        bool writes;
        int16_t x;
        uint8_t c_after;
    };
    const Case cases[] = {{0, true, 40, 0},    {6, true, 40, 6},    {7, false, 0, 7},   {20, false, 0, 20},
                          {21, true, -40, 21}, {27, true, -40, 27}, {28, false, 0, 0}};
    for (const Case& k : cases) {
        mem().u8(other_kind() + 0xA4, k.c).u16(pad + 6, 0x7777).u16(pad + 8, 0x7777);
        run(ev::ai_stick_approach_retreat, other_kind(), pad, 0x100 | 7);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(pad + 6)), k.writes ? k.x : 0x7777) << int(k.c);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(pad + 8)), k.writes ? 0 : 0x7777) << int(k.c);
        EXPECT_EQ(mem().u8(other_kind() + 0xA4), k.c_after) << int(k.c);
    }
}

TEST_F(AiServices, PressesAfterTheStateHeld) {
    const uint32_t pad = enc::kOpponentPad, rec = kOpponentSide;
    // State B: bits 31 and 28 set, bits 26-27 = 2. The press on the eighth frame with a count of 6.
    mem().u32(rec + 0x38, 0x98000000u);
    std::vector<uint32_t> results, presses;
    for (int f = 0; f < 9; ++f) {
        mem().u16(pad + 4, 0);
        results.push_back(run(ev::ai_press_when_foe_state_b, other_kind(), rec, pad, 0x106));
        presses.push_back(mem().u16(pad + 4));
    }
    EXPECT_EQ(results, std::vector<uint32_t>(9, 1));
    EXPECT_EQ(presses, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0x10, 0}));
    for (uint32_t broken : {0x18000000u, 0x88000000u, 0x94000000u, 0x9C000000u}) {
        mem().u8(other_kind() + 0xA8, 3).u32(rec + 0x38, broken);
        EXPECT_EQ(run(ev::ai_press_when_foe_state_b, other_kind(), rec, pad, 6), 0u) << std::hex << broken;
        EXPECT_EQ(mem().u8(other_kind() + 0xA8), 0u);
    }
    // State A: bit 31 set, bits 29-30 clear; 2 on the press.
    mem().u32(rec + 0x38, 0x80000000u).u8(other_kind() + 0x94, 0);
    results.clear();
    for (int f = 0; f < 4; ++f) results.push_back(run(ev::ai_press_when_foe_state_a, other_kind(), rec, pad, 2));
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 1, 1, 2}));
    EXPECT_EQ(mem().u8(other_kind() + 0x94), 0u);
    for (uint32_t broken : {0x00000000u, 0xA0000000u, 0xC0000000u}) {
        mem().u8(other_kind() + 0x94, 1).u32(rec + 0x38, broken);
        EXPECT_EQ(run(ev::ai_press_when_foe_state_a, other_kind(), rec, pad, 2), 0u);
        EXPECT_EQ(mem().u8(other_kind() + 0x94), 0u);
    }
}

TEST_F(AiServices, TheKindObjectsFieldsAndClock) {
    const uint32_t k = other_kind();
    mem().fill(k + 0x90, 0x20, 0xAB);
    run(ev::kind_state_reset, k);
    EXPECT_EQ(mem().bytes(k + 0x92, 14), std::vector<uint8_t>(14, 0));
    EXPECT_EQ(mem().u16(k + 0x90), 0xABABu);
    EXPECT_EQ(mem().u8(k + 0xA0), 0xABu);
    for (const auto& [ph, clock, after] : {std::tuple<uint8_t, uint32_t, uint32_t>{5, 0, 1}, {5, 0xFFFFFFFF, 0},
                                           {4, 7, 7}, {6, 7, 7}, {15, 7, 7}}) {
        mem().u8(enc::kPhase, ph).u32(k + 0x9C, clock);
        run(ev::kind_clock_step, k, 0x8008DA88);
        EXPECT_EQ(mem().u32(k + 0x9C), after) << int(ph);
    }
    run(ev::ai_hook_no_move, k, kOpponentSide);
    EXPECT_EQ(mem().u8(k + 0xA5), 1u);
}

TEST_F(AiServices, RandomChoiceAdvancesTheSeedEvenForOne) {
    // The game's own random number: seed * 23 + 2345 mod 4535, scaled by the data's 1/4535.
    mem().u32(0x8018D530, 0x3F2CE6FE).u32(0x8018D534, 0x231C9EBDu).u16(gs(game::gs::random_seed), 100);
    EXPECT_EQ(run(ev::random_choice, 1), 0u);
    EXPECT_EQ(mem().u16(gs(game::gs::random_seed)), (100 * 23 + 2345) % 4535);
    EXPECT_EQ(run(ev::random_choice, 1), 0u);
    EXPECT_EQ(mem().u16(gs(game::gs::random_seed)), ((100 * 23 + 2345) % 4535 * 23 + 2345) % 4535);
    Fake& rnd = fake(game::vram::random_number).returns({0x12345, 0});
    EXPECT_EQ(run(ev::random_choice, 0x10064), 0x2345u);
    EXPECT_EQ(rnd.calls()[0].a[0], 0x64u);
    EXPECT_EQ(run(ev::random_choice, 1), 0u);
    EXPECT_EQ(rnd.count(), 2u);
}

TEST_F(AiServices, ControllerPortsAndRumble) {
    struct Case {
        bool player;
        uint16_t scene;
        uint32_t port;
    };
    const Case cases[] = {{true, 5, 0}, {true, 15, 0x80}, {true, 10, 0}, {false, 5, 0x80}, {false, 10, 1},
                          {false, 11, 1}, {false, 15, 0x80}};
    for (const Case& k : cases) {
        mem().u16(enc::kSceneId, k.scene);
        EXPECT_EQ(run(ev::side_controller_port, k.player ? player() : other()), k.port) << k.player << k.scene;
    }
    Fake& start = fake(game::vram::rumble_start).returns({0x101});
    mem().u16(enc::kSceneId, 10);
    EXPECT_EQ(run(ev::side_rumble_pulse, other(), 0x1001E, 0x2C7), 1u);
    ASSERT_EQ(start.count(), 1u);
    EXPECT_EQ((std::vector<uint32_t>{start.calls()[0].a[0], start.calls()[0].a[1], start.calls()[0].a[2]}),
              (std::vector<uint32_t>{1, 0xC7, 0x1E}));
    mem().u16(enc::kSceneId, 5);
    EXPECT_EQ(run(ev::side_rumble_pulse, other(), 30, 1), 0u);
    EXPECT_EQ(start.count(), 1u) << "no controller: nothing called";
    // The motor: tried again once when the first attempt fails.
    Fake& on = fake(game::vram::rumble_motor_on).returns({4, 0});
    Fake& stop = fake(game::vram::rumble_motor_stop).returns({0});
    EXPECT_EQ(run(ev::side_motor_set, player(), 1), 0u);
    EXPECT_EQ(on.count(), 2u);
    EXPECT_EQ(run(ev::side_rumble_stop, player()), 0u);
    EXPECT_EQ(stop.count(), 1u);
    EXPECT_EQ(run(ev::side_motor_set, other(), 1), 0u);
    EXPECT_EQ(on.count(), 2u) << "no controller";
}

TEST_F(AiServices, ListLookups) {
    // Ten lists of 38 entries; list i holds 0x1000 * (i + 1) + j at position j.
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t list = 0x80320000 + 0x100 * i;
        mem().u32(0x8023C8D0 + 4 * i, list);
        for (uint32_t j = 0; j < 38; ++j) mem().u32(list + 4 * j, 0x1000 * (i + 1) + j);
        mem().u32(list + 4 * 38, 0x9999);  // past the 38 positions
    }
    mem().u32(0x80320300 + 4 * 7, 0x1005);  // list 3, position 7 also holds list 0's entry 5
    for (const auto& [entry, pos] : {std::pair<uint32_t, uint32_t>{0x4005, 5}, {0x1005, 5}, {0xA025, 37},
                                     {0x9999, 255}, {0x1026, 255}, {0x1025, 37}})
        EXPECT_EQ(run(ev::state_routine_list_index, entry), pos) << std::hex << entry;
    for (const auto& [list, entry, pos] : {std::tuple<uint8_t, uint32_t, uint32_t>{3, 0x4000, 0}, {3, 0x1005, 7},
                                           {0, 0x4000, 255}, {9, 0x9999, 255}, {9, 0xA010, 16}}) {
        mem().u8(kOtherSlot + 0x75, list).u32(kOtherSlot + 0x1C, entry);
        EXPECT_EQ(run(ev::object_action_index, kOtherSlot), pos) << int(list) << std::hex << entry;
    }
}

TEST_F(AiServices, AListNumberPastTheTableReadsOnInRdram) {
    // Number 10 reads the word after the table: here a list whose position 2 holds the entry.
    mem().u32(0x8023C8D0 + 4 * 10, 0x80321000).u32(0x80321000 + 8, 0x5555);
    mem().u8(kOtherSlot + 0x75, 10).u32(kOtherSlot + 0x1C, 0x5555);
    EXPECT_EQ(run(ev::object_action_index, kOtherSlot), 2u);
}

TEST_F(AiServices, TheFoesStepSound) {
    Fake& step = fake(ev::side_step_sound);
    run(ev::foe_step_sound, player(), 0x10281);
    run(ev::foe_step_sound, other(), 0x0200);
    ASSERT_EQ(step.count(), 2u);
    EXPECT_EQ(step.calls()[0].a[0], other());
    EXPECT_EQ(step.calls()[0].a[1], 0x281u);
    EXPECT_EQ(step.calls()[1].a[0], player());
}

}  // namespace ai_services_test
