// The player's stand handler: stops a moving player with a blend, keeps the
// standing animation running, counts idle frames and after 300 of them plays one
// of the two idle sequences.
#include "game/field_player/handler_steps.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/state.h"

namespace game::field_player {
namespace {

using steps::Call;

constexpr uint32_t kStanding = 0x1680041;
constexpr uint16_t kIdleLimit = 300;

uint16_t idle_frames(const Call& c) { return load_u16(c.rdram, var::idle_frame_counter); }
void set_idle_frames(const Call& c, uint16_t n) { store_u16(c.rdram, var::idle_frame_counter, n); }
void count_idle_frame(const Call& c) { set_idle_frames(c, static_cast<uint16_t>(idle_frames(c) + 1)); }

// A stop from a moving animation: the blend, and the motion slowed by the divisor.
void stop_blend(const Call& c, uint32_t reference, uint32_t divisor, bool turn_first) {
    c.blend(reference, 5);
    if (turn_first) c.set_flags(obj::kTurnFirst);
    const double d = load_f64(c.rdram, divisor);
    for (uint32_t axis : {obj::motion_x, obj::motion_z})
        store_f32(c.rdram, c.object() + axis, static_cast<float>(static_cast<double>(load_f32(c.rdram, c.object() + axis)) / d));
}

void standing(const Call& c) {
    if (c.rate() != 1.0f) {
        store_f32(c.rdram, c.header() + model::anim_rate, 1.0f);
        c.reapply();
    }
    c.set_flags(obj::kProbeMissed);
    if (idle_frames(c) > kIdleLimit) {
        set_idle_frames(c, 0);
        store_u8(c.rdram, var::idle_flag, 0);
        if (call(c.rdram, c.ctx, game::vram::random_number, 4) == 3) {
            c.start(0x1680054, 0, 0, 1.0f);
        } else {
            c.model_service(game::vram::model_anim_reset_time);
            store_u8(c.rdram, var::idle_flag, 1);
            c.blend(ref::idle, 10);
        }
        c.stop_horizontal();
        return;
    }
    if (load_u8(c.rdram, var::idle_flag) != 0) {
        if (c.blend(ref::idle, 10) != 0) store_u8(c.rdram, var::idle_flag, 0);
        return;
    }
    c.play_flag_service(game::vram::model_anim_set_loop);
    c.stop_horizontal();
    c.set_flags(obj::kTurnFirst);
    count_idle_frame(c);
}

// An idle loop: it stops repeating once the counter passes 300 again, and at its
// end leads to `next`.
void idle_loop(const Call& c, uint32_t next, uint16_t frame, uint16_t flags) {
    if (idle_frames(c) > kIdleLimit && (c.play_flags() & model::kLooping) != 0)
        c.play_flag_service(game::vram::model_anim_clear_repeat);
    if (c.step() != 0) c.start(next, frame, flags, 1.0f);
    else count_idle_frame(c);
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_stand_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_stand_handler", vram::player_stand_handler);
    if (!c) return;
    c->set_flags(obj::kStandCalled);
    switch (c->id()) {
    case 0x168003F: return stop_blend(*c, ref::start, steps::data::kStopDivisorSlow, true);
    case 0x1680040: return stop_blend(*c, ref::medium, steps::data::kStopDivisorFast, false);
    case kStanding: return standing(*c);
    case 0x1680054:
        if (c->step() != 0) {
            set_idle_frames(*c, 0);
            c->start(0x1680055, 0, 0x0100, 3.0f);
        }
        return;
    case 0x1680055: return idle_loop(*c, 0x1680056, 0, 0);
    case 0x1680056:
        if (c->step() != 0) {
            set_idle_frames(*c, 0);
            c->start(kStanding, 0, 0, 1.0f);
        }
        return;
    case 0x1680057:
        c->clear_flags(obj::kTurnFirst);
        c->stop_horizontal();
        if (c->step() == 0) return;
        if ((c->play_flags() & model::kBackward) == 0) {
            c->start(0x1680058, 0, 0x1100, 2.0f);
        } else {
            set_idle_frames(*c, 0);
            c->blend(ref::stand, 10);
        }
        return;
    case 0x1680058:
        c->clear_flags(obj::kTurnFirst);
        idle_loop(*c, 0x1680057, 27, 0x1002);
        c->stop_horizontal();
        return;
    default: return stop_blend(*c, ref::stand, steps::data::kStopDivisor, true);
    }
}

}  // namespace game::field_player
