// The lift sequence controller of areas 30-39: a platform of two parts (the
// floor and the slider) that carries the player down a diagonal shaft, with
// an encounter on the way. The state S is a module variable that the player's
// routines, the encounter actor and the shaft scenery read and advance too;
// the controller drives the camera, moves the platform with the player and
// the actor's owner on it, and gives control back once the lift has arrived.
#include "game/area_30/lift_sequence.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace lift {
namespace {
// Offset in the controller object of the distance ridden per frame: zeroed when state 3 ends,
// raised toward 1.0 in `descent`, set to 1.0 again in state 10 and braked in `arrival`.
constexpr uint32_t kSpeed = 0xA0;                       // f32 A
constexpr uint32_t kKindTable = 0x80171CEC;
// The word at +0x1C of the player's model that ends state 2: the slider starts to close once this
// animation is current.
constexpr uint32_t kWalkInAnimation = 0x03480042;
// Module constants by their offset from 0x8024F000. Those read as doubles keep the arithmetic in
// double, with one rounding to float when the result is stored.
double data_d(uint8_t* rdram, uint32_t low) { return load_f64(rdram, 0x8024F000 + low); }
float data_f(uint8_t* rdram, uint32_t low) { return load_f32(rdram, 0x8024F000 + low); }

// A record's x, y, z.
struct Point {
    uint8_t* rdram;
    // Address of the record itself, not a copy: every setter writes straight to game memory, so
    // two Points with the same address move the same part. That is also why the setters can be
    // const.
    uint32_t at;
    float x() const { return load_f32(rdram, at + 4); }
    float y() const { return load_f32(rdram, at + 8); }
    float z() const { return load_f32(rdram, at + 12); }
    void set_x(float v) const { store_f32(rdram, at + 4, v); }
    void set_y(float v) const { store_f32(rdram, at + 8, v); }
    void set_z(float v) const { store_f32(rdram, at + 12, v); }
    // Down and along the shaft by a.
    void ride(float a) const {
        // y falls by what z gains, so the path is a 45 degree diagonal and y + z stays the same:
        // (-519, 489) ridden by 1.0 gives (-520, 490).
        set_y(y() - a);
        set_z(z() + a);
    }
};


// A view of the sequence: set at once, speeds 10.0, field of view 35.0.
void view(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t site, uint32_t number, uint32_t b, const float (&eye)[3],
          const float (&look)[3]) {
    am::camera_request(rdram, ctx, o, {site, number, b, 1, 10.0f, {eye[0], eye[1], eye[2]}, 10.0f, {look[0], look[1], look[2]},
                                       0.0f, 35.0f, -1, -1});
}

// The actor owner's first part's state record, or 0 when there is none.
uint32_t owner_part(uint8_t* rdram) {
    // Both the owner and its part are range-checked before they are followed. Callers must test
    // for 0, since the platform and the player go on without an owner.
    const uint32_t x = load_u32(rdram, kOwner);
    if (!in_rdram(x, 0xB4)) return 0;
    const uint32_t part = load_u32(rdram, x + kernel::obj::first_part);
    return in_rdram(part, 0x34) ? load_u32(rdram, part + kernel::part::state) : 0;
}

// What one frame's state handler works on. `lift_controller_run` builds it once the floor, slider,
// player and camera records are all found, so the handlers use p0, p1, r and c without testing
// them.
struct Frame {
    uint8_t* rdram;
    vuderu_context* ctx;
    uint32_t o;
    Point p0, p1, r, c;  // c: the camera slot (eye at +0x30, look-at at +0x3C)
    float speed() const { return load_f32(rdram, o + kSpeed); }
    void set_speed(float a) const { store_f32(rdram, o + kSpeed, a); }
    float cam(uint32_t at) const { return load_f32(rdram, c.at + at); }
    // Puts both parts at the exact rest position, because the sum of the per-frame steps need not
    // land on it. x is left alone.
    void snap_bottom() const {
        for (const Point& p : {p0, p1}) {
            p.set_y(-520.0f);
            p.set_z(490.0f);
        }
    }
};

// State 0, with two ways out: to 14 when the player is already at the bottom, or to 1 when the
// player steps up to the lift.
void waiting(const Frame& f) {
    uint8_t* rdram = f.rdram;
    // A player below -400 with S still 0 has no ride to take: the floor goes straight to its
    // bottom position and the owner of the encounter actor is destroyed.
    if (f.r.y() < -400.0f) {
        f.p0.set_y(-520.0f);
        f.p0.set_z(490.0f);
        const uint32_t x = load_u32(rdram, kOwner);
        if (present_or_skip(x, "lift_controller_run", vram::lift_controller_run, "the actor owner (0x8024F510)", 0xB4))
            call(rdram, f.ctx, gv::object_destroy, x);
        // 14 lies outside the range `lift_controller_run` handles, so the controller stays idle
        // from here, and `lift_platform_update` removes the second platform because 14 is past 11.
        set_sequence_state(rdram, 14);
        return;
    }
    // Distance is measured to the point (10, -40, 10): a player at (13, -40, 14) is 5.0 away.
    const float dx = f.r.x() - 10.0f, dy = f.r.y() + 40.0f, dz = f.r.z() - 10.0f;
    const float dist = am::float_call(rdram, f.ctx, gv::float_sqrt, dx * dx + dy * dy + dz * dz);
    // Both tests are negated comparisons, so a NaN distance or coordinate counts as not near and
    // the sequence does not start.
    if (!(dist < data_d(rdram, 0x400)) || !(f.r.x() <= 40.0f)) return;
    store_u16(rdram, kFieldMode, 1);
    store_u16(rdram, kFieldSubmode, 0);
    set_sequence_state(rdram, 1);
    call(rdram, f.ctx, field::vram::field_display_flag_clear);
    store_u16(rdram, kCleared, 0);
}

// State 6, one call a frame: the speed builds up and platform, player and owner ride together
// until the floor passes the level at 0x410. The frame that sets state 7 still rides once more.
void descent(const Frame& f) {
    uint8_t* rdram = f.rdram;
    call(rdram, f.ctx, vram::lift_camera_path_step);
    // Done on every frame of the ride. `restore_player_actor` later writes the flags back as 0x3E0
    // and the mask from its saved word, so these values last only until the encounter starts.
    if (const uint32_t actor = load_u32(rdram, kPlayerActor); in_rdram(actor, 0xB4)) {
        store_u32(rdram, actor + 0x2C, load_u32(rdram, actor + 0x2C) & ~0xE0u);
        store_u32(rdram, actor + 0x54, 0);
    }
    // The shaft view keeps the camera's offset from the floor but moves it to a fixed place: with
    // the floor at z 300, a camera z of 250 becomes 250 - 300 + 120 = 70. It is worked out before
    // this frame's ride, while camera and floor still belong together.
    if (f.p0.y() <= data_d(rdram, 0x410)) {
        const float eye[3] = {static_cast<float>(f.cam(0x30) + data_d(rdram, 0x418)),
                              static_cast<float>(f.cam(0x34) - f.p0.y() - data_d(rdram, 0x420)),
                              static_cast<float>(f.cam(0x38) - f.p0.z() + 120.0)};
        const float look[3] = {static_cast<float>(f.cam(0x3C) + data_d(rdram, 0x418)),
                               static_cast<float>(f.cam(0x40) - f.p0.y() - data_d(rdram, 0x428)),
                               static_cast<float>(f.cam(0x44) - f.p0.z() + 120.0)};
        view(rdram, f.ctx, f.o, 0x8024F180, 488, 0, eye, look);
        call(rdram, f.ctx, field::vram::field_service_object_ensure);
        set_sequence_state(rdram, 7);
    }
    const float a = f.speed();
    // The limit is tested before the step is added, so the speed can pass 1.0 for one frame: with
    // a step of 0.1, 0.95 would give 1.05 and then 1.0.
    f.set_speed(a >= 1.0f ? 1.0f : static_cast<float>(a + data_d(rdram, 0x430)));
    const float by = f.speed();
    // One shared distance for floor, slider and player, read after the speed update; different
    // amounts would make the player slide or sink relative to the floor.
    for (const Point& p : {f.p0, f.p1, f.r}) p.ride(by);
    if (const uint32_t xp = owner_part(rdram)) Point{rdram, xp}.ride(by);
}

// The player's root part and the owner's first part set in the shaft.
void set_in_shaft(const Frame& f) {
    uint8_t* rdram = f.rdram;
    Point parts[2] = {f.r, {rdram, owner_part(rdram)}};
    for (const Point& p : parts) {
        if (p.at == 0) continue;  // no owner part: only the player moves
        p.set_x(static_cast<float>(p.x() + data_d(rdram, 0x438)));
        p.set_y(-180.0f);
        // Keeps each one's z offset from the floor, as the shaft view does: a player at 310 on a
        // floor at 300 goes to 130. The platform itself is not moved here.
        p.set_z(static_cast<float>(p.z() - f.p0.z() + 120.0));
    }
    // From 8 the controller waits. `lift_actor_animate` sees S >= 8 and turns to its encounter
    // routine, and `lift_player_after_encounter` sets 9 afterwards.
    set_sequence_state(rdram, 8);
}

// State 9, a single frame: the platform is put at its place for the second half of the ride and
// the camera brought back to it. The player follows one frame later, in state 10.
void after_encounter(const Frame& f) {
    uint8_t* rdram = f.rdram;
    call(rdram, f.ctx, gv::sound_play, 374);
    for (const Point& p : {f.p0, f.p1}) {
        p.set_y(data_f(rdram, 0x444));
        p.set_z(data_f(rdram, 0x440));
    }
    // Works from the camera slot as it stands; the 120.0 added to z for the shaft view is taken
    // off again here.
    const float eye[3] = {static_cast<float>(f.cam(0x30) - data_d(rdram, 0x448)),
                          static_cast<float>(f.cam(0x34) - data_d(rdram, 0x450) - data_d(rdram, 0x458)),
                          static_cast<float>(f.cam(0x38) - 120.0 + data_d(rdram, 0x460))};
    const float look[3] = {static_cast<float>(f.cam(0x3C) - data_d(rdram, 0x448)),
                           static_cast<float>(f.cam(0x40) - data_d(rdram, 0x468) - data_d(rdram, 0x470)),
                           static_cast<float>(f.cam(0x44) - 120.0 + data_d(rdram, 0x478))};
    view(rdram, f.ctx, f.o, 0x8024F1C0, 539, 0, eye, look);
    call(rdram, f.ctx, field::vram::field_display_flag_clear);
    set_sequence_state(rdram, 10);
}

// State 11: rides at the speed set in state 10, brakes near the bottom, then snaps into place and
// hands over to the slider in state 12.
void arrival(const Frame& f) {
    uint8_t* rdram = f.rdram;
    // k is both the braking step and the stopping limit. If k were 0.25, the speed would run 1.0,
    // 0.75, 0.5, 0.25, 0.0, and the next frame would stop the lift.
    const double k = data_d(rdram, 0x498);
    if (f.speed() < k) {
        call(rdram, f.ctx, gv::sound_play, 373);
        call(rdram, f.ctx, gv::sound_play, 506);
        call(rdram, f.ctx, gv::rumble_start, 0, 7, 6);
        f.snap_bottom();
        set_sequence_state(rdram, 12);
    } else {
        // Above the level at 0x4A0 the speed is left unchanged; from there down each frame takes
        // off k before the ride.
        if (f.p0.y() <= data_d(rdram, 0x4A0)) f.set_speed(static_cast<float>(f.speed() - k));
        const float a = f.speed();
        for (const Point& p : {f.p0, f.p1, f.r}) p.ride(a);
    }
    // Tested after the move. Above -400 the camera rides along by the same distance; below it a
    // fixed view takes over, and so also on the stopping frame, where the floor is at -520.
    if (f.p0.y() > -400.0f) {
        const float a = f.speed();
        const float eye[3] = {f.cam(0x30), f.cam(0x34) - a, f.cam(0x38) + a};
        const float look[3] = {f.cam(0x3C), f.cam(0x40) - a, f.cam(0x44) + a};
        // The moved heights and depths go back into the camera slot as well as into the request. x
        // does not change on the ride, so it is not written.
        store_f32(rdram, f.c.at + 0x34, eye[1]);
        store_f32(rdram, f.c.at + 0x38, eye[2]);
        store_f32(rdram, f.c.at + 0x40, look[1]);
        store_f32(rdram, f.c.at + 0x44, look[2]);
        view(rdram, f.ctx, f.o, 0x8024F250, 585, 0, eye, look);
    } else {
        const float eye[3] = {data_f(rdram, 0x4A8), data_f(rdram, 0x4AC), data_f(rdram, 0x4B0)};
        const float look[3] = {data_f(rdram, 0x4B4), data_f(rdram, 0x4B8), data_f(rdram, 0x4BC)};
        view(rdram, f.ctx, f.o, 0x8024F210, 580, 0, eye, look);
    }
}

// State 12, the slider's closing move in reverse: 0.5 a frame until it is 30 beyond the floor.
// From the snapped 490 it reaches 520 on the 60th call.
void slider_back(const Frame& f) {
    uint8_t* rdram = f.rdram;
    f.p1.set_z(static_cast<float>(f.p1.z() + 0.5));
    if (f.p1.z() >= f.p0.z() + 30.0) {
        call(rdram, f.ctx, gv::sound_play, 508);
        call(rdram, f.ctx, field::vram::field_display_flag_set);
        // `lift_player_leave` waits for 13 to blend the player's last animation and return control
        // to the field; the controller itself does nothing more.
        set_sequence_state(rdram, 13);
        const float eye[3] = {data_f(rdram, 0x4C0), data_f(rdram, 0x4C4), data_f(rdram, 0x4C8)};
        const float look[3] = {39.5f, data_f(rdram, 0x4CC), data_f(rdram, 0x4D0)};
        view(rdram, f.ctx, f.o, 0x8024F290, 596, 2, eye, look);
        return;
    }
    const float eye[3] = {data_f(rdram, 0x4D4), data_f(rdram, 0x4D8), data_f(rdram, 0x4DC)};
    const float look[3] = {39.5f, data_f(rdram, 0x4E0), data_f(rdram, 0x4E4)};
    view(rdram, f.ctx, f.o, 0x8024F2D0, 601, 0, eye, look);
}

}  // namespace

// Common set-up of both platforms; the row supplies the flags, the slider's offset and the routine
// that follows.
void platform_setup(uint8_t* rdram, vuderu_context* ctx, const PlatformSetUp* row) {
    const uint32_t o = arg0(ctx);
    // Must stay ahead of the part creation: leaving here changes neither the object nor its state,
    // so a later call can start afresh without parts being made twice.
    if (load_u32(rdram, gs::at(gs::player_root_part)) == 0) return;
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    call(rdram, ctx, gv::part_create, o, am::kPartTemplate);
    // Gathering has to follow both creations, as the lookups below address the parts by index: 0
    // the floor, 1 the slider.
    call(rdram, ctx, gv::object_gather_parts, o);
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | row->flags);
    call(rdram, ctx, gv::place_part_from_spawn_record, o, 0);
    const char* name = row->controller ? "lift_controller_init" : "lift_platform_init";
    const uint32_t at = row->controller ? vram::lift_controller_init : vram::lift_platform_init;
    const uint32_t c0 = am::module_compact(rdram, o, am::kGatheredParts, 0, name, at);
    const uint32_t c1 = am::module_compact(rdram, o, am::kGatheredParts, 1, name, at);
    // The slider takes its position and heading from the floor, so the floor must already have
    // been placed from the spawn record.
    if (c0 != 0 && c1 != 0) {
        store_f32(rdram, c1 + 4, load_f32(rdram, c0 + 4) + 60.0f);
        store_f32(rdram, c1 + 8, load_f32(rdram, c0 + 8));
        store_f32(rdram, c1 + 12, load_f32(rdram, c0 + 12) + row->slider_offset);
        store_u16(rdram, c1 + am::compact::heading, load_u16(rdram, c0 + am::compact::heading));
    }
    const uint16_t k = load_u16(rdram, load_u32(rdram, o + am::obj::placement) + 0x18);
    for (uint32_t i = 0; i < 2; ++i) call(rdram, ctx, gv::set_part_animation, o, i, k, i);
    // The object's kind selects a table entry h. The halfword its first word points to and the
    // word at +8 of what its second word points to are the two arguments; the result is kept at
    // +0x74.
    const uint32_t h = load_u32(rdram, kKindTable + 4 * load_u16(rdram, o + am::obj::kind));
    store_u32(rdram, o + 0x74,
              call(rdram, ctx, gv::resource_resolve, load_u16(rdram, load_u32(rdram, h)), load_u32(rdram, load_u32(rdram, h + 4) + 8)));
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, name, at)) call(rdram, ctx, gv::part_set_priority, p, 0x80000C00);
    const uint32_t part0 = am::module_part(rdram, o, am::kGatheredParts, 0, name, at);
    for (const uint32_t c : {c0, c1}) {
        if (c == 0) continue;
        store_u32(rdram, c + 0x24, 19);
        // Both records get the display list made from part 0, so floor and slider share one render
        // set-up.
        store_u32(rdram, c + 0x30, call(rdram, ctx, gv::part_mode_display_list, part0));
        am::take_environment_colour(rdram, c);
    }
    // Only the controller's row may reset S; if the second platform did so too, it could throw a
    // running sequence back to the start.
    if (row->controller) {
        set_sequence_state(rdram, 0);
        call(rdram, ctx, vram::lift_camera_path_reset);
    }
    // Last, so that the next routine finds the parts, flags and S ready.
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

}  // namespace lift

// The sequence, one state a frame; S outside 0..12 does nothing.
void lift_controller_run(uint8_t* rdram, vuderu_context* ctx) {
    using namespace lift;
    const uint32_t o = arg0(ctx);
    const int32_t s = sequence_state(rdram);
    // Leaves before any lookup, so in states 13 and 14 no record is needed or touched.
    if (s < 0 || s > 12) return;
    const uint32_t c0 = am::module_compact(rdram, o, am::kGatheredParts, 0, "lift_controller_run", vram::lift_controller_run);
    const uint32_t c1 = am::module_compact(rdram, o, am::kGatheredParts, 1, "lift_controller_run", vram::lift_controller_run);
    const uint32_t r = am::player_root_state(rdram, "lift_controller_run", vram::lift_controller_run);
    const uint32_t view_part = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t slot = in_rdram(view_part, 0x34) ? load_u32(rdram, view_part + kernel::part::state) : 0;
    // If any of the four records is missing the frame is skipped with S unchanged, and the same
    // state is tried again on the next call.
    if (c0 == 0 || c1 == 0 || r == 0 ||
        !present_or_skip(slot, "lift_controller_run", vram::lift_controller_run, "the camera view's state record", 0x48))
        return;
    const Frame f{rdram, ctx, o, {rdram, c0}, {rdram, c1}, {rdram, r}, {rdram, slot}};
    switch (s) {
        case 0: return waiting(f);
        // Holds this view while the player walks to the lift; `lift_player_walk` sets 2 on
        // arrival.
        case 1: {
            const float eye[3] = {-100.0f, 10.0f, -55.0f};
            const float look[3] = {-33.0f, data_f(rdram, 0x408), data_f(rdram, 0x40C)};
            return view(rdram, ctx, o, 0x8024F140, 449, 0, eye, look);
        }
        case 2: {
            call(rdram, ctx, vram::lift_camera_path_step);
            const uint32_t actor = load_u32(rdram, kPlayerActor);
            const uint32_t model = in_rdram(actor, 0xB4) ? load_u32(rdram, actor + 0x5C) : 0;
            if (in_rdram(model, 0x20) && load_u32(rdram, model + 0x1C) == kWalkInAnimation) {
                call(rdram, ctx, gv::sound_play, 506);
                set_sequence_state(rdram, 3);
            }
            return;
        }
        // The slider closes at 0.5 a frame until its z is 10 or less: from 40 that takes 60
        // frames. The speed is zeroed here so that `descent` starts from rest.
        case 3:
            call(rdram, ctx, vram::lift_camera_path_step);
            f.p1.set_z(static_cast<float>(f.p1.z() - 0.5));
            if (f.p1.z() <= 10.0f) {
                call(rdram, ctx, gv::sound_play, 508);
                f.set_speed(0.0f);
                set_sequence_state(rdram, 4);
            }
            return;
        // Only the camera path runs here. The player's animation list moves S from 4 to 5, and the
        // end of the actor's list moves it from 5 to 6.
        case 4:
        case 5: call(rdram, ctx, vram::lift_camera_path_step); return;
        case 6: return descent(f);
        case 7: return set_in_shaft(f);
        case 9: return after_encounter(f);
        // A single frame that sets the player back on the platform, taking off the 120.0 from
        // `set_in_shaft`, and resumes the ride at full speed instead of building it up again.
        case 10:
            f.r.set_x(static_cast<float>(f.r.x() - data_d(rdram, 0x480)));
            f.r.set_y(data_f(rdram, 0x488));
            f.r.set_z(static_cast<float>(data_d(rdram, 0x490) + (f.r.z() - 120.0)));
            set_sequence_state(rdram, 11);
            f.set_speed(1.0f);
            return;
        case 11: return arrival(f);
        case 12: return slider_back(f);
        default: return;  // 8: the encounter runs
    }
}

// The second platform: its collision off while the encounter of S = 8 runs;
// gone from S = 11 on.
void lift_platform_update(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t s = lift::sequence_state(rdram);
    const uint32_t flags = load_u32(rdram, o + am::obj::flags);
    // The encounter flag is asked for only in state 8. In every other case the two bits are set
    // again each frame, so the collision returns by itself when the encounter ends.
    if (s == 8 && call(rdram, ctx, gv::get_encounter_flag) == 1)
        store_u32(rdram, o + am::obj::flags, flags & ~0xC00u);
    else
        store_u32(rdram, o + am::obj::flags, flags | 0xC00u);
    // 14 counts too, so this platform also goes when `waiting` finds the player already at the
    // bottom.
    if (s >= 11) call(rdram, ctx, gv::object_destroy, o);
}

}  // namespace game::area_30
