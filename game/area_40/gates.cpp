// The sliding gates of areas 40-49 (members and copies in gates.h): the
// set-up with the room's light, the arriving player's start, the exit door;
// the crossing test over 21 points 4.0 apart across the gateway; the 46-frame
// close while the player steps aside; the wait for the player's action and
// for 31 frames of the exit door's enable flag outside encounters.
#include "game/area_40/gates.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40::gate {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;

namespace {
// Offsets into the gate's object. kX0 starts three floats holding the closed position, kTheta is
// the heading, kSlid counts the closing frames as a float, and kLineX and kLineZ give the middle
// of the tested line.
constexpr uint32_t kX0 = 0x90, kTheta = 0x9C, kSlid = 0xA0, kLineX = 0xA4, kLineZ = 0xA8;
constexpr uint32_t kStartHeading = 0x801BBC22, kStart = 0x801BBD88, kLight = 0x801BCB10, kNear = 0x801BBE8C, kFar = 0x801BBE90;
constexpr uint32_t kEnvironment = 0x801BCB22;
constexpr uint16_t kGateKind = 0x30A;
// A nonzero address wins over the row's own number, and the float is then read from module memory
// at the moment of the call.
float value(uint8_t* rdram, Value v) { return v.at != 0 ? load_f32(rdram, v.at) : v.value; }
float gate_sin(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_sin, a); }
float gate_cos(uint8_t* rdram, vuderu_context* ctx, uint32_t a) { return am::float_result(rdram, ctx, gv::angle_cos, a); }
// Looks up gathered part 0. The result can be 0, so both callers test it before they touch the
// record.
uint32_t gate_part(uint8_t* rdram, uint32_t o, uint32_t site) {
    return am::module_compact(rdram, o, am::kGatheredParts, 0, "gate", site);
}
}  // namespace

// Runs until the kind's resources are granted, then builds the gate already slid open and chooses
// its first waiting state. Everything the later states read from the object (closed position,
// heading, line) is stored here.
void gate_init(uint8_t* rdram, vuderu_context* ctx, Site at, const Member* m) {
    const uint32_t o = arg0(ctx);
    const GateCopy& copy = *m->copy;
    // The arrival flag is used up here. If the resource request below fails, a second run finds it
    // clear and skips this block, but the start stored now stays in place.
    if (call(rdram, ctx, gv::event_flag_test, m->arrival) != 0) {
        call(rdram, ctx, gv::event_flag_clear, m->arrival);
        store_u16(rdram, kStartHeading, m->start_heading);
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, kStart + 4 * i, m->start[i]);
    }
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::kind_release_routine) == 0) return;
    am::template_parts(rdram, ctx, o, 0x80000000);
    call(rdram, ctx, gv::object_gather_parts, o);
    store_u16(rdram, o + kTheta, m->theta);
    // The closed position is kept in the object because the part itself is placed 46 units away
    // from it; gate_close needs the exact values again at the end.
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, o + kX0 + 4 * i, value(rdram, m->closed[i]));
    call(rdram, ctx, gv::set_part_animation, o, 0, kGateKind, 0);
    if (const uint32_t c = gate_part(rdram, o, at.vram)) {
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
        store_u32(rdram, c + 0x30, 0xC017AF38);
        const float x0 = load_f32(rdram, o + kX0), z0 = load_f32(rdram, o + kX0 + 8);
        const float co = gate_cos(rdram, ctx, m->theta);
        // Open position = closed position + 46 * (cos, -sin). For kB1, with heading 0 and closed x
        // 0, z 402, the part stands at x 46, z 402. This 46 must match the frame limit in
        // gate_close, which slides one unit a frame.
        store_f32(rdram, c + am::compact::x, static_cast<float>(x0 + co * 46.0));
        store_f32(rdram, c + am::compact::y, load_f32(rdram, o + kX0 + 4));
        const float s = gate_sin(rdram, ctx, m->theta);
        store_f32(rdram, c + am::compact::z, static_cast<float>(z0 - s * 46.0));
        store_u16(rdram, c + am::compact::heading, m->theta);
        am::take_environment_colour(rdram, c);
    }
    // The fifteen bytes end at 0x801BCB1E and the four environment bytes start at 0x801BCB22, so
    // the three bytes between them are left as they were.
    for (uint32_t i = 0; i < 15; ++i) store_u8(rdram, kLight + i, m->light->bytes[i]);
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, kEnvironment + i, m->light->environment[i]);
    store_f32(rdram, kNear, 5.0f);
    store_f32(rdram, kFar, m->light->far);
    store_f32(rdram, o + kLineX, value(rdram, m->line[0]));
    store_f32(rdram, o + kLineZ, value(rdram, m->line[1]));
    // The door's x and y travel in f12 and f14, so the first two integer slots are fillers of 0
    // and z goes as raw float bits in the third.
    ctx->f12.fl = value(rdram, m->door[0]);
    ctx->f14.fl = value(rdram, m->door[1]);
    store_u32(rdram, copy.door_word,
              call_args(rdram, ctx, vram::spawn_exit_door,
                        {0, 0, f32_bits(value(rdram, m->door[2])), m->door_heading, m->used, m->on_use, m->enable, m->area}));
    // When the used flag is already set, the gate goes straight to done and is left in its open
    // position, with no crossing test.
    const bool used = call(rdram, ctx, gv::event_flag_test, m->used) != 0;
    call(rdram, ctx, gv::object_set_state, o, used ? copy.done : copy.wait_crossing);
}

// Tests points on a line through the gateway, along the same direction the gate slides. With s
// from -40 to 40 in steps of 4 and a radius of 3, neighbouring circles overlap, so there is no gap
// in the line to slip through. The first hit ends the loop.
void gate_wait_crossing(uint8_t* rdram, vuderu_context* ctx, const GateCopy* copy) {
    const uint32_t o = arg0(ctx);
    const uint16_t theta = load_u16(rdram, o + kTheta);
    bool crossed = false;
    for (int32_t s = -40; s <= 40 && !crossed; s += 4) {
        const float c = gate_cos(rdram, ctx, theta), n = gate_sin(rdram, ctx, theta);
        ctx->f12.fl = load_f32(rdram, o + kLineX) - c * static_cast<float>(s);
        ctx->f14.fl = load_f32(rdram, o + kLineZ) + static_cast<float>(s) * n;
        crossed = call(rdram, ctx, fcv::player_within_radius, 0, 0, f32_bits(3.0f)) != 0;
    }
    if (!crossed) return;
    call(rdram, ctx, fcv::field_submode_set, 2);
    call(rdram, ctx, fcv::field_mode_set, 1);
    // Angles have 8192 units to a turn, and the mask wraps the sum. For kA1, 0x2AA + 0x1D56 =
    // 0x2000, which becomes 0, so the eye is put 30 units from the player along +z.
    const uint32_t a = (theta + copy->turn) & 0x1FFF;
    const float sa = gate_sin(rdram, ctx, a), ca = gate_cos(rdram, ctx, a);
    const uint32_t root = am::player_root_state(rdram, "gate_wait_crossing", copy->wait_crossing);
    // Without a player record the camera is still requested, around x 0 and z 0.
    const float px = root != 0 ? load_f32(rdram, root + am::compact::x) : 0.0f;
    const float pz = root != 0 ? load_f32(rdram, root + am::compact::z) : 0.0f;
    am::camera_request(rdram, ctx, o,
                       {copy->cross_site, copy->cross_number, 0, 1, 0.0f,
                        {static_cast<float>(px + sa * 30.0), copy->eye_y, static_cast<float>(pz + ca * 30.0)}, 0.0f,
                        {px, copy->look_y, pz}, 0.0f, 35.0f, -1, -1});
    store_f32(rdram, o + kSlid, 0.0f);
    call(rdram, ctx, gv::sound_play_grouped, 68);
    call(rdram, ctx, gv::sound_play, 303);
    // The latch is a module variable, not part of the object, so it must be cleared before each
    // close or the player's step aside would be taken as already requested.
    store_u32(rdram, copy->latch, 0);
    call(rdram, ctx, gv::object_set_state, o, copy->close);
}

// Called once a frame. The slide and the player's action run independently: while the player can't
// take a request, the gate keeps moving and the request is tried again on the next frame, until
// the latch records it.
void gate_close(uint8_t* rdram, vuderu_context* ctx, const GateCopy* copy) {
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, copy->latch) == 0 && call(rdram, ctx, fcv::player_can_take_request) != 0) {
        am::ActionRecord(rdram, ctx).u16(0x00, 0x1000).u32(0x04, 0x03480042).f32(0x08, 3.0f).request(4);
        store_u32(rdram, copy->latch, 1);
    }
    const uint16_t theta = load_u16(rdram, o + kTheta);
    const uint32_t c = gate_part(rdram, o, copy->close);
    if (c != 0) {
        const float co = gate_cos(rdram, ctx, theta);
        // One unit a frame along (-cos, +sin), the reverse of the offset that gate_init added.
        store_f32(rdram, c + am::compact::x, static_cast<float>(load_f32(rdram, c + am::compact::x) - co));
        const float s = gate_sin(rdram, ctx, theta);
        store_f32(rdram, c + am::compact::z, static_cast<float>(load_f32(rdram, c + am::compact::z) + s));
    }
    // Counted even when the part is missing, so the state still ends. The count starts at 0 and
    // reaches 46 on the 46th call.
    const float slid = static_cast<float>(load_f32(rdram, o + kSlid) + 1.0);
    store_f32(rdram, o + kSlid, slid);
    if (slid < 46.0f) return;
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    const uint32_t slot = view != 0 ? load_u32(rdram, view + kernel::part::state) : 0;
    // Hands the view's present eye and look-at points back in the new request. A missing record
    // skips only the camera; the gate still finishes closing.
    if (present_or_skip(slot, "gate_close", copy->close, "the camera view's state record", 0x48)) {
        float e[3], l[3];
        for (uint32_t i = 0; i < 3; ++i) e[i] = load_f32(rdram, slot + 0x30 + 4 * i), l[i] = load_f32(rdram, slot + 0x3C + 4 * i);
        am::camera_request(rdram, ctx, o, {copy->close_site, copy->close_number, 2, 1, 0.0f, {e[0], e[1], e[2]}, 0.0f,
                                           {l[0], l[1], l[2]}, 0.0f, 35.0f, -1, -1});
    }
    store_u32(rdram, o + am::obj::flags, 0x800);
    store_u32(rdram, o + 0x74, call(rdram, ctx, gv::kind_entry_pointer, kGateKind, 1));
    store_u16(rdram, o + 0x84, 0);
    store_u16(rdram, o + 0x88, 0);
    // Copied as words, which moves the float bits unchanged.
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, o + 0x78 + k, load_u32(rdram, o + kX0 + k));
    store_u16(rdram, o + 0x86, theta);
    if (c != 0) {
        // Puts the part exactly on the closed position, since 46 rounded float steps may end
        // slightly off. Height is not touched because the slide is horizontal.
        store_u32(rdram, c + am::compact::x, load_u32(rdram, o + kX0));
        store_u32(rdram, c + am::compact::z, load_u32(rdram, o + kX0 + 8));
    }
    am::ActionRecord(rdram, ctx).u16(0x00, 0).u32(0x04, 0x01680041).f32(0x08, 1.0f).u16(0x0C, 20).request(3);
    call(rdram, ctx, gv::object_set_state, o, copy->wait_action);
}

void gate_wait_action(uint8_t* rdram, vuderu_context* ctx, const GateCopy* copy) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fcv::player_action_get) != 0) return;
    call(rdram, ctx, fcv::player_request_action, 1, 0);
    // gate_wait_flag counts in this field, so it has to start from 0.
    store_u16(rdram, o + 0x3C, 0);
    call(rdram, ctx, gv::object_set_state, o, copy->wait_flag);
}

// The exit door through the copy's word: a door that was never made (the
// spawn class full) leaves the gate waiting, reported once.
void gate_wait_flag(uint8_t* rdram, vuderu_context* ctx, Site at, const GateCopy* copy) {
    const uint32_t o = arg0(ctx);
    const uint32_t door = load_u32(rdram, copy->door_word);
    if (!present_or_skip(door, "gate_wait_flag", at.vram, "the copy's exit door", 0xA4)) return;
    if (call(rdram, ctx, gv::event_flag_test, load_u16(rdram, door + 0xA2)) == 0) return;
    // An encounter pauses the count without resetting it, so the 31 frames need not be
    // consecutive.
    if (call(rdram, ctx, gv::get_encounter_flag) == 1) return;
    const uint16_t c = load_u16(rdram, o + 0x3C);
    store_u16(rdram, o + 0x3C, static_cast<uint16_t>(c + 1));
    // c is the value before the increment: the first counted frame sees 0 and the 31st sees 30,
    // which ends the wait.
    if (c >= 30) call(rdram, ctx, gv::object_set_state, o, copy->done);
}

}  // namespace game::area_40::gate
