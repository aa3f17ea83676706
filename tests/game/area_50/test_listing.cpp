// Code file 18's arena rows: every routine of the beast, its room objects,
// the marker, the second actor's contact, set-up, intro, watch, wait,
// opening run, charges, ram, recoil and recovery, swipe, far turns, stalk and
// approach,
// finale and release, the drop and volley sequence, the thrown objects
// and the standing effect at its address under
// its name, each registered once, in address order; the rows of the module's
// own forms with their data.
#include <algorithm>

#include "game/area_50/arena_room.h"
#include "game/area_50/low_camera.h"
#include "game/area_50/second_actor.h"
#include "game/area_50/thrown.h"
#include "tests/game/area_50/area_50_fixture.h"
#include "tests/game/listing_check.h"

namespace arena_listing_test {

using namespace gametest::area_modules;  // NOLINT

// Pairs a routine's named constant with its address written out as a number. The two are kept
// apart on purpose: a constant that was changed by mistake would disagree with the literal instead
// of carrying the expected value along with it.
struct Row {
    uint32_t vram, at;
};
// The name's constant against the address the routine is listed at.
const Row kArenaRows[] = {
    {a50::file18_beast_contact_check, 0x80242620}, {a50::file18_beast_interrupt_check, 0x80242714},
    {a50::file18_beast_setup, 0x80242868},         {a50::file18_beast_wait_flag_318, 0x802429C0},
    {a50::file18_beast_intro_idle, 0x80242A5C},    {a50::file18_beast_intro_gesture, 0x80242B30},
    {a50::file18_beast_intro_pause, 0x80242BC4},   {a50::file18_beast_wait_flag_320, 0x80242C60},
    {a50::file18_beast_arm, 0x80242D98},           {a50::file18_beast_watch, 0x80242E5C},
    {a50::file18_beast_turn_to_player, 0x80242FE0}, {a50::file18_beast_ready, 0x8024312C},
    {a50::file18_beast_stalk, 0x802431FC},         {a50::file18_beast_swipe, 0x8024339C},
    {a50::file18_beast_swipe_recover, 0x8024368C}, {a50::file18_beast_face_close, 0x802437C4},
    {a50::file18_beast_lunge, 0x802438BC},         {a50::file18_beast_lunge_rest, 0x80243AF0},
    {a50::file18_beast_stagger, 0x80243B94},       {a50::file18_beast_recover, 0x80243C54},
    {a50::file18_beast_turn_away, 0x80243D20},     {a50::file18_beast_walk_away, 0x80243E0C},
    {a50::file18_beast_release, 0x80243F08},       {a50::file18_beast_rage, 0x80243F68},
    {a50::file18_beast_rage_end, 0x802442FC},      {a50::file18_beast_dying, 0x80244418},
    {a50::file18_beast_defeated, 0x80244458},      {a50::file18_gate_setup, 0x802444DC},
    {a50::file18_gate_wait_open, 0x802445BC},      {a50::file18_lift_setup, 0x80244600},
    {a50::file18_lift_rise, 0x80244714},           {a50::file18_lift_wait_lower, 0x80244788},
    {a50::file18_floor_setup, 0x802447F0},         {a50::file18_floor_stage_1, 0x802448BC},
    {a50::file18_floor_stage_2, 0x8024490C},       {a50::file18_floor_stage_3, 0x8024495C},
    {a50::file18_floor_stage_4, 0x802449AC},       {a50::file18_floor_fall, 0x802449FC},
    {a50::file18_second_actor_contact, 0x80244AB0}, {a50::file18_second_actor_contact_wide, 0x80244CEC},
    {a50::file18_second_actor_low_camera, 0x80244F28}, {a50::file18_standing_low_camera, 0x80245010},
    {a50::file18_second_actor_setup, 0x802450F8},
    {a50::file18_second_actor_appear, 0x802451EC}, {a50::file18_second_actor_wait_flag_319, 0x80245360},
    {a50::file18_second_actor_intro_pause, 0x802453E0}, {a50::file18_second_actor_wait_flag_320, 0x802454C4},
    {a50::file18_second_actor_arm, 0x8024557C},    {a50::file18_second_actor_watch, 0x8024564C},
    {a50::file18_second_actor_face_point_a, 0x80245A4C}, {a50::file18_second_actor_roar_a, 0x80245B90},
    {a50::file18_second_actor_walk_to_point, 0x80245C58}, {a50::file18_second_actor_face_point_b, 0x80245D78},
    {a50::file18_second_actor_roar_b, 0x80245EBC},
    {a50::file18_second_actor_charge_straight, 0x80245F84}, {a50::file18_second_actor_turn_close, 0x802462CC},
    {a50::file18_second_actor_charge_start, 0x80246410}, {a50::file18_second_actor_charge, 0x80246488},
    {a50::file18_second_actor_ram, 0x80246814},    {a50::file18_second_actor_turn_far_a, 0x80246964},
    {a50::file18_second_actor_roar_far_a, 0x80246AA8}, {a50::file18_second_actor_stalk, 0x80246B68},
    {a50::file18_second_actor_turn_far_b, 0x80246C5C}, {a50::file18_second_actor_roar_far_b, 0x80246DA0},
    {a50::file18_second_actor_approach, 0x80246E60}, {a50::file18_second_actor_face_close, 0x80246F24},
    {a50::file18_second_actor_swipe, 0x8024700C},  {a50::file18_second_actor_swipe_rest, 0x80247224},
    {a50::file18_second_actor_recoil, 0x802472C8},
    {a50::file18_second_actor_recover, 0x80247420}, {a50::file18_second_actor_turn_back, 0x802474E4},
    {a50::file18_finale_start, 0x802475F0},
    {a50::file18_finale_hold, 0x80247754},         {a50::file18_finale_place, 0x8024786C},
    {a50::file18_finale_close, 0x80247A1C},        {a50::file18_finale_end, 0x80247B20},
    {a50::file18_second_actor_drop_at_marker, 0x80247C54}, {a50::file18_second_actor_drop_end, 0x80247EB0},
    {a50::file18_second_actor_wait, 0x80247FA8},   {a50::file18_second_actor_volley_aim, 0x80247FEC},
    {a50::file18_second_actor_volley_windup, 0x80248280}, {a50::file18_second_actor_volley, 0x80248484},
    {a50::file18_second_actor_volley_end, 0x80248738}, {a50::file18_second_actor_settle, 0x802487AC},
    {a50::file18_second_actor_settle_wait, 0x80248860},
    {a50::file18_second_actor_release, 0x802488D0}, {a50::file18_marker_setup, 0x80248938},
    {a50::file18_marker_build, 0x80248998},        {a50::file18_marker_wait_show, 0x80248AD0},
    {a50::file18_marker_follow, 0x80248B4C},        {a50::file18_sound_index_assign, 0x80248D10},
    {a50::file18_launch_sound_play, 0x80248D34},   {a50::file18_standing_sound_follow, 0x80248E34},
    {a50::file18_launch_sound_follow, 0x80248FA0}, {a50::file18_impact_sound_play, 0x802490C4},
    {a50::file18_impact_sound_follow, 0x802491C4}, {a50::file18_drop_setup, 0x802492E8},
    {a50::file18_drop_wait, 0x8024951C},           {a50::file18_drop_flight, 0x80249704},
    {a50::file18_drop_land, 0x80249A58},           {a50::file18_drop_impact, 0x8024A168},
    {a50::file18_volley_setup, 0x8024AAEC},        {a50::file18_volley_rise, 0x8024AF84},
    {a50::file18_volley_flight, 0x8024B2FC},       {a50::file18_volley_land, 0x8024B5B0},
    {a50::file18_volley_impact, 0x8024BCE4},       {a50::file18_standing_effect_setup, 0x8024C58C},
    {a50::file18_standing_effect_run, 0x8024CA4C},
};

// Checks the table in two steps: the constants against the literal addresses, then those literals
// against the rows registered for the code file. A routine that is renamed, moved or registered
// twice fails at its own row.
TEST(ArenaListing, EveryArenaRoutineStandsAtItsAddressOnceAndInOrder) {
    // Pins the table's length, because the loop below checks just what the table holds and a row
    // dropped from it would otherwise go unnoticed.
    EXPECT_EQ(std::size(kArenaRows), 108u);
    std::vector<uint32_t> rows;
    // The registered rows come in several parts, flattened here in the order they are given. They
    // are not sorted first, since that order is itself under test.
    for (auto part : game::code_file_rows(game::area_50::kFile))
        for (const auto& r : part) rows.push_back(r.vram);
    // Equal neighbours still count as sorted, so this line alone does not rule out a routine
    // registered twice; the counts in the loop do that for the arena's rows.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    const auto counts = gametest::code_file_row_counts(game::area_50::kFile);
    for (const Row& r : kArenaRows) {
        EXPECT_EQ(r.vram, r.at);
        // Searches by the literal address, not the constant, so a wrong constant cannot match a
        // row that is wrong in the same way. The address is printed in hex to compare with the
        // table.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), r.at), 1) << std::hex << r.at;
        // Asks the same question of the shared listing helper, which must agree with the count
        // made here.
        EXPECT_EQ(counts.at(r.at), 1);
    }
    // Covers the whole code file, not just the arena: with 108 arena rows found once each, 69
    // others remain. Registering or removing any routine of the file changes this total.
    EXPECT_EQ(rows.size(), 177u);
}

// Several routines share one form and differ just in a constant record, so a swapped field would
// still compile. The checks pin the fields that tell such records apart: the next state, the image
// addresses and the switches.
TEST(ArenaListing, TheFormsRowsCarryTheirData) {
    const beast::IntroLeg* intro[] = {&beast::kWaitFlag318, &beast::kIntroIdle, &beast::kIntroGesture, &beast::kIntroPause};
    const uint32_t at[] = {a50::file18_beast_wait_flag_318, a50::file18_beast_intro_idle, a50::file18_beast_intro_gesture,
                           a50::file18_beast_intro_pause};
    // The same list as `at`, moved on by one and closed with the wait for flag 320. Matching both
    // arrays therefore proves the four legs form one chain: leg 0 leads to the idle, which is leg
    // 1's own address, and so on.
    const uint32_t next[] = {a50::file18_beast_intro_idle, a50::file18_beast_intro_gesture, a50::file18_beast_intro_pause,
                             a50::file18_beast_wait_flag_320};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(intro[i]->vram, at[i]);
        EXPECT_EQ(intro[i]->next, next[i]);
    }
    // The first link of the floor's chain; stages 2 and 3 are checked further down, which carries
    // it on to stage 4.
    EXPECT_EQ(game::area_50::kFloorStage1.next, a50::file18_floor_stage_2);
    namespace sa = game::area_50::second_actor;
    // The two far turns read their volume from neighbouring words, four bytes apart, and each has
    // its own roar. The roars then part ways: A goes on to the stalk, B to the approach.
    EXPECT_EQ(sa::kTurnFarA.volume_at, 0x8025C5B0u);
    EXPECT_EQ(sa::kTurnFarB.volume_at, 0x8025C5B4u);
    EXPECT_EQ(sa::kTurnFarA.roar, a50::file18_second_actor_roar_far_a);
    EXPECT_EQ(sa::kTurnFarB.roar, a50::file18_second_actor_roar_far_b);
    EXPECT_EQ(sa::kRoarFarA.next, a50::file18_second_actor_stalk);
    EXPECT_EQ(sa::kRoarFarB.next, a50::file18_second_actor_approach);
    // The far roars must both have the switch off and the point roars both have it on, so one
    // record copied from the other pair fails here.
    EXPECT_FALSE(sa::kRoarFarA.keep_hits || sa::kRoarFarB.keep_hits);
    EXPECT_TRUE(sa::kRoarA.keep_hits && sa::kRoarB.keep_hits);
    // Roar A leads to the walk and roar B to the straight charge; exchanging the two would skip
    // the walk or repeat it.
    EXPECT_EQ(sa::kRoarA.next, a50::file18_second_actor_walk_to_point);
    EXPECT_EQ(sa::kRoarB.next, a50::file18_second_actor_charge_straight);
    // The target z is held in the record itself, while the volume is given as an image address to
    // be read from.
    EXPECT_EQ(sa::kFacePointA.z, 350.0f);
    EXPECT_EQ(sa::kFacePointB.z, 420.0f);
    EXPECT_EQ(sa::kFacePointA.volume_at, 0x8025C59Cu);
    EXPECT_EQ(sa::kFacePointB.volume_at, 0x8025C5A0u);
    EXPECT_EQ(sa::kFacePointA.roar, a50::file18_second_actor_roar_a);
    EXPECT_EQ(sa::kFacePointB.roar, a50::file18_second_actor_roar_b);
    EXPECT_EQ(game::area_50::kFloorStage2.next, a50::file18_floor_stage_3);
    EXPECT_EQ(game::area_50::kFloorStage3.next, a50::file18_floor_stage_4);
    EXPECT_EQ(game::area_50::kSecondActorLow.vram, a50::file18_second_actor_low_camera);
    EXPECT_EQ(game::area_50::kStandingLow.vram, a50::file18_standing_low_camera);
    // The thrown objects' pairs: the two sound sets, the landing's cap scale
    // and next state, the impact's constants and the drop's rage request.
    namespace th = game::area_50::thrown;
    // Each sound set carries two ids, one for the intro and one for normal use, and none of the
    // four is shared between launch and impact.
    EXPECT_EQ(th::kLaunchSounds.intro, 1480u);
    EXPECT_EQ(th::kLaunchSounds.normal, 1738u);
    EXPECT_EQ(th::kImpactSounds.intro, 1484u);
    EXPECT_EQ(th::kImpactSounds.normal, 1399u);
    EXPECT_EQ(th::kDropLanding.vram, a50::file18_drop_land);
    EXPECT_EQ(th::kDropLanding.next, a50::file18_drop_impact);
    // The cap scale sits 8 bytes before the drop's ring limit but 4 before the volley's, so the
    // volley's addresses cannot be had by adding one fixed offset to the drop's.
    EXPECT_EQ(th::kDropLanding.cap_scale_at, 0x8025C5E8u);
    EXPECT_EQ(th::kVolleyLanding.vram, a50::file18_volley_land);
    EXPECT_EQ(th::kVolleyLanding.next, a50::file18_volley_impact);
    EXPECT_EQ(th::kVolleyLanding.cap_scale_at, 0x8025C644u);
    EXPECT_EQ(th::kDropImpact.vram, a50::file18_drop_impact);
    EXPECT_EQ(th::kVolleyImpact.vram, a50::file18_volley_impact);
    // This switch separates the two impacts in behaviour, not just in constants: the drop asks for
    // the rage, the volley does not.
    EXPECT_TRUE(th::kDropImpact.asks_rage);
    EXPECT_FALSE(th::kVolleyImpact.asks_rage);
    // In both impacts the column width lies 0x48 bytes after the ring limit: 0x8025C5F0 to
    // 0x8025C638 for the drop, 0x8025C648 to 0x8025C690 for the volley. A pair that breaks this
    // spacing has mixed the two blocks.
    EXPECT_EQ(th::kDropImpact.ring_limit_at, 0x8025C5F0u);
    EXPECT_EQ(th::kDropImpact.column_width_at, 0x8025C638u);
    EXPECT_EQ(th::kVolleyImpact.ring_limit_at, 0x8025C648u);
    EXPECT_EQ(th::kVolleyImpact.column_width_at, 0x8025C690u);
}

}  // namespace arena_listing_test
