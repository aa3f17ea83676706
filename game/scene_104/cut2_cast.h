#pragma once
// The second cut's cast (actor 4): the set-up of kinds 41, 45 and 47 with
// member 0 placed; members 1 and 2 (kinds 45 and 47), each behind the cast wait: member 1 placed with one animation; member 2 placed with its base
// animation, then at the dialogue's meetings sequence D, 0x0320001F, sequence
// E and 0x0320001A, the sequences on the state word 0x801EBD88 (a stray state
// holds).
#include "game/scene_104/scene_104_words.h"

namespace game::scene_104 {

inline constexpr uint32_t kCut2Sequence = 0x801EBD88;
inline constexpr int32_t kCut2Member0Rest = 5, kCut2Member1Rest = 4, kCut2Member2Rest = 19;

// The cast set-up as the first cut's (the same kinds, records, templates and
// request words), then member 0 placed once.
inline constexpr auto cut2_member0_script = script(
    step(0x801E8210, 0, cast_41_45_47_load()),
    step(0x801E82DC, 1, cast_41_45_47_create()),
    step(0x801E8360, 2, member_exists(0), place(0, -19.0f, 0.0f, -14.0f, 0xA38), anim_request(0, 0x0348001E, 0, 0x110, 5.0f)),
    pass_steps(0x801E8428, 3, 2),
    end_step(0x801E8448, kCut2Member0Rest));

inline constexpr auto cut2_member1_script = script(
    step(0x801E8458, 0, record_copy_wait(4)),
    step(0x801E849C, 1, member_exists(1), place(1, -16.0f, 0.0f, -9.0f, 0x1A38), anim_request(1, 0x02A8005B, 0, 0x100, 5.0f)),
    pass_steps(0x801E8574, 2, 2),
    end_step(0x801E8594, kCut2Member1Rest));

inline constexpr auto cut2_member2_script = script(
    step(0x801E85A4, 0, record_copy_wait(4)),
    step(0x801E85E8, 1, member_exists(2), place(2, -30.0f, 0.0f, -7.0f, 0x999), anim_request(2, 0x0320001C, 0, 1, 1.0f)),
    pass_step(0x801E86D0, 2),
    step(0x801E86E0, 3, sync(3)),
    step(0x801E8734, 4, set_bits(field_at(kCut2Sequence, Width::u32), 0)),
    staged_step(0x801E874C, 5, kCut2Sequence,
        stage(anim_request(2, 0x0320001C, 0, 0, 10.0f)),
        stage(anim_done(sv::cast_k47), transition_request(2, 0x0320001F, 0, 0, 30.0f)),
        stage(no_transition_pending(sv::cast_k47))),
    step(0x801E8824, 6, sync(8)),
    step(0x801E8878, 7, sync(11)),
    step(0x801E88CC, 8, anim_request(2, 0x0320001F, 0, 0, 10.0f)),
    step(0x801E8914, 9, anim_done(sv::cast_k47)),
    step(0x801E8944, 10, sync(16)),
    step(0x801E8998, 11, sync(19)),
    step(0x801E89EC, 12, set_bits(field_at(kCut2Sequence, Width::u32), 0)),
    staged_step(0x801E8A04, 13, kCut2Sequence,
        stage(transition_request(2, 0x0320001D, 0, 0, 30.0f)),
        stage(no_transition_pending(sv::cast_k47), anim_request(2, 0x0320001D, 0, 0, 3.0f)),
        stage(anim_done(sv::cast_k47), anim_request(2, 0x0320001E, 0, 0, 3.0f)),
        stage(anim_done(sv::cast_k47))),
    step(0x801E8B24, 14, sync(24)),
    step(0x801E8B78, 15, sync(27)),
    step(0x801E8BCC, 16, anim_request(2, 0x0320001A, 0, 0, 6.0f)),
    step(0x801E8C14, 17, anim_done(sv::cast_k47)),
    step(0x801E8C44, 18, sync(32)),
    end_step(0x801E8C98, kCut2Member2Rest));

}  // namespace game::scene_104
