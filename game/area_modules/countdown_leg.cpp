/*
 * Runs one timed leg of an object's motion from a constant CountdownLeg row. Every frame sends the
 * camera request, applies the part moves and steps the countdown; the closing actions follow only
 * when countdown_done answers true, ending with the state change. A part that can't be found loses
 * its own move, and the rest of the leg still runs.
 */
#include "game/area_modules/countdown_leg.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_modules {
namespace {
constexpr uint32_t kCompactY = 0x08, kCompactHeading = 0x12;

void move(uint8_t* rdram, uint32_t object, const CountdownLeg& leg, const PartMove& m) {
    if (m.what == PartMove::kNone) return;
    const uint32_t c = module_compact(rdram, object, kGatheredParts, m.part, leg.name, leg.vram);
    if (c == 0) return;
    if (m.what == PartMove::kY) {
        const double d = m.delta_at != 0 ? load_f64(rdram, m.delta_at) : m.delta;
        // The sum is formed in double and rounded once on storing: y 10.0, delta 0.5 and sign -1
        // give 9.5.
        store_f32(rdram, c + kCompactY, static_cast<float>(static_cast<double>(load_f32(rdram, c + kCompactY)) + m.sign * d));
    } else {
        // The fraction of delta is cut off before the sign is applied. The 16-bit store then wraps
        // the heading: 0x0010 with a step of -32 becomes 0xFFF0.
        const auto step = static_cast<int32_t>(m.delta) * m.sign;
        store_u16(rdram, c + kCompactHeading, static_cast<uint16_t>(load_u16(rdram, c + kCompactHeading) + step));
    }
}
}  // namespace

void countdown_leg(uint8_t* rdram, vuderu_context* ctx, const CountdownLeg* leg) {
    const uint32_t o = arg0(ctx);
    if (leg->camera != nullptr) camera_request(rdram, ctx, o, *leg->camera);
    for (const PartMove& m : leg->moves) move(rdram, o, *leg, m);
    // Tested after the moves, so the closing frame moves the parts once more.
    if (!countdown_done(rdram, o + leg->counter)) return;
    if (leg->sound != 0) call(rdram, ctx, vram::sound_play_twin, leg->sound);
    // Must follow countdown_done, which works on the same halfword; stored earlier, the next
    // state's count would be used up here.
    if (leg->count >= 0) store_u16(rdram, o + leg->counter, static_cast<uint16_t>(leg->count));
    if (leg->set_part >= 0)
        if (const uint32_t c = module_compact(rdram, o, kGatheredParts, static_cast<uint32_t>(leg->set_part), leg->name, leg->vram))
            store_f32(rdram, c + kCompactY, leg->set_y);
    if (leg->flag != 0) call(rdram, ctx, vram::event_flag_set, leg->flag);
    call(rdram, ctx, vram::object_set_state, o, leg->next);
}

}  // namespace game::area_modules
