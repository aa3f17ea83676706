// The exit door and the switch device of areas 40-49. The exit door waits for
// its enable flag outside encounters, shows itself spinning and gives the
// camera back; both then wait for the player at their front point, take it,
// walk it up and have it act twice while it turns toward them; the door then
// sets its used flags and changes the area, the switch sets its flag and gives
// control back. A used device starts idle with the used look.
#include "game/area_40/exit_devices.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace exit_device {
// Runs two usable devices as chains of states: a routine either returns early, and so is run
// again, or finishes its step and names its successor with object_set_state. The shared device
// forms take what differs from an ExitDevice row, while the door's and the switch's own routines
// name their successors directly. Pose and flag numbers come from the object's user area, and
// player_action_get giving 0 means that the player's last action is over. A path that begins with
// take_field ends either in player_request_action(1, 0) or, when the door is used, in the area
// change.
constexpr uint32_t kCounter = 0x3C, kShown = 0x74, kX = 0x90, kY = 0x94, kZ = 0x98, kHeading = 0x9C;
constexpr uint32_t kSecondFlag = 0xA0, kEnableFlag = 0xA2, kDestination = 0xA4;
// The two devices lay out the same user-area bytes differently. 0x9E is the switch's animation
// kind but the door's first used flag, 0xA0 is the switch's entry but the door's second flag, and
// 0xA2 is the flag the door waits for but the one the switch sets.
constexpr uint32_t kSwitchKind = 0x9E, kSwitchEntry = 0xA0;
constexpr uint16_t kLookKind = 760, kUnused = 16, kUsed = 9, kDoorKind = 773;
constexpr uint32_t kDeviceData = 0xC017AF90;
constexpr uint32_t kShowFraction = 0x8025C2C4, kReturnFraction = 0x8025C2C8;  // f32
constexpr uint32_t kDoorTargetX = 0x8025C2D0, kDoorTargetZ = 0x8025C2D8;       // f64
constexpr uint32_t kWalkAnimation = 0x0168003E, kActAnimation = 0x0168002D;
constexpr uint16_t kShowSound = 332, kUseSound = 334;
constexpr uint32_t kDoorAreaChange = 9;
}  // namespace exit_device
namespace ed = exit_device;

namespace {

struct Place {
    float x, y, z;
    uint16_t h;
};
Place place_of(uint8_t* rdram, uint32_t o) {
    return {load_f32(rdram, o + ed::kX), load_f32(rdram, o + ed::kY), load_f32(rdram, o + ed::kZ),
            load_u16(rdram, o + ed::kHeading)};
}
// Angles count 0x2000 to a full turn, so 0x1000 is half a turn and a mask of 0x1FFF wraps a sum.
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_sin, a); }
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_cos, a); }

void show_look(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint16_t entry) {
    // The part comes from the first word of the shared gathered list, not from the object, so that
    // list must hold this device's parts at the time of the call.
    call_args(rdram, ctx, gv::set_part_entry_pointer, {o, ed::kLookKind, entry, load_u32(rdram, am::kGatheredParts), 0});
}

// camera_approach_step(device, eye, look-at, fraction, 35.0): 0 once arrived.
uint32_t approach(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const float (&eye)[3], const float (&look)[3], float k) {
    // Floats travel as their bit patterns because the argument list holds words; 35.0 goes as
    // 0x420C0000, where a plain conversion would send the integer 35.
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    return call_args(rdram, ctx, fcv::camera_approach_step,
                     {o, b(eye[0]), b(eye[1]), b(eye[2]), b(look[0]), b(look[1]), b(look[2]), b(k), b(35.0f)});
}

// The camera held where it is (byte 2, set at once, speeds 0, field of view 35.0).
void freeze_camera(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t slot = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    // The size 0x48 covers the last float read below, at 0x44. Without a record no request is
    // made, and the callers carry on with their remaining steps.
    if (!present_or_skip(slot, "exit device", vram::exit_door_return_camera, "the camera view's state record", 0x48)) return;
    const auto f = [&](uint32_t at) { return load_f32(rdram, slot + at); };
    const am::CameraRow hold{0, 0, 2, 1, 0.0f, {f(0x30), f(0x34), f(0x38)}, 0.0f, {f(0x3C), f(0x40), f(0x44)}, 0.0f, 35.0f,
                             -1, -1};
    am::camera_request(rdram, ctx, o, hold);
}

void take_field(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
}

}  // namespace

void device_setup(uint8_t* rdram, vuderu_context* ctx, Site at, const ExitDevice* d) {
    const uint32_t o = arg0(ctx);
    am::create_template_part(rdram, ctx, o, 0x80000900);
    const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, d->name, at.vram);
    if (c != 0) {
        // The bit is added with OR so that the render bits already in the record stay.
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, ed::kDeviceData);
        am::take_environment_colour(rdram, c);
        if (d->door) {
            // Position words are copied without conversion, which keeps the floats exact. A switch
            // skips this and keeps the placement its part already has.
            for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, c + 4 + 4 * i, load_u32(rdram, o + ed::kX + 4 * i));
            store_u16(rdram, c + am::compact::heading, load_u16(rdram, o + ed::kHeading));
        }
    }
    if (d->door)
        call(rdram, ctx, gv::set_part_animation, o, 0, ed::kDoorKind, 0);
    else
        call(rdram, ctx, gv::set_part_animation, o, 0, load_u16(rdram, o + ed::kSwitchKind), load_u16(rdram, o + ed::kSwitchEntry));
    if (call(rdram, ctx, gv::event_flag_test, load_u16(rdram, o + d->used_flag)) != 0) {
        show_look(rdram, ctx, o, ed::kUsed);
        // Only the part's own heading is turned; the user area keeps the original. A heading of
        // 0x1800 gives 0x2800, which the mask brings to 0x0800. The door's heading must already
        // have been copied to the record above.
        if (d->door && c != 0)
            store_u16(rdram, c + am::compact::heading, static_cast<uint16_t>((load_u16(rdram, c + am::compact::heading) + 0x1000) & 0x1FFF));
        call(rdram, ctx, gv::object_set_state, o, d->idle);
        // Leaving here keeps the unused look and the first working state from replacing what was
        // just set.
        return;
    }
    show_look(rdram, ctx, o, ed::kUnused);
    call(rdram, ctx, gv::object_set_state, o, d->after_setup);
}

void device_wait_player(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d) {
    const uint32_t o = arg0(ctx);
    const Place p = place_of(rdram, o);
    // The front point lies 5 units along the heading: at heading 0 it is (x, z + 5).
    const float fx = p.x + 5.0f * sin_of(rdram, ctx, p.h), fz = p.z + 5.0f * cos_of(rdram, ctx, p.h);
    // The first two floats go in registers f12 and f14 and the radius follows as the third
    // argument word, hence the two zero placeholders. They are set after the sine and cosine
    // calls, which use the same context.
    ctx->f12.fl = fx;
    ctx->f14.fl = fz;
    if (call(rdram, ctx, fcv::player_within_radius, 0, 0, std::bit_cast<uint32_t>(d->radius)) != 1) return;
    take_field(rdram, ctx);
    // The camera's bearing is relative to the device's heading, so one row suits a device facing
    // any way. The mask wraps the sum: 0x1C00 plus a turn of 0x0800 gives 0x0400.
    const uint32_t g = (p.h + d->camera_turn) & 0x1FFF;
    const float ex = p.x + d->distance * sin_of(rdram, ctx, g), ez = p.z + d->distance * cos_of(rdram, ctx, g);
    const am::CameraRow onto{0, 0, 0, 1, 0.0f, {ex, p.y + d->eye_height, ez}, 0.0f, {p.x, p.y + d->look_height, p.z},
                             0.0f, d->fov, -1, -1};
    am::camera_request(rdram, ctx, o, onto);
    call(rdram, ctx, gv::object_set_state, o, d->walk_up);
}

void device_walk_up(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_can_take_request) != 1) return;
    const Place p = place_of(rdram, o);
    const float s = sin_of(rdram, ctx, p.h), c = cos_of(rdram, ctx, p.h);
    float tx, tz;
    // The door's stopping distance is held separately for x and z, and its sum is formed in double
    // and narrowed once. The switch uses 8 units on both axes, which is 3 beyond the centre of its
    // trigger circle.
    if (d->door) {
        tx = static_cast<float>(p.x + load_f64(rdram, ed::kDoorTargetX) * s);
        tz = static_cast<float>(p.z + load_f64(rdram, ed::kDoorTargetZ) * c);
    } else {
        tx = p.x + 8.0f * s;
        tz = p.z + 8.0f * c;
    }
    am::ActionRecord walk(rdram, ctx);
    // The record's layout depends on the action number: the walk has its target first and its
    // animation at 0x10, while actions 3 and 4 have the animation at 0x04.
    walk.f32(0x00, tx).f32(0x04, tz).f32(0x08, 0.0f).u16(0x0C, 0x1100).u32(0x10, ed::kWalkAnimation);
    walk.f32(0x14, 1.5f).u16(0x18, 0).u16(0x1A, 90);
    walk.request(2);
    call(rdram, ctx, gv::object_set_state, o, d->action3);
}

void device_action3(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d) {
    const uint32_t o = arg0(ctx);
    // Waits until the walk is over, so that the second action does not cut it short.
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    am::ActionRecord second(rdram, ctx);
    second.u16(0x00, 0).u32(0x04, ed::kActAnimation).f32(0x08, 1.0f).u16(0x0C, 20);
    second.request(3);
    call(rdram, ctx, gv::object_set_state, o, d->face);
}

void device_face(uint8_t* rdram, vuderu_context* ctx, const ExitDevice* d) {
    const uint32_t o = arg0(ctx);
    // The turn comes before the action test, so it also runs on the frame in which the action
    // ends. If the player's root record is missing, the turn is skipped but the sequence goes on.
    if (const uint32_t root = am::player_root_state(rdram, d->name, vram::exit_door_face)) {
        // A player at the front point faces the device by facing against its heading: a device at
        // 0x0400 wants the player at 0x1400.
        const uint32_t toward = (load_u16(rdram, o + ed::kHeading) + 0x1000) & 0x1FFF;
        // Each step closes a tenth of the gap that is left, so the turn slows as it goes; after
        // ten frames about 35 percent of the first gap remains.
        const uint32_t h = call(rdram, ctx, field::vram::angle_lerp, load_u16(rdram, root + am::compact::heading), toward,
                                std::bit_cast<uint32_t>(0.1f));
        store_u16(rdram, root + am::compact::heading, static_cast<uint16_t>(h));
    }
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    am::ActionRecord third(rdram, ctx);
    third.u16(0x00, 0x1000).u32(0x04, ed::kActAnimation).f32(0x08, 3.0f);
    third.request(4);
    call(rdram, ctx, gv::object_set_state, o, d->finish);
}

// The enable flag set outside an encounter: the field taken.
void exit_door_wait_enable(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, load_u16(rdram, o + ed::kEnableFlag)) == 0) return;
    if (call(rdram, ctx, gv::get_encounter_flag) == 1) return;
    // exit_door_spin counts its frames from this value, so it has to be cleared before the spin
    // begins.
    store_u16(rdram, o + ed::kCounter, 0);
    take_field(rdram, ctx);
    call(rdram, ctx, gv::object_set_state, o, vram::exit_door_show);
}

// The camera brought behind the door; arrived: sound 332 and the spin.
void exit_door_show(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const Place p = place_of(rdram, o);
    // Flipping the top bit of a 13-bit angle is the same as adding half a turn and wrapping:
    // 0x1200 becomes 0x0200.
    const uint32_t a = (p.h & 0x1FFF) ^ 0x1000;
    const float eye[3] = {p.x + 30.0f * sin_of(rdram, ctx, a), p.y + 17.0f, p.z + 30.0f * cos_of(rdram, ctx, a)};
    const float look[3] = {p.x, p.y + 15.0f, p.z};
    // The same target is given again on each run until the approach reports arrival with 0.
    if (approach(rdram, ctx, o, eye, look, load_f32(rdram, ed::kShowFraction)) != 0) return;
    store_f32(rdram, o + ed::kShown, 0.0f);
    call(rdram, ctx, gv::sound_play, ed::kShowSound);
    call(rdram, ctx, gv::object_set_state, o, vram::exit_door_spin);
}

// 45 units a frame for 91 frames.
void exit_door_spin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // 91 steps of 45 make 4095, one unit short of half a turn, so a door that starts at 0 ends at
    // 4095.
    const uint16_t h = static_cast<uint16_t>((load_u16(rdram, o + ed::kHeading) + 45) & 0x1FFF);
    // The turned heading is kept in the user area, which is where the later wait, walk and facing
    // states read it. The front point therefore ends up on the side opposite to the one the door
    // first faced.
    store_u16(rdram, o + ed::kHeading, h);
    if (const uint32_t c = am::module_compact(rdram, o, am::kGatheredParts, 0, "exit_door_spin", vram::exit_door_spin))
        store_u16(rdram, c + am::compact::heading, h);
    const uint16_t n = load_u16(rdram, o + ed::kCounter);
    store_u16(rdram, o + ed::kCounter, static_cast<uint16_t>(n + 1));
    // The test uses the count from before the increment, so values 0 to 90 each get a step and the
    // 91st leaves the state.
    if (n >= 90) call(rdram, ctx, gv::object_set_state, o, vram::exit_door_return_camera);
}

// The camera brought back behind the player; arrived: held there, the player
// given back, and the wait for its use.
void exit_door_return_camera(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t root = am::player_root_state(rdram, "exit_door_return_camera", vram::exit_door_return_camera);
    // With no player record the state is kept and the step is tried again on the next run.
    if (root == 0) return;
    const float px = load_f32(rdram, root + am::compact::x), py = load_f32(rdram, root + am::compact::y);
    const float pz = load_f32(rdram, root + am::compact::z);
    const uint16_t hp = load_u16(rdram, root + am::compact::heading);
    // The eye is set back against the player's heading: at heading 0 it stands at (px, py + 20, pz
    // - 40). It is worked out afresh on each run, so it follows the player's current pose.
    const float eye[3] = {static_cast<float>(px - 40.0 * sin_of(rdram, ctx, hp)), py + 20.0f,
                          static_cast<float>(pz - 40.0 * cos_of(rdram, ctx, hp))};
    const float look[3] = {px, py + 17.0f, pz};
    if (approach(rdram, ctx, o, eye, look, load_f32(rdram, ed::kReturnFraction)) != 0) return;
    // The view is pinned before the player is given back, so the camera stays at the point it has
    // just reached.
    freeze_camera(rdram, ctx, o);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::exit_door_wait_player);
}

// The third action over: the used flags, the used look, the area change of
// type 9 to the destination, sound 334.
void exit_door_leave(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    // Both flags are set before the area change is asked for, so a later set-up that tests one of
    // them takes the used branch.
    call(rdram, ctx, gv::event_flag_set, load_u16(rdram, o + 0x9E));
    call(rdram, ctx, gv::event_flag_set, load_u16(rdram, o + ed::kSecondFlag));
    show_look(rdram, ctx, o, ed::kUsed);
    const uint16_t to = load_u16(rdram, o + ed::kDestination);
    store_u16(rdram, gs::at(gs::entry_number), 0);
    store_u8(rdram, gs::at(0x3A6), 0);
    // The game state and the request below get the destination from one load, so they cannot
    // disagree.
    store_u16(rdram, gs::at(gs::area_number), to);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {ed::kDoorAreaChange, to, 1, 1, 1});
    call(rdram, ctx, gv::sound_play, ed::kUseSound);
    call(rdram, ctx, gv::object_set_state, o, vram::exit_door_idle);
}

// The third action over: the camera held, the used flag, the used look, the
// player given back, sound 334.
void switch_device_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    freeze_camera(rdram, ctx, o);
    // This is the halfword a door reads as its enable flag. If a door names the same flag number,
    // setting it here lets that door leave exit_door_wait_enable.
    call(rdram, ctx, gv::event_flag_set, load_u16(rdram, o + ed::kEnableFlag));
    show_look(rdram, ctx, o, ed::kUsed);
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    call(rdram, ctx, gv::sound_play, ed::kUseSound);
    call(rdram, ctx, gv::object_set_state, o, vram::switch_device_idle);
}

}  // namespace game::area_40
