// The flag sequence of areas 40-49: a three-part object with a collision
// shape waits for the four creature events (flags 307-310), counts 600
// frames, opens the way (the first listed object's part and shape gone, the
// area's group 32 made), blends the room's light while the camera circles
// the player and its third part rises and fades, sets flag 311, brings the
// camera back, waits for the player at one of two spots, sets flag 312 and
// places the player.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_40 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace ce = creature;

namespace {
// Drives one scripted scene as a chain of states, from waiting on event flags to an idle end, each
// handing over with object_set_state. The object's user area carries what passes between them: a
// frame count, the third part's height step and the current collision shape. Countdown prepares
// what orbit needs, and orbit ends when its fade runs out, not at a set time. The player is held
// from the end of the countdown until camera_back gives control back, and is taken again at the
// spot.
constexpr uint32_t kCounter = 0x3C, kRise = 0x44, kShape = 0x74;
constexpr uint32_t kFarTarget = 0x8025DD88, kDeceleration = 0x8025DD90, kBackFraction = 0x8025DD98;
constexpr uint16_t kAssetKind = 770, kOpenedFlag = 311, kDoneFlag = 312, kGroup = 32;
// The light the orbit blends toward (+0xF20..+0xF2E, +0xF32..+0xF35; the signed ones negative).
constexpr int16_t kLight[19] = {0, 0, 0, 255, 180, 220, 20, 30, -30, 150, 160, 70, 110, 80, -70, 0, 0, 0, 185};
constexpr char kName[] = "flag sequence";

uint32_t compact_of(uint8_t* rdram, uint32_t o, uint32_t i, uint32_t routine) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, kName, routine);
}
void show(uint8_t* rdram, uint32_t o, uint32_t i, bool shown, uint32_t routine) {
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, kName, routine))
        store_u8(rdram, p + kernel::part::visible, shown ? 1 : 0);
}
// The result is stored in the object's kShape word. Entry 1 is the usual shape, 3 serves while the
// encounter flag is 1, and 2 follows the countdown; a stored 0 leaves the object with none.
uint32_t shape(uint8_t* rdram, vuderu_context* ctx, uint16_t entry) {
    return call(rdram, ctx, gv::kind_entry_pointer, kAssetKind, entry);
}
void request(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t tag, uint16_t number, uint32_t a3,
             const float (&eye)[3], const float (&look)[3], float fov) {
    const am::CameraRow row{tag, number, a3, 1, 0.0f, {eye[0], eye[1], eye[2]}, 0.0f, {look[0], look[1], look[2]},
                            0.0f, fov, -1, -1};
    am::camera_request(rdram, ctx, o, row);  // a refusal is not looked at
}
bool within(uint8_t* rdram, vuderu_context* ctx, float x, float z, float r) {
    // Only x and z are passed, so height plays no part in where the spots are. The two floats go
    // in registers, and the zeros in the call hold their argument places.
    ctx->f12.fl = x;
    ctx->f14.fl = z;
    return call(rdram, ctx, fcv::player_within_radius, 0, 0, f32_bits(r)) == 1;
}
}  // namespace

void flag_sequence_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::flag_sequence_init;
    am::template_parts(rdram, ctx, o, 0x80000900, 2);
    am::template_parts(rdram, ctx, o, 0x800002FF);
    // Gathering has to follow both creations, because the parts are reached by index below: 0 and
    // 1 come from the first template, 2 from the second.
    call(rdram, ctx, gv::object_gather_parts, o);
    struct Look {
        uint16_t entry;
        uint32_t render, list;
    };
    constexpr Look kLooks[3] = {{0, 0x400, 0xC017AF38}, {12, 0x400, 0xC025A1D8}, {12, 0x500, 0xC025A228}};
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t c = compact_of(rdram, o, i, at);
        // A part without its record is left out entirely, animation included, and the others are
        // still set up.
        if (c == 0) continue;
        call(rdram, ctx, gv::set_part_animation, o, i, kAssetKind, kLooks[i].entry);
        store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | kLooks[i].render);
        store_u32(rdram, c + 0x30, kLooks[i].list);
        // Full opacity for the third part; orbit counts this byte down to fade it.
        if (i == 2) store_u8(rdram, c + 0x4B, 255);
        am::take_environment_colour(rdram, c);
    }
    show(rdram, o, 2, false, at);
    // The whole word is stored, not combined, so flags set earlier would be lost.
    store_u32(rdram, o + am::obj::flags, 0x800);
    store_u32(rdram, o + kShape, shape(rdram, ctx, 1));
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_wait_flags);
}

void flag_sequence_wait_flags(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Chosen again on each run, before the flag test, so the shape follows encounters for as long
    // as the wait lasts.
    store_u32(rdram, o + kShape, shape(rdram, ctx, (call(rdram, ctx, gv::get_encounter_flag) & 0xFF) == 1 ? 3 : 1));
    for (uint16_t f = 307; f <= 310; ++f)
        if (!ce::flag(rdram, ctx, f)) return;
    store_u16(rdram, o + kCounter, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_countdown);
}

void flag_sequence_countdown(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::flag_sequence_countdown;
    if (ce::count(rdram, o) <= 599) return;
    ce::take_field(rdram, ctx);
    if (const uint32_t player = load_u32(rdram, gs::at(gs::player_object))) {
        store_f32(rdram, player + 0x40, 0.0f);
        store_f32(rdram, player + 0x48, 0.0f);
    }
    // Parts 1 and 2 both show entry 12, so this swaps one for its twin, whose render bits and list
    // differ and which orbit can then raise and fade.
    show(rdram, o, 1, false, at);
    show(rdram, o, 2, true, at);
    // The count sets orbit's camera angle and the start of its fade, and the rise is its height
    // step, so both must start from 0.
    store_u16(rdram, o + kCounter, 0);
    store_f32(rdram, o + kRise, 0.0f);
    store_u32(rdram, o + kShape, shape(rdram, ctx, 2));
    // An empty list gives 0: the listed object's changes are skipped.
    if (const uint32_t listed = call(rdram, ctx, gv::get_listed_object, 0)) {
        if (const uint32_t first = load_u32(rdram, listed + kernel::obj::first_part)) {
            store_u8(rdram, first + kernel::part::visible, 0);
            if (const uint32_t c = load_u32(rdram, first + kernel::part::compact))
                store_f32(rdram, c + 0x08, load_f32(rdram, c + 0x08) - 20.0f);
        }
        // The shape is cleared even if the listed object has no part, so that its collision goes
        // either way.
        store_u32(rdram, listed + kShape, 0);
    }
    call(rdram, ctx, gv::area_event_request, kGroup);
    call(rdram, ctx, gv::sound_play, 395);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_orbit);
}

void flag_sequence_orbit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::flag_sequence_orbit;
    const uint16_t n = ce::count(rdram, o);
    uint32_t bytes[19];
    // The table is signed 16-bit so that it can hold both 255 and negative values; the cast keeps
    // the low byte, turning -30 into 226 and -70 into 186.
    for (uint32_t i = 0; i < 19; ++i) bytes[i] = static_cast<uint8_t>(kLight[i]);
    ce::blend(rdram, ctx, bytes, 5.0f, load_f32(rdram, kFarTarget), 2, 3.0f);
    // Tested on each run, so the action is asked for again once the previous one has ended and the
    // scene is still going.
    if (call(rdram, ctx, fcv::player_can_take_request) == 1 && call(rdram, ctx, fcv::player_action_get) == 0) {
        am::request_action(rdram, ctx, {5, 0x1100, 0x01680041, 3.0f, true, 10});
    }
    if (const uint32_t root = am::player_root_state(rdram, kName, at)) {
        const float px = load_f32(rdram, root + 4), pz = load_f32(rdram, root + 12);
        ctx->f12.fl = px;
        ctx->f14.fl = pz;
        // The player's bearing as seen from the origin, which makes the camera path fit wherever
        // the player stands.
        const int32_t around = static_cast<int32_t>(call(rdram, ctx, gv::angle_atan2) & 0xFFFF);
        // The camera moves 10 units a frame and sweeps past the player's bearing: 445 units before
        // it at n = 0, 5 before at n = 44 and 5 past at n = 45. The mask wraps negative results,
        // so -445 becomes 7747.
        const uint32_t a = static_cast<uint32_t>(around + 10 * (n + 1) - 455) & 0x1FFF;
        // A quarter turn behind the eye's angle; an angle of 0 gives -2048, which wraps to 6144.
        // The look-at point circles the origin, while the eye circles the player.
        const uint32_t b = static_cast<uint32_t>(mips::trunc_w(static_cast<float>(a) - 2048.0f)) & 0x1FFF;
        const double sa = ce::sin_of(rdram, ctx, a), ca = ce::cos_of(rdram, ctx, a);
        const double sb = ce::sin_of(rdram, ctx, b), cb = ce::cos_of(rdram, ctx, b);
        const float eye[3] = {static_cast<float>(px + 20.0 * sa), 4.0f, static_cast<float>(pz + 20.0 * ca)};
        const float look[3] = {static_cast<float>(30.0 * sb), 80.0f, static_cast<float>(30.0 * cb)};
        request(rdram, ctx, o, 0x8025DCE0, 346, 0, eye, look, 55.0f);
    }
    const uint32_t c = compact_of(rdram, o, 2, at);
    // The fade is what ends this state, so without the part's record the scene stays here.
    if (c == 0) return;
    const float rise = load_f32(rdram, o + kRise);
    // The height takes the step before the step is changed, so the first frame moves the part by 0
    // and the movement then changes evenly.
    store_f32(rdram, c + 0x08, load_f32(rdram, c + 0x08) + rise);
    store_f32(rdram, o + kRise, static_cast<float>(rise - load_f64(rdram, kDeceleration)));
    if (n < 45) return;
    // Starting from 255, 42 steps of 6 leave 3, which ends the fade at n = 86. Stopping below 6
    // matters because one more step would wrap 3 round to 253 and show the part again.
    const uint8_t alpha = static_cast<uint8_t>(load_u8(rdram, c + 0x4B) - 6);
    store_u8(rdram, c + 0x4B, alpha);
    if (alpha >= 6) return;
    show(rdram, o, 2, false, at);
    call(rdram, ctx, gv::event_flag_set, kOpenedFlag);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_camera_back);
}

void flag_sequence_camera_back(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t root = am::player_root_state(rdram, kName, vram::flag_sequence_camera_back);
    if (root == 0) return;
    const float x = load_f32(rdram, root + 4), y = load_f32(rdram, root + 8), z = load_f32(rdram, root + 12);
    const uint16_t h = load_u16(rdram, root + 0x12);
    const double s = ce::sin_of(rdram, ctx, h), k = ce::cos_of(rdram, ctx, h);
    const float eye[3] = {static_cast<float>(x - 40.0 * s), y + 20.0f, static_cast<float>(z - 40.0 * k)};
    const float look[3] = {x, y + 17.0f, z};
    if (ce::approach(rdram, ctx, o, eye, look, load_f32(rdram, kBackFraction)) != 0) return;
    // Holding the view is optional: if there is no camera record, the player is still given back
    // and the scene goes on.
    if (const uint32_t slot = ce::camera_slot(rdram)) {
        const auto f = [&](uint32_t at) { return load_f32(rdram, slot + at); };
        const float now_eye[3] = {f(0x30), f(0x34), f(0x38)}, now_look[3] = {f(0x3C), f(0x40), f(0x44)};
        request(rdram, ctx, o, 0x8025DD18, 370, 2, now_eye, now_look, 35.0f);
    }
    call(rdram, ctx, fcv::player_request_action, 1, 0);  // a refusal is not repeated
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_wait_spot);
}

void flag_sequence_wait_spot(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The circles overlap, so there is no gap between them: a player at (-76, 0) is 12 from both
    // centres, within the radius of 15. The second test runs only if the first fails.
    if (!within(rdram, ctx, -76.0f, -12.0f, 15.0f) && !within(rdram, ctx, -76.0f, 12.0f, 15.0f)) return;
    ce::take_field(rdram, ctx);
    request(rdram, ctx, o, 0x8025DD50, 390, 0, {-109.0f, 17.5f, -0.5f}, {-36.5f, 14.0f, 2.0f}, 55.0f);
    call(rdram, ctx, gv::event_flag_set, kDoneFlag);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_place_player);
}

void flag_sequence_place_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::flag_sequence_place_player;
    if (const uint32_t root = am::player_root_state(rdram, kName, at)) {
        // Height is left as it is. Heading 2048 is a quarter turn, which faces +x, the same way
        // the camera set in wait_spot looks, from x = -109 toward -36.5.
        store_f32(rdram, root + 4, -76.0f);
        store_f32(rdram, root + 12, 0.0f);
        store_u16(rdram, root + 0x12, 2048);
    }
    show(rdram, o, 0, false, at);
    // With part 0 hidden and no shape, the object no longer shows or blocks anything where the
    // player now stands.
    store_u32(rdram, o + kShape, 0);
    call(rdram, ctx, gv::object_set_state, o, vram::flag_sequence_idle);
}

}  // namespace game::area_40
