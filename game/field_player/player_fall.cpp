// The player's jump from standing and the fall: the jump start, the fall loop
// steered by the stick in the air, the counted frames of descent, the landing
// (normal, hard, or onto sliding ground) and the ledge catch while armed.
#include "game/collision/camera.h"
#include "game/field_player/handler_steps.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/shared.h"

namespace game::field_player {
namespace {

using steps::Call;

constexpr uint32_t kJumpStart = 0x168004F, kFallLoop = 0x1680050;

constexpr steps::LedgeCatch kFallCatch{5.0, true, steps::data::kFallWallHeight, steps::data::kFallHangDepth, std::nullopt};

// How much the stick pushes along the heading: the stick's squared length (0.0
// inside the dead zone) times the cosine of its angle to the heading (0.0 beyond
// a quarter turn).
float air_push(const Call& c, uint32_t pad) {
    const steps::Stick stick = steps::stick_of(c, pad);
    float m2 = stick.u * stick.u + stick.w * stick.w;
    if (m2 < 1.0f) m2 = 0.0f;
    float along = camera::cos_of(c.rdram, c.ctx, (stick.direction - c.heading()) & 0x1FFF);
    if (along < 0.0f) along = 0.0f;
    return along * m2;
}

void fall_landing(const Call& c) {
    uint8_t* rdram = c.rdram;
    if (steps::on_slide_ground(rdram)) return steps::land_on_slide(c);
    const bool hard = load_u16(rdram, var::fall_frame_counter) >= 20;
    if (hard) call(rdram, c.ctx, game::vram::rumble_start, 0, 3, 6);
    c.start(hard ? 0x1680052 : 0x1680051, 1, 0, hard ? 3.0f : 1.0f);
    c.stop();
    c.restore_mask();
    c.animate();
}

void fall(const Call& c, float push) {
    uint8_t* rdram = c.rdram;
    // Steered in the air: the position moves, the heading stays.
    steps::Vec p = c.position();
    const float s = camera::sin_of(rdram, c.ctx, c.heading()), co = camera::cos_of(rdram, c.ctx, c.heading());
    p[0] = static_cast<float>(static_cast<double>(p[0]) + load_f64(rdram, steps::data::kFallControlX) * static_cast<double>(push * s));
    p[2] = static_cast<float>(static_cast<double>(p[2]) + load_f64(rdram, steps::data::kFallControlZ) * static_cast<double>(push * co));
    c.set_position(p);
    const bool descending = load_f32(rdram, c.object() + obj::motion_y) < 0.0f;
    if (descending) c.play_flag_service(game::vram::model_anim_resume);
    if (load_u32(rdram, c.object() + obj::contact) & obj::kGroundContact) return fall_landing(c);
    if (descending) store_u16(rdram, var::fall_frame_counter, static_cast<uint16_t>(load_u16(rdram, var::fall_frame_counter) + 1));
    if (state_flags(rdram) & ps::kLedgeArmed) steps::try_ledge_catch(c, kFallCatch);
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result, fifth
// argument the pad record.
void player_fall_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_fall_handler", vram::player_fall_handler);
    if (!c) return;
    const uint32_t pad = steps::pad_record(*c, stack_arg(rdram, ctx, 4));
    if (pad == 0) return;
    const float push = air_push(*c, pad);
    switch (c->id()) {
    case kFallLoop: return fall(*c, push);
    case kJumpStart:
        c->stop_horizontal();
        if (c->step() == 0) return;
        c->start(kFallLoop, 0, model::kTimeHeld, 1.0f);
        c->clear_flags(obj::kTurnFirst);
        store_u8(rdram, c->object() + 0x3F, 3);
        c->restore_mask(0xC);
        return;
    default:
        c->start(kJumpStart, 0, 0, 1.0f);
        c->stop_horizontal();
        c->set_flags(obj::kTurnFirst);
        change_state_flags(rdram, ps::kLedgeArmed, 0);
        return;
    }
}

}  // namespace game::field_player
