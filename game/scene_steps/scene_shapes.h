#pragma once
// Shapes the event scenes share, written once: the driver pairs and file
// 100's part templates, values of the module's data, camera paths, the black
// fades, the sync wait on the message script, the support parts' fields and
// the record-copy waits on their set-up, the cast members' root fields, sounds
// and footsteps, looped animations, the request slots and controllers of a
// cast set-up (and the whole set-up of kinds 41, 45 and 47), part rows at the
// origin, scaled and drawn, actor 2's model at the origin, effects and the
// timed fade. A shape a second scene repeats belongs here, not in the scene.
// A scene's tables take them with `using namespace ::game::steps::shapes` (a
// namespace of their own, so that scenes with their own words of these names
// keep them).
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::steps::shapes {

using namespace ::game::steps;  // NOLINT: the forms are the shapes' words

// The driver pairs of actors 2 and 3 (object word, then gathered-table word).
inline constexpr uint32_t kActor2Pair = 0x8038D850, kActor3Pair = 0x8038D8CC;
// File 100's part templates: a full state record; a compact record.
inline constexpr uint32_t kFullPart = 0x8038D830, kCompactPart = 0x8038D88C;
// The library's cast_resource_records, 24 bytes each.
inline constexpr uint32_t kLibraryCastRecords = kCastRecords;
// File 100's support-cast resource records, 24 bytes each.
constexpr uint32_t support_record(uint32_t k) { return 0x8038DD90 + 24 * k; }

// F(a): the float at a of the module's data.
constexpr Val F(uint32_t a) { return word(a); }
// A camera path from t = 0 to t1 without field of view.
constexpr auto path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1) { return camera_path_no_fovy(0.0f, t1, e0, e1, l0, l1); }
// A camera path from t = 0 to t1 with field of view.
constexpr auto fovy_path(Val t1, Vec3 e0, Vec3 e1, Vec3 l0, Vec3 l1, Val f0, Val f1) {
    return camera_path(0.0f, t1, e0, e1, l0, l1, f0, f1);
}
// The restart of the path timer both path services share.
constexpr auto restart() { return path_timer_start_no_fovy(); }
// A screen fade of colour (r, g, b), of black in particular (mode 2 from it,
// mode 1 to it), with the director as its parent, the skip halfword cleared first.
constexpr auto screen_fade(int32_t r, int32_t g, int32_t b, uint16_t frames, uint8_t mode) {
    return actions(clear_skip(), fade(r, g, b, frames, mode));
}
constexpr auto black_fade(uint16_t frames, uint8_t mode) { return screen_fade(0, 0, 0, frames, mode); }
constexpr auto fade_in(uint16_t frames) { return black_fade(frames, 2); }
constexpr auto fade_out(uint16_t frames) { return black_fade(frames, 1); }
// Sync wait on the message script (actor 7's slot 0): at step n or later, then the wait list done.
constexpr auto sync(int32_t n) { return listed_wait(7, 0, n); }

// Support part k (actor 3's part k): a field of its compact record, and the
// visible byte (+0x22) of the part itself, both through the driver pair and
// guarded by the owner's part count.
constexpr Target support_part_field(uint32_t k, uint32_t field, Width w = Width::f32) {
    return driver_part(kActor3Pair, k, 0x30, field, w);
}
constexpr Target support_byte(uint32_t k, uint32_t field) { return support_part_field(k, field, Width::u8); }
constexpr Target support_x(uint32_t k) { return support_part_field(k, 0x04); }
constexpr Target support_y(uint32_t k) { return support_part_field(k, 0x08); }
constexpr Target support_z(uint32_t k) { return support_part_field(k, 0x0C); }
constexpr Target support_alpha(uint32_t k) { return support_byte(k, 0x4B); }
constexpr Target support_visible(uint32_t k) { return driver_part_own(kActor3Pair, k, 0x22, Width::u8); }
// Support part k shown (1) or hidden (0).
constexpr SetField support_shown(uint32_t k, uint8_t v) { return set(support_visible(k), Val::bits(v)); }
// Support part k's position set x, y, z (and then its heading halfword).
constexpr auto support_at(uint32_t k, Val x, Val y, Val z) {
    return actions(set(support_x(k), x), set(support_y(k), y), set(support_z(k), z));
}
constexpr auto support_placed(uint32_t k, Val x, Val y, Val z, uint16_t h) {
    return actions(support_at(k, x, y, z), set(support_part_field(k, 0x12, Width::u16), Val::bits(h)));
}
// set_part_animation(actor 3's holder, part k, kind, entry).
constexpr ServiceCall support_part_animation(int32_t k, int32_t kind, int32_t entry) {
    return service(sv::set_part_animation, {word(kActor3Pair), k, kind, entry});
}

// A script's first step: on once actor a's record copy has reached its step 2.
constexpr auto record_copy_step(uint32_t vram, int32_t actor = 3) { return step(vram, 0, record_copy_wait(actor)); }
// A script that only waits for actor 3's record copy: that step, then
// `passes` steps of 16 bytes passed from vram + 0x44 (3 unless given) and its end.
constexpr auto record_copy_script(uint32_t vram, int32_t passes = 3) {
    const uint32_t n = static_cast<uint32_t>(passes);
    return script(record_copy_step(vram), pass_steps(vram + 0x44, 1, n), end_step(vram + 0x44 + 16 * n, passes + 1));
}

// A ramp held on actor timer (a, id) until `seconds` have passed: on the call
// in which they have, the timer stopped and the ending made, nothing written.
template <class R, class... E>
constexpr auto timed_ramp(uint32_t vram, int32_t i, int32_t actor, int32_t id, Val seconds, const R& ramp, const E&... ending) {
    return step(vram, i, timer_passed(actor, id, seconds), timer_stop(actor, id), ending..., hold(ramp));
}

// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_y(uint32_t n) { return member_field(n, 0x08); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }
constexpr Target member_heading(uint32_t n) { return member_field(n, 0x12, Width::u16); }
// Cast member n's heading set.
constexpr SetField heading_to(uint32_t n, uint16_t h) { return set(member_heading(n), Val::bits(h)); }
// Cast member n's root position without its heading.
constexpr auto position_of(uint32_t n, Val x, Val y, Val z) {
    return actions(set(member_x(n), x), set(member_y(n), y), set(member_z(n), z));
}

// A sound at cast member n's root position: scene_sound_at_point(id, volume, distance 1.0).
constexpr PointSoundAt member_sound(uint32_t n, int32_t id, Val volume) { return point_sound_at(member_x(n), id, volume, 1.0f); }
// A footstep: action a made while the kind's current animation is anim at
// frame h1 or at h2.
template <class A>
constexpr auto footstep(const sv::CastKind& kind, uint32_t anim, int32_t h1, int32_t h2, const A& a) {
    return when(any_of(current_anim_is(kind, anim, h1), current_anim_is(kind, anim, h2)), a);
}

// Request slot n's animation (a, h1, h2, f) and its transition.
constexpr AnimRequest anim(int32_t n, uint32_t a, uint16_t h1, uint16_t h2, Val f) { return anim_request(n, a, h1, h2, f); }
constexpr AnimRequest blend(int32_t n, uint32_t a, uint16_t h1, uint16_t h2, Val f) { return transition_request(n, a, h1, h2, f); }

// A looped animation of a member of `kind` on request slot s: step i asks for
// a (h1 = h2 = 0, f) and switches the kind's timed loop on; a later step
// waits for the animation's end and switches it off.
constexpr auto loop_play(uint32_t vram, int32_t i, const sv::CastKind& kind, int32_t s, uint32_t a, Val f) {
    return step(vram, i, anim_request(s, a, 0, 0, f), loop_set(kind, 1));
}
constexpr auto loop_end(uint32_t vram, int32_t i, const sv::CastKind& kind) { return step(vram, i, anim_done(kind), loop_set(kind, 0)); }
// Once no transition of `kind` is pending: slot s's animation a (h1 0, h2,
// f), then the other actions (a phase word cleared for the step after).
template <class... A>
constexpr auto anim_taken(uint32_t vram, int32_t i, const sv::CastKind& kind, int32_t s, uint32_t a, uint16_t h2, Val f,
                          const A&... more) {
    return step(vram, i, no_transition_pending(kind), anim_request(s, a, 0, h2, f), more...);
}
// The blend into a on slot s (h1 = h2 = 0, f), a stage word cleared for the
// steps that follow and the kind's loop on.
constexpr auto blend_loop_start(uint32_t vram, int32_t i, const sv::CastKind& kind, int32_t s, uint32_t a, Val f, uint32_t stage_word) {
    return step(vram, i, transition_request(s, a, 0, 0, f), set_word(stage_word, 0), loop_set(kind, 1));
}

constexpr ServiceCall anim_slot(int32_t slot, uint32_t word) { return service(sv::cast_set_anim_request_slot, {slot, word}); }
constexpr ServiceCall transition_slot(int32_t slot, uint32_t word) { return service(sv::cast_set_transition_request_slot, {slot, word}); }
// A cast controller created under the object n first-child links below the cast manager.
constexpr ServiceCall create_member(uint32_t n, uint32_t object_template) { return create_cast_member(n, object_template); }

// The support resources of the scenes with the seven-part prop: kinds 1092,
// 611, 615 and 167 into the support records 0-3, then the first files of
// kinds 1084 (0x3000 bytes) and 733 (0xE000) into the two file records, each
// counted only when it loaded.
inline constexpr uint32_t kSupportFileRecords = 0x8038DF70;
constexpr auto seven_prop_resources() {
    return actions(load_kind(1092, support_record(0), Counter::support), load_kind(611, support_record(1), Counter::support),
                   load_kind(615, support_record(2), Counter::support), load_kind(167, support_record(3), Counter::support),
                   set_word(kSupportFileRecords + 4, 0x3000), load_kind_first(1084, kSupportFileRecords), set_word(kSupportFileRecords + 16, 0xE000),
                   load_kind_first(733, kSupportFileRecords + 12));
}

// The cast of kinds 41 and 45 in the library's records and request slots 0-1:
// loaded, then their controllers created as a chain of first children (the
// kind-45 attachment off) and the updates enabled last.
constexpr auto cast_41_45_load() {
    return actions(cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C));
}
constexpr auto cast_41_45_create() {
    return actions(create_cast_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
                   service(sv::cast_k45_set_attachment_variant, {0}), create_cast_member(1, 0x801DAD14),
                   service(sv::cast_enable_updates, {}));
}

// The cast of kinds 41, 45 and 47 in the library's records and request slots
// 0-2: loaded, then their controllers created as a chain of first children
// (the kind-45 attachment off) and the updates enabled last.
constexpr auto cast_41_45_47_load() {
    return actions(cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
                   cast_load(47, 2, 0x801DB314, 0x801DB318));
}
constexpr auto cast_41_45_47_create() {
    return actions(create_cast_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
                   service(sv::cast_k45_set_attachment_variant, {0}), create_cast_member(1, 0x801DAD14),
                   create_cast_member(2, 0x801DB300), service(sv::cast_enable_updates, {}));
}

// Actor 2's model of kind k at the origin (from file 100's template, or
// another), its state record set field by field (position, scale, heading, +0x30).
constexpr StageBuild model_setup(int32_t kind, uint32_t part_template = kFullPart) {
    return stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {part_template}, {animation(0, kind, 0)},
                       {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(1.0f), heading(0), field_word(0x30, 0x8017AE98))});
}

// Part n at the origin, unturned, then its other fields.
template <class... F>
constexpr PartRow at_origin(uint8_t n, const F&... more) {
    return placed(n, 0.0f, 0.0f, 0.0f, 0, more...);
}
// A column's part n at the origin, unturned (laid out again by the column's script).
constexpr PartRow column_part(uint8_t n) { return at_origin(n); }
// A part's row with scale x, y and z 1.0 after its fields.
constexpr PartRow scaled(PartRow r) { return with_fields(r, scale3(1.0f)); }
// A part's row drawing a display list: +0x30 the list, +0x24 the render mode
// (and colour 1's bytes).
constexpr PartRow drawn(PartRow r, uint32_t list, uint32_t mode) { return with_fields(r, field_word(0x30, list), field_word(0x24, mode)); }
constexpr PartRow drawn(PartRow r, uint32_t list, uint32_t mode, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return with_fields(drawn(r, list, mode), colour_bytes(red, green, blue, alpha));
}
// The part templates of a module's block: template n at block + 16 n.
struct PartTemplates {
    uint32_t block;
    constexpr uint32_t operator()(uint32_t n) const { return block + 16 * n; }
};

// A support part drawn with a library word: its compact record's +0x30 the
// word with bit 30 set, +0x24 256, colour 0, 0, 0, 255.
constexpr PartRow lit_part(PartRow r, uint32_t library_word) { return drawn(r, library_word | 0x40000000u, 256, 0, 0, 0, 255); }

// spawn_tracked_effect_a(index word, position, rotation in degrees, scale x and y, frame programme, texture set).
constexpr ServiceCall tracked_effect(uint32_t index, Vec3 p, Vec3 r, Val sx, Val sy, int32_t programme, int32_t set) {
    return service(sv::lib::spawn_tracked_effect_a, {index, p.x, p.y, p.z, r.x, r.y, r.z, sx, sy, programme, set});
}
// spawn_effect_model(type 1, position, rotations, both floats, colours (255, 255, 112) and (216, 32, 0), last).
constexpr ServiceCall flame_model(Vec3 p, int32_t rx, int32_t ry, int32_t rz, Val f, int32_t last) {
    return service(sv::lib::spawn_effect_model, {1, p.x, p.y, p.z, rx, ry, rz, f, f, 255, 255, 112, 216, 32, 0, last});
}
// A stage that spawns that flame model (last 20) once its time has come.
constexpr auto flame_stage(uint64_t us, Vec3 p, int32_t rx, int32_t ry, int32_t rz, Val f) {
    return stage(at_time(us), flame_model(p, rx, ry, rz, f, 20));
}

// A fade of black with the director as its parent, the skip halfword cleared
// first; started only while none runs.
constexpr auto fade_step_at(uint32_t vram, int32_t i, uint64_t us, uint16_t frames, uint8_t mode) {
    return step(vram, i, fade_over(), at_time(us), clear_skip(), fade(0, 0, 0, frames, mode));
}

}  // namespace game::steps::shapes
