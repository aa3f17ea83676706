#pragma once
// The forms of event-scene steps, each written once: the triggers a step tests
// and the actions it makes, as records of their parameters (a script's rows hold
// them, game/scene_steps/script.h) and one host function each that makes exactly
// the calls of the form, in order, with the game's argument registers.
//
// A value that the tables write as [A] (read from RDRAM at A on every call) or as
// a float immediate is a `Val`: `word(0x801EDB2C)` or `57.5f`; integers given
// as immediates stay plain integers.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include "game/scene_steps/pack.h"

#include "game/scene_steps/step_services.h"
#include "runtime/vuderu_context.h"

namespace game::steps {

// ---- values ------------------------------------------------------------------------
// A 32-bit argument: an immediate (float bits), or [A]. Both live in one word:
// bit patterns 0x80000001..0x807FFFFF (negative denormals, never a scene's
// immediate) stand for an RDRAM address; a table that tries to write either a
// denormal immediate or an address outside RDRAM does not compile.
struct Val {
    uint32_t raw = 0;
    constexpr Val() = default;
    constexpr Val(float f) : raw(std::bit_cast<uint32_t>(f)) {  // NOLINT: the tables' float immediates
        if (is_word()) throw "a negative denormal is not a step's immediate";
    }
    static constexpr Val bits(uint32_t b) {
        Val v;
        v.raw = b;
        if (v.is_word()) throw "a negative denormal is not a step's immediate";
        return v;
    }
    constexpr bool is_word() const { return raw > 0x80000000u && raw < 0x80800000u; }
};
// [A]: the word at RDRAM address A, read on every call.
constexpr Val word(uint32_t addr) {
    if (addr <= 0x80000000u || addr > 0x807FFFFCu) throw "[A] must lie inside RDRAM";
    Val v;
    v.raw = addr;
    return v;
}
// The value's bits now (an [A] read through the checked access).
uint32_t value(uint8_t* rdram, Val v);

struct Vec3 {
    Val x, y, z;
};

// A field reached through words the game keeps: start from the word at `word`,
// then for each hop read the word at (value + hop); the field lies at the last
// value + `field` (with no word, `field` is the address itself). Every word
// on the way is read again on every call.
enum class Width : uint8_t { f32, u32, u16, u8 };
//
// A target with an `owner` names part `index` of a gathered-part table filled
// for the object in the word `owner`: set-ups that write it are guarded (a
// missing word or a part past the owner's part count is reported once for the
// step and the write skipped).
struct Target {
    uint32_t word;
    uint8_t hops;
    uint16_t hop[9];  // a cast member's chain: up to seven links, its first part, its record
    uint32_t field;
    Width width;
    uint32_t owner = 0;
    uint8_t index = 0;
};

// The routine address of the step running now (its reports name it).
inline thread_local uint32_t current_step_vram = 0;

// ---- triggers ----------------------------------------------------------------------
// A row's trigger is a list of these, tested in order; it holds when each holds,
// and the first that does not ends the test (the later ones are not called).
inline constexpr int kTest = 1, kAction = 2;  // a form's `role`

struct Clock {  // scene_clock_passed(T): the scene clock reads at least T us
    static constexpr int role = kTest;
    uint64_t us;
};
struct ActorStep {  // actor A's slot S stands at step N or later
    static constexpr int role = kTest;
    int32_t actor, slot, step;
};
struct ListDone {  // step_wait_done() returns 1
    static constexpr int role = kTest;
};
struct RecordCopy {  // a copy of actor A's record: slot 0 at step N (2) or later
    static constexpr int role = kTest;
    int32_t actor, step;
};
struct CameraPath {  // camera_path(_fovy)_step(...) returns 1
    static constexpr int role = kTest;
    Val t0, t1;
    Vec3 eye0, eye1, look0, look1;
    Val fovy0, fovy1;
    bool fovy;
};
struct LightFade {  // scene_light_colour_fade(...) returns 1
    static constexpr int role = kTest;
    int32_t light, id;
    Val seconds;
    Vec3 colour0, colour1, dir0, dir1;
};
struct MessageDone {  // message_sequence_step() returns 1
    static constexpr int role = kTest;
};
struct ServiceResult {  // a query of no or two arguments: nonzero (or zero) holds
    static constexpr int role = kTest;
    uint32_t service;
    bool holds_on_zero;
    uint8_t args;
    int32_t a0, a1;
};
struct TimerSeconds {  // actor_timer_passed(A, id, D)
    static constexpr int role = kTest;
    int32_t actor, id;
    Val seconds;
};
struct TimerFrames {  // actor_frame_timer_passed(A, id, N)
    static constexpr int role = kTest;
    int32_t actor, id;
    uint32_t frames;
};
struct FadeOver {  // the fade-running byte is 0
    static constexpr int role = kTest;
};
// Comparisons: signed (or, for floats, ordered: an unordered pair fails every
// one) and unsigned.
enum class Compare : uint8_t { eq, ne, lt, ge, gt, le, ult, uge, ugt, ule };
struct ModuleWord {  // a module data word (signed, or unsigned) compared with a constant
    static constexpr int role = kTest;
    uint32_t addr;
    Compare cmp;
    int32_t value;
};
struct MemberExists {  // cast member n: n + 1 first-child links under the cast manager, a part list
    static constexpr int role = kTest;
    int32_t member;
};
struct ClockBefore {  // scene_clock_passed(T) answers 0: the scene clock is short of T us
    static constexpr int role = kTest;
    uint64_t us;
};
struct TickBit {  // bit `bit` of the low word of scene_clock_elapsed_ticks() is set
    static constexpr int role = kTest;
    uint8_t bit;
};
// A caption typed a character at a time: the delay word counts calls to 5,
// then each typing call copies the text typed so far from the text whose
// address is in the line's word into `buffer`, ends it with a zero byte,
// prints it, plays `sound` for a byte other than 0x00 and 0x20, counts the
// character and rearms the delay at 1. Holds once `strokes` characters are
// typed. Two lines: `per_line` characters each; while the second is typed the
// first is printed whole into slot 0 first. One line: the position runs
// modulo `per_line` and the count is tested before the sound. y is lowered by
// `hires_dy` while high_resolution_option_set() answers nonzero.
struct Typewriter {
    static constexpr int role = kTest;
    uint32_t count_word, delay_word, buffer;
    uint32_t line_words[2];
    uint8_t lines;
    int32_t per_line, strokes;
    int32_t x, y, line_gap, hires_dy;
    int32_t sound;
};
// A sequence of `count` sound ids from `first` entered into the driver's second
// request ring, one each time the ring is empty; its position is the state
// word. Holds once all are entered and the ring is empty again; a position
// past `count` (unsigned) holds it for good.
struct RingSequence {
    static constexpr int role = kTest;
    uint32_t state_word;
    int32_t first;
    uint32_t count;
};

// A step counted by its own calls on a module word. `below`: while the word
// (signed) is under `n` it counts the call and fails; then it holds and the
// word stays. `every`: every call counts, and the test holds once the count
// before the call (unsigned) is `n` or more; `every_signed` the same with the
// count before the call taken signed.
enum class Count : uint8_t { below, every, every_signed };
struct CallCount {
    static constexpr int role = kTest;
    uint32_t word;
    uint32_t n;
    Count mode;
};
// A float field (a cast member's root height) at most a value; a missing
// chain is reported once for the step and the test fails.
struct FloatAtMost {
    static constexpr int role = kTest;
    Target field;
    Val v;
};

bool test(uint8_t* rdram, vuderu_context* ctx, const Clock& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const ActorStep& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const ListDone& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const RecordCopy& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const CameraPath& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const LightFade& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const MessageDone& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const ServiceResult& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const TimerSeconds& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const TimerFrames& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const FadeOver& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const ModuleWord& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const MemberExists& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const ClockBefore& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const TickBit& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const Typewriter& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const RingSequence& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const CallCount& t);
bool test(uint8_t* rdram, vuderu_context* ctx, const FloatAtMost& t);

// ---- actions -------------------------------------------------------------------------

struct CameraNear {
    static constexpr int role = kAction;
    Val d;
};
struct CameraCut {  // fovy, eye, look-at, in that order
    static constexpr int role = kAction;
    Val fovy;
    Vec3 eye, look;
};
struct CameraEye {
    static constexpr int role = kAction;
    Vec3 p;
};
struct CameraLookAt {
    static constexpr int role = kAction;
    Vec3 p;
};
struct CameraFovy {
    static constexpr int role = kAction;
    Val f;
};
struct PathTimerStart {  // camera_path_fovy_timer_start, or camera_path_timer_start
    static constexpr int role = kAction;
    bool fovy;
};
struct CameraShake {
    static constexpr int role = kAction;
    int32_t pattern, mode;
};
struct WaitListSet {  // step_wait_set(n, a stack copy of the n triples at A)
    static constexpr int role = kAction;
    uint32_t count, table;
};
struct WaitListClear {
    static constexpr int role = kAction;
};
struct MessageStart {
    static constexpr int role = kAction;
    Val delay;
    uint32_t text;
};
struct Sound {
    static constexpr int role = kAction;
    int32_t id;
};
struct PointSound {  // scene_sound_at_point(x, y, z, id, v, k)
    static constexpr int role = kAction;
    Vec3 p;
    int32_t id;
    Val volume, distance;
};
struct ClearSkip {  // the skip halfword = 0
    static constexpr int role = kAction;
};
struct FadeBegin {
    static constexpr int role = kAction;    // support_fade_begin([director], r, g, b, frames, hold, mode)
    int32_t r, g, b;
    uint16_t frames, hold;
    uint8_t mode;
};
struct AnimRequest {  // cast_request_anim(_transition)(slot, id, h1, h2, f)
    static constexpr int role = kAction;
    bool transition;
    int32_t slot;
    uint32_t id;
    uint16_t h1, h2;
    Val f;
};
// Up to 17 arguments: a0-a3 and thirteen stack words to sp+0x40 (the mapped
// effect spawn's).
inline constexpr unsigned kMaxServiceArgs = 17;
struct ServiceCall {  // a service with word arguments (a0.. then stack words)
    static constexpr int role = kAction;
    uint32_t service;
    uint8_t args;
    uint8_t leading_floats;  // 0, 1 or 2: the first ones go in f12 / f14 instead
    uint32_t read;           // bit n: argument n is [A], the word at a[n]
    uint32_t a[kMaxServiceArgs];
    uint8_t path_arg;        // 1 + the argument that is the object at `path` (0: none)
    Target path;             // its word and hops (the field is unused)
};
enum class TimerKind : uint8_t { seconds, frames, seconds_actor1 };
struct TimerStart {
    static constexpr int role = kAction;
    TimerKind kind;
    int32_t actor, id;
};
struct TimerStop {
    static constexpr int role = kAction;
    TimerKind kind;
    int32_t actor, id;
};
// A double of the module's data ([A]) or an immediate double.
struct DVal {
    uint64_t raw = 0;
    bool is_addr = false;
    constexpr DVal() = default;
    constexpr DVal(double d) : raw(std::bit_cast<uint64_t>(d)) {}  // NOLINT: the tables' double immediates
};
constexpr DVal dword(uint32_t addr) {
    if (addr <= 0x80000000u || addr > 0x807FFFF8u) throw "[A] must lie inside RDRAM";
    DVal v;
    v.raw = addr;
    v.is_addr = true;
    return v;
}
// Ramps write up to three targets from one reading of their timer: each
// start + span * f, a float, or truncated toward zero to an integer field.
// Recipes other than that: the product alone (span * f, no start added); a
// heading from degrees (trunc(f * span * 2048 / 90) into a halfword, single
// precision); widened (seconds ramps: the rate span / S formed in single, the
// timer's seconds t kept in double, float(start + rate * t) in double); the
// sum in double (f in single, float(start + span * f) in double); the
// product in double (seconds ramps: f = t / S kept in double, float(span * f));
// toward an end from a start read at run time ((end - start) * f + start in
// single, the span holding the end); a whole byte made a float again (start +
// span * f truncated toward zero, its low 8 bits converted back to single).
enum class Recipe : uint8_t { sum, product, degrees, widened, sum_double, product_double, rise, toward, whole_byte };
struct RampTargets {
    uint8_t n;
    Target target[3];
    Val start[3], span[3];
    // Or, with a service: the values truncated to integers are its arguments
    // after `fixed` leading ones (a light's colour, the ambient colour).
    uint32_t service = 0;
    uint8_t fixed = 0;
    int32_t fixed_args[1] = {};
    Recipe recipe = Recipe::sum;
    // Bit i: value i formed in double instead, float(S + R x f) with f
    // widened, S and R doubles of the data or immediates (one conversion at
    // the end), whatever the recipe of the others.
    uint8_t wide = 0;
    DVal wide_start[3] = {}, wide_span[3] = {};
    // Bit i: value i toward its end (the span) from a start read at run time,
    // whatever the recipe of the others.
    uint8_t toward_bits = 0;
    // With a service: each value, as the float it was formed as, also stored
    // at floats_at + 4 i before the call (0: kept nowhere).
    uint32_t floats_at = 0;
};
struct SecondsRamp {  // f = float(elapsed us / [divisor]) / D
    static constexpr int role = kAction;
    int32_t actor, id;
    Val seconds;
    uint32_t divisor;  // address of the double: microseconds per second
    RampTargets to;
    bool checked = false;  // a target whose link or part is missing reported and skipped
};
struct FrameRamp {  // f = elapsed frames / N (both unsigned); v = f * span + start
    static constexpr int role = kAction;
    int32_t actor, id;
    uint32_t frames;
    RampTargets to;
    bool checked = false;  // a target whose link or part is missing reported and skipped
};
struct SetField {  // a field = a value (a placement, a set part's state)
    static constexpr int role = kAction;
    Target target;
    Val v;
    bool literal = false;  // v's bits as they stand (a word constant of the main segment's data)
};
struct AddField {  // a field += (or -=) a value: a float, or a halfword with 16-bit wrap (a turn)
    static constexpr int role = kAction;
    Target target;
    Val v;
    bool subtract = false;
};
struct PointSoundAt {  // scene_sound_at_point at the point x, y, z at +0, +4, +8 of a target (a missing chain: reported, no sound)
    static constexpr int role = kAction;
    Target point;
    int32_t id;
    Val volume, distance;
};
struct LightsCreate {  // scene_fog_clear, scene_lights_create([light driver words])
    static constexpr int role = kAction;
};
struct LightCount {
    static constexpr int role = kAction;
    int32_t n;
};
struct Light {  // colour then direction of light k
    static constexpr int role = kAction;
    int32_t k, r, g, b, x, y, z;
};
struct Ambient {
    static constexpr int role = kAction;
    int32_t r, g, b;
};
enum class Counter : uint8_t { none, cast, support };
struct LoadKind {  // load_kind_files(kind, record), then the counter
    static constexpr int role = kAction;
    int32_t kind;
    uint32_t record;
    Counter counter;
};
struct LoadKindFirst {  // load_kind_file_first, support_file_record_add when nonzero
    static constexpr int role = kAction;
    int32_t kind;
    uint32_t record;
};
struct Subroutine {  // a module subroutine, given the step's own a0 and a1
    static constexpr int role = kAction;
    uint32_t routine;
};
struct StoreWords {  // flag setter: word A = v0 (and word A + 4 = v1)
    static constexpr int role = kAction;
    uint32_t addr;
    int32_t v0, v1;
    bool two;
};

// The scene-clock interpolation (a timed segment): s = float(elapsed us / D - B)
// and u = s / L, then each value A + R x u rounded to a single float, stored
// in the order listed (a byte target takes the colour byte) or passed to
// camera_set_fovy. The rounding of u is the form's parameter: the four-member
// sweep rounds u to single, the later cuts keep it in double; a colour ramp
// may form u and every value in single precision. A rate shared by two values
// is read once. A value may instead be held (a single float stored as it
// stands) or be the very float stored for an earlier value.
enum class Rounding : uint8_t { u_single, u_double, single };
// Besides A + R u: the product R u alone, or R u as degrees made a heading,
// trunc(R u x 2048 / 90) into a halfword; both from u = s / L in single. Or
// the value A + R u itself as degrees made a heading (value_degrees).
enum class Out : uint8_t { value, held, same, product, degrees, value_degrees };
struct InterpValue {
    Target target{};
    DVal start{}, rate{};
    Out out = Out::value;
    uint8_t same = 0;   // Out::same: the entry whose float is stored again
    bool fovy = false;  // passed to camera_set_fovy instead of stored
    Val held{};         // Out::held: stored as it stands
};
struct ClockInterp {
    static constexpr int role = kAction;
    uint32_t divisor;  // address of the double D
    DVal bias, length;
    Rounding rounding;
    uint8_t n;
    InterpValue v[7];
    // The elapsed microseconds of actor timer (A, id) instead of the scene clock's (A < 0).
    int8_t timer_actor = -1;
    int32_t timer_id = 0;
};
// A halfword angle turned by a float truncated toward zero, with 16-bit wrap.
struct TurnBy {
    static constexpr int role = kAction;
    Target angle;
    Val by;
    bool subtract;
    bool degrees = false;  // `by` in degrees: trunc(by x 2048 / 90) in single
};
// Cast member n placed: x, y, z and the heading halfword of its root part's
// state record, the chain read again for each field.
struct Place {
    static constexpr int role = kAction;
    int32_t member;
    Val x, y, z;
    uint16_t angle;
};
// A camera path called for the writes it makes; its answer is not used.
struct PathWrites {
    static constexpr int role = kAction;
    CameraPath path;
};
// Cast member n's root follows the kind-284 controller's motion offset (the
// three floats at the address cast_k284_motion_offset answers), in single
// precision: x added while |x| < x_limit, y always, z while |z| < z_limit or,
// forward only, while z > 0 (magnitudes widened to double, compared strictly).
// An answer of 0 or outside RDRAM, or a missing chain: reported once, no write.
struct FollowMotion {
    static constexpr int role = kAction;
    int32_t member;
    double x_limit, z_limit;
    bool z_forward;
    uint32_t service = ::game::step_services::cast_k284_motion_offset;  // the controller's vector
    bool with_y = true;  // y added (always) or not at all
};
// The camera carried by a controller's motion vector: the three floats at the
// address `service` answers, read once, added to the eye (camera_eye_add) and
// then to the look-at point (camera_look_at_add). An answer of 0 or outside
// RDRAM is reported once and nothing moves.
struct CameraRide {
    static constexpr int role = kAction;
    uint32_t service;
};
// A heading from degrees with a base on a seconds timer: t = float(e / [D] /
// L), both divisions in double; the halfword = trunc((rate x t + base) x
// 2048 / 90) in single precision, its low 16 bits (a NaN gives the MIPS
// conversion's 0xFFFF).
struct TimedHeading {
    static constexpr int role = kAction;
    int32_t actor, id;
    uint32_t divisor;
    DVal length;
    Val rate, base;
    Target heading;
};
// A run of calls counted on a module word: the count before the call is
// compared with each cue, the matching cue's sound played; the word counts on.
struct Cue {
    int32_t at, sound;
};
struct CallCues {
    static constexpr int role = kAction;
    uint32_t word;
    uint8_t n;
    Cue cue[12];
};
// A heading and a float angle in degrees on a module word: the heading (a
// signed halfword) x 90.0 x (1/2048) into the word; or, to turn, the word +=
// [by] and the heading = trunc(word x 2048.0 / 90.0) (single precision; the
// word keeps the fraction).
struct HeadingDegrees {
    static constexpr int role = kAction;
    Target heading;
    uint32_t word;
};
struct TurnDegrees {
    static constexpr int role = kAction;
    Target heading;
    uint32_t word;
    Val by;
};
// A walk's step a frame along one axis: the float word = (target - the
// field) / n, in single precision (an n of 0 gives the IEEE infinity, no
// trap). A missing chain is reported once for the step and the word kept.
// Or (frames_at_30) n = the float [A] x 30.0 rounded to the nearest integer
// and taken unsigned, then made a float again.
struct WalkPlan {
    static constexpr int role = kAction;
    uint32_t word;
    Val target;
    Target field;
    Val n;
    bool frames_at_30 = false;
};

// ---- lights from the module's floats --------------------------------------------------
// A colour float reaches a light as its colour byte (truncated toward zero, a
// negative result taken as 0xFFFFFFFF, the low 8 bits: 256.0 gives 0, -1.0
// 255); a direction float as its direction byte (the truncated integer's low
// byte, signed).
uint8_t colour_byte(float f);
int8_t direction_byte(float f);
// Light k's colour from three floats at `floats` (r, g, b).
struct LightColourFrom {
    static constexpr int role = kAction;
    int32_t k;
    uint32_t floats;
};
// Light k's direction from three floats at `floats` (x, y, z), z negated for a
// mirrored light.
struct LightDirectionFrom {
    static constexpr int role = kAction;
    int32_t k;
    uint32_t floats;
    bool mirror_z;
};
// A pair of lights turned in a plane: angle += step; an angle past the limit
// restarts at 0.0; light_count(2), the grey ambient, then light 0's colour and
// direction and light 1's: radius x cos and radius x sin (single precision,
// float_cos and float_sin) of the angle (light 1: of angle + the cosine's and
// the sine's phase) on the two turning axes, `fixed` on the third.
enum class Axis : uint8_t { x, y };
struct LightOrbit {
    static constexpr int role = kAction;
    uint32_t angle;  // the angle's float word
    Val step, limit, phase_cos, phase_sin;
    int32_t ambient, r, g, b;
    Axis about;  // the axis that keeps `fixed`
    int32_t fixed;
    float radius;
    float limit_scale = 1.0f;  // the limit compared is limit x this (exact: 1 or 2)
    // When set: red and blue the colour bytes of D(red_from) x 100.0 and
    // D(blue_from) x 100.0 in double, green that of 0.25 x 100.0 (25).
    uint32_t red_from = 0, blue_from = 0;
};
// A flicker through ten-entry tables: t = float(timer us / D - B); when t >
// the due time the index moves on by one (modulo 10, unsigned) and the due
// time grows by the new entry's duration; the level byte is the colour byte
// of level[index] x 100.0, shown in one or two lights (blue alone, or grey)
// with their fixed directions.
struct FlickerLight {
    int32_t k;
    bool grey;
    int32_t x, y, z;
};
struct LightFlicker {
    static constexpr int role = kAction;
    int32_t actor, id;  // the actor timer
    uint32_t divisor;   // address of the double D
    DVal bias;
    uint32_t index_word, due_word, durations, levels;
    uint8_t n;
    FlickerLight out[2];
};
void act(uint8_t* rdram, vuderu_context* ctx, const LightColourFrom& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LightDirectionFrom& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LightOrbit& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LightFlicker& a);

void act(uint8_t* rdram, vuderu_context* ctx, const CameraNear& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraCut& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraEye& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraLookAt& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraFovy& a);
void act(uint8_t* rdram, vuderu_context* ctx, const PathTimerStart& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraShake& a);
void act(uint8_t* rdram, vuderu_context* ctx, const WaitListSet& a);
void act(uint8_t* rdram, vuderu_context* ctx, const WaitListClear& a);
void act(uint8_t* rdram, vuderu_context* ctx, const MessageStart& a);
void act(uint8_t* rdram, vuderu_context* ctx, const Sound& a);
void act(uint8_t* rdram, vuderu_context* ctx, const PointSound& a);
void act(uint8_t* rdram, vuderu_context* ctx, const ClearSkip& a);
void act(uint8_t* rdram, vuderu_context* ctx, const FadeBegin& a);
void act(uint8_t* rdram, vuderu_context* ctx, const AnimRequest& a);
void act(uint8_t* rdram, vuderu_context* ctx, const ServiceCall& a);
void act(uint8_t* rdram, vuderu_context* ctx, const TimerStart& a);
void act(uint8_t* rdram, vuderu_context* ctx, const TimerStop& a);
void act(uint8_t* rdram, vuderu_context* ctx, const SecondsRamp& a);
void act(uint8_t* rdram, vuderu_context* ctx, const FrameRamp& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LightsCreate& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LightCount& a);
void act(uint8_t* rdram, vuderu_context* ctx, const Light& a);
void act(uint8_t* rdram, vuderu_context* ctx, const Ambient& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LoadKind& a);
void act(uint8_t* rdram, vuderu_context* ctx, const LoadKindFirst& a);
void act(uint8_t* rdram, vuderu_context* ctx, const Subroutine& a);
void act(uint8_t* rdram, vuderu_context* ctx, const StoreWords& a);
void act(uint8_t* rdram, vuderu_context* ctx, const SetField& a);
void act(uint8_t* rdram, vuderu_context* ctx, const AddField& a);
void act(uint8_t* rdram, vuderu_context* ctx, const PointSoundAt& a);
void act(uint8_t* rdram, vuderu_context* ctx, const ClockInterp& a);
void act(uint8_t* rdram, vuderu_context* ctx, const TurnBy& a);
void act(uint8_t* rdram, vuderu_context* ctx, const Place& a);
void act(uint8_t* rdram, vuderu_context* ctx, const PathWrites& a);
void act(uint8_t* rdram, vuderu_context* ctx, const FollowMotion& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CameraRide& a);
void act(uint8_t* rdram, vuderu_context* ctx, const TimedHeading& a);
void act(uint8_t* rdram, vuderu_context* ctx, const CallCues& a);
void act(uint8_t* rdram, vuderu_context* ctx, const HeadingDegrees& a);
void act(uint8_t* rdram, vuderu_context* ctx, const TurnDegrees& a);
void act(uint8_t* rdram, vuderu_context* ctx, const WalkPlan& a);

// A target's address with every word on the way present, for steps written
// by hand: a missing word or part is reported once for the step running now
// (current_step_vram) and the answer is false.
bool reach(uint8_t* rdram, const Target& t, uint32_t& at);
// A ramp's values at fraction f (start + span x f, or its recipe's), written to
// its targets or made its service's arguments; for forms that find f themselves.
// A target whose link or part is missing is reported once and skipped.
void ramp_values(uint8_t* rdram, vuderu_context* ctx, const RampTargets& to, float f);

// ---- forms of forms -------------------------------------------------------------------
// Actions made only while tests hold (clock tests in the order written: from a
// time, before a time, between two), the first of several cases that holds
// (cases by the latest time passed), a test of either of two, and actions made
// between the tests of a trigger (it then holds).
template <class T, class A>
struct When;
template <class... T, class... A>
struct When<Pack<T...>, Pack<A...>> {
    static constexpr int role = kAction;
    Pack<T...> tests;
    Pack<A...> acts;
};
template <class... W>
struct FirstOf {
    static constexpr int role = kAction;
    Pack<W...> cases;
};
template <class... T>
struct AnyOf {  // holds at the first test that holds; the later ones are not called
    static constexpr int role = kTest;
    Pack<T...> t;
};
template <class A, class B>
using Either = AnyOf<A, B>;
template <class... A>
struct Do {
    static constexpr int role = kTest;
    Pack<A...> acts;
};
// A test that, when it fails, makes its actions first (the step then stays).
template <class T, class... A>
struct OrElse {
    static constexpr int role = kTest;
    T t;
    Pack<A...> acts;
};

template <class... T>
bool all_hold(uint8_t* rdram, vuderu_context* ctx, const Pack<T...>& tests) {
    return ::game::steps::apply([&](const auto&... t) { return (test(rdram, ctx, t) && ...); }, tests);
}
template <class... A>
void act_all(uint8_t* rdram, vuderu_context* ctx, const Pack<A...>& acts) {
    ::game::steps::apply([&](const auto&... a) { (act(rdram, ctx, a), ...); }, acts);
}
template <class T, class A>
void act(uint8_t* rdram, vuderu_context* ctx, const When<T, A>& w) {
    if (all_hold(rdram, ctx, w.tests)) act_all(rdram, ctx, w.acts);
}
template <class... W>
void act(uint8_t* rdram, vuderu_context* ctx, const FirstOf<W...>& f) {
    ::game::steps::apply([&](const auto&... w) { (void)((all_hold(rdram, ctx, w.tests) ? (act_all(rdram, ctx, w.acts), true) : false) || ...); },
               f.cases);
}
template <class... T>
bool test(uint8_t* rdram, vuderu_context* ctx, const AnyOf<T...>& e) {
    return ::game::steps::apply([&](const auto&... t) { return (test(rdram, ctx, t) || ...); }, e.t);
}
template <class... A>
bool test(uint8_t* rdram, vuderu_context* ctx, const Do<A...>& d) {
    act_all(rdram, ctx, d.acts);
    return true;
}
template <class T, class... A>
bool test(uint8_t* rdram, vuderu_context* ctx, const OrElse<T, A...>& o) {
    if (test(rdram, ctx, o.t)) return true;
    act_all(rdram, ctx, o.acts);
    return false;
}

// A module routine that only stores two words and leaves v0 (a FAMILY form).
void flag_routine(uint8_t* rdram, vuderu_context* ctx, uint32_t addr, int32_t v0, int32_t v1);


// ---- the names the tables use -------------------------------------------------------------
namespace sv = ::game::step_services;

// Triggers.
constexpr Clock at_time(uint64_t us) { return {.us = us}; }
constexpr ActorStep step_wait(int32_t actor, int32_t slot, int32_t step) { return {.actor = actor, .slot = slot, .step = step}; }
constexpr ListDone wait_list_done() { return {}; }
constexpr RecordCopy record_copy_wait(int32_t actor, int32_t step = 2) { return {.actor = actor, .step = step}; }
constexpr CameraPath camera_path(Val t0, Val t1, Vec3 eye0, Vec3 eye1, Vec3 look0, Vec3 look1, Val fovy0, Val fovy1) {
    return {.t0 = t0, .t1 = t1, .eye0 = eye0, .eye1 = eye1, .look0 = look0, .look1 = look1, .fovy0 = fovy0, .fovy1 = fovy1, .fovy = true};
}
// camera_path_step: the same path without field of view.
constexpr CameraPath camera_path_no_fovy(Val t0, Val t1, Vec3 eye0, Vec3 eye1, Vec3 look0, Vec3 look1) {
    return {.t0 = t0, .t1 = t1, .eye0 = eye0, .eye1 = eye1, .look0 = look0, .look1 = look1, .fovy0 = {}, .fovy1 = {}, .fovy = false};
}
constexpr LightFade light_fade(int32_t light, int32_t id, Val seconds, Vec3 colour0, Vec3 colour1, Vec3 dir0, Vec3 dir1) {
    return {.light = light, .id = id, .seconds = seconds, .colour0 = colour0, .colour1 = colour1, .dir0 = dir0, .dir1 = dir1};
}
constexpr MessageDone message_done() { return {}; }
constexpr ServiceResult anim_done(const sv::CastKind& kind) {
    return {.service = kind.anim_done, .holds_on_zero = false, .args = 0, .a0 = 0, .a1 = 0};
}
constexpr ServiceResult no_transition_pending(const sv::CastKind& kind) {
    return {.service = kind.transition_pending, .holds_on_zero = true, .args = 0, .a0 = 0, .a1 = 0};
}
constexpr ServiceResult current_anim_is(const sv::CastKind& kind, uint32_t id, int32_t h) {
    if (kind.current_anim_is == 0) throw "this kind has no current-animation query";
    return {.service = kind.current_anim_is, .holds_on_zero = false, .args = 2, .a0 = static_cast<int32_t>(id), .a1 = h};
}
constexpr TimerSeconds timer_passed(int32_t actor, int32_t id, Val seconds) { return {.actor = actor, .id = id, .seconds = seconds}; }
constexpr TimerFrames frames_passed(int32_t actor, int32_t id, uint32_t frames) { return {.actor = actor, .id = id, .frames = frames}; }
constexpr FadeOver fade_over() { return {}; }
constexpr ModuleWord module_word(uint32_t addr, Compare cmp, int32_t value) { return {.addr = addr, .cmp = cmp, .value = value}; }
constexpr MemberExists member_exists(int32_t member) { return {.member = member}; }
constexpr ClockBefore before_time(uint64_t us) { return {.us = us}; }
constexpr TickBit tick_bit(uint8_t bit) { return {.bit = bit}; }
// query(id) of a service with one argument: holds on a nonzero (or a zero) answer.
constexpr ServiceResult query_of(uint32_t vram, int32_t arg, bool holds_on_zero = false) {
    return {.service = vram, .holds_on_zero = holds_on_zero, .args = 1, .a0 = arg, .a1 = 0};
}
constexpr ServiceResult sound_stopped(int32_t id) { return query_of(sv::support_sound_playing, id, true); }
constexpr Typewriter two_line_typewriter(uint32_t count_word, uint32_t delay_word, uint32_t buffer, uint32_t line_a_word,
                                         uint32_t line_b_word, int32_t per_line, int32_t x, int32_t y, int32_t line_gap,
                                         int32_t hires_dy, int32_t sound) {
    return {.count_word = count_word, .delay_word = delay_word, .buffer = buffer, .line_words = {line_a_word, line_b_word},
            .lines = 2, .per_line = per_line, .strokes = 2 * per_line, .x = x, .y = y, .line_gap = line_gap,
            .hires_dy = hires_dy, .sound = sound};
}
constexpr Typewriter one_line_typewriter(uint32_t count_word, uint32_t delay_word, uint32_t buffer, uint32_t text_word,
                                         int32_t per_line, int32_t strokes, int32_t x, int32_t y, int32_t hires_dy,
                                         int32_t sound) {
    return {.count_word = count_word, .delay_word = delay_word, .buffer = buffer, .line_words = {text_word, 0},
            .lines = 1, .per_line = per_line, .strokes = strokes, .x = x, .y = y, .line_gap = 0, .hires_dy = hires_dy,
            .sound = sound};
}
constexpr RingSequence ring_sequence(uint32_t state_word, int32_t first, uint32_t count) {
    return {.state_word = state_word, .first = first, .count = count};
}
template <class... T>
constexpr AnyOf<T...> any_of(const T&... tests) {
    return {{tests...}};
}
template <class A, class B>
constexpr Either<A, B> either(const A& a, const B& b) {
    return any_of(a, b);
}
template <class... A>
constexpr Do<A...> then_do(const A&... a) {
    return {{a...}};
}
template <class T, class... A>
constexpr OrElse<T, A...> or_else(const T& t, const A&... a) {
    return {t, {a...}};
}

// Actions.
constexpr CameraNear near(Val d) { return {.d = d}; }
constexpr CameraCut cut(Val fovy, Vec3 eye, Vec3 look) { return {.fovy = fovy, .eye = eye, .look = look}; }
constexpr CameraEye eye(Vec3 p) { return {.p = p}; }
constexpr CameraLookAt look_at(Vec3 p) { return {.p = p}; }
constexpr CameraFovy fovy(Val f) { return {.f = f}; }
constexpr PathTimerStart path_timer_start() { return {.fovy = true}; }
constexpr PathTimerStart path_timer_start_no_fovy() { return {.fovy = false}; }
constexpr CameraShake shake(int32_t pattern, int32_t mode) { return {.pattern = pattern, .mode = mode}; }
// step_wait_set(n, a copy of the n triples at A); the list holds 32 entries.
constexpr WaitListSet wait_list_set(uint32_t count, uint32_t table) {
    if (count > 32) throw "the step wait list holds 32 entries";
    return {.count = count, .table = table};
}
constexpr WaitListClear wait_list_clear() { return {}; }
constexpr MessageStart message_start(Val delay, uint32_t text) { return {.delay = delay, .text = text}; }
constexpr Sound sound(int32_t id) { return {.id = id}; }
constexpr PointSound point_sound(Vec3 p, int32_t id, Val volume, Val distance) {
    return {.p = p, .id = id, .volume = volume, .distance = distance};
}
constexpr ClearSkip clear_skip() { return {}; }
constexpr FadeBegin fade(int32_t r, int32_t g, int32_t b, uint16_t frames, uint8_t mode, uint16_t hold = 0) {
    return {.r = r, .g = g, .b = b, .frames = frames, .hold = hold, .mode = mode};
}
constexpr AnimRequest anim_request(int32_t slot, uint32_t id, uint16_t h1, uint16_t h2, Val f) {
    return {.transition = false, .slot = slot, .id = id, .h1 = h1, .h2 = h2, .f = f};
}
constexpr AnimRequest transition_request(int32_t slot, uint32_t id, uint16_t h1, uint16_t h2, Val f) {
    return {.transition = true, .slot = slot, .id = id, .h1 = h1, .h2 = h2, .f = f};
}
// A service with word arguments: integers as they stand, float immediates and
// [A] as Vals; a0 on, then stack words.
struct Arg {
    uint32_t raw = 0;
    bool read = false;
    bool is_path = false;
    Target path{};
    constexpr Arg(Val v) : raw(v.raw), read(v.is_word()) {}  // NOLINT
    constexpr Arg(float f) : Arg(Val(f)) {}                   // NOLINT
    constexpr Arg(int32_t i) : raw(static_cast<uint32_t>(i)), read(false) {}  // NOLINT
    constexpr Arg(uint32_t u) : raw(u), read(false) {}                        // NOLINT
    constexpr Arg(Target t) : is_path(true), path(t) {}                       // NOLINT: the object at a path
};
// The object n first-child links below the cast-manager object (0: that object),
// an argument (the parent of the next cast controller).
constexpr Target cast_object(uint32_t n) {
    Target t{.word = sv::kCastManagerObjectWord, .hops = 0, .hop = {}, .field = 0, .width = Width::u32};
    if (n > 7) throw "at most seven links";
    for (uint32_t i = 0; i < n; ++i) t.hop[t.hops++] = 0x08;
    return t;
}
constexpr ServiceCall service_call(uint32_t vram, uint8_t floats, std::initializer_list<Arg> args) {
    if (args.size() > kMaxServiceArgs) throw "at most 17 arguments";
    if (floats > 2 || floats > args.size()) throw "at most two leading floats";
    ServiceCall c{.service = vram, .args = static_cast<uint8_t>(args.size()), .leading_floats = floats, .read = 0, .a = {},
                  .path_arg = 0, .path = {}};
    unsigned n = 0;
    for (const Arg& a : args) {
        if (a.is_path) {
            if (c.path_arg != 0) throw "one object path per call";
            c.path_arg = static_cast<uint8_t>(n + 1);
            c.path = a.path;
        }
        c.a[n] = a.raw;
        if (a.read) c.read |= 1u << n;
        ++n;
    }
    return c;
}
constexpr ServiceCall service(uint32_t vram, std::initializer_list<Arg> args) { return service_call(vram, 0, args); }
// A query with a service's argument list: holds on a nonzero (or a zero)
// answer; a missing object on its path is reported and the test fails.
struct ServiceTest {
    static constexpr int role = kTest;
    ServiceCall call;
    bool holds_on_zero;
};
bool test(uint8_t* rdram, vuderu_context* ctx, const ServiceTest& t);
constexpr ServiceTest service_test(uint32_t vram, std::initializer_list<Arg> args, bool holds_on_zero = false) {
    return {service(vram, args), holds_on_zero};
}
// The same with the first one or two arguments floats in f12 (and f14).
constexpr ServiceCall service_f(uint32_t vram, uint8_t floats, std::initializer_list<Arg> args) {
    return service_call(vram, floats, args);
}
constexpr ServiceCall loop_set(const sv::CastKind& kind, int32_t flag) {
    if (kind.set_anim_loop == 0) throw "this kind has no loop switch";
    return service(kind.set_anim_loop, {flag});
}
// The library's two-step animation of request slot n: animation A (0, 0, f),
// once the kind's anim-done test answers its transition to B (0, q, g), done
// once the kind's transition-pending test answers 0 (the library calls both
// tests by address). Holds on the call that reports it done; reset the slot's
// state first.
constexpr ServiceTest two_step(int32_t slot, const sv::CastKind& kind, uint32_t a, Val f, uint32_t b, uint16_t q, Val g) {
    return service_test(sv::cast_anim_two_step,
                        {slot, kind.anim_done, a, 0, 0, f, kind.transition_pending, b, 0, static_cast<int32_t>(q), g});
}
constexpr ServiceCall two_step_reset(int32_t slot) { return service(sv::cast_anim_two_step_reset, {slot}); }
constexpr TimerStart timer_start(int32_t actor, int32_t id) { return {.kind = TimerKind::seconds, .actor = actor, .id = id}; }
constexpr TimerStart timer_start_1(int32_t id) { return {.kind = TimerKind::seconds_actor1, .actor = 1, .id = id}; }
constexpr TimerStart frame_timer_start(int32_t actor, int32_t id) { return {.kind = TimerKind::frames, .actor = actor, .id = id}; }
constexpr TimerStop timer_stop(int32_t actor, int32_t id) { return {.kind = TimerKind::seconds, .actor = actor, .id = id}; }
constexpr TimerStop frame_timer_stop(int32_t actor, int32_t id) { return {.kind = TimerKind::frames, .actor = actor, .id = id}; }
// Targets.
constexpr Target field_at(uint32_t addr, Width w = Width::f32) { return {.word = 0, .hops = 0, .hop = {}, .field = addr, .width = w}; }
constexpr Target float_at(uint32_t addr) { return field_at(addr, Width::f32); }
constexpr Target byte_at(uint32_t addr) { return field_at(addr, Width::u8); }
// A field through the words at `word` and then at the hops, as the game keeps them.
template <class... H>
constexpr Target through(uint32_t word, uint32_t field, Width w, H... hops) {
    static_assert(sizeof...(H) <= 9);
    return {.word = word, .hops = sizeof...(H), .hop = {static_cast<uint16_t>(hops)...}, .field = field, .width = w};
}
// Part k of a gathered-part table (the table's address in `table_word`): a field
// of its state record (`record` 0x2C) or compact record (0x30).
constexpr Target part_field(uint32_t table_word, uint32_t k, uint32_t record, uint32_t field, Width w = Width::f32) {
    return through(table_word, field, w, 4 * k, record);
}
constexpr Target part_float(uint32_t table_word, uint32_t k, uint32_t record, uint32_t field) {
    return part_field(table_word, k, record, field, Width::f32);
}
constexpr Target part_byte(uint32_t table_word, uint32_t k, uint32_t record, uint32_t field) {
    return part_field(table_word, k, record, field, Width::u8);
}
// A field of part k itself (its visible byte at +0x22).
constexpr Target part_own(uint32_t table_word, uint32_t k, uint32_t field, Width w) { return through(table_word, field, w, 4 * k); }
// Cast member n: n + 1 first-child links under the cast-manager object, its
// first part's state record.
constexpr Target member_field(uint32_t n, uint32_t field, Width w = Width::f32) {
    Target t{.word = sv::kCastManagerObjectWord, .hops = 0, .hop = {}, .field = field, .width = w};
    if (n + 3 > 9) throw "at most seven cast members deep";
    for (uint32_t i = 0; i <= n; ++i) t.hop[t.hops++] = 0x08;
    t.hop[t.hops++] = 0x24;
    t.hop[t.hops++] = 0x2C;
    return t;
}
// The camera's state record (the camera part's, word 0x801BBCD8).
constexpr Target camera_field(uint32_t field, Width w = Width::f32) { return through(sv::kCameraPartWord, field, w, 0x2C); }

constexpr RampTargets ramp_to(Target t, Val start, Val span) { return {.n = 1, .target = {t}, .start = {start}, .span = {span}}; }
// A rise by `by` from the start: start + ((start + by) - start) x f, in single
// precision (the end formed first, the span taken back from it).
constexpr RampTargets rise_to(Target t, Val start, Val by) {
    RampTargets r = ramp_to(t, start, by);
    r.recipe = Recipe::rise;
    return r;
}
// Toward `end` from a start read when the ramp runs (a word of the module's
// data): (end - start) x f + start, in single precision.
constexpr RampTargets toward(Target t, Val start, Val end) {
    RampTargets r = ramp_to(t, start, end);
    r.recipe = Recipe::toward;
    return r;
}
// The same ramp with value i toward its end from its start read at run time.
constexpr RampTargets toward_at(RampTargets to, unsigned i) {
    if (i >= to.n) throw "no such value";
    to.toward_bits = static_cast<uint8_t>(to.toward_bits | (1u << i));
    return to;
}
constexpr RampTargets ramp_to(Target t0, Val start0, Val span0, Target t1, Val start1, Val span1) {
    return {.n = 2, .target = {t0, t1}, .start = {start0, start1}, .span = {span0, span1}};
}
// Two values, the second formed in double from doubles (of the data or immediates).
constexpr RampTargets ramp_to_second_double(Target t0, Val start0, Val span0, Target t1, DVal start1, DVal span1) {
    RampTargets to{.n = 2, .target = {t0, t1}, .start = {start0, {}}, .span = {span0, {}}};
    to.wide = 2;
    to.wide_start[1] = start1;
    to.wide_span[1] = span1;
    return to;
}
// Two values, the first formed in double, the second in single.
constexpr RampTargets ramp_to_first_double(Target t0, DVal start0, DVal span0, Target t1, Val start1, Val span1) {
    RampTargets to{.n = 2, .target = {t0, t1}, .start = {{}, start1}, .span = {{}, span1}};
    to.wide = 1;
    to.wide_start[0] = start0;
    to.wide_span[0] = span0;
    return to;
}
constexpr RampTargets ramp_to(Target t0, Val start0, Val span0, Target t1, Val start1, Val span1, Target t2, Val start2, Val span2) {
    return {.n = 3, .target = {t0, t1, t2}, .start = {start0, start1, start2}, .span = {span0, span1, span2}};
}
// The ramped values as the arguments of a service: scene_light_colour_set(light, r, g, b)...
constexpr RampTargets ramp_call(uint32_t service, int32_t light, Val r0, Val r_span, Val g0, Val g_span, Val b0, Val b_span) {
    return {.n = 3, .target = {}, .start = {r0, g0, b0}, .span = {r_span, g_span, b_span}, .service = service, .fixed = 1,
            .fixed_args = {light}};
}
// ... or scene_ambient_set(r, g, b).
constexpr RampTargets ramp_call(uint32_t service, Val r0, Val r_span, Val g0, Val g_span, Val b0, Val b_span) {
    return {.n = 3, .target = {}, .start = {r0, g0, b0}, .span = {r_span, g_span, b_span}, .service = service, .fixed = 0,
            .fixed_args = {}};
}
constexpr SecondsRamp seconds_ramp(int32_t actor, int32_t id, Val seconds, uint32_t divisor, RampTargets to) {
    return {.actor = actor, .id = id, .seconds = seconds, .divisor = divisor, .to = to};
}
constexpr SecondsRamp seconds_ramp(int32_t actor, int32_t id, Val seconds, uint32_t divisor, Target target, Val start, Val span) {
    return seconds_ramp(actor, id, seconds, divisor, ramp_to(target, start, span));
}
// A seconds ramp whose targets are checked: a missing link or part is reported
// once for the step and that value skipped (a cast member's root on a timed move).
constexpr SecondsRamp checked_seconds_ramp(int32_t actor, int32_t id, Val seconds, uint32_t divisor, RampTargets to) {
    return {.actor = actor, .id = id, .seconds = seconds, .divisor = divisor, .to = to, .checked = true};
}
constexpr FrameRamp frame_ramp(int32_t actor, int32_t id, uint32_t frames, RampTargets to) {
    return {.actor = actor, .id = id, .frames = frames, .to = to};
}
// A frame ramp whose targets are checked: a missing link or part is reported
// once for the step and that value skipped (a cast member's root).
constexpr FrameRamp checked_frame_ramp(int32_t actor, int32_t id, uint32_t frames, RampTargets to) {
    return {.actor = actor, .id = id, .frames = frames, .to = to, .checked = true};
}
constexpr FrameRamp frame_ramp(int32_t actor, int32_t id, uint32_t frames, Target target, Val start, Val span) {
    return frame_ramp(actor, id, frames, ramp_to(target, start, span));
}
constexpr SetField set(Target t, Val v) { return {.target = t, .v = v}; }
// A word field = a constant word as it stands (an address of the main segment's data).
constexpr SetField set_bits(Target t, uint32_t bits) {
    Val v;
    v.raw = bits;
    return {.target = t, .v = v, .literal = true};
}
constexpr AddField add(Target t, Val v) { return {.target = t, .v = v}; }
constexpr AddField sub(Target t, Val v) { return {.target = t, .v = v, .subtract = true}; }
constexpr AddField turn(Target angle, int16_t by) { return {.target = angle, .v = Val::bits(static_cast<uint16_t>(by))}; }
constexpr PointSoundAt point_sound_at(Target point, int32_t id, Val volume, Val distance) {
    return {.point = point, .id = id, .volume = volume, .distance = distance};
}
constexpr LightsCreate lights_create() { return {}; }
constexpr LightCount light_count(int32_t n) { return {.n = n}; }
constexpr Light light(int32_t k, int32_t r, int32_t g, int32_t b, int32_t x, int32_t y, int32_t z) {
    return {.k = k, .r = r, .g = g, .b = b, .x = x, .y = y, .z = z};
}
constexpr Ambient ambient(int32_t r, int32_t g, int32_t b) { return {.r = r, .g = g, .b = b}; }
// One light's colour, or its direction, alone.
constexpr ServiceCall light_colour(int32_t k, int32_t r, int32_t g, int32_t b) {
    return service(sv::scene_light_colour_set, {k, r, g, b});
}
constexpr ServiceCall light_direction(int32_t k, int32_t x, int32_t y, int32_t z) {
    return service(sv::scene_light_direction_set, {k, x, y, z});
}
constexpr LightColourFrom light_colour_from(int32_t k, uint32_t floats) { return {.k = k, .floats = floats}; }
constexpr LightDirectionFrom light_direction_from(int32_t k, uint32_t floats, bool mirror_z = false) {
    return {.k = k, .floats = floats, .mirror_z = mirror_z};
}
// The pair turned about `about` (keeping 20 there) at radius 80.
constexpr LightOrbit light_orbit(uint32_t angle, Val step, Val limit, Val phase_cos, Val phase_sin, int32_t ambient, int32_t r,
                                 int32_t g, int32_t b, Axis about) {
    return {.angle = angle, .step = step, .limit = limit, .phase_cos = phase_cos, .phase_sin = phase_sin, .ambient = ambient,
            .r = r, .g = g, .b = b, .about = about, .fixed = 20, .radius = 80.0f};
}
// The same pair coloured from two doubles of the data (green 25).
constexpr LightOrbit coloured_from(LightOrbit o, uint32_t red, uint32_t blue) {
    o.red_from = red;
    o.blue_from = blue;
    return o;
}
// The same pair whose angle restarts only past twice the limit word's value.
constexpr LightOrbit past_twice_the_limit(LightOrbit o) {
    o.limit_scale = 2.0f;
    return o;
}
constexpr FlickerLight flicker_blue(int32_t k, int32_t x, int32_t y, int32_t z) { return {.k = k, .grey = false, .x = x, .y = y, .z = z}; }
constexpr FlickerLight flicker_grey(int32_t k, int32_t x, int32_t y, int32_t z) { return {.k = k, .grey = true, .x = x, .y = y, .z = z}; }
constexpr LightFlicker light_flicker(int32_t actor, int32_t id, uint32_t divisor, DVal bias, uint32_t index_word, uint32_t due_word,
                                     uint32_t durations, uint32_t levels, std::initializer_list<FlickerLight> lights) {
    if (lights.size() < 1 || lights.size() > 2) throw "one or two lights";
    LightFlicker f{.actor = actor, .id = id, .divisor = divisor, .bias = bias, .index_word = index_word, .due_word = due_word,
                   .durations = durations, .levels = levels, .n = 0, .out = {}};
    for (const FlickerLight& l : lights) f.out[f.n++] = l;
    return f;
}
// Part k of the gathered-part table of a driver pair (object word, then table
// word): a field of its state record (0x2C) or compact record (0x30), guarded
// by the object's part count.
constexpr Target driver_part(uint32_t pair, uint32_t k, uint32_t record, uint32_t field, Width w = Width::f32) {
    Target t = through(pair + 4, field, w, 4 * k, record);
    t.owner = pair;
    t.index = static_cast<uint8_t>(k);
    return t;
}
// A field of part k itself through a holder's table (its visible byte at
// +0x22), guarded by the holder's part count.
constexpr Target driver_part_own(uint32_t pair, uint32_t k, uint32_t field, Width w) {
    Target t = part_own(pair + 4, k, field, w);
    t.owner = pair;
    t.index = static_cast<uint8_t>(k);
    return t;
}
// A field of part k itself through the gathered-part table the object pass
// fills (word k of 0x8008DA88), just gathered for the object in `owner`.
constexpr Target gathered_part_own(uint32_t owner, uint32_t k, uint32_t field, Width w) {
    Target t = field_at(0, w);
    t.word = sv::kGatheredParts + 4 * k;
    t.field = field;
    t.owner = owner;
    t.index = static_cast<uint8_t>(k);
    return t;
}
// A field's address as a service's argument (part 1's record + 0x40): its
// words walked as a target's, guarded.
constexpr Target field_address(Target t) { return t; }
// An angle turned by a float of the data, truncated toward zero.
constexpr TurnBy turn_by(Target angle, Val by) { return {.angle = angle, .by = by, .subtract = false}; }
constexpr TurnBy turn_back_by(Target angle, Val by) { return {.angle = angle, .by = by, .subtract = true}; }
constexpr TurnBy turn_by_degrees(Target angle, Val by) { return {.angle = angle, .by = by, .subtract = false, .degrees = true}; }
constexpr Place place(int32_t member, Val x, Val y, Val z, uint16_t angle) {
    return {.member = member, .x = x, .y = y, .z = z, .angle = angle};
}
constexpr PathWrites path_writes(const CameraPath& path) { return {.path = path}; }
constexpr FollowMotion follow_motion(int32_t member, double limit) {
    return {.member = member, .x_limit = limit, .z_limit = limit, .z_forward = false};
}
constexpr FollowMotion follow_motion_forward(int32_t member, double x_limit) {
    return {.member = member, .x_limit = x_limit, .z_limit = 0.0, .z_forward = true};
}
// Cast member n's root moved by the vector `service` answers: x and z each
// only while its magnitude is below `limit` (a NaN is not added), y never.
constexpr FollowMotion motion_within(uint32_t service, int32_t member, double limit) {
    return {.member = member, .x_limit = limit, .z_limit = limit, .z_forward = false, .service = service, .with_y = false};
}
constexpr CameraRide camera_ride(uint32_t service) { return {.service = service}; }
constexpr TimedHeading timed_heading(int32_t actor, int32_t id, uint32_t divisor, DVal length, Target heading, Val rate, Val base) {
    if (heading.width != Width::u16) throw "a heading is a halfword";
    return {.actor = actor, .id = id, .divisor = divisor, .length = length, .rate = rate, .base = base, .heading = heading};
}
constexpr CallCues call_cues(uint32_t word, std::initializer_list<Cue> cues) {
    if (cues.size() > 12) throw "at most twelve cues";
    CallCues c{.word = word, .n = 0, .cue = {}};
    for (const Cue& q : cues) c.cue[c.n++] = q;
    return c;
}
constexpr HeadingDegrees heading_degrees(int32_t member, uint32_t word) {
    return {.heading = member_field(static_cast<uint32_t>(member), 0x12, Width::u16), .word = word};
}
constexpr TurnDegrees turn_degrees(int32_t member, uint32_t word, Val by) {
    return {.heading = member_field(static_cast<uint32_t>(member), 0x12, Width::u16), .word = word, .by = by};
}
constexpr WalkPlan walk_plan(uint32_t word, Val target, Target field, Val n) {
    return {.word = word, .target = target, .field = field, .n = n};
}
constexpr WalkPlan walk_plan_over(uint32_t word, Val target, Target field, Val seconds) {
    return {.word = word, .target = target, .field = field, .n = seconds, .frames_at_30 = true};
}
constexpr CallCount count_below(uint32_t word, int32_t n) { return {.word = word, .n = static_cast<uint32_t>(n), .mode = Count::below}; }
constexpr CallCount count_calls(uint32_t word, uint32_t n) { return {.word = word, .n = n, .mode = Count::every}; }
constexpr CallCount count_calls_signed(uint32_t word, int32_t n) {
    return {.word = word, .n = static_cast<uint32_t>(n), .mode = Count::every_signed};
}
constexpr FloatAtMost float_at_most(Target field, Val v) { return {.field = field, .v = v}; }
// Actor n's signal raised; actor n's signal taken (it was raised, now cleared).
constexpr ServiceCall signal_set(int32_t actor) { return service(sv::actor_signal_set, {actor}); }
constexpr ServiceResult signal_taken(int32_t actor) { return query_of(sv::actor_signal_take, actor); }
// The clock interpolation, values in the order listed: {target, A, R}, or
// held(...), same_as(...), fovy_value(...).
constexpr ClockInterp clock_interp(Rounding rounding, uint32_t divisor, DVal bias, DVal length,
                                   std::initializer_list<InterpValue> values) {
    if (values.size() > 7) throw "at most seven values";
    ClockInterp c{.divisor = divisor, .bias = bias, .length = length, .rounding = rounding, .n = 0, .v = {}};
    for (const InterpValue& v : values) {
        if (v.out == Out::same && v.same >= c.n) throw "a value repeats an earlier one";
        if (v.out == Out::degrees || v.out == Out::value_degrees ? v.target.width != Width::u16
                                  : !v.fovy && v.target.width != Width::f32 && v.target.width != Width::u8)
            throw "floats or colour bytes, or a heading from degrees";
        c.v[c.n++] = v;
    }
    return c;
}
// The interpolation on actor timer (A, id)'s elapsed microseconds, s = float(e / D),
// u = s / L kept in double.
constexpr ClockInterp timer_interp(int8_t actor, int32_t id, uint32_t divisor, DVal length, std::initializer_list<InterpValue> values) {
    ClockInterp c = clock_interp(Rounding::u_double, divisor, DVal(0.0), length, values);
    c.timer_actor = actor;
    c.timer_id = id;
    return c;
}
// The camera slot's eye x, y, z and look-at x, y, z moved by the clock, u
// rounded to single (the four-member cut's sweep).
constexpr ClockInterp camera_interp(uint32_t divisor, uint32_t bias, DVal length, std::initializer_list<InterpValue> values) {
    return clock_interp(Rounding::u_single, divisor, dword(bias), length, values);
}
// A timed segment of the camera slot with u kept in double; a fovy_value last
// is passed to camera_set_fovy after the stores.
constexpr ClockInterp camera_segment(uint32_t divisor, DVal bias, DVal length, std::initializer_list<InterpValue> values) {
    return clock_interp(Rounding::u_double, divisor, bias, length, values);
}
// The camera slot's six fields as segment values: A + R u.
constexpr InterpValue eye_x(DVal a, DVal r) { return {.target = camera_field(0x30), .start = a, .rate = r}; }
constexpr InterpValue eye_y(DVal a, DVal r) { return {.target = camera_field(0x34), .start = a, .rate = r}; }
constexpr InterpValue eye_z(DVal a, DVal r) { return {.target = camera_field(0x38), .start = a, .rate = r}; }
constexpr InterpValue look_x(DVal a, DVal r) { return {.target = camera_field(0x3C), .start = a, .rate = r}; }
constexpr InterpValue look_y(DVal a, DVal r) { return {.target = camera_field(0x40), .start = a, .rate = r}; }
constexpr InterpValue look_z(DVal a, DVal r) { return {.target = camera_field(0x44), .start = a, .rate = r}; }
constexpr InterpValue held(Target t, Val v) { return {.target = t, .start = {}, .rate = {}, .out = Out::held, .same = 0, .fovy = false, .held = v}; }
constexpr InterpValue same_as(Target t, uint8_t entry) {
    return {.target = t, .start = {}, .rate = {}, .out = Out::same, .same = entry, .fovy = false, .held = {}};
}
// R u alone; R u in degrees made a heading (a halfword target).
constexpr InterpValue product_of(Target t, DVal rate) { return {.target = t, .start = {}, .rate = rate, .out = Out::product}; }
constexpr InterpValue heading_from_degrees(Target t, DVal rate) {
    return {.target = t, .start = {}, .rate = rate, .out = Out::degrees};
}
// A + R u rounded to a single float, as degrees made a heading (a halfword target).
constexpr InterpValue heading_of_value(Target t, DVal start, DVal rate) {
    return {.target = t, .start = start, .rate = rate, .out = Out::value_degrees};
}
// The same ramp of a service's arguments with its values also kept as floats
// in the module's words from `at` (a pulse's last colour).
constexpr RampTargets storing_floats(RampTargets to, uint32_t at) {
    if (to.service == 0) throw "the values of a service's ramp are kept as floats";
    if (at <= 0x80000000u || at + 4 * to.n > 0x80800000u || at % 4 != 0) throw "floats kept in words of RDRAM";
    to.floats_at = at;
    return to;
}
// A ramp's recipe other than start + span * f.
constexpr RampTargets recipe(Recipe r, RampTargets to) {
    to.recipe = r;
    return to;
}
constexpr InterpValue fovy_value(DVal start, DVal rate) {
    return {.target = {}, .start = start, .rate = rate, .out = Out::value, .same = 0, .fovy = true, .held = {}};
}
template <class... T, class... A>
constexpr When<Pack<T...>, Pack<A...>> when_all(const Pack<T...>& tests, const A&... acts) {
    return {tests, {acts...}};
}
// A conditional action written as it reads: its tests, then its actions.
template <class W>
constexpr W when_of(const W& w) {
    return w;
}
template <class... T, class... A, class C, class... Rest>
constexpr auto when_of(const When<Pack<T...>, Pack<A...>>& w, const C& c, const Rest&... rest) {
    if constexpr (C::role == kTest) {
        static_assert(sizeof...(A) == 0, "a conditional action's tests come before its actions");
        return when_of(When<Pack<T..., C>, Pack<>>{pack_cat(w.tests, Pack<C>{c}), {}}, rest...);
    } else {
        return when_of(When<Pack<T...>, Pack<A..., C>>{w.tests, pack_cat(w.acts, Pack<C>{c})},
                       rest...);
    }
}
template <class... C>
constexpr auto when(const C&... clauses) {
    return when_of(When<Pack<>, Pack<>>{}, clauses...);
}
template <class... A>
constexpr auto from_time(uint64_t us, const A&... acts) {
    return when_all(Pack<Clock>{at_time(us)}, acts...);
}
template <class... A>
constexpr auto until_time(uint64_t us, const A&... acts) {
    return when_all(Pack<ClockBefore>{before_time(us)}, acts...);
}
template <class... A>
constexpr auto between_times(uint64_t from, uint64_t until, const A&... acts) {
    return when_all(Pack<Clock, ClockBefore>{at_time(from), before_time(until)}, acts...);
}
template <class C, class... A>
constexpr auto if_then(const C& c, const A&... acts) {
    return when_all(Pack<C>{c}, acts...);
}
template <class... A>
constexpr auto otherwise_do(const A&... acts) {
    return when_all(Pack<>{}, acts...);
}
template <class... W>
constexpr FirstOf<W...> first_of(const W&... cases) {
    return {{cases...}};
}
constexpr LoadKind load_kind(int32_t kind, uint32_t record, Counter counter) { return {.kind = kind, .record = record, .counter = counter}; }
constexpr LoadKindFirst load_kind_first(int32_t kind, uint32_t record) { return {.kind = kind, .record = record}; }
constexpr Subroutine subroutine(uint32_t routine) { return {.routine = routine}; }
constexpr StoreWords flag_setter(uint32_t addr, int32_t v0, int32_t v1) { return {.addr = addr, .v0 = v0, .v1 = v1, .two = true}; }
constexpr StoreWords set_word(uint32_t addr, int32_t v) { return {.addr = addr, .v0 = v, .v1 = 0, .two = false}; }
// A query of a service with no arguments: holds on a nonzero (or a zero) answer.
constexpr ServiceResult query(uint32_t vram, bool holds_on_zero = false) {
    return {.service = vram, .holds_on_zero = holds_on_zero, .args = 0, .a0 = 0, .a1 = 0};
}

}  // namespace game::steps
