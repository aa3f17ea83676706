// Code file 20's rows: every room routine at its address under its name, once
// and in address order, the common copies among them; the rows of its player
// step forms and of its twin switches hold the tables' values.
#include <algorithm>

#include "game/area_70/room.h"
#include "tests/game/area_70/area_70_fixture.h"
#include "tests/game/listing_check.h"

namespace file20_listing_test {

using namespace gametest::area_modules;  // NOLINT
namespace a70r = game::area_70;

// vram is the constant the room code uses and at is the address written out again. They are kept
// apart so that a changed constant fails against the literal instead of passing unnoticed.
struct Row {
    uint32_t vram, at;
};
// Rows must stand in rising address order, since the test compares the whole sequence. The idle
// states belong here as well, and a routine added to the code file needs its row at the place its
// address gives.
const Row kRows[] = {
    {a70::file20_sound_source_reset_setup, 0x802408F0}, {a70::file20_sound_source_reset, 0x8024092C},
    {a70::file20_barrier_setup, 0x80240950},        {a70::file20_barrier_wait_player, 0x80240CF8},
    {a70::file20_barrier_walk, 0x80240DF4},         {a70::file20_barrier_pose, 0x80240E8C},
    {a70::file20_barrier_pose_sound, 0x80240EF8},   {a70::file20_barrier_fade, 0x80240F7C},
    {a70::file20_barrier_camera_return, 0x80241068}, {a70::state_idle_80241214, 0x80241214},
    {a70::file20_switch_a_setup, 0x80241220},       {a70::file20_switch_a_wait_player, 0x802413A0},
    {a70::file20_switch_a_walk, 0x80241420},        {a70::file20_switch_a_pose, 0x802414B8},
    {a70::file20_switch_a_press, 0x80241524},       {a70::file20_switch_a_show_target, 0x802415B4},
    {a70::file20_switch_a_trigger, 0x802416EC},     {a70::state_idle_802418D4, 0x802418D4},
    {a70::file20_switch_b_setup, 0x802418E0},       {a70::file20_switch_b_wait_player, 0x80241A68},
    {a70::file20_switch_b_walk, 0x80241AE8},        {a70::file20_switch_b_pose, 0x80241B80},
    {a70::file20_switch_b_press, 0x80241BEC},       {a70::file20_switch_b_show_target, 0x80241C7C},
    {a70::file20_switch_b_trigger, 0x80241DB4},     {a70::state_idle_80241FD4, 0x80241FD4},
    {a70::file20_fire_setup, 0x80241FE0},           {a70::file20_fire_run, 0x80242BE0},
    {a70::file20_scroll_part_setup, 0x802430FC},    {a70::file20_scroll_part_run, 0x80243224},
    {a70::file20_flame_wall_setup, 0x80243260},     {a70::file20_flame_wall_wait, 0x802432C0},
    {a70::file20_flame_wall_burst, 0x8024332C},
    {a70::state_idle_802435AC, 0x802435AC},         {a70::file20_encounter_scene_setup, 0x802435B8},
    {a70::file20_encounter_actor_place, 0x8024363C}, {a70::file20_encounter_wait_player, 0x802436C0},
    {a70::file20_encounter_camera_turn, 0x80243724}, {a70::file20_encounter_message_start, 0x802437F0},
    {a70::file20_encounter_message_wait, 0x802438F8}, {a70::file20_encounter_actor_moves, 0x802439B4},
    {a70::file20_encounter_begin, 0x80243A74},         {a70::state_idle_80243B04, 0x80243B04},
    {a70::file20_exit_setup, 0x80243B10},           {a70::file20_exit_delay, 0x80243B3C},
    {a70::file20_exit_wait_player, 0x80243B88},     {a70::file20_exit_walk, 0x80243C84},
    {a70::file20_exit_change_area, 0x80243D1C},     {a70::state_idle_80243D88, 0x80243D88},
    {a70::file20_lift_setup, 0x80243D94},           {a70::file20_lift_board, 0x80243F38},
    {a70::file20_lift_pose, 0x80244074},            {a70::file20_lift_ride, 0x802440D8},
    {a70::state_idle_80244248, 0x80244248},
};

TEST(File20Listing, EveryRoutineBuiltStandsAtItsAddressOnceAndInOrder) {
    std::vector<uint32_t> rows;
    // The code file's rows come in parts, which are joined in the order given, so a part in the
    // wrong place breaks the sequence as much as a single misplaced row would.
    for (auto part : game::code_file_rows(game::area_70::kFile))
        for (const auto& r : part) {
            EXPECT_NE(r.func, nullptr);
            rows.push_back(r.vram);
        }
    std::vector<uint32_t> want;
    for (const Row& r : kRows) {
        EXPECT_EQ(r.vram, r.at);
        want.push_back(r.at);
    }
    // Comparing the vectors whole catches a missing row, an extra one, a repeat and a swap
    // together.
    EXPECT_EQ(rows, want);
    const auto counts = gametest::code_file_row_counts(game::area_70::kFile);
    for (const auto& [at, n] : counts) EXPECT_EQ(n, 1) << std::hex << at;
    // The offset is worked out from the section's place in the ROM, which ties the lift ride at
    // 0x802440D8 to one fixed ROM position besides its address in memory.
    EXPECT_EQ(game::area_modules::rom_offset(game::area_70::kSectionRom, a70::file20_lift_ride), 0x118D8D8u);
}

// The walk, animation and pose members as the tables give them.
TEST(File20Listing, ThePlayerStepRowsHoldTheTablesValues) {
    // A coordinate is either a value or the address of a float in the image: a fixed one has
    // address 0, while the barrier has value 0 with the addresses 0x80246A58 and 0x80246A5C.
    struct Walk {
        const a70r::Walk* row;
        float x;
        uint32_t x_at, z_at;
        float z, speed;
        uint16_t frames, heading;
        uint32_t next;
    };
    // next is the state after the walk: three walks lead to a pose, while the exit goes straight
    // on to its change of area.
    const Walk walks[] = {
        {&a70r::kBarrierWalk, 0.0f, 0x80246A58, 0x80246A5C, 0.0f, 1.5f, 90, 0x15A2, 0x80240E8C},
        {&a70r::kSwitchAWalk, -180.0f, 0, 0, -90.0f, 1.5f, 90, 0x1800, 0x802414B8},
        {&a70r::kSwitchBWalk, -180.0f, 0, 0, 100.0f, 1.5f, 90, 0x1800, 0x80241B80},
        {&a70r::kExitWalk, -42.0f, 0, 0, 272.0f, 1.0f, 150, 0x1C00, 0x80243D1C},
    };
    for (const Walk& w : walks) {
        EXPECT_EQ(w.row->x.value, w.x);
        EXPECT_EQ(w.row->x.at, w.x_at);
        EXPECT_EQ(w.row->z.value, w.z);
        EXPECT_EQ(w.row->z.at, w.z_at);
        EXPECT_EQ(w.row->speed, w.speed);
        EXPECT_EQ(w.row->frames, w.frames);
        EXPECT_EQ(w.row->heading, w.heading);
        EXPECT_EQ(w.row->next, w.next);
    }
    // first_sound 0 stands for a row without sounds. Only the barrier's second animation has any,
    // and its second sound is checked after the loop.
    struct Animation {
        const a70r::Animation* row;
        uint32_t animation;
        uint16_t blend, first_sound;
        uint32_t next;
    };
    const Animation animations[] = {
        {&a70r::kBarrierPose, 0x0168002D, 15, 0, 0x80240EF8},
        {&a70r::kSwitchAPose, 0x0168002D, 15, 0, 0x80241524},
        {&a70r::kSwitchBPose, 0x0168002D, 15, 0, 0x80241BEC},
        {&a70r::kBarrierPoseSound, 0x01680041, 20, 0x153, 0x80240F7C},
    };
    for (const Animation& a : animations) {
        EXPECT_EQ(a.row->animation, a.animation);
        EXPECT_EQ(a.row->blend, a.blend);
        EXPECT_EQ(a.row->sounds[0], a.first_sound);
        EXPECT_EQ(a.row->next, a.next);
    }
    EXPECT_EQ(a70r::kBarrierPoseSound.sounds[1], 0x154u);
}

// Switches A and B: their own values; the states of the one set of forms.
TEST(File20Listing, TheTwinSwitchRowsHoldTheirValues) {
    const a70r::Switch& a = a70r::kSwitchA;
    const a70r::Switch& b = a70r::kSwitchB;
    EXPECT_EQ(a.flag, 369u);
    EXPECT_EQ(b.flag, 370u);
    EXPECT_EQ(a.z, -90.0f);
    EXPECT_EQ(b.z, 100.0f);
    EXPECT_EQ(a.x, -180.0f);
    EXPECT_EQ(b.x, -180.0f);
    // Two single digits packed into one check: ready 2 and used 3 give 2 * 10 + 3 = 23 for A, and
    // 4 and 5 give 45 for B.
    EXPECT_EQ(a.ready * 10 + a.used, 23);
    EXPECT_EQ(b.ready * 10 + b.used, 45);
    EXPECT_EQ(a.listed, 5u);
    EXPECT_EQ(b.listed, 6u);
    EXPECT_FALSE(a.b);
    EXPECT_TRUE(b.b);
    EXPECT_EQ(a.target.site, 0x80246948u);
    EXPECT_EQ(a.target.eye[0].value, 63.5f);
    // Each eye and look coordinate is, like those of the walks, a value or an image address, so
    // the checks read value for one and at for another.
    EXPECT_EQ(a.target.eye[1].at, 0x80246A64u);
    EXPECT_EQ(a.target.look[1].value, -81.0f);
    EXPECT_EQ(b.target.site, 0x802469B0u);
    EXPECT_EQ(b.target.look[2].at, 0x80246A84u);
    EXPECT_EQ(a.return_site, 0x8024697Cu);
    EXPECT_EQ(a.return_number, 782u);
    EXPECT_EQ(b.return_site, 0x802469E4u);
    EXPECT_EQ(b.return_number, 993u);
    // Pose and press are not in these lists: the walk and animation rows above already check them
    // as the next of the step before.
    const uint32_t a_states[] = {a.wait, a.walk, a.show, a.trigger, a.idle};
    const uint32_t b_states[] = {b.wait, b.walk, b.show, b.trigger, b.idle};
    const uint32_t a_want[] = {0x802413A0, 0x80241420, 0x802415B4, 0x802416EC, 0x802418D4};
    const uint32_t b_want[] = {0x80241A68, 0x80241AE8, 0x80241C7C, 0x80241DB4, 0x80241FD4};
    // std::equal with three iterators takes its length from the first range, so each want array
    // must hold at least as many entries as its state array, five here, and in the same order.
    EXPECT_TRUE(std::equal(std::begin(a_states), std::end(a_states), a_want));
    EXPECT_TRUE(std::equal(std::begin(b_states), std::end(b_states), b_want));
}

}  // namespace file20_listing_test
