// Code file 22's listing: its own routines under the names and at the
// addresses their interfaces give, each registered once inside the file's
// code, with the common copies of test_common_forms.cpp: 74 rows.
#include "game/area_90/area_90.h"
#include "game/vram/area_90.h"
#include "tests/game/listing_check.h"

namespace area_90_listing_test {

namespace a90 = game::area_90::vram;
// The constant from the vram header and the typed address are kept as two separate values, so the
// test can compare them. The stringised name only labels a failure.
#define OWN(name, address) ::gametest::Listed{a90::name, address, #name}

// The entries need not be in address order: file22_glow_setup at 0x802424F8 stands before
// file22_lift_wait at 0x80242140. They are looked up by address, and the order check below runs on
// the registered rows instead.
constexpr gametest::Listed kOwn[] = {
    OWN(file22_fade_out_a, 0x8024090C),         OWN(file22_event_a_setup, 0x8024096C),
    OWN(file22_event_a_run, 0x80240B0C),        OWN(file22_beacon_build, 0x80240FC8),
    OWN(file22_beacon_rings, 0x80241518),       OWN(file22_event_b_setup, 0x8024167C),
    OWN(file22_event_b_ready, 0x80241708),      OWN(file22_event_b_encounter, 0x802417D0),
    OWN(file22_event_c_setup, 0x8024180C),      OWN(file22_event_c_run, 0x802418B4),
    OWN(file22_exit_to_240, 0x802419B4),        OWN(file22_event_d_setup, 0x80241A34),
    OWN(file22_fade_out_b, 0x80241B30),         OWN(file22_event_e_setup, 0x80241B8C),
    OWN(file22_event_e_run, 0x80241CB4),        OWN(file22_fade_out_c, 0x80241DCC),
    OWN(file22_event_f_setup, 0x80241E1C),      OWN(file22_event_f_run, 0x80241F2C),
    OWN(file22_lift_setup, 0x80242034),         OWN(file22_gate_setup, 0x802422D4),
    OWN(file22_glow_setup, 0x802424F8),
    OWN(file22_lift_wait, 0x80242140),          OWN(file22_lift_rise, 0x8024217C),
    OWN(file22_lift_wait_lower, 0x80242220),    OWN(file22_lift_lower, 0x8024225C),
    OWN(file22_gate_wait, 0x80242414),          OWN(file22_gate_sink, 0x8024247C),
    OWN(file22_glow_fade_in, 0x80242690),       OWN(file22_glow_scale_by_pad, 0x802426D8),
    OWN(file22_storm_setup, 0x802427CC),        OWN(file22_storm_wait, 0x802428B8),
    OWN(file22_storm_flash_up, 0x802428F8),     OWN(file22_storm_flash_down, 0x8024294C),
    OWN(file22_flame_spawn, 0x802429C0),        OWN(file22_fall_speed_step, 0x80242A20),
    OWN(file22_wobble, 0x80242A68),             OWN(file22_flash_phase, 0x80242AB8),
    OWN(file22_pulse_phase, 0x80242B3C),        OWN(file22_collapse_a_particles, 0x80242C38),
    OWN(file22_collapse_a_flames, 0x802432FC),  OWN(file22_collapse_a_setup, 0x8024341C),
    OWN(file22_collapse_a_run, 0x80243880),     OWN(file22_flame_setup, 0x80244218),
    OWN(file22_flame_fade, 0x80244444),         OWN(file22_collapse_b_particles, 0x802444B0),
    OWN(file22_collapse_b_setup, 0x8024569C),   OWN(file22_collapse_b_run, 0x80245B04),
};

TEST(Area90Listing, File22HoldsItsOwnRoutinesUnderTheirNamesOnceAndItsCommonCopies) {
    // Pins the table's length, since the loop below checks only what the table holds and would
    // pass over a dropped entry.
    EXPECT_EQ(std::size(kOwn), 47u);
    const auto counts = gametest::code_file_row_counts(game::area_90::kFile);
    for (const auto& r : kOwn) {
        EXPECT_EQ(r.constant, r.address) << r.name;
        // This has to be an ASSERT: counts.at below throws for an address that has no row.
        ASSERT_TRUE(counts.contains(r.address)) << r.name;
        EXPECT_EQ(counts.at(r.address), 1) << r.name;
        EXPECT_GE(r.address, 0x802408F0u);
        // The upper bound is exclusive. The storm and collapse clocks, such as 0x802528A8, lie
        // beyond it.
        EXPECT_LT(r.address, 0x802528A0u) << "inside the image, before the work areas";
    }
    // The size counts distinct addresses, 47 own plus 27 common, so a common routine registered
    // twice would not show here. The strict order check below catches that.
    EXPECT_EQ(counts.size(), 47u + 27u);
    // Declared outside both loops so that the order is also checked from the end of one part to
    // the start of the next. Equal addresses fail too.
    uint32_t last = 0;
    for (auto part : game::code_file_rows(game::area_90::kFile))
        for (const auto& row : part) {
            EXPECT_GT(row.vram, last) << "address order";
            last = row.vram;
        }
}

}  // namespace area_90_listing_test
