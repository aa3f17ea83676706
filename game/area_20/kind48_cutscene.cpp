// The kind-48 cutscene of areas 20-29: the object becomes a kind-48 actor and
// plays thirty states over twelve references, ten messages and ten camera
// moves in step with the director (flag 115 its cue, flag 119 the actor's
// answer), scatters sparks around the director's first child, and ends with a
// white fade, flag 123 and its own destruction. Most states are rows of the
// cut-step form (cut_step.h, rows in area_20_steps.h); the counted ones and
// the camera walks are written here.
#include "game/area_20/cut_step.h"

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_calls.h"
#include "game/support/missing.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace kc = steps::cutscene;
namespace cutscene {
constexpr uint32_t kCounter = 0x90, kNoSparks = 0x92;
constexpr uint32_t kSparkSource = 0x8025A2F4, kSparkRise = 0x8025A1FC;
constexpr uint32_t kWalkEnd = 0x8025A0B0, kWalkFraction = 0x8025A0A8;
constexpr uint32_t kFadeHalf = 0x80089354;
uint32_t root(uint8_t* rdram, uint32_t o, const char* name, uint32_t vram) {
    return am::first_part_state(rdram, o, name, vram);
}
float staged(uint8_t* rdram, uint32_t i) { return load_f32(rdram, kStaging + 4 * i); }
void turn(uint8_t* rdram, uint32_t o, int16_t by, const char* name, uint32_t vram) {
    if (const uint32_t s = root(rdram, o, name, vram))
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(load_u16(rdram, s + 0x12) + by));
}
void place_xz(uint8_t* rdram, uint32_t s, uint32_t x_at, uint32_t z_at) {
    store_f32(rdram, s + 0x04, load_f32(rdram, x_at));
    store_f32(rdram, s + 0x0C, load_f32(rdram, z_at));
}
}  // namespace cutscene
namespace ck = cutscene;

void cut_step(uint8_t* rdram, vuderu_context* ctx, const CutStep* row) {
    const uint32_t o = arg0(ctx);
    uint32_t over = 0;
    if (row->every == CutStep::blend) {
        over = blend_to(rdram, ctx, o, row->blend_to, row->frames);
    } else if (row->every == CutStep::animate) {
        if (row->turn != 0) ck::turn(rdram, o, row->turn, row->name, row->vram);
        over = am::animate(rdram, ctx, o);
    }
    if (row->when == CutStep::cue) {
        if (!flag_on(rdram, ctx, 115)) return;
        call(rdram, ctx, gv::event_flag_clear, 115);
    } else if (over == 0 || (row->when == CutStep::ended_idle && !message_idle(rdram, ctx))) {
        return;
    }
    if (row->view != nullptr) staged_view(rdram, ctx, o, *row->view);
    const auto say = [&] {
        if (row->message != 0) call(rdram, ctx, row->if_idle ? gv::message_start_if_idle : gv::message_start, row->message);
    };
    if (row->message_first) say();
    if (row->reference != 0) set_reference(rdram, ctx, row->reference);
    if (!row->message_first) say();
    if (row->done) call(rdram, ctx, gv::event_flag_set, 119);
    if (row->clear_counter) store_u16(rdram, o + ck::kCounter, 0);
    go(rdram, ctx, o, row->next);
}

// Once idle: M1 (if none is open), R2, the player put at (150.0, z).
void func_8024F188_1134FC8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return;
    call(rdram, ctx, gv::message_start_if_idle, kc::kM1);
    set_reference(rdram, ctx, kc::kR2);
    if (const uint32_t p = am::player_root_state(rdram, "func_8024F188_1134FC8", vram::func_8024F188_1134FC8)) {
        store_f32(rdram, p + 0x04, 150.0f);
        store_f32(rdram, p + 0x0C, load_f32(rdram, 0x8025A0A4));
    }
    go(rdram, ctx, o, vram::func_8024F24C_113508C);
}

// The walk: the staged eye 3.5 behind part 0 in z, the look-at on it, the
// camera eased there; at the walk's end z is put on 454.0.
void func_8024F3D8_1135218(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::animate(rdram, ctx, o);
    const uint32_t s = ck::root(rdram, o, "func_8024F3D8_1135218", vram::func_8024F3D8_1135218);
    if (s == 0) return;
    const float z = load_f32(rdram, s + 0x0C);
    store_f32(rdram, kStaging + 0x08, static_cast<float>(static_cast<double>(z) - 3.5));
    store_f32(rdram, kStaging + 0x14, z);
    call_args(rdram, ctx, fv::camera_approach_step,
              {o, f32_bits(ck::staged(rdram, 0)), f32_bits(ck::staged(rdram, 1)), f32_bits(ck::staged(rdram, 2)),
               f32_bits(ck::staged(rdram, 3)), f32_bits(ck::staged(rdram, 4)), f32_bits(ck::staged(rdram, 5)),
               load_u32(rdram, ck::kWalkFraction), f32_bits(35.0f)});
    if (!(static_cast<double>(load_f32(rdram, s + 0x0C)) >= load_f64(rdram, ck::kWalkEnd))) return;
    store_f32(rdram, s + 0x0C, 454.0f);
    go(rdram, ctx, o, vram::func_8024F4D4_1135314);
}

// Once idle: the field's event word from listed object 8, R4.
void func_8024F624_1135464(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (am::animate(rdram, ctx, o) == 0 || !message_idle(rdram, ctx)) return;
    call(rdram, ctx, fv::field_event_word_set, call(rdram, ctx, gv::get_listed_object, 8));
    set_reference(rdram, ctx, kc::kR4);
    store_u16(rdram, o + ck::kCounter, 0);
    go(rdram, ctx, o, vram::func_8024F6C4_1135504);
}

// Twenty frames of nothing; on 20 view C2; from 20 the turn of 116 a frame
// with the animation, to its end.
void func_8024F6C4_1135504(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, ck::kCounter);
    if (n < 20) return;
    if (n == 20) staged_view(rdram, ctx, o, kc::kC2);
    ck::turn(rdram, o, 116, "func_8024F6C4_1135504", vram::func_8024F6C4_1135504);
    if (am::animate(rdram, ctx, o) != 0) go(rdram, ctx, o, vram::func_8024F818_1135658);
}

// Flag 119 on the first frame; on 120 part 0 put and turned 0x800.
void func_8024F8C0_1135700(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, ck::kCounter);
    am::animate(rdram, ctx, o);
    if (n == 0) call(rdram, ctx, gv::event_flag_set, 119);
    if (n < 120) return;
    if (const uint32_t s = ck::root(rdram, o, "func_8024F8C0_1135700", vram::func_8024F8C0_1135700)) {
        ck::place_xz(rdram, s, 0x8025A0D0, 0x8025A0D4);
        store_u16(rdram, s + 0x12, 0x800);
    }
    go(rdram, ctx, o, vram::func_8024F984_11357C4);
}

// The timed look: M6 on 30, the animation from 30, C4 every frame; on once
// C4 is there after 30 on a frame the animation ends.
void func_8024FCC0_1135B00(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, ck::kCounter);
    if (n == 30) call(rdram, ctx, gv::message_start, kc::kM6);
    const uint32_t ended = n >= 30 ? am::animate(rdram, ctx, o) : 0;
    const float speed = load_f32(rdram, 0x8025A0EC);
    const float x = ck::staged(rdram, 0), z = ck::staged(rdram, 2);
    const uint32_t r = am::camera_request(
        rdram, ctx, o,
        {kc::kC4Site, kc::kC4Number, 0, 2, speed, {x, load_f32(rdram, 0x8025A0F0), z}, speed, {x, -114.5f, z}, 0.0f,
         35.0f, -1, -1});
    if (r != 0 || n <= 30 || ended == 0) return;
    set_reference(rdram, ctx, kc::kR8);
    go(rdram, ctx, o, vram::func_8024FE38_1135C78);
}

// The sparks: part 0 put on the first frame, flag 119 on 20, sparks from 30,
// view C7 on 50; on 100 view C8 and R11.
void func_80250334_1136174(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, ck::kCounter);
    if (n == 0)
        if (const uint32_t s = ck::root(rdram, o, "func_80250334_1136174", vram::func_80250334_1136174))
            ck::place_xz(rdram, s, 0x8025A11C, 0x8025A120);
    if (n == 20) call(rdram, ctx, gv::event_flag_set, 119);
    if (n >= 30) {
        call(rdram, ctx, vram::func_802515AC_11373EC, o);
        if (n == 50) staged_view(rdram, ctx, o, kc::kC7);
    }
    if (n != 100) return;
    staged_view(rdram, ctx, o, kc::kC8);
    set_reference(rdram, ctx, kc::kR11);
    store_u16(rdram, o + ck::kCounter, 0);
    go(rdram, ctx, o, vram::func_802505C0_1136400);
}

// The finale: sparks, the animation, the white fade on 130, C9 every frame;
// once C9 is there view C10, the actor hidden, flag 123.
void func_802505C0_1136400(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o, ck::kCounter);
    call(rdram, ctx, vram::func_802515AC_11373EC, o);
    am::animate(rdram, ctx, o);
    if (n == 130) {
        store_u16(rdram, ck::kFadeHalf, 0);
        call_args(rdram, ctx, gv::screen_fade_begin, {o, 255, 255, 255, 30, 0, 1, 0});
    }
    const uint32_t r = am::camera_request(
        rdram, ctx, o,
        {kc::kC9Site, kc::kC9Number, 0, 2, load_f32(rdram, 0x8025A140),
         {load_f32(rdram, 0x8025A144), ck::staged(rdram, 1), ck::staged(rdram, 2)}, 0.0f,
         {ck::staged(rdram, 3), ck::staged(rdram, 4), ck::staged(rdram, 5)}, 0.0f, 35.0f, -1, -1});
    if (r != 0) return;
    staged_view(rdram, ctx, o, kc::kC10);
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, 0, "func_802505C0_1136400",
                                           vram::func_802505C0_1136400))
        store_u8(rdram, p + 0x22, 0);
    call(rdram, ctx, gv::event_flag_set, 123);
    store_u16(rdram, o + ck::kCounter, 0);
    go(rdram, ctx, o, vram::func_802507D8_1136618);
}

// Destroyed on the frame reading 5.
void func_802507D8_1136618(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o, ck::kCounter) >= 5) call(rdram, ctx, gv::object_destroy, o);
}

// One spark within -7.0..+6.9 of the director's first child in x and z, at its
// height, rising; none with bit 0 of +0x92 set. With no source object there
// is no spark (reported once).
void func_802515AC_11373EC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if ((load_u16(rdram, o + ck::kNoSparks) & 1) != 0) return;
    const int32_t r1 = scene_module::rn(rdram, ctx, 140), r2 = scene_module::rn(rdram, ctx, 140);
    const uint32_t src = load_u32(rdram, ck::kSparkSource);
    const char* name = "func_802515AC_11373EC";
    if (!present_or_skip(src, name, vram::func_802515AC_11373EC, "the spark source", 0x28)) return;
    const uint32_t s = am::first_part_state(rdram, src, name, vram::func_802515AC_11373EC);
    if (s == 0) return;
    const auto off = [](float at, int32_t r) {
        return static_cast<float>(static_cast<double>(at) + static_cast<double>(r - 70) / 10.0);
    };
    scene_module::spawn_moving(rdram, ctx, off(load_f32(rdram, s + 0x04), r1), load_f32(rdram, s + 0x08),
                               off(load_f32(rdram, s + 0x0C), r2), 0.0f, load_f32(rdram, ck::kSparkRise), 0.0f, 3);
}

}  // namespace game::area_20
