// The sequel to the kind-48 cutscene of areas 20-29: on flag 123 an actor of
// kind 329 and drifting sprites, a white fade from the director, three timed
// camera moves with the area's colours ramped over 75 frames, three
// animations and the encounter with the actor; and the scene's effects: two
// spinning parts until flag 123, the drifting sprite that fades out over 255
// frames, and the particle emitter.
#include "game/area_20/sequel.h"

#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_calls.h"
#include "game/sdk_audio/audio_records.h"
#include "game/state/effect_objects.h"
#include "game/support/mips_math.h"
#include "game/vram/area_20.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace sq = steps::sequel;
namespace sequel {
constexpr uint32_t kActor = 0x8025A2FC, kDirector = 0x8025A2F0;
constexpr uint32_t kCounter = 0x90, kEyeSpeed = 0x94;
constexpr uint32_t kColours = 0x801BCB10;  // game state +0xF20: the environment colour block
constexpr uint32_t kFadeHalf = 0x80089354;
constexpr uint32_t kAfterFlag = 0x801BBF94;  // game state +0x3A4
constexpr uint32_t kSpriteParent = 0x801BBC2C, kSpriteTemplate = 0x80254AA4;
constexpr uint32_t kPartList = 0x8017AF90;
constexpr uint32_t kSpinList = 0xC0254C78, kSpriteList = 0xC0254C18;  // module addresses with bit 0x40000000
uint32_t part0(uint8_t* rdram, uint32_t o, const char* name, uint32_t vram) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, name, vram);
}
void sprite(uint8_t* rdram, vuderu_context* ctx, float x, float y, float z, float vx, float vy, float vz) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    call_args(rdram, ctx, vram::func_80251E44_1137C84, {0, 0, f32_bits(z), f32_bits(vx), f32_bits(vy), f32_bits(vz)});
}
void scale(uint8_t* rdram, uint32_t o, uint32_t c, double k) {
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, c + 0x18 + 4 * i, static_cast<float>(static_cast<double>(load_f32(rdram, o + 0x90 + 4 * i)) * k));
}
void colours(uint8_t* rdram, uint32_t c, const uint8_t (&first)[4], const uint8_t (&second)[3]) {
    for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, first[k]);
    for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + 0x4C + k, second[k]);
}
// A part of the main segment's template with priority 0x80000600, gathered.
void effect_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    am::template_parts(rdram, ctx, o, 0x80000600);
    call(rdram, ctx, gv::object_gather_parts, o);
}
// The ramp's bytes: unsigned (a result below zero 0xFF) or signed, truncated.
uint8_t unsigned_byte(double d) { return static_cast<uint8_t>(mips::trunc_uw_negative_max(d)); }
uint8_t signed_byte(double d) { return static_cast<uint8_t>(mips::trunc_w(d)); }
}  // namespace sequel
namespace sl = sequel;

void timed_cut(uint8_t* rdram, vuderu_context* ctx, const TimedCut* row) {
    const uint32_t o = arg0(ctx);
    count_step(rdram, o, sl::kCounter);
    if (staged_view(rdram, ctx, o, row->timed) != 0) return;
    staged_view(rdram, ctx, o, row->cut);
    if (row->sprite) sl::sprite(rdram, ctx, -180.0f, -130.0f, 450.0f, std::bit_cast<float>(0x3D75C28Fu), 0.0f, 0.0f);
    store_u16(rdram, o + sl::kCounter, 0);
    if (row->speed_at != 0) store_f32(rdram, o + sl::kEyeSpeed, load_f32(rdram, row->speed_at));
    go(rdram, ctx, o, row->next);
}

void spin_effect(uint8_t* rdram, vuderu_context* ctx, const SpinEffect* row) {
    const uint32_t o = arg0(ctx);
    sl::effect_part(rdram, ctx, o);
    const auto coord = [&](const Coord& c) { return c.at != 0 ? load_f32(rdram, c.at) : c.value; };
    store_f32(rdram, o + 0x90, coord(row->side));
    store_f32(rdram, o + 0x98, coord(row->side));
    store_f32(rdram, o + 0x94, coord(row->height));
    call(rdram, ctx, gv::set_part_animation, o, 0, 549, 1);
    call_args(rdram, ctx, gv::set_model_animation, {o, 549, 0, f32_bits(1.0f), 1});
    if (const uint32_t c = sl::part0(rdram, o, row->name, row->vram)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x300);
        store_u32(rdram, c + 0x30, sl::kSpinList);
        store_f32(rdram, c + 0x04, load_f32(rdram, row->x_at));
        store_f32(rdram, c + 0x08, -128.0f);
        store_f32(rdram, c + 0x0C, load_f32(rdram, row->z_at));
        sl::scale(rdram, o, c, load_f64(rdram, row->scale_at));
        sl::colours(rdram, c, row->colour, row->second);
    }
    go(rdram, ctx, o, row->next);
}

// Flag 123: the actor of kind 329, two sprites, the colour block.
void func_80250814_1136654(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!flag_on(rdram, ctx, 123)) return;
    store_u32(rdram, sl::kActor, call(rdram, ctx, gv::actor_spawn, 329));
    sl::sprite(rdram, ctx, -160.0f, -123.0f, 460.0f, 0.0f, 0.0f, load_f32(rdram, 0x8025A160));
    sl::sprite(rdram, ctx, -162.0f, -123.0f, 440.0f, 0.0f, 0.0f, load_f32(rdram, 0x8025A164));
    const uint8_t block[15] = {32, 32, 32, 255, 255, 255, static_cast<uint8_t>(-64), 0, 0, 0, 0, 0,
                               static_cast<uint8_t>(-64), 0, 0};
    for (uint32_t k = 0; k < 15; ++k) store_u8(rdram, sl::kColours + k, block[k]);
    go(rdram, ctx, o, vram::func_80250914_1136754);
}

// The actor ready: placed, its first animation, its parts' words, the fade
// from white on the director, the first view.
void func_80250914_1136754(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t a = load_u32(rdram, sl::kActor);
    if (call(rdram, ctx, gv::actor_is_ready, a) == 0) return;
    call(rdram, ctx, gv::actor_set_position, a, 0xC340B333, 0xC3020000, 0x43E13333);
    call(rdram, ctx, gv::actor_set_heading, a, 0x800);
    call(rdram, ctx, gv::actor_command_play, a, sq::kFirst);
    for (uint32_t i = 0; i < call(rdram, ctx, gv::actor_get_part_count, a); ++i)
        call(rdram, ctx, gv::actor_set_part_state_word, a, i, sl::kPartList);
    store_u16(rdram, sl::kFadeHalf, 0);
    call_args(rdram, ctx, gv::screen_fade_begin, {load_u32(rdram, sl::kDirector), 255, 255, 255, 30, 0, 2, 0});
    staged_view(rdram, ctx, o, sq::kFirstView);
    store_u16(rdram, o + sl::kCounter, 0);
    go(rdram, ctx, o, vram::func_80250AB0_11368F0);
}

// The colours ramped over the frames reading 0..74, then the eye speed eased
// down; the final move every frame; once there file 133 released.
void func_80250DDC_1136C1C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t t = count_step(rdram, o, sl::kCounter);
    if (t == 72) call(rdram, ctx, gv::actor_command_play, load_u32(rdram, sl::kActor), sq::kThird);
    if (t < 75) {
        const double k = load_f64(rdram, 0x8025A1D0), b = load_f64(rdram, 0x8025A1D8);
        const auto q = [&](int32_t m) { return static_cast<double>(m * t) / k; };
        const uint8_t v[12] = {sl::unsigned_byte(16 + q(101)), sl::unsigned_byte(16 + q(92)),
                               sl::unsigned_byte(16 + q(48)),  255,
                               sl::unsigned_byte(b - q(79)),   sl::unsigned_byte(b - q(127)),
                               sl::signed_byte(-64 + q(64)),   sl::signed_byte(q(64)),
                               0,                              sl::unsigned_byte(q(200)),
                               sl::unsigned_byte(q(139)),      sl::unsigned_byte(q(100))};
        for (uint32_t i = 0; i < 12; ++i) store_u8(rdram, sl::kColours + i, v[i]);
    } else if (static_cast<double>(load_f32(rdram, o + sl::kEyeSpeed)) > load_f64(rdram, 0x8025A1E0)) {
        store_f32(rdram, o + sl::kEyeSpeed,
                  static_cast<float>(static_cast<double>(load_f32(rdram, o + sl::kEyeSpeed)) - load_f64(rdram, 0x8025A1E8)));
    }
    const float speed = load_f32(rdram, o + sl::kEyeSpeed);
    const uint32_t r = am::camera_request(
        rdram, ctx, o,
        {0x80259FDC, 0x661, 0, 2, speed, {load_f32(rdram, 0x8025A1F0), load_f32(rdram, 0x8025A1F4), 450.0f},
         am::kKeepLead, {load_f32(rdram, 0x8025A1F8), -116.0f, 450.0f}, 0.0f, 35.0f, -1, -1});
    if (r != 0) return;
    store_u16(rdram, o + sl::kCounter, 0);
    call(rdram, ctx, gv::release_file_reference, 133);
    go(rdram, ctx, o, vram::func_80251504_1137344);
}

// The last animation on 35, the field's service object on 120, from 150 the
// encounter tried every frame; once it begins the sequence ends.
void func_80251504_1137344(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t t = count_step(rdram, o, sl::kCounter);
    const uint32_t a = load_u32(rdram, sl::kActor);
    if (t == 35) call(rdram, ctx, gv::actor_command_play, a, sq::kSecond);
    if (t == 120) call(rdram, ctx, field::vram::field_service_object_ensure);
    if (t < 150 || call(rdram, ctx, gv::encounter_start, a) == 0) return;
    store_u16(rdram, sl::kAfterFlag, 127);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
    call(rdram, ctx, gv::sound_play_twin, 7);
    call(rdram, ctx, gv::object_destroy, o);
}

// Effect A: 34 a frame round, its height factor growing and dropping back.
void func_80251884_11376C4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = sl::part0(rdram, o, "func_80251884_11376C4", vram::func_80251884_11376C4)) {
        store_u16(rdram, c + 0x12, static_cast<uint16_t>((load_u16(rdram, c + 0x12) + 34) & 0x1FFF));
        float h = static_cast<float>(static_cast<double>(load_f32(rdram, o + 0x94)) + load_f64(rdram, 0x8025A218));
        if (static_cast<double>(h) > load_f64(rdram, 0x8025A220)) h = load_f32(rdram, 0x8025A228);
        store_f32(rdram, o + 0x94, h);
        sl::scale(rdram, o, c, load_f64(rdram, 0x8025A230));
    }
    if (flag_on(rdram, ctx, 123)) call(rdram, ctx, gv::object_destroy, o);
}

// Effect B: 45 a frame the other way round, fading in to 250.
void func_80251B6C_11379AC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (const uint32_t c = sl::part0(rdram, o, "func_80251B6C_11379AC", vram::func_80251B6C_11379AC)) {
        store_u16(rdram, c + 0x12, static_cast<uint16_t>((load_u16(rdram, c + 0x12) - 45) & 0x1FFF));
        const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) + 3);
        store_u8(rdram, c + 0x4B, a >= 251 ? 250 : a);
    }
    if (flag_on(rdram, ctx, 123)) call(rdram, ctx, gv::object_destroy, o);
}

// The drifting sprite: a part of kind 3 entry 5 at its start, opaque.
void func_80251BEC_1137A2C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    sl::effect_part(rdram, ctx, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 3, 5);
    const uint32_t c = sl::part0(rdram, o, "func_80251BEC_1137A2C", vram::func_80251BEC_1137A2C);
    if (c != 0) {
        call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, 652, 2);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x60300);
        store_u32(rdram, c + 0x30, sl::kSpriteList);
        for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x04 + 4 * k, load_f32(rdram, o + 0x90 + 4 * k));
        sl::colours(rdram, c, {255, 255, 255, 255}, {128, 128, 128});
        const float side = load_f32(rdram, 0x8025A250);
        store_f32(rdram, c + 0x1C, side);
        store_f32(rdram, c + 0x20, side);
        store_f32(rdram, c + 0x18,
                  call(rdram, ctx, gv::high_resolution_option_set) != 0 ? 0.25f : load_f32(rdram, 0x8025A254));
    }
    go(rdram, ctx, o, vram::func_80251DB4_1137BF4);
}

// Drifting by its velocity and fading by 1 a frame; gone at alpha 0.
void func_80251DB4_1137BF4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t c = sl::part0(rdram, o, "func_80251DB4_1137BF4", vram::func_80251DB4_1137BF4);
    if (c == 0) return;
    for (uint32_t k = 0; k < 3; ++k)
        store_f32(rdram, c + 0x04 + 4 * k, load_f32(rdram, c + 0x04 + 4 * k) + load_f32(rdram, o + 0x40 + 4 * k));
    const uint8_t a = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) - 1);
    store_u8(rdram, c + 0x4B, a);
    if (a == 0) call(rdram, ctx, gv::object_destroy, o);
}

// f12, f14, a2 the start, a3 and two stack words the velocity: a drifting
// sprite in class 2, or 0.
void func_80251E44_1137C84(uint8_t* rdram, vuderu_context* ctx) {
    const float x = ctx->f12.fl, y = ctx->f14.fl;
    const uint32_t z = arg2(ctx), vx = arg3(ctx), vy = stack_arg(rdram, ctx, 4), vz = stack_arg(rdram, ctx, 5);
    const uint32_t t = sl::kSpriteTemplate;
    const uint32_t s = call_args(rdram, ctx, gv::spawn_object_in_class,
                                 {load_u32(rdram, sl::kSpriteParent), load_u32(rdram, t), load_u32(rdram, t + 4),
                                  load_u32(rdram, t + 8), load_u32(rdram, t + 12), load_u32(rdram, t + 16), 2});
    if (s != 0) {
        store_f32(rdram, s + 0x90, x);
        store_f32(rdram, s + 0x94, y);
        store_u32(rdram, s + 0x98, z);
        store_u32(rdram, s + 0x40, vx);
        store_u32(rdram, s + 0x44, vy);
        store_u32(rdram, s + 0x48, vz);
    }
    set_v0(ctx, s);
}

// One particle within -5.0..+4.9 of the module's point, rising.
void func_80251EF8_1137D38(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t r1 = scene_module::rn(rdram, ctx, 100), r2 = scene_module::rn(rdram, ctx, 100);
    const float x = static_cast<float>(static_cast<double>(r1 - 50) / 10.0 + load_f64(rdram, 0x8025A258));
    const float z = static_cast<float>(static_cast<double>(r2 - 50) / 10.0 + load_f64(rdram, 0x8025A260));
    set_v0(ctx, effect::spawn_param_particle(rdram, ctx,
                                             {x, -130.0f, z, 0.0f, 1.0f, 0.0f, 0.0f, {255, 255, 255}, {20, 255, 118},
                                              220, -7, load_f32(rdram, 0x8025A268), 21, 0}));
}

}  // namespace game::area_20
