#pragma once
// Shapes the scene modules of the later event scenes share: the driver
// pairs and file 100's part templates, values of the module's data, camera
// paths without field of view, the sync wait on the message script, the cast
// members' root fields, the request slots and controllers of a cast set-up
// (and the whole set-up of kinds 41, 45 and 47), actor 2's model at the origin and the timed fade. A scene's tables take them with
// `using namespace ::game::steps::shapes` (a namespace of their own, so that
// scenes with their own words of these names keep them).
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
// Sync wait on the message script (actor 7's slot 0): at step n or later, then the wait list done.
constexpr auto sync(int32_t n) { return listed_wait(7, 0, n); }

// Cast member n's root-part fields.
constexpr Target member_x(uint32_t n) { return member_field(n, 0x04); }
constexpr Target member_y(uint32_t n) { return member_field(n, 0x08); }
constexpr Target member_z(uint32_t n) { return member_field(n, 0x0C); }
constexpr Target member_heading(uint32_t n) { return member_field(n, 0x12, Width::u16); }
// Cast member n's root position without its heading.
constexpr auto position_of(uint32_t n, Val x, Val y, Val z) {
    return actions(set(member_x(n), x), set(member_y(n), y), set(member_z(n), z));
}

// Request slot n's animation (a, h1, h2, f) and its transition.
constexpr AnimRequest anim(int32_t n, uint32_t a, uint16_t h1, uint16_t h2, Val f) { return anim_request(n, a, h1, h2, f); }
constexpr AnimRequest blend(int32_t n, uint32_t a, uint16_t h1, uint16_t h2, Val f) { return transition_request(n, a, h1, h2, f); }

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
constexpr StageBuild model_set_up(int32_t kind, uint32_t part_template = kFullPart) {
    return stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {part_template}, {animation(0, kind, 0)},
                       {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(1.0f), heading(0), field_word(0x30, 0x8017AE98))});
}

// A column's part n at the origin, unturned (laid out again by the column's script).
constexpr PartRow column_part(uint8_t n) { return placed(n, 0.0f, 0.0f, 0.0f, 0); }

// A support part drawn with a library word: its compact record's +0x30 the
// word with bit 30 set, +0x24 256, colour 0, 0, 0, 255.
constexpr PartRow lit_part(PartRow r, uint32_t library_word) {
    return with_fields(r, field_word(0x30, library_word | 0x40000000u), field_word(0x24, 256), colour_bytes(0, 0, 0, 255));
}

// spawn_tracked_effect_a(index word, position, rotation in degrees, scale x and y, frame programme, texture set).
constexpr ServiceCall tracked_effect(uint32_t index, Vec3 p, Vec3 r, Val sx, Val sy, int32_t programme, int32_t set) {
    return service(sv::lib::spawn_tracked_effect_a, {index, p.x, p.y, p.z, r.x, r.y, r.z, sx, sy, programme, set});
}
// spawn_effect_model(type 1, position, rotations, both floats, colours (255, 255, 112) and (216, 32, 0), last).
constexpr ServiceCall flame_model(Vec3 p, int32_t rx, int32_t ry, int32_t rz, Val f, int32_t last) {
    return service(sv::lib::spawn_effect_model, {1, p.x, p.y, p.z, rx, ry, rz, f, f, 255, 255, 112, 216, 32, 0, last});
}

// A fade of black with the director as its parent, the skip halfword cleared
// first; started only while none runs.
constexpr auto fade_step_at(uint32_t vram, int32_t i, uint64_t us, uint16_t frames, uint8_t mode) {
    return step(vram, i, fade_over(), at_time(us), clear_skip(), fade(0, 0, 0, frames, mode));
}

}  // namespace game::steps::shapes
