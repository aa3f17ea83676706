// The step forms: each trigger and action makes exactly the calls of its form.
#include "game/scene_steps/step_forms.h"

#include <bit>
#include <cmath>

#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::steps {

namespace sv = ::game::step_services;

// The result is a bit pattern, not a number: a word Val is an address whose contents are loaded,
// any other gives its own bits. Users that want a float must reinterpret it.
uint32_t value(uint8_t* rdram, Val v) { return v.is_word() ? load_u32(rdram, v.raw) : v.raw; }

namespace {

// Reinterprets rather than converts: bits 0x3F800000 come out as 1.0.
float fvalue(uint8_t* rdram, Val v) { return std::bit_cast<float>(value(rdram, v)); }
// raw is 64 bits wide and holds either the double's own bits or, when is_addr is set, an address
// in its low 32 bits.
double dvalue(uint8_t* rdram, DVal d) { return d.is_addr ? load_f64(rdram, static_cast<uint32_t>(d.raw)) : std::bit_cast<double>(d.raw); }

// A call whose word arguments start at argument position `first` (0 = a0):
// positions 0..3 in a0..a3, 4 and on in the words at sp + 0x10 of a frame made
// for the call. Registers before `first` (a float's, or one the callee does not
// read) are left as they are.
uint32_t call_words(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, unsigned first, const uint32_t* words,
                    unsigned n) {
    const unsigned end = first + n;
    // Sized by the last position used: 14 words from position 2 end at 16, so the frame takes 48
    // bytes. Two words go in a2 and a3 and twelve in the frame. Four positions or fewer need no
    // stack words.
    StackFrame frame(ctx, end > 4 ? 4 * (end - 4) : 0);
    // Indexing from r4 relies on r4 to r7 lying next to each other in the context as 64-bit
    // registers. Words are sign-extended because that is how a 64-bit MIPS register holds a 32-bit
    // value.
    uint64_t* a = &ctx->r4;
    for (unsigned i = 0; i < n; ++i) {
        const unsigned pos = first + i;
        if (pos < 4)
            a[pos] = sext(words[i]);
        else
            store_u32(rdram, frame.addr(4 * (pos - 4)), words[i]);
    }
    // The call is made while the frame is held, since the callee reads its later arguments from
    // there.
    return call(rdram, ctx, vram);
}

// Follows the MIPS o32 convention for three floats: the first two travel in f12 and f14, the third
// as raw bits in a2. A call may change these registers, so the point is set again before each
// service that takes one.
void set_point(uint8_t* rdram, vuderu_context* ctx, const Vec3& p) {
    ctx->f12.fl = fvalue(rdram, p.x);
    ctx->f14.fl = fvalue(rdram, p.y);
    ctx->r6 = sext(value(rdram, p.z));
}

// Each hop is an offset added to the pointer just loaded, before the next load. Nothing is tested
// for 0 here; reach is the variant that tests and reports.
uint32_t walk(uint8_t* rdram, const Target& t) {
    uint32_t v = load_u32(rdram, t.word);
    for (unsigned i = 0; i < t.hops; ++i) v = load_u32(rdram, v + t.hop[i]);
    return v;
}

// A word of 0 means that field is itself the full address and no pointer is followed.
uint32_t target_address(uint8_t* rdram, const Target& t) { return t.word == 0 ? t.field : walk(rdram, t) + t.field; }

bool present(uint32_t word, const char* what) {
    return present_or_skip(word, "scene step", current_step_vram, what);
}

// The owner's part `index` exists: its part list (object +0x24, then each
// part's +0x10) is at least index + 1 long.
bool owner_has_part(uint8_t* rdram, const Target& t) {
    const uint32_t object = load_u32(rdram, t.owner);
    if (!present(object, "the parts' owner object")) return false;
    uint32_t p = load_u32(rdram, object + 0x24);
    // Index 2 takes the head of the list and then follows two links. The 0x14-byte range test
    // covers the link at +0x10, so a pointer outside memory ends the walk instead of being
    // followed.
    for (unsigned i = 0; i < t.index && p != 0 && in_rdram(p, 0x14); ++i) p = load_u32(rdram, p + 0x10);
    return present(p, "a part past the owner's part count");
}

// Converts a number into the field's type: integer widths truncate toward zero and keep their low
// bits, so 300.7 into a byte stores 44. store_target is the counterpart that stores bits
// unconverted.
void write_target(uint8_t* rdram, const Target& t, float v) {
    const uint32_t at = target_address(rdram, t);
    switch (t.width) {
        case Width::f32: store_f32(rdram, at, v); break;
        case Width::u32: store_u32(rdram, at, static_cast<uint32_t>(mips::trunc_w(v))); break;
        case Width::u16: store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(v))); break;
        case Width::u8: store_u8(rdram, at, static_cast<uint8_t>(mips::trunc_w(v))); break;
    }
}

// A heading from degrees: trunc(deg x 2048 / 90) in single, its low 16 bits.
void write_heading(uint8_t* rdram, const Target& t, float degrees) {
    uint32_t at = 0;
    // 45 degrees becomes 1024, and -90 becomes -2048, stored as 0xF800. Multiplying before
    // dividing fixes where single precision rounds, so the order matters to the last unit.
    if (reach(rdram, t, at)) store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(degrees * 2048.0f / 90.0f)));
}

// The ramp's values at fraction f: written to its targets, or made the
// arguments of its service (integers, truncated toward zero).
// Checked: a target whose link or part is missing is reported and skipped
// (the pulses' rule); else the walk's access checks it.
void ramp_out(uint8_t* rdram, vuderu_context* ctx, const RampTargets& to, float f, bool start_last, bool checked = false) {
    // For a service the fixed arguments come first and the ramped values follow, so fixed and n
    // together must not exceed four.
    uint32_t args[4] = {};
    unsigned n = 0;
    for (unsigned i = 0; i < to.fixed; ++i) args[n++] = static_cast<uint32_t>(to.fixed_args[i]);
    for (unsigned i = 0; i < to.n; ++i) {
        float v;
        // The wide bit is tested before the recipe and overrides it for this value. The sum is
        // made in double and rounded to single once.
        if ((to.wide >> i) & 1u) {
            v = static_cast<float>(dvalue(rdram, to.wide_start[i]) + dvalue(rdram, to.wide_span[i]) * static_cast<double>(f));
        } else if (to.recipe == Recipe::product || to.recipe == Recipe::degrees) {
            // These two recipes ignore the start. Degrees goes straight to a heading and skips the
            // service and width handling below.
            v = f * fvalue(rdram, to.span[i]);
            if (to.recipe == Recipe::degrees) {
                write_heading(rdram, to.target[i], v);
                continue;
            }
        } else if (to.recipe == Recipe::rise) {
            const float start = fvalue(rdram, to.start[i]);
            // The subtraction is not redundant in single precision: with start 16777216 and span
            // 1, start + span rounds back to start, the difference is 0 and the value does not
            // move.
            v = start + ((start + fvalue(rdram, to.span[i])) - start) * f;
        } else if (to.recipe == Recipe::toward || ((to.toward_bits >> i) & 1u) != 0) {
            const float start = fvalue(rdram, to.start[i]);
            // Here span holds the end value, not a change: from 10 toward 30 at f 0.25 gives 15.
            v = (fvalue(rdram, to.span[i]) - start) * f + start;
        } else if (to.recipe == Recipe::whole_byte) {
            v = fvalue(rdram, to.start[i]) + fvalue(rdram, to.span[i]) * f;
            // The value is cut to a whole byte and turned back into a float before it is written,
            // so 300.9 becomes 44.0.
            v = static_cast<float>(static_cast<uint8_t>(mips::trunc_w(v)));
        } else if (to.recipe == Recipe::sum_double) {
            v = static_cast<float>(static_cast<double>(fvalue(rdram, to.start[i])) +
                                   static_cast<double>(fvalue(rdram, to.span[i])) * static_cast<double>(f));
        } else if (start_last) {
            // Multiplying first and adding the start last is the frame ramp's order. The test
            // looks at raw, so a start given by address is added even when the word there holds 0.
            v = f * fvalue(rdram, to.span[i]);
            if (to.start[i].raw != 0) v = v + fvalue(rdram, to.start[i]);  // a start of 0 adds nothing
        } else {
            // f is not clamped: start 100 and span -40 give 80 at f 0.5 and 40 at f 1.5, so ending
            // the ramp is up to the step that runs it.
            v = fvalue(rdram, to.start[i]) + fvalue(rdram, to.span[i]) * f;
        }
        uint32_t at = 0;
        if (to.service != 0) {
            // The untruncated float is kept in memory as well, because the service receives just
            // its whole part.
            if (to.floats_at != 0) store_f32(rdram, to.floats_at + 4 * i, v);
            args[n++] = static_cast<uint32_t>(mips::trunc_w(v));
        }
        else if (!checked && to.target[i].owner == 0)  // a guarded target is always reached by its guard
            write_target(rdram, to.target[i], v);
        else if (reach(rdram, to.target[i], at))
            write_target(rdram, field_at(at, to.target[i].width), v);
    }
    // The service is called once, after all its values are ready, and its answer is dropped.
    if (to.service != 0) call_words(rdram, ctx, to.service, 0, args, n);
}

// Stores the bits as they are, cut to the width: 0x12345 into a halfword leaves 0x2345. Float and
// word fields are therefore the same case.
void store_target(uint8_t* rdram, const Target& t, uint32_t bits) {
    const uint32_t at = target_address(rdram, t);
    switch (t.width) {
        case Width::f32:
        case Width::u32: store_u32(rdram, at, bits); break;
        case Width::u16: store_u16(rdram, at, static_cast<uint16_t>(bits)); break;
        case Width::u8: store_u8(rdram, at, static_cast<uint8_t>(bits)); break;
    }
}

}  // namespace

// Runs a ramp on a fraction the caller has worked out, with the start added first and missing
// targets reported and skipped.
void ramp_values(uint8_t* rdram, vuderu_context* ctx, const RampTargets& to, float f) { ramp_out(rdram, ctx, to, f, false, true); }

// Resolves a target to an address, testing each pointer before it is used. The output is set on
// success alone, so a caller must not use it after a false answer.
bool reach(uint8_t* rdram, const Target& t, uint32_t& at) {
    if (t.word == 0) {
        at = t.field;
        return true;
    }
    // The owner's part list is checked before the word is loaded, so for a part past the end of
    // the list the pointer chain is not followed at all.
    if (t.owner != 0 && !owner_has_part(rdram, t)) return false;
    uint32_t v = load_u32(rdram, t.word);
    for (unsigned i = 0; i < t.hops; ++i) {
        // This tests the pointer about to be read through, and the test after the loop covers the
        // last one loaded: two hops make three tests.
        if (!present(v, "a word on the way to a field")) return false;
        v = load_u32(rdram, v + t.hop[i]);
    }
    if (!present(v, "the record of a field")) return false;
    at = v + t.field;
    return true;
}

// ---- triggers ---------------------------------------------------------------------------
bool test(uint8_t* rdram, vuderu_context* ctx, const Clock& t) {
    // The 64-bit time goes as two words, high then low: 5000000 is passed as 0 and 0x4C4B40.
    return call(rdram, ctx, sv::scene_clock_passed, static_cast<uint32_t>(t.us >> 32),
                static_cast<uint32_t>(t.us)) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const ActorStep& t) {
    const uint32_t record = call(rdram, ctx, sv::actor_record, t.actor);
    // The comparison is signed and holds for any later step too, so a step number that jumps past
    // the awaited one still triggers.
    return load_s32(rdram, record + sv::slot_step_offset(t.slot)) >= t.step;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const ListDone&) {
    return call(rdram, ctx, sv::step_wait_done) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const RecordCopy& t) {
    // The service fills a whole record, so the frame must have room for all of it even though one
    // word is read. That word is slot 0's step.
    StackFrame frame(ctx, sv::kActorRecordBytes);
    call(rdram, ctx, sv::actor_record_copy, t.actor, frame.addr());
    return load_s32(rdram, frame.addr(sv::slot_step_offset(0))) >= t.step;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const CameraPath& t) {
    // The two times take f12 and f14, which use up the first two argument positions, so the words
    // below begin at position 2.
    ctx->f12.fl = fvalue(rdram, t.t0);
    ctx->f14.fl = fvalue(rdram, t.t1);
    const uint32_t w[14] = {
        value(rdram, t.eye0.x),  value(rdram, t.eye0.y),  value(rdram, t.eye0.z),  value(rdram, t.eye1.x),
        value(rdram, t.eye1.y),  value(rdram, t.eye1.z),  value(rdram, t.look0.x), value(rdram, t.look0.y),
        value(rdram, t.look0.z), value(rdram, t.look1.x), value(rdram, t.look1.y), value(rdram, t.look1.z),
        value(rdram, t.fovy0),   value(rdram, t.fovy1)};
    if (t.fovy) return call_words(rdram, ctx, sv::camera_path_fovy_step, 2, w, 14) != 0;
    // The two field-of-view words stand last in the array, so this variant drops them by passing
    // 12 words instead of 14.
    return call_words(rdram, ctx, sv::camera_path_step_no_fovy, 2, w, 12) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const LightFade& t) {
    const uint32_t w[15] = {static_cast<uint32_t>(t.light), static_cast<uint32_t>(t.id), value(rdram, t.seconds),
                            value(rdram, t.colour0.x), value(rdram, t.colour0.y), value(rdram, t.colour0.z),
                            value(rdram, t.colour1.x), value(rdram, t.colour1.y), value(rdram, t.colour1.z),
                            value(rdram, t.dir0.x),    value(rdram, t.dir0.y),    value(rdram, t.dir0.z),
                            value(rdram, t.dir1.x),    value(rdram, t.dir1.y),    value(rdram, t.dir1.z)};
    // Fifteen words from position 0 put four in registers and eleven on the stack.
    return call_words(rdram, ctx, sv::scene_light_colour_fade, 0, w, 15) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const MessageDone&) {
    return call(rdram, ctx, sv::message_sequence_step) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const ServiceResult& t) {
    // Any count above one is passed as two arguments; a0 and a1 are sent as stored, without
    // loading through them.
    const uint32_t r = t.args == 0   ? call(rdram, ctx, t.service)
                       : t.args == 1 ? call(rdram, ctx, t.service, t.a0)
                                     : call(rdram, ctx, t.service, t.a0, t.a1);
    return t.holds_on_zero ? r == 0 : r != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const TimerSeconds& t) {
    // The seconds go as float bits in an integer register, as o32 does for a float that follows
    // integer arguments.
    return call(rdram, ctx, sv::actor_timer_passed, t.actor, t.id, value(rdram, t.seconds)) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const TimerFrames& t) {
    return call(rdram, ctx, sv::actor_frame_timer_passed, t.actor, t.id, t.frames) != 0;
}

bool test(uint8_t* rdram, vuderu_context*, const FadeOver&) { return load_u8(rdram, sv::kFadeRunningByte) == 0; }

bool test(uint8_t* rdram, vuderu_context*, const ModuleWord& t) {
    const int32_t v = load_s32(rdram, t.addr);
    // The signed and unsigned cases differ for negative words: -1 against 3 satisfies lt but not
    // ult, where it counts as 0xFFFFFFFF.
    const uint32_t u = static_cast<uint32_t>(v), k = static_cast<uint32_t>(t.value);
    switch (t.cmp) {
        case Compare::eq: return v == t.value;
        case Compare::ne: return v != t.value;
        case Compare::lt: return v < t.value;
        case Compare::ge: return v >= t.value;
        case Compare::gt: return v > t.value;
        case Compare::le: return v <= t.value;
        case Compare::ult: return u < k;
        case Compare::uge: return u >= k;
        case Compare::ugt: return u > k;
        case Compare::ule: return u <= k;
    }
    return false;
}

bool test(uint8_t* rdram, vuderu_context*, const MemberExists& t) {
    uint32_t object = 0;
    // The object is looked up one place past the member number. A missing object answers false,
    // and so does one whose part list at +0x24 is empty.
    if (!reach(rdram, cast_object(static_cast<uint32_t>(t.member) + 1), object)) return false;
    return load_u32(rdram, object + 0x24) != 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const ClockBefore& t) {
    return call(rdram, ctx, sv::scene_clock_passed, static_cast<uint32_t>(t.us >> 32), static_cast<uint32_t>(t.us)) == 0;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const TickBit& t) {
    call(rdram, ctx, sv::scene_clock_elapsed_ticks);
    // The low word of the 64-bit tick count comes back in the second result register, hence r3.
    // Bit 5, for example, flips once in 32 ticks.
    return (static_cast<uint32_t>(ctx->r3) >> t.bit) & 1u;
}

bool test(uint8_t* rdram, vuderu_context* ctx, const Typewriter& t) {
    const int32_t delay = load_s32(rdram, t.delay_word);
    // A stroke sets this word back to 1, so four calls only count up to 5 and the next one types:
    // one character in five calls.
    if (delay < 5) {
        store_u32(rdram, t.delay_word, static_cast<uint32_t>(delay + 1));
        return false;
    }
    const int32_t n = load_s32(rdram, t.count_word);
    const int32_t col = n % t.per_line, line = t.lines == 2 ? n / t.per_line : 0;
    const int32_t dy = call(rdram, ctx, sv::high_resolution_option_set) != 0 ? t.hires_dy : 0;
    const auto print = [&](int32_t slot, int32_t y) {
        call(rdram, ctx, sv::text_print, slot, t.x, static_cast<uint32_t>(static_cast<int16_t>(y)), t.buffer);
    };
    int32_t slot = 0, y = t.y + dy;
    if (line != 0) {
        // Past the first line both are drawn again. Line one is printed in full from the shared
        // buffer before line two overwrites it. The zero that line one's last stroke put at buffer
        // + per_line still ends the text here.
        call(rdram, ctx, sv::support_copy_bytes, t.buffer, load_u32(rdram, t.line_words[0]), t.per_line);
        print(0, y);
        call(rdram, ctx, sv::support_copy_bytes, t.buffer, load_u32(rdram, t.line_words[1]), col + 1);
        slot = 1;
        y = t.y + t.line_gap + dy;
    } else {
        call(rdram, ctx, sv::support_copy_bytes, t.buffer, load_u32(rdram, t.line_words[0]), col + 1);
    }
    // The zero goes after the new character, so the buffer needs per_line + 1 bytes.
    store_u8(rdram, t.buffer + static_cast<uint32_t>(col + 1), 0);
    print(slot, y);
    // The mask drops bit 0x20, so a space and a zero byte both give 0 and type silently.
    const bool typed = (load_u8(rdram, t.buffer + static_cast<uint32_t>(col)) & 0xDF) != 0;
    const auto count = [&] {
        store_u32(rdram, t.count_word, static_cast<uint32_t>(n + 1));
        // The stroke that brings the count up to strokes ends the trigger: with 10 strokes, the
        // call that starts at n 9 returns true.
        return n + 1 >= t.strokes;
    };
    // The order decides the last character: with two lines it still sounds, with one line the
    // return comes first and it stays silent.
    if (t.lines == 2) {  // the sound, then the count
        if (typed) call(rdram, ctx, sv::support_sound_play, t.sound);
        if (count()) return true;
    } else {  // the count, then the sound
        if (count()) return true;
        if (typed) call(rdram, ctx, sv::support_sound_play, t.sound);
    }
    store_u32(rdram, t.delay_word, 1);
    return false;
}

bool test(uint8_t* rdram, vuderu_context*, const CallCount& t) {
    const uint32_t n = load_u32(rdram, t.word);
    // In this mode the word stops at the limit. From 0 with n 3, three calls count and answer
    // false, and the fourth and later ones answer true with the word left at 3.
    if (t.mode == Count::below) {
        if (static_cast<int32_t>(n) >= static_cast<int32_t>(t.n)) return true;
        store_u32(rdram, t.word, n + 1);
        return false;
    }
    // The other modes go on counting after they hold and compare the count from before this call,
    // so with n 3 the fourth call is the first true one. The two differ in signed or unsigned
    // comparison.
    store_u32(rdram, t.word, n + 1);
    if (t.mode == Count::every_signed) return static_cast<int32_t>(n) >= static_cast<int32_t>(t.n);
    return n >= t.n;
}

bool test(uint8_t* rdram, vuderu_context*, const FloatAtMost& t) {
    uint32_t at = 0;
    // A field that cannot be reached answers false, the same as a value still too high.
    return reach(rdram, t.field, at) && load_f32(rdram, at) <= fvalue(rdram, t.v);
}

bool test(uint8_t* rdram, vuderu_context* ctx, const RingSequence& t) {
    const uint32_t p = load_u32(rdram, t.state_word);
    // A state past count marks the sequence as idle, and the ring is not even asked.
    if (p > t.count) return false;
    if (call(rdram, ctx, sv::support_sound_ring_busy) != 0) return false;
    // The end holds only once the ring is quiet after the last sound. The state stays at count, so
    // later calls answer true again while the ring is quiet.
    if (p == t.count) return true;
    call(rdram, ctx, sv::support_sound_ring_add, static_cast<uint32_t>(t.first) + p);
    // One sound is queued per call, and the state moves on so that the next waits for the ring:
    // count 2 plays first, then first + 1, then ends.
    store_u32(rdram, t.state_word, p + 1);
    return false;
}

// ---- actions -----------------------------------------------------------------------------
void act(uint8_t* rdram, vuderu_context* ctx, const CameraNear& a) {
    ctx->f12.fl = fvalue(rdram, a.d);
    call(rdram, ctx, sv::camera_set_near);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraCut& a) {
    ctx->f12.fl = fvalue(rdram, a.fovy);
    call(rdram, ctx, sv::camera_set_fovy);
    set_point(rdram, ctx, a.eye);
    call(rdram, ctx, sv::camera_set_eye);
    set_point(rdram, ctx, a.look);
    call(rdram, ctx, sv::camera_set_look_at);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraEye& a) {
    set_point(rdram, ctx, a.p);
    call(rdram, ctx, sv::camera_set_eye);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraLookAt& a) {
    set_point(rdram, ctx, a.p);
    call(rdram, ctx, sv::camera_set_look_at);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraFovy& a) {
    ctx->f12.fl = fvalue(rdram, a.f);
    call(rdram, ctx, sv::camera_set_fovy);
}

void act(uint8_t* rdram, vuderu_context* ctx, const PathTimerStart& a) {
    call(rdram, ctx, a.fovy ? sv::camera_path_fovy_timer_start : sv::camera_path_timer_start);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraShake& a) {
    call(rdram, ctx, sv::camera_shake_push, a.pattern, a.mode);
}

void act(uint8_t* rdram, vuderu_context* ctx, const WaitListSet& a) {
    // Each entry is three words, 12 bytes, and the service is handed the stack copy rather than
    // the module's table.
    StackFrame frame(ctx, 12 * a.count);  // the triples, word by word
    for (uint32_t i = 0; i < 3 * a.count; ++i)
        store_u32(rdram, frame.addr(4 * i), load_u32(rdram, a.table + 4 * i));
    call(rdram, ctx, sv::step_wait_set, a.count, frame.addr());
}

void act(uint8_t* rdram, vuderu_context* ctx, const WaitListClear&) { call(rdram, ctx, sv::step_wait_clear); }

void act(uint8_t* rdram, vuderu_context* ctx, const MessageStart& a) {
    // The delay is a leading float in f12 and uses up the first argument position, so the text
    // goes in a1 and a0 is left alone.
    ctx->f12.fl = fvalue(rdram, a.delay);
    ctx->r5 = sext(a.text);
    call(rdram, ctx, sv::message_sequence_start);
}

void act(uint8_t* rdram, vuderu_context* ctx, const Sound& a) { call(rdram, ctx, sv::support_sound_play, a.id); }

void act(uint8_t* rdram, vuderu_context* ctx, const PointSound& a) {
    ctx->f12.fl = fvalue(rdram, a.p.x);
    ctx->f14.fl = fvalue(rdram, a.p.y);
    // x and y fill the first two positions as floats; z and the id go in a2 and a3, the volume and
    // distance on the stack.
    const uint32_t w[4] = {value(rdram, a.p.z), static_cast<uint32_t>(a.id), value(rdram, a.volume),
                           value(rdram, a.distance)};
    call_words(rdram, ctx, sv::scene_sound_at_point, 2, w, 4);
}

void act(uint8_t* rdram, vuderu_context*, const ClearSkip&) { store_u16(rdram, sv::kSkipHalfword, 0); }

void act(uint8_t* rdram, vuderu_context* ctx, const FadeBegin& a) {
    // The director object is loaded at the moment of the call, so the fade goes to whichever
    // object the word names then.
    const uint32_t w[7] = {load_u32(rdram, sv::kDirectorObjectWord), static_cast<uint32_t>(a.r),
                           static_cast<uint32_t>(a.g), static_cast<uint32_t>(a.b), a.frames, a.hold, a.mode};
    call_words(rdram, ctx, sv::support_fade_begin, 0, w, 7);
}

void act(uint8_t* rdram, vuderu_context* ctx, const AnimRequest& a) {
    const uint32_t w[5] = {static_cast<uint32_t>(a.slot), a.id, a.h1, a.h2, value(rdram, a.f)};
    call_words(rdram, ctx, a.transition ? sv::cast_request_anim_transition : sv::cast_request_anim, 0, w, 5);
}

namespace {
// The service called with its argument list; false (no call) when the object
// on its path is missing (reported).
bool call_service(uint8_t* rdram, vuderu_context* ctx, const ServiceCall& a, uint32_t& v0) {
    uint32_t w[kMaxServiceArgs];
    // A set read bit means the stored argument is an address and the word found there is passed; a
    // clear bit passes the argument itself.
    for (unsigned i = 0; i < a.args; ++i) w[i] = (a.read >> i) & 1u ? load_u32(rdram, a.a[i]) : a.a[i];
    // path_arg counts from 1, with 0 for none. The resolved address replaces whatever that
    // argument held, and this happens before any register is set, so a missing object leaves the
    // context untouched.
    if (a.path_arg != 0 && !reach(rdram, a.path, w[a.path_arg - 1])) return false;
    if (a.leading_floats >= 1) ctx->f12.fl = std::bit_cast<float>(w[0]);
    if (a.leading_floats >= 2) ctx->f14.fl = std::bit_cast<float>(w[1]);
    // Leading floats are left out of the words but keep their positions: two floats and three
    // words use f12, f14, a2, a3 and one stack word.
    v0 = call_words(rdram, ctx, a.service, a.leading_floats, w + a.leading_floats, a.args - a.leading_floats);
    return true;
}
}  // namespace

void act(uint8_t* rdram, vuderu_context* ctx, const ServiceCall& a) {
    uint32_t v0 = 0;
    call_service(rdram, ctx, a, v0);
}

bool test(uint8_t* rdram, vuderu_context* ctx, const ServiceTest& t) {
    uint32_t v0 = 0;
    // A call that was not made answers false even when the test holds on zero, so a missing object
    // cannot pass for a zero answer.
    if (!call_service(rdram, ctx, t.call, v0)) return false;
    return t.holds_on_zero ? v0 == 0 : v0 != 0;
}

void act(uint8_t* rdram, vuderu_context* ctx, const TimerStart& a) {
    switch (a.kind) {
        case TimerKind::seconds: call(rdram, ctx, sv::actor_timer_start, a.actor, a.id); break;
        case TimerKind::frames: call(rdram, ctx, sv::actor_frame_timer_start, a.actor, a.id); break;
        case TimerKind::seconds_actor1: call(rdram, ctx, sv::actor_timer_start_1, a.id); break;
    }
}

void act(uint8_t* rdram, vuderu_context* ctx, const TimerStop& a) {
    call(rdram, ctx, a.kind == TimerKind::frames ? sv::actor_frame_timer_stop : sv::actor_timer_stop, a.actor, a.id);
}

void act(uint8_t* rdram, vuderu_context* ctx, const SecondsRamp& a) {
    call(rdram, ctx, sv::actor_timer_elapsed_us, a.actor, a.id);
    // The 64-bit time comes back in v0 and v1 and must be taken out before the next call, which
    // returns its own result. The conversion leaves its double in f0.
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    const double t = ctx->f0.d / load_f64(rdram, a.divisor);
    if (a.to.recipe == Recipe::widened) {
        for (unsigned i = 0; i < a.to.n; ++i) {
            // The rate is divided in single precision first and then multiplied by the time in
            // double, so this is not the same rounding as a shared fraction: start 10, span 6 over
            // 2 seconds gives 13 after 1 second.
            const float rate = fvalue(rdram, a.to.span[i]) / fvalue(rdram, a.seconds);
            const double v = static_cast<double>(fvalue(rdram, a.to.start[i])) + t * static_cast<double>(rate);
            uint32_t at = 0;
            if (reach(rdram, a.to.target[i], at)) store_f32(rdram, at, static_cast<float>(v));
        }
        return;
    }
    if (a.to.recipe == Recipe::product_double) {
        // Here the fraction and product stay in double and are rounded once at the store. The
        // start is not used.
        const double f = t / static_cast<double>(fvalue(rdram, a.seconds));
        for (unsigned i = 0; i < a.to.n; ++i) {
            uint32_t at = 0;
            if (reach(rdram, a.to.target[i], at))
                store_f32(rdram, at, static_cast<float>(f * static_cast<double>(fvalue(rdram, a.to.span[i]))));
        }
        return;
    }
    // The time is narrowed to single before the division, unlike in the two recipes above.
    ramp_out(rdram, ctx, a.to, static_cast<float>(t) / fvalue(rdram, a.seconds), false);
}

void act(uint8_t* rdram, vuderu_context* ctx, const FrameRamp& a) {
    const uint32_t n = call(rdram, ctx, sv::actor_frame_timer_elapsed, a.actor, a.id);
    // 15 elapsed frames of 60 give a fraction of 0.25. Nothing limits it to 1 if the timer runs
    // on.
    ramp_out(rdram, ctx, a.to, static_cast<float>(n) / static_cast<float>(a.frames), true, a.checked);  // both unsigned
}

void act(uint8_t* rdram, vuderu_context*, const SetField& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.target, at)) return;
    // The address is already resolved, so it is wrapped as a direct field and the pointers are not
    // walked a second time.
    Target direct = field_at(at, a.target.width);
    // literal stores raw itself even where the Val is an address, which is how a pointer is
    // written into a field.
    store_target(rdram, direct, a.literal ? a.v.raw : value(rdram, a.v));
}

void act(uint8_t* rdram, vuderu_context*, const AddField& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.target, at)) return;
    // Subtracting is adding the two's complement, and the cast to the field's width wraps it: a
    // byte holding 3 less 5 becomes 254. Float fields do their own arithmetic and ignore this
    // value.
    const uint32_t by = a.subtract ? 0u - value(rdram, a.v) : value(rdram, a.v);  // integer fields
    switch (a.target.width) {
        case Width::f32: {
            const float now = load_f32(rdram, at), d = fvalue(rdram, a.v);
            store_f32(rdram, at, a.subtract ? now - d : now + d);
            break;
        }
        case Width::u32: store_u32(rdram, at, load_u32(rdram, at) + by); break;
        case Width::u16: store_u16(rdram, at, static_cast<uint16_t>(load_u16(rdram, at) + by)); break;
        case Width::u8: store_u8(rdram, at, static_cast<uint8_t>(load_u8(rdram, at) + by)); break;
    }
}

void act(uint8_t* rdram, vuderu_context* ctx, const PointSoundAt& a) {
    // The point is three consecutive words. The address is resolved without reporting, so the
    // target must be present when this runs.
    const uint32_t at = target_address(rdram, a.point);
    ctx->f12.fl = load_f32(rdram, at);
    ctx->f14.fl = load_f32(rdram, at + 4);
    const uint32_t w[4] = {load_u32(rdram, at + 8), static_cast<uint32_t>(a.id), value(rdram, a.volume),
                           value(rdram, a.distance)};
    call_words(rdram, ctx, sv::scene_sound_at_point, 2, w, 4);
}

void act(uint8_t* rdram, vuderu_context* ctx, const LightsCreate&) {
    call(rdram, ctx, sv::scene_fog_clear);
    call(rdram, ctx, sv::scene_lights_create, load_u32(rdram, sv::kLightDriverObjectWord),
         load_u32(rdram, sv::kLightDriverPartsWord));
}

void act(uint8_t* rdram, vuderu_context* ctx, const LightCount& a) { call(rdram, ctx, sv::scene_light_count_set, a.n); }

void act(uint8_t* rdram, vuderu_context* ctx, const Light& a) {
    call(rdram, ctx, sv::scene_light_colour_set, a.k, a.r, a.g, a.b);
    call(rdram, ctx, sv::scene_light_direction_set, a.k, a.x, a.y, a.z);
}

void act(uint8_t* rdram, vuderu_context* ctx, const Ambient& a) { call(rdram, ctx, sv::scene_ambient_set, a.r, a.g, a.b); }

void act(uint8_t* rdram, vuderu_context* ctx, const LoadKind& a) {
    // The files are loaded before a counter is advanced, and any other counter value advances
    // neither.
    call(rdram, ctx, sv::load_kind_files, a.kind, a.record);
    if (a.counter == Counter::cast) call(rdram, ctx, sv::cast_resource_add);
    if (a.counter == Counter::support) call(rdram, ctx, sv::support_cast_resource_add);
}

void act(uint8_t* rdram, vuderu_context* ctx, const LoadKindFirst& a) {
    // The record is counted only when the first-file load answers nonzero.
    if (call(rdram, ctx, sv::load_kind_file_first, a.kind, a.record) != 0) call(rdram, ctx, sv::support_file_record_add);
}

void act(uint8_t* rdram, vuderu_context* ctx, const Subroutine& a) { call(rdram, ctx, a.routine); }

void act(uint8_t* rdram, vuderu_context*, const StoreWords& a) {
    store_u32(rdram, a.addr, static_cast<uint32_t>(a.v0));
    if (a.two) store_u32(rdram, a.addr + 4, static_cast<uint32_t>(a.v1));
}

void act(uint8_t* rdram, vuderu_context* ctx, const ClockInterp& a) {
    // A negative actor number selects the scene's own clock in place of an actor's timer. Both
    // leave a 64-bit time in the same two registers.
    if (a.timer_actor < 0)
        call(rdram, ctx, sv::scene_clock_elapsed_us);
    else
        call(rdram, ctx, sv::actor_timer_elapsed_us, a.timer_actor, a.timer_id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    // Division and bias stay in double and are rounded to single once; everything after works from
    // this single value.
    const float s = static_cast<float>(ctx->f0.d / load_f64(rdram, a.divisor) - dvalue(rdram, a.bias));
    const double length = dvalue(rdram, a.length);
    // u_single rounds the quotient to single and widens it again, so the sums below are in double
    // but start from a less exact fraction.
    const double u = a.rounding == Rounding::u_single ? static_cast<double>(static_cast<float>(static_cast<double>(s) / length))
                                                      : static_cast<double>(s) / length;
    const float u_single = s / static_cast<float>(length);
    double rates[7];
    for (unsigned i = 0; i < a.n; ++i) {
        // All rates are read before any output is written, so a store or camera call made below
        // cannot change a rate used later. The arrays hold seven values, which bounds n.
        rates[i] = dvalue(rdram, a.v[i].rate);
        for (unsigned j = 0; j < i; ++j)  // a rate shared with an earlier value: read once
            if (a.v[j].rate.is_addr && a.v[i].rate.is_addr && a.v[j].rate.raw == a.v[i].rate.raw) rates[i] = rates[j];
    }
    float out[7];
    for (unsigned i = 0; i < a.n; ++i) {
        const InterpValue& v = a.v[i];
        switch (v.out) {
            case Out::held: out[i] = fvalue(rdram, v.held); break;
            // The values are worked out in order, so same must name an earlier one.
            case Out::same: out[i] = out[v.same]; break;
            case Out::product:
            // These two use the single-precision fraction whatever the rounding chosen, and they
            // add no start.
            case Out::degrees: out[i] = u_single * static_cast<float>(rates[i]); break;
            case Out::value:
            case Out::value_degrees:
                // The rate is the change over the whole length, not per second: start 20 and rate
                // 10 give 25 at half the length.
                out[i] = a.rounding == Rounding::single
                             ? static_cast<float>(dvalue(rdram, v.start)) + static_cast<float>(rates[i]) * u_single
                             : static_cast<float>(dvalue(rdram, v.start) + rates[i] * u);
                break;
        }
        // The field of view is handed to the camera service and never reaches the target handling
        // below.
        if (v.fovy) {
            ctx->f12.fl = out[i];
            call(rdram, ctx, sv::camera_set_fovy);
            continue;
        }
        if (v.out == Out::degrees || v.out == Out::value_degrees) {
            write_heading(rdram, v.target, out[i]);
            continue;
        }
        uint32_t at = 0;
        if (!reach(rdram, v.target, at)) continue;
        // Bytes take the colour conversion; a target of any other width is written as a float.
        if (v.target.width == Width::u8)
            store_u8(rdram, at, colour_byte(out[i]));
        else
            store_f32(rdram, at, out[i]);
    }
}

void act(uint8_t* rdram, vuderu_context*, const TurnBy& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.angle, at)) return;
    const float v = fvalue(rdram, a.by);
    // The turn is cut to whole heading units before it is added, and the sum wraps at 16 bits:
    // 0xFF00 plus 0x200 gives 0x100.
    const uint32_t by = static_cast<uint32_t>(mips::trunc_w(a.degrees ? v * 2048.0f / 90.0f : v));
    const uint32_t now = load_u16(rdram, at);
    store_u16(rdram, at, static_cast<uint16_t>(a.subtract ? now - by : now + by));
}

void act(uint8_t* rdram, vuderu_context* ctx, const Place& a) {
    const uint32_t m = static_cast<uint32_t>(a.member);
    // Each field is its own checked write through SetField, so the member is looked up again for
    // each of the four.
    act(rdram, ctx, set(member_field(m, 0x04), a.x));
    act(rdram, ctx, set(member_field(m, 0x08), a.y));
    act(rdram, ctx, set(member_field(m, 0x0C), a.z));
    act(rdram, ctx, set(member_field(m, 0x12, Width::u16), Val::bits(a.angle)));
}

// The path's service is run for its effect on the camera, and its answer that the path has ended
// is dropped.
void act(uint8_t* rdram, vuderu_context* ctx, const PathWrites& a) { test(rdram, ctx, a.path); }

void act(uint8_t* rdram, vuderu_context* ctx, const FollowMotion& a) {
    const uint32_t v = call(rdram, ctx, a.service);
    // The range test covers 12 bytes, the three floats read next.
    if (!present_or_skip(v, "scene step", current_step_vram, "the motion offset", 12)) return;
    // All three are loaded before the first move, since move writes to memory.
    const float dx = load_f32(rdram, v), dy = load_f32(rdram, v + 4), dz = load_f32(rdram, v + 8);
    const uint32_t m = static_cast<uint32_t>(a.member);
    const auto move = [&](uint32_t field, float by) {
        uint32_t at = 0;
        if (reach(rdram, member_field(m, field), at)) store_f32(rdram, at, load_f32(rdram, at) + by);
    };
    // A step at or over the limit is dropped whole, not shortened: with a limit of 50, a dx of 80
    // leaves x as it was.
    if (static_cast<double>(std::fabs(dx)) < a.x_limit) move(0x04, dx);
    if (a.with_y) move(0x08, dy);
    // The forward mode takes any positive step with no upper limit and ignores negative ones;
    // otherwise z follows the same rule as x.
    if (a.z_forward ? static_cast<double>(dz) > 0.0 : static_cast<double>(std::fabs(dz)) < a.z_limit) move(0x0C, dz);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CameraRide& a) {
    const uint32_t v = call(rdram, ctx, a.service);
    if (!present_or_skip(v, "scene step", current_step_vram, "the motion vector", 12)) return;
    const float x = load_f32(rdram, v), y = load_f32(rdram, v + 4);
    // z is kept as bits because it travels in an integer register.
    const uint32_t z = load_u32(rdram, v + 8);
    // Eye and look-at point move by the same vector, so the direction of view is kept. The
    // registers are loaded again for the second call, since the first may have changed them.
    for (const uint32_t service : {sv::camera_eye_add, sv::camera_look_at_add}) {
        ctx->f12.fl = x;
        ctx->f14.fl = y;
        ctx->r6 = sext(z);
        call(rdram, ctx, service);
    }
}

void act(uint8_t* rdram, vuderu_context* ctx, const TimedHeading& a) {
    call(rdram, ctx, sv::actor_timer_elapsed_us, a.actor, a.id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    const float t = static_cast<float>(ctx->f0.d / load_f64(rdram, a.divisor) / dvalue(rdram, a.length));
    // rate is the turn over the whole length: base 90 and rate 180 give 180 degrees halfway, which
    // is written as 4096.
    const float degrees = fvalue(rdram, a.rate) * t + fvalue(rdram, a.base);
    write_heading(rdram, a.heading, degrees);
}

void act(uint8_t* rdram, vuderu_context*, const HeadingDegrees& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.heading, at)) return;
    // The halfword is read as signed, so 0xF800 is -2048 and gives -90.0. The last factor below is
    // 1/2048, which makes this the reverse of write_heading.
    const float h = static_cast<float>(static_cast<int16_t>(load_u16(rdram, at)));
    store_f32(rdram, a.word, h * 90.0f * 0.00048828125f);
}

void act(uint8_t* rdram, vuderu_context*, const TurnDegrees& a) {
    const float angle = fvalue(rdram, a.by) + load_f32(rdram, a.word);
    // The running angle lives in this float and the heading is derived from it anew, so the
    // fractions lost in truncation do not add up. The angle advances even when the heading cannot
    // be reached.
    store_f32(rdram, a.word, angle);
    uint32_t at = 0;
    if (reach(rdram, a.heading, at)) store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(angle * 2048.0f / 90.0f)));
}

void act(uint8_t* rdram, vuderu_context*, const WalkPlan& a) {
    uint32_t at = 0;
    if (!reach(rdram, a.field, at)) return;
    // With frames_at_30, n is a time in seconds rounded to whole frames: 1.5 becomes 45.
    const float n = a.frames_at_30 ? static_cast<float>(static_cast<uint32_t>(mips::round_w(fvalue(rdram, a.n) * 30.0f))) : fvalue(rdram, a.n);
    // Stores the change per frame, not a position: from 10 to 100 over 45 frames is 2.0. The field
    // itself is left alone.
    store_f32(rdram, a.word, (fvalue(rdram, a.target) - load_f32(rdram, at)) / n);
}

void act(uint8_t* rdram, vuderu_context* ctx, const CallCues& a) {
    const int32_t v = load_s32(rdram, a.word);
    // The count is stored before any sound, and cues compare with the value from before: a cue at
    // 0 sounds on the first call of a word that starts at 0. Cues sharing a number all sound.
    store_u32(rdram, a.word, static_cast<uint32_t>(v + 1));
    for (unsigned i = 0; i < a.n; ++i)
        if (a.cue[i].at == v) call(rdram, ctx, sv::support_sound_play, a.cue[i].sound);
}

// ---- lights from the module's floats ------------------------------------------------
uint8_t colour_byte(float f) { return static_cast<uint8_t>(mips::trunc_uw_negative_max(f) & 0xFF); }
// The low byte is read back as signed, so 100.0 stays 100 but 200.0 turns into -56.
int8_t direction_byte(float f) { return static_cast<int8_t>(static_cast<uint8_t>(mips::trunc_w(f))); }

namespace {
void colour_set(uint8_t* rdram, vuderu_context* ctx, int32_t k, uint8_t r, uint8_t g, uint8_t b) {
    call(rdram, ctx, sv::scene_light_colour_set, k, uint32_t{r}, uint32_t{g}, uint32_t{b});
}
void direction_set(uint8_t* rdram, vuderu_context* ctx, int32_t k, float x, float y, float z) {
    // The signed bytes are widened with their sign, where colour_set widens its bytes with zeros.
    call(rdram, ctx, sv::scene_light_direction_set, k, int32_t{direction_byte(x)}, int32_t{direction_byte(y)},
         int32_t{direction_byte(z)});
}
float trig(uint8_t* rdram, vuderu_context* ctx, uint32_t routine, float angle) {
    // The routines take their angle in f12 and return in f0, so the result is read before another
    // call is made.
    ctx->f12.fl = angle;
    call(rdram, ctx, routine);
    return ctx->f0.fl;
}
}  // namespace

void act(uint8_t* rdram, vuderu_context* ctx, const LightColourFrom& a) {
    colour_set(rdram, ctx, a.k, colour_byte(load_f32(rdram, a.floats)), colour_byte(load_f32(rdram, a.floats + 4)),
               colour_byte(load_f32(rdram, a.floats + 8)));
}

void act(uint8_t* rdram, vuderu_context* ctx, const LightDirectionFrom& a) {
    // Mirroring negates the float before it is cut to a byte.
    const float z = load_f32(rdram, a.floats + 8);
    direction_set(rdram, ctx, a.k, load_f32(rdram, a.floats), load_f32(rdram, a.floats + 4), a.mirror_z ? -z : z);
}

void act(uint8_t* rdram, vuderu_context* ctx, const LightOrbit& a) {
    float angle = load_f32(rdram, a.angle) + fvalue(rdram, a.step);
    store_f32(rdram, a.angle, angle);
    // Past the limit the angle restarts at 0 and the overshoot is dropped. The loop below loads
    // the angle again, so the restart shows in this same call.
    if (angle > fvalue(rdram, a.limit) * a.limit_scale) store_f32(rdram, a.angle, 0.0f);
    call(rdram, ctx, sv::scene_light_count_set, 2);
    call(rdram, ctx, sv::scene_ambient_set, a.ambient, a.ambient, a.ambient);
    int32_t r = a.r, g = a.g, b = a.b;
    if (a.red_from != 0) {
        // The channels are fractions scaled by 100, so 0.5 becomes 50. In this form green is fixed
        // at 25 and the given r, g and b are replaced.
        const auto byte = [](double d) { return static_cast<int32_t>(mips::trunc_uw_negative_max(d) & 0xFF); };
        r = byte(load_f64(rdram, a.red_from) * 100.0);
        g = byte(0.25 * 100.0);
        b = byte(load_f64(rdram, a.blue_from) * 100.0);
    }
    for (int32_t k = 0; k < 2; ++k) {
        angle = load_f32(rdram, a.angle);
        // Light 0 uses the angle itself and light 1 adds a phase. Cosine and sine have separate
        // phase values, so the two must be kept in step for light 1 to stay on the circle.
        const float c = a.radius * trig(rdram, ctx, sv::float_cos, k == 0 ? angle : angle + fvalue(rdram, a.phase_cos));
        const float s = a.radius * trig(rdram, ctx, sv::float_sin, k == 0 ? angle : angle + fvalue(rdram, a.phase_sin));
        const float fixed = static_cast<float>(a.fixed);
        call(rdram, ctx, sv::scene_light_colour_set, k, r, g, b);
        // About y the lights circle in x and z with y held fixed; otherwise they circle in y and z
        // with x held fixed.
        if (a.about == Axis::y)
            direction_set(rdram, ctx, k, c, fixed, s);
        else
            direction_set(rdram, ctx, k, fixed, c, s);
    }
}

void act(uint8_t* rdram, vuderu_context* ctx, const LightFlicker& a) {
    call(rdram, ctx, sv::actor_timer_elapsed_us, a.actor, a.id);
    const uint32_t hi = v0(ctx), lo = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, sv::ull_to_d, hi, lo);
    const double bias = a.bias.is_addr ? load_f64(rdram, static_cast<uint32_t>(a.bias.raw)) : std::bit_cast<double>(a.bias.raw);
    const float t = static_cast<float>(ctx->f0.d / load_f64(rdram, a.divisor) - bias);
    uint32_t index = load_u32(rdram, a.index_word);
    // At most one change is made per call, however late it comes.
    if (t > load_f32(rdram, a.due_word)) {
        // The index runs from 0 to 9 and back to 0, so the durations and levels need ten entries
        // each.
        index = (index + 1) % 10;
        store_u32(rdram, a.index_word, index);
        // The next time is counted from the old due time, not from now, so a late call does not
        // shift the rhythm: due 2.0 seen at 2.1 with a duration of 0.5 becomes 2.5. The duration
        // is that of the new index.
        store_f32(rdram, a.due_word, load_f32(rdram, a.due_word) + load_f32(rdram, a.durations + 4 * index));
    }
    const uint8_t level = colour_byte(load_f32(rdram, a.levels + 4 * index) * 100.0f);
    for (unsigned i = 0; i < a.n; ++i) {
        const FlickerLight& l = a.out[i];
        // A light that is not grey flickers in blue alone, with red and green at 0.
        colour_set(rdram, ctx, l.k, l.grey ? level : 0, l.grey ? level : 0, level);
        call(rdram, ctx, sv::scene_light_direction_set, l.k, l.x, l.y, l.z);
    }
}

// Writes both words in a row with no check on the address, so addr must have 8 writable bytes.
void flag_routine(uint8_t* rdram, vuderu_context*, uint32_t addr, int32_t v0, int32_t v1) {
    store_u32(rdram, addr, static_cast<uint32_t>(v0));
    store_u32(rdram, addr + 4, static_cast<uint32_t>(v1));
}

}  // namespace game::steps
