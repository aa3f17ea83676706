// Code file 21's pulsing glow (its part fading in and out over 62 frames while
// the area's first environment colour swings between (205, 51, 2) and
// (40, 40, 40)), the area light on flag 425, and the sink step the sinking
// piece and the variant-3 glows share.
#include "game/area_80/lift.h"
#include "game/area_modules/area_kit.h"
#include "game/area_modules/scenery_setup.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_80.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_80 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Drives three effects. The glow alternates between a rise and a fall state, both running
// glow_frame, which steps the part's alpha and the shared bytes at kGlowColour and tells when the
// object's count has run out; the state then writes the exact end colour, sets the count to 30 and
// hands over to the other. The sinking piece runs the same sink step that glow_frame uses for
// variant 3. The area light has bytes of its own and follows flag 425 on and off through two
// states.
constexpr uint32_t kGlowColour = 0x801BCB10, kLightBytes = 0x801BCB19;
constexpr uint32_t kRiseStill = 0x80257138, kFallStill = 0x80257140;
constexpr uint16_t kSinkFlag = 429, kLightFlag = 425;

// The sum is cut to a byte and so wraps: 2 - 5 gives 253. Callers that need a limit apply it
// afterwards.
void add_byte(uint8_t* rdram, uint32_t at, int d) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + d)); }

// The sink step: while flag 429 is set, toward (200.0, -1200.0, -741.0) at
// 1.0, the part turning 5 a frame while under way.
void sink_step(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t at) {
    if (call(rdram, ctx, gv::event_flag_test, kSinkFlag) == 0) return;
    // The coordinates are passed as raw float bits; 200.0 goes in as 0x43480000.
    const uint32_t r = call_args(rdram, ctx, gv::object_move_toward_point,
                                 {o, f32_bits(200.0f), f32_bits(-1200.0f), f32_bits(-741.0f), f32_bits(1.0f)});
    if (r == 0) return;
    if (const uint32_t c = am::scenery_compact(rdram, o, name, at)) store_u16(rdram, c + 0x10, static_cast<uint16_t>(load_u16(rdram, c + 0x10) + 5));
}

// The glow's shared frame: the sink for variant 3; the environment step
// unless the placement's x is the state's still x or 0.5; the alpha; true
// once the count has run out.
bool glow_frame(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t still, bool rising, const char* name,
                uint32_t at) {
    const uint32_t rec = load_u32(rdram, o + am::obj::placement);
    if (load_u8(rdram, rec + 0x10) == 3) sink_step(rdram, ctx, o, name, at);
    // The placement holds x as a signed number of tenths, so 5 gives 0.5. The quotient is compared
    // for equality with a module double, so the division has to stay in double precision.
    const double x = static_cast<int16_t>(load_u16(rdram, rec + 6)) / 10.0;
    if (x != load_f64(rdram, still) && x != 0.5) {
        if (rising) {
            // With one glow stepping the colour from (40, 40, 40), red needs 33 steps of 5 to
            // reach 205, green 11 and blue 19. Green and blue then sit at their limits, while red
            // is still short when a count of 30 ends and glow_colour makes the last jump.
            add_byte(rdram, kGlowColour, 5);
            add_byte(rdram, kGlowColour + 1, 1);
            add_byte(rdram, kGlowColour + 2, -2);
            if (load_u8(rdram, kGlowColour) >= 205) store_u8(rdram, kGlowColour, 205);
            if (load_u8(rdram, kGlowColour + 1) > 50) store_u8(rdram, kGlowColour + 1, 51);
            if (load_u8(rdram, kGlowColour + 2) < 3) store_u8(rdram, kGlowColour + 2, 2);
        } else {
            add_byte(rdram, kGlowColour, -5);
            add_byte(rdram, kGlowColour + 1, -1);
            add_byte(rdram, kGlowColour + 2, 2);
            if (load_u8(rdram, kGlowColour) < 41) store_u8(rdram, kGlowColour, 40);
            if (load_u8(rdram, kGlowColour + 1) < 41) store_u8(rdram, kGlowColour + 1, 40);
            if (load_u8(rdram, kGlowColour + 2) > 39) store_u8(rdram, kGlowColour + 2, 40);
        }
    }
    // The alpha has no limit and would wrap. It comes back to its start only because rise and fall
    // take equally many steps, so the two counts of 30 must change together.
    if (const uint32_t c = am::scenery_compact(rdram, o, name, at)) add_byte(rdram, c + 0x4B, rising ? 8 : -8);
    // Counted last, so the frame that ends a half still gets its colour and alpha step.
    return am::countdown_done(rdram, o + kCountdown);
}
void glow_colour(uint8_t* rdram, uint8_t r, uint8_t g, uint8_t b) {
    store_u8(rdram, kGlowColour, r);
    store_u8(rdram, kGlowColour + 1, g);
    store_u8(rdram, kGlowColour + 2, b);
}
}  // namespace

void file21_sinker_sink(uint8_t* rdram, vuderu_context* ctx) {
    sink_step(rdram, ctx, arg0(ctx), "file21_sinker_sink", vram::file21_sinker_sink);
}

void file21_pulse_glow_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!glow_frame(rdram, ctx, o, kRiseStill, true, "file21_pulse_glow_rise", vram::file21_pulse_glow_rise)) return;
    // Written whatever the placement's x is, so even a glow that skips the environment step sets
    // the shared colour here.
    glow_colour(rdram, 205, 51, 2);
    store_u16(rdram, o + kCountdown, 30);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_pulse_glow_fall);
}

void file21_pulse_glow_fall(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!glow_frame(rdram, ctx, o, kFallStill, false, "file21_pulse_glow_fall", vram::file21_pulse_glow_fall)) return;
    store_u16(rdram, o + kCountdown, 30);
    glow_colour(rdram, 40, 40, 40);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_pulse_glow_rise);
}

void file21_area_light_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_set_freezable, o);
    if (call(rdram, ctx, gv::event_flag_test, kLightFlag) == 0) return;
    const uint8_t bytes[6] = {0, 0, 0, 224, 192, 0};
    // The first three bytes start from 0 and the next three become (224, 192, 0); the hold state
    // writes only to the first three.
    for (uint32_t i = 0; i < 6; ++i) store_u8(rdram, kLightBytes + i, bytes[i]);
    call(rdram, ctx, gv::object_set_state, o, vram::file21_area_light_hold);
}

void file21_area_light_hold(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    add_byte(rdram, kLightBytes + 1, 8);
    // 247 is the largest value that takes another 8 without wrapping, since 247 + 8 = 255. The
    // byte climbs 8, 16 and so on to 240, reaches 247 on the 31st frame and holds there.
    if (load_u8(rdram, kLightBytes + 1) >= 247) store_u8(rdram, kLightBytes + 1, 247);
    if (call(rdram, ctx, gv::event_flag_test, kLightFlag) != 0) return;
    // Comes after the climb step, whose result is overwritten on this frame. The next state is
    // idle, not the wait.
    store_u8(rdram, kLightBytes, 80);
    store_u8(rdram, kLightBytes + 1, 70);
    store_u8(rdram, kLightBytes + 2, 90);
    call(rdram, ctx, gv::object_set_state, o, vram::state_idle_80245674);
}

}  // namespace game::area_80
