// The closing states between the fight and the end states: the load of the
// closing file, the leave choice, the release of the encounter's files and the
// close, and the player's rank from the stats.
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::encounter {

namespace {

constexpr uint32_t kClosingTemplate = 0x80389B00;  // code file 57's data
constexpr uint32_t kChoiceTemplate = 0x80389740;   // code file 57's data
constexpr uint32_t kWinCounts = 0x8017DD7C;        // u8 per side: player, opponent
constexpr uint32_t kWaitFoe = gs::at(0xEF0);       // u16
constexpr uint32_t kKernelWord = 0x80089356;       // u16
constexpr uint32_t kRank = 0x8017DC4E, kRankScore = 0x8017DC88;  // u16 each
constexpr uint8_t kMessagePhase = 13;  // the phase of the closing message path

// The files the encounter holds when it closes.
constexpr uint16_t kHeldFiles[] = {272, 295, 297, 271, 273, 426, 427, 428, 429, 430, 431, 432,
                                   433, 434, 435, 436, 437, 438, 439, 440};


}  // namespace

// After an exchange: back to the fight (the closing paths it may also take are
// not written yet).
void encounter_exchange_end_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    store_u8(rdram, kPhase, phase::fighting);
    install_state(rdram, ctx, host, vram::encounter_fight_state);
}

// After a knock-out: the count-down to the end, which waits for the fallen foe.
// When the player's side is the one knocked out there is no fallen foe to wait
// for: the closing message instead (its other successors, and when the game
// takes which, are not known).
void encounter_knockout_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    if (load_u8(rdram, kPlayerSide + side::state_2f8) == side::kKnockedOut) {
        store_u8(rdram, kPhase, kMessagePhase);
        install_state(rdram, ctx, host, vram::encounter_message_setup_state);
        return;
    }
    store_u8(rdram, kPhase, 11);
    install_state(rdram, ctx, host, vram::encounter_end_countdown_state);
}

// File 297, then the closing child.
void encounter_end_load_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    if (call(rdram, ctx, game::vram::request_resource_file, host, 297, 0) == 0) return;
    call(rdram, ctx, game::vram::object_create_child, host, kClosingTemplate);
    install_state(rdram, ctx, host, vram::encounter_end_wait_foe_state);
}

// The leave choice once, then the leave when it is made.
void encounter_leave_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    store_u16(rdram, kWaitFoe, static_cast<uint16_t>(load_u16(rdram, kWaitFoe) | 0x10));
    if (load_u8(rdram, host + host::fight_over) != 0 && load_u8(rdram, host + host::byte_b2) == 0) {
        const bool foe_down = load_s16(rdram, kOpponentSide + side::strength) <= 0;
        const uint32_t choice = call(rdram, ctx, game::vram::object_create_child, host, kChoiceTemplate);
        static cvlog::Limiter said{1};
        if (made(choice, said, GAME_REPORT_NAME(encounter_leave_setup_state)))
            store_u8(rdram, choice + 0xA8, foe_down ? 0 : 1);
        const uint32_t win = kWinCounts + (foe_down ? 0 : 1);
        if (load_u8(rdram, win) < 99) store_u8(rdram, win, static_cast<uint8_t>(load_u8(rdram, win) + 1));
        store_u16(rdram, host + host::choice, 0);
        store_u8(rdram, host + host::byte_b2, static_cast<uint8_t>(load_u8(rdram, host + host::byte_b2) + 1));
    }
    if ((load_u16(rdram, host + host::choice) & 0x80) == 0) return;
    store_u16(rdram, host + host::end_timer, 0);
    store_u16(rdram, kKernelWord, 0);
    call(rdram, ctx, game::vram::pads_reset_repeat);
    install_state(rdram, ctx, host, vram::encounter_leave_after_delay_state);
}

// After six frames the encounter's files go.
void encounter_release_files_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const int16_t old = load_s16(rdram, host + host::end_timer);
    store_u16(rdram, host + host::end_timer, static_cast<uint16_t>(old + 1));
    if (old <= 5) return;
    for (uint16_t f : kHeldFiles) call(rdram, ctx, game::vram::release_file_reference, f);
    install_state(rdram, ctx, host, vram::encounter_swap_code_buffer_state);
}

void encounter_close_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    call(rdram, ctx, game::vram::restore_sound_players);
    call(rdram, ctx, game::vram::set_encounter_flag, 0);
    call(rdram, ctx, game::vram::mute_gauge_alarm);
    call(rdram, ctx, game::field::vram::field_near_flag_set, 0);
    call(rdram, ctx, game::vram::object_destroy, host);
}

void encounter_leave_to(uint8_t* rdram, vuderu_context* ctx, uint32_t area) {
    const uint32_t host = arg0(ctx);
    call_args(rdram, ctx, game::vram::func_8012FE50_1028620, {14, area, 1, 1, 0});
    call(rdram, ctx, game::vram::object_destroy, host);
}

// Phase 14 and the fade.
void encounter_end_fade_start_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    store_u8(rdram, kPhase, phase::leaving);
    install_state(rdram, ctx, host, vram::encounter_end_fade_state);
}

// The rank 1..5 by the score: below 8, 16, 24, 32, and 32 or more.
void stats_update_rank(uint8_t* rdram, vuderu_context*) {
    const uint16_t score = load_u16(rdram, kRankScore);
    store_u16(rdram, kRank, score < 8 ? 1 : score < 16 ? 2 : score < 24 ? 3 : score < 32 ? 4 : 5);
}

}  // namespace game::encounter
