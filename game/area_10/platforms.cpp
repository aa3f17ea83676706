// The platforms and lifts of areas 10-19: the gate platform (by its placement
// word, a travel to a fixed point on flag 79 or a camera move on flag 80), the
// flag-71 lift that rises for 301 frames and records two points, and the
// sinking lift that takes the field when the player comes near and sinks.
#include <bit>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_10.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace platforms {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kCarried = 0x801BBF80;      // game state +0x390..+0x398
constexpr uint32_t kLiftMoving = 0x801BBF44;   // game state +0x354
constexpr uint32_t kFixedPoint = 0x801BCC48;   // game state +0x1058..+0x1060, then the player's point
constexpr uint32_t kAreaColour = 0x801BCB22;   // game state +0xF32..+0xF35
constexpr uint32_t kSize = 0x18, kMode = 0x24, kList = 0x30, kColour = 0x4C;
constexpr uint32_t kCameraDone = 0x3E, kVelocity = 0x40, kShape = 0x74, kCountdown = 0x94;
constexpr uint32_t kLiftStart = 0x8024A324, kLiftHeight = 0x8024A338, kLiftStep = 0x8024A330;
constexpr uint32_t kSinkingY = 0x8024A33C, kSinkingZ = 0x8024A340, kSinkingLookY = 0x8024A344;

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
uint32_t placement_word(uint8_t* rdram, uint32_t o) { return load_u32(rdram, load_u32(rdram, o + am::obj::placement) + 0x10); }
uint32_t compact0(uint8_t* rdram, uint32_t o, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, at);
}
void carried(uint8_t* rdram, const float (&v)[3]) {
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, kCarried + 4 * i, v[i]);
}
// One part from the main segment's template, placed by the placement record.
void one_placed_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
}
}  // namespace platforms
namespace pf = platforms;

// Gate platform set-up, once the kind's files are resident: its part in the
// area's colour, its collision shape from the kind's asset table.
void func_802408F0_111C4E0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (call(rdram, ctx, gv::request_kind_resources, o, pf::kResourceRelease) == 0) return;
    pf::one_placed_part(rdram, ctx, o);
    call(rdram, ctx, gv::set_part_animation_own_kind, o, 0, (pf::placement_word(rdram, o) >> 16) & 0xFF);
    const char* name = "func_802408F0_111C4E0";
    if (const uint32_t c = pf::compact0(rdram, o, name, vram::func_802408F0_111C4E0)) {
        store_u32(rdram, c + pf::kMode, 19);
        store_u32(rdram, c + pf::kList, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts)));
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + pf::kColour + i, load_u8(rdram, pf::kAreaColour + i));
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, c + pf::kSize + 4 * i, 1.0f);
    }
    // The kind's first file and entry e of its asset array, as the kind table holds them.
    const uint32_t kind = load_u16(rdram, o + am::obj::kind), entry = (pf::placement_word(rdram, o) >> 8) & 0xFF;
    store_u32(rdram, o + pf::kShape,
              call(rdram, ctx, gv::resource_resolve, kinds::file_a(rdram, kind), kinds::entry(rdram, kind, entry)));
    store_u32(rdram, o + am::obj::flags, 0xC00);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240A68_111C658);
}

// The wait: no carried velocity; a placement word below 0x1000000 waits for
// flag 80 (the camera), any other for flag 79 (the travel).
void func_80240A68_111C658(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    pf::carried(rdram, {0.0f, 0.0f, 0.0f});
    if (pf::placement_word(rdram, o) < 0x1000000) {
        if (call(rdram, ctx, gv::event_flag_test, 80) == 0) return;
        call(rdram, ctx, gv::object_set_state, o, vram::func_80240BE4_111C7D4);
        store_u32(rdram, o + am::obj::flags, 0xC60);
        store_u8(rdram, o + pf::kCameraDone, 0);
        call(rdram, ctx, gv::field_mode_claim, 0);
        return;
    }
    if (call(rdram, ctx, gv::event_flag_test, 79) == 0) return;
    call(rdram, ctx, gv::sound_play_twin, 324);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240B24_111C714);
    store_u32(rdram, o + am::obj::flags, 0xC20);
}

// The travel to (-400.0, -141.0, -290.0) at 0.5, its velocity carried; on
// arrival the part is sent down to -4000.0.
void func_80240B24_111C714(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // object_velocity_to_point, landed as object_move_toward_point.
    if (call_args(rdram, ctx, gv::object_move_toward_point, {o, pf::b(-400.0f), pf::b(-141.0f), pf::b(-290.0f), pf::b(0.5f)}) == 1) {
        pf::carried(rdram, {load_f32(rdram, o + pf::kVelocity), load_f32(rdram, o + pf::kVelocity + 4),
                            load_f32(rdram, o + pf::kVelocity + 8)});
        return;
    }
    call(rdram, ctx, gv::sound_play_twin, 1711);
    pf::carried(rdram, {0.0f, 0.0f, 0.0f});
    if (const uint32_t c = pf::compact0(rdram, o, "func_80240B24_111C714", vram::func_80240B24_111C714))
        store_f32(rdram, c + am::compact::y, -4000.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240BD8_111C7C8);
}

// The camera move C1 until it has arrived; the player's script released.
void func_80240BE4_111C7D4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const am::CameraRow c1{0x8024A240, 135, 0, 2, 4.0f, {load_f32(rdram, 0x8024A27C), -54.0f, -250.0f}, 4.0f,
                           {-380.0f, -90.0f, load_f32(rdram, 0x8024A280)}, 0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, c1) != 0) return;
    store_u8(rdram, o + pf::kCameraDone, 10);
    am::player_script_end(rdram);
    call(rdram, ctx, gv::sound_play_twin, 325);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240CD4_111C8C4);
}

// Flag-71 lift set-up: gone when flag 71 is set (it has moved in an earlier
// visit); else its part once the player exists and the files are resident.
void func_80240CE0_111C8D0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return;
    if (call(rdram, ctx, gv::event_flag_test, 71) != 0) {
        call(rdram, ctx, gv::object_destroy, o);
        return;
    }
    if (call(rdram, ctx, gv::request_kind_resources, o, pf::kResourceRelease) == 0) return;
    pf::one_placed_part(rdram, ctx, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240D74_111C964);
}

// On flag 71: animated, put at its start, a countdown of 300.
void func_80240D74_111C964(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 71) == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, 571, 0);
    if (const uint32_t c = pf::compact0(rdram, o, "func_80240D74_111C964", vram::func_80240D74_111C964)) {
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, c + 4 + 4 * i, load_u32(rdram, pf::kLiftStart + 4 * i));
        store_u16(rdram, c + 0x10, 1);
        store_u16(rdram, c + 0x12, 0xFFFF);
    }
    store_u16(rdram, o + pf::kCountdown, 300);
    call(rdram, ctx, gv::sound_play_twin, 321);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240E38_111CA28);
}

// The move: the data's step a frame; at the end the fixed point and the
// player's (x and z in thousandths, the height term unscaled).
void func_80240E38_111CA28(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, pf::kLiftMoving, 1);
    if (const uint32_t c = pf::compact0(rdram, o, "func_80240E38_111CA28", vram::func_80240E38_111CA28))
        store_f32(rdram, c + am::compact::y,
                  static_cast<float>(static_cast<double>(load_f32(rdram, c + am::compact::y)) + load_f64(rdram, pf::kLiftStep)));
    if (!am::countdown_done(rdram, o + pf::kCountdown)) return;
    store_u16(rdram, pf::kLiftMoving, 0);
    store_u32(rdram, pf::kFixedPoint, 81000);
    store_u32(rdram, pf::kFixedPoint + 4, 41000);
    store_u32(rdram, pf::kFixedPoint + 8, static_cast<uint32_t>(-548000));
    if (const uint32_t p = am::player_root_state(rdram, "func_80240E38_111CA28", vram::func_80240E38_111CA28)) {
        store_u32(rdram, pf::kFixedPoint + 12, static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, p + 4) * 1000.0f)));
        store_u32(rdram, pf::kFixedPoint + 16,
                  static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, pf::kLiftHeight) + load_f32(rdram, p + 8))));
        store_u32(rdram, pf::kFixedPoint + 20, static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, p + 12) * 1000.0f)));
    }
    call(rdram, ctx, gv::sound_play_twin, 322);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80240F48_111CB38);
}

// Sinking lift set-up once the files are resident.
void func_80240F54_111CB44(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, pf::kResourceRelease) == 0) return;
    pf::one_placed_part(rdram, ctx, o);
    if (const uint32_t c = pf::compact0(rdram, o, "func_80240F54_111CB44", vram::func_80240F54_111CB44)) {
        store_f32(rdram, c + am::compact::x, -151.0f);
        store_u32(rdram, c + am::compact::y, load_u32(rdram, pf::kSinkingY));
        store_u32(rdram, c + am::compact::z, load_u32(rdram, pf::kSinkingZ));
        store_u16(rdram, c + am::compact::heading, 0);
    }
    call(rdram, ctx, gv::set_part_animation, o, 0, 571, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024101C_111CC0C);
}

// The player within 140.0: the field taken.
void func_8024101C_111CC0C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::object_near_player_xz, o, pf::b(140.0f)) != 1) return;
    call(rdram, ctx, gv::field_mode_claim, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241064_111CC54);
}

// The camera move C2 over the player onto the lift, until it has arrived.
void func_80241064_111CC54(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const char* name = "func_80241064_111CC54";
    const uint32_t p = am::player_root_state(rdram, name, vram::func_80241064_111CC54);
    const uint32_t c = pf::compact0(rdram, o, name, vram::func_80241064_111CC54);
    if (p == 0 || c == 0) return;
    const am::CameraRow c2{0x8024A2A8, 259, 0, 2, 4294967296.0f, {load_f32(rdram, p + 4), -544.0f, load_f32(rdram, p + 12)},
                           4.0f, {load_f32(rdram, c + 4), load_f32(rdram, pf::kSinkingLookY), load_f32(rdram, c + 12)},
                           0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, c2) == 0) call(rdram, ctx, gv::object_set_state, o, vram::func_80241144_111CD34);
}

// The descent starts: flag 78, a countdown of 160.
void func_80241144_111CD34(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + pf::kCountdown, 160);
    call(rdram, ctx, gv::event_flag_set, 78);
    call(rdram, ctx, gv::sound_play_twin, 323);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024118C_111CD7C);
}

}  // namespace game::area_10
