/*
 * Loads the cast's models, creates its members and then runs each of them from its own script. The
 * first script does the shared setup and also drives member 0. The other four wait on actor 4's
 * record, then on their own member, before they place it and request an animation. After that they
 * follow the clock, the dialogue or the end of an animation.
 */
#pragma once
// The last cut's cast (actor 4): kinds 47 (two members), 41, 50 and 87 loaded,
// bound and created as a chain; member 0 placed and waited for; member 1 and
// the kind-41 member parked at x 5120, the latter brought in at 10.8 s and
// given its next animation at 16.799999 s; the kind-50 member's animations at
// the dialogue's (actor 7) meetings 3, 6 and 11; the kind-87 member placed.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

// Kind 47 is loaded once and serves slots 0 and 1. The load records lie 24 bytes apart. Each
// member's animation word is 0x14 past the address given to create_member and its transition word
// 0x18 past it: 0x801DB300 gives 0x801DB314 and 0x801DB318. Attachments and items are set before
// the member that uses them is created, and updates are enabled last.
inline constexpr auto cut6_cast_script = script(
    step(0x801FFDD0, 0, load_kind(47, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DB314), transition_slot(0, 0x801DB318),
         anim_slot(1, 0x801DB334), transition_slot(1, 0x801DB338), load_kind(41, kLibraryCastRecords + 24, Counter::cast),
         anim_slot(2, 0x801DAC70), transition_slot(2, 0x801DAC74), load_kind(50, kLibraryCastRecords + 48, Counter::cast),
         anim_slot(3, 0x801DB258), transition_slot(3, 0x801DB25C), load_kind(87, kLibraryCastRecords + 72, Counter::cast),
         anim_slot(4, 0x801DAF18), transition_slot(4, 0x801DAF1C)),
    step(0x801FFEF4, 1, create_member(0, 0x801DB300), create_member(1, 0x801DB320), create_member(2, 0x801DAC5C),
         service(sv::cast_k50_set_attachment, {0}), service(lib::cast_k50_set_attachment_variant, {0}), create_member(3, 0x801DB244),
         service(lib::cast_k87_set_items, {0}), service(sv::cast_k87_set_attachment, {0}), service(lib::cast_k87_set_attachment_variant, {0}),
         create_member(4, 0x801DAF04), service(sv::cast_enable_updates, {})),
    step(0x801FFFD4, 2, member_exists(0), place(0, F(0x80208DE4), 0.0f, F(0x80208DE8), 0x1F33), anim_request(0, 0x0320001A, 0, 0, 1.0f)),
    step(0x8020009C, 3, anim_done(sv::cast_k47)),
    pass_step(0x802000CC, 4),
    end_step(0x802000DC, 5));

// Has its own completion service, cast_k47b, as member 0 of the same kind uses cast_k47.
inline constexpr auto cut6_member1_script = script(
    step(0x802000EC, 0, record_copy_wait(4)),
    step(0x80200130, 1, member_exists(1), place(1, 5120.0f, 0.0f, F(0x80208DEC), 0), anim_request(1, 0x0320001A, 0, 0, 1.0f)),
    step(0x80200204, 2, anim_done(sv::cast_k47b)),
    pass_step(0x80200234, 3),
    end_step(0x80200244, 4));

// Step 5 waits for the animation before step 6 tests the clock, so the next one starts at
// whichever comes later.
inline constexpr auto cut6_member2_script = script(
    step(0x80200254, 0, record_copy_wait(4)),
    step(0x80200298, 1, member_exists(2), place(2, 5120.0f, 0.0f, F(0x80208DF0), 0x1CFA), anim_request(2, 0x03480016, 0, 1, 1.0f)),
    pass_steps(0x80200380, 2, 2),
    step(0x802003A0, 4, at_time(10'800'000), place(2, F(0x80208DF4), F(0x80208DF8), F(0x80208DFC), 0),
         anim_request(2, 0x03480016, 0, 0x1000, 4.0f)),
    step(0x80200494, 5, anim_done(sv::cast_k41)),
    step(0x802004C4, 6, at_time(16'799'999), anim_request(2, 0x03480017, 0, 0, 2.5f)),
    step(0x80200528, 7, anim_done(sv::cast_k41)),
    end_steps(0x80200558, 8, 3));

// The numbers 3, 6 and 11 are the dialogue script's wait_list_done steps, so renumbering that
// script means changing them here. Animations are waited for before meetings 3 and 11, so a long
// one delays the meeting.
inline constexpr auto cut6_member3_script = script(
    step(0x80200588, 0, record_copy_wait(4)),
    step(0x802005CC, 1, member_exists(3), place(3, -1.0f, 0.0f, F(0x80208E00), 0x1000), anim_request(3, 0x03200007, 0, 0, 5.0f)),
    step(0x802006C4, 2, anim_done(sv::cast_k50)),
    step(0x802006F4, 3, sync(3)),
    step(0x80200748, 4, sync(6)),
    step(0x8020079C, 5, anim_request(3, 0x03200012, 0, 0, 3.0f)),
    step(0x802007E4, 6, anim_done(sv::cast_k50)),
    step(0x80200814, 7, sync(11)),
    pass_step(0x80200868, 8),
    step(0x80200878, 9, at_time(0), anim_request(3, 0x03200015, 0, 0, 2.0f)),
    step(0x802008D8, 10, anim_done(sv::cast_k50)),
    end_steps(0x80200908, 11, 5));

// Waits for neither clock nor dialogue once placed, and rests from index 4.
inline constexpr auto cut6_member4_script = script(
    step(0x80200958, 0, record_copy_wait(4)),
    step(0x8020099C, 1, member_exists(4), place(4, 6.5f, 0.0f, 56.5f, 0), anim_request(4, 0x03480013, 0, 1, 1.0f)),
    pass_steps(0x80200AA0, 2, 2),
    end_steps(0x80200AC0, 4, 7));

}  // namespace game::scene_102
