// The actors' per-frame chains: frame sequences, gravity and velocity, the
// floor's carry, probe points and the collision step, the fade and the actor
// record, each chain with the encounter phases in which it keeps running; the
// velocity request by code, the platform carry of the player side's actor and
// the pause of an object's routines by group.
#include "game/records/game_state.h"
#include "game/state/actor_chains.h"
#include "game/state/collision_probes.h"
#include "game/state/object_parts.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game {

using namespace actor_chains;

namespace {
using gs::at;

constexpr uint32_t kPausedBit = 0x00800000;
constexpr uint32_t kWaitingForResources = 0x10;  // player state bit
constexpr uint32_t kPlatformAction = 40;

bool waiting_for_resources(uint8_t* rdram) { return (load_u16(rdram, at(gs::player_state_bits)) & kWaitingForResources) != 0; }

// The encounter gate: false (stop) during an encounter whose phase is not in the set.
bool gate_open(uint8_t* rdram, vuderu_context* ctx, uint16_t phases) {
    if (call(rdram, ctx, vram::get_encounter_flag) != 1) return true;
    const uint32_t phase = load_u8(rdram, at(gs::encounter_phase));
    return phase < 16 && ((phases >> phase) & 1) != 0;
}

}  // namespace

// The full per-frame update of a field actor.
void actor_field_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (load_u32(rdram, object + 0x24) == 0) return;
    call(rdram, ctx, vram::model_animation_step, object);
    if (waiting_for_resources(rdram)) return;
    call(rdram, ctx, vram::encounter_pair_update, object, parts);
    call(rdram, ctx, vram::object_velocity_request_step, object);
    call(rdram, ctx, vram::object_fall_step, object);
    call(rdram, ctx, vram::object_apply_velocity, object);
    call(rdram, ctx, vram::object_carry_step, object);
    call(rdram, ctx, vram::player_platform_carry, object);
    const uint32_t p = player_state(rdram, GAME_REPORT_NAME(actor_field_update));
    if (p != 0) {
        ctx->f12.fl = load_f32(rdram, p + 4);
        ctx->f14.fl = load_f32(rdram, p + 8);
        if (call(rdram, ctx, vram::point_hit_test, 0, 0, load_u32(rdram, p + 0xC)) != 0)
            for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, p + 4 + 4 * i, load_u32(rdram, at(gs::query_resolved) + 4 * i));
    }
    call(rdram, ctx, kBuildCollisionProbes, object, 1);
    call(rdram, ctx, kFieldCollisionStep, object);
    if (!gate_open(rdram, ctx, kPhasesFieldUpdate)) return;
    call(rdram, ctx, vram::actor_fade_step, object, parts);
}

// Routine A of the area modules' actors.
void actor_routine_a(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (load_u32(rdram, object + 0x24) == 0) return;
    call(rdram, ctx, vram::actor_point_positions, parts, load_u32(rdram, object + 0x5C));
    if (!gate_open(rdram, ctx, kPhasesRoutineA)) return;
    call(rdram, ctx, vram::collision_shape_follow_part, object);
    call(rdram, ctx, vram::object_pause_by_group, object);
    call(rdram, ctx, vram::actor_face_tick, object);
    call(rdram, ctx, kActorRecordUpdate, object, load_u32(rdram, object + 0x5C));
}

// Routine C of the same actors.
void actor_routine_c(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (load_u32(rdram, object + 0x24) == 0) return;
    call(rdram, ctx, vram::encounter_pair_update, object, parts);
    if (!gate_open(rdram, ctx, kPhasesRoutineC)) return;
    call(rdram, ctx, vram::object_gravity_step, object);
    call(rdram, ctx, vram::object_apply_velocity, object);
    call(rdram, ctx, vram::object_carry_step, object);
    call(rdram, ctx, vram::object_build_probe_points, object, 1);
    call(rdram, ctx, vram::object_collision_step, object);
    call(rdram, ctx, vram::model_animation_step, object);
    call(rdram, ctx, vram::actor_fade_step, object, parts);
}

// Motion and collision without the encounter checks.
void actor_motion_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, object + 0x24) == 0) return;
    call(rdram, ctx, vram::model_animation_step, object);
    call(rdram, ctx, vram::object_gravity_step, object);
    call(rdram, ctx, vram::object_apply_velocity, object);
    call(rdram, ctx, vram::object_carry_step, object);
    call(rdram, ctx, vram::object_build_probe_points, object, 1);
    call(rdram, ctx, vram::object_collision_step, object);
}

// Group pause, the field's probes, the support vector between the attachment
// points of part 6, and the actor's face and record.
void actor_support_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, vram::object_pause_by_group, object);
    if (!waiting_for_resources(rdram)) call(rdram, ctx, kBuildCollisionProbes, object, 0);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, at(kSupportVector) + 4 * i, 0.0f);
    if (load_u8(rdram, at(gs::support_switch)) == 0) return;
    const uint32_t slot = load_u32(rdram, object + 0x5C);
    call(rdram, ctx, vram::actor_point_positions, parts, slot);
    const uint32_t mode = load_u8(rdram, slot + 0x74);
    if (load_u8(rdram, load_u32(rdram, parts) + 0x22) != 0 && (mode == 0 || mode == 2)) {
        const uint32_t rec = load_u32(rdram, load_u32(rdram, parts + 4 * 6) + 0x2C);
        for (uint32_t i = 0; i < 3; ++i) {
            const float sum = load_f32(rdram, rec + 0x98 + 4 * i) + load_f32(rdram, rec + 0xA4 + 4 * i);
            store_f32(rdram, at(kSupportVector) + 4 * i, static_cast<float>(0.5 * static_cast<double>(sum)));
        }
    }
    call(rdram, ctx, vram::actor_face_tick, object);
    call(rdram, ctx, kActorRecordUpdate, object, slot);
}

void object_pause_and_save(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::object_pause_by_group, object);
    call(rdram, ctx, vram::collision_shape_follow_part, object);
}

// a0 object, a1 parts: the encounter's side updates, while both sides are ready.
void encounter_pair_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    if (load_u8(rdram, load_u32(rdram, object + 0x5C) + 0x74) == 4) return;
    if (call(rdram, ctx, vram::get_encounter_flag) != 1) return;
    const uint32_t phase = load_u8(rdram, at(gs::encounter_phase));
    if (phase < 1 || phase > 13) return;
    const uint32_t words[] = {gs::player_object, gs::player_root_part, gs::other_object, kOtherRootPart};
    for (uint32_t w : words)
        if (load_u32(rdram, at(w)) == 0) return;
    if (load_u8(rdram, load_u32(rdram, at(gs::player_object)) + 0x63) == 0) return;
    if (load_u8(rdram, load_u32(rdram, at(gs::other_object)) + 0x63) == 0) return;
    call(rdram, ctx, kEncounterSideUpdate, object, parts);
    call(rdram, ctx, kEncounterFieldUpdate, object, parts);
}

// a0 object: the velocity that request code +0x3F asks for, along the
// player's heading; the code is cleared.
void object_velocity_request_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t code = load_u8(rdram, object + 0x3F);
    const uint32_t vx = object + 0x40, vy = object + 0x44, vz = object + 0x48;
    const uint32_t p = code >= 1 && code <= 11 ? player_state(rdram, GAME_REPORT_NAME(object_velocity_request_step)) : 0;
    if (p != 0) {
        uint32_t h = static_cast<uint32_t>(load_s16(rdram, p + 0x12));
        if (code == 9) h += static_cast<uint32_t>(load_u16(rdram, at(gs::field_sub_mode))) * 2048;
        const auto sin = [&] { call(rdram, ctx, vram::angle_sin, h); return static_cast<double>(ctx->f0.fl); };
        const auto cos = [&] { call(rdram, ctx, vram::angle_cos, h); return static_cast<double>(ctx->f0.fl); };
        const auto put = [&](uint32_t a, double v) { store_f32(rdram, a, static_cast<float>(v)); };
        const auto constant = [&](uint32_t a) { return load_f64(rdram, a); };
        switch (code) {
            case 1: put(vx, sin()); store_u32(rdram, vy, load_u32(rdram, kVelocityFloats[0])); put(vz, cos()); break;
            case 2: put(vx, 0.0); store_u32(rdram, vy, load_u32(rdram, kVelocityFloats[1])); put(vz, 0.0); break;
            case 3: put(vx, 0.0); put(vy, 3.0); put(vz, 0.0); break;
            case 4: put(vx, 2.5 * sin()); put(vy, 2.5); put(vz, 2.5 * cos()); break;
            case 5: put(vx, constant(kVelocityDoubles[0]) * sin()); put(vz, constant(kVelocityDoubles[1]) * cos()); break;
            case 6: put(vx, sin()); put(vz, cos()); break;
            case 7: put(vy, static_cast<double>(load_f32(rdram, vy)) + 2.0); break;
            case 8: put(vx, constant(kVelocityDoubles[2]) * sin()); put(vz, constant(kVelocityDoubles[3]) * cos()); break;
            case 9: put(vx, 2.0 * sin()); put(vy, 2.0); put(vz, 2.0 * cos()); break;
            case 10:
                put(vx, constant(kVelocityDoubles[4]) * sin());
                store_u32(rdram, vy, load_u32(rdram, kVelocityFloats[2]));
                put(vz, constant(kVelocityDoubles[5]) * cos());
                break;
            case 11: put(vx, 0.5 * sin()); put(vy, 2.5); put(vz, 0.5 * cos()); break;
            default: break;
        }
    }
    store_u8(rdram, object + 0x3F, 0);
}

// a0 object: the player side's actor rides its platform while the field says
// the player stands on one.
void player_platform_carry(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (object != load_u32(rdram, at(gs::player_object))) return;
    if (call(rdram, ctx, kFieldPlayerAction) != kPlatformAction) return;
    const uint32_t state = root_state(rdram, object, GAME_REPORT_NAME(player_platform_carry));
    if (state == 0) return;
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, state + 4 + 4 * i,
                  load_f32(rdram, state + 4 + 4 * i) + load_f32(rdram, at(kPlatformMotion) + 4 * i));
}

// a0 object: paused (routine C off, the pause routine as its state) while its
// group is masked, else resumed with the floor's carry cleared.
void object_pause_by_group(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u16(rdram, at(kPauseCalls), static_cast<uint16_t>(load_u16(rdram, at(kPauseCalls)) + 1));
    const uint32_t mask = load_u16(rdram, at(gs::pause_mask));
    if ((load_u32(rdram, object + 0x2C) & 0x8000) != 0 && mask != 0 && (mask & load_u16(rdram, object + 0x72)) != 0) {
        store_u32(rdram, object + 0x20, load_u32(rdram, object + 0x20) | kPausedBit);
        store_u32(rdram, object + 0x1C, load_u32(rdram, object + 0x8C));
        return;
    }
    if (load_u32(rdram, object + 0x24) == 0) return;
    store_u32(rdram, object + 0x1C, load_u32(rdram, object + 0x1C) & ~kPausedBit);
    store_u32(rdram, object + 0x20, load_u32(rdram, object + 0x20) & ~kPausedBit);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, probes::kCarry + 4 * i, 0.0f);
}

}  // namespace game
