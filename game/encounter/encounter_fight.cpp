// The fight: both sides updated every frame, knock-outs, the pause, the wait
// for both sides' choices and the exchange that resolves them.
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"

namespace game::encounter {

namespace {

// Runs the host object through a fight as state routines that take the host in a0 and hand over by
// installing the next one. The fight state updates both side records until a side runs out of
// strength or the phase asks for an exchange. The wait state holds until both sides have chosen,
// then prepares the side records and host fields that the exchange state reads. The exchange state
// steps the acting side's category while either side's running bit is set, then closes. The phase
// byte and the sides' status words carry control between them.
constexpr uint32_t kPad0Pressed = 0x80089478;  // pad 0's newly pressed buttons
constexpr uint16_t kStart = 0x1000;
constexpr uint32_t kDefaultMoveData = 0x801842A0;

// The per-side updates of a fight frame, in order.
constexpr uint32_t kSideUpdates[] = {
    vram::side_update_speed,  vram::side_tick_timers,  vram::side_update_action_values,
    vram::side_update_rate,   vram::side_update_facing, vram::side_update_factor,
    vram::side_update_rating, vram::side_update_from_counter, vram::side_update_status,
};


bool pause_allowed(uint8_t* rdram, vuderu_context* ctx) {
    // The cheap tests come first, so the special-mode routine is called only on a frame with a new
    // Start press in a scene that can pause.
    if ((load_u16(rdram, kPad0Pressed) & kStart) == 0) return false;
    const uint16_t scene = load_u16(rdram, kSceneId);
    if (scene == 10 || scene == 11 || scene == 15) return false;
    return call(rdram, ctx, vram::encounter_special_mode) == 0;
}

// The pause object, told which host state to give back.
void pause(uint8_t* rdram, vuderu_context* ctx, uint32_t host, uint8_t restore) {
    const uint32_t p = call(rdram, ctx, game::vram::object_create_child, host, callee::kPauseTemplate);
    static cvlog::Limiter said{1};
    if (made(p, said, GAME_REPORT_NAME(encounter_fight_state))) {
        store_u8(rdram, p + 0x94, restore);
        store_u32(rdram, p + 0xA4, host);
    }
    // The fight state turns this phase back into fighting the next time it runs.
    store_u8(rdram, kPhase, phase::paused);
    install_state(rdram, ctx, host, vram::encounter_pause_idle_state);
}

uint32_t acting_side(uint8_t* rdram) { return load_u8(rdram, kActingSide) == 0 ? kPlayerSide : kOpponentSide; }

void set_status(uint8_t* rdram, uint32_t r, uint32_t set, uint32_t clear) {
    // The clear mask is applied last, so a bit given in both masks ends up 0.
    store_u32(rdram, r + side::status, (load_u32(rdram, r + side::status) | set) & ~clear);
}

void clear_exchange_bytes(uint8_t* rdram, uint32_t r) {
    for (uint32_t i = 0; i < 8; ++i) store_u8(rdram, r + side::exchange_bytes + i, 0);
}

}  // namespace

void encounter_fight_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    if (load_u8(rdram, kPhase) == phase::paused) store_u8(rdram, kPhase, phase::fighting);
    call(rdram, ctx, vram::encounter_measure_sides, host);
    // Each update runs for both sides before the next one starts, so one that reads both records,
    // as side_update_action_values does, finds the two sides equally far through the list.
    for (uint32_t update : kSideUpdates) {
        call(rdram, ctx, update, kPlayerSide);
        call(rdram, ctx, update, kOpponentSide);
    }
    uint32_t out = 0;
    // The player is tested first: when both sides are at 0 or below, only the player side is
    // marked as knocked out.
    if (load_s16(rdram, kPlayerSide + side::strength) <= 0) out = kPlayerSide;
    else if (load_s16(rdram, kOpponentSide + side::strength) <= 0) out = kOpponentSide;
    if (out != 0) {
        store_u8(rdram, out + side::state_2f8, side::kKnockedOut);
        store_u16(rdram, out + side::counter_9e, 0xFFFF);
        store_u8(rdram, host + host::fight_over, 1);
        store_u8(rdram, kPhase, phase::exchange_over);
        install_state(rdram, ctx, host, vram::encounter_knockout_state);
        return;
    }
    // A knock-out has already returned above, so it wins over an exchange requested in the same
    // frame.
    if (load_u8(rdram, kPhase) == phase::exchange_requested) {
        install_state(rdram, ctx, host, vram::encounter_exchange_wait_state);
        return;
    }
    if (pause_allowed(rdram, ctx)) pause(rdram, ctx, host, 0);
}

void encounter_exchange_wait_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const uint32_t a = acting_side(rdram), o = other_side(a);
    store_u8(rdram, kExchangeBegun, 1);
    // One side's choice is not enough: until both bits are set, the block is skipped and the host
    // stays in this state, running only the checks at the end.
    if ((load_u32(rdram, kPlayerSide + side::status) & side::kActionChosen) != 0 &&
        (load_u32(rdram, kOpponentSide + side::status) & side::kActionChosen) != 0) {
        store_u8(rdram, host + host::foe_stance,
                 static_cast<uint8_t>((load_u32(rdram, o + side::status) >> side::kStanceShift) & 3));
        // The contests read their numbers through this pointer, so a side that has none gets the
        // first row of the move table instead of address 0.
        for (uint32_t r : {a, o})
            if (load_u32(rdram, r + side::move_data) == 0) store_u32(rdram, r + side::move_data, kDefaultMoveData);
        // The other side's category is kept in its move byte before 20 replaces it; the reverse
        // order would lose it.
        if (load_u8(rdram, a + side::category) == 11) {
            call(rdram, ctx, callee::exchange_category11_prepare, a, o);
            store_u8(rdram, o + side::move, load_u8(rdram, o + side::category));
            store_u8(rdram, o + side::category, 20);
        }
        // The choice bit is cleared as the running bit is set, so the same choice cannot start a
        // second exchange. The exchange state lasts until the running bit is gone from both sides.
        for (uint32_t r : {kOpponentSide, kPlayerSide})
            set_status(rdram, r, side::kExchangeRunning | (1u << 31), side::kActionChosen);
        // Both bytes start at 1 ahead of the prepare calls, because a contest may overwrite them
        // with its outcome.
        store_u8(rdram, o + side::marked, 1);
        store_u8(rdram, a + side::marked, 1);
        for (uint32_t r : {a, o}) {
            for (uint32_t off : {side::effect, side::exchange_flag, side::state_2f8}) store_u8(rdram, r + off, 0);
            store_u16(rdram, r + side::value_9a, 0);
            for (uint32_t off : {0x2F0u, 0x2DDu, 0x304u, side::special_2fa, side::byte_375}) store_u8(rdram, r + off, 0);
        }
        call(rdram, ctx, vram::exchange_prepare_pair, a, o);
        // Cleared between two prepare calls: anything the pair routine leaves in these eight bytes
        // is dropped, while what the later calls write is kept for the first exchange frame.
        clear_exchange_bytes(rdram, a);
        clear_exchange_bytes(rdram, o);
        call(rdram, ctx, vram::exchange_prepare_marks, a, o);
        call(rdram, ctx, vram::exchange_prepare_values, a, o);
        call(rdram, ctx, vram::side_action_values_prepare, a, o);
        // The exchange state takes a zero frame count as its first counted frame, and a zero child
        // at the end as a sign that no step ever returned an object.
        store_u8(rdram, host + host::frames, 0);
        store_u32(rdram, host + host::child, 0);
        store_u8(rdram, host + host::byte_95, 0);
        // This must follow the clearing loop above, which sets the same special byte to 0.
        if (load_u8(rdram, a + side::category) == 12 && load_u8(rdram, a + side::move) >= 30) {
            store_u8(rdram, a + side::hit, 1);
            store_u8(rdram, a + side::special_2fa, 1);
        }
        store_u8(rdram, kPhase, phase::exchange_running);
        install_state(rdram, ctx, host, vram::encounter_exchange_state);
    }
    // If the phase has gone back to fighting, the wait is given up and the host returns to the
    // fight state.
    if (load_u8(rdram, kPhase) == phase::fighting) {
        install_state(rdram, ctx, host, vram::encounter_fight_state);
    } else if ((load_u16(rdram, kPad0Pressed) & kStart) != 0 && call(rdram, ctx, vram::encounter_menu_status) != 0 &&
               pause_allowed(rdram, ctx)) {
        pause(rdram, ctx, host, 1);
    }
}

void encounter_exchange_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t host = arg0(ctx);
    const uint32_t a = acting_side(rdram), o = other_side(a);
    const uint8_t c = load_u8(rdram, a + side::category);
    call(rdram, ctx, vram::encounter_measure_sides, host);
    // One side's bit is enough to keep the exchange going; the closing part runs only once both
    // are clear.
    const bool running = ((load_u32(rdram, kPlayerSide + side::status) | load_u32(rdram, kOpponentSide + side::status)) &
                          side::kExchangeRunning) != 0;
    if (running) {
        uint32_t x = 0;
        switch (c) {
            case 0: case 1: case 8: case 9: case 10:
                x = call(rdram, ctx, vram::exchange_step_basic, host);
                call(rdram, ctx, vram::exchange_step_basic_child, host);
                break;
            case 2: case 4: case 5: case 6: case 7: x = call(rdram, ctx, vram::exchange_step_move, host); break;
            case 12: case 19: x = call(rdram, ctx, vram::exchange_step_special, host); break;
            case 15: x = call(rdram, ctx, vram::exchange_step_counter, host); break;
            default: break;
        }
        // A step that returns 0 ends the frame here: nothing is counted, and the exchange bytes
        // are not cleared.
        if (x == 0) return;
        store_u32(rdram, host + host::child, x);
        if (load_u8(rdram, host + host::frames) == 0) {
            const uint32_t m = call(rdram, ctx, game::vram::object_create_child, host, callee::kMarkerTemplate);
            static cvlog::Limiter said{1};
            if (made(m, said, GAME_REPORT_NAME(encounter_exchange_state)) && load_u8(rdram, kActingSide) != 0 && c <= 8)
                store_u8(rdram, m + 0x96, static_cast<uint8_t>(call(rdram, ctx, callee::exchange_marker_value, host, m)));
        }
        // Categories 9 and 10 leave the count alone. The byte wraps from 255 to 0.
        if (c <= 8 || c > 10) store_u8(rdram, host + host::frames, static_cast<uint8_t>(load_u8(rdram, host + host::frames) + 1));
        // Categories 12 and 19 stop here; the side updates, results and frame effects below are
        // for 0, 1, 2, 4 to 10 and 15.
        if (c > 10 && c != 15) return;
        call(rdram, ctx, vram::exchange_side_update, host, a);
        call(rdram, ctx, vram::exchange_side_update, host, o);
        uint8_t r = 0;
        // The player result routine is called whichever side acts, but its answer counts only when
        // the player does. The opponent's is asked for only if the player side's value_9a, zeroed
        // before the exchange, has become nonzero.
        const uint8_t player_result = static_cast<uint8_t>(call(rdram, ctx, callee::exchange_player_result, a, o));
        if (load_u8(rdram, kActingSide) == 0) r = player_result;
        else if (load_u16(rdram, o + side::value_9a) != 0)
            r = static_cast<uint8_t>(call(rdram, ctx, callee::exchange_opponent_result, a, o));
        if (r != 0) {
            const uint32_t ro = call(rdram, ctx, game::vram::object_create_child, host, callee::kResultTemplate);
            static cvlog::Limiter said{1};
            if (made(ro, said, GAME_REPORT_NAME(encounter_exchange_state))) store_u8(rdram, ro + 0xAC, r);
        }
        call(rdram, ctx, vram::exchange_frame_end, host);
        call(rdram, ctx, callee::exchange_frame_effects, host);
        // Cleared after the frame's routines have run, so each full frame starts with empty bytes.
        clear_exchange_bytes(rdram, kPlayerSide);
        clear_exchange_bytes(rdram, kOpponentSide);
        return;
    }
    for (uint32_t r : {kPlayerSide, kOpponentSide}) {
        store_u8(rdram, r + side::exchange_flag, 0);
        store_u8(rdram, r + side::effect, 0);
    }
    if (load_u32(rdram, host + host::child) != 0) {
        call(rdram, ctx, vram::exchange_side_finish, o);
        const uint8_t n = load_u8(rdram, a + side::exchanges);
        // The count stops at 255 instead of wrapping to 0.
        if (n != 255) store_u8(rdram, a + side::exchanges, static_cast<uint8_t>(n + 1));
        if (c == 12 || c == 19) call(rdram, ctx, callee::exchange_special_end, a);
    } else {
        store_u16(rdram, o + side::standing_timer, 0);
        store_u8(rdram, o + side::marked, 1);
        call(rdram, ctx, game::vram::object_create_child, host, callee::kMarkerTemplate);
    }
    // For categories 2 to 7 a hit byte of 0 means the attack did not land, so the standing timer
    // is zeroed even if exchange_side_finish has just stored a loss there.
    if (c >= 2 && c <= 7 && load_u8(rdram, a + side::hit) == 0) {
        store_u16(rdram, o + side::standing_timer, 0);
        call(rdram, ctx, callee::exchange_frame_effects, host);
    }
    // The end position and angle come from the opponent's slot whichever side acted. The pointers
    // are followed without a null test, so the opponent's object must still exist here.
    const uint32_t foe = load_u32(rdram, load_u32(rdram, kOpponentSlot));
    const uint32_t st = load_u32(rdram, load_u32(rdram, foe + 0x24) + 0x2C);
    for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, host + host::end_x + 4 * i, load_u32(rdram, st + 0x04 + 4 * i));
    store_u16(rdram, host + host::end_angle, load_u16(rdram, st + 0x12));
    // byte_375 was zeroed before the exchange, so a nonzero value was set during it. This way out
    // leaves the phase at exchange_running, while the other moves it to exchange_over.
    if (c == 9 && load_u8(rdram, a + side::byte_375) != 0) {
        call(rdram, ctx, callee::exchange_category9_end);
        install_state(rdram, ctx, host, vram::encounter_exchange_hold_state);
    } else {
        install_state(rdram, ctx, host, vram::encounter_exchange_end_state);
        store_u8(rdram, kPhase, phase::exchange_over);
    }
}

}  // namespace game::encounter
