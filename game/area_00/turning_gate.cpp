// The turning gate pair of areas 0-9: two parts at x = 676.3 that answer the
// green gate's flag 1 (the player sent on a scripted walk, part 0 lowered,
// part 1 turned, flag 2), then the message event's flag 3 (part 1 turned back
// under the camera, two more camera moves, flag 4 again, the field display
// released); it waits to be removed after that.
#include <bit>

#include "game/area_00/area_00_legs.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_00.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace turning_gate {
constexpr uint32_t kCountdown = 0x90;
constexpr uint32_t kPart0Z = 0x80249AA8, kPart1Z = 0x80249AAC, kWalkX = 0x80249AB0;
constexpr uint32_t kC3EyeX = 0x80249AB4, kC3LookX = 0x80249AB8;
constexpr float kGateX = 676.3f;
uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
}  // namespace turning_gate
using namespace turning_gate;  // NOLINT

// Set-up: the two parts placed, their animations, part 0 raised by 1.0.
void func_80240FE8_1113958(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call_args(rdram, ctx, gv::set_part_position_heading, {o, 0, b(kGateX), b(0.0f), load_u32(rdram, kPart0Z), 0});
    call_args(rdram, ctx, gv::set_part_position_heading, {o, 1, b(kGateX), b(0.0f), load_u32(rdram, kPart1Z), 0});
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x20);
    call(rdram, ctx, gv::set_part_animation, o, 0, 128, 0);
    call(rdram, ctx, gv::set_part_animation, o, 1, 128, 2);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "func_80240FE8_1113958",
                                              vram::func_80240FE8_1113958))
        store_f32(rdram, c + 8, static_cast<float>(static_cast<double>(load_f32(rdram, c + 8)) + 1.0));
    call(rdram, ctx, gv::object_set_state, o, vram::func_802410F4_1113A64);
}

// On flag 1: the player's scripted walk from where it stands.
void func_802410F4_1113A64(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 1) == 0) return;
    store_u16(rdram, o + kCountdown, 15);
    call(rdram, ctx, gv::sound_play_twin, 451);
    am::player_script_request(rdram, 6);
    if (const uint32_t state = am::player_root_state(rdram, "func_802410F4_1113A64", vram::func_802410F4_1113A64)) {
        store_u32(rdram, am::script::kTargetX, load_u32(rdram, state + 4));
        store_u32(rdram, am::script::kTargetZ, load_u32(rdram, state + 12));
    }
    const uint32_t blk = am::script::kBlock;
    store_u16(rdram, blk + am::script::heading, 0x1100);
    store_f32(rdram, blk + am::script::f04, 1.0f);
    store_f32(rdram, blk + am::script::f08, 1.0f);
    store_u32(rdram, blk + am::script::f14, load_u32(rdram, kWalkX));
    store_f32(rdram, blk + am::script::f18, 332.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802411A8_1113B18);
}

// Waits for flag 3.
void func_80241264_1113BD4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 3) == 0) return;
    store_u16(rdram, o + kCountdown, 32);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802412A8_1113C18);
}

// The second camera move, asked until it has arrived.
void func_80241428_1113D98(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::camera_request(rdram, ctx, o, legs::turn_c2) == 0)
        call(rdram, ctx, gv::object_set_state, o, vram::func_802414F8_1113E68);
}

// The third camera move, once, handing the camera back; the event's end.
void func_802414F8_1113E68(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const am::CameraRow c3{0x802499D0, 408, 2, 1, 0.0f, {load_f32(rdram, kC3EyeX), 21.0f, 248.0f}, 0.0f,
                           {load_f32(rdram, kC3LookX), 18.0f, 318.0f}, 0.0f, 35.0f, -1, -1};
    am::camera_request(rdram, ctx, o, c3);
    am::player_script_end(rdram);
    call(rdram, ctx, gv::event_flag_set, 4);
    call(rdram, ctx, field::vram::field_display_flag_set);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802415D8_1113F48);
}

// Removed once the game state's engaged bit is set.
void func_802415D8_1113F48(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::listed_engaged_active) != 0) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_00
