// The collapse scenes' timelines: one form over each scene's clock events,
// colour windows, emitters, rumbles, camera windows and end.
#include "game/area_90/collapse.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_90::collapse {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Plays one tick of a collapse scene per call, driven by the scene's u16 clock. The tick reads the
// clock once, lets a matching event start piece timers, then steps the pieces, sets the
// environment colour, emits particles, rumbles and aims the camera, all with that same value, and
// finally advances the clock. At the end tick it also writes game state and requests the next
// area. It relies on the set-up having cleared the timers and saved the colours in the shared work
// area.
constexpr uint16_t bit(uint32_t piece) { return static_cast<uint16_t>(1u << piece); }
// The largest u16, so a window ending here never closes.
constexpr uint32_t kForever = 0xFFFF;

// A piece started at tick T has timer 1 in that same tick. Piece 3, started at 300, jitters from
// 320 and falls from 460, when its timer reaches 161.
constexpr ClockEvent kEventsA[] = {{90, 624, 0}, {300, 0, bit(3)}, {320, 0, bit(0)}, {360, 0, bit(2) | bit(1)}};
constexpr ColourWindow kColoursA[] = {{150, kForever, Colour::kApproachByFlash}};
constexpr Rumble kRumblesA[] = {{90, 0, 60}, {150, 3, 90}, {240, 1, 60}};
constexpr PulseWindow kPulsesA[] = {{300, kForever}};
constexpr Value f(float v) { return {0, v}; }
constexpr Value m(uint32_t at) { return {at, 0.0f}; }
constexpr CameraWindow kCamerasA[] = {
    {301, {m(0x802526B8), f(-652.0f), f(114.0f)}, {f(195.0f), m(0x802526A8), f(-100.0f)}, 3.0f, false, true},
    {151, {m(0x802526B8), f(-652.0f), f(114.0f)}, {f(195.0f), m(0x802526AC), f(-100.0f)}, 2.0f, false, true},
    {91, {m(0x802526B8), f(-652.0f), f(114.0f)}, {f(195.0f), m(0x802526B0), f(-100.0f)}, 1.0f, false, true},
    {0, {m(0x802526B8), f(-652.0f), f(114.0f)}, {f(195.0f), m(0x802526B4), f(-100.0f)}, 0.0f, false, false},
};

// With scene B's limit of 81 a piece falls 80 ticks after its start: pieces 6 and 5, started at
// 840 and 880, fall from 920 and 960, the ticks that play sound 627.
constexpr ClockEvent kEventsB[] = {{90, 625, 0},          {150, 626, 0},    {190, 0, bit(2)},  {300, 0, bit(3)},
                                   {310, 0, bit(9)},      {320, 626, 0},    {340, 0, bit(0) | bit(7)},
                                   {448, 626, 0},         {530, 0, bit(1) | bit(8)},         {570, 0, bit(4)},
                                   {650, 0, bit(10)},     {840, 0, bit(6)}, {880, 0, bit(5)},  {920, 627, 0},
                                   {960, 627, 0}};
// The windows cover the clock without gaps. Tick 500 leaves the red set at 499 in place, and from
// 501 the colour eases instead of jumping.
constexpr ColourWindow kColoursB[] = {{0, 150, Colour::kSetSaved},     {151, 239, Colour::kSetRed},
                                      {240, 300, Colour::kSetSaved},   {301, 499, Colour::kSetByBit40},
                                      {500, 500, Colour::kNone},       {501, kForever, Colour::kApproachByFlash}};
constexpr Rumble kRumblesB[] = {{90, 0, 60}, {150, 3, 90}, {250, 1, 50}, {300, 3, 200},
                                {500, 1, 30}, {830, 0, 50}, {880, 1, 20}, {900, 2, 60}};
constexpr PulseWindow kPulsesB[] = {{530, 829}, {960, kForever}};
// Rows are ordered latest first because the search takes the first one already begun; the row from
// 0 makes sure one is found.
constexpr CameraWindow kCamerasB[] = {
    {831, {f(-78.0f), m(0x80252870), m(0x80252878)}, {f(-24.0f), m(0x80252874), f(262.0f)}, 3.0f, false, true},
    {501, {m(0x80252884), m(0x8025287C), f(320.0f)}, {f(-160.0f), m(0x80252880), f(-124.0f)}, 3.0f, false, true},
    {301, {m(0x80252888), f(-736.0f), f(-106.0f)}, {f(-141.0f), m(0x8025288C), f(-196.0f)}, 3.0f, false, true},
    {151, {m(0x80252888), f(-736.0f), f(-106.0f)}, {f(-141.0f), m(0x80252890), f(-196.0f)}, 2.0f, false, true},
    {91, {m(0x80252888), f(-736.0f), f(-106.0f)}, {f(-141.0f), m(0x80252894), f(-196.0f)}, 0.0f, true, true},
    {0, {m(0x80252888), f(-736.0f), f(-106.0f)}, {f(-141.0f), m(0x80252898), f(-196.0f)}, 0.0f, false, false},
};

float read(uint8_t* rdram, const Value& v) { return v.at != 0 ? load_f32(rdram, v.at) : v.v; }

// The first matching window decides and the search ends; where no window matches, as before tick
// 150 in scene A, the colour is left alone.
void colour(uint8_t* rdram, vuderu_context* ctx, const Timeline& tl, uint16_t t) {
    uint8_t saved[3];
    saved_colour(rdram, *tl.work, saved);
    for (const ColourWindow& w : tl.colours) {
        if (t < w.from || t > w.to) continue;
        switch (w.rule) {
        case Colour::kNone: break;
        case Colour::kSetSaved: colour_set(rdram, saved); break;
        case Colour::kSetRed: colour_set(rdram, kRed); break;
        case Colour::kSetByBit40: colour_set(rdram, (t & 0x40) != 0 ? kRed : saved); break;
        case Colour::kApproachByFlash: colour_approach(rdram, flash(rdram, ctx, t) ? kRed : saved); break;
        }
        return;
    }
}

// A rumble listed for exactly this tick takes precedence over a pulse window.
void rumble(uint8_t* rdram, vuderu_context* ctx, const Timeline& tl, uint16_t t) {
    for (const Rumble& r : tl.rumbles)
        if (r.t == t) {
            call(rdram, ctx, gv::rumble_start, 0, r.strength, r.frames);
            return;
        }
    for (const PulseWindow& p : tl.pulses)
        if (t >= p.from && t <= p.to) {
            // Inside a pulse window the rumble is requested anew on each tick, with strength 7 or
            // 0 by the pattern.
            call(rdram, ctx, gv::rumble_start, 0, pulse(rdram, ctx, t) ? 7 : 0, 10);
            return;
        }
}

void shot(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const Timeline& tl, uint16_t t, uint16_t step) {
    for (const CameraWindow& w : tl.cameras) {
        if (t < w.from) continue;
        float eye[3], look[3];
        for (uint32_t k = 0; k < 3; ++k) eye[k] = read(rdram, w.eye[k]), look[k] = read(rdram, w.look[k]);
        if (w.shaken) {
            // The ramp grows from 1/60 at tick 91 to 1.0 at tick 150, just before the next window
            // takes over.
            const float a = w.ramp ? static_cast<float>((t - 90) / 60.0) : w.amplitude;
            // Eye and look-at get the same tick, amplitude and step, so both heights shift by the
            // same amount and the view bobs without tilting.
            eye[1] = wobble(rdram, ctx, eye[1], t, a, step);
            look[1] = wobble(rdram, ctx, look[1], t, a, step);
        }
        camera(rdram, ctx, o, tl.camera_site, tl.camera_number, eye, look);
        return;
    }
}
}  // namespace

void timeline(uint8_t* rdram, vuderu_context* ctx, const Timeline* tl) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const Work& w = *tl->work;
    // Returning before the clock is read freezes the scene at its current tick until the player
    // can be held.
    if (!hold_player(rdram, ctx)) return;
    const uint16_t t = load_u16(rdram, w.clock);
    // Only the first event of a tick is used, so a sound and several pieces due together must
    // share one row.
    for (const ClockEvent& e : tl->events) {
        if (e.t != t) continue;
        if (e.sound != 0) call(rdram, ctx, gv::sound_play, e.sound);
        // Timer value 1 starts a piece, as 0 means idle. This comes before piece_step, so the
        // piece is counted from this tick on.
        for (uint32_t i = 0; i < w.pieces; ++i)
            if ((e.pieces & bit(i)) != 0) store_u16(rdram, w.timers + 2 * i, 1);
        break;
    }
    if (tl->colour_first) colour(rdram, ctx, *tl, t);
    piece_step(rdram, ctx, o, parts, w);
    if (!tl->colour_first) colour(rdram, ctx, *tl, t);
    call(rdram, ctx, tl->particles, t);
    if (tl->flames != 0) call(rdram, ctx, tl->flames, o, t);
    rumble(rdram, ctx, *tl, t);
    shot(rdram, ctx, o, *tl, t, shake_step(rdram, ctx));
    if (t != tl->end) {
        store_u16(rdram, w.clock, static_cast<uint16_t>(t + 1));
        return;
    }
    // The clock moves past the end tick too, so a further call doesn't repeat the ending straight
    // away.
    store_u16(rdram, w.clock, static_cast<uint16_t>(t + 1));
    if (tl->end_sound != 0) call(rdram, ctx, gv::sound_play, tl->end_sound);
    store_u16(rdram, gs::at(0x02), tl->end_halfword);
    call_args(rdram, ctx, gv::func_8012FE50_1028620, {15, tl->end_area, 2, 2, 2});
}

// Scene A passes 0 as its end sound and ends silently; scene B passes 0 for the flames, which
// skips that call.
const Timeline kTimelineA{&kSceneA, kEventsA, false, kColoursA, vram::file22_collapse_a_particles,
                          vram::file22_collapse_a_flames, kRumblesA, kPulsesA, kCamerasA, 0x802525DC, 497, 600, 0, 2, 91};
const Timeline kTimelineB{&kSceneB, kEventsB, true, kColoursB, vram::file22_collapse_b_particles, 0,
                          kRumblesB, kPulsesB, kCamerasB, 0x8025272C, 579, 1020, 1727, 4, 93};

}  // namespace game::area_90::collapse
