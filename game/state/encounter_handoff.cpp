// The encounter hand-off: the camera, the player and the opponent passed from
// the field to code file 11's encounter object and back, and the player's wait
// for the encounter's end.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/main_callees.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kEncounterTemplate = 0x8023C250;  // code file 11's encounter object
constexpr float kFieldOfView = 35.0f;

// camera_move_request at once to the camera's current eye and look-at (speeds
// 0.0, field of view 35.0, no roll). A camera view part or slot of 0 is
// reported and no request is made.
void hold_camera(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t site, uint32_t line,
                 uint32_t owner, uint32_t kind) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t cam = view != 0 ? load_u32(rdram, view + 0x2C) : 0;
    if (cam == 0) {
        game_report("%s: no camera view to hold", routine);
        return;
    }
    const auto w = [&](uint32_t offset) { return load_u32(rdram, cam + offset); };
    call_args(rdram, ctx, vram::camera_move_request,
              {site, line, owner, kind, 1, f32_bits(0.0f), w(0x30), w(0x34), w(0x38), f32_bits(0.0f), w(0x3C),
               w(0x40), w(0x44), f32_bits(0.0f), f32_bits(kFieldOfView), 0xFFFFFFFF, 0xFFFFFFFF});
}

// The player-side actor, or 0 reported.
uint32_t player_actor(uint8_t* rdram, const char* routine) {
    const uint32_t player = load_u32(rdram, gs::at(gs::player_object));
    if (player == 0) game_report("%s: no player actor", routine);
    return player;
}
}  // namespace

// a0 the opponent: the camera held by the kind-3 controller, the encounter
// object created, both sides in the encounter's set-up state; v0 1.
void encounter_start(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = GAME_REPORT_NAME(encounter_start);
    const uint32_t opponent = arg0(ctx);
    call(rdram, ctx, field::vram::field_display_flag_set);
    store_u8(rdram, gs::at(gs::encounter_phase), 0);
    call(rdram, ctx, vram::object_create_child, load_u32(rdram, gs::at(gs::scene4_object)), kEncounterTemplate);
    hold_camera(rdram, ctx, kName, 0x8018C734, 1652, opponent, 3);
    if (opponent == 0) {
        game_report("%s: no opponent object", kName);
    } else {
        store_u32(rdram, opponent + 0x2C, 0x83E0);
        store_u8(rdram, opponent + 0x4C, 10);
        store_u8(rdram, opponent + 0x4D, 20);
        store_u8(rdram, opponent + 0x4E, 10);
        store_u8(rdram, opponent + 0x4F, 0);
        store_u32(rdram, opponent + 0x54, load_u32(rdram, opponent + 0x54) | 0xE1);
        call(rdram, ctx, vram::object_set_state, opponent, callee::encounter_actor_start);
    }
    call(rdram, ctx, callee::field_mode_set, 0);
    if (const uint32_t player = player_actor(rdram, kName); player != 0)
        call(rdram, ctx, vram::object_set_state, player, callee::encounter_actor_start);
    set_v0(ctx, 1);
}

// a0 the encounter object: the camera handed to a field camera, the player's
// collision set-up restored and its wait installed; v0 1.
void encounter_end_return_player(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = GAME_REPORT_NAME(encounter_end_return_player);
    if (load_u16(rdram, gs::at(gs::area_number)) == 33)
        hold_camera(rdram, ctx, kName, 0x8018C79C, 1690, arg0(ctx), 0);
    else
        hold_camera(rdram, ctx, kName, 0x8018C7D4, 1692, arg0(ctx), 2);
    store_u8(rdram, gs::at(gs::handback_byte), 0);
    const uint32_t player = player_actor(rdram, kName);
    if (player != 0) {
        store_u32(rdram, player + 0x54, load_u32(rdram, gs::at(gs::player_mask_copy)));
        call(rdram, ctx, field_control::vram::object_build_collision_probes, player, 0);
        store_u8(rdram, player + 0x4E, 3);
        store_u8(rdram, player + 0x4C, 3);
        store_u8(rdram, player + 0x4D, 18);
        call(rdram, ctx, vram::object_set_state, player, vram::player_wait_encounter_end);
    }
    set_v0(ctx, 1);
}

// Player state routine: nothing while the encounter flag is set; then the
// hand-back's flags, and the resume routine or field control.
void player_wait_encounter_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (call(rdram, ctx, vram::get_encounter_flag) != 0) return;
    const uint32_t flag = load_u16(rdram, gs::at(gs::handback_flag));
    if (flag != 0) call(rdram, ctx, vram::event_flag_set, flag);
    const uint16_t pending = load_u16(rdram, gs::at(gs::pending_area_flags));
    store_u16(rdram, gs::at(gs::handback_flag), 0);
    if (pending != 0) store_u16(rdram, gs::at(gs::area_flags), pending);
    store_u16(rdram, gs::at(gs::pending_area_flags), 0);
    store_u16(rdram, gs::at(gs::player_state_bits), load_u16(rdram, gs::at(gs::player_state_bits)) & ~0x10);
    const uint32_t resume = load_u32(rdram, gs::at(gs::resume_routine));
    if (resume != 0) {
        call(rdram, ctx, vram::object_set_state, actor, resume);
        store_u32(rdram, gs::at(gs::resume_routine), 0);
    } else {
        store_u32(rdram, actor + 0x2C, load_u32(rdram, actor + 0x2C) | 0xE0);
        call(rdram, ctx, callee::field_mode_set, 0);
        call(rdram, ctx, vram::object_set_state, actor, callee::player_field_state);
    }
}

}  // namespace game
