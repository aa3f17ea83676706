#pragma once
// The four-member cast's cut, the cast (actor 4): the set-up loading kinds 42,
// 45, 48 and 87, binding their request words and creating the four
// controllers as a chain under the cast manager; the script of cast index 0
// (kind 42) and the scripts of cast indices 1 to 3.
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

inline constexpr uint32_t kLibraryCastRecords = 0x801E0A48;

inline constexpr auto cast_setup_script = script(
    // cast_setup_load_step
    step(0x801E48A8, 0, load_kind(42, kLibraryCastRecords, Counter::cast),
         service(sv::cast_set_anim_request_slot, {0, 0x801DB144u}),
         load_kind(45, kLibraryCastRecords + 24, Counter::cast), service(sv::cast_set_anim_request_slot, {1, 0x801DAD28u}),
         load_kind(48, kLibraryCastRecords + 48, Counter::cast), service(sv::cast_set_anim_request_slot, {2, 0x801DADFCu}),
         service(sv::cast_set_transition_request_slot, {2, 0x801DAE00u}),
         load_kind(87, kLibraryCastRecords + 72, Counter::cast), service(sv::cast_set_anim_request_slot, {3, 0x801DAF18u})),
    // cast_setup_create_step
    step(0x801E497C, 1, service(sv::object_create_child, {cast_object(0), 0x801DB130u}),
         service(sv::cast_k45_set_attachment, {0}), service(sv::cast_k45_set_attachment_variant, {0}),
         service(sv::object_create_child, {cast_object(1), 0x801DAD14u}),
         service(sv::object_create_child, {cast_object(2), 0x801DADE8u}), service(sv::cast_k87_set_alt_parts, {0}),
         service(sv::cast_k87_set_attachment, {0}), service(sv::cast_k87_set_attachment_variant, {0}),
         service(sv::object_create_child, {cast_object(3), 0x801DAF04u}), service(sv::cast_enable_updates, {})),
    step(0x801E4A38, 2, member_exists(0), at_time(3'500'000), anim_request(0, 0x01B80001, 0, 256, 1.0f)),
    step(0x801E4AB4, 3, at_time(47'000'000), place(0, -5.0f, -1.0f, 0.0f, 0x800), anim_request(0, 0x01B8000F, 0, 256, 2.0f),
         hold(place(0, word(0x801FBFCC), 0.0f, word(0x801FBFD0), 0))),
    pass_step(0x801E4BFC, 4),
    step(0x801E4C0C, 5, at_time(50'800'000), place(0, 71.5f, 0.0f, 75.5f, 0x1100),
         anim_request(0, 0x01B80000, 0, 0x1000, 1.0f),
         hold(if_then(either(current_anim_is(sv::cast_k42, 0x01B8000F, 20), current_anim_is(sv::cast_k42, 0x01B8000F, 56)),
                      sound(1679)))),
    step(0x801E4D24, 6, at_time(66'300'000), place(0, word(0x801FBFD4), 0.0f, word(0x801FBFD8), 0x1800),
         anim_request(0, 0x01B80014, 0, 0x1100, 1.0f)),
    step(0x801E4DF8, 7, step_wait(0, 0, 11), anim_request(0, 0x01B8000F, 0, 256, 5.0f)),
    step(0x801E4E64, 8, at_time(148'570'000), anim_request(0, 0x01B80015, 0, 0x1000, 1.5f)),
    step(0x801E4EDC, 9, at_time(151'719'999)),
    pass_step(0x801E4F18, 10),
    // From 155.42 s the game calls the library's empty cast routine here every
    // frame; its address is not known, so only the clock is asked.
    end_step(0x801E4F28, 11, before(from_time(155'419'999))));

// Cast index 1 (kind 45): placed once the model of index 0 exists; from
// 20.55 s its loop and animation 0x01B80016 in two variants for good.
inline constexpr auto cast1_script = script(
    step(0x801E4F6C, 0, record_copy_wait(4)),
    step(0x801E4FB0, 1, member_exists(0), then_do(place(1, 0.0f, 0.0f, word(0x801FBFDC), 0)), at_time(20'550'000),
         loop_set(sv::cast_k45, 1), anim_request(1, 0x01B80016, 0, 0, 1.0f)),
    step(0x801E50A0, 2, anim_done(sv::cast_k45), anim_request(1, 0x01B80016, 0, 16, 1.0f)),
    step(0x801E50F8, 3, anim_done(sv::cast_k45), anim_request(1, 0x01B80016, 0, 0, 1.0f), to(2)),
    step(0x801E5150, 4, to(0)));

// Cast index 2 (kind 48): placed and requested every frame until 43.3 s, its
// loop from 74.3 s, then the sequence of seven states.
inline constexpr uint32_t kKind48SequenceState = 0x801FB224;

inline constexpr auto cast2_script = script(
    step(0x801E5160, 0, record_copy_wait(4)),
    step(0x801E51A4, 1, member_exists(2), then_do(loop_set(sv::cast_k48, 0)), at_time(43'300'000),
         place(2, 45.0f, 0.0f, 4.0f, 0x800), anim_request(2, 0x01B80003, 0, 0x1001, 1.0f),
         hold(if_then(member_exists(2), place(2, word(0x801FBFE0), 0.0f, 77.0f, 0),
                      anim_request(2, 0x01B80013, 0, 0x1001, 1.0f)))),
    step(0x801E536C, 2, at_time(74'300'000), loop_set(sv::cast_k48, 1), set_word(kKind48SequenceState, 0)),
    // kind48_sequence_step
    staged_step(0x801E53C0, 3, kKind48SequenceState, stage(anim_request(2, 0x01B80003, 0, 0x1000, 5.0f)),
                stage(anim_done(sv::cast_k48), anim_request(2, 0x01B80004, 0, 0x1000, 5.0f)),
                stage(anim_done(sv::cast_k48), anim_request(2, 0x01B80004, 0, 0x1000, 5.0f)),
                stage(anim_done(sv::cast_k48), anim_request(2, 0x01B80004, 0, 0x1000, 5.0f)),
                stage(at_time(110'970'000), transition_request(2, 0x01B80005, 0, 0x1000, 3.0f), loop_set(sv::cast_k48, 0)),
                stage(no_transition_pending(sv::cast_k48), anim_request(2, 0x01B80005, 0, 0x1000, 7.0f)),
                stage(anim_done(sv::cast_k48))),
    end_step(0x801E55A8, 4),
    end_step(0x801E55B8, 5),
    end_step(0x801E55C8, 6));

// Cast index 3 (kind 87): placed and requested once its model exists.
inline constexpr auto cast3_script = script(
    step(0x801E55D8, 0, record_copy_wait(4)),
    step(0x801E561C, 1, member_exists(3), place(3, -10.0f, 0.0f, 77.0f, 0), anim_request(3, 0x01B80013, 0, 0x1001, 1.0f)),
    end_step(0x801E5710, 2),
    end_step(0x801E5720, 3),
    end_step(0x801E5730, 4));

}  // namespace game::scene_100
