#pragma once
// The five-member cast's cut, the cast (actor 4): the set-up loading kinds 43,
// 321, 284 and 87, binding cast indices 0-4 and creating their five
// controllers as a chain with their options; the scripts of cast index 0
// (kind 43), 1 (kind 321), 2 (kind 284), 3 (kind 87) and 4 (the second kind-87
// controller): placements, requests and transitions at their times, a steady
// turn then a slide, loops, the kind-284 attachment shown, chains by
// done-tests, actor 4's signal raised every frame until 102.92 s, and the
// models run out to x = 5120 at 118.42 s.
#include "game/scene_100/cast4_cast.h"
#include "game/scene_100/scene_100_words.h"

namespace game::scene_100 {

// Cast index n parked: far from every other placement.
constexpr Place park(int32_t n) { return place(n, 5120.0f, 0.0f, 0.0f, 0); }
// Cast index n run out along x only.
constexpr SetField run_out(int32_t n) { return set(member_field(static_cast<uint32_t>(n), 0x04), 5120.0f); }

inline constexpr uint32_t kCast5Phase0 = 0x801FB4C0;

inline constexpr auto cast5_setup_script = script(
    // cast_files_step
    step(0x801EC234, 0, load_kind(43, kLibraryCastRecords, Counter::cast), service(sv::cast_set_anim_request_slot, {0, 0x801DB164u}),
         load_kind(321, kLibraryCastRecords + 24, Counter::cast), service(sv::cast_set_anim_request_slot, {1, 0x801DB084u}),
         service(sv::cast_set_transition_request_slot, {1, 0x801DB088u}),
         load_kind(284, kLibraryCastRecords + 48, Counter::cast), service(sv::cast_set_anim_request_slot, {2, 0x801DAECCu}),
         load_kind(87, kLibraryCastRecords + 72, Counter::cast), service(sv::cast_set_anim_request_slot, {3, 0x801DAF18u}),
         service(sv::cast_set_anim_request_slot, {4, 0x801DAFD8u})),
    // cast_controllers_step
    step(0x801EC318, 1, service(sv::object_create_child, {cast_object(0), 0x801DB150u}),
         service(sv::cast_k321_set_attachment, {1}), service(sv::cast_k321_set_attachment_variant, {1}),
         service(sv::object_create_child, {cast_object(1), 0x801DB070u}), service(sv::cast_k284_set_attachment, {1}),
         service(sv::cast_k284_set_attachment_variant, {0}), service(sv::object_create_child, {cast_object(2), 0x801DAEB8u}),
         service(sv::cast_k87_set_alt_parts, {1}), service(sv::cast_k87_set_attachment, {0}),
         service(sv::cast_k87_set_attachment_variant, {0}), service(sv::object_create_child, {cast_object(3), 0x801DAF04u}),
         service(sv::cast_k87b_set_alt_parts, {0}), service(sv::object_create_child, {cast_object(4), 0x801DAFC4u}),
         service(sv::cast_enable_updates, {}), set_word(kCast5Phase0, 0)),
    // Parked once the model exists, its first animation at 23.7 s, placed at 27.9 s.
    staged_step(0x801EC414, 2, kCast5Phase0, stage(member_exists(0), park(0)),
                stage(member_exists(0), at_time(23'700'000), anim_request(0, 0x0168001C, 0, 0x100, 1.0f)),
                stage(member_exists(0), at_time(27'900'000), place(0, word(0x801FC860), 25.0f, word(0x801FC864), 0x1800))),
    step(0x801EC5B4, 3, at_time(37'900'000), place(0, word(0x801FC868), 15.5f, word(0x801FC86C), 0x1800)),
    step(0x801EC668, 4, float_at_most(member_field(0, 0x08), 0.0f), anim_request(0, 0x01B80014, 0, 0x100, 1.0f)),
    step(0x801EC6E4, 5, at_time(44'400'000), place(0, 87.0f, 0.0f, word(0x801FC870), 0x1800),
         anim_request(0, 0x01680003, 0, 0x100, 1.0f)),
    pass_steps(0x801EC7B8, 6, 4),
    step(0x801EC7F8, 10, at_time(68'000'000), place(0, -76.0f, 0.0f, word(0x801FC874), 0x1800),
         anim_request(0, 0x01B8001B, 0, 0x100, 3.0f)),
    step(0x801EC8CC, 11, at_time(72'000'000), place(0, word(0x801FC878), 0.0f, word(0x801FC87C), 0x1800),
         anim_request(0, 0x01B8000B, 0, 1, 3.0f)),
    step(0x801EC9A0, 12, at_time(74'666'666), anim_request(0, 0x01B8000B, 0, 0, 18.0f)),
    step(0x801ECA04, 13, at_time(84'116'666), anim_request(0, 0x01B8000C, 0, 0, 1.0f)),
    step(0x801ECA68, 14, at_time(84'416'666), anim_request(0, 0x01B8000D, 0, 0, 2.5f)),
    step(0x801ECACC, 15, at_time(88'416'666), place(0, word(0x801FC880), 0.0f, word(0x801FC884), 7149),
         anim_request(0, 0x02A80011, 0, 0x1000, 1.0f)),
    // The effect restarted on every frame of the two seconds before its placement.
    step(0x801ECBA0, 16, at_time(92'416'666), place(0, word(0x801FC888), 0.0f, word(0x801FC88C), 6765),
         anim_request(0, 0x02A80011, 0, 0x1000, 1.0f), hold(from_time(90'416'666, service(sv::cast_k43_effect_start, {1})))),
    step(0x801ECC94, 17, query(sv::cast_k43_effect_running, true)),
    // From 123.72 s the game calls the library's empty cast routine here every
    // frame; its address is not known, so only the clock is asked.
    end_step(0x801ECCC4, 18, before(from_time(123'716'666))),
    end_step(0x801ECD08, 19), end_step(0x801ECD18, 20), end_step(0x801ECD28, 21), end_step(0x801ECD38, 22),
    end_step(0x801ECD48, 23), end_step(0x801ECD58, 24), end_step(0x801ECD68, 25));

// Cast index 1 (kind 321): held on frame 0 until 19.5 s; its loop from 49.4 s;
// from 55.3 s a transition, then a steady turn (degrees on a module word) to
// 56.3 s and a slide along x to 59.9 s.
inline constexpr uint32_t kCast5TurnDegrees = 0x801FD478;

inline constexpr auto cast5_k321_script = script(
    step(0x801ECD78, 0, record_copy_wait(4)),
    step(0x801ECDBC, 1, member_exists(1), at_time(19'500'000),
         hold(if_then(member_exists(1), place(1, 71.0f, 0.0f, -12.0f, 0x1000), anim_request(1, 0x02A80001, 0, 0x1001, 6.0f)))),
    step(0x801ECEC0, 2, anim_request(1, 0x02A80001, 0, 0x1000, 4.0f)),
    step(0x801ECF08, 3, at_time(21'000'000), place(1, word(0x801FC890), 0.0f, word(0x801FC894), 0x1000)),
    pass_step(0x801ECFC8, 4),
    step(0x801ECFD8, 5, at_time(23'900'000), anim_request(1, 0x02A80000, 0, 0x1000, 3.0f)),
    pass_steps(0x801ED038, 6, 2),
    step(0x801ED058, 8, at_time(44'400'000), anim_request(1, 0x02A80001, 0, 0x1000, 13.0f)),
    step(0x801ED0BC, 9, at_time(49'400'000), loop_set(sv::cast_k321, 1)),
    pass_step(0x801ED108, 10),
    step(0x801ED118, 11, at_time(55'300'000), anim_request(1, 0x02A80000, 0, 0x1000, 6.0f),
         transition_request(1, 0x01B8000E, 0, 0, 24.0f), heading_degrees(1, kCast5TurnDegrees)),
    step(0x801ED1E8, 12, at_time(56'300'000), loop_set(sv::cast_k321, 0), anim_request(1, 0x01B8000E, 2, 0x1100, 2.0f),
         hold(turn_degrees(1, kCast5TurnDegrees, word(0x801FC898)))),
    step(0x801ED2B4, 13, at_time(59'900'000), place(1, 50.0f, 0.0f, -11.0f, 0x1800), anim_request(1, 0x01B8000E, 0, 0x100, 2.0f),
         hold(sub(member_field(1, 0x04), word(0x801FC89C)))),
    pass_steps(0x801ED3C8, 14, 4),
    step(0x801ED408, 18, at_time(68'000'000), place(1, word(0x801FC8A0), 0.0f, word(0x801FC8A4), 0x1800),
         anim_request(1, 0x01B8000E, 0, 0x100, 6.0f)),
    step(0x801ED4EC, 19, at_time(72'000'000), place(1, word(0x801FC8A8), 0.0f, word(0x801FC8AC), 0x1800),
         anim_request(1, 0x01B80010, 0, 0x1100, 3.0f)),
    step(0x801ED5D0, 20, at_time(83'866'666), place(1, word(0x801FC8B0), 0.0f, word(0x801FC8B4), 0x1800),
         anim_request(1, 0x02A80017, 0, 0, 1.0f)),
    step(0x801ED6B4, 21, at_time(88'916'666), place(1, word(0x801FC8B8), 0.0f, word(0x801FC8BC), 0x1800)),
    step(0x801ED774, 22, at_time(91'916'666)),
    step(0x801ED7C4, 23, at_time(96'416'666), place(1, word(0x801FC8C0), 0.0f, word(0x801FC8C4), 0x1800),
         anim_request(1, 0x02A80002, 0, 0x1001, 1.0f)),
    step(0x801ED8A8, 24, at_time(105'916'666), anim_request(1, 0x02A80002, 0, 0x1000, 6.0f)),
    step(0x801ED90C, 25, at_time(114'916'666)),
    end_step(0x801ED9A4, 26), end_step(0x801ED9B4, 27), end_step(0x801ED9C4, 28), end_step(0x801ED9D4, 29));

// Cast index 2 (kind 284): parked until 21 s; from 72 s its attachment shown
// and two animations chained by the done-test; shown hidden again at 85.4 s.
inline constexpr uint32_t kCast5Phase2 = 0x801FB5A4;

inline constexpr auto cast5_k284_script = script(
    step(0x801ED9E4, 0, record_copy_wait(4)),
    step(0x801EDA28, 1, member_exists(2), at_time(21'000'000), place(2, -197.0f, 0.0f, word(0x801FC8C8), 0x1000),
         anim_request(2, 0x01B80011, 0, 0x1001, 1.0f), hold(if_then(member_exists(2), park(2)))),
    step(0x801EDBBC, 2, at_time(33'900'000), anim_request(2, 0x01B80012, 0, 0x1000, 6.0f)),
    step(0x801EDC20, 3, at_time(72'000'000), set_bits(member_field(2, 0x12, Width::u16), 0x800),
         service(sv::cast_k284_set_attachment_variant, {1}), anim_request(2, 0x01B80009, 0, 0, 6.0f), set_word(kCast5Phase2, 0)),
    staged_step(0x801EDCB8, 4, kCast5Phase2,
                stage(at_time(83'866'666), anim_request(2, 0x01B8000A, 0, 0, 1.0f), sound(470)),
                stage(anim_done(sv::cast_k284), anim_request(2, 0x01B8001E, 0, 0, 4.0f))),
    step(0x801EDD84, 5, at_time(85'416'666), place(2, -197.0f, 0.0f, word(0x801FC8CC), 0x800),
         service(sv::cast_k284_set_attachment_variant, {0})),
    step(0x801EDE5C, 6, anim_request(2, 0x01B80021, 0, 0x1100, 6.0f)),
    pass_steps(0x801EDEA4, 7, 2),
    step(0x801EDEC4, 9, at_time(99'916'666)),
    step(0x801EDF00, 10, at_time(99'916'666), place(2, -197.0f, 0.0f, word(0x801FC8D0), 0x800),
         anim_request(2, 0x02A8001D, 45, 0x1000, 9.0f)),
    step(0x801EDFF4, 11, at_time(102'916'666)),
    step(0x801EE030, 12, anim_request(2, 0x02A8001D, 0, 0x1000, 9.0f)),
    pass_steps(0x801EE078, 13, 3),
    step(0x801EE0A8, 16, at_time(107'416'666)),
    step(0x801EE0E4, 17, at_time(107'416'666), place(2, -197.0f, 0.0f, word(0x801FC8D4), 0x800),
         anim_request(2, 0x02A80007, 0, 0x100, 3.0f)),
    step(0x801EE1D8, 18, at_time(114'916'666), place(2, word(0x801FC8D8), -15.5f, word(0x801FC8DC), 0x800),
         anim_request(2, 0x02A8001F, 0, 0x100, 3.0f)),
    step(0x801EE2D0, 19, at_time(118'416'666), run_out(2)),
    end_step(0x801EE338, 20));

// Cast index 3 (kind 87): waits for the camera's step 14; a chain by the
// done-test from 83.87 s; actor 4's signal raised every frame until 102.92 s.
inline constexpr uint32_t kCast5Phase3 = 0x801FB5FC;

inline constexpr auto cast5_k87_script = script(
    step(0x801EE348, 0, record_copy_wait(4)),
    step(0x801EE38C, 1, member_exists(3), at_time(21'000'000), place(3, -190.0f, 0.0f, word(0x801FC8E0), 4482),
         anim_request(3, 0x01B80013, 0, 0x1001, 1.0f),
         hold(if_then(member_exists(3), place(3, 5120.0f, 0.0f, word(0x801FC8E4), 0x800)))),
    step(0x801EE550, 2, at_time(34'900'000), anim_request(3, 0x01B80002, 0, 0x1000, 6.0f)),
    step(0x801EE5B4, 3, at_time(72'000'000), place(3, -197.0f, 0.0f, word(0x801FC8E8), 0x1000),
         anim_request(3, 0x01B8001C, 0, 0, 4.0f)),
    step(0x801EE6B8, 4, step_wait(0, 0, 14)),
    step(0x801EE6F8, 5, set_word(kCast5Phase3, 0)),
    staged_step(0x801EE710, 6, kCast5Phase3,
                stage(at_time(83'866'666), place(3, -197.0f, 0.0f, word(0x801FC8EC), 0x1000),
                      anim_request(3, 0x01B8001F, 9, 0, 1.0f)),
                stage(anim_done(sv::cast_k87), anim_request(3, 0x01B8001D, 0, 0, 4.0f))),
    step(0x801EE874, 7, at_time(85'416'666), place(3, -197.0f, 0.0f, word(0x801FC8F0), 0x800)),
    step(0x801EE954, 8, anim_request(3, 0x01B80020, 0, 0x1100, 6.0f)),
    pass_steps(0x801EE99C, 9, 2),
    step(0x801EE9BC, 11, at_time(99'916'666)),
    step(0x801EE9F8, 12, at_time(99'916'666), place(3, -199.0f, 0.0f, word(0x801FC8F4), 0x800),
         anim_request(3, 0x02A8001E, 45, 0x1000, 9.0f)),
    step(0x801EEAFC, 13, at_time(102'916'666), hold(signal_set(4))),
    step(0x801EEB48, 14, anim_request(3, 0x02A8001E, 0, 0x1000, 9.0f)),
    pass_steps(0x801EEB90, 15, 3),
    step(0x801EEBC0, 18, at_time(107'416'666)),
    step(0x801EEBFC, 19, at_time(107'416'666), place(3, -202.0f, 0.0f, word(0x801FC8F8), 0x800),
         anim_request(3, 0x02A80006, 0, 0x100, 3.0f)),
    step(0x801EED00, 20, at_time(114'916'666), place(3, word(0x801FC8FC), -15.5f, word(0x801FC900), 0x800),
         anim_request(3, 0x02A80020, 0, 0x100, 3.0f)),
    step(0x801EEE08, 21, at_time(118'416'666), run_out(3)),
    end_step(0x801EEE74, 22), end_step(0x801EEE84, 23), end_step(0x801EEE94, 24), end_step(0x801EEEA4, 25));

// Cast index 4 (the second kind-87 controller): at x = 5120 until 21 s, one
// animation restarted at three time scales, placed, run out at 118.42 s.
inline constexpr auto cast5_k87b_script = script(
    step(0x801EEEB4, 0, record_copy_wait(4)),
    step(0x801EEEF8, 1, member_exists(4), at_time(21'000'000), place(4, -204.0f, 0.0f, 3.0f, 0x1000),
         anim_request(4, 0x01B80013, 0, 0x1001, 1.0f), hold(if_then(member_exists(4), place(4, 5120.0f, 0.0f, 3.0f, 0x800)))),
    step(0x801EF0E0, 2, at_time(35'400'000), anim_request(4, 0x01B80002, 0, 0x1000, 6.0f)),
    step(0x801EF144, 3, at_time(72'000'000), place(4, -206.0f, 0.0f, 3.0f, 3117),
         anim_request(4, 0x01B8000B, 0, 0x1000, word(0x801FC904))),
    pass_step(0x801EF258, 4),
    step(0x801EF268, 5, at_time(78'666'666), anim_request(4, 0x01B8000B, 0, 0x1000, 6.0f)),
    step(0x801EF2CC, 6, at_time(83'866'666), anim_request(4, 0x01B8000B, 0, 0x1000, 2.0f)),
    step(0x801EF330, 7, at_time(98'916'666), place(4, word(0x801FC908), 0.0f, word(0x801FC90C), 0x800)),
    step(0x801EF420, 8, at_time(107'916'666), place(4, word(0x801FC910), 0.0f, word(0x801FC914), 0x1000),
         anim_request(4, 0x01680003, 0, 0x100, 1.0f)),
    step(0x801EF534, 9, at_time(114'916'666), place(4, word(0x801FC918), -15.5f, word(0x801FC91C), 0x1800)),
    step(0x801EF628, 10, at_time(118'416'666), run_out(4)),
    end_step(0x801EF698, 11));

}  // namespace game::scene_100
