// The aiming stance: while R is held on the ground the player raises its
// weapon, turns in place with the stick, chooses one of three aim levels and
// fires a shot a frame while its firing pose stands on start frame 2; R
// released lowers it and hands the player back to the main state.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_effects.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field_player::actions {

namespace {

// Animation ids of the stance and the references that start or blend to them.
constexpr uint32_t kRaise = 0x1680048, kLevel = 0x1680049, kRaised = 0x168004A, kLowered = 0x168004B;
constexpr uint32_t kFallOut = 0x1680053;
constexpr uint32_t kRefRaise = 0x80216C14, kRefLowering = 0x80216C20;
constexpr uint32_t kRefLevel = 0x80216C2C, kRefRaised = 0x80216C38, kRefLowered = 0x80216C44;
// The aim levels: id, reference, firing direction.
struct AimLevel {
    uint32_t id, reference;
};
constexpr AimLevel kLevels[] = {{kLevel, kRefLevel}, {kRaised, kRefRaised}, {kLowered, kRefLowered}};

constexpr uint32_t kSubmode = 0x8021AFC9;  // u8: 0 steady, 1..3 blending to a level, 4 to the lowering
constexpr uint32_t kEntryVolumeAtOnce = 0x802187A0, kEntryVolumeBlended = 0x802187A4;  // f32
constexpr uint32_t kLevelShotSpeed = 0x802187B0;                                       // f32
constexpr uint32_t kHeightsVisible = 0x80216C50, kHeightsHidden = 0x80216C80;           // 4 rows of 3 f32
constexpr uint32_t kMuzzleSide = 0x801BBCE4, kHeightRow = 0x801BBCE7;                   // u8
constexpr uint32_t kEntrySound = 0x505, kLowerSound = 0x6C1;
constexpr uint32_t kOptionByte = gs::at(gs::option_byte_19);  // s8, multiplied into the stick's y

struct Aim {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t player, parts, header, root;
    float sx, sy;
    uint16_t held;

    void install(uint32_t state) const { call(rdram, ctx, game::vram::object_set_state, player, state); }
    void kind_animation(uint32_t index) const {
        call(rdram, ctx, game::vram::set_kind_animation_by_index, player, parts, index);
    }
    uint32_t animate() const { return call(rdram, ctx, game::vram::model_animate, parts, header); }
    uint32_t blend(uint32_t reference, uint32_t frames) const {
        return blend_animation(rdram, ctx, parts, header, reference, frames);
    }
    void resume() const { play_flag_call(rdram, ctx, game::vram::model_anim_resume, parts, header); }
    uint16_t flags() const { return play_flags(rdram, header); }
    uint16_t frame() const { return load_u16(rdram, header + model::anim_frame); }
    bool r_held() const { return (held & pad::kR) != 0; }
    // Leaves with the stored reference applied and two model steps.
    void leave(uint32_t reference) const {
        apply_stored(rdram, ctx, parts, reference);
        animate();
        animate();
        install(state::player_main_state);
    }
};

// The blend a submode names: its reference and frames.
struct SubmodeBlend {
    uint32_t reference, frames, level_id;
};
constexpr SubmodeBlend kSubmodeBlends[] = {
    {0, 0, 0}, {kRefLevel, 4, kLevel}, {kRefRaised, 4, kRaised}, {kRefLowered, 4, kLowered}, {kRefLowering, 3, 0}};

void raising(const Aim& a) {
    if (!a.r_held()) {
        store_u16(a.rdram, a.header + model::anim_flags, static_cast<uint16_t>(a.flags() | model::kBackward));
        apply_animation(a.rdram, a.ctx, a.parts, a.header);
    }
    const bool backward = (a.flags() & model::kBackward) != 0;
    if (a.frame() == 3) {
        if (backward) {
            a.kind_animation(0);
            call(a.rdram, a.ctx, game::vram::sound_play, kLowerSound);
        } else {
            a.kind_animation(2);
        }
    }
    if (a.animate() == 0) return;
    if (backward) return a.leave(ref::stand);
    store_u8(a.rdram, kSubmode, 0);
    a.blend(a.sy > 3.0f ? kRefRaised : a.sy < -3.0f ? kRefLowered : kRefLevel, 4);
}

// The level the stick's y chooses (0 level, 1 raised, 2 lowered), the
// comparisons strict: from any level a stick within 3 brings it back to level.
uint32_t chosen_level(float sy) {
    if (sy > 3.0f) return 1;
    if (sy < -3.0f) return 2;
    return 0;
}

void aiming(const Aim& a, uint32_t level) {
    const uint8_t submode = load_u8(a.rdram, kSubmode);
    if (submode != 0) {
        if (submode >= std::size(kSubmodeBlends) || kSubmodeBlends[submode].level_id == kLevels[level].id) return;
        if (a.blend(kSubmodeBlends[submode].reference, kSubmodeBlends[submode].frames) != 0) store_u8(a.rdram, kSubmode, 0);
        return;
    }
    if ((a.flags() & model::kTimeHeld) != 0) {
        if (!a.r_held()) {
            if (a.sx * a.sx + a.sy * a.sy > 10.0f) {
                a.kind_animation(0);
                return a.leave(ref::medium);
            }
            a.resume();
            store_u8(a.rdram, kSubmode, 4);
            a.blend(kRefLowering, 3);
            return;
        }
        a.ctx->f12.fl = a.sx;
        call(a.rdram, a.ctx, vram::player_aim_turn);
        const uint32_t next = chosen_level(a.sy);
        if (next != level) {
            a.resume();
            store_u8(a.rdram, kSubmode, static_cast<uint8_t>(next + 1));
            a.blend(kLevels[next].reference, 4);
            return;
        }
    }
    const uint16_t pressed = load_u16(a.rdram, load_u32(a.rdram, a.player + obj::pad) + pad::pressed);
    if ((pressed & (pad::kA | pad::kZ)) != 0) a.resume();
    if (a.animate() != 0) {
        apply_stored(a.rdram, a.ctx, a.parts, kLevels[level].reference);
    } else if (a.frame() == 2) {
        call(a.rdram, a.ctx, vram::player_aim_fire, level);
    }
}

void entering(const Aim& a, uint32_t id) {
    change_object_flags(a.rdram, a.player, 0x60, 0);
    change_object_flags(a.rdram, a.player, 0, obj::kTurnFirst);
    zero_motion(a.rdram, a.player);
    const Point at = root_point(a.rdram, a.root);
    uint32_t volume = 0;
    if (id == anim::kStanding) {
        apply_stored(a.rdram, a.ctx, a.parts, kRefRaise);
        volume = kEntryVolumeAtOnce;
    } else if (a.blend(kRefRaise, 5) != 0) {
        volume = kEntryVolumeBlended;
    }
    if (volume != 0)
        call_args(a.rdram, a.ctx, field_effects::vram::field_sound_at_point,
                  {f32_bits(at[0]), f32_bits(at[1]), f32_bits(at[2]), kEntrySound, load_u32(a.rdram, volume)});
}

}  // namespace

// The stance's state routine: leaves to file 56 on request 0x1000 or to the main
// state when the field's control is taken or no floor lies within 5 below (the
// fall-out animation then plays); otherwise raising, aiming or entering by the
// animation the model plays.
void player_aim_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t player = arg0(ctx), parts = arg1(ctx);
    const char* name = "player_aim_state";
    const uint32_t header = in_rdram(player, 0xB4) ? load_u32(rdram, player + obj::model_header) : 0;
    if (!handler_present(rdram, {player, parts, header, 0}, name, vram::player_aim_state)) return;
    const uint32_t root = player_root_state(rdram, name, vram::player_aim_state);
    const uint32_t pad_record = load_u32(rdram, player + obj::pad);
    if (root == 0 || !present_or_skip(pad_record, name, vram::player_aim_state, "pad record", 0x0C)) return;
    const double option = static_cast<double>(load_s8(rdram, kOptionByte));
    Aim a{rdram, ctx, player, parts, header, root,
          static_cast<float>(static_cast<double>(load_s16(rdram, pad_record + pad::stick_x)) / 20.0),
          static_cast<float>(static_cast<double>(load_s16(rdram, pad_record + pad::stick_y)) / 20.0 * option),
          load_u16(rdram, pad_record + pad::held)};
    const uint16_t flags = state_flags(rdram);
    if ((flags & ps::kRequest1000) != 0 || load_u16(rdram, at::field_mode) != 0) {
        a.kind_animation(0);
        call(rdram, ctx, game::vram::model_anim_reset_time, parts, header);
        return a.install((flags & ps::kRequest1000) != 0 ? state::request_1000 : state::player_main_state);
    }
    if ((flags & ps::kTimerRuns) != 0) {
        const int16_t timer = static_cast<int16_t>(load_s16(rdram, var::request_timer) - 1);
        store_u16(rdram, var::request_timer, static_cast<uint16_t>(timer));
        if (timer <= 0) {
            change_state_flags(rdram, 0, ps::kTimerRuns);
            store_u16(rdram, var::request_timer, 0);
        }
    } else {
        store_u16(rdram, var::request_timer, 0);
    }
    const Point p = root_point(rdram, root);
    if (!segment_blocked(rdram, ctx, p, {p[0], p[1] - 5.0f, p[2]}) && (load_u32(rdram, player + obj::contact) & obj::kGroundContact) == 0) {
        change_object_flags(rdram, player, 0x60, 0);
        store_u32(rdram, header + model::anim_id, kFallOut);
        store_u16(rdram, header + model::anim_frame, 0);
        store_u16(rdram, header + model::anim_flags, model::kTimeHeld);
        apply_animation(rdram, ctx, parts, header);
        zero_motion_xz(rdram, player);
        restore_collision_mask(rdram, ctx, 0xC);
        change_state_flags(rdram, 0x0208, 0);
        a.kind_animation(0);
        return a.install(state::player_main_state);
    }
    change_state_flags(rdram, ps::kAtRest, 0);
    const uint32_t id = animation_id(rdram, header);
    if (id == kRaise) return raising(a);
    for (uint32_t level = 0; level < std::size(kLevels); ++level)
        if (id == kLevels[level].id) return aiming(a, level);
    entering(a, id);
}

// f12 the scaled stick x: the root's yaw turned by a step of 40, 60 or 80 units
// against the stick beyond 1, 2 or 3 (none within 1), then masked to 13 bits.
void player_aim_turn(uint8_t* rdram, vuderu_context* ctx) {
    const double x = ctx->f12.fl;
    int32_t step = 0;
    if (x > 3.0) step = -80;
    else if (x > 2.0) step = -60;
    else if (x > 1.0) step = -40;
    else if (x < -3.0) step = 80;
    else if (x < -2.0) step = 60;
    else if (x < -1.0) step = 40;
    const uint32_t root = player_root_state(rdram, "player_aim_turn", vram::player_aim_turn);
    if (root == 0) return;
    store_u16(rdram, root + root::heading, static_cast<uint16_t>((load_s16(rdram, root + root::heading) + step) & 0x1FFF));
}

// a0 firing direction (0 level, 1 raised, 2 lowered): a shot from the muzzle
// point beside the root (its height from the table of the root's visibility),
// along the yaw with the direction's pitch, and a short rumble.
void player_aim_fire(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = arg0(ctx);
    if (load_u8(rdram, kHeightRow) > 3) store_u8(rdram, kHeightRow, 0);
    float speed = load_f32(rdram, kLevelShotSpeed);
    uint32_t pitch = 0;
    if (d == 1) speed = 5.0f, pitch = 682;
    if (d == 2) speed = 7.5f, pitch = static_cast<uint32_t>(-455);
    const uint32_t part = load_u32(rdram, at::player_root);
    const uint32_t root = player_root_state(rdram, "player_aim_fire", vram::player_aim_fire);
    if (root == 0) return;
    const bool visible = load_u8(rdram, part + 0x22) != 0;
    const int32_t yaw = load_s16(rdram, root + root::heading);
    const int32_t side = !visible ? yaw + 24 : load_u8(rdram, kMuzzleSide) == 0 ? yaw - 112 : yaw - 176;
    const uint32_t heights = (visible ? kHeightsVisible : kHeightsHidden) + 12 * load_u8(rdram, kHeightRow) + 4 * d;
    const Point p = root_point(rdram, root);
    const float mx = p[0] + speed * sin_of(rdram, ctx, static_cast<uint32_t>(side));
    const float my = p[1] + load_f32(rdram, heights);
    const float mz = p[2] + speed * cos_of(rdram, ctx, static_cast<uint32_t>(side));
    const uint32_t along = static_cast<uint32_t>(visible ? yaw : yaw + 64);
    const float vx = speed * sin_of(rdram, ctx, along), vy = speed * sin_of(rdram, ctx, pitch),
                vz = speed * cos_of(rdram, ctx, along);
    call(rdram, ctx, game::vram::rumble_start, 0, 7, 3);
    ctx->f12.fl = mx;
    ctx->f14.fl = my;
    call_args(rdram, ctx, field::vram::field_projectile_spawn, {d, 0, f32_bits(mz), f32_bits(vx), f32_bits(vy), f32_bits(vz)});
}

}  // namespace game::field_player::actions
