// Code file 56's objects listing: the item entry and its window, the moving
// objects' routines and their start and frame handlers, each at its address
// and under its name, registered once in the file's rows; and the handlers the
// two 34-word type tables may name: the start handlers and the frame handlers
// of the moving objects, group by group.
#include <set>

#include "game/scene_module/scene_module.h"
#include "game/vram/scene_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/scene_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT

#define OBJ(name, address) ::gametest::Listed{sm::vram::name, address, #name}

const Listed kObjects[] = {
    OBJ(object_routine_nop, 0x80380E80),
    OBJ(moving_object_start, 0x80380E90),
    OBJ(moving_object_run, 0x80380EEC),
    OBJ(spawn_moving_object_class4, 0x80380F94),
    OBJ(moving_start_nop_a, 0x80381078),
    OBJ(moving_start_a, 0x80381084),
    OBJ(moving_start_b, 0x80381204),
    OBJ(moving_start_c, 0x803813A8),
    OBJ(moving_start_d, 0x80381568),
    OBJ(moving_start_e, 0x803816EC),
    OBJ(moving_start_f, 0x803818A4),
    OBJ(moving_start_g, 0x80381A7C),
    OBJ(moving_start_h, 0x80381C08),
    OBJ(moving_start_i, 0x80381D78),
    OBJ(moving_start_j, 0x80381F30),
    OBJ(moving_start_nop_b, 0x803820E0),
    OBJ(moving_start_k, 0x803820EC),
    OBJ(moving_start_l, 0x80382280),
    OBJ(moving_start_m, 0x80382410),
    OBJ(moving_start_n, 0x8038259C),
    OBJ(moving_start_o, 0x80382724),
    OBJ(moving_start_p, 0x803828BC),
    OBJ(moving_start_q, 0x80382B80),
    OBJ(blast_ring_frame, 0x80382CF8),
    OBJ(smoke_column_frame, 0x80383098),
    OBJ(player_smoke_frame, 0x803831D0),
    OBJ(follow_stretch_fade_frame, 0x80383490),
    OBJ(flame_burst_frame, 0x80383530),
    OBJ(scene_color_pulse_frame, 0x803837A8),
    OBJ(shimmer_frame, 0x803838EC),
    OBJ(fireball_frame, 0x80383C6C),
    OBJ(damped_rise_pulse_frame, 0x803840D0),
    OBJ(scene_glow_frame, 0x803841EC),
    OBJ(scene_beam_frame, 0x80384518),
    OBJ(scene_flash_frame, 0x803846EC),
    OBJ(spark_burst_frame, 0x8038480C),
    OBJ(big_spark_burst_frame, 0x80384AEC),
    OBJ(dust_puff_frame, 0x80384E5C),
    OBJ(big_fireball_frame, 0x80385114),
    OBJ(green_spark_frame, 0x80385584),
    OBJ(green_flare_frame, 0x80385918),
    OBJ(sparkle_fire_frame, 0x80385D08),
    OBJ(wide_sparkle_fire_frame, 0x80386094),
    OBJ(flash_frame, 0x80386420),
    OBJ(tumble_flash_frame, 0x803864D8),
    OBJ(cooling_flash_frame, 0x803865D4),
    OBJ(bonfire_frame, 0x80386968),
    OBJ(converge_spark_frame, 0x80386C0C),
    OBJ(charge_core_frame, 0x80386D54),
    OBJ(swell_frame, 0x80386DFC),
    OBJ(spin_flash_frame, 0x80386EE0),
    OBJ(moving_frame_nop, 0x80386FD4),
    OBJ(twin_flash_jet_frame, 0x80386FE0),
    OBJ(fire_cloud_frame, 0x80387230),
    OBJ(smoke_ring_frame, 0x8038755C),
    OBJ(spread_fade_frame, 0x80387764),
    OBJ(spark_pop_frame, 0x803877F0),
    OBJ(restore_amount, 0x803879D0),
    OBJ(func_80387A20_1311030, 0x80387A20),
    OBJ(item_window_piece_create, 0x80387DDC),
    OBJ(item_window_wait_file, 0x80387ED0),
    OBJ(item_window_wait_menu, 0x80387F10),
    OBJ(item_window_show, 0x80387F48),
    OBJ(item_window_hold, 0x80388388),
    OBJ(item_window_finish, 0x80388444),
};

TEST(SceneModuleObjectsListing, EveryRoutineIsListedInAddressOrderAndRegisteredOnce) {
    expect_listing_rows(sm::module_objects_routines(), kObjects, sm::kFile, sm::kLink, sm::kCodeEnd);
}

// The start handlers from 0x80381078 to 0x80382B80, in this order.
constexpr uint32_t kStartHandlers[] = {0x80381078, 0x80381084, 0x80381204, 0x803813A8, 0x80381568, 0x803816EC, 0x803818A4,
                                       0x80381A7C, 0x80381C08, 0x80381D78, 0x80381F30, 0x803820E0, 0x803820EC, 0x80382280,
                                       0x80382410, 0x8038259C, 0x80382724, 0x803828BC, 0x80382B80};
// The frame handlers by group: ring emitters, fire and smoke, sparks, faders, scene-coloured parts.
constexpr uint32_t kFrameHandlers[] = {
    0x80382CF8, 0x8038755C,
    0x80383098, 0x803831D0, 0x80383530, 0x80383C6C, 0x80385114, 0x80384E5C, 0x80386968, 0x80387230, 0x80385D08, 0x80386094,
    0x8038480C, 0x80384AEC, 0x80385584, 0x80385918, 0x803877F0, 0x80386FE0, 0x80386D54,
    0x80383490, 0x803846EC, 0x80386420, 0x803864D8, 0x803865D4, 0x80386C0C, 0x80386DFC, 0x80386EE0, 0x80387764, 0x80386FD4,
    0x803837A8, 0x803838EC, 0x803840D0, 0x803841EC, 0x80384518};

TEST(SceneModuleObjectsListing, TheTypeTablesMayNameEachHandlerOnceAndOnlyHandlers) {
    EXPECT_EQ(std::size(kFrameHandlers), sm::kHandlerCount);
    EXPECT_EQ(std::set<uint32_t>(std::begin(kFrameHandlers), std::end(kFrameHandlers)).size(), sm::kHandlerCount);
    std::map<uint32_t, int> rows = code_file_row_counts(sm::kFile);
    for (uint32_t a : kStartHandlers) EXPECT_EQ(rows[a], 1) << std::hex << a;
    for (uint32_t a : kFrameHandlers) EXPECT_EQ(rows[a], 1) << std::hex << a;
    // Every frame handler lies between the last start handler and the item entry, and
    // every routine of the listing in that range is one of them.
    const std::set<uint32_t> frames(std::begin(kFrameHandlers), std::end(kFrameHandlers));
    for (const auto& row : sm::module_objects_routines())
        if (row.vram > kStartHandlers[std::size(kStartHandlers) - 1] && row.vram < sm::vram::restore_amount) {
            EXPECT_TRUE(frames.contains(row.vram)) << std::hex << row.vram;
        }
    EXPECT_EQ(sm::kFrameHandlers - sm::kStartHandlers, 4 * sm::kHandlerCount);
}

}  // namespace
