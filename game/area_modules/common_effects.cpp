// The timed effect states the area modules of areas 50-99 carry in copies:
// the layered actor (state records of its parts) and the kind-9 effect object
// (compact records of parts 5 and 6).
#include "game/area_modules/area_kit.h"
#include "game/area_modules/common_forms.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"

namespace game::area_modules {
using namespace common;  // NOLINT
namespace {
constexpr uint32_t kStateRecord = 0x2C, kVisible = 0x22;
// The scale, colour and alpha offsets are used on state records and compact records alike.
constexpr uint32_t kScaleX = 0x18, kScaleY = 0x1C, kScaleZ = 0x20, kRender = 0x24, kDisplayList = 0x30,
                   kColour = 0x48, kAlpha = 0x4B;
constexpr uint32_t kSlotRecord = 0x5C, kPartCount = 0x0C, kSignalCounter = 0x94;
constexpr uint32_t kTagged = 0x40000000, kTranslucent = 0x100;
constexpr uint16_t kGrowFrames = 200, kShrinkFrames = 10, kPhaseFrames = 20, kGrownSound = 564;

// The state record of part `index`, or 0 for a part the object lacks.
uint32_t state_of(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t index, const char* routine, Site at) {
    // module_part reports a missing part and the test below a missing record, so callers need only
    // check for 0.
    const uint32_t part = module_part(rdram, o, parts, index, routine, at.vram);
    if (part == 0) return 0;
    const uint32_t s = load_u32(rdram, part + kStateRecord);
    return present_or_skip(s, routine, at.vram, "a part's state record", 0xB8) ? s : 0;
}
uint32_t compact_of(uint8_t* rdram, uint32_t o, uint32_t parts, uint32_t index, const char* routine, Site at) {
    return module_compact(rdram, o, parts, index, routine, at.vram);
}

// float(double(x) + d) at `field`.
void add_step(uint8_t* rdram, uint32_t field, double d) {
    // The sum is formed in double and rounded to float once per step, so a long run of steps
    // carries the rounding of each one; adding in float could end on a different value.
    store_f32(rdram, field, static_cast<float>(static_cast<double>(load_f32(rdram, field)) + d));
}
// The sum wraps modulo 256 and is not clamped, so the start value and the number of steps must fit
// together: 20 steps of 12 add 240 and stay within a byte only from 15 or less.
void add_byte(uint8_t* rdram, uint32_t at, int delta) { store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + delta)); }

// The countdown's step: true (and the countdown lowered) while it is nonzero.
bool counting(uint8_t* rdram, uint32_t o) {
    // A countdown of 3 gives three true answers and then false. Unlike countdown_done it rests at
    // 0, which lets other states use a nonzero countdown as a start signal.
    const uint16_t c = load_u16(rdram, o + kCountdown);
    if (c == 0) return false;
    store_u16(rdram, o + kCountdown, static_cast<uint16_t>(c - 1));
    return true;
}
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t next) { call(rdram, ctx, vram::object_set_state, o, next); }
}  // namespace

// Gives all parts but part 0 one common look, then sets single alphas over it, so the loop has to
// run first. Parts the object lacks are skipped, and the state moves on regardless.
void actor_setup_layered_parts(uint8_t* rdram, vuderu_context* ctx, Site at, LayeredParts p) {
    static constexpr const char* kName = "actor_setup_layered_parts";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t n = load_u16(rdram, load_u32(rdram, o + kSlotRecord) + kPartCount);
    for (uint32_t i = 1; i < n; ++i) {
        const uint32_t s = state_of(rdram, o, parts, i, kName, at);
        if (s == 0) continue;
        store_u32(rdram, s + kRender, load_u32(rdram, s + kRender) | kTranslucent);
        store_u32(rdram, s + kDisplayList, p.display_list | kTagged);
        const uint8_t colour[4] = {60, 255, 60, 180};
        for (uint32_t k = 0; k < 4; ++k) store_u8(rdram, s + kColour + k, colour[k]);
    }
    const auto alpha = [&](uint32_t index, uint8_t a) {
        if (const uint32_t s = state_of(rdram, o, parts, index, kName, at)) store_u8(rdram, s + kAlpha, a);
    };
    const auto alpha_of = [&](uint32_t index) -> uint8_t {
        const uint32_t s = state_of(rdram, o, parts, index, kName, at);
        return s != 0 ? load_u8(rdram, s + kAlpha) : 0;
    };
    // This and the stores below replace the common alpha of 180 on parts 1 and 13 to 18; the
    // remaining layers keep it.
    alpha(1, 162);
    // The inner groups copy the outer group's alpha just written.
    const uint8_t outer[3] = {125, 90, 54};
    for (uint32_t k = 0; k < 3; ++k) {
        alpha(16 + k, outer[k]);
        // Part 13 takes 125 from part 16, part 14 takes 90 from 17 and part 15 takes 54 from 18.
        // Without the test a missing source would read as alpha 0 and blank the inner part; with
        // it that part stays at 180.
        if (state_of(rdram, o, parts, 16 + k, kName, at) != 0) alpha(13 + k, alpha_of(16 + k));
    }
    // Part 0 starts with no size at all; a later state has to give it a scale.
    if (const uint32_t s = state_of(rdram, o, parts, 0, kName, at))
        for (uint32_t f : {kScaleX, kScaleY, kScaleZ}) store_f32(rdram, s + f, 0.0f);
    set_state(rdram, ctx, o, p.next);
}

// Here the countdown is a signal and not a timer: the state idles while it is 0, and any nonzero
// value starts it. That value is then overwritten by the 200 frames the next state can count.
void state_part0_scale_start(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t scale_at, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + kCountdown) == 0) return;
    if (const uint32_t s = state_of(rdram, o, arg1(ctx), 0, "state_part0_scale_start", at)) {
        store_f32(rdram, s + kScaleX, 0.0f);
        store_f32(rdram, s + kScaleY, 0.0f);
        // The scale is copied as a raw word, so its float bits arrive unchanged.
        store_u32(rdram, s + kScaleZ, load_u32(rdram, scale_at));
    }
    store_u16(rdram, o + kCountdown, kGrowFrames);
    set_state(rdram, ctx, o, next);
}

// From a countdown of 200 the step is added 200 times, so a step of 0.005 would bring x and y from
// 0 to about 1.0. The state changes on the call after the last step.
void state_part0_grow_xy(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t s = state_of(rdram, o, arg1(ctx), 0, "state_part0_grow_xy", at)) {
            const double d = load_f64(rdram, step_at);
            add_step(rdram, s + kScaleX, d);
            add_step(rdram, s + kScaleY, d);
        }
        return;
    }
    // Leaves the countdown at 0, so a following state that waits for a nonzero value does not
    // start at once.
    store_u16(rdram, o + kCountdown, 0);
    set_state(rdram, ctx, o, next);
}

// The byte counter goes up on each call, including the one that sees the signal, and wraps after
// 255. The signal's own value is lost, since the 10 frames for a shrinking state replace it.
void state_count_until_signal(uint8_t* rdram, vuderu_context* ctx, uint32_t next) {
    const uint32_t o = arg0(ctx);
    add_byte(rdram, o + kSignalCounter, 1);
    if (load_u16(rdram, o + kCountdown) == 0) return;
    store_u16(rdram, o + kCountdown, kShrinkFrames);
    set_state(rdram, ctx, o, next);
}

// Takes the step off x and z only; y keeps its value. There is no next state: once the countdown
// is 0, each further call just hides the part again.
void state_part0_shrink_xz(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at) {
    const uint32_t o = arg0(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t s = state_of(rdram, o, arg1(ctx), 0, "state_part0_shrink_xz", at)) {
            const double d = load_f64(rdram, step_at);
            store_f32(rdram, s + kScaleX, static_cast<float>(static_cast<double>(load_f32(rdram, s + kScaleX)) - d));
            store_f32(rdram, s + kScaleZ, static_cast<float>(static_cast<double>(load_f32(rdram, s + kScaleZ)) - d));
        }
        return;
    }
    // The visible byte belongs to the part itself and not to its state record, hence the direct
    // read of the first part.
    const uint32_t first = load_u32(rdram, o + kernel::obj::first_part);
    if (present_or_skip(first, "state_part0_shrink_xz", at.vram, "the object's first part", 0x40)) store_u8(rdram, first + kVisible, 0);
}

// Adds 12 to the alpha per counted frame, then loads 20 frames for the state that follows.
void state_part6_fade_in(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t c = compact_of(rdram, o, arg1(ctx), 6, "state_part6_fade_in", at)) add_byte(rdram, c + kAlpha, 12);
        return;
    }
    store_u16(rdram, o + kCountdown, kPhaseFrames);
    set_state(rdram, ctx, o, next);
}

void state_part5_grow_y(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t step_at, uint32_t next) {
    const uint32_t o = arg0(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t c = compact_of(rdram, o, arg1(ctx), 5, "state_part5_grow_y", at))
            add_step(rdram, c + kScaleY, load_f64(rdram, step_at));
        return;
    }
    store_u16(rdram, o + kCountdown, kPhaseFrames);
    // Reached only on the call that leaves this state, so the sound is started once and not per
    // frame.
    call(rdram, ctx, vram::sound_play_twin, kGrownSound);
    set_state(rdram, ctx, o, next);
}

void state_part5_grow_xz(uint8_t* rdram, vuderu_context* ctx, Site at, GrowXz p) {
    const uint32_t o = arg0(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t c = compact_of(rdram, o, arg1(ctx), 5, "state_part5_grow_xz", at)) {
            const double d = load_f64(rdram, p.step_at);
            add_step(rdram, c + kScaleX, d);
            add_step(rdram, c + kScaleZ, d);
        }
        return;
    }
    // cast_word is the address of a word that holds another object. Storing 1 in that object's
    // countdown releases a state waiting there for a nonzero value, such as
    // state_count_until_signal. If the word is 0 the signal is skipped, but this object still
    // moves on.
    const uint32_t member = load_u32(rdram, p.cast_word);
    if (present_or_skip(member, "state_part5_grow_xz", at.vram, "the cast member", 0xB4)) store_u16(rdram, member + kCountdown, 1);
    set_state(rdram, ctx, o, p.next);
    store_u16(rdram, o + kCountdown, 0);
}

namespace {
// The fade of parts 5 and 6; true once the countdown has run out.
bool parts56_faded(uint8_t* rdram, vuderu_context* ctx, Site at) {
    // Part 6 fades twice as fast as part 5: over 20 frames they lose 240 and 120. At the end only
    // part 5 is set to 0 outright, while part 6 keeps what its last step left. Both callers report
    // under the same routine name.
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    if (counting(rdram, o)) {
        if (const uint32_t c = compact_of(rdram, o, parts, 5, "state_parts56_fade_out", at)) add_byte(rdram, c + kAlpha, -6);
        if (const uint32_t c = compact_of(rdram, o, parts, 6, "state_parts56_fade_out", at)) add_byte(rdram, c + kAlpha, -12);
        return false;
    }
    if (const uint32_t c = compact_of(rdram, o, parts, 5, "state_parts56_fade_out", at)) store_u8(rdram, c + kAlpha, 0);
    return true;
}
}  // namespace

// The answer is dropped, so the object stays in this state and part 5's alpha is held at 0 from
// then on.
void state_parts56_fade_out(uint8_t* rdram, vuderu_context* ctx, Site at) { parts56_faded(rdram, ctx, at); }

// The next state is set on the first call that finds the countdown at 0, one call after the last
// fade step.
void state_parts56_fade_out_then(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next) {
    if (parts56_faded(rdram, ctx, at)) set_state(rdram, ctx, arg0(ctx), next);
}

}  // namespace game::area_modules
