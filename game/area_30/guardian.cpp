// The guardian of areas 30-39: its set-up (a part, a kind-247 actor, the
// kind's collision shape turned a quarter) and its update routine, one state
// machine over the state byte. A state's step runs first, then, for the states
// that have it, the frame step: periodic sparks, the close-range trigger, the
// hits of the field's tracked objects with the defeat when the hit points run
// out, and the guardian following its actor.
#include "game/area_30/guardian_states.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_30.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace guardian {

namespace {
// Entries of the actor kind used as the collision shape: the first while the guardian fights, the
// second from its defeat on and on a revisit.
constexpr uint32_t kEntryShape = 2, kEntryDefeated = 3;
constexpr uint16_t kFieldObject = 0x8075, kSecondFieldObject = 0x8074;
constexpr uint32_t kSmokeDivisor1 = 0x8024F030, kSmokeBase1 = 0x8024F038, kSmokeDivisor2 = 0x8024F040,
                   kSmokeBase2 = 0x8024F048, kSparkScale = 0x8024F050;

uint32_t actor_of(uint8_t* rdram, uint32_t o) { return load_u32(rdram, o + mo::actor); }
// Reads the shared list of gathered parts, so it is right only while that list holds the
// guardian's own parts. actor_point restores it for this reason. Unlike first_compact it gives the
// part itself, which the display slot calls take.
uint32_t first_part(uint8_t* rdram, uint32_t o) {
    return am::module_part(rdram, o, am::kGatheredParts, 0, kUpdateName, vram::func_802432CC_1142A8C);
}
// The coordinates are passed as raw 32-bit words, so no float conversion takes place.
void set_actor_position(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, gv::actor_set_position, actor_of(rdram, o), load_u32(rdram, o + mo::x), load_u32(rdram, o + mo::y),
         load_u32(rdram, o + mo::z));
}

// Holds the guardian back until its actor can be used, then picks one of two starts by the defeat
// flag: the fight, through state 11, or the already defeated state 8.
void state_1(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    const uint32_t actor = actor_of(rdram, o);
    // Both conditions must hold. The actor is not asked before count 30, and if it is still not
    // ready the count simply runs on.
    if (c < 30 || call(rdram, ctx, gv::actor_is_ready, actor) == 0) return;
    call(rdram, ctx, gv::actor_set_heading, actor, load_u16(rdram, o + mo::heading));
    if (call(rdram, ctx, gv::event_flag_test, kDefeatFlag) == 0) {
        enter(rdram, o, 11);
        set_actor_position(rdram, ctx, o);
        call(rdram, ctx, gv::actor_command_play, actor, target::first_meeting);
        if (const uint32_t part = first_part(rdram, o)) {
            const uint32_t s = load_u32(rdram, part + kernel::part::compact);
            // The slot receives the addresses of the compact record's coordinates, not their
            // values. The frame step unregisters the same part on defeat.
            call_args(rdram, ctx, gv::display_slot_register, {part, 0, s + am::compact::x, s + am::compact::y, s + am::compact::z});
        }
        return;
    }
    // State 8 has no step of its own and the frame step ignores hits in it, so a guardian that
    // starts here cannot be fought again.
    enter(rdram, o, 8);
    store_u32(rdram, o + mo::shape, call(rdram, ctx, gv::kind_entry_pointer, kActorKind, kEntryDefeated));
    {
        StackFrame frame(ctx, 0x10);
        const uint32_t pose = frame.addr();
        // x and z are taken from the field object that state_7 registers at the defeat. Its y is
        // left out, since it was registered 20 lower than the guardian. Without an answer of 1 the
        // guardian keeps the position it had.
        if (call(rdram, ctx, gv::actor_entry_get_pose, kFieldObject, pose) == 1) {
            store_u32(rdram, o + mo::x, load_u32(rdram, pose));
            store_u32(rdram, o + mo::z, load_u32(rdram, pose + 8));
        }
    }
    set_actor_position(rdram, ctx, o);
    call(rdram, ctx, gv::actor_command_play, actor, target::revisit);
}

// One defeat smoke: the vector's x from r1, its float E from r2 over the pair
// of module doubles.
void smoke(uint8_t* rdram, vuderu_context* ctx, Point g, double dz, float vz, uint32_t divisor, uint32_t base) {
    // r1 is drawn before r2, and both before the particle is made. r1 = 30 gives an x speed of
    // 0.1.
    const int32_t r1 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 40));
    const int32_t r2 = static_cast<int32_t>(call(rdram, ctx, gv::random_number, 100));
    const float e = static_cast<float>(load_f64(rdram, base) + r2 / load_f64(rdram, divisor));
    particle(rdram, ctx, {static_cast<float>(g.x - 7.0), static_cast<float>(g.y + 25.0), static_cast<float>(g.z + dz)},
             {static_cast<float>((r1 - 20) / 100.0), 0.0f, vz}, kWhite, kSmoke, 160, -8, e, 11);
}

// The defeat plays out by count: two smokes a frame from 0 to 14, one sound at 60, and the remains
// at 90. The hit test skips this state, so no further hit can restart it.
void state_7(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint16_t c = tick(rdram, o);
    const Point g = position(rdram, o);
    if (c < 15) {
        smoke(rdram, ctx, g, 12.0, 1.5f, kSmokeDivisor1, kSmokeBase1);
        smoke(rdram, ctx, g, -12.0, -1.5f, kSmokeDivisor2, kSmokeBase2);
    }
    if (c == 60) call(rdram, ctx, gv::sound_play, 7);
    if (c < 90) return;
    // Changing the state here makes everything below run once, because state 8 has no step.
    enter(rdram, o, 8);
    // The call takes x and y in f12 and f14 and z as a bit pattern in the list. Both registers are
    // loaded again before the second call, as the first may have changed them.
    ctx->f12.fl = g.x;
    ctx->f14.fl = static_cast<float>(g.y - 20.0);
    call_args(rdram, ctx, gv::register_field_actor, {0, 0, f32_bits(g.z), 0, kFieldObject, 0, 2});
    ctx->f12.fl = static_cast<float>(g.x - 18.0);
    ctx->f14.fl = g.y;
    call_args(rdram, ctx, gv::register_field_actor, {0, 0, f32_bits(g.z), 0, kSecondFieldObject, 12, 0});
    // Headings run from 1024 to 3064 in steps of 136, which makes 16 children. 3200 itself is
    // excluded.
    for (uint32_t h = 1024; h < 3200; h += 136)
        field_objects::update::attached_child(rdram, ctx, o, {static_cast<float>(g.x + 5.0), g.y, g.z}, {0.0f, 0.0f, 0.0f},
                                              0, h, 0, 32, 2, 0);
    call(rdram, ctx, gv::sound_play_grouped, 54);
    call(rdram, ctx, gv::sound_play_grouped, 61);
}

// Runs after the state's step and reads the state afresh, so it acts on a state entered moments
// before. The order inside matters: triggers and hits first, then the position from the actor,
// then the copies made from that position.
void frame_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint8_t s = load_u8(rdram, o + mo::state);
    // This counter is separate from the state timer and enter() leaves it alone, so the sparks
    // keep their rhythm of one in four frames across state changes.
    if ((load_u16(rdram, o + mo::counter) & 3) == 0 && s != 7 && s != 8 && s != 11) {
        const Point p = actor_point(rdram, ctx, o, 6);
        particle(rdram, ctx, {static_cast<float>(p.x + 4.5), p.y, p.z}, kRed, kRed, 240, -10,
                 load_f32(rdram, kSparkScale), 21);
    }
    uint8_t now = load_u8(rdram, o + mo::state);
    // Only these three states can be broken off by the close strike; the others in the cycle run
    // to their end.
    if (now == 9 || now == 13 || now == 14) {
        Point player{};
        // Only x is compared: with the guardian at x = -250 the strike starts once the player's x
        // is -215 or less.
        if (player_at(rdram, player, kUpdateName, vram::func_802432CC_1142A8C) &&
            player.x <= load_f32(rdram, o + mo::x) + 35.0) {
            enter(rdram, o, 18);
            command(rdram, ctx, o, target::close, 10);
            sound_at(rdram, ctx, position(rdram, o), 0x180);
        }
    }
    const uint32_t t = call(rdram, ctx, field::vram::object_offset_point, o);
    // Read again because the trigger above may have just entered state 18. A last hit on the same
    // frame then replaces that strike with the defeat.
    now = load_u8(rdram, o + mo::state);
    if (t != 0 && now != 7 && now != 8) {
        call(rdram, ctx, gv::sound_play, 0x3A9);
        field_objects::update::effect(rdram, ctx, {load_f32(rdram, t + 0x90), load_f32(rdram, t + 0x94), load_f32(rdram, t + 0x98)},
                                      17);
        // Leaving states 7 and 8 out of the test also protects this byte: another hit after it
        // reached 0 would wrap it to 255.
        const uint8_t hp = static_cast<uint8_t>(load_u8(rdram, o + mo::hit_points) - 1);
        store_u8(rdram, o + mo::hit_points, hp);
        if (hp == 0) {
            enter(rdram, o, 7);
            command(rdram, ctx, o, target::defeat, 30);
            sound_at(rdram, ctx, position(rdram, o), 0x17D);
            // The flag has two readers: the flag barrier starts to fade out on it, and state_1
            // takes the revisit path when the guardian is set up again.
            call(rdram, ctx, gv::event_flag_set, kDefeatFlag);
            store_u32(rdram, o + mo::shape, call(rdram, ctx, gv::kind_entry_pointer, kActorKind, kEntryDefeated));
            if (const uint32_t part = first_part(rdram, o)) call(rdram, ctx, gv::display_slot_unregister, part);
        }
        // Released last, since its position is needed for the effect above. A counted object is
        // released on the frame it hits.
        call(rdram, ctx, field::vram::field_tracked_object_release, t);
    }
    {
        StackFrame frame(ctx, 0x10);
        const uint32_t at = frame.addr();
        // The actor leads and the guardian follows. If the actor gives no position, the last one
        // stays and the copies below repeat it.
        if (call(rdram, ctx, gv::actor_get_position, actor_of(rdram, o), at) == 1)
            for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + mo::x + k, load_u32(rdram, at + k));
    }
    store_u32(rdram, kGuardianX, load_u32(rdram, o + mo::x));
    if (const uint32_t c = first_compact(rdram, o, kUpdateName, vram::func_802432CC_1142A8C)) {
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, c + am::compact::x + k, load_u32(rdram, o + mo::x + k));
        for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, c + 0x10 + k, load_u16(rdram, o + mo::pitch + k));
    }
    // The collision shape is moved after the position is refreshed, so that it matches the drawn
    // part on the same frame.
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + mo::shape_x + k, load_u32(rdram, o + mo::x + k));
    for (uint32_t k = 0; k < 6; k += 2) store_u16(rdram, o + mo::shape_angles + k, load_u16(rdram, o + mo::pitch + k));
    // Advanced at the very end, so a whole frame sees one value. It stands still in state 1, which
    // has no frame step.
    store_u16(rdram, o + mo::counter, static_cast<uint16_t>(load_u16(rdram, o + mo::counter) + 1));
}

}  // namespace

// Indexed by the state byte, so the order of the rows is fixed. A null step leaves just the frame
// step; states 0 and 1 do without that, state 1 because the actor is not yet ready or placed.
const StateRow kDispatch[kStates] = {
    {nullptr, false},  {state_1, false},  {nullptr, true},   {nullptr, true},   {nullptr, true},
    {nullptr, true},   {nullptr, true},   {state_7, true},   {nullptr, true},   {state_9, true},
    {nullptr, true},   {state_11, true},  {state_12, true},  {state_13, true},  {state_14, true},
    {state_15, true},  {state_16, true},  {state_17, true},  {state_18, true},
};

// A state byte of 19 or more never indexes the table; it is treated as a state without a step but
// with the frame step.
StateRow dispatch_row(uint8_t state) { return state < kStates ? kDispatch[state] : StateRow{nullptr, true}; }

Point position(uint8_t* rdram, uint32_t o) { return field_objects::update::position(rdram, o); }

// Returns the count from before the increment, so a state's first run sees 0.
uint16_t tick(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + mo::timer);
    store_u16(rdram, o + mo::timer, static_cast<uint16_t>(c + 1));
    return c;
}

// Resets the timer with the state. Steps that count must tick before they call this, or the next
// state would start at 1 and miss its frame 0.
void enter(uint8_t* rdram, uint32_t o, uint8_t state) {
    store_u8(rdram, o + mo::state, state);
    store_u16(rdram, o + mo::timer, 0);
}

void command(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t target, uint32_t frames) {
    call(rdram, ctx, gv::actor_command_3, actor_of(rdram, o), target, frames);
}

// Finding a point of the actor's model overwrites the shared parts list with the actor's parts.
// The guardian's own are gathered again before returning, because first_part and first_compact
// read that list later in the frame.
Point actor_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n) {
    const uint32_t actor = actor_of(rdram, o);
    StackFrame frame(ctx, 0x10);
    const uint32_t out = frame.addr();
    call(rdram, ctx, gv::object_gather_parts, actor);
    call(rdram, ctx, gv::model_point_world_position, out, am::kGatheredParts, load_u32(rdram, actor + am::kModelHeader), n);
    call(rdram, ctx, gv::object_gather_parts, o);
    return {load_f32(rdram, out), load_f32(rdram, out + 4), load_f32(rdram, out + 8)};
}

void particle(uint8_t* rdram, vuderu_context* ctx, Point p, Point v, const uint8_t (&a)[3], const uint8_t (&b)[3],
              uint8_t c, int32_t d, float e, uint8_t type) {
    // The 0.0f after the velocity is the slot the emitters use for gravity, so the guardian's
    // particles fly straight.
    effect::ParamParticle q{p.x, p.y, p.z, v.x, v.y, v.z, 0.0f, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, c, d, e, type, 0};
    effect::spawn_param_particle(rdram, ctx, q);
}

void particle(uint8_t* rdram, vuderu_context* ctx, Point p, const uint8_t (&a)[3], const uint8_t (&b)[3], uint8_t c,
              int32_t d, float e, uint8_t type) {
    particle(rdram, ctx, p, {0.0f, 0.0f, 0.0f}, a, b, c, d, e, type);
}

}  // namespace guardian

// The guardian's set-up (its kind's set-up routine): one part, the kind-247
// actor with its release armed, state 1, the collision shape (entry 2) at its
// position turned a quarter.
void actor_shape_object_init(uint8_t* rdram, vuderu_context* ctx) {
    namespace mo = guardian::mo;
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t actor = call(rdram, ctx, gv::actor_spawn, guardian::kActorKind);
    store_u32(rdram, o + mo::actor, actor);
    // The actor is tied to the guardian for release only if the spawn gave one; a failed spawn
    // leaves 0 in the field.
    if (actor != 0) call(rdram, ctx, gv::actor_attach_release, actor, o);
    // The same bit the flag barrier sets and clears to switch its collision shape.
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x800);
    store_u8(rdram, o + mo::state, 1);
    store_u16(rdram, o + mo::timer, 0);
    store_u16(rdram, o + mo::counter, 0);
    store_u16(rdram, o + mo::pitch, 0);
    // A quarter of the 0x2000 units in a turn. state_1 hands the same value to the actor as its
    // heading.
    store_u16(rdram, o + mo::heading, 0x800);
    store_u16(rdram, o + mo::roll, 0);
    // With the velocity at zero, the framework's move after each update leaves the guardian where
    // its actor put it.
    for (uint32_t k = 0; k < 12; k += 4) store_f32(rdram, o + mo::vx + k, 0.0f);
    store_u32(rdram, o + mo::shape, call(rdram, ctx, gv::kind_entry_pointer, guardian::kActorKind, guardian::kEntryShape));
    store_u16(rdram, o + mo::shape_angles, 0);
    store_u16(rdram, o + mo::shape_angles + 4, 0);
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + mo::shape_x + k, load_u32(rdram, o + mo::x + k));
    store_u16(rdram, o + mo::shape_angles + 2, load_u16(rdram, o + mo::heading));
}

// The guardian's update: its state's step, then the frame step where its row
// has one; v0 1 always (the framework keeps it).
void func_802432CC_1142A8C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The row is chosen before the step runs. When state_1 enters 11, the frame step therefore
    // waits until the next update, although 11 has one.
    const guardian::StateRow row = guardian::dispatch_row(load_u8(rdram, o + guardian::mo::state));
    if (row.step != nullptr) row.step(rdram, ctx, o);
    if (row.frame_step) guardian::frame_step(rdram, ctx, o);
    set_v0(ctx, 1);
}

}  // namespace game::area_30
