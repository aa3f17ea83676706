// The kind-248 actor's departure (variants 1-4): it waits until the player has
// walked away, takes the field, the camera travels to the variant's view, the
// lift-door actor is signalled through the handshake byte, the actor walks off
// and signals again; the shared final state hands over to the guarding
// behaviour with the variant's last camera. Also the fall path the guarding
// behaviour takes in area 13: the actor placed at the fixed spot and shown
// from two fixed views. The viewed states are rows of `viewed_leg`
// (area_10_legs.h).
#include "game/area_10/kind_248.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_10.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_10 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace k = kind_248;
namespace departure {
constexpr uint32_t kFallRef = 0x802484A0;
constexpr uint32_t kActorWord = 0x30;  // bit 0x4: what the fixed view waits for
constexpr uint32_t kFixedZ = 0x8024AB20, kFixedEyeY = 0x8024AB24, kFixedEyeZ = 0x8024AB28, kFallVolume = 0x8024AB2C;
// The main segment's camera presets of the final state, by variant.
struct Preset {
    uint32_t variant, record, site, number;
};
constexpr Preset kPresets[] = {
    {3, 0x80163FEC, 0x8024A7C4, 1196}, {5, 0x80164404, 0x8024A7FC, 1213}, {7, 0x80164698, 0x8024A834, 1230}};

// A preset record as the request's values: a3 +0x01, kind +0x02, the speeds,
// eye and look-at, the two further floats.
void preset_request(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Preset& p) {
    const uint32_t r = p.record;
    const auto f = [&](uint32_t off) { return load_f32(rdram, r + off); };
    const am::CameraRow row{p.site, p.number, load_u8(rdram, r + 1), load_u8(rdram, r + 2), f(0x04),
                            {f(0x08), f(0x0C), f(0x10)}, f(0x14), {f(0x18), f(0x1C), f(0x20)}, f(0x24), f(0x28), -1, -1};
    am::camera_request(rdram, ctx, o, row);
}
}  // namespace departure
namespace dp = departure;

// Variants 1-4: the standing pose; once its blend is over, the start delay,
// then while the player is farther than r (100.0 for variant 3, 180.0 for the
// others) the field taken (tried again while it is held).
void func_80245048_1120C38(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, k::kStandRef, 10) != 0) return;
    am::animate(rdram, ctx, o);
    if (!k::delay_over(rdram, o)) return;
    const float r = k::variant(rdram, o) == 3 ? 100.0f : 180.0f;
    if (call(rdram, ctx, gv::object_near_player_xz, o, std::bit_cast<uint32_t>(r)) != 0) return;
    if (call(rdram, ctx, gv::field_mode_claim, 0) == 0) return;
    am::start_blend(rdram, o);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245144_1120D34);
}

// The camera travels to the eye point looking at point 6; once there, 1 in the
// handshake byte.
void func_80245144_1120D34(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const auto look = k::point6(rdram, ctx, o);
    const auto eye = k::eye_point(rdram, o);
    const am::CameraRow row{0x8024A6E4, 1083, 0, 2, 8.0f, {eye[0], eye[1], eye[2]}, k::kTogether,
                            {look[0], look[1], look[2]}, 0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, row) != 0) return;
    store_u8(rdram, k::kHandshake, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245244_1120E34);
}

// While the handshake byte reads 2 the actor waits; then the walk's frames.
void func_80245244_1120E34(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u8(rdram, k::kHandshake) == 2) return;
    am::start_blend(rdram, o);
    store_u16(rdram, o + k::kCountdown, load_u16(rdram, o + k::kWalkFrames));
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245290_1120E80);
}

// The shared final state: the eye-point view every frame (not for variant 2),
// the guarding pose blended in; then the script's end, 4 in the handshake
// byte, the guarding behaviour and the variant's last camera: its preset for
// variants 3, 5 and 7, else the player looking at the actor when the line
// between them is clear, or along the player's probe when it is not.
void func_802455D8_11211C8(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_802455D8_11211C8";
    const uint32_t o = arg0(ctx);
    const uint32_t v = k::variant(rdram, o);
    const auto look = k::point6(rdram, ctx, o);
    if (v != 2) k::view(rdram, ctx, o, 0x8024A78C, 1174, 0, k::eye_point(rdram, o), 3.0f, look);
    if (am::blend_step(rdram, ctx, o, k::kGuardRef, 10) != 0) return;
    am::player_script_end(rdram);
    store_u8(rdram, k::kHandshake, 4);
    call(rdram, ctx, gv::object_set_state, o, k::kGuardStart);
    am::start_blend(rdram, o);
    for (const dp::Preset& p : dp::kPresets)
        if (p.variant == v) return dp::preset_request(rdram, ctx, o, p);
    const uint32_t ps = am::player_root_state(rdram, kName, vram::func_802455D8_11211C8);
    if (ps == 0) return;
    const std::array<float, 3> player{load_f32(rdram, ps + 4), load_f32(rdram, ps + 8) + 15.0f, load_f32(rdram, ps + 12)};
    const auto root = k::root_position(rdram, o, kName, vram::func_802455D8_11211C8);
    ctx->f12.fl = player[0];
    ctx->f14.fl = player[1];
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    if (call_args(rdram, ctx, gv::segment_hit_test_filter1, {0, 0, b(player[2]), b(root[0]), b(root[1]), b(root[2])}) == 0)
        return static_cast<void>(k::view(rdram, ctx, o, 0x8024A8A4, 1253, 2, root, 4.0f, player));
    StackFrame points(ctx, 24);
    const uint32_t end = points.addr(0), start = points.addr(12);
    call_args(rdram, ctx, gv::camera_behind_player_points, {end, end + 4, end + 8, start, start + 4, start + 8});
    const auto at = [&](uint32_t a) -> std::array<float, 3> {
        return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)};
    };
    k::view(rdram, ctx, o, 0x8024A86C, 1245, 2, at(end), 4.0f, at(start));
}

// The guarding behaviour's fall path in area 13: 32 frames of delay.
void func_80245AFC_11216EC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + k::kDelay, 32);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245B2C_112171C);
}

// After the delay: flag 77, the actor at the fixed spot facing 3491, the field
// taken (its answer not used).
void func_80245B2C_112171C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!k::delay_over(rdram, o)) return;
    call(rdram, ctx, gv::event_flag_set, 77);
    if (const uint32_t s = am::first_part_state(rdram, o, "func_80245B2C_112171C", vram::func_80245B2C_112171C)) {
        store_f32(rdram, s + 4, 204.0f);
        store_f32(rdram, s + 8, 50.0f);
        store_f32(rdram, s + 12, load_f32(rdram, dp::kFixedZ));
        store_u16(rdram, s + 0x12, 3491);
    }
    store_u8(rdram, o + 0x3E, 10);
    call(rdram, ctx, gv::field_mode_claim, 0);
    am::start_blend(rdram, o);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245BF8_11217E8);
}

// The first fixed view once the fall's blend is over; when the camera is there
// and the actor word has bit 0x4, sound 317 at the actor.
void func_80245BF8_11217E8(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80245BF8_11217E8";
    const uint32_t o = arg0(ctx);
    if (am::blend_step(rdram, ctx, o, dp::kFallRef, 10) != 0) return;
    const auto look = k::point6(rdram, ctx, o);
    const std::array<float, 3> eye{144.0f, load_f32(rdram, dp::kFixedEyeY), load_f32(rdram, dp::kFixedEyeZ)};
    if (k::view(rdram, ctx, o, 0x8024A8DC, 1305, 0, eye, 4.0f, look) != 0) return;
    if ((load_u32(rdram, o + dp::kActorWord) & 0x4) == 0) return;
    const auto p = k::root_position(rdram, o, kName, vram::func_80245BF8_11217E8);
    am::sound_at(rdram, ctx, {p[0], p[1], p[2]}, 317, load_f32(rdram, dp::kFallVolume), 1.0f);
    am::start_blend(rdram, o);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80245D74_1121964);
}

}  // namespace game::area_10
