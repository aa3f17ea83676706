#pragma once
// Cut 2's set-up: the lights (actor 1) turning a cyan pair about the set;
// actor 3's stage of eighteen parts (five of kind 722/724 pieces, the glass,
// a column of twelve) and four parameter objects; five scripts gated on the
// stage; the column placed again and scrolled 5.0 a frame, wrapping at 420;
// the cast of one kind-284 member placed once its part exists.
#include "game/scene_101/cut1_cast.h"
#include "game/scene_101/cut1_stage.h"

namespace game::scene_101 {

// The light angle, turned every frame.
inline constexpr uint32_t kCut2LightAngle = 0x801F4620;
// The column: parts 6 to 17 of actor 3, 70.0 apart from -420.0.
inline constexpr uint32_t kCut2ColumnFirst = 6, kCut2ColumnParts = 12;

inline constexpr auto cut2_light_script = script(
    step(0x801EAA9C, 0, lights_create()),
    step(0x801EAAD8, 1, light_count(2), light(0, 102, 229, 255, 7, -7, -77), light(1, 102, 229, 255, -7, -7, -77),
         ambient(60, 60, 60)),
    end_step(0x801EAB64, 2,
             past_twice_the_limit(light_orbit(kCut2LightAngle, word(0x801F5930), word(0x801F592C), word(0x801F5934),
                                              word(0x801F5938), 50, 0, 255, 255, Axis::x))),
    pass_step(0x801EACDC, 3),
    end_step(0x801EACEC, 4));

// An action for each column part k.
template <class F, std::size_t... K>
constexpr auto for_cut2_column(F f, std::index_sequence<K...>) {
    return actions(f(static_cast<uint32_t>(kCut2ColumnFirst + K))...);
}
template <class F>
constexpr auto for_cut2_column(F f) {
    return for_cut2_column(f, std::make_index_sequence<kCut2ColumnParts>{});
}
constexpr float column_y(uint32_t k) { return -420.0f + 70.0f * static_cast<float>(k - kCut2ColumnFirst); }

// A parameter object under actor 3's holder for gathered part 0, its byte
// offsets a1..a3; the colours, the word 0x801D8FA0 and the halfword 100 shared.
constexpr ServiceCall cut2_param_object(int32_t a1, int32_t a2, int32_t a3) {
    return service(sv::param_object_create, {through(kActor3Pair + 4, 0, Width::u32, 0), a1, a2, a3, 254, 244, 197, 255, 208, 108,
                                             0, 255, 0x801D8FA0u, 100});
}

inline constexpr auto cut2_stage_script = script(
    step(0x801EACFC, 0, load_kind(722, 0x8038DD90, Counter::support), load_kind(724, 0x8038DDA8, Counter::support),
         load_kind(167, 0x8038DDC0, Counter::support), set_word(0x8038DF74, 6144), load_kind_first(732, 0x8038DF70)),
    step(0x801EAD90, 1,
         stage_build(kActor3Pair, kActor3Pair + 4, 0x30,
                     {kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactB, kCompactA, kCompactA, kCompactA,
                      kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA, kCompactA},
                     {animation(0, 722, 0), animation(1, 724, 0), animation(2, 724, 1), animation(3, 724, 5),
                      animation(4, 724, 6), animation(5, 724, 7), animation(6, 724, 4), animation(7, 724, 4),
                      animation(8, 724, 4), animation(9, 724, 4), animation(10, 724, 4), animation(11, 724, 4),
                      animation(12, 724, 4), animation(13, 724, 4), animation(14, 724, 4), animation(15, 724, 4),
                      animation(16, 724, 4), animation(17, 724, 4)},
                     {placed(0, 0.0f, 0.0f, 0.0f, 0),
                      placed(1, 0.0f, 0.0f, 0.0f, 0),
                      placed(2, 0.0f, 0.0f, 0.0f, 0),
                      placed(3, 0.0f, -8.0f, 0.0f, 4096),
                      placed(4, 0.0f, 11.0f, 0.0f, 4096),
                      placed(5, 0.0f, 34.0f, 0.0f, 0, scale3(word(0x801F593C)), field_word(0x30, 0xC01D9110),
                             field_word(0x24, 256), glass()),
                      placed(6, 0.0f, column_y(6), 0.0f, 0),
                      placed(7, 0.0f, column_y(7), 0.0f, 0),
                      placed(8, 0.0f, column_y(8), 0.0f, 0),
                      placed(9, 0.0f, column_y(9), 0.0f, 0),
                      placed(10, 0.0f, column_y(10), 0.0f, 0),
                      placed(11, 0.0f, column_y(11), 0.0f, 0),
                      placed(12, 0.0f, column_y(12), 0.0f, 0),
                      placed(13, 0.0f, column_y(13), 0.0f, 0),
                      placed(14, 0.0f, column_y(14), 0.0f, 0),
                      placed(15, 0.0f, column_y(15), 0.0f, 0),
                      placed(16, 0.0f, column_y(16), 0.0f, 0),
                      placed(17, 0.0f, column_y(17), 0.0f, 0)}),
         cut2_param_object(10, 45, 0), cut2_param_object(10, 18, 0), cut2_param_object(-10, 45, 0),
         cut2_param_object(-10, 18, 0)),
    pass_steps(0x801EB444, 2, 2),
    end_step(0x801EB464, 4));

// Scripts that wait for actor 3's stage, then pass to their rest.
inline constexpr auto cut2_gated1_script = record_copy_script(0x801EB474);
inline constexpr auto cut2_gated2_script = record_copy_script(0x801EB4F8);
inline constexpr auto cut2_gated3_script = record_copy_script(0x801EB57C);
inline constexpr auto cut2_gated4_script = record_copy_script(0x801EB600);
inline constexpr auto cut2_gated5_script = record_copy_script(0x801EB684);

inline constexpr auto cut2_column_script = script(
    step(0x801EB708, 0, record_copy_wait(3)),
    step(0x801EB74C, 1, for_cut2_column([](uint32_t k) {
             return actions(set(support_part_field(k, 0x04), 0.0f), set(support_part_field(k, 0x08), column_y(k)),
                            set(support_part_field(k, 0x0C), 0.0f),
                            set(support_part_field(k, 0x12, Width::u16), Val::bits(0)));
         })),
    end_step(0x801EB8D8, 2, for_cut2_column([](uint32_t k) { return wrap_scroll(support_part_field(k, 0x08), 420, -420.0f, 5.0f); })),
    pass_step(0x801EB9B0, 3),
    end_step(0x801EB9C0, 4));

inline constexpr auto cut2_cast_script = script(
    step(0x801EB9D0, 0, load_kind(284, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DAECC)),
    step(0x801EBA1C, 1, service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
         create_member(0, 0x801DAEB8), service(sv::cast_enable_updates, {})),
    step(0x801EBA6C, 2, member_exists(0), place(0, 0.0f, word(0x801F5940), word(0x801F5944), 0),
         anim_request(0, 0x0348000F, 80, 4097, 1.0f)),
    pass_step(0x801EBB30, 3),
    end_step(0x801EBB40, 4));

}  // namespace game::scene_101
