// The listed-object list's accessors, the anchor search that finds the listed
// object whose anchor the player stands at, and the guarded interaction: a
// message, then the player walked to the object and let through when the
// access level reaches the object's required level, else refused with a
// second message and walked back.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/shared/listed_objects.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace listed;

constexpr uint32_t kGreeting = 0x801826E0, kRefusal = 0x80182734;
constexpr uint32_t kBestStart = 0x801906E8, kApproachValue = 0x801906EC, kBackOffValue = 0x801906F0;
constexpr uint32_t kReleaseTag = 0x80190634, kReleaseLine = 0xA20;
constexpr uint16_t kRefusedSound = 989, kCheckSound = 990;

// The list word of an index below the list length, else 0.
uint32_t listed_at(uint8_t* rdram, uint32_t index) {
    return index < load_u16(rdram, kListLength) ? load_u32(rdram, kList + 4 * index) : 0;
}
bool player_idle(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, player_action_get) == 0; }
bool message_idle(uint8_t* rdram, vuderu_context* ctx) { return call(rdram, ctx, vram::message_is_idle) != 0; }
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, vram::object_set_state, object, state);
}

// The walk record of the approach and the back-off (32 bytes on the stack).
struct Walk {
    float x, z;
    uint32_t value;  // the third word, from the game data
    uint16_t code, turn;
};
void request_walk(uint8_t* rdram, vuderu_context* ctx, const Walk& w) {
    StackFrame frame(ctx, 32);
    const uint32_t r = frame.addr();
    store_f32(rdram, r + 0x00, w.x);
    store_f32(rdram, r + 0x04, w.z);
    store_u32(rdram, r + 0x08, load_u32(rdram, w.value));
    store_u16(rdram, r + 0x0C, w.code);
    store_u32(rdram, r + 0x10, 0x01680003);
    store_f32(rdram, r + 0x14, 1.0f);
    store_u16(rdram, r + 0x18, w.turn);
    store_u16(rdram, r + 0x1A, 90);
    call(rdram, ctx, player_request_action, 2, r);
}

// An action record of the step (3) and the face (4) actions: +0 halfword, +4 word, +8 float, +0xC halfword.
void request_pose(uint8_t* rdram, vuderu_context* ctx, uint32_t action, uint16_t first, float value, bool fourth,
                  uint16_t last) {
    StackFrame frame(ctx, 32);
    const uint32_t r = frame.addr();
    store_u16(rdram, r, first);
    store_u32(rdram, r + 4, 0x0168002D);
    store_f32(rdram, r + 8, value);
    if (fourth) store_u16(rdram, r + 0xC, last);
    call(rdram, ctx, player_request_action, action, r);
}

// The object's heading for its side (side 2 turned by half a turn when `flip2`, else side 1).
uint32_t side_heading(uint8_t* rdram, uint32_t object, uint32_t state, bool flip_side2) {
    const int32_t h = load_s16(rdram, state + 0x12);
    const bool side2 = load_u8(rdram, object + kSide) == 2;
    return side2 == flip_side2 ? static_cast<uint32_t>((h & 0x1FFF) ^ 0x1000) : static_cast<uint32_t>(h);
}
}  // namespace

// a0 object, a1 row: the row set and the type routine's phase and counter cleared.
void object_set_mode(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    store_u8(rdram, object + kRow, static_cast<uint8_t>(arg1(ctx)));
    store_u8(rdram, object + kPhase, 0);
    store_f32(rdram, object + kTypeCounter, 0.0f);
}

// f12 x, f14 y, a2 z, a3 result: the nearest listed object within 30 whose
// height band holds y; v0 1 with its anchor written, else 0.
void find_listed_object_anchor(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl, z = std::bit_cast<float>(arg2(ctx));
    const uint32_t out = arg3(ctx);
    if (load_u16(rdram, kListLength) == 0) return set_v0(ctx, 0);
    float best = load_f32(rdram, kBestStart);
    bool found = false;
    Vec anchor{};
    int16_t heading = 0;
    uint16_t index = 0;
    for (uint32_t i = 0; i < load_u16(rdram, kListLength); ++i) {
        const uint32_t object = load_u32(rdram, kList + 4 * i);
        if (object == 0) continue;
        const uint32_t state = root(rdram, object, GAME_REPORT_NAME(find_listed_object_anchor));
        if (state == 0) continue;
        const float dx = std::fabs(x - load_f32(rdram, state + 4)), dz = std::fabs(z - load_f32(rdram, state + 0xC));
        const float d = sqrt_of(rdram, ctx, dx * dx + dz * dz);
        if (!(d <= 30.0f && d < best)) continue;
        const SpawnPoint sp = spawn_point(rdram, object);
        if (!(sp.y <= y && y <= sp.y + 18.0)) continue;
        best = d;
        found = true;
        anchor = {static_cast<float>(sp.x), static_cast<float>(sp.y), static_cast<float>(sp.z)};
        heading = load_s16(rdram, load_u32(rdram, object + kSpawn) + 0xC);
        index = static_cast<uint16_t>(i);
    }
    if (!found) return set_v0(ctx, 0);
    store_vec(rdram, out, anchor);
    store_u16(rdram, out + 0xC, static_cast<uint16_t>(heading));
    store_u16(rdram, out + 0xE, index);
    set_v0(ctx, 1);
}

// v0 bit 0 of the engagement byte.
void listed_engaged_active(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u8(rdram, kEngaged) & 1); }

// a0 index: the list word, or 0 for an index not below the list length.
void get_listed_object(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, listed_at(rdram, arg0(ctx) & 0xFFFF)); }

// v0 the engaged object's index, or -1 when none is engaged.
void listed_engaged_index(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, (load_u8(rdram, kEngaged) & 1) != 0 ? load_u16(rdram, kEngagedIndex) : 0xFFFFFFFFu);
}

// v0 the engaged object's side (1 or 2), else 0.
void listed_engaged_side(uint8_t* rdram, vuderu_context* ctx) {
    if ((load_u8(rdram, kEngaged) & 1) == 0) return set_v0(ctx, 0);
    const uint32_t object = listed_at(rdram, load_u16(rdram, kEngagedIndex));
    const uint8_t side = object != 0 ? load_u8(rdram, object + kSide) : 0;
    set_v0(ctx, side == 1 || side == 2 ? side : 0);
}

// a0 index, a1 which (1 or 2): the event number of that side, else 0xFFFF0000.
void listed_object_halfword(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = listed_at(rdram, arg0(ctx) & 0xFFFF), which = arg1(ctx) & 0xFFFF;
    if (object == 0 || (which != 1 && which != 2)) return set_v0(ctx, 0xFFFF0000u);
    set_v0(ctx, load_u16(rdram, object + (which == 1 ? kEvent1 : kEvent2)));
}

// The guarded interaction's states, each installed on the listed object (a0).
void guarded_interaction_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::event_camera_start, object);
    call(rdram, ctx, vram::message_start, kGreeting);
    next(rdram, ctx, object, vram::guarded_interaction_wait);
}

void guarded_interaction_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    next(rdram, ctx, object, call(rdram, ctx, vram::get_game_byte_16) != 0 ? vram::guarded_interaction_approach
                                                                   : vram::guarded_interaction_back_off);
}

void guarded_interaction_approach(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!message_idle(rdram, ctx)) return;
    const uint32_t state = root(rdram, object, GAME_REPORT_NAME(guarded_interaction_approach));
    if (state == 0) return;
    const uint32_t h = side_heading(rdram, object, state, true);
    const double r = load_u16(rdram, row(rdram, object) + kRowWidth) / 2 + 2.5;
    const double s = camera::sin_of(rdram, ctx, h), c = camera::cos_of(rdram, ctx, h);
    request_walk(rdram, ctx,
                 {static_cast<float>(load_f32(rdram, state + 4) + r * s), static_cast<float>(load_f32(rdram, state + 0xC) + r * c),
                  kApproachValue, 0x1100, 0});
    next(rdram, ctx, object, vram::guarded_interaction_step);
}

void guarded_interaction_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!player_idle(rdram, ctx)) return;
    request_pose(rdram, ctx, 3, 0, 1.0f, true, 20);
    next(rdram, ctx, object, vram::guarded_interaction_face);
}

void guarded_interaction_face(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t state = root(rdram, object, GAME_REPORT_NAME(guarded_interaction_face));
    const uint32_t p = player_state(rdram, GAME_REPORT_NAME(guarded_interaction_face));
    if (state != 0 && p != 0) {
        const uint32_t target = side_heading(rdram, object, state, false);
        store_u16(rdram, p + 0x12,
                  static_cast<uint16_t>(call(rdram, ctx, field::vram::angle_lerp, static_cast<uint32_t>(load_s16(rdram, p + 0x12)),
                                             target, std::bit_cast<uint32_t>(0.1f))));
    }
    if (!player_idle(rdram, ctx)) return;
    request_pose(rdram, ctx, 4, 0x1000, 3.0f, false, 0);
    next(rdram, ctx, object, vram::guarded_interaction_check);
}

void guarded_interaction_check(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!player_idle(rdram, ctx)) return;
    call(rdram, ctx, vram::sound_play, kCheckSound);
    if ((call(rdram, ctx, vram::get_game_byte_16) & 0xFF) < load_u8(rdram, object + kRequiredLevel)) {
        next(rdram, ctx, object, vram::guarded_interaction_refuse);
        return;
    }
    call(rdram, ctx, field_event_code_take);
    next(rdram, ctx, object, vram::listed_object_engage);
}

void guarded_interaction_refuse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, vram::sound_play, kRefusedSound);
    call(rdram, ctx, vram::message_start, kRefusal);
    next(rdram, ctx, object, vram::guarded_interaction_refuse_wait);
}

void guarded_interaction_refuse_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (message_idle(rdram, ctx)) next(rdram, ctx, object, vram::guarded_interaction_back_off);
}

void guarded_interaction_back_off(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t p = player_state(rdram, GAME_REPORT_NAME(guarded_interaction_back_off));
    if (p != 0) {
        const uint32_t hp = static_cast<uint32_t>(load_s16(rdram, p + 0x12));
        const float s = camera::sin_of(rdram, ctx, hp), c = camera::cos_of(rdram, ctx, hp);
        request_walk(rdram, ctx,
                     {load_f32(rdram, p + 4) - 8.0f * s, load_f32(rdram, p + 0xC) - 8.0f * c, kBackOffValue, 0x1102, 0x1000});
    }
    next(rdram, ctx, object, vram::guarded_interaction_release);
}

void guarded_interaction_release(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (!player_idle(rdram, ctx)) return;
    call(rdram, ctx, player_request_action, 1, 0);
    camera_request(rdram, ctx, kReleaseTag, kReleaseLine, object, 2, 1, 0.0f, camera_eye(rdram), 0.0f, camera_look(rdram));
    store_u8(rdram, kEngaged, load_u8(rdram, kEngaged) & ~1u);
    next(rdram, ctx, object, vram::listed_object_idle);
}

}  // namespace game
