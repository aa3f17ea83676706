// The creature event's set-up (its parts by the copy's table), the colour
// pulse and part animation the states call every frame, what the states
// share, and the two effect spawners all four copies use.
#include <bit>

#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

// Address 0 means a plain constant, so {at 0, v 43.0} gives 43.0. Otherwise the value is read from
// memory, and the single flag has to match the width stored there: four bytes widened to double,
// or eight read as they are.
double num(uint8_t* rdram, const Num& n) {
    if (n.at == 0) return n.v;
    return n.single ? static_cast<double>(load_f32(rdram, n.at)) : load_f64(rdram, n.at);
}

namespace creature {

// Returns the count before the step, so the first call after restart gives 0. A state must call it
// once per frame, because each call moves the counter on; after 65535 it wraps to 0.
uint16_t count(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    return c;
}

// Gives 0 when the part is not there, which callers must test. The index refers to the shared
// table of gathered parts, so that table has to hold this object's parts at the time.
uint32_t compact(uint8_t* rdram, uint32_t o, uint32_t i, const CreatureEvent* e, uint32_t routine) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, e->name, routine);
}

// Writes the part's own visible byte, not the record that compact returns; a missing part is
// skipped.
void show(uint8_t* rdram, uint32_t o, uint32_t i, bool shown, const CreatureEvent* e, uint32_t routine) {
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, e->name, routine))
        store_u8(rdram, p + kernel::part::visible, shown ? 1 : 0);
}

void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) { call(rdram, ctx, gv::object_set_state, o, state); }

// The counter is cleared so that the next state's first count is 0. Plain next leaves it running,
// which suits states that don't read it.
void restart(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    store_u16(rdram, o + kCounter, 0);
    next(rdram, ctx, o, state);
}

// Goes through the address in the copy's table, so each copy runs its own routine; animate works
// the same way.
void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const CreatureEvent* e) {
    call(rdram, ctx, e->at.colour_pulse, o, am::kGatheredParts);
}
void animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const CreatureEvent* e) {
    call(rdram, ctx, e->at.animate_parts, o, am::kGatheredParts);
}

// Uses mode 1 with both speeds at zero. The 35.0 is the same value approach passes, so a shot set
// here and then moved by approach keeps it.
void camera(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t text, uint16_t number, uint32_t a3,
            const float (&eye)[3], const float (&look)[3]) {
    const am::CameraRow row{text, number, a3, 1, 0.0f, {eye[0], eye[1], eye[2]}, 0.0f, {look[0], look[1], look[2]},
                            0.0f, 35.0f, -1, -1};
    am::camera_request(rdram, ctx, o, row);  // a refused request leaves the camera where it is
}

// The floats travel as raw bits in integer argument words. The step's result is handed back for
// the caller to judge.
uint32_t approach(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const float (&eye)[3], const float (&look)[3],
                  float k) {
    return call_args(rdram, ctx, fcv::camera_approach_step,
                     {o, f32_bits(eye[0]), f32_bits(eye[1]), f32_bits(eye[2]), f32_bits(look[0]), f32_bits(look[1]),
                      f32_bits(look[2]), f32_bits(k), f32_bits(35.0f)});
}

// The cast through a signed type keeps a negative turn negative in the 32-bit argument: -8 is
// passed as 0xFFFFFFF8.
void orbit(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Orbit& r) {
    call(rdram, ctx, fcv::camera_orbit, o, f32_bits(r.dy), f32_bits(r.dr),
         static_cast<uint32_t>(static_cast<int32_t>(r.da)));
}

void particle(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, float vx, float vy, float vz,
              uint8_t type) {
    // The calling convention takes the first two floats in f12 and f14, so the first two argument
    // words below are zero fillers and z is the third. The registers are set right before the call
    // because any other call may overwrite them.
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4,
              {0, 0, f32_bits(z), f32_bits(vx), f32_bits(vy), f32_bits(vz), type});
}

float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_sin, a & 0xFFFF); }
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_cos, a & 0xFFFF); }
uint32_t random(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::random_number, n); }
bool flag(uint8_t* rdram, vuderu_context* ctx, uint16_t n) { return call(rdram, ctx, gv::event_flag_test, n) != 0; }
// Without a player every field is zero, so a caller has to test root to tell that from a player
// standing at the origin.
PlayerPose player_pose(uint8_t* rdram, const char* name, uint32_t routine) {
    PlayerPose p{am::player_root_state(rdram, name, routine), 0.0f, 0.0f, 0.0f, 0};
    if (p.root != 0) {
        p.x = load_f32(rdram, p.root + 4), p.y = load_f32(rdram, p.root + 8), p.z = load_f32(rdram, p.root + 12);
        p.h = load_u16(rdram, p.root + 0x12);
    }
    return p;
}
// Returns 0 when there is no view part, so the state word is not read through a null address.
uint32_t camera_slot(uint8_t* rdram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    return view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
}
void take_field(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
}

}  // namespace creature
namespace ce = creature;

namespace {
void set_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, const EventPart& p, const char* name,
              uint32_t routine);
}

// Works in two passes, because set_part finds its part by index in the gathered table, which
// object_gather_parts fills only after the parts are created. Row i goes to gathered index i, so
// the order of the rows matters.
void creature::build_parts(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const EventPart* parts, uint32_t n,
                           const char* name, uint32_t routine) {
    {
        // part_create takes an address in emulated memory, so the 16-byte template is copied to a
        // stack frame there. Only the word at offset 4 changes from part to part.
        StackFrame t(ctx, 16);
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, t.addr(i), load_u32(rdram, am::kPartTemplate + i));
        for (uint32_t i = 0; i < n; ++i) {
            store_u32(rdram, t.addr(4), parts[i].priority);
            call(rdram, ctx, gv::part_create, o, t.addr(0));  // not tested: a missing part is skipped below
        }
    }
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < n; ++i) set_part(rdram, ctx, o, i, parts[i], name, routine);
}

namespace {
void set_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, const EventPart& p, const char* name,
              uint32_t routine) {
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, i, name, routine);
    if (c == 0) return;
    call(rdram, ctx, gv::set_part_animation, o, i, p.kind, p.entry);
    // An asset kind of 0 leaves the word at +0x40 as it was.
    if (p.asset_kind != 0) call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, p.asset_kind, p.asset_entry);
    // The bits are added to those already present, so existing flags survive.
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | p.render);
    store_u32(rdram, c + 0x30, p.list | 0x40000000u);
    // Bits 0, 1 and 2 stand for x, y and z: a mask of 5 writes x and z and keeps the part's own y.
    for (uint32_t k = 0; k < 3; ++k)
        if ((p.position_mask >> k) & 1) store_f32(rdram, c + 0x04 + 4 * k, p.position[k]);
    if (p.set_angle) store_u16(rdram, c + 0x12, p.angle);
    if (p.set_scale)
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, p.scale);
    if (p.c1 == Colour::alpha) store_u8(rdram, c + 0x4B, p.colour1[3]);
    if (p.c1 == Colour::all)
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, p.colour1[k]);
    if (p.c2 == Colour::env) am::take_environment_colour(rdram, c);
    if (p.c2 == Colour::all)
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x4C + k, p.colour2[k]);
    if (p.visible != Shown::keep)
        if (const uint32_t part = am::module_part(rdram, o, am::kGatheredParts, i, name, routine))
            store_u8(rdram, part + kernel::part::visible, p.visible == Shown::shown ? 1 : 0);
}

// Truncates to a 32-bit integer first and then keeps the low byte, so results wrap instead of
// clamping: 300.7 gives 44 and -1.5 gives 255. Converting an out-of-range double straight to a
// byte would be undefined in C++.
uint8_t byte_of(double v) { return static_cast<uint8_t>(mips::trunc_w(v)); }
}  // namespace

// The parts come first because the later states look them up by index. The two animation counters
// start at 0, and the phase and alpha step are set only for copies whose table asks for them.
void creature_event_init(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    ce::build_parts(rdram, ctx, o, e->parts, e->part_count, e->name, e->at.init);
    store_u16(rdram, o + ce::kUp, 0);
    store_u16(rdram, o + ce::kDown, 0);
    if (e->pulse_step) {
        store_u16(rdram, o + ce::kPhase, 0);
        store_u16(rdram, o + ce::kPulseStep, 1);
    }
    // This replaces the whole flags word, so any bit set earlier is dropped.
    store_u32(rdram, o + am::obj::flags, ce::kCollisionBit);
    store_u32(rdram, o + ce::kShape, call(rdram, ctx, gv::kind_entry_pointer, ce::kAssetKind, e->entry));
    call(rdram, ctx, gv::object_set_freezable, o);
    ce::next(rdram, ctx, o, e->at.wait_trigger);
}

// Writes two bytes of the shared game state, not the parts. Each is m * cos + n, with steps of 100
// and 110 units per call, so a turn of 8192 takes about 82 calls for one and 74 for the other and
// the two slide against each other.
void creature_event_colour_pulse(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx);
    const uint16_t k = load_u16(rdram, o + ce::kPhase);
    store_u16(rdram, o + ce::kPhase, static_cast<uint16_t>(k + 1));
    // The 16-bit phase may wrap freely: 65536 * 100 is a multiple of 8192, so the angle runs on
    // without a jump. The same holds for 110 below.
    const double c1 = ce::cos_of(rdram, ctx, (100u * k) % 8192u);
    store_u8(rdram, gs::at(e->q1), byte_of(num(rdram, e->m1) * c1 + num(rdram, e->n1)));
    const double c2 = ce::cos_of(rdram, ctx, (110u * k) % 8192u);
    store_u8(rdram, gs::at(e->q2), byte_of(num(rdram, e->m2) * c2 + num(rdram, e->n2)));
}

void creature_event_animate_parts(uint8_t* rdram, vuderu_context* ctx, const CreatureEvent* e) {
    const uint32_t o = arg0(ctx), at = e->at.animate_parts;
    // down mirrors up in 16 bits: they start at 0 and 0, then hold 1 and 65535, then 2 and 65534.
    const uint16_t up = load_u16(rdram, o + ce::kUp), down = load_u16(rdram, o + ce::kDown);
    const auto part = [&](uint32_t i) { return ce::compact(rdram, o, i, e, at); };
    switch (e->animation) {
    case PartAnimation::a:
        if (const uint32_t c = part(4)) {
            // The mask keeps the angle within one turn of 8192 when the subtraction goes below
            // zero: 10 - 54 becomes 8148.
            store_u16(rdram, c + 0x12, static_cast<uint16_t>((load_u16(rdram, c + 0x12) - 54) & 0x1FFF));
            const int16_t step = static_cast<int16_t>(load_u16(rdram, o + ce::kPulseStep));
            const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + step);
            store_u8(rdram, c + 0x4B, alpha);
            // With a step of 1 the alpha swings between 36 and 154: at 154 the step turns to -1,
            // at 36 back to 1. The part must start from 36 to 153, since further out the step
            // would flip on each call.
            if (alpha >= 154 || alpha < 37) store_u16(rdram, o + ce::kPulseStep, static_cast<uint16_t>(-step));
        }
        break;
    case PartAnimation::b: {
        const double k = num(rdram, e->k_b);
        if (const uint32_t c = part(3)) store_u8(rdram, c + 0x4D, byte_of(k * down));
        if (const uint32_t c = part(4)) store_u8(rdram, c + 0x4D, byte_of(k * up));
        if (const uint32_t c = part(5)) store_u8(rdram, c + 0x4C, byte_of(k * up));
        break;
    }
    case PartAnimation::c:
        if (part(5) != 0) {
            // One table entry is held for 15 calls and the five repeat after 75: up = 47 gives
            // entry 3, at byte offset 6.
            call(rdram, ctx, gv::set_part_animation, o, 5, ce::kAssetKind, load_u16(rdram, e->c_table + 2 * ((up / 15) % 5)));
            // Shown at remainder 0 and hidden again at remainder 1, so the part flashes for one
            // call in 15.
            if (up % 15 == 1) ce::show(rdram, o, 5, false, e, at);
            if (up % 15 == 0) ce::show(rdram, o, 5, true, e, at);
        }
        if (const uint32_t c = part(4)) store_u8(rdram, c + 0x4C, static_cast<uint8_t>(load_u8(rdram, c + 0x4C) + 2));
        break;
    case PartAnimation::d:
        if (const uint32_t c = part(4)) store_u8(rdram, c + 0x4C, byte_of(0.5 * up));
        // Only the low byte counts, which makes a falling ramp: down = 65535 gives 32767, stored
        // as 255, and 65533 gives 32766, stored as 254.
        if (const uint32_t c = part(5)) store_u8(rdram, c + 0x4C, byte_of(0.5 * down));
        break;
    }
    // Both counters move even when a part was missing, so the animation stays in step with the
    // calls.
    store_u16(rdram, o + ce::kUp, static_cast<uint16_t>(up + 1));
    store_u16(rdram, o + ce::kDown, static_cast<uint16_t>(down - 1));
}

namespace {
constexpr uint32_t kOwnerWord = 0x801BBC2C;  // read by the class spawner for class 5 only
constexpr uint32_t kEffectClass = 3;
constexpr uint32_t kPartEffect = 0x80258DB8, kPointEffect = 0x80258DA4;
// Passes the five template words between the owner word and the class. The result is the new
// object, or 0, which both callers test before writing to it.
uint32_t spawn_effect(uint8_t* rdram, vuderu_context* ctx, uint32_t tmpl) {
    uint32_t t[5];
    for (uint32_t i = 0; i < 5; ++i) t[i] = load_u32(rdram, tmpl + 4 * i);
    return call_args(rdram, ctx, gv::spawn_object_in_class,
                     {load_u32(rdram, kOwnerWord), t[0], t[1], t[2], t[3], t[4], kEffectClass});
}
}  // namespace

// a0 actor, a1 point number: an attached emitter on that point (+0x90 the
// number, +0x94 the actor).
void spawn_actor_part_effect(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), point = arg1(ctx) & 0xFF;
    // attached_emitter_run reads these two fields back on every call.
    if (const uint32_t o = spawn_effect(rdram, ctx, kPartEffect)) {
        store_u8(rdram, o + 0x90, static_cast<uint8_t>(point));
        store_u32(rdram, o + 0x94, actor);
    }
}

// f12 x, f14 y, a2 z (float bits): a flicker model at that point (+0x90..+0x98).
void spawn_point_effect(uint8_t* rdram, vuderu_context* ctx) {
    // The registers are read before the spawn, since that call may overwrite them. The bits are
    // kept raw, and flicker_model_init later copies them unchanged into the part's position.
    const uint32_t at[3] = {std::bit_cast<uint32_t>(ctx->f12.fl), std::bit_cast<uint32_t>(ctx->f14.fl), arg2(ctx)};
    if (const uint32_t o = spawn_effect(rdram, ctx, kPointEffect))
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + 0x90 + 4 * i, at[i]);
}

}  // namespace game::area_40
