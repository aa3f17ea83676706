/*
 * Runs each actor's set-up as a load step followed by a create step, because the create step binds
 * parts to the kinds that step 0 brought in. Creation has its own order: part_create calls first,
 * then object_gather_parts, and only then the animations and field writes, which address parts by
 * index. The scripts in cast4_parts.h start with record_copy_wait(3) and later change the entry,
 * angle or position written here, so the values for parts 1, 5 and 6 are starting values.
 */
#pragma once
// The four-member cast's cut, the set-ups of actors 2 and 3: actor 2's part of
// kind 601; eight kinds' files and two single files for actor 3, then its
// seven parts placed and sized for the part scripts.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// A part's position, angle and the three floats +0x18..+0x20 (`size`; none
// when it is not given) through actor 3's gathered-part table, compact record.
constexpr auto actor3_part(uint32_t k, Val x, Val y, Val z, uint16_t angle, Val size) {
    // One size goes to all three floats, so a part is scaled evenly: part 4 gets 1.0 at +0x18,
    // +0x1C and +0x20. Parts 1 and 2 both pass the word at 0x801FBFA0, so changing that word
    // resizes both.
    return actions(support_placed(k, x, y, z, angle), set(support_part_field(k, 0x18), size), set(support_part_field(k, 0x1C), size),
                   set(support_part_field(k, 0x20), size));
}

// Part 0 is left at the origin with angle 0 and size 1.0. Its fields are reached with 0x2C where
// actor 3's use 0x30, so a line copied between the two scripts needs that argument changed as
// well.
inline constexpr auto actor2_setup_script = script(
    step(0x801E389C, 0, load_kind(601, 0x8038DD68, Counter::none)),
    step(0x801E38D0, 1, service(sv::part_create, {word(kActor2Pair), 0x8038D830u}),
         service(sv::object_gather_parts, {word(kActor2Pair)}),
         service(sv::set_part_animation, {word(kActor2Pair), 0, 601, 0}),
         set(driver_part(kActor2Pair, 0, 0x2C, 0x04), 0.0f), set(driver_part(kActor2Pair, 0, 0x2C, 0x08), 0.0f),
         set(driver_part(kActor2Pair, 0, 0x2C, 0x0C), 0.0f), set(driver_part(kActor2Pair, 0, 0x2C, 0x18), 1.0f),
         set(driver_part(kActor2Pair, 0, 0x2C, 0x1C), 1.0f), set(driver_part(kActor2Pair, 0, 0x2C, 0x20), 1.0f),
         set_bits(driver_part(kActor2Pair, 0, 0x2C, 0x12, Width::u16), 0),
         set_bits(driver_part(kActor2Pair, 0, 0x2C, 0x30, Width::u32), 0x8017AE98)),
    end_step(0x801E39C8, 2),
    pass_step(0x801E39D8, 3),
    step(0x801E39E8, 4, to(0)));

// The support module's file records and the two files' buffer sizes.
inline constexpr uint32_t kFileRecords = 0x8038DF70;

// Kind records are 24 bytes apart, the eighth at +168; file records are 12 apart, so the size
// words at +4 and +16 are the same field of records 0 and 1, each written before its load. Kind
// 167 is bound to no part here; byte_effect spawns from it. Seven part_create calls match the
// indices 0 to 6 used below. Part 1 starts on entry 1 of kind 603, the entry part1_entry_script
// holds until 149.72 s before switching to 0.
inline constexpr auto actor3_setup_script = script(
    step(0x801E39F8, 0, load_kind(163, kSupportCastRecords, Counter::support),
         load_kind(602, kSupportCastRecords + 24, Counter::support), load_kind(604, kSupportCastRecords + 48, Counter::support),
         load_kind(605, kSupportCastRecords + 72, Counter::support), load_kind(606, kSupportCastRecords + 96, Counter::support),
         load_kind(607, kSupportCastRecords + 120, Counter::support), load_kind(164, kSupportCastRecords + 144, Counter::support),
         load_kind(167, kSupportCastRecords + 168, Counter::support), set_word(kFileRecords + 4, 0x1000),
         load_kind_first(603, kFileRecords), set_word(kFileRecords + 16, 0x4000), load_kind_first(168, kFileRecords + 12)),
    step(0x801E3B30, 1, service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), kActor3PartTemplate}),
         service(sv::part_create, {word(kActor3Pair), 0x8038D89Cu}), service(sv::object_gather_parts, {word(kActor3Pair)}),
         service(sv::set_part_animation, {word(kActor3Pair), 0, 163, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 1, 602, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 2, 604, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 3, 605, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 4, 606, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 5, 607, 0}),
         service(sv::set_part_animation, {word(kActor3Pair), 6, 164, 0}),
         service(sv::kind_entry_address, {word(kActor3Pair), field_address(driver_part(kActor3Pair, 1, 0x30, 0x40)), 603, 1}),
         // part 0: y and z as the word 0, no size, its display list
         set(driver_part(kActor3Pair, 0, 0x30, 0x04), 4096.0f), set_bits(driver_part(kActor3Pair, 0, 0x30, 0x08, Width::u32), 0),
         set_bits(driver_part(kActor3Pair, 0, 0x30, 0x0C, Width::u32), 0),
         set_bits(driver_part(kActor3Pair, 0, 0x30, 0x12, Width::u16), 0),
         set_bits(driver_part(kActor3Pair, 0, 0x30, 0x30, Width::u32), 0xC01FB068), actor3_part(1, 18.0f, 11.0f, 11.0f, 1183, word(0x801FBFA0)),
         actor3_part(2, 14.0f, word(0x801FBFAC), 10.0f, 0, word(0x801FBFA0)),
         actor3_part(3, 0.0f, word(0x801FBFB0), word(0x801FBFB4), 0, word(0x801FBFA4)),
         actor3_part(4, 0.0f, 0.0f, 0.0f, 0, 1.0f),
         actor3_part(5, word(0x801FBFB8), word(0x801FBFBC), word(0x801FBFC0), 0, word(0x801FBFA8)),
         actor3_part(6, 0.0f, 0.0f, 0.0f, 0, 1.0f),
         set_bits(driver_part(kActor3Pair, 6, 0x30, 0x30, Width::u32), 0xC01FB0C0)),
    end_step(0x801E4014, 2),
    end_step(0x801E4024, 3),
    end_step(0x801E4034, 4));

}  // namespace game::scene_100
