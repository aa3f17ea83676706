/*
 * Turns steps that module routines share into plain calls, either by writing words at set
 * addresses in emulated memory or by loading the emulated registers and stack and calling a
 * routine by its address. All state lives in rdram and ctx, so nothing is kept here between calls.
 * Player requests take two routes: a script request is left in memory as halfwords plus a
 * parameter block, while an action request is a record built on the emulated stack and passed by
 * address. The animation helpers hand over the gathered parts table, so it must hold the parts of
 * the object they are called for.
 */
#include "game/area_modules/area_kit.h"

#include <bit>

#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"
#include "game/field/screen_parts.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"

namespace game::area_modules {

void player_script_request(uint8_t* rdram, uint16_t code) {
    store_u16(rdram, script::kGo, 1);
    store_u16(rdram, script::kCode, code);
}

void player_script_end(uint8_t* rdram) { store_u16(rdram, script::kGo, 2); }

// Address 0 is the marker for "use the immediate", so a row can never name address 0 as its
// source.
float module_float(uint8_t* rdram, ModuleFloat f) { return f.at != 0 ? load_f32(rdram, f.at) : f.value; }
double module_double(uint8_t* rdram, ModuleDouble d) { return d.at != 0 ? load_f64(rdram, d.at) : d.value; }

// The request is raised first and the block filled after it, all within one call. f08 is written
// in any case, from memory or from the row, whereas f04 and the target are left alone when their
// address is 0. The target's x comes from module data but its z from the row itself.
void player_script(uint8_t* rdram, const ScriptRequest& r) {
    const auto f = [&](uint32_t at, float v) { return at != 0 ? load_f32(rdram, at) : v; };
    player_script_request(rdram, r.code);
    if (r.target_x_at != 0) {
        store_f32(rdram, script::kTargetX, load_f32(rdram, r.target_x_at));
        store_f32(rdram, script::kTargetZ, r.target_z);
    }
    store_u32(rdram, script::kBlock + script::animation, r.animation);
    store_u16(rdram, script::kBlock + script::h0c, r.h0c);
    store_u16(rdram, script::kBlock + script::heading, r.heading);
    if (r.f04_at != 0) store_f32(rdram, script::kBlock + script::f04, load_f32(rdram, r.f04_at));
    store_f32(rdram, script::kBlock + script::f08, f(r.f08_at, r.f08));
}

float float_call(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, float f12) {
    ctx->f12.fl = f12;
    call(rdram, ctx, vram);
    return ctx->f0.fl;
}

float float_result(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0) {
    call(rdram, ctx, vram, a0);
    return ctx->f0.fl;
}

// A start value of 2 answers false, false, true. The -1 stored at the end is nonzero, so later
// calls answer false and count on down from there; true does not come again until the halfword has
// wrapped round to 0 or been set anew.
bool countdown_done(uint8_t* rdram, uint32_t at) {
    const auto n = static_cast<int16_t>(load_u16(rdram, at));
    if (n != 0) {
        store_u16(rdram, at, static_cast<uint16_t>(n - 1));
        return false;
    }
    store_u16(rdram, at, 0xFFFF);
    return true;
}

// The first four words travel in registers and the other thirteen on the stack, so their order is
// the callee's argument order. Floats go as their bit patterns, and the two halfwords are
// sign-extended: -1 becomes 0xFFFFFFFF.
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraRow& r) {
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    const auto h = [](int16_t v) { return static_cast<uint32_t>(static_cast<int32_t>(v)); };
    return call_args(rdram, ctx, vram::camera_move_request,
                     {r.site, r.number, owner, r.mode, r.kind, b(r.eye_speed), b(r.eye[0]), b(r.eye[1]), b(r.eye[2]),
                      b(r.look_speed), b(r.look[0]), b(r.look[1]), b(r.look[2]), b(r.extra0), b(r.extra1), h(r.h0),
                      h(r.h1)});
}

// The frame is emulated stack memory that may hold leftovers, so it is cleared before any setter
// runs; fields nobody sets then reach the callee as 0.
ActionRecord::ActionRecord(uint8_t* rdram, vuderu_context* ctx) : rdram_(rdram), ctx_(ctx), frame_(ctx, kBytes) {
    for (uint32_t i = 0; i < kBytes; i += 4) store_u32(rdram_, frame_.addr(i), 0);
}
ActionRecord& ActionRecord::u16(uint32_t offset, uint16_t v) {
    store_u16(rdram_, frame_.addr(offset), v);
    return *this;
}
ActionRecord& ActionRecord::u32(uint32_t offset, uint32_t v) {
    store_u32(rdram_, frame_.addr(offset), v);
    return *this;
}
ActionRecord& ActionRecord::f32(uint32_t offset, float v) { return u32(offset, std::bit_cast<uint32_t>(v)); }
// The callee gets the record's emulated address, so the fields must be set before this call and
// the record must still exist during it.
uint32_t ActionRecord::request(uint16_t code) {
    return call(rdram_, ctx_, field_control::vram::player_request_action, code, frame_.addr(0));
}

uint32_t request_action(uint8_t* rdram, vuderu_context* ctx, const ActionRow& r) {
    ActionRecord rec(rdram, ctx);
    rec.u16(0x00, r.h00).u32(0x04, r.animation).f32(0x08, r.speed);
    if (r.has_0c) rec.u16(0x0C, r.h0c);
    return rec.request(r.code);
}

// One stack copy serves all `count` parts, and the template itself stays unchanged because the
// priority at +4 is replaced only in the copy.
void template_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority, uint32_t count) {
    StackFrame t(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t.addr(i), load_u32(rdram, kPartTemplate + i));
    store_u32(rdram, t.addr(4), priority);
    for (uint32_t n = 0; n < count; ++n) call(rdram, ctx, vram::part_create, object, t.addr(0));
}

uint32_t module_part(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                     uint32_t vram) {
    return field::owned_part(rdram, object, parts, index, routine, vram);
}

uint32_t module_compact(uint8_t* rdram, uint32_t object, uint32_t parts, uint32_t index, const char* routine,
                        uint32_t vram) {
    return field::owned_compact(rdram, object, parts, index, routine, vram);
}

void take_environment_colour(uint8_t* rdram, uint32_t c) {
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x4C + i, load_u8(rdram, kEnvironmentColour + i));
}

// The gathering must follow the creation, or the table would lack the new part.
void create_template_part(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t priority) {
    template_parts(rdram, ctx, object, priority);
    call(rdram, ctx, vram::object_gather_parts, object);
}

// The reference is read afresh on each call and its three words passed by value, so changing the
// 12 bytes during a blend changes what the next step receives.
uint32_t blend_step(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t reference, uint16_t frames) {
    return call_args(rdram, ctx, vram::model_blend_step,
                     {kGatheredParts, load_u32(rdram, object + kModelHeader), load_u32(rdram, reference),
                      load_u32(rdram, reference + 4), load_u32(rdram, reference + 8), frames});
}

uint32_t animate(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    return call(rdram, ctx, vram::model_animate, kGatheredParts, load_u32(rdram, object + kModelHeader)) & 0xFFFF;
}

// Writes through the model header without testing it, so the object must have its model by now.
void start_blend(uint8_t* rdram, uint32_t object) {
    store_u16(rdram, load_u32(rdram, object + kModelHeader) + kBlendCounter, 1);
}

// The call mixes register kinds: x and y go in f12 and f14, the two leading zeros only fill the
// argument places those floats take up, and z follows as a plain word.
void sound_at(uint8_t* rdram, vuderu_context* ctx, const float (&at)[3], uint16_t id, float volume, float distance) {
    ctx->f12.fl = at[0];
    ctx->f14.fl = at[1];
    call_args(rdram, ctx, vram::play_sound_at_position,
              {0, 0, std::bit_cast<uint32_t>(at[2]), id, std::bit_cast<uint32_t>(volume), std::bit_cast<uint32_t>(distance)});
}

namespace {
// A missing part counts as a missing record, so both cases end in the same report and the same 0.
uint32_t part_state(uint8_t* rdram, uint32_t part, const char* routine, uint32_t vram, const char* what) {
    const uint32_t s = part != 0 ? load_u32(rdram, part + kernel::part::state) : 0;
    return present_or_skip(s, routine, vram, what, 0x14) ? s : 0;
}
}  // namespace

uint32_t first_part_state(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    return part_state(rdram, load_u32(rdram, object + kernel::obj::first_part), routine, vram, "the first part's state record");
}

uint32_t player_root_state(uint8_t* rdram, const char* routine, uint32_t vram) {
    return part_state(rdram, load_u32(rdram, gs::at(gs::player_root_part)), routine, vram, "the player's root part state");
}

int32_t thousandths(float v) { return mips::trunc_w(static_cast<double>(v) * 1000.0); }

// Both tests come before the first store, so a missing view leaves the previous snapshot whole.
// The six floats lie in a row from +0x30 of the state record, eye first and then look-at.
void camera_snapshot(uint8_t* rdram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (view == 0) return;
    const uint32_t s = load_u32(rdram, view + 0x2C);
    if (s == 0) return;
    for (uint32_t i = 0; i < 6; ++i)
        store_u32(rdram, kCameraSnapshot + 4 * i, static_cast<uint32_t>(thousandths(load_f32(rdram, s + 0x30 + 4 * i))));
}

// The object gets the counter's value from before the step: with the counter at 0x0105 its byte
// becomes 5 and the counter 0x0106. Only the low byte is kept, so numbers repeat after 256
// objects.
void number_made(uint8_t* rdram, uint32_t made, uint32_t from) {
    const uint16_t serial = load_u16(rdram, gs::at(gs::spawn_count));
    if (made != 0) {
        if (from != 0) store_u16(rdram, made + 0x90, load_u16(rdram, from + 0x72));
        store_u8(rdram, made + 0x35, static_cast<uint8_t>(serial));
    }
    store_u16(rdram, gs::at(gs::spawn_count), static_cast<uint16_t>(serial + 1));
}

void routine_empty(uint8_t*, vuderu_context*) {}

void create_kind_actor(uint8_t* rdram, vuderu_context* ctx, uint32_t object, KindActor a) {
    call_args(rdram, ctx, vram::create_kind_actor_default, {object, a.kind, a.flags, a.side, a.routine});
}

void kind_actor_creator(uint8_t* rdram, vuderu_context* ctx, KindActor a) { create_kind_actor(rdram, ctx, arg0(ctx), a); }

}  // namespace game::area_modules
