#pragma once
// The three-member cast's cut, actor 3: nine kinds' files and twenty parts
// (three with display lists and colours), part 0 parked at 70.5 s; the scripts
// of its parts: placements and parks, part 1 moved along y, the colour ramps
// of parts 3 and 4, part 5's rise, and the column of parts 8-19 laid out and
// scrolled with wrap.
#include <utility>

#include "game/scene_100/scene_100_words.h"
#include "game/scene_steps/field_forms.h"

namespace game::scene_100 {

// Part k at (x, y, z), angle 0: the three floats, then the halfword.
constexpr auto cast3_place(uint32_t k, Val x, Val y, Val z) {
    return otherwise_do(set(support_part_field(k, 0x04), x), set(support_part_field(k, 0x08), y), set(support_part_field(k, 0x0C), z),
                        set_bits(support_part_field(k, 0x12, Width::u16), 0));
}
// Part k's colour bytes red, green, blue, alpha.
constexpr auto cast3_colour(uint32_t k, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return otherwise_do(set_bits(support_part_field(k, 0x48, Width::u8), r), set_bits(support_part_field(k, 0x49, Width::u8), g),
                        set_bits(support_part_field(k, 0x4A, Width::u8), b), set_bits(support_part_field(k, 0x4B, Width::u8), a));
}
// A part that draws a display list of the library's data: the list, the render mode, the colour.
constexpr auto cast3_drawn(uint32_t k, uint32_t list, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return otherwise_do(set_bits(support_part_field(k, 0x30, Width::u32), list), set_bits(support_part_field(k, 0x24, Width::u32), 0x100),
                        cast3_colour(k, r, g, b, a));
}
inline constexpr float kParkedX = 5120.0f;
constexpr SetField cast3_park(uint32_t k) { return set(support_part_field(k, 0x04), kParkedX); }

// The column: parts 8-19, each made by f(part).
inline constexpr uint32_t kColumnFirst = 8, kColumnParts = 12;
template <class F, std::size_t... K>
constexpr auto for_column(F f, std::index_sequence<K...>) {
    return otherwise_do(f(kColumnFirst + K)...);
}
template <class F>
constexpr auto for_column(F f) {
    return for_column(f, std::make_index_sequence<kColumnParts>{});
}
// Laid out 70 apart in y from y0 (a running single-precision sum, exact here).
constexpr auto column_layout(float y0) {
    return for_column([y0](uint32_t k) { return cast3_place(k, 0.0f, y0 + 70.0f * static_cast<float>(k - kColumnFirst), 0.0f); });
}
// Scrolled by d, each part wrapping to -420 once it reads 420.
constexpr auto column_scroll(float d) {
    return for_column([d](uint32_t k) { return wrap_scroll(support_part_field(k, 0x08), 420, -420.0f, d); });
}

// An action `n` times.
template <class A, std::size_t... I>
constexpr auto repeated(const A& a, std::index_sequence<I...>) {
    return otherwise_do(((void)I, a)...);
}
template <std::size_t N, class A>
constexpr auto repeated(const A& a) {
    return repeated(a, std::make_index_sequence<N>{});
}
constexpr ServiceCall cast3_part_made(uint32_t part_template) {
    return service(sv::part_create, {word(kActor3Pair), part_template});
}

inline constexpr uint32_t kCast3PartTemplate5 = 0x8038D8AC;

inline constexpr auto cast3_actor3_setup_script = script(
    // long_cut_kind_files_load
    step(0x801F57D8, 0, load_kind(0x263, kSupportCastRecords, Counter::support),
         load_kind(0x264, kSupportCastRecords + 24, Counter::support),
         load_kind(0x266, kSupportCastRecords + 48, Counter::support),
         load_kind(0x267, kSupportCastRecords + 72, Counter::support),
         load_kind(0x268, kSupportCastRecords + 96, Counter::support),
         load_kind(0x269, kSupportCastRecords + 120, Counter::support),
         load_kind(0x265, kSupportCastRecords + 144, Counter::support),
         load_kind(0x84, kSupportCastRecords + 168, Counter::support), load_kind(3, kSupportCastRecords + 192, Counter::support)),
    // long_cut_parts_create
    step(0x801F58D4, 1, repeated<5>(cast3_part_made(kActor3PartTemplate)), cast3_part_made(kCast3PartTemplate5),
         repeated<14>(cast3_part_made(kActor3PartTemplate)), service(sv::object_gather_parts, {word(kActor3Pair)}),
         support_part_animation(0, 0x263, 0), support_part_animation(1, 0x264, 0), support_part_animation(2, 0x266, 0),
         support_part_animation(3, 0x267, 0), support_part_animation(4, 0x268, 0), support_part_animation(5, 0x269, 0),
         support_part_animation(6, 0x84, 0), support_part_animation(7, 0x84, 2),
         for_column([](uint32_t k) { return support_part_animation(k, 0x265, 0); }),
         cast3_place(0, 0.0f, 0.0f, 0.0f), cast3_place(1, 0.0f, 0.0f, 0.0f), cast3_place(2, kParkedX, 0.0f, 0.0f),
         cast3_place(3, 0.0f, 0.0f, 0.0f), cast3_drawn(3, 0xC01D9040, 0, 0, 0, 255),
         cast3_place(4, kParkedX, 0.0f, 0.0f), cast3_drawn(4, 0xC01D9080, 0, 0, 0, 255),
         cast3_place(5, kParkedX, 10.0f, 0.0f), cast3_drawn(5, 0xC01D90B8, 66, 222, 248, 60),
         cast3_place(6, kParkedX, 10.0f, 0.0f), cast3_place(7, kParkedX, 10.0f, 0.0f), for_column([](uint32_t k) { return cast3_place(k, kParkedX, 0.0f, 0.0f); })),
    step(0x801F6074, 2, at_time(70'533'333), cast3_park(0)),
    end_step(0x801F60D0, 3),
    end_step(0x801F60E0, 4),
    end_step(0x801F60F0, 5));


// Part 1: at the origin once actor 3's set-up is done, raised from 25.1 s by
// a per-frame delta, then twice more (each step adds on its last call too
// before its end write), parked at 34.1 s.
inline constexpr auto cast3_part1_script = script(
    step(0x801F6100, 0, record_copy_wait(3)),
    step(0x801F6144, 1, cast3_place(1, 0.0f, 0.0f, 0.0f)),
    step(0x801F61A0, 2, before(from_time(25'099'999, add(support_part_field(1, 0x08), word(0x801FD308)))), at_time(29'099'999),
         set(support_part_field(1, 0x08), 0.0f)),
    step(0x801F6230, 3, before(add(support_part_field(1, 0x08), word(0x801FD30C))), at_time(31'099'999),
         set(support_part_field(1, 0x08), 80.0f)),
    step(0x801F62B0, 4, before(add(support_part_field(1, 0x08), word(0x801FD310))), at_time(34'099'999), cast3_park(1),
         set(support_part_field(1, 0x08), 0.0f)),
    end_step(0x801F6348, 5),
    end_step(0x801F6358, 6),
    end_step(0x801F6368, 7),
    end_step(0x801F6378, 8));

// A part placed once at a time, after the set-up wait; then the script's end
// and three constant steps.
constexpr auto cast3_placed_once(uint32_t vram, uint32_t end, uint32_t k, Val x, Val z) {
    return script(step(vram, 0, record_copy_wait(3)), step(vram + 0x44, 1, at_time(74'533'333), cast3_place(k, x, 0.0f, z)),
                  end_step(end, 2), end_step(end + 0x10, 3), end_step(end + 0x20, 4), end_step(end + 0x30, 5));
}
inline constexpr auto cast3_part2_script = cast3_placed_once(0x801F6388, 0x801F6458, 2, 0.0f, 0.0f);
inline constexpr auto cast3_part6_script = cast3_placed_once(0x801F70EC, 0x801F71CC, 6, -16.0f, -28.0f);
inline constexpr auto cast3_part7_script = cast3_placed_once(0x801F720C, 0x801F72EC, 7, -16.0f, -28.0f);

// The column: laid out at 34.1 s, scrolled by 2.0 to 70.5 s (the last call
// scrolls, then lays out again), by 5.0 to 74.5 s, laid out higher at the end.
inline constexpr auto cast3_column_script = script(
    step(0x801F732C, 0, record_copy_wait(3)),
    // part_column_layout_step
    step(0x801F7370, 1, at_time(34'099'999), column_layout(-420.0f)),
    // part_column_scroll_step
    step(0x801F752C, 2, before(column_scroll(2.0f)), at_time(70'533'333), column_layout(-420.0f)),
    // part_column_fast_scroll_step
    step(0x801F7768, 3, at_time(74'533'333), column_layout(130.0f), hold(column_scroll(5.0f))),
    end_step(0x801F79EC, 4),
    end_step(0x801F79FC, 5));

// A ramp of part k's colour bytes red, green, blue, alpha over a window.
constexpr InterpValue channel(uint32_t k, uint32_t c, DVal a, DVal r) { return {support_part_field(k, 0x48 + c, Width::u8), a, r}; }
constexpr InterpValue as_red(uint32_t k, uint32_t c) { return same_as(support_part_field(k, 0x48 + c, Width::u8), 0); }

// Part 3: blue ramps from 6.1 s and 20.1 s, then held at the origin until
// 70.5 s and parked.
inline constexpr auto cast3_part3_script = script(
    step(0x801F6498, 0, record_copy_wait(3)),
    // part_blue_ramp_step
    step(0x801F64DC, 1, at_time(16'099'999),
         hold(from_time(6'100'000, clock_interp(Rounding::u_double, 0x801FD318, dword(0x801FD320), dword(0x801FD328),
                                                {channel(3, 0, 0.0, 0.0), channel(3, 1, 0.0, 0.0),
                                                 channel(3, 2, 0.0, dword(0x801FD330)),
                                                 held(support_part_field(3, 0x4B, Width::u8), 255.0f)})))),
    // part_blue_ramp_second_step
    step(0x801F66E8, 2, at_time(23'099'999),
         hold(from_time(20'099'999, clock_interp(Rounding::u_double, 0x801FD338, dword(0x801FD340), 3.0,
                                                 {channel(3, 0, 0.0, 0.0), channel(3, 1, 0.0, 0.0),
                                                  channel(3, 2, dword(0x801FD350), dword(0x801FD348)),
                                                  held(support_part_field(3, 0x4B, Width::u8), 255.0f)})))),
    pass_step(0x801F6904, 3),
    step(0x801F6914, 4, at_time(70'533'333), cast3_park(3), hold(cast3_place(3, 0.0f, 0.0f, 0.0f))),
    end_step(0x801F69C0, 5));

// Part 4: placed black at 74.5 s, a grey ramp in single precision from 77.0
// s, a grey fade from 82.6 s.
inline constexpr auto cast3_part4_script = script(
    step(0x801F69D0, 0, record_copy_wait(3)),
    step(0x801F6A14, 1, at_time(74'533'333), cast3_place(4, 0.0f, 0.0f, 0.0f), cast3_colour(4, 0, 0, 0, 255)),
    // part_grey_ramp_step
    step(0x801F6AE4, 2, at_time(77'533'333),
         hold(from_time(77'033'333, clock_interp(Rounding::single, 0x801FD358, dword(0x801FD360), 0.5,
                                                 {channel(4, 0, 0.0, 153.0), as_red(4, 1), as_red(4, 2),
                                                  channel(4, 3, 255.0, 0.0)})))),
    // part_grey_fade_step
    step(0x801F6CDC, 3, at_time(87'633'333),
         hold(from_time(82'633'333, clock_interp(Rounding::u_double, 0x801FD368, dword(0x801FD370), 5.0,
                                                 {channel(4, 0, dword(0x801FD380), dword(0x801FD378)), as_red(4, 1),
                                                  as_red(4, 2), channel(4, 3, dword(0x801FD388), 0.0)})))),
    end_step(0x801F6F00, 4),
    end_step(0x801F6F10, 5));

// Part 5: at (0, 5, 0) at 9.3 s, rising on the clock until 13.1 s, parked.
inline constexpr auto cast3_part5_script = script(
    step(0x801F6F20, 0, record_copy_wait(3)),
    step(0x801F6F64, 1, at_time(9'299'999), set(support_part_field(5, 0x04), 0.0f), set(support_part_field(5, 0x08), 5.0f),
         set(support_part_field(5, 0x0C), 0.0f)),
    // part_rise_step
    step(0x801F6FE8, 2, at_time(13'099'999), cast3_park(5),
         hold(clock_interp(Rounding::u_double, 0x801FD390, dword(0x801FD398), dword(0x801FD3A0),
                           {{support_part_field(5, 0x08), 5.0, 13.0}}))),
    end_step(0x801F70BC, 3),
    end_step(0x801F70CC, 4),
    end_step(0x801F70DC, 5));

}  // namespace game::scene_100
