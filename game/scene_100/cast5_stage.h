#pragma once
// The five-member cast's cut, actors 2 and 3: actor 2's part of kind 608 (then
// idle); actor 3's five kinds' files and one file of kind 170, its row of five
// parts of kind 166 and their conveyor (game/scene_100/cast5_conveyor.h); the
// effect script placing a short effect under actor 3 at 84.12 s.
#include "game/scene_100/cast5_conveyor.h"
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr uint32_t kCast5RowTemplate = 0x8038D88C;

// Part n of the row: x = 374 - 187 n, y 5, z -51, half a turn.
constexpr auto cast5_row_part(uint32_t n) {
    return actions(support_at(n, 374.0f - 187.0f * static_cast<float>(n), 5.0f, -51.0f),
                   set_bits(support_part_field(n, 0x12, Width::u16), 0x1000));
}
constexpr auto cast5_row_create() {
    const ServiceCall create = service(sv::part_create, {word(kActor3Pair), kCast5RowTemplate});
    const auto kind = [](int32_t n) { return support_part_animation(n, 0xA6, 0); };
    return actions(create, create, create, create, create, service(sv::object_gather_parts, {word(kActor3Pair)}), kind(0),
                   kind(1), kind(2), kind(3), kind(4));
}

inline constexpr auto cast5_actor2_script = script(
    step(0x801EB468, 0, load_kind(0x260, 0x8038DD68, Counter::none)),
    step(0x801EB49C, 1, service(sv::part_create, {word(kActor2Pair), 0x8038D830u}),
         service(sv::object_gather_parts, {word(kActor2Pair)}),
         service(sv::set_part_animation, {word(kActor2Pair), 0, 0x260, 0}),
         set_bits(driver_part(kActor2Pair, 0, 0x2C, 0x04, Width::u32), 0), set(driver_part(kActor2Pair, 0, 0x2C, 0x08), 0.0f),
         set(driver_part(kActor2Pair, 0, 0x2C, 0x0C), 0.0f), set(driver_part(kActor2Pair, 0, 0x2C, 0x18), 1.0f),
         set(driver_part(kActor2Pair, 0, 0x2C, 0x1C), 1.0f), set(driver_part(kActor2Pair, 0, 0x2C, 0x20), 1.0f),
         set_bits(driver_part(kActor2Pair, 0, 0x2C, 0x12, Width::u16), 0),
         set_bits(driver_part(kActor2Pair, 0, 0x2C, 0x30, Width::u32), 0x8017AE98)),
    pass_steps(0x801EB594, 2, 2),
    end_step(0x801EB5B4, 4));

inline constexpr uint32_t kCast5FileRecord = 0x8038DF70;

inline constexpr auto cast5_actor3_script = script(
    step(0x801EB5C4, 0, load_kind(0xA6, kSupportCastRecords, Counter::support),
         load_kind(0x261, kSupportCastRecords + 24, Counter::support), load_kind(0x262, kSupportCastRecords + 48, Counter::support),
         load_kind(0xA9, kSupportCastRecords + 72, Counter::support), load_kind(3, kSupportCastRecords + 96, Counter::support),
         set_word(kCast5FileRecord + 4, 0x4000), load_kind_first(0xAA, kCast5FileRecord)),
    step(0x801EB688, 1, cast5_row_create(), cast5_row_part(0), cast5_row_part(1), cast5_row_part(2), cast5_row_part(3),
         cast5_row_part(4)),  // parts_row_create
    routine_step(0x801EB8E8, 2, &parts_scroll_step),
    routine_step(0x801EBAD8, 3, &parts_conveyor_step),
    routine_step(0x801EBD7C, 4, &parts_row_reset_late_step),
    routine_step(0x801EBE68, 5, &parts_conveyor_late_step),
    end_step(0x801EC128, 6));

// The short effect at (float 0x801FC85C, 15, -6), grey, shown four frames.
inline constexpr auto cast5_effect_script = script(
    step(0x801EC138, 0, record_copy_wait(3)),
    step(0x801EC17C, 1, at_time(84'116'666),
         service_f(sv::spawn_short_effect, 2, {word(0x801FC85C), 15.0f, -6.0f, 176, 176, 176, 128, 0x801D8F00u, 9})),
    end_step(0x801EC204, 2),
    end_step(0x801EC214, 3),
    end_step(0x801EC224, 4));

}  // namespace game::scene_100
