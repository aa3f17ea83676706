// The flag-116 event of areas 20-29: the player at one of three points takes
// the field; an eight-part structure at (-300.0, -125.0, 378.0) with its two
// figures as children plays a fixed scene of camera moves and six player
// requests, hands the turn to the first figure and back on flag 115, cues
// the companion on flag 119, slides parts 3 and 4 apart, lifts the structure
// with the companion on it and gives the camera and the player back. Flag 116
// records the event; with it set the object stays idle. The camera moves and
// requests are rows in area_20_steps.h.
#include "game/area_20/area_20_steps.h"
#include "game/area_modules/area_kit.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_20.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_20 {
namespace gv = ::game::vram;
namespace fv = ::game::field_control::vram;
namespace am = ::game::area_modules;
namespace flag_116 {
using namespace steps::flag_116;
constexpr uint32_t kResourceRelease = 0x80126EAC;
constexpr uint32_t kFirstTemplate = 0x80252924, kCompanionTemplate = 0x80252938;
constexpr uint32_t kFigureWord = 0x8025A2A0, kCompanionWord = 0x8025A2A4;
constexpr uint32_t kSlide = 0x40, kLift = 0x44, kX = 0x94, kY = 0x98, kZ = 0x9C, kGrowth = 0xA0;
constexpr uint32_t kTriggers = 0x80258A78;  // three points x, z
constexpr uint32_t kPlainList = 0x8017AD28, kPart5List = 0xC02529E0;

double f64(uint8_t* rdram, uint32_t at) { return load_f64(rdram, at); }
float f(uint8_t* rdram, uint32_t o, uint32_t at) { return load_f32(rdram, o + at); }
uint32_t part(uint8_t* rdram, uint32_t o, uint32_t i, const char* name, uint32_t vram) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, name, vram);
}
void place(uint8_t* rdram, uint32_t c, float x, float y, float z, uint16_t heading) {
    store_f32(rdram, c + am::compact::x, x);
    store_f32(rdram, c + am::compact::y, y);
    store_f32(rdram, c + am::compact::z, z);
    store_u16(rdram, c + am::compact::heading, heading);
}
void unit_scale(uint8_t* rdram, uint32_t c) {
    for (uint32_t k = 0; k < 3; ++k) store_f32(rdram, c + 0x18 + 4 * k, 1.0f);
}
// The animation (kind, entry) of each part.
constexpr uint16_t kAnimation[8][2] = {{722, 0}, {724, 5}, {724, 6}, {649, 7}, {649, 8}, {724, 7}, {724, 0}, {724, 1}};
void next(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) {
    call(rdram, ctx, gv::object_set_state, o, state);
}
void clear_counter(uint8_t* rdram, uint32_t o) { store_u16(rdram, o + kSceneCounter, 0); }
}  // namespace flag_116
namespace f116 = flag_116;

// Once the kind's files are resident: idle when flag 116 is set, else the two
// figures, the base and growth, the eight parts, flags 115 and 119 cleared.
void func_80244C10_112AA50(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80244C10_112AA50";
    constexpr uint32_t kVram = vram::func_80244C10_112AA50;
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, f116::kResourceRelease) == 0) return;
    if (call(rdram, ctx, gv::event_flag_test, 116) != 0) return f116::next(rdram, ctx, o, vram::func_802453F0_112B230);
    store_u32(rdram, f116::kFigureWord, call(rdram, ctx, gv::object_create_child, o, f116::kFirstTemplate));
    store_u32(rdram, f116::kCompanionWord, call(rdram, ctx, gv::object_create_child, o, f116::kCompanionTemplate));
    store_f32(rdram, o + f116::kX, -300.0f);
    store_f32(rdram, o + f116::kY, -125.0f);
    store_f32(rdram, o + f116::kZ, 378.0f);
    store_f32(rdram, o + f116::kGrowth, load_f32(rdram, 0x80258A5C));
    am::template_parts(rdram, ctx, o, 0x80000C00, 5);
    am::template_parts(rdram, ctx, o, 0x80000600, 1);
    am::template_parts(rdram, ctx, o, 0x80000C00, 2);
    call(rdram, ctx, gv::object_gather_parts, o);
    const float x = f116::f(rdram, o, f116::kX), y = f116::f(rdram, o, f116::kY), z = f116::f(rdram, o, f116::kZ);
    for (uint32_t i = 0; i < 8; ++i) {
        call(rdram, ctx, gv::set_part_animation, o, i, f116::kAnimation[i][0], f116::kAnimation[i][1]);
        const uint32_t c = f116::part(rdram, o, i, kName, kVram);
        if (c == 0) continue;
        switch (i) {
            case 0:
            case 1:
            case 2:
            case 6:
            case 7:
                store_u32(rdram, c + 0x30, f116::kPlainList);
                f116::unit_scale(rdram, c);
                f116::place(rdram, c, i == 6 ? x + 2.0f : i == 7 ? x - 2.0f : x, y, z, i == 1 || i == 2 ? 4096 : 0);
                break;
            case 3:
            case 4:
                store_u32(rdram, c + 0x24, 19);
                store_u32(rdram, c + 0x30,
                          call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, am::kGatheredParts + 4 * i)));
                f116::unit_scale(rdram, c);
                f116::place(rdram, c, -300.0f, -125.0f, load_f32(rdram, i == 3 ? 0x80258A60 : 0x80258A64), 0);
                store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x400);
                am::take_environment_colour(rdram, c);
                break;
            default: {  // 5: the growing part
                store_u32(rdram, c + 0x24, load_u32(rdram, c + 0x24) | 0x100);
                store_u32(rdram, c + 0x30, f116::kPart5List);
                const float side = load_f32(rdram, 0x80258A68);
                store_f32(rdram, c + 0x18, side);
                store_f32(rdram, c + 0x20, side);
                store_f32(rdram, c + 0x1C,
                          static_cast<float>(static_cast<double>(f116::f(rdram, o, f116::kGrowth)) *
                                             f116::f64(rdram, 0x80258A70)));
                f116::place(rdram, c, x, y + 9.5f, z, 0);
                store_u16(rdram, c + 0x10, 0);
                store_u16(rdram, c + 0x14, 0);
                const uint8_t colour[4] = {0, 255, 255, 128};
                for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, c + 0x48 + k, colour[k]);
                break;
            }
        }
    }
    call(rdram, ctx, gv::event_flag_clear, 115);
    call(rdram, ctx, gv::event_flag_clear, 119);
    f116::next(rdram, ctx, o, vram::func_802453FC_112B23C);
}

// The trigger: the player within 20.0 of one of the three points, in order.
void func_802453FC_112B23C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    bool hit = false;
    for (uint32_t k = 0; k < 3 && !hit; ++k)
        hit = player_near(rdram, ctx, load_f32(rdram, f116::kTriggers + 8 * k), load_f32(rdram, f116::kTriggers + 8 * k + 4),
                          20.0f);
    if (!hit) return;
    take_field(rdram, ctx, 116);
    staged_view(rdram, ctx, o, f116::kC1);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    f116::clear_counter(rdram, o);
    f116::next(rdram, ctx, o, vram::func_80245588_112B3C8);
}

// Counted only while the player can take a request: the walk at 12, then on
// event code 4 the next request and view.
void func_80245588_112B3C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, fv::player_can_take_request) == 0) return;
    const uint16_t n = count_step(rdram, o);
    if (n < 12) return;
    if (n == 12) player_walk(rdram, ctx, f116::kP1);
    if (!event_code_4(rdram, ctx)) return;
    player_animation(rdram, ctx, f116::kP2);
    staged_view(rdram, ctx, o, f116::kC2);
    f116::clear_counter(rdram, o);
    call(rdram, ctx, gv::sound_play, 7);
    f116::next(rdram, ctx, o, vram::func_80245758_112B598);
}

// The player put in place on the first frame; at 50 a view, two sounds and
// the companion's first cue; from 110 the camera's travel until it arrives.
void func_80245758_112B598(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    if (n == 0)
        if (const uint32_t p = am::player_root_state(rdram, "func_80245758_112B598", vram::func_80245758_112B598)) {
            store_f32(rdram, p + 4, load_f32(rdram, 0x80258AC8));
            store_f32(rdram, p + 12, load_f32(rdram, 0x80258ACC));
            store_u16(rdram, p + 0x12, 4096);
        }
    if (n == 50) {
        staged_view(rdram, ctx, o, f116::kC3);
        call(rdram, ctx, gv::sound_play, 437);
        call(rdram, ctx, gv::sound_play_grouped, 124);
        call(rdram, ctx, gv::event_flag_set, 119);
    }
    if (n >= 110 && staged_view(rdram, ctx, o, f116::kC4) == 0) {
        f116::clear_counter(rdram, o);
        f116::next(rdram, ctx, o, vram::func_80245988_112B7C8);
    }
}

// 160 frames.
void func_80245988_112B7C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) != 160) return;
    f116::clear_counter(rdram, o);
    f116::next(rdram, ctx, o, vram::func_802459C8_112B808);
}

// The staged view travelled again every frame; at 30 the first figure's
// hand-over; at 180 a view, a request and sound 1639 (the counter left at 181).
void func_802459C8_112B808(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    staged_view(rdram, ctx, o, f116::kC5);
    if (n == 30) call(rdram, ctx, gv::event_flag_set, 115);
    if (n != 180) return;
    staged_view(rdram, ctx, o, f116::kC6);
    player_animation(rdram, ctx, f116::kP3);
    call(rdram, ctx, fv::field_event_code_take);
    call(rdram, ctx, gv::sound_play, 1639);
    f116::next(rdram, ctx, o, vram::func_80245BCC_112BA0C);
}

// On event code 4: a request and the companion sent to its closing blend.
void func_80245BCC_112BA0C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (event_code_4(rdram, ctx)) {
        player_animation(rdram, ctx, f116::kP4);
        const uint32_t companion = load_u32(rdram, f116::kCompanionWord);
        if (present_or_skip(companion, "func_80245BCC_112BA0C", vram::func_80245BCC_112BA0C, "the companion figure"))
            call(rdram, ctx, gv::object_set_state, companion, f116::kClosing);
        f116::clear_counter(rdram, o);
        f116::next(rdram, ctx, o, vram::func_80245C60_112BAA0);
    }
    call(rdram, ctx, vram::func_80246598_112C3D8, o, am::kGatheredParts);
}

// At 5 the companion's second cue; on event code 4 on.
void func_80245C60_112BAA0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) == 5) call(rdram, ctx, gv::event_flag_set, 119);
    if (event_code_4(rdram, ctx)) {
        f116::clear_counter(rdram, o);
        f116::next(rdram, ctx, o, vram::func_80245CE4_112BB24);
    }
    call(rdram, ctx, vram::func_80246598_112C3D8, o, am::kGatheredParts);
}

// Sounds at 20 and 32, a request at 5; event codes taken from 16 on.
void func_80245CE4_112BB24(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = load_u16(rdram, o + kSceneCounter);
    if (n == 20 || n == 32) call(rdram, ctx, gv::sound_play, 440);
    if (n == 5) player_animation(rdram, ctx, f116::kP5);
    store_u16(rdram, o + kSceneCounter, static_cast<uint16_t>(n + 1));
    if (n > 15 && event_code_4(rdram, ctx)) {
        staged_view(rdram, ctx, o, f116::kC7);
        f116::clear_counter(rdram, o);
        call(rdram, ctx, gv::sound_play, 437);
        f116::next(rdram, ctx, o, vram::func_80245E8C_112BCCC);
    }
    call(rdram, ctx, vram::func_80246598_112C3D8, o, am::kGatheredParts);
}

// At 30 the second hand-over and a request; from 90 on, the figure's answer
// on flag 115: a view and the slide's speed.
void func_80245E8C_112BCCC(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    if (n == 30) {
        call(rdram, ctx, gv::event_flag_set, 115);
        player_animation(rdram, ctx, f116::kP6);
    }
    if (n < 90 || call(rdram, ctx, gv::event_flag_test, 115) == 0) return;
    call(rdram, ctx, gv::event_flag_clear, 115);
    staged_view(rdram, ctx, o, f116::kC8);
    f116::clear_counter(rdram, o);
    store_f32(rdram, o + f116::kSlide, load_f32(rdram, 0x80258B4C));
    f116::next(rdram, ctx, o, vram::func_80246020_112BE60);
}

// From 15 on parts 3 and 4 slide apart as mirror images about x = 0, the
// speed scaled each frame (in double); below the module's limit the slide ends.
void func_80246020_112BE60(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_80246020_112BE60";
    const uint32_t o = arg0(ctx);
    const uint16_t n = count_step(rdram, o);
    if (n < 15) return;
    if (n == 15) call(rdram, ctx, gv::sound_play, 441);
    const uint32_t c3 = f116::part(rdram, o, 3, kName, vram::func_80246020_112BE60);
    const uint32_t c4 = f116::part(rdram, o, 4, kName, vram::func_80246020_112BE60);
    if (c3 != 0) {
        store_f32(rdram, c3 + am::compact::x, load_f32(rdram, c3 + am::compact::x) - f116::f(rdram, o, f116::kSlide));
        if (c4 != 0) store_f32(rdram, c4 + am::compact::x, -load_f32(rdram, c3 + am::compact::x));
    }
    const float speed =
        static_cast<float>(static_cast<double>(f116::f(rdram, o, f116::kSlide)) * f116::f64(rdram, 0x80258B50));
    store_f32(rdram, o + f116::kSlide, speed);
    if (!(f116::f64(rdram, 0x80258B58) > static_cast<double>(speed))) return;
    staged_view(rdram, ctx, o, f116::kC9);
    f116::clear_counter(rdram, o);
    store_f32(rdram, o + f116::kLift, load_f32(rdram, 0x80258B78));
    f116::next(rdram, ctx, o, vram::func_802461CC_112C00C);
}

// The camera orbits 11 units a frame; from 30 on the structure and the
// companion's first part rise by the vertical speed, which falls by 0.5 a
// frame; parts 6 and 7 draw apart. At 60 part 0 is hidden and the first
// figure takes flag 115.
void func_802461CC_112C00C(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "func_802461CC_112C00C";
    constexpr uint32_t kVram = vram::func_802461CC_112C00C;
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, fv::camera_orbit, o, 0, 0, 11);
    const uint16_t n = count_step(rdram, o);
    if (n < 30) return;
    if (n == 30) call(rdram, ctx, gv::sound_play, 442);
    const float lift = f116::f(rdram, o, f116::kLift);
    store_f32(rdram, o + f116::kY, f116::f(rdram, o, f116::kY) + lift);
    const uint32_t companion = load_u32(rdram, f116::kCompanionWord);
    if (present_or_skip(companion, kName, kVram, "the companion figure"))
        if (const uint32_t s = am::first_part_state(rdram, companion, kName, kVram))
            store_f32(rdram, s + 8, load_f32(rdram, s + 8) + lift);
    store_f32(rdram, o + f116::kLift, static_cast<float>(static_cast<double>(lift) - 0.5));
    const float y = f116::f(rdram, o, f116::kY);
    for (uint32_t i : {0u, 1u, 2u, 6u, 7u})
        if (const uint32_t c = f116::part(rdram, o, i, kName, kVram)) store_f32(rdram, c + am::compact::y, y);
    if (const uint32_t c = f116::part(rdram, o, 5, kName, kVram))
        store_f32(rdram, c + am::compact::y,
                  static_cast<float>(static_cast<double>(y) + 9.5 +
                                     f116::f64(rdram, 0x80258B88) * f116::f(rdram, o, f116::kGrowth)));
    const double apart = f116::f64(rdram, 0x80258B80);
    for (uint32_t i : {6u, 7u})
        if (const uint32_t c = f116::part(rdram, o, i, kName, kVram)) {
            const double x = load_f32(rdram, c + am::compact::x);
            store_f32(rdram, c + am::compact::x, static_cast<float>(i == 6 ? x - apart : x + apart));
        }
    if (n < 60) return;
    if (const uint32_t p0 = am::module_part(rdram, o, am::kGatheredParts, 0, kName, kVram)) store_u8(rdram, p0 + 0x22, 0);
    f116::clear_counter(rdram, o);
    call(rdram, ctx, gv::event_flag_set, 115);
    f116::next(rdram, ctx, o, vram::func_80246388_112C1C8);
}

// From the third frame on, the first figure's last signal (the flag left set).
void func_80246388_112C1C8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count_step(rdram, o) <= 1 || call(rdram, ctx, gv::event_flag_test, 115) == 0) return;
    f116::next(rdram, ctx, o, vram::func_802463EC_112C22C);
    call(rdram, ctx, gv::sound_play, 7);
}

// The camera eased back behind the player; there it is handed back with the
// field, and the object goes idle.
void func_802463EC_112C22C(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (camera_behind_player(rdram, ctx, o, 40.0, 0x80258B90, "func_802463EC_112C22C", vram::func_802463EC_112C22C) != 0)
        return;
    release_player(rdram, ctx, o, f116::kC10Site, f116::kC10Number, 49);
    f116::next(rdram, ctx, o, vram::func_802453F0_112B230);
}

// The growing part (part 5) each frame: height and scale y by the growth factor, 22 units of
// turn, the factor raised and held at 1.0 (all in double, stored as float).
void func_80246598_112C3D8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const double t = f116::f(rdram, o, f116::kGrowth);
    if (const uint32_t c = am::module_compact(rdram, o, arg1(ctx), 5, "func_80246598_112C3D8", vram::func_80246598_112C3D8)) {
        store_f32(rdram, c + am::compact::y,
                  static_cast<float>(static_cast<double>(f116::f(rdram, o, f116::kY)) + 9.5 +
                                     f116::f64(rdram, 0x80258B98) * t));
        store_u16(rdram, c + am::compact::heading, static_cast<uint16_t>((load_u16(rdram, c + am::compact::heading) + 22) & 0x1FFF));
        store_f32(rdram, c + 0x1C, static_cast<float>(f116::f64(rdram, 0x80258BA0) * t));
    }
    const double grown = t + f116::f64(rdram, 0x80258BA8);
    store_f32(rdram, o + f116::kGrowth, grown > 1.0 ? 1.0f : static_cast<float>(grown));
}

}  // namespace game::area_20
