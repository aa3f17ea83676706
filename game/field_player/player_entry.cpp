// The entry sequence of a player set up with a pending action request: the
// animation it arrived with plays out (its repeat cleared from the 32nd frame
// on), the model blends into the stored reference, and the player is handed to
// player_main_state once it stands (0x1680041) with player_state_flags 0x0080.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"

namespace game::field_player::actions {

namespace {

constexpr uint32_t kRepeatAfter = 30;

// The player object's model header, or 0 (reported once for the routine).
uint32_t entry_model_header(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    if (!present_or_skip(object, routine, vram, "player object", 0xB4)) return 0;
    const uint32_t header = load_u32(rdram, object + 0x5C);
    return present_or_skip(header, routine, vram, "model header", 0x28) ? header : 0;
}

uint32_t entry_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t header) {
    return call(rdram, ctx, game::vram::model_animate, parts, header) & 0xFFFF;
}

}  // namespace

// a0 player object, a1 part table: one frame of set-up.
void player_entry_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t header = entry_model_header(rdram, object, "player_entry_start", vram::player_entry_start);
    if (header == 0) return;
    change_object_flags(rdram, object, 0, 0x80);
    store_u16(rdram, var::entry_frame_counter, 0);
    call(rdram, ctx, game::vram::model_anim_reset_time, parts, header);
    store_u8(rdram, gs::at(gs::side_action), 1);
    install_state(rdram, ctx, object, vram::player_entry_play);
}

// a0 player object, a1 part table: the arrival animation runs out.
void player_entry_play(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t header = entry_model_header(rdram, object, "player_entry_play", vram::player_entry_play);
    if (header == 0) return;
    const uint32_t ended = entry_animate(rdram, ctx, parts, header);
    const uint16_t c = load_u16(rdram, var::entry_frame_counter);
    store_u16(rdram, var::entry_frame_counter, static_cast<uint16_t>(c + 1));
    if (c > kRepeatAfter) play_flag_call(rdram, ctx, game::vram::model_anim_clear_repeat, parts, header);
    if (ended != 0) {
        store_u16(rdram, var::entry_frame_counter, 0);
        blend_animation(rdram, ctx, parts, header, ref::pose_end, 20);
        install_state(rdram, ctx, object, vram::player_entry_finish);
    }
}

// a0 player object, a1 part table: blends to standing and hands the player over.
void player_entry_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t header = entry_model_header(rdram, object, "player_entry_finish", vram::player_entry_finish);
    if (header == 0) return;
    entry_animate(rdram, ctx, parts, header);
    const uint32_t id = animation_id(rdram, header);
    if (id == anim::kStanding) {
        set_state_flags(rdram, 0x0080);
        install_state(rdram, ctx, object, state::player_main_state);
    } else if (id == anim::kOtherEndPose) {
        if (entry_animate(rdram, ctx, parts, header) != 0) blend_animation(rdram, ctx, parts, header, ref::stand, 10);
    } else {
        blend_animation(rdram, ctx, parts, header, ref::pose_end, 20);
    }
}

}  // namespace game::field_player::actions
