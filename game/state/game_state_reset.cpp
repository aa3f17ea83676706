// The game-state reset: main mode 4, run once on the main object for a new area
// (transition classes 1 and 4). It puts the game state record into its starting
// state (pads, light settings, per-frame buffers, counters, the second event
// flag array, the actor entries and the demo state), starts loading the scene's
// files as the request's load mode asks, and hands over to the area set-up.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/records/save_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

namespace {
using gs::at;

// Rewrites the game state record field by field, then starts the load and changes the main
// object's state as its last step. Offsets go through gs::at, and small helpers clear lists of
// words, halves or bytes. The record is not cleared as one block, so bytes that no step names keep
// their old values. Some steps copy what earlier ones wrote, such as the working lights and the
// area's clip distances, so their order matters.
constexpr uint32_t kNeutralPad = 0x80176090;
constexpr uint32_t kLightConstants = 0x8018BB08;  // f32 x 6, K0..K5
constexpr uint32_t kFramebufferIndex = 0x8008934C;
constexpr uint32_t kFourthHeld = 0x800894D6;
constexpr uint32_t kKernelHalves[] = {0x80089342, 0x80089344, 0x80089346, 0x80089348};
constexpr uint32_t kPadBytes = 32;
constexpr uint32_t kTransitionKeepsEntry = 24;

// The three list helpers differ in the width of the store. An offset in the wrong list would be
// cleared only in part, or take its neighbours with it.
void words_zero(uint8_t* rdram, std::initializer_list<uint32_t> offsets) {
    for (uint32_t o : offsets) store_u32(rdram, at(o), 0);
}
void halves_zero(uint8_t* rdram, std::initializer_list<uint32_t> offsets) {
    for (uint32_t o : offsets) store_u16(rdram, at(o), 0);
}
void bytes_zero(uint8_t* rdram, std::initializer_list<uint32_t> offsets) {
    for (uint32_t o : offsets) store_u8(rdram, at(o), 0);
}
// The length is in words, not bytes: 30 words from 0x3BC end at 0x433, just before the bytes 0x434
// and 0x435, which are cleared on their own.
void run_zero(uint8_t* rdram, uint32_t first, uint32_t words) {
    for (uint32_t i = 0; i < words; ++i) store_u32(rdram, at(first + 4 * i), 0);
}

// A light direction byte: c / sqrt(K) * 100, truncated, in single precision.
uint8_t direction(uint8_t* rdram, vuderu_context* ctx, float c, uint32_t k) {
    ctx->f12.fl = load_f32(rdram, kLightConstants + 4 * k);
    call(rdram, ctx, vram::float_sqrt);
    const float q = c / ctx->f0.fl;
    // The value becomes an integer before it becomes a byte, so a negative component is kept in
    // two's complement: a q of -0.5 gives -50, stored as 206.
    return static_cast<uint8_t>(mips::trunc_w(q * 100.0f));
}

// Whether the opponent variant byte starts set: by the save block's stage and
// location, else by the area; never in scene 11.
uint8_t opponent_variant(uint8_t* rdram) {
    uint8_t v;
    if (load_u8(rdram, save::kStage) != 0) {
        v = load_u16(rdram, save::kLocation) != 41 ? 1 : 0;
    } else {
        const uint16_t area = load_u16(rdram, at(gs::area_number));
        // The whole "or" is the condition of the choice: with stage 0, areas 19 and 100 give 1 and
        // area 20 gives 0.
        v = area < 20 || area == 100 ? 1 : 0;
    }
    return load_u16(rdram, at(gs::scene_id)) == 11 ? 0 : v;
}
}  // namespace

// a0 main object: the game state record reset for the new area, the scene's
// files started, then the area set-up.
void game_state_reset(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, at(gs::area_phase), 4);
    for (uint32_t a : kKernelHalves) store_u16(rdram, a, 0);

    store_u32(rdram, at(0x112C), 0);
    store_u16(rdram, at(gs::handback_flag), 0);
    store_u32(rdram, at(gs::player_root_part), 0);
    store_u16(rdram, at(gs::spawn_count), 1);
    store_u8(rdram, at(gs::selected_tag), 1);
    store_u32(rdram, at(gs::class4_limit), 70);
    store_u16(rdram, at(gs::map_area_number), load_u16(rdram, at(gs::area_number)));
    store_f32(rdram, at(0x100), 10.0f);

    // frame_input_step leaves the player's record alone in scene 15 and writes other_pad just in
    // scenes 10 and 11, so elsewhere it does not replace the neutral values set here.
    for (uint32_t pad : {gs::neutral_pad, gs::player_pad, gs::pad_copy, gs::other_pad})
        for (uint32_t i = 0; i < kPadBytes; i += 4) store_u32(rdram, at(pad + i), load_u32(rdram, kNeutralPad + i));

    // Type 24 spares the entry position alone; the heading below is reset for that type too.
    if (call(rdram, ctx, vram::get_transition_type) != kTransitionKeepsEntry)
        words_zero(rdram, {gs::entry_x, gs::entry_y, gs::entry_z});
    store_u16(rdram, at(gs::entry_heading), 0x1000);
    store_u32(rdram, at(gs::player_object), 0);
    store_u8(rdram, at(0x230), 0);
    store_u8(rdram, at(gs::support_switch), 0);

    store_u8(rdram, at(gs::opponent_variant), opponent_variant(rdram));

    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, at(gs::light_defaults + i), 0x80);
    for (uint32_t i = 3; i < 6; ++i) store_u8(rdram, at(gs::light_defaults + i), 0xFF);
    const float first[3] = {13.0f, 25.0f, 30.0f}, second[3] = {-13.0f, 25.0f, -30.0f};
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, at(0xF26 + i), direction(rdram, ctx, first[i], i));
    bytes_zero(rdram, {0xF29, 0xF2A, 0xF2B});
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, at(0xF2C + i), direction(rdram, ctx, second[i], 3 + i));

    store_u8(rdram, at(gs::transition_running), 0);
    // The three fields receive addresses, not copies. The spacing has room for two records of each
    // kind: index 1 gives 0xF70, 0xFA0 and 0xFF0, while index 2 would put the first at 0xF90,
    // where the next kind begins.
    const uint32_t index = load_u16(rdram, kFramebufferIndex);
    store_u32(rdram, at(gs::look_at_record), at(0xF50 + 32 * index));
    store_u32(rdram, at(gs::highlight_record), at(0xF90 + 16 * index));
    store_u32(rdram, at(gs::frame_buffer_64), at(0xFB0 + 64 * index));

    store_f32(rdram, at(0x23C), 18.0f);
    bytes_zero(rdram, {0xF32, 0xF33, 0xF34});
    store_u8(rdram, at(0xF35), 185);
    store_u16(rdram, at(0x244), 0);
    words_zero(rdram, {0x238, 0x240});

    // The blocks lie 0x40 bytes apart, but 10 words clear just 0x28 of them: 0xBA8 to 0xBCF become
    // 0, and 0xBD0 to 0xBE7 are left as they were.
    for (uint32_t first_word : {0xBA8u, 0xBE8u, 0xC28u, 0xC68u, 0xCA8u, 0xCE8u}) run_zero(rdram, first_word, 10);
    words_zero(rdram, {0xD28, 0xD2C});
    for (uint32_t first_word : {0xD40u, 0xD80u, 0xDC0u, 0xE00u, 0xE40u, 0xE80u}) run_zero(rdram, first_word, 10);

    words_zero(rdram, {0xEE0, 0xEEC, 0xEDC, 0xED8, 0xEC0, 0xEC4, 0xEF8, 0x24, 0xEE8, 0xEE4});
    store_u16(rdram, at(gs::player_state_bits), 0);
    bytes_zero(rdram, {0xEF4, 0xEF5, 0xBA2, 0xBA4, 0x28});
    // This byte sits between 0xBA2 and 0xBA4, both cleared above, so a wider store at any of the
    // three would disturb the others.
    store_u8(rdram, at(0xBA3), 1);
    store_u8(rdram, at(0xFC), (load_u16(rdram, kFourthHeld) & 0x2000) != 0 ? 1 : 0);

    words_zero(rdram, {0x248, 0x24C, 0x250});
    bytes_zero(rdram, {0x254, 0x255, 0x256});
    run_zero(rdram, gs::slot_objects, 16);

    bytes_zero(rdram, {gs::camera_start});
    store_u8(rdram, at(0x299), 1);
    store_u8(rdram, at(gs::camera_preset), 0xFF);
    bytes_zero(rdram, {gs::req_accepted, gs::req_kind, gs::req_busy, gs::req_mode});
    store_u32(rdram, at(gs::req_owner), 0);
    store_f32(rdram, at(gs::near_clip), 5.0f);
    store_f32(rdram, at(gs::far_clip), 1800.0f);

    // Each request field is an array of three, with a step of 4 bytes for the floats and 2 for the
    // roll. A zero word is also the float 0.0.
    for (uint32_t i = 0; i < 3; ++i) {
        for (uint32_t set :
             {gs::req_eye_x, gs::req_eye_y, gs::req_eye_z, gs::req_look_x, gs::req_look_y, gs::req_look_z})
            store_u32(rdram, at(set + 4 * i), 0);
        store_f32(rdram, at(gs::req_fov + 4 * i), 35.0f);
        store_u16(rdram, at(gs::req_roll + 2 * i), 0);
    }

    // The defaults must be complete by now, or the working copy would take over values from before
    // the reset.
    for (uint32_t i = 0; i < 15; ++i)
        store_u8(rdram, at(gs::light_working + i), load_u8(rdram, at(gs::light_defaults + i)));
    // Copies the bytes set at 0xF32 to 0xF35 above, so 0xF45 to 0xF48 become 0, 0, 0 and 185.
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, at(0xF45 + i), load_u8(rdram, at(0xF32 + i)));
    store_f32(rdram, at(gs::camera_extra_height), 0.0f);
    store_f32(rdram, at(gs::req_offset_y), 0.0f);
    words_zero(rdram, {gs::probe_out, gs::probe_out + 4, gs::probe_out + 8});
    bytes_zero(rdram, {0x72A, 0x734, 0xAC6, 0xAD0});
    // Copies the 5.0 and 1800.0 stored above, so a change to those carries over to the area's
    // values.
    store_u32(rdram, at(gs::near_clip_area), load_u32(rdram, at(gs::near_clip)));
    store_u32(rdram, at(gs::far_clip_area), load_u32(rdram, at(gs::far_clip)));

    call(rdram, ctx, vram::clear_event_flags2);

    halves_zero(rdram, {0x1A4});
    store_u32(rdram, at(0x1A8), 0);
    halves_zero(rdram, {0x1B2});
    store_u32(rdram, at(0x1E4), 0);
    halves_zero(rdram, {gs::field_sub_mode, gs::field_mode});
    store_u32(rdram, at(gs::resume_routine), 0);
    halves_zero(rdram, {0x21C});
    store_u32(rdram, at(0x220), 0);
    halves_zero(rdram, {0x224, 0x226, 0x228, 0x3B8});
    bytes_zero(rdram, {0x434, 0x435});
    halves_zero(rdram, {0x1B0});
    run_zero(rdram, 0x3BC, 30);
    store_u32(rdram, at(0x1AC), 0);

    call(rdram, ctx, vram::clear_actor_entries);
    call(rdram, ctx, vram::entry_table_reset);
    words_zero(rdram, {0x20C, 0x210, 0x214, 0x218});

    call(rdram, ctx, vram::demo_state_reset);
    call(rdram, ctx, vram::freeze_clear);
    // This stays ahead of the loading calls below, so that it acts on references held from before
    // the new load.
    call(rdram, ctx, vram::file_references_release_all);
    call(rdram, ctx, vram::frame_request_flags_clear);

    halves_zero(rdram, {gs::pending_entry});
    bytes_zero(rdram, {0x1035, 0x1036});
    store_u32(rdram, at(0x1048), 0);

    // Mode 1 skips the scene preload and starts the loader with 0x3000. Mode 2 preloads and then
    // starts it with 0xFFFFFFFF. Another value, such as 0, preloads and does not start the loader
    // here.
    const uint8_t mode = load_u8(rdram, at(gs::load_mode));
    if (mode == 1) {
        call(rdram, ctx, vram::resource_loader_begin, 0x3000);
    } else {
        call(rdram, ctx, vram::preload_scene_files, load_u16(rdram, at(gs::scene_id)));
        if (mode == 2) call(rdram, ctx, vram::resource_loader_begin, 0xFFFFFFFF);
    }
    call(rdram, ctx, vram::object_set_state, object, vram::area_setup_state);
}

}  // namespace game
