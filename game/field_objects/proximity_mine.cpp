// The proximity mine (arms when the player comes near at its height, counts
// down 45 frames and explodes) and the puffer (puffs at random; the marked
// puffer launches the player and starts the cooldown every puffer shares).
#include "game/field_objects/moving_object_steps.h"
#include "game/support/mips_math.h"
#include "game/vram/field_control.h"
#include "game/vram/field_objects.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_objects {

namespace hazard {
namespace u = update;
namespace v = ::game::vram;

// Two hazards, each driven by a state byte and a timer that advance once their parts and the
// player's record have been found. The mine goes from waiting (2) through its countdown (7) to 0;
// each block reads the stored state afresh, so one call can arm the mine and run frame 0. The
// puffer alternates between 2 and 4, governed by a cooldown in global memory that the puffers
// share and that only marked ones count down. Both launch the player along the bearing from
// turned_away.
constexpr uint32_t kCooldown = 0x80217CAC, kMineFrames = 0x80217CB0;
constexpr uint32_t kPuffTimer = 0x92, kFlags = 0xAC;
constexpr uint8_t kLauncher = 0x01;

// Angles run from 0 to 0x1FFF, so 0x1000 is half a turn and the mask wraps the sum: 0x1800 becomes
// 0x0800. The result is the reverse of the angle in the player's record.
uint32_t turned_away(uint8_t* rdram, uint32_t player) { return (load_u16(rdram, player + 0x12) + 0x1000u) & 0x1FFF; }

}  // namespace hazard

// a0 mine, a1 gathered-part table: always 1.
void proximity_mine_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace hazard;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 2, vram::proximity_mine_update)) return set_v0(ctx, 0);
    const uint32_t player = u::player_record(rdram, vram::proximity_mine_update);
    if (player == 0) return set_v0(ctx, 1);
    const u::Point p = u::position(rdram, o);
    const uint32_t part0 = load_u32(rdram, table), part1 = load_u32(rdram, table + 4);
    if (load_u8(rdram, o + u::kState) == 2) {
        ctx->f12.fl = p.x;
        ctx->f14.fl = p.z;
        if (call(rdram, ctx, field_control::vram::player_within_radius, 0, 0, f32_bits(30.0f)) != 0) {
            const float py = load_f32(rdram, player + 8);
            // The height window is half open: a mine at height 10 arms for a player from 10 up to,
            // but not at, 14.
            if (p.y <= py && py < p.y + 4.0f) {
                store_u8(rdram, o + u::kState, 7);
                // The countdown below reads this timer in the same call, so without the reset it
                // would start from whatever count was left.
                store_u16(rdram, o + u::kTimer, 0);
            }
        }
    }
    if (load_u8(rdram, o + u::kState) == 7) {
        const uint16_t n = load_u16(rdram, o + u::kTimer);
        store_u16(rdram, o + u::kTimer, static_cast<uint16_t>(n + 1));
        // The last argument cycles through six halfwords with the timer: n 0 picks entry 1, n 4
        // entry 5 and n 5 entry 0.
        call(rdram, ctx, v::kind_entry_address, o, load_u32(rdram, part0 + 0x30) + 0x40, 210,
             load_u16(rdram, kMineFrames + 2 * ((n + 1u) % 6)));
        // n is the count before the increment, so the blast falls on the 46th call of the
        // countdown, and the equality test lets it happen once.
        if (n == 45) {
            u::effect(rdram, ctx, p, 4);
            u::ranged_sound(rdram, ctx, p, 978);
            // The tests run in order: no launch is tried while listed_engaged_active is nonzero,
            // and the extra effect appears only when the launch succeeds.
            if (call(rdram, ctx, v::listed_engaged_active) == 0 &&
                u::launch_on_contact(rdram, ctx, p, 20.0f, turned_away(rdram, player), 3.0f, load_f32(rdram, 0x8021AA40), 15) != 0)
                u::effect(rdram, ctx, p, 2);
        }
        // Two calls after the blast the state becomes 0, which also keeps the block below from
        // moving the hidden parts.
        if (n >= 47) {
            store_u8(rdram, o + u::kState, 0);
            store_u8(rdram, part0 + 0x22, 0);
            store_u8(rdram, part1 + 0x22, 0);
        }
    }
    if (load_u8(rdram, o + u::kState) != 0) {
        for (uint32_t part : {part0, part1})
            for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, load_u32(rdram, part + 0x30) + 4 + k, load_u32(rdram, o + 0x94 + k));
        const uint32_t r1 = load_u32(rdram, part1 + 0x30);
        // Part 1 turns 91 of 8192 steps per call, so a full turn takes about 90 calls.
        store_u16(rdram, r1 + 0x12, static_cast<uint16_t>((load_u16(rdram, r1 + 0x12) + 91) & 0x1FFF));
    }
    set_v0(ctx, 1);
}

// a0 puffer, a1 gathered-part table: always 1.
void puffer_update(uint8_t* rdram, vuderu_context* ctx) {
    using namespace hazard;
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    if (!u::parts_present(rdram, table, 1, vram::puffer_update)) return set_v0(ctx, 0);
    const uint32_t player = u::player_record(rdram, vram::puffer_update);
    if (player == 0) return set_v0(ctx, 1);
    const u::Point p = u::position(rdram, o);
    // The state is read once, so a puffer that changes state below still finishes the branch it
    // entered, and the other branch waits for the next call.
    const uint8_t state = load_u8(rdram, o + u::kState);
    if (state == 2) {
        if (load_u16(rdram, kCooldown) != 0) {
            store_u8(rdram, o + u::kState, 4);
            store_u16(rdram, o + u::kTimer, 0);
        }
        // The event word is compared with this object's own address, and clearing it means one
        // event is answered once.
        if (call(rdram, ctx, field_control::vram::field_event_word2_get) == o) {
            call(rdram, ctx, field_control::vram::field_event_word2_set, 0);
            store_u8(rdram, o + kFlags, load_u8(rdram, o + kFlags) | kLauncher);
            // Other puffers see this count when they next run in state 2 and go to state 4 as
            // well.
            store_u16(rdram, kCooldown, 239);
            u::launch_on_contact(rdram, ctx, p, 15.0f, turned_away(rdram, player), 3.0f, load_f32(rdram, 0x8021AA44), 15);
        }
        if (const uint16_t t = load_u16(rdram, o + kPuffTimer); t != 0) {
            store_u16(rdram, o + kPuffTimer, static_cast<uint16_t>(t - 1));
        } else {
            // The draws are centred by the 200 taken off below: a draw of 350 gives (350 - 200) /
            // 100, an offset of 1.5.
            const int32_t r1 = static_cast<int32_t>(call(rdram, ctx, v::random_number, 400));
            const int32_t r2 = static_cast<int32_t>(call(rdram, ctx, v::random_number, 400));
            const uint32_t zero = f32_bits(0.0f);
            u::param_object(rdram, ctx,
                            {static_cast<float>(static_cast<double>(p.x) + static_cast<double>(r1 - 200) / 100.0), p.y + 5.0f,
                             static_cast<float>(static_cast<double>(p.z) + static_cast<double>(r2 - 200) / 100.0)},
                            {zero, zero, zero, 255, 255, 128, 128, 128, 0, 160, static_cast<uint32_t>(-6),
                             load_u32(rdram, 0x8021AA48), 18, 0});
            // The added 30 keeps a gap between puffs even when the draw is 0.
            store_u16(rdram, o + kPuffTimer, static_cast<uint16_t>(call(rdram, ctx, v::random_number, 60) + 30));
        }
    } else if (state == 4) {
        const uint16_t c = load_u16(rdram, kCooldown);
        // Unmarked puffers leave the count alone, so having more of them does not shorten the
        // cooldown. It is loaded again below, so the call that brings it to 0 also returns to
        // state 2.
        if (c != 0 && (load_u8(rdram, o + kFlags) & kLauncher)) store_u16(rdram, kCooldown, static_cast<uint16_t>(c - 1));
        if (load_u16(rdram, kCooldown) == 0) {
            store_u8(rdram, o + u::kState, 2);
            store_u16(rdram, o + u::kTimer, 0);
        }
    }
    const uint16_t n = load_u16(rdram, o + u::kTimer);
    store_u16(rdram, o + u::kTimer, static_cast<uint16_t>(n + 1));
    const uint32_t r0 = load_u32(rdram, load_u32(rdram, table) + 0x30);
    uint32_t colour = 0xFFFFFFFF;
    if ((n & 1) == 0) {
        // One byte is repeated across all four. With the cooldown at 0 it is 192, giving
        // 0xC0C0C0C0, which alternates with full white on odd counts.
        const uint8_t c = static_cast<uint8_t>(mips::trunc_w(load_u16(rdram, kCooldown) * load_f64(rdram, 0x8021AA50) + 192.0));
        colour = 0x01010101u * c;
    }
    store_u32(rdram, r0 + 0x4C, colour);
    set_v0(ctx, 1);
}

}  // namespace game::field_objects
