// The listed objects' door routines (table D of the game data): the six doors
// share one phase machine (open the leaves, wait while the player goes
// through, close them again or put them back), their leaves, movements and
// phase-2 wait being the row's parameters; the four-leaf lift door that hands
// over to the lift through the lift state byte; the event camera's wait and the
// phase-4 setter.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/kernel_records.h"
#include "game/shared/listed_objects.h"
#include "game/shared/shared_forms.h"
#include "game/support/mips_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game {

namespace {
using namespace listed;

constexpr const char* kDoorName = "door routine";

// The part that a leaf moves: the root part (kRootLeaf) or entry i of the parts.
uint32_t leaf_state(uint8_t* rdram, uint32_t object, uint32_t parts, uint8_t part) {
    const uint32_t p = part == kRootLeaf ? load_u32(rdram, object + 0x24) : load_u32(rdram, parts + 4 * part);
    const uint32_t state = p != 0 ? part_state_record(rdram, p) : 0;
    if (state == 0) game_report("%s: object 0x%08X has no leaf part %u", kDoorName, object, part);
    return state;
}

int32_t heading(uint8_t* rdram, uint32_t object) {
    const uint32_t state = root(rdram, object, kDoorName);
    return state != 0 ? load_s16(rdram, state + 0x12) : 0;
}

// Moves a leaf by `by` units along (+1) or back (-1) the door (x += cos h, z -=
// sin h), or up (0); double precision, stored as floats.
void move_leaf(uint8_t* rdram, vuderu_context* ctx, uint32_t state, int32_t sense, double by, int32_t h) {
    if (state == 0) return;
    if (sense == 0) {
        store_f32(rdram, state + 8, static_cast<float>(load_f32(rdram, state + 8) + by));
        return;
    }
    const double d = sense * by;
    store_f32(rdram, state + 4, static_cast<float>(load_f32(rdram, state + 4) + d * camera::cos_of(rdram, ctx, h)));
    store_f32(rdram, state + 0xC, static_cast<float>(load_f32(rdram, state + 0xC) - d * camera::sin_of(rdram, ctx, h)));
}

// Puts a leaf back at the spawn record's position: y for a vertical leaf, x and z otherwise.
void put_back(uint8_t* rdram, uint32_t object, uint32_t state, bool vertical) {
    if (state == 0) return;
    const SpawnPoint sp = spawn_point(rdram, object);
    if (vertical) {
        store_f32(rdram, state + 8, static_cast<float>(sp.y));
        return;
    }
    store_f32(rdram, state + 4, static_cast<float>(sp.x));
    store_f32(rdram, state + 0xC, static_cast<float>(sp.z));
}

void move_leaves(uint8_t* rdram, vuderu_context* ctx, const Door& door, uint32_t object, uint32_t parts, int32_t way,
                 float v) {
    const int32_t h = heading(rdram, object);
    for (uint32_t i = 0; i < door.count; ++i) {
        const DoorLeaf& leaf = door.leaves[i];
        const double by = leaf.thirds == 0 ? static_cast<double>(v) : static_cast<double>(leaf.thirds * v) / 3.0;
        move_leaf(rdram, ctx, leaf_state(rdram, object, parts, leaf.part), leaf.sense * way, leaf.sense == 0 ? way * by : by, h);
    }
}

void put_leaves_back(uint8_t* rdram, const Door& door, uint32_t object, uint32_t parts) {
    for (uint32_t i = 0; i < door.count; ++i)
        put_back(rdram, object, leaf_state(rdram, object, parts, door.leaves[i].part), door.leaves[i].sense == 0);
}

float counter(uint8_t* rdram, uint32_t object) { return load_f32(rdram, object + kTypeCounter); }
void set_phase(uint8_t* rdram, uint32_t object, uint8_t phase) {
    store_u8(rdram, object + kPhase, phase);
    store_f32(rdram, object + kTypeCounter, 0.0f);
}

// Phase 2's wait: true while the player (or the field event code) holds the door open.
bool passage_waits(uint8_t* rdram, vuderu_context* ctx, const Door& door, uint32_t object) {
    if (door.wait != DoorWait::idle) {
        const float c = counter(rdram, object);
        store_f32(rdram, object + kTypeCounter, c + 1.0f);
        if (c == 5.0f) call(rdram, ctx, vram::camera_return_start, object);
    }
    if (door.wait == DoorWait::event_code_4) return call(rdram, ctx, field_event_code_take) != 4;
    return call(rdram, ctx, player_action_get) != 0;
}

float speed_of(uint8_t* rdram, uint32_t object) { return load_f32(rdram, row(rdram, object) + kRowSpeed); }
float travel_of(uint8_t* rdram, uint32_t object) {
    return static_cast<float>(load_u16(rdram, row(rdram, object) + kRowTravel));
}

void lift_sound(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    if (const uint16_t sound = load_u16(rdram, row(rdram, object) + kRowSound); sound != 0)
        call(rdram, ctx, vram::sound_play, sound);
}
}  // namespace

void door_run(uint8_t* rdram, vuderu_context* ctx, const Door& door) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const float v = speed_of(rdram, object);
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            move_leaves(rdram, ctx, door, object, parts, 1, v);
            store_f32(rdram, object + kTypeCounter, counter(rdram, object) + v);
            if (counter(rdram, object) >= travel_of(rdram, object)) {
                ctx->f12.fl = load_f32(rdram, kWalkTarget);
                ctx->f14.fl = load_f32(rdram, kWalkTarget + 8);
                if (call(rdram, ctx, vram::player_walk_to) == 1) set_phase(rdram, object, 2);
            }
            return set_v0(ctx, 1);
        case 2:
            if (passage_waits(rdram, ctx, door, object)) return set_v0(ctx, 1);
            call(rdram, ctx, player_request_action, 1, 0);
            if ((load_u8(rdram, object + kFlags) & kCloseAfter) != 0) {
                set_phase(rdram, object, 3);
                return set_v0(ctx, 1);
            }
            put_leaves_back(rdram, door, object, parts);
            return set_v0(ctx, 0);
        case 3:
            move_leaves(rdram, ctx, door, object, parts, -1, v);
            store_f32(rdram, object + kTypeCounter, counter(rdram, object) + v);
            if (counter(rdram, object) >= travel_of(rdram, object)) {
                put_leaves_back(rdram, door, object, parts);
                return set_v0(ctx, 0);
            }
            return set_v0(ctx, 1);
        default:
            return set_v0(ctx, 1);
    }
}

// a0 object, a1 parts: the lift door's four leaves (inner 0 and 1, outer 2 and
// 3), handing over to the lift's controller through the lift state byte.
void lift_door_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const float v = speed_of(rdram, object), travel = travel_of(rdram, object);
    const int32_t h = heading(rdram, object);
    const auto leaf = [&](uint8_t part, int32_t sense) {
        move_leaf(rdram, ctx, leaf_state(rdram, object, parts, part), sense, v, h);
    };
    switch (load_u8(rdram, object + kPhase)) {
        case 1:
            leaf(0, 1);
            leaf(1, -1);
            if (counter(rdram, object) >= 6.0f) {
                leaf(2, 1);
                leaf(3, -1);
            }
            store_f32(rdram, object + kTypeCounter, counter(rdram, object) + v);
            if (counter(rdram, object) >= travel + 6.0f) {
                store_u8(rdram, kLiftState, 3);
                set_phase(rdram, object, 2);
            }
            return set_v0(ctx, 1);
        case 2:
            if (load_u8(rdram, kLiftState) == 4) {
                store_u8(rdram, kLiftState, 5);
                set_phase(rdram, object, 3);
                store_u32(rdram, object + kEntry, load_u32(rdram, object + kSavedEntry));
                lift_sound(rdram, ctx, object);
            }
            return set_v0(ctx, 1);
        case 3:
            leaf(0, -1);
            leaf(1, 1);
            if (counter(rdram, object) < travel) {
                leaf(2, -1);
                leaf(3, 1);
            }
            store_f32(rdram, object + kTypeCounter, counter(rdram, object) + v);
            if (counter(rdram, object) >= travel + 6.0f) {
                store_u8(rdram, kLiftState, 0);
                set_phase(rdram, object, 4);
                for (uint8_t p = 0; p < 4; ++p) put_back(rdram, object, leaf_state(rdram, object, parts, p), false);
                return set_v0(ctx, 0);
            }
            return set_v0(ctx, 1);
        case 4:
            if (load_u8(rdram, kLiftState) == 1) {
                store_u8(rdram, kLiftState, 2);
                set_phase(rdram, object, 1);
                store_u32(rdram, object + kEntry, 0);
                lift_sound(rdram, ctx, object);
            }
            return set_v0(ctx, 1);
        default:
            return set_v0(ctx, 1);
    }
}

// a0 object: the event camera on the first frame, then busy until it has ended.
void event_camera_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float c = counter(rdram, object);
    store_f32(rdram, object + kTypeCounter, c + 1.0f);
    if (mips::trunc_w(c) == 0) {
        call(rdram, ctx, vram::event_camera_start, object);
        return set_v0(ctx, 1);
    }
    if (load_u32(rdram, kEventCamera) != 0) return set_v0(ctx, 1);
    set_phase(rdram, object, 1);
    set_v0(ctx, 0);
}

// a0 object: phase 4. The game sets no result of its own; here it answers 1 so
// that the running state always reads it as busy.
void set_phase_4(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, arg0(ctx) + kPhase, 4);
    set_v0(ctx, 1);
}

}  // namespace game
