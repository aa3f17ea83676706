// The townsperson's support routines: the pose selector over three pose
// tables, the talk request, and the talk cameras (a view without a wall in
// between, tried in steps of 512 angle units, and the return view).
#include "game/scene_module/town_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/scene_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace talk_support {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;
using namespace town;

struct PoseTable {
    uint32_t table, words;
};
// By the model's type letter: '-', '/', any other.
PoseTable pose_table(uint16_t letter) {
    if (letter == 0x2D) return {0x80388728, 6};
    if (letter == 0x2F) return {0x80388698, 3};
    return {0x803885D8, 8};
}
struct Pose {
    uint32_t row;
    bool high;
    uint32_t frames;
};
Pose pose_of(uint8_t selector) {
    switch (selector) {
    case 1: return {1, false, 10};
    case 2: return {2, true, 10};
    case 3: return {2, false, 10};
    case 4: return {0, true, 1};
    default: return {0, true, 10};
    }
}

struct Point {
    float x, y, z;
};
// The root part's state record of an object or of the player, or 0 reported.
uint32_t root_state(uint8_t* rdram, uint32_t part, const char* routine, uint32_t at) {
    if (!present_or_skip(part, routine, at, "root part", 0x34)) return 0;
    const uint32_t s = load_u32(rdram, part + kState);
    return present_or_skip(s, routine, at, "root part's state record", 0x14) ? s : 0;
}
Point position(uint8_t* rdram, uint32_t state) {
    return {load_f32(rdram, state + kX), load_f32(rdram, state + kY), load_f32(rdram, state + kZ)};
}
// `camera_move_request` with the tag, a3, both move times, eye and look-at.
void request_view(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t number, uint32_t owner, uint32_t a3,
                  float time, Point eye, Point look) {
    call_args(rdram, ctx, gv::camera_move_request,
              {tag, number, owner, a3, 1, bits(time), bits(eye.x), bits(eye.y), bits(eye.z), bits(time), bits(look.x),
               bits(look.y), bits(look.z), bits(0.0f), bits(35.0f), 0xFFFF, 0xFFFF});
}
float angle_sin(uint8_t* rdram, vuderu_context* ctx, int16_t a) {
    call(rdram, ctx, gv::angle_sin, static_cast<uint32_t>(static_cast<int32_t>(a)));
    return ctx->f0.fl;
}
float angle_cos(uint8_t* rdram, vuderu_context* ctx, int16_t a) {
    call(rdram, ctx, gv::angle_cos, static_cast<uint32_t>(static_cast<int32_t>(a)));
    return ctx->f0.fl;
}
}  // namespace talk_support

// a0 object, a1 parts, a2 selector, a3 pose byte: the blend toward the chosen
// pose; v0 1 while it runs, 0 once done (the model then stepped).
void func_803757E0_12FEDF0(uint8_t* rdram, vuderu_context* ctx) {
    using namespace talk_support;
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const Pose pose = pose_of(static_cast<uint8_t>(arg2(ctx)));
    const uint32_t poses = arg3(ctx) & 0xFF;
    const uint32_t header = load_u32(rdram, object + field::model);
    if (!present_or_skip(header, "func_803757E0_12FEDF0", sv::func_803757E0_12FEDF0, "model header", 0x7A))
        return set_v0(ctx, 0);
    const PoseTable t = pose_table(load_u16(rdram, header + kModelLetter));
    const uint32_t index = pose.high ? poses >> 4 : poses & 0xF;
    const uint32_t ref = load_u32(rdram, t.table + pose.row * 4 * t.words + 4 * index);
    if (call_args(rdram, ctx, gv::model_blend_step,
                  {parts, header, load_u32(rdram, ref), load_u32(rdram, ref + 4), load_u32(rdram, ref + 8),
                   pose.frames}) != 0)
        return set_v0(ctx, 1);
    call(rdram, ctx, gv::model_animate, parts, header);
    set_v0(ctx, 0);
}

// a0 object: v0 1 when the player, within 12 units and facing it, asked to
// talk. In reach the in-reach bit is set and a request consumed; out of reach
// the in-reach bit is cleared (not for '-' models).
void npc_talk_request_check(uint8_t* rdram, vuderu_context* ctx) {
    using namespace talk_support;
    const uint32_t object = arg0(ctx);
    const uint32_t own = root_state(rdram, load_u32(rdram, object + 0x24), "npc_talk_request_check",
                                    sv::npc_talk_request_check);
    const uint32_t player = root_state(rdram, load_u32(rdram, kPlayerRoot), "npc_talk_request_check",
                                       sv::npc_talk_request_check);
    if (own == 0 || player == 0) return set_v0(ctx, 0);
    ctx->f12.fl = load_f32(rdram, player + kX) - load_f32(rdram, own + kX);
    ctx->f14.fl = load_f32(rdram, player + kZ) - load_f32(rdram, own + kZ);
    const uint32_t a = call(rdram, ctx, gv::angle_atan2);
    const uint32_t d = (static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, player + kHeading))) - a) & 0x1FFF;
    const uint8_t old = load_u8(rdram, kTalkBits);
    if (call(rdram, ctx, gv::player_within_radius_3d, object, bits(12.0f)) != 0) {
        store_u8(rdram, kTalkBits, static_cast<uint8_t>(old | 0x10));
        if ((old & 1) == 0) return set_v0(ctx, 0);
        store_u8(rdram, kTalkBits, static_cast<uint8_t>((old | 0x10) & ~1u));
        return set_v0(ctx, d >= 2049 && d < 6144 ? 1 : 0);
    }
    const uint32_t header = load_u32(rdram, object + field::model);
    const bool dash = in_rdram(header, 0x10) && load_u16(rdram, header + kModelLetter) == 0x2D;
    if (!dash) store_u8(rdram, kTalkBits, static_cast<uint8_t>(old & ~0x10u));
    set_v0(ctx, 0);
}

// a0 object, a1 mode: a conversation view whose line of sight is clear (mode 1
// beside the object, else around the midpoint at a random angle, 512 units on
// per blocked try); v0 1 when one was requested, 0 after ten blocked tries.
void npc_talk_camera_start(uint8_t* rdram, vuderu_context* ctx) {
    using namespace talk_support;
    const uint32_t object = arg0(ctx);
    const bool beside = (arg1(ctx) & 0xFF) == 1;
    const uint32_t own = root_state(rdram, load_u32(rdram, object + 0x24), "npc_talk_camera_start",
                                    sv::npc_talk_camera_start);
    const uint32_t player = root_state(rdram, load_u32(rdram, kPlayerRoot), "npc_talk_camera_start",
                                       sv::npc_talk_camera_start);
    if (own == 0 || player == 0) return set_v0(ctx, 0);
    auto angle = static_cast<int16_t>(call(rdram, ctx, gv::random_number, 32) * 256);
    const Point o = position(rdram, own), p = position(rdram, player);
    const float dx = o.x - p.x, dy = o.y - p.y, dz = o.z - p.z;
    ctx->f12.fl = dx * dx + dy * dy + dz * dz;
    call(rdram, ctx, gv::float_sqrt);
    const float d = ctx->f0.fl;
    const float r = (d > 20.0f ? d : 20.0f) + static_cast<float>(static_cast<int32_t>(call(rdram, ctx, gv::random_number, 10)));
    for (int tries = 0; tries < 10; ++tries) {
        Point eye{}, look{};
        if (beside) {
            const auto h = static_cast<int16_t>(load_s16(rdram, own + kHeading) - 1024);
            eye = {o.x + 20.0f * angle_sin(rdram, ctx, h), o.y + 10.0f, o.z + 20.0f * angle_cos(rdram, ctx, h)};
            look = {o.x, o.y + 15.0f, o.z};
            request_view(rdram, ctx, 0x80388F60, 368, object, 0, 10.0f, eye, look);
        } else {
            const Point mid{(o.x + p.x) / 2.0f, (o.y + p.y) / 2.0f, (o.z + p.z) / 2.0f};
            look = {mid.x, mid.y + 15.0f, mid.z};
            eye.x = mid.x + r * angle_sin(rdram, ctx, angle);
            const auto lift = static_cast<float>(static_cast<int32_t>(call(rdram, ctx, gv::random_number, 10)));
            eye.y = look.y + lift - 5.0f;
            eye.z = mid.z + r * angle_cos(rdram, ctx, angle);
        }
        ctx->f12.fl = look.x;
        ctx->f14.fl = look.y;
        if (call_args(rdram, ctx, gv::segment_hit_test, {0, 0, bits(look.z), bits(eye.x), bits(eye.y), bits(eye.z)}) ==
            0) {
            request_view(rdram, ctx, 0x80388FA0, 385, object, 0, 10.0f, eye, look);
            return set_v0(ctx, 1);
        }
        angle = static_cast<int16_t>(angle + 512);
    }
    set_v0(ctx, 0);
}

// a0 object: the camera back above the player (its eye and look-at x and z kept).
void npc_talk_camera_end(uint8_t* rdram, vuderu_context* ctx) {
    using namespace talk_support;
    const uint32_t object = arg0(ctx);
    const uint32_t view = root_state(rdram, load_u32(rdram, kCameraView), "npc_talk_camera_end", sv::npc_talk_camera_end);
    const uint32_t player = root_state(rdram, load_u32(rdram, kPlayerRoot), "npc_talk_camera_end",
                                       sv::npc_talk_camera_end);
    if (view == 0 || player == 0) return;
    const float y = load_f32(rdram, player + kY);
    request_view(rdram, ctx, 0x80388FE0, 418, object, 2, 1.0f,
                 {load_f32(rdram, view + 0x30), y + 25.0f, load_f32(rdram, view + 0x38)},
                 {load_f32(rdram, view + 0x3C), y + 15.0f, load_f32(rdram, view + 0x44)});
}

}  // namespace game::scene_module
