// The toppling-structure event of areas 10-19: a structure of kind 570 at
// (35.0, 5.0, 310.0); the player walking within 5.0 of (55.0, 110.0) starts
// it: the player held and pushed on, the camera eased onto the structure,
// 57 frames of shaking with debris and four crash bursts, the fall with its
// tilt, bounces and sparks, the rest as a field collision shape, smoke, two
// more views, flag 104 and a message, then the player walks, turns and is
// released behind an eased camera. A second object places the fallen shape
// in later visits, once flag 104 is set.
#include <array>
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/vram/area_10.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace toppling {
constexpr uint32_t kCounter = 0x3C, kFalling = 0x3E, kVelocity = 0x40, kShape = 0x74, kPlace = 0x78, kAngles = 0x84;
constexpr uint32_t kEye = 0x90, kBounces = 0x9C, kShake = 0xA0;
constexpr uint32_t kMessage = 0x80248404, kBounceSounds = 0x802483E8;
constexpr uint32_t kAreaColour = 0x801BCB22;
constexpr uint32_t kX = 0x04, kY = 0x08, kZ = 0x0C, kTilt = 0x10, kHeading = 0x12;

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
// The frame counter: the value read, stored back plus 1.
uint16_t count(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + kCounter);
    store_u16(rdram, o + kCounter, static_cast<uint16_t>(c + 1));
    return c;
}
uint32_t part0(uint8_t* rdram, uint32_t o, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, at);
}
// The camera view part's state record: eye +0x30..+0x38, look-at +0x3C..+0x44.
uint32_t view(uint8_t* rdram, const char* name, uint32_t at) {
    const uint32_t part = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t s = part != 0 ? load_u32(rdram, part + kernel::part::state) : 0;
    return present_or_skip(s, name, at, "the camera view part's state record", 0x30) ? s : 0;
}
am::CameraRow fixed(uint32_t site, uint32_t number, uint32_t kind, float eye_speed, std::array<float, 3> eye,
                    std::array<float, 3> look, uint32_t mode = 0) {
    return {site, number, mode, kind, eye_speed, {eye[0], eye[1], eye[2]}, 0.0f, {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1};
}
// The camera row onto the view's own eye (raised by `lift`) and look-at.
am::CameraRow from_view(uint8_t* rdram, uint32_t v, uint32_t site, uint32_t number, uint32_t mode, float lift) {
    const auto f = [&](uint32_t off) { return load_f32(rdram, v + off); };
    return fixed(site, number, 1, 0.0f, {f(0x30), f(0x34) + lift, f(0x38)}, {f(0x3C), f(0x40), f(0x44)}, mode);
}
uint32_t approach(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const float (&eye)[3], const float (&look)[3], float fraction) {
    return call_args(rdram, ctx, field_control::vram::camera_approach_step,
                     {o, b(eye[0]), b(eye[1]), b(eye[2]), b(look[0]), b(look[1]), b(look[2]), b(fraction), b(35.0f)});
}
// spawn_param_object at `at` with a zero vector unless given, the seven
// colour bytes, the signed byte, the float and the two last bytes.
void particle(uint8_t* rdram, vuderu_context* ctx, const float (&at)[3], float vy, const uint8_t (&bytes)[7], int8_t sb,
              float f, uint8_t last0) {
    ctx->f12.fl = at[0];
    ctx->f14.fl = at[1];
    call_args(rdram, ctx, gv::spawn_param_object,
              {0, 0, b(at[2]), b(0.0f), b(vy), b(0.0f), b(0.0f), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4],
               bytes[5], bytes[6], static_cast<uint32_t>(static_cast<int32_t>(sb)), b(f), last0, 0});
}
void burst(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, uint32_t type) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, scene_module::vram::spawn_moving_object_class4, {0, 0, b(z), b(0.0f), b(0.0f), b(0.0f), type});
}
uint32_t rnd(uint8_t* rdram, vuderu_context* ctx, uint32_t n) { return call(rdram, ctx, gv::random_number, n); }
}  // namespace toppling
namespace tp = toppling;

// Set-up once the player exists: the structure's part in the area's colour,
// animated, standing at (35.0, 5.0, 310.0).
void func_80241580_111D170(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return;
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t c = tp::part0(rdram, o, "func_80241580_111D170", vram::func_80241580_111D170);
    if (c != 0) {
        store_u32(rdram, c + 0x24, 19);
        store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts)));
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x4C + i, load_u8(rdram, tp::kAreaColour + i));
        store_f32(rdram, c + 0x20, 1.0f);
        store_u32(rdram, c + 0x1C, load_u32(rdram, c + 0x20));
        store_u32(rdram, c + 0x18, load_u32(rdram, c + 0x20));
    }
    call(rdram, ctx, gv::set_part_animation, o, 0, 570, 2);
    if (c != 0) {
        store_f32(rdram, c + tp::kX, 35.0f);
        store_f32(rdram, c + tp::kY, 5.0f);
        store_f32(rdram, c + tp::kZ, 310.0f);
        store_u16(rdram, c + tp::kHeading, 0);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::func_802416D4_111D2C4);
}

// The player strictly within 5.0 of (55.0, 110.0): held, stopped, the camera
// cut (C4), flag 106.
void func_802416D4_111D2C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = am::player_root_state(rdram, "func_802416D4_111D2C4", vram::func_802416D4_111D2C4);
    if (p == 0) return;
    const float dx = load_f32(rdram, p + 4) - 55.0f, dz = load_f32(rdram, p + 12) - 110.0f;
    if (!(static_cast<double>(am::float_call(rdram, ctx, gv::float_sqrt, dx * dx + dz * dz)) < 5.0)) return;
    call(rdram, ctx, field_control::vram::field_submode_set, 2);
    call(rdram, ctx, field_control::vram::field_mode_set, 1);
    store_u16(rdram, o + tp::kCounter, 0);
    if (const uint32_t player = load_u32(rdram, gs::at(gs::player_object))) {
        store_f32(rdram, player + tp::kVelocity, 0.0f);
        store_f32(rdram, player + tp::kVelocity + 8, 0.0f);
    }
    const float y = load_f32(rdram, p + 8);
    am::camera_request(rdram, ctx, o, tp::fixed(0x8024A3B4, 253, 1, 0.0f, {20.0f, 5.0f, 270.0f},
                                                {load_f32(rdram, p + 4), y + 15.0f, load_f32(rdram, p + 12)}));
    call(rdram, ctx, gv::event_flag_set, 106);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241834_111D424);
}

// On its first frame the player pushed 10.0 along +z facing 0; 41 frames.
void func_80241834_111D424(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + tp::kCounter) == 0)
        if (const uint32_t p = am::player_root_state(rdram, "func_80241834_111D424", vram::func_80241834_111D424)) {
            store_f32(rdram, p + 12, load_f32(rdram, p + 12) + 10.0f);
            store_u16(rdram, p + 0x12, 0);
        }
    if (tp::count(rdram, o) < 40) return;
    store_u16(rdram, o + tp::kCounter, 0);
    store_f32(rdram, o + tp::kEye, 2.0f);
    store_f32(rdram, o + tp::kEye + 4, 5.0f);
    store_f32(rdram, o + tp::kEye + 8, 260.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802418D8_111D4C8);
}

// The camera eased onto the structure until it has arrived.
void func_802418D8_111D4C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = tp::part0(rdram, o, "func_802418D8_111D4C8", vram::func_802418D8_111D4C8);
    if (c == 0) return;
    const float eye[3] = {load_f32(rdram, o + tp::kEye), load_f32(rdram, o + tp::kEye + 4), load_f32(rdram, o + tp::kEye + 8)};
    const float look[3] = {load_f32(rdram, c + tp::kX), load_f32(rdram, c + tp::kY) + 3.0f, load_f32(rdram, c + tp::kZ)};
    if (tp::approach(rdram, ctx, o, eye, look, load_f32(rdram, 0x8024A578)) == 0)
        call(rdram, ctx, gv::object_set_state, o, vram::func_80241960_111D550);
}

// 16 frames held, then the player moved 30.0 further along +z.
void func_80241960_111D550(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (tp::count(rdram, o) <= 14) return;
    store_u16(rdram, o + tp::kCounter, 0);
    store_f32(rdram, o + tp::kShake, 0.0f);
    if (const uint32_t p = am::player_root_state(rdram, "func_80241960_111D550", vram::func_80241960_111D550))
        store_f32(rdram, p + 12, load_f32(rdram, p + 12) + 30.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802419CC_111D5BC);
}

// 57 frames: the shake, a debris particle on even frames, crash bursts at
// 30, 42, 48 and 54; then the fall starts.
void func_802419CC_111D5BC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = tp::count(rdram, o);
    call(rdram, ctx, vram::func_80242778_111E368, o, c);
    if (c < 90 && (c & 1) == 0) {
        const uint32_t r = tp::rnd(rdram, ctx, 3);
        float x = 35.0f, y = 5.0f;
        if (r == 0) x = 30.0f, y = static_cast<float>(static_cast<int32_t>(tp::rnd(rdram, ctx, 10)));
        else if (r == 1) x = static_cast<float>(static_cast<double>(static_cast<int32_t>(tp::rnd(rdram, ctx, 10))) + 30.0), y = 10.0f;
        else if (r == 2) x = 40.0f, y = static_cast<float>(static_cast<int32_t>(tp::rnd(rdram, ctx, 10)));
        const auto n = static_cast<int32_t>(tp::rnd(rdram, ctx, 50));
        const uint32_t s = tp::rnd(rdram, ctx, 1);
        const float f = static_cast<float>(n / load_f64(rdram, 0x8024A580) + load_f64(rdram, 0x8024A588));
        tp::particle(rdram, ctx, {x, y, 310.0f}, 0.0f, {96, 96, 96, 64, 64, 64, 255}, -6, f, static_cast<uint8_t>(s));
    }
    const auto crash = [&](float shake) {
        call(rdram, ctx, gv::sound_play, 327);
        if (shake != 0.0f) store_f32(rdram, o + tp::kShake, shake);
    };
    if (c == 30) {
        crash(2.0f);
        tp::burst(rdram, ctx, 30.0f, 1.5f, 310.0f, 12);
        tp::burst(rdram, ctx, 40.0f, 1.5f, 310.0f, 12);
    } else if (c == 42) {
        crash(2.0f);
        tp::burst(rdram, ctx, 30.0f, 8.0f, 310.0f, 12);
    } else if (c == 48) {
        crash(0.0f);
        tp::burst(rdram, ctx, 40.0f, 8.0f, 310.0f, 12);
    } else if (c == 54) {
        crash(12.0f);
        tp::burst(rdram, ctx, 35.0f, 5.0f, 310.0f, 13);
    }
    if (c < 56) return;
    store_u32(rdram, o + am::obj::flags, 0x60);
    store_u8(rdram, o + tp::kFalling, 5);
    store_f32(rdram, o + tp::kVelocity, 0.0f);
    store_f32(rdram, o + tp::kVelocity + 4, 2.5f);
    store_u32(rdram, o + tp::kVelocity + 8, load_u32(rdram, 0x8024A590));
    store_u16(rdram, o + tp::kCounter, 0);
    store_u16(rdram, o + tp::kBounces, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241D64_111D954);
}

// The fall: C5 on its 16th frame, else the shake; sparks and type-14 effects
// until two bounce sounds have played; the tilt toward a quarter turn; the
// bounce at the ground height; at rest the field's collision shape.
void func_80241D64_111D954(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = tp::count(rdram, o);
    if (n == 15)
        am::camera_request(rdram, ctx, o, tp::fixed(0x8024A3F0, 414, 1, 0.0f, {0.0f, 24.0f, 300.0f}, {30.0f, 15.0f, 235.0f}));
    else
        call(rdram, ctx, vram::func_80242778_111E368, o, n);
    const uint32_t c = tp::part0(rdram, o, "func_80241D64_111D954", vram::func_80241D64_111D954);
    if (c == 0) return;
    const float at[3] = {load_f32(rdram, c + tp::kX), load_f32(rdram, c + tp::kY), load_f32(rdram, c + tp::kZ)};
    if (load_u16(rdram, o + tp::kBounces) < 2) {
        if ((n & 1) == 0) {
            const auto k = static_cast<int32_t>(tp::rnd(rdram, ctx, 40));
            const float f = static_cast<float>(k / load_f64(rdram, 0x8024A598) + load_f64(rdram, 0x8024A5A0));
            tp::particle(rdram, ctx, at, 0.0f, {255, 128, 0, 64, 0, 0, 80}, -2, f, 0);
        }
        tp::burst(rdram, ctx, at[0], at[1], at[2], 14);
    }
    const auto tilt = static_cast<int16_t>(load_u16(rdram, c + tp::kTilt));
    store_u16(rdram, c + tp::kTilt, static_cast<uint16_t>(tilt < -2047 ? -2048 : tilt - 113));
    if (!(load_f64(rdram, 0x8024A5A8) >= static_cast<double>(load_f32(rdram, c + tp::kY)))) return;
    const uint16_t bounces = load_u16(rdram, o + tp::kBounces);
    if (const uint16_t id = load_u16(rdram, tp::kBounceSounds + 2u * bounces); id != 0) {
        store_u16(rdram, o + tp::kBounces, static_cast<uint16_t>(bounces + 1));
        call(rdram, ctx, gv::sound_play, id);
    }
    store_u32(rdram, c + tp::kY, load_u32(rdram, 0x8024A5B8));
    const uint32_t v = o + tp::kVelocity;
    store_f32(rdram, v + 4, -load_f32(rdram, v + 4) * 0.5f);
    const double damping = load_f64(rdram, 0x8024A5B0);
    store_f32(rdram, v, static_cast<float>(static_cast<double>(load_f32(rdram, v)) * damping));
    store_f32(rdram, v + 8, static_cast<float>(static_cast<double>(load_f32(rdram, v + 8)) * damping));
    if (mips::trunc_w(load_f32(rdram, v + 8)) != 0) return;
    store_u32(rdram, o + am::obj::flags, 0x800);
    store_u32(rdram, o + tp::kShape, call(rdram, ctx, gv::kind_entry_pointer, 570, 3));
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, o + tp::kPlace + 4 * i, load_u32(rdram, c + 4 + 4 * i));
    store_u16(rdram, o + tp::kAngles, 0);
    store_u16(rdram, o + tp::kAngles + 4, 0);
    store_u16(rdram, o + tp::kCounter, 0);
    store_u16(rdram, o + tp::kAngles + 2, load_u16(rdram, c + tp::kHeading));
    call(rdram, ctx, gv::object_set_state, o, vram::func_802420B0_111DCA0);
}

// Smoke on the even frames of the first 15; after 30 frames the view C6.
void func_802420B0_111DCA0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = tp::count(rdram, o);
    if (n < 15 && (n & 1) == 0)
        if (const uint32_t c = tp::part0(rdram, o, "func_802420B0_111DCA0", vram::func_802420B0_111DCA0)) {
            const auto rx = static_cast<int32_t>(tp::rnd(rdram, ctx, 1000)), rz = static_cast<int32_t>(tp::rnd(rdram, ctx, 1000));
            const auto k = static_cast<int32_t>(tp::rnd(rdram, ctx, 60));
            const float at[3] = {static_cast<float>(load_f32(rdram, c + tp::kX) + (rx - 500) / 100.0),
                                 static_cast<float>(static_cast<double>(load_f32(rdram, c + tp::kY)) + 2.0),
                                 static_cast<float>(load_f32(rdram, c + tp::kZ) + (rz - 500) / 100.0)};
            const float f = static_cast<float>(load_f64(rdram, 0x8024A5C8) + k / load_f64(rdram, 0x8024A5C0));
            tp::particle(rdram, ctx, at, load_f32(rdram, 0x8024A5BC), {0, 0, 0, 0, 0, 0, 80}, -4, f, 1);
        }
    if (n <= 29) return;
    am::camera_request(rdram, ctx, o, tp::fixed(0x8024A42C, 478, 1, 0.0f, {35.0f, 34.0f, 134.0f}, {35.0f, 5.0f, 310.0f}));
    call(rdram, ctx, gv::object_set_state, o, vram::func_802422C0_111DEB0);
}

// C7 until it has arrived; flag 104 and the message.
void func_802422C0_111DEB0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::camera_request(rdram, ctx, o, tp::fixed(0x8024A468, 490, 2, 1.5f, {35.0f, 5.0f, 280.0f}, {35.0f, 5.0f, 310.0f})) != 0)
        return;
    call(rdram, ctx, gv::event_flag_set, 104);
    call(rdram, ctx, gv::message_start, tp::kMessage);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80242390_111DF80);
}

// After the message: C8 and the player's walk (action 2).
void func_80242390_111DF80(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::message_is_idle) != 1) return;
    am::camera_request(rdram, ctx, o, tp::fixed(0x8024A4A4, 508, 1, 0.0f, {14.0f, 52.0f, 278.0f}, {35.0f, 26.0f, 206.0f}));
    am::ActionRecord r(rdram, ctx);
    if (const uint32_t p = am::player_root_state(rdram, "func_80242390_111DF80", vram::func_80242390_111DF80))
        r.f32(0x00, load_f32(rdram, p + 4)).f32(0x04, load_f32(rdram, p + 12) + 30.0f);
    r.f32(0x08, 0.0f).u16(0x0C, 0x1100).u32(0x10, 0x0168003E).f32(0x14, 1.0f).u16(0x18, 0).u16(0x1A, 150).request(2);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802424C0_111E0B0);
}

// No action pending: the player turns (action 3).
void func_802424C0_111E0B0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, field_control::vram::player_action_get) != 0) return;
    am::ActionRecord(rdram, ctx).u16(0x00, 0x1000).u32(0x04, 0x01680041).f32(0x08, 1.0f).u16(0x0C, 15).request(3);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024252C_111E11C);
}

// The camera eased back behind the player; once there and no action is
// pending, C9 hands it back and the player is released (action 1).
void func_8024252C_111E11C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t p = am::player_root_state(rdram, "func_8024252C_111E11C", vram::func_8024252C_111E11C);
    if (p == 0) return;
    const float px = load_f32(rdram, p + 4), py = load_f32(rdram, p + 8), pz = load_f32(rdram, p + 12);
    const uint16_t h = load_u16(rdram, p + 0x12);
    const double s = am::float_result(rdram, ctx, gv::angle_sin, h), c = am::float_result(rdram, ctx, gv::angle_cos, h);
    const float eye[3] = {static_cast<float>(px - 30.0 * s), py + 20.0f, static_cast<float>(pz - 30.0 * c)};
    const float look[3] = {px, py + 17.0f, pz};
    if (tp::approach(rdram, ctx, o, eye, look, load_f32(rdram, 0x8024A5D0)) != 0) return;
    if (call(rdram, ctx, field_control::vram::player_action_get) != 0) return;
    if (const uint32_t v = tp::view(rdram, "func_8024252C_111E11C", vram::func_8024252C_111E11C))
        am::camera_request(rdram, ctx, o, tp::from_view(rdram, v, 0x8024A4E0, 550, 2, 0.0f));
    call(rdram, ctx, field_control::vram::player_request_action, 1, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802426D0_111E2C0);
}

// The second object: on flag 104 its part and the fallen shape (entry 4).
void func_802426DC_111E2CC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 104) == 0) return;
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < 3; ++i) store_u16(rdram, o + tp::kAngles + 2 * i, 0);
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + tp::kPlace + 4 * i, 0.0f);
    store_u32(rdram, o + tp::kShape, call(rdram, ctx, gv::kind_entry_pointer, 570, 4));
    store_u32(rdram, o + am::obj::flags, 0x800);
    call(rdram, ctx, gv::object_set_state, o, vram::func_8024276C_111E35C);
}

// The shake step (a0 the object, a1 the frame): the camera kept with its eye
// raised by the amplitude, which changes sign each frame and is damped on odd
// frames.
void func_80242778_111E368(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), frame = arg1(ctx);
    if (const uint32_t v = tp::view(rdram, "func_80242778_111E368", vram::func_80242778_111E368))
        am::camera_request(rdram, ctx, o, tp::from_view(rdram, v, 0x8024A53C, 603, 0, load_f32(rdram, o + tp::kShake)));
    store_f32(rdram, o + tp::kShake, static_cast<float>(-static_cast<double>(load_f32(rdram, o + tp::kShake))));
    if ((frame & 1) != 0)
        store_f32(rdram, o + tp::kShake,
                  static_cast<float>(static_cast<double>(load_f32(rdram, o + tp::kShake)) * load_f64(rdram, 0x8024A5D8)));
}

}  // namespace game::area_10
