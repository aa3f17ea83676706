// The halt (0x1680007, then 0x1680021 settling or 0x1680022 turning about when
// a turn was asked for during the halt), the turn-about (half a turn after the
// animation, then the slow gait 0x168003E) and the settle used by the
// wind-down: a step in place handed to the stand handler.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/game_state.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {
constexpr uint32_t kStandBlendFrames = 10;

void halt_stop(uint8_t* rdram, uint32_t object) {
    zero_motion_xz(rdram, object);
    change_object_flags(rdram, object, 0x80, 0);
}
}  // namespace

// The handler convention; fifth argument: the turn class (nonzero during
// 0x1680007 asks for the turn-about).
void player_halt_handler(uint8_t* rdram, vuderu_context* ctx) {
    const HandlerArgs h = handler_args(ctx);
    if (!handler_present(rdram, h, "player_halt_handler", vram::player_halt_handler)) return;
    switch (animation_id(rdram, h.header)) {
        case anim::kHalt:
            if (turn_class(rdram, ctx) != 0) store_u8(rdram, var::turnabout_request, 1);
            if (h.step == 1) {
                const uint32_t next = load_u8(rdram, var::turnabout_request) != 0 ? anim::kTurnAbout : anim::kSettle;
                start_animation_keep_rate(rdram, ctx, h.parts, h.header, next, 0, 0);
                store_u8(rdram, var::turnabout_request, 0);
            }
            break;
        case anim::kSettle:
            if (h.step == 1) {
                blend_animation(rdram, ctx, h.parts, h.header, ref::stand, kStandBlendFrames);
                halt_stop(rdram, h.player);
            } else if (h.step == 0) {
                store_u8(rdram, var::turnabout_request, 0);
            }
            break;
        default:
            start_animation_keep_rate(rdram, ctx, h.parts, h.header, anim::kHalt, 0, 0);
            halt_stop(rdram, h.player);
            store_u8(rdram, var::turnabout_request, 0);
            break;
    }
}

// The handler convention: at the end of 0x1680022 the heading turns half a turn
// and the slow gait starts.
void player_turnabout_handler(uint8_t* rdram, vuderu_context* ctx) {
    const HandlerArgs h = handler_args(ctx);
    if (!handler_present(rdram, h, "player_turnabout_handler", vram::player_turnabout_handler)) return;
    if (animation_id(rdram, h.header) != anim::kTurnAbout) {
        start_animation_keep_rate(rdram, ctx, h.parts, h.header, anim::kTurnAbout, 0, 0);
        halt_stop(rdram, h.player);
        return;
    }
    if (h.step != 1) return;
    start_animation_keep_rate(rdram, ctx, h.parts, h.header, anim::kSlowGait, 0, 0);
    if (const uint32_t root = player_root_state(rdram, "player_turnabout_handler", vram::player_turnabout_handler); root != 0)
        store_u16(rdram, root + 0x12, static_cast<uint16_t>((load_u16(rdram, root + 0x12) + 0x1000) & 0x1FFF));
    call(rdram, ctx, game::vram::model_animate, h.parts, h.header);
}

// a0 player object, a1 part table, a2 model header: one step of the animation
// with the root kept in place, play flags cleared, then the stand handler.
void player_settle_to_stand(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx), header = arg2(ctx);
    if (!handler_present(rdram, {object, parts, header, 0}, "player_settle_to_stand", vram::player_settle_to_stand)) return;
    const uint32_t root = player_root_state(rdram, "player_settle_to_stand", vram::player_settle_to_stand);
    if (root == 0) return;
    const uint16_t step = animate_in_place(rdram, ctx, parts, header, root);
    store_u8(rdram, gs::at(gs::side_action), 1);
    store_u16(rdram, header + model::anim_flags, 0);
    apply_animation(rdram, ctx, parts, header);
    call_handler(rdram, ctx, handler::player_stand_handler, {object, parts, header, step});
}

}  // namespace game::field_player::actions
