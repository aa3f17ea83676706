// The two-actor dialogue of areas 20-29: actor A (kind 48) and actor B (kind
// 321, holding a part of kind 610) are spawned and placed; on flag 125 the
// camera glides to its staged view and A talks five lines; the player is put
// on a spot, two white flashes change the area's colours under timed camera
// moves, five more lines follow, A turns away and both actors are removed
// with flag 115. The dialogues, the flashes and the closing turn are rows of
// the forms in actor_scene.h (rows in area_20_steps.h).
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_20.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace tt = steps::two_talk;
namespace two_talk {
constexpr uint32_t kHeldTemplate = 0x802541C4;
constexpr uint32_t kStagedTarget = 0x80259728, kFraction = 0x80259740, kSpotX = 0x80259774, kSpotZ = 0x80259778;
constexpr uint16_t kHeldKind = 610;
// B's part 12 given a child part of kind 610 entry 0 at its origin, scaled 10.0.
void hold_part(uint8_t* rdram, vuderu_context* ctx, uint32_t b) {
    const char* name = "func_8024C3D8_1132218";
    if (!present_or_skip(b, name, vram::func_8024C3D8_1132218, "actor B", 0x40)) return;
    StackFrame t(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t.addr(i), load_u32(rdram, kHeldTemplate + i));
    call(rdram, ctx, gv::object_gather_parts, b);
    const uint32_t holder = am::module_part(rdram, b, am::kGatheredParts, 12, name, vram::func_8024C3D8_1132218);
    if (holder == 0) return;
    const uint32_t p = call(rdram, ctx, gv::part_create_child, b, holder, t.addr(0));
    if (p == 0) return;
    const uint32_t s = load_u32(rdram, p + kernel::part::state);
    if (present_or_skip(s, name, vram::func_8024C3D8_1132218, "the held part's state record", 0x40)) {
        kinds::put_animation(rdram, s, kHeldKind, 0);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, s + 0x04 + 4 * k, 0.0f);
        store_u16(rdram, s + 0x12, 0);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, s + 0x18 + 4 * k, 10.0f);
        store_u32(rdram, s + 0x24, load_u32(rdram, s + 0x24) | 0x40015);
    }
    store_u8(rdram, p + 0x22, 1);
}
}  // namespace two_talk

// Actors A and B spawned.
void func_8024C300_1132140(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, tt::kA, call(rdram, ctx, gv::actor_spawn, 48));
    store_u32(rdram, tt::kB, call(rdram, ctx, gv::actor_spawn, 321));
    go(rdram, ctx, o, vram::func_8024C350_1132190);
}

// Flag 125: the view staged, A blending in, B placed with its held part.
void func_8024C3D8_1132218(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 125)) return;
    stage_floats(rdram, two_talk::kStagedTarget, 6);
    call(rdram, ctx, gv::actor_command_2, load_u32(rdram, tt::kA), tt::kA2, 10);
    store_u16(rdram, o + tt::kStep, 0);
    const uint32_t b = load_u32(rdram, tt::kB);
    call(rdram, ctx, gv::actor_set_position, b, f32_bits(-760.3f), f32_bits(0.0f), f32_bits(-6.1f));
    call(rdram, ctx, gv::actor_set_heading, b, 0x1800);
    two_talk::hold_part(rdram, ctx, b);
    call(rdram, ctx, gv::object_gather_parts, o);
    go(rdram, ctx, o, vram::func_8024C5B4_11323F4);
}

// The camera's approach to the staged view.
void func_8024C5B4_11323F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    float p[6];
    for (uint32_t i = 0; i < 6; ++i) p[i] = load_f32(rdram, kStaging + 4 * i);
    const uint32_t r = call_args(rdram, ctx, field_control::vram::camera_approach_step,
                                 {o, f32_bits(p[0]), f32_bits(p[1]), f32_bits(p[2]), f32_bits(p[3]), f32_bits(p[4]),
                                  f32_bits(p[5]), load_u32(rdram, two_talk::kFraction), f32_bits(35.0f)});
    if (r == 0) go(rdram, ctx, o, vram::func_8024C630_1132470);
}

// The player put on the spot.
void func_8024C824_1132664(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t p = am::player_root_state(rdram, "func_8024C824_1132664", vram::func_8024C824_1132664)) {
        store_f32(rdram, p + 0x04, load_f32(rdram, two_talk::kSpotX));
        store_f32(rdram, p + 0x0C, load_f32(rdram, two_talk::kSpotZ));
    }
    go(rdram, ctx, o, vram::func_8024C87C_11326BC);
}

}  // namespace game::area_20
