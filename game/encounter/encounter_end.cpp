// The host's closing states: the count-down after a knock-out, the wait for
// the fallen foe and the stats, the fade out, the leave after a choice, the
// closing message and the way back to the field.
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

constexpr uint32_t kWaitFoeBits = gs::at(0xEF0);   // u16, bit 0x10 while waiting for the foe
constexpr uint32_t kKernelHalf = 0x80089356;       // u16, cleared when leaving for the special scenes
// Both bits together make 0x60000000. The wait for the foe compares against the whole mask, so
// 0x20000000 or 0x40000000 alone does not pass.
constexpr uint32_t kDownBits = 3u << 29;           // the opponent's status bits 29-30


// Returns the stored sum as a signed value, so a count-down can be tested for going below zero.
// Starting at 30 with a delta of -1, the 30th call returns 0 and the 31st returns -1.
int16_t timer_step(uint8_t* rdram, uint32_t host, int16_t delta) {
    const int16_t t = static_cast<int16_t>(load_s16(rdram, host + host::end_timer) + delta);
    store_u16(rdram, host + host::end_timer, static_cast<uint16_t>(t));
    return t;
}

}  // namespace

// The timer moves only in frames where fight_over is set and both other bytes are zero; otherwise
// it holds its value and does not restart.
void encounter_end_countdown_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    if (load_u8(rdram, host + host::fight_over) == 0 || load_u8(rdram, host + host::byte_af) != 0 ||
        load_u8(rdram, host + host::byte_9b) != 0)
        return;
    if (timer_step(rdram, host, -1) >= 0) return;
    // File 293 was requested by the entry chain's file list and is not in the list
    // encounter_release_files_state gives back, so its reference is released here.
    call(rdram, ctx, game::vram::release_file_reference, 293);
    install_state(rdram, ctx, host, vram::encounter_end_load_state);
}

void encounter_end_wait_foe_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    // Set before the test, so the bit is raised again even in frames that return early.
    store_u16(rdram, kWaitFoeBits, static_cast<uint16_t>(load_u16(rdram, kWaitFoeBits) | 0x10));
    if ((load_u32(rdram, kOpponentSide + side::status) & kDownBits) != kDownBits || load_u8(rdram, host + host::frames) == 0)
        return;
    // Scene 5 ends without the drop. Elsewhere x and y travel in the float registers, z as its raw
    // word and the angle sign-extended from 16 bits.
    if (load_u16(rdram, kSceneId) != 5) {
        ctx->f12.fl = load_f32(rdram, host + host::end_x);
        ctx->f14.fl = load_f32(rdram, host + host::end_y);
        call_args(rdram, ctx, vram::encounter_drop_items,
                  {host, 0, load_u32(rdram, host + host::end_z),
                   static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, host + host::end_angle))), 1});
    }
    call(rdram, ctx, callee::encounter_close_effects, host);
    // The rank is worked out from the score as it stands before stats_award runs.
    call(rdram, ctx, vram::stats_update_rank, host);
    call(rdram, ctx, vram::stats_award, host);
    call(rdram, ctx, game::vram::sound_play_twin, 7);
    store_u8(rdram, kPhase, phase::leaving);
    // Start value for encounter_end_fade_state, which counts it down below zero.
    store_u16(rdram, host + host::end_timer, 30);
    call(rdram, ctx, game::field::vram::field_flag_counter_decrement);
    install_state(rdram, ctx, host, vram::encounter_end_fade_state);
}

void encounter_leave_after_delay_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    // encounter_leave_setup_state zeroed the timer, so the 31st call is the first to go on.
    if (timer_step(rdram, host, 1) <= 30) return;
    // Bit 0x80 only marks the choice as made, so it is masked off: 0x80 gives 0 and the current
    // area, 0x81 gives area 192, 0x82 gives 115.
    const uint32_t m = load_u16(rdram, host + host::choice) & 0x7F;
    if (m == 0)
        call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {11, load_u16(rdram, gs::at(gs::area_number)), 5, 5, 0});
    else
        call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {14, m == 1 ? 192u : 115u, 1, 1, 0});
    call(rdram, ctx, game::vram::object_destroy, host);
}

void encounter_end_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    store_u8(rdram, kPhase, phase::leaving);
    if (timer_step(rdram, host, -1) >= 0) return;
    const uint16_t scene = load_u16(rdram, kSceneId);
    // These four scenes keep the host and continue in encounter_leave_state with the timer at
    // zero. The others return the player and replace the host with an exit object.
    if (scene == 5 || scene == 10 || scene == 11 || scene == 15) {
        call(rdram, ctx, game::vram::mute_gauge_alarm);
        store_u16(rdram, kKernelHalf, 0);
        call(rdram, ctx, game::vram::pads_reset_repeat);
        store_u16(rdram, host + host::end_timer, 0);
        install_state(rdram, ctx, host, vram::encounter_leave_state);
        return;
    }
    call(rdram, ctx, game::vram::encounter_end_return_player, host);
    call(rdram, ctx, game::vram::object_destroy, host);
    const uint32_t t = kExitTemplate;
    // The exit template's five words are passed on in order. The new object's timer is cleared
    // only if it was made.
    const uint32_t o = call_args(rdram, ctx, game::vram::spawn_object_in_class,
                                 {host, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                  load_u32(rdram, t + 12), load_u32(rdram, t + 16), 3});
    static cvlog::Limiter said{1};
    if (made(o, said, GAME_REPORT_NAME(encounter_end_fade_state))) store_u16(rdram, o + host::end_timer, 0);
}

void encounter_message_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    // Zero means the save menu is still running, so this state repeats.
    if (call(rdram, ctx, game::vram::pak_save_menu_step) == 0) return;
    call(rdram, ctx, game::vram::pak_screen_text_reset);
    install_state(rdram, ctx, host, vram::encounter_message_leave_state);
}

}  // namespace game::encounter
