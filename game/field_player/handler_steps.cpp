// The steps the player's stand, gait, jump, fall, drop and ledge handlers share
// (handler_steps.h).
#include "game/field_player/handler_steps.h"

#include "game/collision/camera.h"
#include "game/field_control/field_control.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/shared.h"

namespace game::field_player::steps {

// The accessors read RDRAM on each use, so they show changes made by start, animate or a service
// since the Call was built. Keep a local copy where the old value is needed.
uint32_t Call::id() const { return load_u32(rdram, header() + model::anim_id); }
uint16_t Call::frame() const { return load_u16(rdram, header() + model::anim_frame); }
uint16_t Call::play_flags() const { return load_u16(rdram, header() + model::anim_flags); }
float Call::rate() const { return load_f32(rdram, header() + model::anim_rate); }
uint16_t Call::heading() const { return load_u16(rdram, root + root::heading); }
Vec Call::position() const { return camera::load_vec(rdram, root + root::x); }
void Call::set_position(const Vec& p) const { camera::store_vec(rdram, root + root::x, p); }

void Call::reapply() const { apply_animation(rdram, ctx, args.parts, header()); }

// The test asks whether a rate was given, not whether it is nonzero, so an explicit 0.0 is
// written. Without one, the previous animation's rate carries over.
void Call::start(uint32_t id, uint16_t frame, uint16_t flags, std::optional<float> rate) const {
    if (rate) start_animation(rdram, ctx, args.parts, header(), id, frame, flags, *rate);
    else start_animation_keep_rate(rdram, ctx, args.parts, header(), id, frame, flags);
}

void Call::start_keeping_flags(uint32_t id, uint16_t frame) const { start(id, frame, play_flags()); }

uint32_t Call::blend(uint32_t reference, uint32_t frames) const {
    return blend_animation(rdram, ctx, args.parts, header(), reference, frames);
}

uint32_t Call::model_service(uint32_t service) const { return call(rdram, ctx, service, args.parts, header()); }
// Keeps the low 16 bits of v0, the width of the step result. Unlike animate_in_place, root
// movement made by the animation stays.
uint32_t Call::animate() const { return model_service(game::vram::model_animate) & 0xFFFF; }

uint32_t Call::play_flag_service(uint32_t service) const {
    play_flag_call(rdram, ctx, service, args.parts, header());
    // play_flag_call returns nothing, so the result is picked up from v0 in the context. No other
    // routine may be called in between.
    return v0(ctx);
}

void Call::set_flags(uint32_t bits) const { change_object_flags(rdram, object(), bits, 0); }
void Call::clear_flags(uint32_t bits) const { change_object_flags(rdram, object(), 0, bits); }
void Call::stop_horizontal() const { zero_motion_xz(rdram, object()); }
void Call::stop() const { zero_motion(rdram, object()); }

// Replaces x and z and leaves the vertical motion as it is. With h = 0x800, a quarter turn, and v
// = 2, the motion is 2 along x and about 0 along z.
void Call::move_along(uint16_t h, double v) const {
    const float s = camera::sin_of(rdram, ctx, h), co = camera::cos_of(rdram, ctx, h);
    store_f32(rdram, object() + obj::motion_x, static_cast<float>(static_cast<double>(s) * v));
    store_f32(rdram, object() + obj::motion_z, static_cast<float>(static_cast<double>(co) * v));
}

void Call::collision_bits(uint32_t mask) const { collision_bits_set(rdram, ctx, mask); }
void Call::restore_mask(uint16_t extra) const { restore_collision_mask(rdram, ctx, extra); }

// Checks the object and header before looking up the root, and stops at the first one missing. A
// returned Call therefore has a nonzero root, which its members use without checking again.
std::optional<Call> handler_call(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    const HandlerArgs a = handler_args(ctx);
    if (!present_or_skip(a.player, routine, vram, "player object", 0x70)) return std::nullopt;
    if (!present_or_skip(a.header, routine, vram, "model header", 0x28)) return std::nullopt;
    const uint32_t root = player_root_state(rdram, routine, vram);
    if (root == 0) return std::nullopt;
    return Call{rdram, ctx, a, root, routine, vram};
}

// stick_of reads the record unchecked, so pass the pad through here first and stop on 0.
uint32_t pad_record(const Call& c, uint32_t pad) {
    return present_or_skip(pad, c.routine, c.vram, "pad record", 0x0A) ? pad : 0;
}

Stick stick_of(const Call& c, uint32_t pad) {
    // The cast restores the sign of the halfword; a push to the negative side would otherwise read
    // as a large positive number.
    const int16_t x = static_cast<int16_t>(load_u16(c.rdram, pad + pad::stick_x));
    const int16_t y = static_cast<int16_t>(load_u16(c.rdram, pad + pad::stick_y));
    const float u = static_cast<float>(-static_cast<double>(x) / 20.0), w = static_cast<float>(static_cast<double>(y) / 20.0);
    // The subtraction may wrap below zero and the mask corrects it: view heading 0x900 gives
    // 0x1F00. The sum returned below is not masked again, so direction can exceed 0x1FFF.
    const uint32_t base = (0x800u - load_u16(c.rdram, at::view_heading)) & 0x1FFF;
    return {u, w, base + camera::atan2_of(c.rdram, c.ctx, u, w)};
}

float stick_strength(uint8_t* rdram) { return load_f32(rdram, var::player_stick_strength); }

// Reads the root's position and heading afresh, so points asked for after set_position start from
// the new place. With k = 0 the point is directly above or below the root.
Vec ahead(const Call& c, double k, double dy) {
    const Vec p = c.position();
    const double s = camera::sin_of(c.rdram, c.ctx, c.heading()), co = camera::cos_of(c.rdram, c.ctx, c.heading());
    return {static_cast<float>(static_cast<double>(p[0]) + k * s), static_cast<float>(static_cast<double>(p[1]) + dy),
            static_cast<float>(static_cast<double>(p[2]) + k * co)};
}

bool blocked(const Call& c, const Vec& from, const Vec& to) { return segment_blocked(c.rdram, c.ctx, from, to); }

namespace {

bool catchable(uint8_t type, bool type_35) {
    return type == 8 || type == 9 || type == 17 || (type_35 && type == 35);
}


}  // namespace

bool try_ledge_catch(const Call& c, const LedgeCatch& ledge) {
    uint8_t* rdram = c.rdram;
    // The ledge top: straight down in front of the player.
    if (!blocked(c, ahead(c, ledge.top_ahead, 22.0), ahead(c, ledge.top_ahead, 16.0))) return false;
    // The type and the top's height are saved here because the probes that follow reuse the same
    // result block.
    const uint8_t type = field_player::hit_type(rdram);
    if (!catchable(type, ledge.type_35)) return false;
    const float top = hit_point(rdram)[1];
    // The wall below it must be one that can be held, and the head room free.
    const double wall = load_f64(rdram, ledge.wall_height);
    // Only a hit on type 0x10 or 0x22 refuses the catch. Finding no wall is not a refusal yet; the
    // last probe, made at the hanging height, decides that. A refusal returns before anything
    // about the player has changed.
    if (blocked(c, ahead(c, 0.0, wall), ahead(c, 10.0, wall))) {
        const uint8_t t = field_player::hit_type(rdram);
        if (t == 0x10 || t == 0x22) return true;
    }
    if (blocked(c, ahead(c, 0.0, 28.0), ahead(c, 7.0, 28.0))) return true;
    // The catch.
    c.start(0x168000D, 0, 0, ledge.rate);
    // The player is taken out of normal movement: flags cleared, collision mask emptied, motion
    // zeroed. The branch that gives up has to put back flag 0x40 and the mask.
    c.clear_flags(0x40 | obj::kTurnFirst);
    c.collision_bits(0);
    c.stop();
    // Only the height changes. For a top at 100, type 9 hangs at 79 and type 35 at 80, while types
    // 8 and 17 use the caller's hang depth. The state flags set differ by type, and type 35 leaves
    // the camera mode alone.
    Vec p = c.position();
    if (type == 9) {
        camera_mode_set(rdram, c.ctx, 10);
        store_u8(rdram, field_control::kCameraSide, 0);
        p[1] = static_cast<float>(static_cast<double>(top) - 21.0);
        change_state_flags(rdram, ps::kLedgeB, 0);
    } else if (type == 35) {
        p[1] = static_cast<float>(static_cast<double>(top) - 20.0);
        change_state_flags(rdram, ps::kLedgeA | ps::kLowPosture, 0);
    } else {
        p[1] = static_cast<float>(static_cast<double>(top) - load_f64(rdram, ledge.hang_depth));
        change_state_flags(rdram, ps::kLedgeA | ps::kLedgeB, 0);
        camera_mode_set(rdram, c.ctx, 9);
        store_u8(rdram, field_control::kCameraSide, 0);
    }
    // Must be stored before the next probe, since ahead measures from the root's position.
    c.set_position(p);
    // The wall at the new height gives the hang's facing and point.
    if (blocked(c, ahead(c, 0.0, 10.0), ahead(c, 10.0, 10.0))) {
        const Vec n = hit_normal(rdram), hit = hit_point(rdram);
        const uint32_t facing = camera::atan2_of(rdram, c.ctx, -n[2], n[0]);
        // Turns the wall's normal into the heading that faces the wall. For a normal of (0, 0, -1)
        // the arctangent of (1, 0) is 0x800, and adding 0x1800 wraps to 0, which looks along +z
        // into it.
        store_u16(rdram, var::target_heading, static_cast<uint16_t>((facing + 0x1800) & 0x1FFF));
        store_f32(rdram, var::target_x, hit[0]);
        store_f32(rdram, var::target_z, hit[2]);
        return true;
    }
    // Nothing to hold: the catch is given up and the player drops.
    camera_mode_set(rdram, c.ctx, 1);
    // Undoes the catch as a fall: flag 0x40 returns, the mask becomes the default with 0xC added,
    // and 0xFEF1 clears state bits 0x010E before the airborne bit is set. The height is not put
    // back, so the drop begins from the hanging position.
    c.start(0x1680053, 0, 0);
    c.set_flags(0x40);
    c.restore_mask(0xC);
    set_state_flags(rdram, static_cast<uint16_t>((state_flags(rdram) & 0xFEF1) | ps::kAirborne));
    return true;
}

bool on_slide_ground(uint8_t* rdram) { return load_u8(rdram, at::ground_type) == kSlideGround; }

// The heading at landing is stored as the slide's heading. The rate is given explicitly so that
// the air animation's rate does not carry over, and stop ends the vertical motion as well as the
// horizontal.
void land_on_slide(const Call& c) {
    c.collision_bits(1);
    store_u8(c.rdram, c.object() + 0x3E, 175);
    store_u16(c.rdram, var::slide_heading, c.heading());
    call(c.rdram, c.ctx, game::vram::rumble_start, 0, 3, 5);
    c.start(0x168002B, 2, 0, 1.0f);
    c.stop();
}

}  // namespace game::field_player::steps
