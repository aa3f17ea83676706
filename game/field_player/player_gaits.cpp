// The player's three gaits: each keeps its gait animation looping (after a blend
// or a direct start) and sets the horizontal motion along the heading at a speed
// that follows the stick strength.
#include "game/field_player/handler_steps.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/sdk_math.h"

namespace game::field_player {
namespace {

using steps::Call;

constexpr uint32_t kSlowGait = 0x168003E, kMidGait = 0x168003F, kFastGait = 0x1680040;

// The gait animation kept running at rate 1.0, looping.
void keep_gait_running(const Call& c) {
    if (c.rate() != 1.0f) store_f32(c.rdram, c.header() + model::anim_rate, 1.0f);
    c.reapply();
    c.set_flags(obj::kProbeMissed);
    c.clear_flags(obj::kTurnFirst);
    c.play_flag_service(game::vram::model_anim_set_loop);
}

void blend_into_gait(const Call& c, uint32_t reference, uint32_t frames) {
    c.blend(reference, frames);
    c.clear_flags(obj::kTurnFirst);
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_gait_slow_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_gait_slow_handler", vram::player_gait_slow_handler);
    if (!c) return;
    if (c->id() == kSlowGait) keep_gait_running(*c);
    else blend_into_gait(*c, ref::start, 5);
    c->move_along(c->heading(), (static_cast<double>(steps::stick_strength(rdram)) - 1.0) / 9.0);
}

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_gait_mid_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_gait_mid_handler", vram::player_gait_mid_handler);
    if (!c) return;
    const double s = steps::stick_strength(rdram);
    const uint32_t id = c->id();
    bool weak_keeps_motion = true;  // s below 6.0 leaves the motion as it is
    double v;
    if (id == kMidGait) {
        keep_gait_running(*c);
        v = (s - 1.0) * 0.125;
    } else if (id == kFastGait) {
        blend_into_gait(*c, ref::medium, 4);
        v = (s - 1.0) * 0.125;
    } else if (id == 0x1680041) {
        blend_into_gait(*c, ref::start, 5);
        v = (s - 3.0) / 20.0;
        weak_keeps_motion = false;
    } else {
        blend_into_gait(*c, ref::medium, 4);
        v = (s - 3.0) / 20.0;
    }
    if (weak_keeps_motion && s < 6.0) return;
    c->move_along(c->heading(), v);
}

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_gait_fast_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_gait_fast_handler", vram::player_gait_fast_handler);
    if (!c) return;
    if (c->id() == kFastGait) {
        keep_gait_running(*c);
    } else {
        // A repeating animation first stops repeating: one frame later the run starts.
        if (c->play_flag_service(game::vram::model_anim_clear_repeat) == 1) return;
        c->start(kFastGait, 0, 0x1000);
        c->clear_flags(obj::kTurnFirst);
    }
    const float mx = load_f32(rdram, c->object() + obj::motion_x), mz = load_f32(rdram, c->object() + obj::motion_z);
    ctx->f12.fl = mx * mx + mz * mz;
    call(rdram, ctx, game::vram::float_sqrt);
    const float current = ctx->f0.fl;
    const float target = static_cast<float>((static_cast<double>(steps::stick_strength(rdram)) - 1.0) / 6.0);
    // A sixteenth of the way to the target speed each frame.
    c->move_along(c->heading(), static_cast<double>(current) + static_cast<double>(target - current) * 0.0625);
}

}  // namespace game::field_player
