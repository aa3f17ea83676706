#pragma once
// Cut 3's set-up: two cyan lights; actor 2's one set piece of kind 723 at the
// origin; actor 3's eight pieces all at x 5120.0; seven scripts gated on
// actor 3's stage; the cast of four (kinds 284, 49, 50 and 87 chained in
// request slots 0-3) with member 0 placed facing half a turn, and member 1
// placed once its part exists.
#include "game/scene_101/cut1_cast.h"

namespace game::scene_101 {

inline constexpr auto cut3_light_script = script(
    step(0x801EC12C, 0, lights_create()),
    step(0x801EC168, 1, light_count(2), light(0, 102, 229, 255, 7, -7, -90), light(1, 102, 229, 255, -7, -7, -90),
         ambient(70, 70, 70)),
    pass_steps(0x801EC1F4, 2, 4),
    end_step(0x801EC234, 6));

// Actor 2's one piece of kind 723 at the origin, scaled by the float at `scale`.
constexpr auto actor2_stage_script(uint32_t vram, uint32_t scale) {
    return script(step(vram, 0, load_kind(723, 0x8038DD68, Counter::none)),
                  step(vram + 0x34, 1,
                       stage_build(kActor2Pair, kActor2Pair + 4, 0x2C, {kFullPart}, {animation(0, 723, 0)},
                                   {part_fields(0, position(0.0f, 0.0f, 0.0f), scale3(F(scale)), heading(0),
                                                field_word(0x30, 0x8017AE98))})),
                  pass_step(vram + 0x12C, 2), end_step(vram + 0x13C, 3));
}
inline constexpr auto cut3_stage_a_script = actor2_stage_script(0x801EC244, 0x801F5988);

inline constexpr auto cut3_stage_b_script = script(
    step(0x801EC390, 0, load_kind(722, 0x8038DD90, Counter::support), load_kind(724, 0x8038DDA8, Counter::support),
         load_kind(132, 0x8038DDC0, Counter::support)),
    step(0x801EC3FC, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA},
                     {animation(0, 722, 0), animation(1, 724, 0), animation(2, 724, 1), animation(3, 724, 2),
                      animation(4, 724, 3), animation(5, 724, 5), animation(6, 724, 6), animation(7, 132, 0)},
                     {placed(0, 5120.0f, 0.0f, 0.0f, 0),
                      placed(1, 5120.0f, 0.0f, 0.0f, 0),
                      placed(2, 5120.0f, 0.0f, 0.0f, 0),
                      placed(3, 5120.0f, 0.0f, 0.0f, 0),
                      placed(4, 5120.0f, 0.0f, 0.0f, 0),
                      placed(5, 5120.0f, 0.0f, 0.0f, 0),
                      placed(6, 5120.0f, 0.0f, 0.0f, 0),
                      placed(7, 5120.0f, 0.0f, 0.0f, 0)})),
    pass_step(0x801EC728, 2),
    end_step(0x801EC738, 3));

// A script that waits for actor 3's stage, passes one step and rests.
constexpr auto stage_gated_script(uint32_t vram) {
    return script(step(vram, 0, record_copy_wait(3)), pass_step(vram + 0x44, 1), end_step(vram + 0x54, 2));
}
inline constexpr auto cut3_gated1_script = stage_gated_script(0x801EC748);
inline constexpr auto cut3_gated2_script = stage_gated_script(0x801EC7AC);
inline constexpr auto cut3_gated3_script = stage_gated_script(0x801EC810);
inline constexpr auto cut3_gated4_script = stage_gated_script(0x801EC874);
inline constexpr auto cut3_gated5_script = stage_gated_script(0x801EC8D8);
inline constexpr auto cut3_gated6_script = stage_gated_script(0x801EC93C);
inline constexpr auto cut3_gated7_script = stage_gated_script(0x801EC9A0);

// Cuts 3 and 4's cast creation: kinds 284, 49, 50 and 87 chained, every
// option 0, each parent read just before its call; then the updates on.
constexpr auto four_member_chain() {
    return actions(service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
                   create_member(0, 0x801DAEB8), service(sv::cast_k49_set_attachment, {0}),
                   service(sv::cast_k49_set_attachment_variant, {0}), create_member(1, 0x801DB184),
                   service(sv::cast_k50_set_attachment, {0}), service(sv::cast_k50_set_attachment_variant, {0}),
                   create_member(2, 0x801DB244), service(sv::cast_k87_set_items, {0}), service(sv::cast_k87_set_attachment, {0}),
                   service(sv::cast_k87_set_attachment_variant, {0}), create_member(3, 0x801DAF04),
                   service(sv::cast_enable_updates, {}));
}

inline constexpr auto cut3_cast_script = script(
    step(0x801ECA04, 0, load_kind(284, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DAECC),
         load_kind(49, kLibraryCastRecords + 24, Counter::cast), anim_slot(1, 0x801DB198),
         load_kind(50, kLibraryCastRecords + 48, Counter::cast), anim_slot(2, 0x801DB258), transition_slot(2, 0x801DB25C),
         load_kind(87, kLibraryCastRecords + 72, Counter::cast), anim_slot(3, 0x801DAF18), transition_slot(3, 0x801DAF1C)),
    step(0x801ECAE8, 1, four_member_chain()),
    step(0x801ECBC4, 2, member_exists(0), place(0, 5120.0f, 0.0f, F(0x801F598C), 4096),
         anim_request(0, 0x03480010, 0, 4096, 6.0f)),
    pass_step(0x801ECC8C, 3),
    end_step(0x801ECC9C, 4));

// A member parked once the cast exists (steps at `gate`, `placing`, `rest`):
// placed with one animation as soon as it has a part, then at rest.
constexpr auto parked_member_script(uint32_t gate, uint32_t placing, uint32_t rest, const Place& at, const AnimRequest& anim) {
    return script(step(gate, 0, record_copy_wait(4)), step(placing, 1, member_exists(at.member), at, anim),
                  pass_step(rest, 2), end_step(rest + 0x10, 3));
}
inline constexpr auto cut3_member1_script = parked_member_script(
    0x801ECCAC, 0x801ECCF0, 0x801ECDC0, place(1, 5120.0f, 0.0f, F(0x801F5990), 0), anim_request(1, 0x03480000, 0, 4097, 1.0f));

}  // namespace game::scene_101
