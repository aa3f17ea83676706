#pragma once
// What the scripts of both cuts share: the step kit's forms and shapes (the
// set pieces' fields, the gates on the conductor, camera paths, fades, the
// waiting scripts), the holders' words, the translucent pieces and the
// members' model fades.
#include "game/scene_steps/field_forms.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"
#include "game/scene_steps/stage_forms.h"

namespace game::scene_102 {

using namespace ::game::steps;  // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT: the driver pairs, member fields, F, path, sync, the cast set-up calls
using ::game::steps::sound;     // the form, not the folder game/sound
namespace lib = ::game::step_services::lib;

// File 100's compact part templates of kinds 726 and 727.
inline constexpr uint32_t kCompactA = kCompactPart, kCompactB = 0x8038D89C;

// A cast member parked far from the set once its part exists: (5120, 0, 0),
// heading 0, animation 0x03480000.
constexpr auto parked(int32_t m) {
    return actions(place(m, 5120.0f, 0.0f, 0.0f, 0), anim_request(m, 0x03480000, 0, 0x1001, 1.0f));
}

// A translucent piece of kind 727 placed: its display word, draw word and colour.
constexpr auto glass(uint8_t part, float x, float y, float z, int16_t h) {
    return placed(part, x, y, z, h, field_word(0x30, 0xC01D9110), field_word(0x24, 256), colour_bytes(102, 229, 229, 127));
}

// The amber-lit set of cuts 2 and 3: one light (0, 200, 255) from (0, 0, -100), ambient (135, 99, 28).
constexpr auto amber_lights() { return actions(light_count(1), light(0, 0, 200, 255, 0, 0, -100), ambient(135, 99, 28)); }

// Actor 3's seven parts of kinds 729 and 727 (parts 2 and 5 translucent), loaded, then built
// (part 1 at the heading the cut gives it).
constexpr auto seven_parts_load() {
    return actions(load_kind(729, 0x8038DD90, Counter::support), load_kind(727, 0x8038DDA8, Counter::support));
}
constexpr StageBuild seven_parts(int16_t part1_heading) {
    return stage_build(kActor3Pair, kActor3Pair + 4, 0x30, {kCompactA, kCompactA, kCompactB, kCompactA, kCompactA, kCompactB, kCompactA},
                       {animation(0, 729, 0), animation(1, 729, 1), animation(2, 727, 0), animation(3, 729, 2), animation(4, 729, 3),
                        animation(5, 727, 0), animation(6, 729, 4)},
                       {placed(0, 22.0f, 0.0f, -28.0f, 0), placed(1, 22.0f, 0.0f, -28.0f, part1_heading), glass(2, 22.0f, 0.0f, -28.0f, 7680),
                        placed(3, -22.0f, 0.0f, -28.0f, 0), placed(4, -22.0f, 0.0f, -28.0f, 0), glass(5, -22.0f, 0.0f, -28.0f, 512),
                        placed(6, 0.0f, 0.0f, 0.0f, 0)});
}

// The casts' three kind-47 members (slots 0-2): the kind loaded with their
// request words bound; their controllers created as the chain's first three.
constexpr auto kind47_trio_load() {
    return actions(load_kind(47, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DB314), transition_slot(0, 0x801DB318),
                   anim_slot(1, 0x801DB334), transition_slot(1, 0x801DB338), anim_slot(2, 0x801DB354), transition_slot(2, 0x801DB358));
}
constexpr auto kind47_trio_create() {
    return actions(create_member(0, 0x801DB300), create_member(1, 0x801DB320), create_member(2, 0x801DB340));
}
// A kind-284 member in slot n, its kind's record r: loaded and bound; created with the attachment 0.
constexpr auto kind284_load(int32_t slot, uint32_t record) {
    return actions(load_kind(284, record, Counter::cast), anim_slot(slot, 0x801DAECC), transition_slot(slot, 0x801DAED0));
}
constexpr auto kind284_create(uint32_t n) {
    return actions(service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
                   create_member(n, 0x801DAEB8));
}

// A member's model fade over t on timer (4, id), alpha from a to b, by its
// controller's fade start (the last word as the cut passes it).
constexpr ServiceCall model_fade_over(uint32_t start, int32_t id, float t, int32_t a, int32_t b, int32_t last) {
    return service(start, {1, id, t, a, b, last});
}
constexpr ServiceCall model_fade(uint32_t start, int32_t id, int32_t a, int32_t b) { return model_fade_over(start, id, 1.5f, a, b, 1); }

}  // namespace game::scene_102
