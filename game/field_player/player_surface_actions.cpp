// The two surface actions file 56's player routine calls with a direction byte
// while its action code is 10..19 or 40..49: the surface hold (placed facing a
// surface ahead, then holding animation 0x168001F, played by the direction or
// let go) and the alternating surface action (a start, cycles whose direction
// bit flips at each new cycle, an end). Each frame ends with the check of bit
// 0x40 of `player_state_flags`: once clear, the main state is installed.
#include "game/field_player/handler_frame.h"
#include "game/field_player/player_field.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"

namespace game::field_player::actions {

namespace {

constexpr uint32_t kHoldEntry = 0x168001E, kHold = 0x168001F, kHoldBackEntry = 0x1680020, kHoldCorner = 0x168002F;
constexpr uint32_t kGiveUp = 0x1680007;
// Probe heights above the root (f64 of the file's data).
constexpr uint32_t kLetGoHeight = 0x802185D8, kStartHeight = 0x802185E0;
constexpr uint32_t kCornerHeights23[] = {0x802185E8, 0x802185F0}, kCornerHeights28[] = {0x802185F8, 0x80218600};
constexpr uint32_t kCycleStartRate = 0x8021866C;  // f32
constexpr uint16_t kDirectionBit = 0x10;

struct Surface {
    uint8_t* rdram;
    vuderu_context* ctx;
    HandlerArgs h;
    uint32_t root;

    float x() const { return load_f32(rdram, root + root::x); }
    float y() const { return load_f32(rdram, root + root::y); }
    float z() const { return load_f32(rdram, root + root::z); }
    uint32_t heading() const { return load_u16(rdram, root + root::heading); }
    void set_heading(uint32_t a) const { store_u16(rdram, root + root::heading, static_cast<uint16_t>(a)); }
    float sin(uint32_t a) const { return sin_of(rdram, ctx, a & 0x1FFF); }
    float cos(uint32_t a) const { return cos_of(rdram, ctx, a & 0x1FFF); }
    // A coordinate plus k times a sine or cosine, in double, stored as single.
    static float along(float at, double k, float trig) { return static_cast<float>(static_cast<double>(at) + k * trig); }
    // The probe from `from` 10 units along heading `a` at the same height.
    bool probe_ahead(const Point& from, uint32_t a) const {
        return segment_blocked(rdram, ctx, from, {along(from[0], 10.0, sin(a)), from[1], along(from[2], 10.0, cos(a))});
    }
    // The surface heading A(k) from the surface vector left by the caller.
    uint32_t surface_heading(uint32_t k) const {
        const float sx = load_f32(rdram, at::surface_vector), sz = load_f32(rdram, at::surface_vector + 8);
        return (atan2_of(rdram, ctx, -sz, sx) + k) & 0x1FFF;
    }
    void set_reference(uint32_t id, uint16_t frame, uint16_t flags, float rate) const {
        start_animation(rdram, ctx, h.parts, h.header, id, frame, flags, rate);
    }
    void set_reference(uint32_t id, uint16_t frame, uint16_t flags) const {
        start_animation_keep_rate(rdram, ctx, h.parts, h.header, id, frame, flags);
    }
    void play_flags_call(uint32_t routine) const { play_flag_call(rdram, ctx, routine, h.parts, h.header); }
    void end_check() const {
        if ((state_flags(rdram) & ps::kActionRequest) == 0)
            call(rdram, ctx, game::vram::object_set_state, h.player, state::player_main_state);
    }
    // The action ends: the finishing animation 0x1680041 and the mask back.
    void finish() const {
        store_u16(rdram, h.header + model::sub_state, 0);
        change_state_flags(rdram, 0, ps::kActionRequest);
        change_object_flags(rdram, h.player, obj::kTurnFirst, 0);
        set_reference(anim::kStanding, 0, 0, 1.0f);
        change_object_flags(rdram, h.player, obj::kStandCalled, 0);
        restore_collision_mask(rdram, ctx);
        store_u8(rdram, at::surface_action, 0);
        store_u32(rdram, at::action_request, 0);
    }
};

Surface surface_frame(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    const RootFrame f = root_frame(rdram, ctx, routine, vram);
    return {rdram, ctx, f.h, f.root};
}

// Let-go: a camera request of mode 13, the horizontal motion stopped, then the
// finish.
void let_go(const Surface& s) {
    camera_mode_set(s.rdram, s.ctx, 13);
    zero_motion_xz(s.rdram, s.h.player);
    s.finish();
}

// The entry step: the reference as written applied, the motion stopped, one
// more model step, then the end check.
void entry_step(const Surface& s) {
    apply_animation(s.rdram, s.ctx, s.h.parts, s.h.header);
    change_object_flags(s.rdram, s.h.player, obj::kTurnFirst, obj::kStandCalled);
    zero_motion(s.rdram, s.h.player);
    call(s.rdram, s.ctx, game::vram::model_animate, s.h.parts, s.h.header);
    s.end_check();
}

// Nothing to hold: back where the frame began, animation 0x1680007, the action
// ended; `step_again` also runs the entry step with it.
void give_up(const Surface& s, float x0, float z0, uint32_t h0, bool step_again) {
    store_f32(s.rdram, s.root + root::x, x0);
    store_f32(s.rdram, s.root + root::z, z0);
    s.set_heading(h0);
    s.set_reference(kGiveUp, 0, 0);
    change_object_flags(s.rdram, s.h.player, obj::kTurnFirst, 0);
    store_u8(s.rdram, at::surface_action, 0);
    store_u32(s.rdram, at::action_request, 0);
    change_state_flags(s.rdram, 0, ps::kActionRequest);
    zero_motion(s.rdram, s.h.player);
    restore_collision_mask(s.rdram, s.ctx);
    if (step_again) return entry_step(s);
    s.end_check();
}

// The reference fields written without applying them (the entry step applies).
void write_reference(const Surface& s, uint32_t id, uint16_t frame, uint16_t flags) {
    store_u32(s.rdram, s.h.header + model::anim_id, id);
    store_u16(s.rdram, s.h.header + model::anim_frame, frame);
    store_u16(s.rdram, s.h.header + model::anim_flags, flags);
}

// The root placed `distance` from the hit point, out from the surface facing
// heading `facing`, less an offset.
void place_from_hit(const Surface& s, uint32_t facing, double distance, float ox = 0.0f, float oz = 0.0f) {
    const Point hit = hit_point(s.rdram);
    const uint32_t out = (facing + 0x1000) & 0x1FFF;
    store_f32(s.rdram, s.root + root::x, static_cast<float>(static_cast<double>(hit[0]) + distance * s.sin(out) - ox));
    store_f32(s.rdram, s.root + root::z, static_cast<float>(static_cast<double>(hit[2]) + distance * s.cos(out) - oz));
}

void corner_start(const Surface& s, uint8_t type, float x0, float z0, uint32_t h0) {
    const uint32_t h1 = s.surface_heading(0x1800);
    s.set_heading(h1);
    place_from_hit(s, h1, 2.0);
    const uint32_t out = (h1 + 0x1000) & 0x1FFF;
    const float ox = static_cast<float>(-5.0 * s.sin(out)), oz = static_cast<float>(-5.0 * s.cos(out));
    const uint32_t h2 = s.surface_heading(type == 23 ? 0x1000 : 0);
    s.set_heading(h2);
    const uint32_t* heights = type == 23 ? kCornerHeights23 : kCornerHeights28;
    const float px = s.x(), py = s.y(), pz = s.z();
    const Point from{px + ox, static_cast<float>(static_cast<double>(py) + load_f64(s.rdram, heights[0])), pz + oz};
    if (!s.probe_ahead(from, h2)) return give_up(s, x0, z0, h0, true);
    if (hit_type(s.rdram) != 3) {
        const float hy = static_cast<float>(static_cast<double>(py) + load_f64(s.rdram, heights[1]));
        segment_blocked(s.rdram, s.ctx, {Surface::along(px + ox, -2.0, s.sin(h2)), hy, Surface::along(pz + oz, -2.0, s.cos(h2))},
                        {Surface::along(px + ox, 10.0, s.sin(h2)), hy, Surface::along(pz + oz, 10.0, s.cos(h2))});
    }
    place_from_hit(s, h2, 4.5, ox, oz);
    collision_bits_set(s.rdram, s.ctx, 0);
    write_reference(s, kHoldCorner, 29, type == 23 ? 2 : 0x12);
    camera_mode_set(s.rdram, s.ctx, 3);
    entry_step(s);
}

void hold_start(const Surface& s, float x0, float z0, uint32_t h0) {
    store_u8(s.rdram, var::surface_hold_direction, 0);
    const Point from{s.x(), static_cast<float>(static_cast<double>(s.y()) + load_f64(s.rdram, kStartHeight)), s.z()};
    if (!s.probe_ahead(from, s.heading())) return give_up(s, x0, z0, h0, false);
    const uint8_t t = hit_type(s.rdram);
    if (t == 10 || t == 27) {
        const uint32_t facing = s.surface_heading(0x1800);
        s.set_heading(facing);
        place_from_hit(s, facing, t == 10 ? 5.0 : 3.0);
        if (t == 10) {
            write_reference(s, kHoldEntry, 0, 0);
        } else {
            collision_bits_set(s.rdram, s.ctx, 0);
            write_reference(s, kHoldBackEntry, 29, model::kBackward);
            camera_mode_set(s.rdram, s.ctx, 3);
        }
        return entry_step(s);
    }
    if (t == 23 || t == 28) return corner_start(s, t, x0, z0, h0);
    give_up(s, x0, z0, h0, true);
}

void hold(const Surface& s, uint8_t d) {
    store_u8(s.rdram, var::surface_hold_direction, d);
    if (d == 1) {
        s.play_flags_call(game::vram::model_anim_resume);
        s.play_flags_call(game::vram::model_anim_set_loop);
        s.play_flags_call(game::vram::model_anim_set_forward);
    } else if (d == 2) {
        s.play_flags_call(game::vram::model_anim_resume);
        s.play_flags_call(game::vram::model_anim_set_backward);
        s.play_flags_call(game::vram::model_anim_set_loop);
    } else if (d == 3) {
        const Point from{s.x(), static_cast<float>(static_cast<double>(s.y()) + load_f64(s.rdram, kLetGoHeight)), s.z()};
        s.probe_ahead(from, s.heading());
        const uint16_t kept = play_flags(s.rdram, s.h.header) & kDirectionBit;
        if (hit_type(s.rdram) == 10) s.set_reference(kHoldEntry, 29, kept | model::kBackward);
        else s.set_reference(kHoldBackEntry, 0, kept);
    } else {
        s.play_flags_call(game::vram::model_anim_clear_repeat);
        s.play_flags_call(game::vram::model_anim_hold);
    }
}

}  // namespace

// a0 player, a1 part table, a2 model header, a3 direction byte: one frame of
// the surface-hold action.
void player_surface_hold_handler(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t d = static_cast<uint8_t>(arg3(ctx));
    const Surface s = surface_frame(rdram, ctx, "player_surface_hold_handler", vram::player_surface_hold_handler);
    if (s.root == 0) return;
    const uint16_t e = animate_in_place(rdram, ctx, s.h.parts, s.h.header, s.root);
    const float x0 = s.x(), z0 = s.z();
    const uint32_t h0 = s.heading();
    const bool backward = (play_flags(rdram, s.h.header) & model::kBackward) != 0;
    switch (animation_id(rdram, s.h.header)) {
        case kHoldEntry:
            store_u8(rdram, var::surface_hold_direction, 0);
            if (e == 0) break;
            if (backward) return let_go(s);
            s.set_reference(kHold, 0, model::kTimeHeld, 1.0f);
            break;
        case kHold:
            hold(s, d);
            break;
        case kHoldBackEntry:
            if (e == 0) break;
            if (backward) s.set_reference(kHold, 0, model::kTimeHeld, 1.0f);
            else let_go(s);
            break;
        case kHoldCorner:
            store_u8(rdram, var::surface_hold_direction, 0);
            if (e == 0) break;
            s.set_reference(kHold, 0, (play_flags(rdram, s.h.header) & kDirectionBit) != 0 ? 0x11 : model::kTimeHeld, 1.0f);
            break;
        default:
            return hold_start(s, x0, z0, h0);
    }
    s.end_check();
}

// a0 player, a1 part table, a2 model header, a3 direction byte (3 ends the
// cycles): one frame of the alternating surface action; action code 42 takes
// the first animation set and starts without the 5-unit step.
void player_surface_cycle_handler(uint8_t* rdram, vuderu_context* ctx) {
    const uint8_t d = static_cast<uint8_t>(arg3(ctx));
    const Surface s = surface_frame(rdram, ctx, "player_surface_cycle_handler", vram::player_surface_cycle_handler);
    if (s.root == 0) return;
    const bool first_set = load_u8(rdram, at::surface_action) == 42;
    const uint32_t start = first_set ? 0x1680018 : 0x168001B, cycle = first_set ? 0x1680019 : 0x1680030,
                   end = first_set ? 0x168001A : 0x168001D;
    const uint16_t e = animate_in_place(rdram, ctx, s.h.parts, s.h.header, s.root);
    const uint32_t id = animation_id(rdram, s.h.header);
    const uint16_t flags = play_flags(rdram, s.h.header);
    if (id == 0x1680018 || id == 0x168001B) {
        if (e == 1) s.set_reference(cycle, 0, flags);
    } else if (id == 0x1680019 || id == 0x168001C || id == 0x1680030) {
        if (e == 1 || (flags & model::kTimeHeld) != 0) {
            if (d == 3) {
                s.set_reference(end, 0, flags ^ kDirectionBit);
            } else {
                store_u16(rdram, s.h.header + model::anim_frame, 0);
                s.play_flags_call(game::vram::model_anim_resume);
                store_u16(rdram, s.h.header + model::anim_flags, play_flags(rdram, s.h.header) ^ kDirectionBit);
                apply_animation(rdram, ctx, s.h.parts, s.h.header);
            }
        } else if (d == 3) {
            s.play_flags_call(game::vram::model_anim_clear_repeat);
        }
    } else if (id == 0x168001A || id == 0x168001D) {
        if (e == 1) {
            zero_motion(rdram, s.h.player);
            s.finish();
        }
    } else {
        s.set_reference(start, 0, kDirectionBit, load_f32(rdram, kCycleStartRate));
        if (!first_set) {
            const uint32_t h = s.heading();
            store_f32(rdram, s.root + root::x, Surface::along(s.x(), 5.0, s.sin(h)));
            store_f32(rdram, s.root + root::z, Surface::along(s.z(), 5.0, s.cos(h)));
        }
        change_object_flags(rdram, s.h.player, obj::kTurnFirst, obj::kStandCalled);
        zero_motion(rdram, s.h.player);
        s.set_heading(s.surface_heading(0x1800));
        call(rdram, ctx, game::vram::model_animate, s.h.parts, s.h.header);
    }
    s.end_check();
}

}  // namespace game::field_player::actions
