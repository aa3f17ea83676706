// The arena's gate (open on flag 324), lift (up and down once on flag 326) and
// floor (its model by the encounter stage, tipping and falling at stage 4).
#include "game/area_50/arena_globals.h"
#include "game/area_50/arena_room.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

namespace {
// Builds three room objects from models of one kind and moves each through its own states. Gate
// and lift answer to event flags, while the floor follows the arena's stage byte. All three use
// the same build helper, which makes and places the single part. The halfword at +0x90 counts the
// lift's steps and sets the floor's falling speed.
constexpr uint16_t kRoomKind = 971;
constexpr uint32_t kGateClosedX = 0x8025BF78, kGateOpenX = 0x8025BF7C, kLiftX = 0x8025BF80;
constexpr uint32_t kCounter = 0x90;

// One part of the main segment's template with kind 971's model `entry`, the
// area's second colour, at (x, y, z) with heading h.
void build(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t entry, float x, float y, float z, int16_t h,
           const char* name, uint32_t at, uint32_t publish = 0) {
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    // Gathering has to come before the compact record is looked up below, since that lookup goes
    // through the gathered parts.
    call(rdram, ctx, gv::object_gather_parts, o);
    // Only a caller that passes an address gets its object published; the default 0 means no
    // global is written.
    if (publish != 0) store_u32(rdram, publish, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, kRoomKind, entry);
    call(rdram, ctx, gv::part_apply_environment_color, 0);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, name, at)) {
        store_f32(rdram, c + am::compact::x, x);
        store_f32(rdram, c + am::compact::y, y);
        store_f32(rdram, c + am::compact::z, z);
        store_u16(rdram, c + am::compact::heading, static_cast<uint16_t>(h));
    }
}
// The compact record of the object's one part (0, reported once, without one).
uint32_t first_compact(uint8_t* rdram, uint32_t o, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, at);
}
bool flag(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
uint16_t counter(uint8_t* rdram, uint32_t o) { return load_u16(rdram, o + kCounter); }
void set_counter(uint8_t* rdram, uint32_t o, uint16_t v) { store_u16(rdram, o + kCounter, v); }
void move_y(uint8_t* rdram, uint32_t c, float dy) { store_f32(rdram, c + am::compact::y, load_f32(rdram, c + am::compact::y) + dy); }
}  // namespace

void file18_gate_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // With the flag already set, no model, collision shape or later state is set up.
    if (flag(rdram, ctx, 324)) return;
    build(rdram, ctx, o, 11, load_f32(rdram, kGateClosedX), 200.0f, -90.0f, 2048, "file18_gate_setup", vram::file18_gate_setup);
    call(rdram, ctx, gv::object_set_collision_shape, o, kRoomKind, 12);
    set_counter(rdram, o, 128);
    ac::install(rdram, ctx, o, vram::file18_gate_wait_open);
}

void file18_gate_wait_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag(rdram, ctx, 324)) return;
    // The x is an absolute value from module data, so the gate jumps to its open place in one
    // step. No further state is installed, and repeated calls just write the same x again.
    if (const uint32_t c = first_compact(rdram, o, "file18_gate_wait_open", vram::file18_gate_wait_open))
        store_f32(rdram, c + am::compact::x, load_f32(rdram, kGateOpenX));
}

void file18_lift_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (flag(rdram, ctx, 326)) return;
    build(rdram, ctx, o, 5, load_f32(rdram, kLiftX), 200.0f, 240.0f, 0, "file18_lift_setup", vram::file18_lift_setup);
    set_counter(rdram, o, 48);
    ac::install(rdram, ctx, o, vram::state_flag_sound_wait_802446CC);
}

void file18_lift_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The count is tested before it is lowered, so 48 calls each add 2.0 and raise the lift by
    // 96.0, from 200.0 to 296.0. The next call finds 0, moves nothing, loads 48 again for the way
    // down and changes state.
    if (const uint16_t n = counter(rdram, o); n != 0) {
        set_counter(rdram, o, static_cast<uint16_t>(n - 1));
        if (const uint32_t c = first_compact(rdram, o, "file18_lift_rise", vram::file18_lift_rise)) move_y(rdram, c, 2.0f);
        return;
    }
    set_counter(rdram, o, 48);
    call(rdram, ctx, gv::sound_play_twin, 1742);
    ac::install(rdram, ctx, o, vram::file18_lift_wait_lower);
}

void file18_lift_wait_lower(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // While the flag is set, both height and count are left alone, so a descent held with 20 steps
    // left goes on with those 20. At count 0 the lift has come down by the same 96.0 and stays
    // there.
    if (flag(rdram, ctx, 326)) return;
    const uint16_t n = counter(rdram, o);
    if (n == 0) return;
    set_counter(rdram, o, static_cast<uint16_t>(n - 1));
    if (const uint32_t c = first_compact(rdram, o, "file18_lift_wait_lower", vram::file18_lift_wait_lower))
        move_y(rdram, c, -2.0f);
}

void file18_floor_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    build(rdram, ctx, o, 6, 0.0f, 200.0f, 404.0f, 4096, "file18_floor_setup", vram::file18_floor_setup,
          arena::floor_object);
    call(rdram, ctx, gv::object_set_collision_shape, o, kRoomKind, 10);
    ac::install(rdram, ctx, o, vram::file18_floor_stage_1);
}

void floor_stage(uint8_t* rdram, vuderu_context* ctx, const FloorStage* row) {
    const uint32_t o = arg0(ctx);
    // The match is exact, not "at least". A floor waiting for stage 2 ignores a stage byte of 3,
    // so whoever writes the byte must let each stage be seen in turn.
    if (load_u8(rdram, arena::stage) != row->stage) return;
    call(rdram, ctx, gv::set_part_animation, o, 0, kRoomKind, row->entry);
    ac::install(rdram, ctx, o, row->next);
}

void file18_floor_stage_4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, arena::stage) != 4) return;
    // Starting the count at 4 gives the fall a short lead: the first five calls count 5 to 9, and
    // their whole-number division by 10 yields no drop.
    set_counter(rdram, o, 4);
    call(rdram, ctx, gv::sound_play_twin, 569);
    ac::install(rdram, ctx, o, vram::file18_floor_fall);
}

// Tips and falls faster in whole steps (c / 10 a frame); ends below -800.0.
void file18_floor_fall(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = static_cast<uint16_t>(counter(rdram, o) + 1);
    set_counter(rdram, o, c);
    const uint32_t s = first_compact(rdram, o, "file18_floor_fall", vram::file18_floor_fall);
    if (s == 0) return;
    store_f32(rdram, s + am::compact::z, load_f32(rdram, s + am::compact::z) + 1.0f);
    // The subtraction wraps in 16 bits: from 0 the first step gives 65408, which is -128 when read
    // as signed. This tilt and the z shift begin at once, before the drop.
    store_u16(rdram, s + 0x10, static_cast<uint16_t>(load_u16(rdram, s + 0x10) - 128));
    // The division is done on integers before the cast, so counts 10 to 19 drop 1.0 a call, 20 to
    // 29 drop 2.0, and so on. From 200.0 the floor reaches -808.0 at count 146, the 142nd call,
    // and is destroyed there.
    move_y(rdram, s, -static_cast<float>(c / 10));
    if (load_f32(rdram, s + am::compact::y) < -800.0f) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_50
