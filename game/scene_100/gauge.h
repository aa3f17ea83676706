#pragma once
// The four-member cast's cut, the gauge (actor 5): kind 165's images loaded,
// two parts for actor 5's driver, both list buffers emptied; the list built
// every frame until 3.4 s, then part 1's list words kept at 0 until 43.3 s.
#include "game/scene_100/gauge_display.h"
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr uint32_t kGaugeFileRecord = 0x801E1110;

inline constexpr auto gauge_script = script(
    step(0x801E5740, 0, set_word(kGaugeFileRecord + 4, 4480), service(sv::load_kind_file_first, {165, kGaugeFileRecord}),
         service(sv::actor5_file_record_add, {})),
    step(0x801E5784, 1, service(sv::part_create, {word(kActor5Pair), 0x801DABF0u}),
         service(sv::part_create, {word(kActor5Pair), 0x801DAC00u}), service(sv::object_gather_parts, {word(kActor5Pair)}),
         set_word(gauge::kWritePointer, gauge::kBuffers[0]), set_word(gauge::kBuffers[0], 0xDF000000),
         set_word(gauge::kBuffers[0] + 4, 0), set_word(gauge::kWritePointer, gauge::kBuffers[0] + 8),
         set_word(gauge::kWritePointer, gauge::kBuffers[1]), set_word(gauge::kBuffers[1], 0xDF000000),
         set_word(gauge::kBuffers[1] + 4, 0), set_word(gauge::kWritePointer, gauge::kBuffers[1] + 8),
         set_bits(driver_part(kActor5Pair, 1, 0x30, 0x30, Width::u32), 0),
         set_bits(driver_part(kActor5Pair, 1, 0x30, 0x28, Width::u32), 0)),
    routine_step(0x801E5848, 2, &gauge_display_step),
    step(0x801E5F10, 3, before(set_bits(driver_part(kActor5Pair, 1, 0x30, 0x30, Width::u32), 0),
                               set_bits(driver_part(kActor5Pair, 1, 0x30, 0x28, Width::u32), 0)),
         at_time(43'300'000)),
    end_step(0x801E5F74, 4));

}  // namespace game::scene_100
