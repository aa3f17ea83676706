// The wind-down before a hand-over: each call drives the current action one
// frame toward standing, in place (the root never moves), through the handler
// of its animation; v0 1 once the player stands (0x1680041) with the normal
// camera, its default collision mask and the settled flag, else 0.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/field_control.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

constexpr uint16_t kKeptFlags = 0xF0F1, kSettled = 0x0020, kLeaving = 0x0200;

bool id_in(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The action's frame: its handler after a step in place.
void wind_one_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, uint32_t header,
                    uint32_t root) {
    const uint32_t id = animation_id(rdram, header);
    const auto step = [&] { return animate_in_place(rdram, ctx, parts, header, root); };
    const auto args = [&] { return HandlerArgs{object, parts, header, step()}; };
    const auto crawl = [&] { call_handler(rdram, ctx, handler::player_crawl_handler, args(), 0); };
    if (id_in(id, 0x1680012, 0x1680014)) {
        if ((play_flags(rdram, header) & 0x0002) == 0) {
            store_u16(rdram, header + model::anim_flags, static_cast<uint16_t>(play_flags(rdram, header) | 0x0002));
            apply_animation(rdram, ctx, parts, header);
        }
        crawl();
    } else if (id == anim::kCrawlStandUp) {
        crawl();
    } else if (id == 0x1680015 || id == 0x1680017) {
        camera_mode_set(rdram, ctx, 13);
        start_animation(rdram, ctx, parts, header, anim::kCrawlStandUp, 0, 0, 0.5f);
        restore_collision_mask(rdram, ctx);
        crawl();
    } else if (id == 0x168002A || id_in(id, 0x1680051, 0x1680053)) {
        change_state_flags(rdram, kLeaving, 0);
        call_handler(rdram, ctx, handler::player_drop_land_handler, args());
    } else if (id == 0x168004C) {
        change_state_flags(rdram, kLeaving, 0);
        call_handler(rdram, ctx, handler::player_jump_handler, args());
    } else if (id == 0x168004F || id == 0x1680050) {
        change_state_flags(rdram, kLeaving, 0);
        call_handler(rdram, ctx, handler::player_fall_handler, args(), load_u32(rdram, object + obj::pad));
    } else if (id_in(id, 0x1680054, 0x1680058)) {
        start_animation(rdram, ctx, parts, header, anim::kStanding, 0, 0, 1.0f);
    } else {
        call(rdram, ctx, vram::player_settle_to_stand, object, parts, header);
    }
}

}  // namespace

// a0 player object, a1 part table, a2 model header: v0 1 when the player stands
// and is free, else 0.
void player_action_wind_down(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx), header = arg2(ctx);
    if (!handler_present(rdram, {object, parts, header, 0}, "player_action_wind_down", vram::player_action_wind_down)) {
        set_v0(ctx, 0);
        return;
    }
    const uint16_t submode = load_u16(rdram, gs::at(gs::field_sub_mode));
    const bool at_once = submode == 5 || submode == 6;
    if (!at_once) {
        const uint32_t root = player_root_state(rdram, "player_action_wind_down", vram::player_action_wind_down);
        if (root == 0) {
            set_v0(ctx, 0);
            return;
        }
        wind_one_frame(rdram, ctx, object, parts, header, root);
        zero_motion_xz(rdram, object);
        if (animation_id(rdram, header) != anim::kStanding) {
            change_state_flags(rdram, 0, kSettled);
            set_v0(ctx, 0);
            return;
        }
    }
    camera_mode_set(rdram, ctx, 1);
    restore_collision_mask(rdram, ctx);
    set_state_flags(rdram, static_cast<uint16_t>(state_flags(rdram) & kKeptFlags));
    call(rdram, ctx, field_control::vram::player_state_save);
    if (!at_once) {
        change_object_flags(rdram, object, 0xE0, 0);
        if (submode == 1) collision_bits_set(rdram, ctx, 0x3F);
    }
    change_state_flags(rdram, kSettled, 0);
    set_v0(ctx, 1);
}

}  // namespace game::field_player::actions
