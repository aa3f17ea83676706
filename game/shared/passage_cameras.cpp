// The passage cameras: the event camera that eases from the current view to a
// view of the doorway, the return camera that brings the view back behind the
// walking player, and the arrival set-up in front of the passage of the next
// area. The target views go into the game state's camera record; two small
// camera objects hand them to camera_move_request.
#include <cmath>

#include "game/collision/camera.h"
#include "game/records/kernel_records.h"
#include "game/sdk_math/float_sqrt.h"
#include "game/shared/listed_objects.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game {

namespace {
using namespace listed;

constexpr uint32_t kEventTemplate = 0x801826AC, kReturnTemplate = 0x801826C0;
constexpr uint32_t kFollowTag = 0x801904E8, kFollowLine = 2187;
constexpr uint32_t kReturnTag = 0x80190548, kReturnLine = 2223, kReturnEndTag = 0x80190580, kReturnEndLine = 2232;
constexpr uint32_t kArrivalTag = 0x801904A0, kArrivalLine = 2138;
// f64 constants: the eye distance factors (side 2, other sides), look-at
// offsets and height factor, arrival eye offsets, the eye's easing factors.
constexpr uint32_t kEyeFactor2X = 0x80190688, kEyeFactor2Z = 0x80190690, kEyeFactorX = 0x80190698,
                   kEyeFactorZ = 0x801906A0;
constexpr uint32_t kLookOffsetX = 0x801906A8, kLookHeight = 0x801906B0, kLookOffsetZ = 0x801906B8;
constexpr uint32_t kArrivalX = 0x801906C0, kArrivalZ = 0x801906C8;
constexpr uint32_t kEase = 0x801906D0;  // x, y, z: three doubles

void save_view(uint8_t* rdram) {
    store_vec(rdram, kViewEye, camera_eye(rdram));
    store_vec(rdram, kViewLook, camera_look(rdram));
}

float width_of(uint8_t* rdram, uint32_t object) { return load_u16(rdram, row(rdram, object) + kRowWidth); }
}  // namespace

// a0 listed object: the event view toward the doorway, kept clear of walls,
// and the event camera object.
void event_camera_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t state = root(rdram, object, GAME_REPORT_NAME(event_camera_start));
    if (state == 0) return;
    const bool side2 = load_u8(rdram, object + kSide) == 2;
    const int32_t h = load_s16(rdram, state + 0x12);
    const double w = width_of(rdram, object), t = load_u16(rdram, row(rdram, object) + kRowTravel);
    const SpawnPoint p = spawn_point(rdram, object);
    const double sh = camera::sin_of(rdram, ctx, static_cast<uint32_t>(h)), ch = camera::cos_of(rdram, ctx, static_cast<uint32_t>(h));
    Vec eye;
    if (side2) {
        eye[0] = static_cast<float>(p.x - (t * load_f64(rdram, kEyeFactor2X) + 50.0) * sh);
        eye[2] = static_cast<float>(p.z - (t * load_f64(rdram, kEyeFactor2Z) + 50.0) * ch);
    } else {
        eye[0] = static_cast<float>(p.x + (t * load_f64(rdram, kEyeFactorX) + 50.0) * sh);
        eye[2] = static_cast<float>(p.z + (t * load_f64(rdram, kEyeFactorZ) + 50.0) * ch);
    }
    eye[1] = static_cast<float>(load_f32(rdram, state + 8) + 20.0);
    const uint32_t g = side2 ? static_cast<uint32_t>((h & 0x1FFF) ^ 0x1000) : static_cast<uint32_t>(h);
    const double sg = camera::sin_of(rdram, ctx, g), cg = camera::cos_of(rdram, ctx, g);
    const Vec look{static_cast<float>(p.x + (0.5 * w + load_f64(rdram, kLookOffsetX)) * sg),
                   static_cast<float>(p.y + t * load_f64(rdram, kLookHeight) + 10.0),
                   static_cast<float>(p.z + (0.5 * w + load_f64(rdram, kLookOffsetZ)) * cg)};
    ctx->f12.fl = look[0];
    ctx->f14.fl = look[1];
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (call_args(rdram, ctx, vram::segment_hit_test, {0, 0, b(look[2]), b(eye[0]), b(eye[1]), b(eye[2])}) == 1)
        eye = load_vec(rdram, gs::at(gs::query_contact));
    store_vec(rdram, kTargetEye, eye);
    store_vec(rdram, kTargetLook, look);
    save_view(rdram);
    call(rdram, ctx, vram::object_create_child, object, kEventTemplate);
}

// a0 listed object: the view back behind the player and the return camera object.
void camera_return_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    save_view(rdram);
    const SpawnPoint p = spawn_point(rdram, object);
    store_vec(rdram, kTargetEye, load_vec(rdram, kReturnEye));
    store_vec(rdram, kTargetLook,
              {load_f32(rdram, kWalkTarget), static_cast<float>(p.y + 15.0), load_f32(rdram, kWalkTarget + 8)});
    const Vec e = load_vec(rdram, kViewEye);
    const double dx = e[0] - p.x, dy = e[1] - p.y, dz = e[2] - p.z;
    const float d = sqrt_of(rdram, ctx, static_cast<float>(dx * dx + dy * dy + dz * dz));
    store_f32(rdram, kDuration, static_cast<float>(d / 12.0));
    call(rdram, ctx, vram::object_create_child, object, kReturnTemplate);
}

// a0 listed object (an arrival routine of table F): the walk-out target and the arrival camera.
void passage_arrival(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t state = root(rdram, object, GAME_REPORT_NAME(passage_arrival));
    if (state == 0) return;
    const Vec at = load_vec(rdram, state + 4);
    const int32_t h = load_s16(rdram, state + 0x12);
    const uint8_t side = load_u8(rdram, kSavedSide);
    if (side == 1 || side == 2) {
        const float reach = type_of(rdram, object) != 0 ? 25.0f : 10.0f;
        const uint32_t m = side == 1 ? static_cast<uint32_t>((h & 0x1FFF) ^ 0x1000) : static_cast<uint32_t>(h);
        const float sm = camera::sin_of(rdram, ctx, m), cm = camera::cos_of(rdram, ctx, m);
        const Vec walk{at[0] + reach * sm, at[1], at[2] + reach * cm};
        store_vec(rdram, kWalkTarget, walk);
        store_u16(rdram, kArrivalHeading, static_cast<uint16_t>(m));
        const SpawnPoint p = spawn_point(rdram, object);
        const double e = 0.5 * width_of(rdram, object) + 5.0;
        const Vec eye{static_cast<float>(p.x + (e + load_f64(rdram, kArrivalX)) * sm), static_cast<float>(p.y + 15.0),
                      static_cast<float>(p.z + (e + load_f64(rdram, kArrivalZ)) * cm)};
        store_vec(rdram, kReturnEye, eye);
        camera_request(rdram, ctx, kArrivalTag, kArrivalLine, object, 2, 1, 0.0f, eye, 0.0f,
                       {walk[0], walk[1] + 18.0f, walk[2]});
    }
    store_vec(rdram, kArrivalAnchor, at);
    store_f32(rdram, kArrivalAnchor + 12, static_cast<float>(h));
}

// a0 the event camera object.
void event_camera_enter(uint8_t* rdram, vuderu_context* ctx) {
    store_u32(rdram, kEventCamera, 1);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::event_camera_follow);
}

// a0 the event camera object, every frame: the view eased toward the target,
// the object gone once the eye is within 1.0 of it on every axis.
void event_camera_follow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    Vec eye = load_vec(rdram, kViewEye), look = load_vec(rdram, kViewLook);
    const Vec te = load_vec(rdram, kTargetEye), tl = load_vec(rdram, kTargetLook);
    for (uint32_t i = 0; i < 3; ++i) {
        eye[i] = static_cast<float>(eye[i] + (te[i] - eye[i]) * load_f64(rdram, kEase + 8 * i));
        look[i] = static_cast<float>(look[i] + (tl[i] - look[i]) * 0.5);
    }
    store_vec(rdram, kViewEye, eye);
    store_vec(rdram, kViewLook, look);
    camera_request(rdram, ctx, kFollowTag, kFollowLine, object, 0, 1, 0.0f, eye, 0.0f, look);
    for (uint32_t i = 0; i < 3; ++i)
        if (mips::trunc_w(std::fabs(te[i] - eye[i])) != 0) return;
    store_u8(rdram, kCameraDone, 1);
    store_u32(rdram, kEventCamera, 0);
    call(rdram, ctx, vram::object_destroy, object);
}

// a0 the return camera object.
void camera_return_enter(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::camera_return_move);
}

// a0 the return camera object, every frame until the move is accepted.
void camera_return_move(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const float duration = load_f32(rdram, kDuration);
    const Vec te = load_vec(rdram, kTargetEye), tl = load_vec(rdram, kTargetLook);
    if (camera_request(rdram, ctx, kReturnTag, kReturnLine, object, 0, 2, duration, te, duration, tl) != 0) return;
    store_vec(rdram, kViewEye, te);
    camera_request(rdram, ctx, kReturnEndTag, kReturnEndLine, object, 2, 1, 0.0f, te, 0.0f, tl);
    store_u8(rdram, kCameraDone, 1);
    call(rdram, ctx, vram::object_destroy, object);
}

}  // namespace game
