/*
 * Runs two members side by side, each from its own step table that moves on only when the current
 * step's tests pass. Both tables open by waiting on record_copy_wait(4) and then on their member's
 * part, so nothing is placed or animated before the part exists. The scene clock paces the first
 * moves, up to 6.5 s for one member and 7.0 s for the other; after that, sync gates with rising
 * numbers take over. The tables share no phase word, and each pairs its member number with its own
 * kind-47 test.
 */
#pragma once
// Cut 2's cast members 1 and 2 (kind 47, the second and third kind-47
// controllers): placed once their parts exist, animations timed by the scene
// clock, then one-shots that blend back into 0x0320001A (the library's
// two-step with the k47b or k47c tests, reset before each) at their meetings
// with the conductor; member 2's step 18 chains three two-steps on its phase
// word 0x80206368.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// Each staged step counts its stages in one of these words, so the word has to be 0 on entry.
// Member 2's word serves two staged steps, 18 and 26, and is therefore cleared in both 17 and 25.
// These constants and the three below are addresses in the module's data, not values: the
// coordinates are read through F().
inline constexpr uint32_t kCut2Member1Phase = 0x80208E28, kCut2Member2Phase = 0x80206368;
inline constexpr uint32_t kCut2Member1X = 0x802089D8, kCut2Member1Z = 0x802089DC, kCut2Member2Z = 0x802089E0;

// A two-step of member 1 or 2 that blends back into 0x0320001A (0, 1, 15.0).
constexpr ServiceTest blend1(uint32_t a, float f) { return two_step(1, sv::cast_k47b, a, f, 0x0320001A, 1, 15.0f); }
// The reset is not part of the form, so a two_step_reset(2) has to run before each use.
// blend2(0x03200021, 10.0f) stands for two_step(2, sv::cast_k47c, 0x03200021, 10.0f, 0x0320001A,
// 1, 15.0f). Member 2's step 7, with 20.0 for both floats, and the chain in step 18 need other
// arguments and call two_step directly.
constexpr ServiceTest blend2(uint32_t a, float f) { return two_step(2, sv::cast_k47c, a, f, 0x0320001A, 1, 15.0f); }

// Times are in microseconds, so 2'500'000 is 2.5 s. Step 3 comes before step 4's clock test, so
// the blend starts at 5.0 s or when 0x03200022 ends, whichever is later. Step 18 clears the phase
// word again for step 19, whose first stage lets 0x0320001D finish and resets the two-step before
// 0x0320001E starts. Heading 568 is about 25 degrees on the swing's scale in cut2_stage.h, where
// 180 degrees is 4096.
inline constexpr auto cut2_member1_script = script(
    step(0x801EC550, 0, record_copy_wait(4)),
    step(0x801EC594, 1, member_exists(1), place(1, F(kCut2Member1X), 0.0f, F(kCut2Member1Z), 568),
         anim_request(1, 0x0320001A, 0, 1, 1.0f), set_word(kCut2Member1Phase, 0)),
    step(0x801EC674, 2, at_time(2'500'000), anim_request(1, 0x03200022, 0, 0, 10.0f)),
    step(0x801EC6D8, 3, anim_done(sv::cast_k47b)),
    step(0x801EC708, 4, at_time(5'000'000), transition_request(1, 0x0320001A, 0, 1, 15.0f)),
    step(0x801EC76C, 5, no_transition_pending(sv::cast_k47b)),
    step(0x801EC79C, 6, at_time(6'500'000), two_step_reset(1)),
    step(0x801EC7E8, 7, blend1(0x03200020, 10.0f)),
    pass_step(0x801EC870, 8),
    step(0x801EC880, 9, sync(7)),
    step(0x801EC8D4, 10, two_step_reset(1)),
    step(0x801EC900, 11, blend1(0x03200020, 10.0f)),
    step(0x801EC988, 12, sync(12)),
    step(0x801EC9DC, 13, sync(15)),
    step(0x801ECA30, 14, two_step_reset(1)),
    step(0x801ECA5C, 15, blend1(0x0320001F, 10.0f)),
    step(0x801ECAE4, 16, sync(20)),
    step(0x801ECB38, 17, sync(23)),
    step(0x801ECB8C, 18, anim_request(1, 0x0320001D, 0, 0, 3.0f), set_word(kCut2Member1Phase, 0)),
    staged_step(0x801ECBD8, 19, kCut2Member1Phase, stage(anim_done(sv::cast_k47b), two_step_reset(1)),
                stage(blend1(0x0320001E, 3.0f))),
    step(0x801ECCAC, 20, sync(28)),
    step(0x801ECD00, 21, sync(31)),
    step(0x801ECD54, 22, two_step_reset(1)),
    step(0x801ECD80, 23, blend1(0x0320001C, 10.0f)),
    step(0x801ECE08, 24, sync(36)),
    step(0x801ECE5C, 25, sync(39)),
    step(0x801ECEB0, 26, two_step_reset(1)),
    step(0x801ECEDC, 27, blend1(0x03200021, 10.0f)),
    step(0x801ECF64, 28, sync(44)),
    pass_step(0x801ECFB8, 29),
    end_step(0x801ECFC8, 30));

// Heading 7736 is 456 short of a full turn of 8192, about -20 degrees. Steps 41 to 54 use no
// two-step, because the blend back has to wait for the conductor: 0x03200027 plays out, syncs 136
// and 141 pass, and only then does the 45.0 transition to 0x0320001A start; 0x03200022 does the
// same with syncs 154 and 157 and 60.0. The last 0x03200027, at step 61, gets no blend back before
// the script ends. The chain's third two-step in step 18 has no reset after it, so step 21 does
// that before step 22.
inline constexpr auto cut2_member2_script = script(
    step(0x801ECFD8, 0, record_copy_wait(4)),
    step(0x801ED01C, 1, member_exists(2), place(2, 7.0f, 0.0f, F(kCut2Member2Z), 7736), anim_request(2, 0x0320001A, 0, 1, 1.0f)),
    step(0x801ED104, 2, at_time(3'000'000), anim_request(2, 0x03200022, 0, 0, 10.0f)),
    step(0x801ED168, 3, anim_done(sv::cast_k47c)),
    step(0x801ED198, 4, at_time(5'000'000), transition_request(2, 0x0320001A, 0, 1, 15.0f)),
    step(0x801ED1FC, 5, no_transition_pending(sv::cast_k47c)),
    step(0x801ED22C, 6, at_time(7'000'000), two_step_reset(2)),
    step(0x801ED278, 7, two_step(2, sv::cast_k47c, 0x03200020, 20.0f, 0x0320001A, 1, 20.0f)),
    pass_step(0x801ED2F8, 8),
    step(0x801ED308, 9, two_step_reset(2)),
    step(0x801ED334, 10, blend2(0x03200021, 10.0f)),
    step(0x801ED3BC, 11, sync(4)),  // the conductor's 4 (its first meeting), not 64
    step(0x801ED410, 12, sync(69)),
    step(0x801ED464, 13, two_step_reset(2)),
    step(0x801ED490, 14, blend2(0x0320001C, 10.0f)),
    step(0x801ED518, 15, sync(74)),
    step(0x801ED56C, 16, sync(77)),
    step(0x801ED5C0, 17, two_step_reset(2), set_word(kCut2Member2Phase, 0)),
    // Three chained two-steps, each reset on the call the one before completes.
    staged_step(0x801ED5F0, 18, kCut2Member2Phase,
                stage(two_step(2, sv::cast_k47c, 0x0320001A, 1.0f, 0x0320002A, 1, 6.0f), two_step_reset(2)),
                stage(two_step(2, sv::cast_k47c, 0x0320002A, 10.0f, 0x0320002A, 1, 1.0f), two_step_reset(2)),
                stage(two_step(2, sv::cast_k47c, 0x0320002A, 10.0f, 0x0320001A, 1, 6.0f))),
    step(0x801ED794, 19, sync(82)),
    step(0x801ED7E8, 20, sync(85)),
    step(0x801ED83C, 21, two_step_reset(2)),
    step(0x801ED868, 22, blend2(0x0320001F, 10.0f)),
    step(0x801ED8F0, 23, sync(90)),
    step(0x801ED944, 24, sync(93)),
    step(0x801ED998, 25, anim_request(2, 0x0320001D, 0, 0, 3.0f), set_word(kCut2Member2Phase, 0)),
    staged_step(0x801ED9E4, 26, kCut2Member2Phase, stage(anim_done(sv::cast_k47c), two_step_reset(2)),
                stage(blend2(0x0320001E, 3.0f))),
    step(0x801EDAB8, 27, sync(98)),
    step(0x801EDB0C, 28, sync(109)),
    step(0x801EDB60, 29, two_step_reset(2)),
    step(0x801EDB8C, 30, blend2(0x03200021, 10.0f)),
    step(0x801EDC14, 31, sync(114)),
    step(0x801EDC68, 32, sync(117)),
    step(0x801EDCBC, 33, two_step_reset(2)),
    step(0x801EDCE8, 34, blend2(0x03200020, 10.0f)),
    step(0x801EDD70, 35, sync(122)),
    step(0x801EDDC4, 36, sync(125)),
    step(0x801EDE18, 37, two_step_reset(2)),
    step(0x801EDE44, 38, blend2(0x0320001C, 10.0f)),
    step(0x801EDECC, 39, sync(130)),
    step(0x801EDF20, 40, sync(133)),
    step(0x801EDF74, 41, anim_request(2, 0x03200027, 0, 0, 6.0f)),
    step(0x801EDFBC, 42, anim_done(sv::cast_k47c)),
    step(0x801EDFEC, 43, sync(136)),
    step(0x801EE040, 44, sync(141)),
    step(0x801EE094, 45, transition_request(2, 0x0320001A, 0, 1, 45.0f)),
    step(0x801EE0DC, 46, no_transition_pending(sv::cast_k47c)),
    step(0x801EE10C, 47, sync(146)),
    step(0x801EE160, 48, sync(149)),
    step(0x801EE1B4, 49, anim_request(2, 0x03200022, 0, 0, 10.0f)),
    step(0x801EE1FC, 50, anim_done(sv::cast_k47c)),
    step(0x801EE22C, 51, sync(154)),
    step(0x801EE280, 52, sync(157)),
    step(0x801EE2D4, 53, transition_request(2, 0x0320001A, 0, 1, 60.0f)),
    step(0x801EE31C, 54, no_transition_pending(sv::cast_k47c)),
    step(0x801EE34C, 55, sync(160)),
    step(0x801EE3A0, 56, sync(163)),
    step(0x801EE3F4, 57, two_step_reset(2)),
    step(0x801EE420, 58, blend2(0x0320001C, 10.0f)),
    step(0x801EE4A8, 59, sync(168)),
    step(0x801EE4FC, 60, sync(171)),
    step(0x801EE550, 61, anim_request(2, 0x03200027, 0, 0, 6.0f)),
    step(0x801EE598, 62, anim_done(sv::cast_k47c)),
    step(0x801EE5C8, 63, sync(176)),
    pass_step(0x801EE61C, 64),
    end_step(0x801EE62C, 65));

}  // namespace game::scene_102
