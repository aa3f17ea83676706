// The warp device of areas 40-49: a ten-part object that animates its parts
// until flag 312, pulses the game state's colours until flag 317 (set by the
// hovering object's finale), then shakes the camera and rumbles while the
// player is driven through two actions, raises its glow, lowers the camera
// and asks for the change to area 41.
#include "game/area_40/creature_event.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/area_40.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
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

namespace warp {
// Builds a ten-part object and takes it through a chain of states: waiting for a flag, pulsing
// colours, shaking the camera, raising a glow and lowering the camera until the area change is
// requested. All but the last also run warp_device_animate, which moves the parts. The counter at
// +0x90 is shared: each state sets it back to 0 before handing over, so the frame numbers tested
// in a state count from its own start. The glow state also leaves the camera height in the game
// state for the last state to lower.
constexpr uint32_t kCounter = 0x90, kDown = 0x92, kStep = 0x94, kPhase = 0x96, kShake = 0x98, kShape = 0x74;
constexpr uint32_t kAnchor = 0x8025DE20;  // the first child, followed by the effect models
constexpr uint32_t kShrinkBelow = 0x8025DCC0, kShrinkFactor = 0x8025DCC8;  // doubles
constexpr uint16_t kLit = 311, kOpen = 312, kGo = 317;
constexpr uint16_t kNextArea = 41, kChangeType = 9;
using C = Colour;
using S = Shown;
// The routines below address parts by row number, so the order matters: 4 is the one that shrinks,
// 5 and 1 are hidden along the way, 6 swings and then fades, and 9 is the glow, hidden until the
// shaking ends.
constexpr EventPart kParts[10] = {
    {.priority = 0x80000900, .kind = 0x303, .entry = 0, .render = 0x400, .list = 0x8017AF90, .c2 = C::env},
    {.priority = 0x80000900, .kind = 0x302, .entry = 31, .render = 0x400, .list = 0x8017AF90, .c2 = C::env},
    {.priority = 0x80000900, .kind = 0x303, .entry = 1, .render = 0x400, .list = 0x8017AF90, .c2 = C::env},
    {.priority = 0x80000900, .kind = 0x303, .entry = 3, .render = 0x400, .list = 0x8017AF90, .c2 = C::env},
    {.priority = 0x80000900, .kind = 0x302, .entry = 33, .render = 0x400, .list = 0x8017AF90, .position_mask = 7,
     .position = {0.0f, 38.0f, 0.0f}, .c2 = C::env},
    {.priority = 0x80000600, .kind = 0x302, .entry = 34, .render = 0x100, .list = 0x8017B5A8, .c1 = C::all,
     .colour1 = {255, 255, 255, 76}},
    {.priority = 0x80000600, .kind = 0x302, .entry = 35, .render = 0x4100, .list = 0x80259770, .asset_kind = 0x302,
     .asset_entry = 36, .c1 = C::all, .colour1 = {0, 255, 125, 8}, .c2 = C::all, .colour2 = {0, 0, 255, 255}},
    {.priority = 0x80000600, .kind = 0x302, .entry = 37, .render = 0x4100, .list = 0x80259770, .asset_kind = 0x302,
     .asset_entry = 38, .c1 = C::all, .colour1 = {255, 120, 0, 76}, .c2 = C::all, .colour2 = {0, 0, 255, 255},
     .visible = S::hidden},
    {.priority = 0x80000900, .kind = 0x303, .entry = 4, .render = 0x4000, .list = 0x80259828, .asset_kind = 0x2F8,
     .asset_entry = 15, .c2 = C::all, .colour2 = {0, 0, 255, 255}},
    {.priority = 0x80000300, .kind = 0x304, .entry = 0, .render = 0x4100, .list = 0x80259770, .asset_kind = 0x2F8,
     .asset_entry = 18, .c1 = C::all, .colour1 = {255, 255, 255, 0}, .c2 = C::all, .colour2 = {0, 0, 255, 255},
     .visible = S::hidden},
};
constexpr char kName[] = "warp device";
}  // namespace warp

namespace {
// Gives the part's compact, which holds its angles and colour bytes; show and visible go to the
// part record instead, where the visible byte lies.
uint32_t part_of(uint8_t* rdram, uint32_t o, uint32_t i, uint32_t routine) {
    return am::module_compact(rdram, o, am::kGatheredParts, i, warp::kName, routine);
}
void show(uint8_t* rdram, uint32_t o, uint32_t i, bool shown, uint32_t routine) {
    if (const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, warp::kName, routine))
        store_u8(rdram, p + kernel::part::visible, shown ? 1 : 0);
}
// A part that cannot be found counts as hidden, so callers need no separate test.
bool visible(uint8_t* rdram, uint32_t o, uint32_t i, uint32_t routine) {
    const uint32_t p = am::module_part(rdram, o, am::kGatheredParts, i, warp::kName, routine);
    return p != 0 && load_u8(rdram, p + kernel::part::visible) != 0;
}
// One turn is 0x2000 units and the mask handles both directions: from 0 a step of -68 gives 8124.
void turn(uint8_t* rdram, uint32_t c, int step) {
    store_u16(rdram, c + 0x12, static_cast<uint16_t>((load_u16(rdram, c + 0x12) + step) & 0x1FFF));
}
// The sum wraps at 256, so a caller that wants a limit has to test the byte itself.
void add_byte(uint8_t* rdram, uint32_t at, int step) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + step)); }
void animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    call(rdram, ctx, vram::warp_device_animate, o, am::kGatheredParts);
}
// Returns the value from before the increment, so the first call in a state sees 0. The stored
// word is already one ahead, which is why a state that hands over must write 0 itself.
uint16_t count(uint8_t* rdram, uint32_t o) {
    const uint16_t c = load_u16(rdram, o + warp::kCounter);
    store_u16(rdram, o + warp::kCounter, static_cast<uint16_t>(c + 1));
    return c;
}
void view(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t text, uint16_t number, const float (&eye)[3],
          const float (&look)[3]) {
    const am::CameraRow row{text, number, 0, 1, 0.0f, {eye[0], eye[1], eye[2]}, 0.0f, {look[0], look[1], look[2]},
                            0.0f, 55.0f, -1, -1};
    am::camera_request(rdram, ctx, o, row);  // refused: asked again by the next frame's call only
}
void rumble(uint8_t* rdram, vuderu_context* ctx, uint32_t pattern, uint32_t frames) {
    call(rdram, ctx, gv::rumble_start, 0, pattern, frames);
}
}  // namespace

void warp_device_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The request comes before anything is created and the state is left unchanged on failure, so
    // a repeated try cannot build the parts twice.
    if (call(rdram, ctx, gv::request_kind_resources, o, gv::release_kind_actor) == 0) return;  // again next frame
    ce::build_parts(rdram, ctx, o, warp::kParts, 10, warp::kName, vram::warp_device_init);
    store_u16(rdram, o + warp::kCounter, 0);
    store_u16(rdram, o + warp::kDown, 0);
    store_u16(rdram, o + warp::kPhase, 0);
    store_u16(rdram, o + warp::kStep, 2);
    // The whole flags word is replaced here, not added to.
    store_u32(rdram, o + am::obj::flags, 0x800);
    store_u32(rdram, o + warp::kShape, call(rdram, ctx, gv::kind_entry_pointer, 0x303, 2));
    store_u32(rdram, warp::kAnchor, call(rdram, ctx, gv::object_create_child, o, 0x802596E4));
    call(rdram, ctx, gv::object_create_child, o, 0x8025970C);
    call(rdram, ctx, gv::object_set_freezable, o);
    call(rdram, ctx, gv::object_set_state, o, vram::warp_device_wait_flag);
}

void warp_device_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::warp_device_animate;
    if (const uint32_t c = part_of(rdram, o, 4, at)) {
        turn(rdram, c, 91);
        const double below = load_f64(rdram, warp::kShrinkBelow);
        // Once flag 312 is set, the float at +0x1C is multiplied by the factor on each call until
        // it drops below the limit. The part is hidden on the call where that happens, and the
        // same test then keeps the value from being scaled further.
        if (ce::flag(rdram, ctx, warp::kOpen) && !(load_f32(rdram, c + 0x1C) < below)) {
            const float s = static_cast<float>(load_f32(rdram, c + 0x1C) * load_f64(rdram, warp::kShrinkFactor));
            store_f32(rdram, c + 0x1C, s);
            if (s < below) show(rdram, o, 4, false, at);
        }
    }
    if (const uint32_t c = part_of(rdram, o, 5, at)) turn(rdram, c, 91);
    if (const uint32_t c = part_of(rdram, o, 6, at)) {
        add_byte(rdram, c + 0x4D, 1);
        if (ce::flag(rdram, ctx, warp::kLit)) {
            // The step is kept as a halfword and must be read as signed, since it is negative for
            // half of the swing.
            const int16_t step = static_cast<int16_t>(load_u16(rdram, o + warp::kStep));
            add_byte(rdram, c + 0x4B, step);
            const uint8_t alpha = load_u8(rdram, c + 0x4B);
            // From its starting 8 the byte climbs by 2 to 240, where the step turns to -2, and
            // falls back to 8, where it turns again. Storing the step on the object carries the
            // direction from call to call.
            if (alpha >= 240 || alpha < 9) store_u16(rdram, o + warp::kStep, static_cast<uint16_t>(-step));
        }
    }
    if (const uint32_t c = part_of(rdram, o, 7, at)) turn(rdram, c, -68);
    if (const uint32_t c = part_of(rdram, o, 8, at))
        call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, 0x2F8, (load_u16(rdram, o + warp::kCounter) % 90) % 2 != 0 ? 14 : 15);
    if (const uint32_t c = part_of(rdram, o, 9, at)) add_byte(rdram, c + 0x4C, 1), add_byte(rdram, c + 0x4D, 1);
}

void warp_device_wait_flag(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The parts are moved before the flag is tested, so the call that leaves this state still
    // animates them.
    animate(rdram, ctx, o);
    if (!ce::flag(rdram, ctx, warp::kOpen)) return;
    show(rdram, o, 5, false, vram::warp_device_wait_flag);
    call(rdram, ctx, gv::object_create_child, o, 0x80259720);
    store_u16(rdram, o + warp::kCounter, 0);
    store_u16(rdram, o + warp::kDown, 0);
    call(rdram, ctx, field::vram::field_display_flag_clear);
    call(rdram, ctx, gv::sound_play, 8);
    call(rdram, ctx, gv::object_set_state, o, vram::warp_device_pulse);
}

void warp_device_pulse(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), at = vram::warp_device_pulse;
    animate(rdram, ctx, o);
    const uint32_t c = load_u16(rdram, o + warp::kCounter);
    const uint32_t b = gs::at(gs::colour_source_b), a = gs::at(gs::colour_source_a);
    const uint32_t rate[3] = {300, 350, 400};
    // Each colour byte follows its own sine, repeating after about 27, 23 and 20 calls. The range
    // is 1 to 255, so the byte cannot wrap, and at count 0 all three are 128. A wrap of the
    // counter causes no jump, because 65536 is a multiple of 0x2000.
    for (uint32_t i = 0; i < 3; ++i)
        store_u8(rdram, b + i, static_cast<uint8_t>(mips::trunc_w(128.0f + 127.0f * ce::sin_of(rdram, ctx, (c * rate[i]) & 0x1FFF))));
    for (uint32_t i = 0; i < 3; ++i) store_u8(rdram, a + i, 255);
    if (c == 2) show(rdram, o, 1, false, at);
    if (visible(rdram, o, 6, at))
        if (const uint32_t p6 = part_of(rdram, o, 6, at)) {
            // This comes on top of the swing in warp_device_animate: with flag 311 set, the byte
            // has already moved by 2 up or down in this call, for a net change of -2 or -6.
            add_byte(rdram, p6 + 0x4B, -4);
            if (load_u8(rdram, p6 + 0x4B) < 4) show(rdram, o, 6, false, at);
        }
    if (ce::flag(rdram, ctx, warp::kGo)) {
        store_u16(rdram, o + warp::kCounter, 0);
        store_u32(rdram, o + am::obj::flags, 0xC00);
        call(rdram, ctx, gv::object_set_state, o, vram::warp_device_quake);
        // Without this return the store below would put c + 1 over the 0 just written, and the
        // next state would start late.
        return;
    }
    store_u16(rdram, o + warp::kCounter, static_cast<uint16_t>(c + 1));
    store_u16(rdram, o + warp::kDown, static_cast<uint16_t>(load_u16(rdram, o + warp::kDown) - 1));
}

void warp_device_quake(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    animate(rdram, ctx, o);
    // The first 60 calls only animate the parts, a pause before the sound, the rumble and the
    // player's actions.
    if (c < 60) return;
    if (c == 60) {
        call(rdram, ctx, gv::sound_play, 403);
        rumble(rdram, ctx, 1, 60);
        call(rdram, ctx, fcv::player_request_action, 0, 0);
    } else if (c == 61) {
        am::request_action(rdram, ctx, {5, 0x1000, 0x0410002C, 5.0f, true, 10});
    } else if (call(rdram, ctx, fcv::player_action_get) == 0) {
        am::request_action(rdram, ctx, {4, 0x1100, 0x04100026, 3.0f, false, 0});
    }
    // Odd and even calls ask for two views whose eye and target heights differ by one unit, 19
    // against 20 and 9 against 10, which makes the picture shake.
    const bool odd = (c & 1) != 0;
    view(rdram, ctx, o, odd ? 0x8025D89C : 0x8025D860, odd ? 869 : 864, {-60.0f, odd ? 19.0f : 20.0f, 17.0f},
         {-83.0f, odd ? 9.0f : 10.0f, -6.0f});
    store_u16(rdram, o + warp::kShake, static_cast<uint16_t>(-static_cast<int16_t>(load_u16(rdram, o + warp::kShake))));
    if (c < 120) return;
    // At count 120 the even view has just been requested as well; this one follows it, so it is
    // the last request of the state.
    view(rdram, ctx, o, 0x8025D8D8, 878, {120.0f, 166.0f, 174.0f}, {-35.0f, -9.0f, -39.0f});
    store_u16(rdram, o + warp::kCounter, 0);
    // The glow's fourth colour byte starts at 0 in the table, so showing the part here leaves the
    // next state to raise it.
    show(rdram, o, 9, true, vram::warp_device_quake);
    rumble(rdram, ctx, 0, 30);
    call(rdram, ctx, gv::object_set_state, o, vram::warp_device_glow);
}

void warp_device_glow(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    animate(rdram, ctx, o);
    if (c <= 14) return;
    if (c == 15) call(rdram, ctx, gv::sound_play, 402);
    // From 0 the byte rises by 2 a call to 76, reached after 38 calls at count 52, and then holds
    // until the state ends at 90.
    if (const uint32_t p9 = part_of(rdram, o, 9, vram::warp_device_glow))
        if (load_u8(rdram, p9 + 0x4B) <= 75) add_byte(rdram, p9 + 0x4B, 2);
    if (c < 90) return;
    store_u16(rdram, o + warp::kCounter, 0);
    // The same eye height as in the view requested at the end of the shaking, so the descent
    // starts from there without a jump.
    store_f32(rdram, gs::at(gs::circle_eye) + 4, 166.0f);
    rumble(rdram, ctx, 5, 15);
    call(rdram, ctx, gv::object_set_state, o, vram::warp_device_depart);
}

void warp_device_depart(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    const uint32_t height = gs::at(gs::circle_eye) + 4;
    float y = load_f32(rdram, height);
    // Thirty calls at -23 and then 120 at -5 take the height from 166 to -524 and on to -1124,
    // provided nothing else writes it; from count 150 it stays put.
    if (c < 30)
        y += -23.0f;
    else if (c < 150)
        y += -5.0f;
    store_f32(rdram, height, y);
    // Only the eye's height changes between calls; the target is fixed, so the view tilts as the
    // eye descends.
    view(rdram, ctx, o, 0x8025D914, 935, {120.0f, y, 174.0f}, {-35.0f, -9.0f, -39.0f});
    if (c != 150) return;
    store_u8(rdram, gs::at(gs::change_cleared), 0);
    // The area number is stored in the game state before the call that asks for the change, and
    // the same number is passed along with it.
    store_u16(rdram, gs::at(gs::area_number), warp::kNextArea);
    // A refused change is not asked for again; the camera request goes on.
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {warp::kChangeType, warp::kNextArea, 1, 1, 1});
}

}  // namespace game::area_40
