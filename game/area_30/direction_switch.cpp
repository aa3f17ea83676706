// The belts' direction switch of areas 30-39: within 10.0 of (18, -18) it takes
// the player, walks it to the switch (action 6) and plays the operating
// animation there (action 5), toggles flag 191 once with sound 334 and shows
// kind 928's entry 10 (set) or 9 (clear), gives control back after 15 more
// frames without a pending action, and arms again once the player is 15.0 or
// more away.
#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace direction_switch {
constexpr float kX = 18.0f, kZ = -18.0f, kTrigger = 10.0f, kRearm = 15.0f;
constexpr uint32_t kDirectionFlag = 191, kCounter = 0x3C;
constexpr uint16_t kKind = 928, kShownSet = 10, kShownClear = 9, kToggleSound = 334;
constexpr uint32_t kSwitchData = 0xC017AF90;
constexpr uint32_t kWalkAnimation = 0x0168003E, kOperateAnimation = 0x0168002D;
}  // namespace direction_switch
namespace ds = direction_switch;

namespace {
bool player_within(uint8_t* rdram, vuderu_context* ctx, float radius) {
    ctx->f12.fl = ds::kX;
    ctx->f14.fl = ds::kZ;
    return call(rdram, ctx, fcv::player_within_radius, 0, 0, std::bit_cast<uint32_t>(radius)) != 0;
}
void show_direction(uint8_t* rdram, vuderu_context* ctx, uint32_t o, bool set) {
    call(rdram, ctx, gv::set_part_animation, o, 0, ds::kKind, set ? ds::kShownSet : ds::kShownClear);
}
}  // namespace

// The switch's part (priority 0x80000600) at the object's origin, showing the
// stored direction, its second colour the environment colour of the moment.
void direction_switch_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000600);
    show_direction(rdram, ctx, o, call(rdram, ctx, gv::event_flag_test, ds::kDirectionFlag) != 0);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "direction_switch_init", vram::direction_switch_init)) {
        for (uint32_t at : {am::compact::x, am::compact::y, am::compact::z}) store_f32(rdram, c + at, 0.0f);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, ds::kSwitchData);
        am::take_environment_colour(rdram, c);
    }
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_wait);
}

// The player within 10.0: the field taken.
void direction_switch_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!player_within(rdram, ctx, ds::kTrigger)) return;
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_approach);
}

// Once the field takes requests: the walk to the switch (action 6).
void direction_switch_approach(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_can_take_request) != 1) return;
    am::ActionRecord walk(rdram, ctx);
    walk.f32(0x00, ds::kX).f32(0x04, ds::kZ).f32(0x08, 0.0f).u16(0x0C, 0x1100).u32(0x10, ds::kWalkAnimation);
    walk.f32(0x14, 1.5f).u16(0x18, 0).u16(0x1A, 120).u16(0x1C, 0x1C00);
    walk.request(6);
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_operate);
}

// The walk over: the operating animation (action 5), the counter cleared.
void direction_switch_operate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    am::ActionRecord operate(rdram, ctx);
    operate.u16(0x00, 0x1000).u32(0x04, ds::kOperateAnimation).f32(0x08, 3.0f).u16(0x0C, 15);
    operate.request(5);
    store_u16(rdram, o + ds::kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_toggle);
}

// Frames without a pending action: on the first the flag toggled with its
// sound and look; from the count 15 on, control given back.
void direction_switch_toggle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    const uint16_t c = load_u16(rdram, o + ds::kCounter);
    if (c == 0) {
        call(rdram, ctx, gv::sound_play, ds::kToggleSound);
        const bool was_set = call(rdram, ctx, gv::event_flag_test, ds::kDirectionFlag) != 0;
        call(rdram, ctx, was_set ? gv::event_flag_clear : gv::event_flag_set, ds::kDirectionFlag);
        show_direction(rdram, ctx, o, !was_set);
    }
    store_u16(rdram, o + ds::kCounter, static_cast<uint16_t>(c + 1));
    if (c < 15) return;
    call(rdram, ctx, field::vram::field_display_flag_set);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_rearm);
}

// Armed again once the player is 15.0 or more away.
void direction_switch_rearm(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (player_within(rdram, ctx, ds::kRearm)) return;
    call(rdram, ctx, gv::object_set_state, o, vram::direction_switch_wait);
}

}  // namespace game::area_30
