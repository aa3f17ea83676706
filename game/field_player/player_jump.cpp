// The player's jump: the take-off with its strength chosen by the gait, the
// flight (armed for a ledge catch from frame 2, bouncing off walls, dropping when
// the collision code reports a hit above), the landing and the run-on out of it.
#include "game/collision/camera.h"
#include "game/field_player/handler_steps.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/vram/field_player.h"
#include "game/vram/shared.h"

namespace game::field_player {
namespace {

using steps::Call;

// Runs one frame of the jump, with the animation id as the whole state. An id that is none of the
// three named here starts the jump, and starting it changes the id, so the next call goes to the
// flight. The take-off stores the jump kind in a global byte that the flight and the landing read
// back. The flight also zeroes the landing counter, which tells the first landing pass from later
// ones.
constexpr uint32_t kJump = 0x168004C, kLanding = 0x168004D, kRunOn = 0x168004E;
constexpr uint8_t kFastKind = 0, kMidKind = 1, kOtherKind = 2;

constexpr steps::LedgeCatch kJumpCatch{6.0, false, steps::data::kJumpWallHeight, steps::data::kJumpHangDepth, 1.0f};

// The gait's animation id and current frame must be read before the start call below, which
// replaces both. For 0x168003F, frames 10 to 21 count as late and frame 22 does not; a late
// take-off starts the jump with play flag 0x0010.
void take_off(const Call& c) {
    c.model_service(game::vram::model_anim_reset_time);
    const uint16_t f = c.frame();
    uint8_t kind;
    bool late;
    switch (c.id()) {
    case 0x168003F:
        kind = kMidKind;
        late = f >= 10 && f < 22;
        break;
    case 0x1680040:
        kind = kFastKind;
        late = f >= 10;
        call(c.rdram, c.ctx, field_effects::vram::kind_step_sound, c.object(), 0);
        break;
    default:
        kind = kOtherKind;
        late = f >= 11 && f < 29;
        break;
    }
    store_u8(c.rdram, var::jump_kind, kind);
    c.start(kJump, 1, late ? 0x0010 : 0, 1.0f);
    c.set_flags(obj::kTurnFirst);
    c.clear_flags(0x40);
    c.stop_horizontal();
}

void fly(const Call& c) {
    uint8_t* rdram = c.rdram;
    const uint16_t f = c.frame();
    const uint8_t kind = load_u8(rdram, var::jump_kind);
    if (f == 2) {
        c.clear_flags(obj::kTurnFirst);
        c.set_flags(0x40);
        change_state_flags(rdram, ps::kLedgeArmed, 0);
        static constexpr uint8_t kJumpParameter[] = {4, 10, 11};
        // The stored kind is the index: 0 gives 4, 1 gives 10, 2 gives 11. The bound keeps a
        // larger stored byte from reading past the table; the object's byte is then left as it
        // was.
        if (kind < 3) store_u8(rdram, c.object() + 0x3F, kJumpParameter[kind]);
    }
    if (load_u32(rdram, steps::kHitBits) & 0x20) {  // a hit above: the jump drops
        c.start(0x1680053, 0, 0);
        c.clear_flags(obj::kTurnFirst);
        c.set_flags(0x40);
        c.stop();
        c.restore_mask(0xC);
        change_state_flags(rdram, ps::kLedgeArmed, 0);
        return;
    }
    // Up to frame 4 ground contact is ignored, so the ground just left cannot end the jump as a
    // landing. Ledge catches and wall bounces wait for frame 5 too.
    if (f < 5) return;
    const bool contact = (load_u32(rdram, c.object() + obj::contact) & obj::kGroundContact) != 0;
    if (contact && steps::on_slide_ground(rdram)) return steps::land_on_slide(c);
    if (contact) {
        store_u32(rdram, var::landing_frame, 0);
        // The counter grows only from jump frame 14 on, so short jumps land without the rumble.
        if (load_u16(rdram, var::fall_frame_counter) >= 20) call(rdram, c.ctx, game::vram::rumble_start, 0, 3, 6);
        c.start(kLanding, 0, 0, 1.0f);
        c.stop();
        c.animate();
        c.restore_mask();
        if (kind == kOtherKind) c.clear_flags(obj::kTurnFirst);
        else c.set_flags(obj::kTurnFirst);
        return;
    }
    // Tried before the wall test, because a wall with a ledge to catch would otherwise bounce the
    // player off first.
    if ((state_flags(rdram) & ps::kLedgeArmed) && steps::try_ledge_catch(c, kJumpCatch)) return;
    if (steps::blocked(c, steps::ahead(c, 0.0, 0.0), steps::ahead(c, 5.0, 0.0))) {
        const uint8_t t = field_player::hit_type(rdram);
        if (t != 0xD && t != 0xE && t != 0x21) {  // a wall: the player bounces back
            c.start(0x168002A, 0, 0);
            // Only the horizontal motion is reversed and cut to an eighth: 4.0 becomes -0.5. The
            // vertical motion is left alone.
            for (uint32_t axis : {obj::motion_x, obj::motion_z})
                store_f32(rdram, c.object() + axis, static_cast<float>(static_cast<double>(load_f32(rdram, c.object() + axis)) / -8.0));
            return;
        }
    }
    if (f >= 14) store_u16(rdram, var::fall_frame_counter, static_cast<uint16_t>(load_u16(rdram, var::fall_frame_counter) + 1));
    if (load_u32(rdram, c.object() + obj::contact) & 0x8) {
        const double drag = load_f64(rdram, steps::data::kJumpDrag);
        for (uint32_t axis : {obj::motion_x, obj::motion_z})
            store_f32(rdram, c.object() + axis, static_cast<float>(static_cast<double>(load_f32(rdram, c.object() + axis)) * drag));
    }
}

// Serves both halves of the run-on: the landing enters kRunOn at frame 0, and its end enters
// 0x1680040 at frame 1. Both push the player along its heading at 2.5.
void run_on(const Call& c, uint32_t id, uint16_t frame) {
    c.start(id, frame, 0, 1.0f);
    if (id == kRunOn) c.animate();
    c.clear_flags(obj::kTurnFirst);
    c.set_flags(0x20);
    c.move_along(c.heading(), 2.5);
}

void jump_landing(const Call& c) {
    uint8_t* rdram = c.rdram;
    // Clears bits 0x0200 and 0x0008 on every landing frame, even those that return just below.
    set_state_flags(rdram, state_flags(rdram) & 0xFDF7);
    if (c.step() == 0) return;
    const uint32_t pad = steps::pad_record(c, load_u32(rdram, c.object() + obj::pad));
    if (pad == 0) return;
    const steps::Stick stick = steps::stick_of(c, pad);
    // Wrapping keeps the difference right across the zero heading: direction 0x100 against heading
    // 0x1F00 gives 0x200, not -0x1E00. The test below accepts less than a quarter turn (0x800) to
    // either side.
    const int32_t d = camera::wrap13(static_cast<int32_t>(stick.direction - c.heading()));
    const uint32_t counted = load_u32(rdram, var::landing_frame);
    if (steps::stick_strength(rdram) > 6.0f && d > -0x800 && d < 0x800 && counted == 0)
        return run_on(c, kRunOn, 0);
    c.blend(ref::stand, 6);
    // The first pass leaves the count at 1 and lets the player slide forward; a later pass finds
    // it nonzero, stops the slide and can no longer choose the run-on.
    store_u32(rdram, var::landing_frame, counted + 1);
    if (counted != 0) {
        c.set_flags(obj::kTurnFirst);
        c.stop_horizontal();
        return;
    }
    c.clear_flags(obj::kTurnFirst);
    c.set_flags(0x20);
    const uint8_t kind = load_u8(rdram, var::jump_kind);
    if (kind == kFastKind) c.move_along(c.heading(), 2.0);
    else if (kind == kMidKind || kind == kOtherKind) c.move_along(c.heading(), 1.0);
}

}  // namespace

// a0 player object, a1 part table, a2 model header, a3 step result.
void player_jump_handler(uint8_t* rdram, vuderu_context* ctx) {
    const auto c = steps::handler_call(rdram, ctx, "player_jump_handler", vram::player_jump_handler);
    if (!c) return;
    switch (c->id()) {
    case kJump: return fly(*c);
    case kLanding: return jump_landing(*c);
    case kRunOn:
        if (c->step() != 0) run_on(*c, 0x1680040, 1);
        return;
    default: return take_off(*c);
    }
}

}  // namespace game::field_player
