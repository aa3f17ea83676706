// The three-part message event of areas 0-9: three green parts that wait for
// the turning gate's flag 2, step the player in, move the camera, slide part 2
// aside and, while parts 0 and 1 grow, spin and change colour, show four texts
// with the player answering between them; at the end the parts shrink, part 2
// returns, the player walks away, flag 3 is set, the parts are hidden and the
// area's light is animated for as long as the object lives.
#include "game/area_00/message_event.h"

#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_00 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace message_event {
constexpr uint32_t kSize = 0x90, kCountdown = 0x94, kPhase = 0x98;
constexpr uint32_t kPartsX = 0x80249ABC, kFirstZ = 0x80249AC0, kSetUpSize = 0x80249ACC, kPart2Z = 0x80249AD0;
constexpr uint32_t kStepInX = 0x80249AD4, kCameraX = 0x80249AE0, kEyeX = 0x80249AE4, kLookZ = 0x80249AE8;
constexpr uint32_t kCameraSite = 0x80249A54, kLightStep = 0x80249B20;
constexpr uint32_t kLight = 0x801BCB10, kSecondLight = 0x801BCB22;
// Compact-record fields of the three parts.
constexpr uint32_t kX = 0x04, kY = 0x08, kZ = 0x0C, kTilt = 0x10, kHeading = 0x12, kSizes = 0x18, kMode = 0x24,
                   kList = 0x30, kColour = 0x48;

uint32_t b(float f) { return std::bit_cast<uint32_t>(f); }
uint32_t part_of(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t at) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, at);
}
void add_f64(uint8_t* rdram, uint32_t at, double d) {
    store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) + d));
}
void add_u16(uint8_t* rdram, uint32_t at, int32_t d) {
    store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + d));
}

// The player's root position within the bound of (x, 332.0), the bound included.
bool player_near(uint8_t* rdram, float x, float bound, const char* name, uint32_t at) {
    const uint32_t s = am::player_root_state(rdram, name, at);
    if (s == 0) return false;
    const float dx = x - load_f32(rdram, s + 4), dz = 332.0f - load_f32(rdram, s + 12);
    return dx * dx + dz * dz <= bound;
}

// +0x98 lowered by d; the remainder of its integer part by 32, with the
// dividend's sign, is part 1's colour byte +0x4D.
void colour_step(uint8_t* rdram, uint32_t o, float d, const MessageTimed& row) {
    const float phase = load_f32(rdram, o + kPhase) - d;
    store_f32(rdram, o + kPhase, phase);
    if (const uint32_t c = part_of(rdram, o, 1, row.name, row.vram))
        store_u8(rdram, c + 0x4D, static_cast<uint8_t>(mips::trunc_w(phase) % 32));
}

// The compact records' colour and the common mode of the three parts.
void part_look(uint8_t* rdram, uint32_t o, uint32_t i, uint32_t list, uint32_t mode) {
    const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, "func_8024160C_1113F7C", vram::func_8024160C_1113F7C);
    if (p == 0) return;
    store_u32(rdram, p + kernel::part::priority, 0x80000600);
    const uint32_t c = load_u32(rdram, p + kernel::part::compact);
    store_u32(rdram, c + kMode, load_u32(rdram, c + kMode) | mode);
    store_u32(rdram, c + kList, list);
    store_u8(rdram, c + kColour, 0);
    store_u8(rdram, c + kColour + 1, 255);
    store_u8(rdram, c + kColour + 2, 0);
}
void place(uint8_t* rdram, uint32_t c, float x, float y, float z) {
    store_f32(rdram, c + kX, x);
    store_f32(rdram, c + kY, y);
    store_f32(rdram, c + kZ, z);
}
}  // namespace message_event
namespace me = message_event;

// Set-up: the three parts placed, coloured green, part 2 animated.
void func_8024160C_1113F7C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    for (int i = 0; i < 3; ++i) call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    const float x = load_f32(rdram, me::kPartsX);
    for (uint32_t i = 0; i < 3; ++i)
        call_args(rdram, ctx, gv::set_part_position_heading, {o, i, me::b(x), me::b(15.0f), load_u32(rdram, me::kFirstZ + 4 * i), 0});
    store_u32(rdram, o + am::obj::flags, load_u32(rdram, o + am::obj::flags) | 0x20);
    const float size = load_f32(rdram, me::kSetUpSize);
    me::part_look(rdram, o, 0, 0xC017B7A0, 0x100);
    me::part_look(rdram, o, 1, 0xC017B8A0, 0x4100);
    me::part_look(rdram, o, 2, 0xC017B850, 0x100);
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t c = me::part_of(rdram, o, i, "func_8024160C_1113F7C", vram::func_8024160C_1113F7C)) {
            if (i == 1) store_u8(rdram, c + 0x4C, 2);
            for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + me::kSizes + 4 * k, size);
            me::place(rdram, c, x, 23.0f, 340.0f);
            store_u16(rdram, c + me::kTilt, 0x1000);
        }
    if (const uint32_t c = me::part_of(rdram, o, 2, "func_8024160C_1113F7C", vram::func_8024160C_1113F7C)) {
        store_u8(rdram, c + me::kColour + 3, 48);
        me::place(rdram, c, x, 25.0f, load_f32(rdram, me::kPart2Z));
    }
    call(rdram, ctx, gv::set_part_animation, o, 2, 128, 5);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241948_11142B8);
}

// Waits for flag 2.
void func_80241948_11142B8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::event_flag_test, 2) != 0) call(rdram, ctx, gv::object_set_state, o, vram::func_80241984_11142F4);
}

// A countdown of 10 before the player steps in.
void func_80241984_11142F4(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, o + me::kCountdown, 10);
    call(rdram, ctx, gv::object_set_state, o, vram::func_802419B4_1114324);
}

// The other entry: the player within 20.0 of the step-in point steps in.
void func_80241A38_11143A8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!me::player_near(rdram, load_f32(rdram, me::kStepInX), 400.0f, "func_80241A38_11143A8", vram::func_80241A38_11143A8)) return;
    am::ScriptRequest r = message_rows::kStepIn;
    r.animation = 0x03480017;
    r.f08 = 3.0f;
    am::player_script(rdram, r);
    store_u16(rdram, o + me::kCountdown, 100);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241AF0_1114460);
}

// The player within 10.0 of the camera point: the camera moved at once onto
// the parts, asked each such frame until it answers 0.
void func_80241B88_11144F8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!me::player_near(rdram, load_f32(rdram, me::kCameraX), 100.0f, "func_80241B88_11144F8", vram::func_80241B88_11144F8)) return;
    const am::CameraRow row{me::kCameraSite, 582, 0, 1, 0.0f, {load_f32(rdram, me::kEyeX), 25.0f, 294.0f}, 0.0f,
                            {672.0f, 22.0f, load_f32(rdram, me::kLookZ)}, 0.0f, 35.0f, -1, -1};
    if (am::camera_request(rdram, ctx, o, row) != 0) return;
    store_u16(rdram, o + me::kCountdown, 18);
    if (const uint32_t c = me::part_of(rdram, o, 2, "func_80241B88_11144F8", vram::func_80241B88_11144F8))
        store_u16(rdram, c + me::kHeading, 0x1000);
    call(rdram, ctx, gv::sound_play_twin, 445);
    call(rdram, ctx, gv::object_set_state, o, vram::func_80241CC8_1114638);
}

void message_timed(uint8_t* rdram, vuderu_context* ctx, const MessageTimed* row) {
    const MessageTimed& r = *row;
    const uint32_t o = arg0(ctx);
    if (r.size != 0) me::add_f64(rdram, o + me::kSize, r.size * load_f64(rdram, r.size_at));
    for (uint32_t i = 0; i < 2 && (r.size != 0 || r.spin != 0); ++i) {
        const uint32_t c = me::part_of(rdram, o, i, r.name, r.vram);
        if (c == 0) continue;
        if (r.size != 0)
            for (uint32_t k = 0; k < 3; ++k) store_u32(rdram, c + me::kSizes + 4 * k, load_u32(rdram, o + me::kSize));
        me::add_u16(rdram, c + me::kHeading, r.spin);
        if (r.tilt) me::add_u16(rdram, c + me::kTilt, r.spin);
    }
    if (r.byte != 0)
        if (const uint32_t c = me::part_of(rdram, o, 1, r.name, r.vram))
            store_u8(rdram, c + r.byte, static_cast<uint8_t>(load_u8(rdram, c + r.byte) + r.byte_delta));
    if (r.colour != 0.0f) me::colour_step(rdram, o, r.colour, r);
    if (r.slide != 0)
        if (const uint32_t c = me::part_of(rdram, o, 2, r.name, r.vram)) me::add_f64(rdram, c + me::kZ, r.slide * load_f64(rdram, r.slide_at));
    if (!am::countdown_done(rdram, o + me::kCountdown)) return;
    if (r.request != nullptr) am::player_script(rdram, *r.request);
    if (r.message != 0) call(rdram, ctx, gv::message_start, r.message);
    if (r.count >= 0) store_u16(rdram, o + me::kCountdown, static_cast<uint16_t>(r.count));
    if (r.end != nullptr) r.end(rdram, ctx, o, r);
    call(rdram, ctx, gv::object_set_state, o, r.next);
}

void message_step(uint8_t* rdram, vuderu_context* ctx, const MessageStep* row) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::message_is_idle) == 0) return;
    if (row->text != 0) call(rdram, ctx, gv::message_start_if_idle, row->text);
    call(rdram, ctx, gv::sound_play_twin, row->sound);
    if (row->go) store_u16(rdram, am::script::kGo, 1);
    if (row->animation != 0) store_u32(rdram, am::script::kBlock + am::script::animation, row->animation);
    store_u16(rdram, o + me::kCountdown, static_cast<uint16_t>(row->count));
    call(rdram, ctx, gv::object_set_state, o, row->next);
}

// Part 2 at its me::place, parts 0 and 1 animated, the player's script goes on.
void message_slide_done(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const MessageTimed& r) {
    if (const uint32_t c = me::part_of(rdram, o, 2, r.name, r.vram)) store_f32(rdram, c + me::kZ, 342.0f);
    call(rdram, ctx, gv::set_part_animation, o, 0, 128, 6);
    call(rdram, ctx, gv::set_part_animation, o, 1, 128, 7);
    store_u16(rdram, am::script::kGo, 1);
}

// Parts 0 and 1 put at x = 0.0.
void message_shrink_done(uint8_t* rdram, vuderu_context*, uint32_t o, const MessageTimed& r) {
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t c = me::part_of(rdram, o, i, r.name, r.vram)) store_f32(rdram, c + me::kX, 0.0f);
}

// Flag 3, part 2 sent far away, the flag word cleared and the parts hidden.
void message_event_end(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const MessageTimed& r) {
    call(rdram, ctx, gv::event_flag_set, 3);
    if (const uint32_t c = me::part_of(rdram, o, 2, r.name, r.vram)) me::add_f64(rdram, c + me::kZ, 1000.0);
    call(rdram, ctx, gv::sound_play_twin, 455);
    store_u32(rdram, o + am::obj::flags, 0);
    for (uint32_t i = 0; i < 3; ++i)
        if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, r.name, r.vram))
            store_u8(rdram, p + kernel::part::visible, 0);
}

// The area's light, for good: the phase advanced by the data's step, the
// colour block's bytes from its sine and cosine.
void func_802425F4_1114F64(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float theta = static_cast<float>(static_cast<double>(load_f32(rdram, o + me::kSize)) + load_f64(rdram, me::kLightStep));
    store_f32(rdram, o + me::kSize, theta);
    const auto wrapped = [&] { return am::float_call(rdram, ctx, gv::float_wrap, theta); };
    float s = am::float_call(rdram, ctx, gv::float_sin, wrapped());
    store_u8(rdram, me::kLight + 8, 40);
    store_u8(rdram, me::kLight + 6, static_cast<uint8_t>(mips::trunc_w(40.0f * s + 40.0f)));
    const float c = am::float_call(rdram, ctx, gv::float_cos, wrapped());
    store_u8(rdram, me::kSecondLight, 80);
    store_u8(rdram, me::kSecondLight + 1, 0);
    store_u8(rdram, me::kSecondLight + 2, 0);
    store_u8(rdram, me::kLight + 7, static_cast<uint8_t>(mips::trunc_w(40.0f * c + 40.0f)));
    s = am::float_call(rdram, ctx, gv::float_sin, wrapped());
    store_u8(rdram, me::kLight, static_cast<uint8_t>(mips::trunc_uw_negative_max(40.0f * s) + 150));
    constexpr uint8_t kRest[5] = {128, 128, 255, 0, 0};
    for (uint32_t i = 0; i < 5; ++i) store_u8(rdram, me::kLight + 1 + i, kRest[i]);
}

}  // namespace game::area_00
