// The player hanging from a ledge: pulled into place in front of the caught wall,
// then, by the turn class the main state derives from the pad, shimmying along
// the ledge, climbing up, or letting go (from 3.5 units farther out).
#include "game/collision/camera.h"
#include "game/field_control/field_control.h"
#include "game/field_player/handler_steps.h"
#include "game/support/routine.h"
#include "game/vram/field_player.h"

namespace game::field_player {
namespace {

using steps::Call;

constexpr uint32_t kCatch = 0x168000D, kSideStart = 0x168000E, kSideStep = 0x168000F, kHanging = 0x1680010;
constexpr uint32_t kPullUp = 0x1680011;
constexpr uint16_t kSide1 = 0x10;  // play flag: the sideways movement goes toward side 1
enum TurnClass : uint8_t { kNone = 0, kToSide1 = 1, kToSide2 = 2, kToWall = 3, kLetGo = 4 };

void camera_side(const Call& c, uint8_t side) { store_u8(c.rdram, field_control::kCameraSide, side); }

void let_go(const Call& c) {
    uint8_t* rdram = c.rdram;
    if (state_flags(rdram) & ps::kLedgeB) camera_mode_set(rdram, c.ctx, 11);
    c.start(0x1680050, 0, 0);
    c.set_flags(0x40);
    c.restore_mask(0xC);
    set_state_flags(rdram, static_cast<uint16_t>((state_flags(rdram) & 0xFEF9) | ps::kAirborne));
    // The drop starts 3.5 units out from the wall.
    steps::Vec p = c.position();
    const double s = camera::sin_of(rdram, c.ctx, c.heading()), co = camera::cos_of(rdram, c.ctx, c.heading());
    p[0] = static_cast<float>(static_cast<double>(p[0]) - 3.5 * s);
    p[2] = static_cast<float>(static_cast<double>(p[2]) - 3.5 * co);
    c.set_position(p);
}

void climb_request(const Call& c) {
    const bool head_room = !steps::blocked(c, steps::ahead(c, 0.0, 28.0), steps::ahead(c, 7.0, 28.0));
    if (head_room && (state_flags(c.rdram) & ps::kLedgeA)) {
        camera_side(c, 0);
        c.start(kPullUp, 0, 0, 0.5f);
        return;
    }
    c.reapply();
}

void sideways_request(const Call& c, uint8_t turn) {
    if ((state_flags(c.rdram) & ps::kLedgeB) == 0) return c.reapply();
    camera_side(c, turn == kToSide1 ? 1 : 2);
    c.start(kSideStart, 0, turn == kToSide1 ? kSide1 : 0);
}

// What a hang that has come to rest does with the turn class.
void hang_at_rest(const Call& c, uint8_t turn) {
    switch (turn) {
    case kToSide1:
    case kToSide2: return sideways_request(c, turn);
    case kLetGo:
        camera_side(c, 0);
        return let_go(c);
    case kToWall: return climb_request(c);
    default:
        camera_side(c, 0);
        return c.reapply();
    }
}

void stop_shimmy(const Call& c) {
    camera_side(c, 0);
    c.start_keeping_flags(kHanging, 0);
}

void side_step(const Call& c, uint8_t turn) {
    // The ledge ends in front: the player drops at once.
    if (!steps::blocked(c, steps::ahead(c, 5.0, 22.0), steps::ahead(c, 5.0, 16.0))) return let_go(c);
    if (c.step() == 0) return;
    if (turn != kToSide1 && turn != kToSide2) return stop_shimmy(c);
    if ((state_flags(c.rdram) & ps::kLedgeB) == 0) return c.reapply();
    const bool toward_side1 = (c.play_flags() & kSide1) != 0;
    if (toward_side1 == (turn == kToSide1)) return c.start(kSideStep, 0, toward_side1 ? kSide1 : 0);
    stop_shimmy(c);
}

void pull_toward_wall(const Call& c) {
    uint8_t* rdram = c.rdram;
    c.ctx->f12.fl = load_f32(rdram, var::target_x);
    c.ctx->f14.fl = load_f32(rdram, var::target_y);
    const int16_t facing = static_cast<int16_t>(load_u16(rdram, var::target_heading));
    call_args(rdram, c.ctx, vram::player_approach_point,
              {arg0(c.ctx), arg1(c.ctx), load_u32(rdram, var::target_z), f32_bits(2.0f),
               static_cast<uint32_t>(static_cast<int32_t>(facing))});
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result, fifth
// argument the turn class (its low byte).
void player_ledge_hang_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_ledge_hang_handler", vram::player_ledge_hang_handler);
    if (!c) return;
    const uint8_t turn = turn_class(rdram, ctx);
    switch (c->id()) {
    case kCatch:
        change_state_flags(rdram, 0, ps::kLedgeArmed);
        c->set_flags(obj::kTurnFirst);
        if (c->step() == 0) return pull_toward_wall(*c);
        c->set_flags(obj::kTurnFirst);
        store_u16(rdram, c->root + root::heading, load_u16(rdram, var::target_heading));
        return hang_at_rest(*c, turn);
    case kSideStart:
        c->collision_bits(13);
        if (c->step() != 0) c->start_keeping_flags(kSideStep, 0);
        return;
    case kSideStep: return side_step(*c, turn);
    case kHanging:
        if (c->step() != 0) hang_at_rest(*c, turn);
        return;
    case kPullUp:
        if (c->step() == 0) return;
        if (state_flags(rdram) & ps::kLowPosture) {
            camera_mode_set(rdram, ctx, 6);
            c->start(anim::kIntoLowPosture, 0, 0, 1.0f);
        } else {
            c->start(anim::kClimbUp, 0, 0, 1.0f);
        }
        c->collision_bits(12);
        return;
    default: return;
    }
}

}  // namespace game::field_player
