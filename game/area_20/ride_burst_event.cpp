// The ride-and-burst event of areas 20-29, in two halves. Its structure is a
// root part and two pieces of kind 650. On flag 112 a child is made and the
// camera follows it (close, then rising) while the player gets two actions;
// flag 113 holds the player. Once the walking kind-48 actor hands flag 115
// back, the pieces are launched at 4.0 and fall spinning to y -300.0 with
// smoke, the burst and its debris, footsteps and three more player actions;
// the camera swings back behind the player, who is released, and flag 114
// records the end. With flag 112 set at the start nothing is built.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_calls.h"
#include "game/sdk_audio/audio_records.h"
#include "game/state/effect_objects.h"
#include "game/support/missing.h"
#include "game/vram/area_20.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace rb = steps::ride_burst;
namespace ride_burst {
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kChildTemplate = 0x80253044, kChild = 0x8025A2B0;
constexpr uint32_t kFollowK = 0x802590F0, kDecay = 0x802590F8, kRise = 0x80259118;
constexpr uint32_t kFall1 = 0x80259150, kFall2 = 0x80259160, kSmokeBase = 0x80259168;
constexpr uint32_t kSmoke1Size = 0x80259158, kBurstSize = 0x80259170, kReturnFraction = 0x80259174;
constexpr uint32_t kRideBit = 0x800;
constexpr uint32_t kEyeOffset = 0x90, kSpeed1 = 0x94, kSpeed2 = 0x98;
constexpr uint32_t kModelOut = 0xBA2;  // game-state byte
constexpr uint32_t kBurstBytes = 0x204;  // game-state bytes +0x204..+0x20A
constexpr uint32_t stage(uint32_t i) { return kStaging + 4 * i; }
void stage_all(uint8_t* rdram, const float (&p)[6]) {
    for (uint32_t i = 0; i < 6; ++i) store_f32(rdram, stage(i), p[i]);
}
// The state record of the child's first part; 0 (reported once) while there is no child.
uint32_t child_state(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t child = load_u32(rdram, kChild);
    if (!present_or_skip(child, routine, vram, "the followed child", 0x28)) return 0;
    return am::first_part_state(rdram, child, routine, vram);
}
uint32_t piece(uint8_t* rdram, uint32_t o, uint32_t i, const char* routine, uint32_t vram) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, routine, vram);
}
// A piece of kind 650 entry 7: its own display list, scale 1.0, at (100.0, -202.0, z), the area's colour.
void dress_piece(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t i, float z) {
    call(rdram, ctx, gv::set_part_animation, o, i, 650, 7);
    const uint32_t c = piece(rdram, o, i, "func_80248340_112E180", vram::func_80248340_112E180);
    if (c == 0) return;
    store_u32(rdram, c + 0x24, 19);
    store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts + 4 * i)));
    for (uint32_t k : {0x20u, 0x1Cu, 0x18u}) store_f32(rdram, c + k, 1.0f);
    store_f32(rdram, c + 0x04, 100.0f);
    store_f32(rdram, c + 0x08, -202.0f);
    store_f32(rdram, c + 0x0C, z);
    store_u16(rdram, c + 0x12, 0);
    store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
    am::take_environment_colour(rdram, c);
}
// Grey smoke at a piece.
void smoke(uint8_t* rdram, vuderu_context* ctx, uint32_t c, float size) {
    effect::spawn_param_particle(rdram, ctx,
                                 {load_f32(rdram, c + 4), load_f32(rdram, c + 8), load_f32(rdram, c + 12), 0.0f, 0.0f,
                                  0.0f, 0.0f, {75, 75, 75}, {50, 50, 50}, 80, -2, size, 12, 0});
}
void class4(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, uint32_t type) {
    scene_module::spawn_moving(rdram, ctx, x, y, z, 0.0f, 0.0f, 0.0f, type);
}
// A falling piece while above -300.0: the fall, its speed less `fall` (in
// double), the spin `spin` and `tilt` (plain s16 sums). True when it moved.
bool fall(uint8_t* rdram, uint32_t c, uint32_t speed_at, double fall, int16_t spin, int16_t tilt) {
    const float y = load_f32(rdram, c + 0x08);
    if (!(y > -300.0f)) return false;
    const float v = load_f32(rdram, speed_at);
    store_f32(rdram, c + 0x08, y + v);
    store_f32(rdram, speed_at, static_cast<float>(static_cast<double>(v) - fall));
    store_u16(rdram, c + 0x10, static_cast<uint16_t>(load_u16(rdram, c + 0x10) + spin));
    store_u16(rdram, c + 0x14, static_cast<uint16_t>(load_u16(rdram, c + 0x14) + tilt));
    return true;
}
}  // namespace ride_burst
namespace rbk = ride_burst;

// Waits for the kind's files; with flag 112 set the event has been and it
// idles; else the root and the two pieces.
void func_80248340_112E180(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, rbk::kResourceRelease) == 0) return;
    if (flag_on(rdram, ctx, 112)) return go(rdram, ctx, o, vram::func_80249810_112F650);
    am::template_parts(rdram, ctx, o, 0x80000C00, 3);
    call(rdram, ctx, gv::object_gather_parts, o);
    if (const uint32_t c = rbk::piece(rdram, o, 0, "func_80248340_112E180", vram::func_80248340_112E180)) {
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 4 + 4 * k, 0.0f);
        for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, c + 0x10 + 2 * k, 0);
    }
    rbk::dress_piece(rdram, ctx, o, 1, -230.0f);
    rbk::dress_piece(rdram, ctx, o, 2, -290.0f);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, 650, 8));
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, o + 0x78 + 4 * k, 0.0f);
    for (uint32_t k = 0; k < 3; ++k) store_u16(rdram, o + 0x84 + 2 * k, 0);
    store_u8(rdram, gs::at(rbk::kModelOut), 1);
    go(rdram, ctx, o, vram::func_802486B4_112E4F4);
}

// Flag 112: the child, C1 onto the camera's own eye and look-at, flag 115
// cleared, the ride bit.
void func_802486B4_112E4F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 112)) return;
    store_u32(rdram, rbk::kChild, call(rdram, ctx, gv::object_create_child, o, rbk::kChildTemplate));
    float now[6];
    if (camera_now(rdram, now)) rbk::stage_all(rdram, now);
    staged_view(rdram, ctx, o, rb::kC1);
    call(rdram, ctx, gv::event_flag_clear, 115);
    store_u16(rdram, o + kSceneCounter, 0);
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | rbk::kRideBit);
    go(rdram, ctx, o, vram::func_802487F8_112E638);
}

// Counted on frames with flag 113 only: on the sixth the player is held and
// turned, the follow offset taken from the staged eye.
void func_802487F8_112E638(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 113)) return;
    if (count_step(rdram, o) < 5) return;
    const uint32_t c = rbk::child_state(rdram, "func_802487F8_112E638", vram::func_802487F8_112E638);
    if (c == 0) return;
    call(rdram, ctx, fv::field_submode_set, 2);
    call(rdram, ctx, fv::field_mode_set, 1);
    if (const uint32_t p = am::player_root_state(rdram, "func_802487F8_112E638", vram::func_802487F8_112E638))
        store_u16(rdram, p + 0x12, 0x1000);
    store_f32(rdram, o + rbk::kEyeOffset,
              static_cast<float>(static_cast<double>(load_f32(rdram, rbk::stage(2))) -
                                 (static_cast<double>(load_f32(rdram, c + 0x0C)) + 30.0)));
    call(rdram, ctx, field::vram::field_display_flag_clear);
    go(rdram, ctx, o, vram::func_802488BC_112E6FC);
}

// The close follow: the look-at eased onto the child (15.0 above it), the eye
// z riding the decaying offset behind it; past z -250.0 the fixed view C3.
void func_802488BC_112E6FC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = rbk::child_state(rdram, "func_802488BC_112E6FC", vram::func_802488BC_112E6FC);
    if (c == 0) return;
    const double k = load_f64(rdram, rbk::kFollowK);
    const float goal[3] = {load_f32(rdram, c + 0x04), 15.0f + load_f32(rdram, c + 0x08), load_f32(rdram, c + 0x0C)};
    for (uint32_t i = 0; i < 3; ++i) {
        const float old = load_f32(rdram, rbk::stage(3 + i));
        store_f32(rdram, rbk::stage(3 + i), static_cast<float>(static_cast<double>(old) + k * static_cast<double>(goal[i] - old)));
    }
    const auto s = [&](uint32_t i) { return load_f32(rdram, rbk::stage(i)); };
    const float offset = load_f32(rdram, o + rbk::kEyeOffset);
    const float ez = static_cast<float>(static_cast<double>(offset) + (static_cast<double>(load_f32(rdram, c + 0x0C)) + 30.0));
    am::camera_request(rdram, ctx, o,
                       {rb::kC2Site, rb::kC2Number, 0, 1, 0.0f, {s(0), s(1), ez}, 0.0f, {s(3), s(4), s(5)}, 0.0f, 35.0f,
                        -1, -1});
    store_f32(rdram, o + rbk::kEyeOffset, static_cast<float>(load_f64(rdram, rbk::kDecay) * static_cast<double>(offset)));
    if (!(load_f32(rdram, c + 0x0C) < -250.0f)) return;
    staged_view(rdram, ctx, o, rb::kC3);
    if (const uint32_t p = am::player_root_state(rdram, "func_802488BC_112E6FC", vram::func_802488BC_112E6FC))
        store_f32(rdram, p + 0x0C, load_f32(rdram, p + 0x0C) - 20.0f);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_80248B7C_112E9BC);
}

// The rising shot: C4 each frame, then the eye raised; the stand-up at 0, the
// walk at 40; past z -400.0 view C5 and the ride bit cleared.
void func_80248B7C_112E9BC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    staged_view(rdram, ctx, o, rb::kC4);
    store_f32(rdram, rbk::stage(1),
              static_cast<float>(load_f64(rdram, rbk::kRise) + static_cast<double>(load_f32(rdram, rbk::stage(1)))));
    if (n == 0) player_animation(rdram, ctx, rb::kRiseStand);
    if (n == 40) player_walk(rdram, ctx, rb::kRiseWalk);
    const uint32_t c = rbk::child_state(rdram, "func_80248B7C_112E9BC", vram::func_80248B7C_112E9BC);
    if (c == 0 || !(load_f32(rdram, c + 0x0C) < -400.0f)) return;
    staged_view(rdram, ctx, o, rb::kC5);
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) & ~rbk::kRideBit);
    store_u16(rdram, o + kSceneCounter, 0);
    go(rdram, ctx, o, vram::func_80248E18_112EC58);
}

// The hand-over: counted once flag 115 is back; C6 on the frames reading 5 to
// 10; on 10 the pieces launched, sound 444 and a rumble.
void func_80248E18_112EC58(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 115)) return;
    const uint16_t n = count_step(rdram, o);
    if (n < 5) return;
    staged_view(rdram, ctx, o, rb::kC6);
    if (n < 10) return;
    store_u16(rdram, o + kSceneCounter, 0);
    store_f32(rdram, o + rbk::kSpeed1, 4.0f);
    store_f32(rdram, o + rbk::kSpeed2, 4.0f);
    call(rdram, ctx, gv::sound_play, 444);
    call(rdram, ctx, gv::rumble_start, 0, 6, 15);
    go(rdram, ctx, o, vram::func_80248F7C_112EDBC);
}

// The burst's timeline by the counter's value n.
void func_80248F7C_112EDBC(uint8_t* rdram, vuderu_context* ctx) {
    const char* name = "func_80248F7C_112EDBC";
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    if (const uint32_t c = rbk::piece(rdram, o, 1, name, vram::func_80248F7C_112EDBC))
        if (rbk::fall(rdram, c, o + rbk::kSpeed1, load_f64(rdram, rbk::kFall1), 273, 45) && n % 8 == 0)
            rbk::smoke(rdram, ctx, c, load_f32(rdram, rbk::kSmoke1Size));
    if (const uint32_t c = rbk::piece(rdram, o, 2, name, vram::func_80248F7C_112EDBC))
        if (rbk::fall(rdram, c, o + rbk::kSpeed2, load_f64(rdram, rbk::kFall2), -273, -45) && n % 8 == 4) {
            const int32_t r = scene_module::rn(rdram, ctx, 10);
            rbk::smoke(rdram, ctx, c, static_cast<float>(r / 100.0 + load_f64(rdram, rbk::kSmokeBase)));
        }
    if (n == 0) {
        effect::spawn_param_particle(rdram, ctx,
                                     {100.0f, -170.0f, -260.0f, 0.0f, 0.0f, 0.0f, 0.0f, {255, 255, 255}, {255, 212, 24},
                                      220, -8, load_f32(rdram, rbk::kBurstSize), 3, 0});
        rbk::class4(rdram, ctx, 100.0f, -170.0f, -260.0f, 15);
        const uint8_t bytes[7] = {0, 0, 0, 255, 0, 0, 0};
        for (uint32_t k = 0; k < 7; ++k) store_u8(rdram, gs::at(rbk::kBurstBytes + k), bytes[k]);
        rbk::class4(rdram, ctx, 100.0f, -170.0f, -260.0f, 11);
    }
    if (n < 24 && n % 2 == 0) {
        const int32_t r1 = scene_module::rn(rdram, ctx, 60), r2 = scene_module::rn(rdram, ctx, 30),
                      r3 = scene_module::rn(rdram, ctx, 60);
        rbk::class4(rdram, ctx, static_cast<float>(r1 + 70), static_cast<float>(r2 - 200), static_cast<float>(r3 - 290), 30);
    }
    if (n == 30 || n == 40)
        call(rdram, ctx, field_effects::vram::footstep_sound, load_u32(rdram, gs::at(gs::player_object)), 1);
    if (n == 8) {
        if (const uint32_t p = am::player_root_state(rdram, name, vram::func_80248F7C_112EDBC)) {
            const float x = load_f32(rdram, p + 4), y = load_f32(rdram, p + 8), z = load_f32(rdram, p + 12);
            rbk::stage_all(rdram, {x, y + 15.0f, z + 120.0f, x, y + 13.0f, z});
        }
        staged_view(rdram, ctx, o, rb::kC7);
        player_animation(rdram, ctx, rb::kTurn);
        if (const uint32_t p = am::player_root_state(rdram, name, vram::func_80248F7C_112EDBC))
            store_u16(rdram, p + 0x12, 0x1000);
        call(rdram, ctx, gv::object_destroy, load_u32(rdram, rbk::kChild));
    }
    if (n == 58) player_animation(rdram, ctx, rb::kReaction);
    if (n < 60 || !player_free(rdram, ctx)) return;
    for (uint32_t i = 1; i <= 2; ++i)
        if (const uint32_t part = am::module_part(rdram, o, am::kGatheredParts, i, name, vram::func_80248F7C_112EDBC))
            store_u8(rdram, part + 0x22, 0);
    staged_view(rdram, ctx, o, rb::kC8);
    call(rdram, ctx, gv::event_flag_set, 114);
    player_animation(rdram, ctx, rb::kLastPose);
    go(rdram, ctx, o, vram::func_8024965C_112F49C);
}

// The camera 40.0 behind the player; there C9 onto the camera's own eye and
// look-at, the player released, the model byte cleared, grouped 38 and 50.
void func_8024965C_112F49C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (camera_behind_player(rdram, ctx, o, 40.0, rbk::kReturnFraction, "func_8024965C_112F49C",
                             vram::func_8024965C_112F49C) != 0)
        return;
    store_u8(rdram, gs::at(rbk::kModelOut), 0);
    release_player(rdram, ctx, o, rb::kC9Site, rb::kC9Number, 50);
    go(rdram, ctx, o, vram::func_80249810_112F650);
}

}  // namespace game::area_20
