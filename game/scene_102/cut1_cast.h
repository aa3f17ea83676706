#pragma once
// Cut 1's cast (actor 4, slot 0): the kinds of the seven members loaded and
// their request slots bound; the seven controllers created as a chain (the
// kind-328 controller switched to kind 47 before member 4); member 0 (kind
// 284) placed at (0, 0, 90) with one animation and, after the conductor's step
// 39, walking toward -z for 2 s on timer (4, 0) with footsteps.
#include "game/scene_102/scene_102_words.h"

namespace game::scene_102 {

inline constexpr uint32_t kMember0Phase = 0x80208E1C;
// Member 0's walk: its z at the start, the z counted from, the footsteps' volume, the timer's microseconds per second.
inline constexpr uint32_t kWalkStartZ = 0x80208834, kWalkFromZ = 0x80208840, kFootstepVolume = 0x80208844,
                          kWalkScale = 0x80208838;

inline constexpr auto cut1_cast_script = script(
    step(0x801E36F8, 0, load_kind(284, kLibraryCastRecords, Counter::cast), anim_slot(0, 0x801DAECC), transition_slot(0, 0x801DAED0),
         load_kind(47, kLibraryCastRecords + 24, Counter::cast), anim_slot(1, 0x801DB314), transition_slot(1, 0x801DB318),
         anim_slot(2, 0x801DB334), transition_slot(2, 0x801DB338), anim_slot(3, 0x801DB354), transition_slot(3, 0x801DB358),
         anim_slot(4, 0x801DB374), load_kind(48, kLibraryCastRecords + 48, Counter::cast), anim_slot(5, 0x801DADFC),
         anim_slot(6, 0x801DB5A8)),
    step(0x801E3814, 1, service(sv::cast_k284_set_attachment, {0}), service(sv::cast_k284_set_attachment_variant, {0}),
         create_member(0, 0x801DAEB8), create_member(1, 0x801DB300), create_member(2, 0x801DB320),
         create_member(3, 0x801DB340), service(lib::cast_k328_use_kind_47, {1}), create_member(4, 0x801DB360),
         create_member(5, 0x801DADE8), create_member(6, 0x801DB594), service(sv::cast_enable_updates, {})),
    step(0x801E3938, 2, member_exists(0), place(0, 0.0f, 0.0f, 90.0f, 4096), anim_request(0, 0x03480018, 0, 0, 3.0f)),
    step(0x801E39F8, 3, anim_done(sv::cast_k284)),
    pass_step(0x801E3A28, 4),
    step(0x801E3A38, 5, sync(39), set_word(kMember0Phase, 0)),
    // The walk: z = [from] + (t / 2) x -33.0, 16.5 units a second, until 2.0 s
    // (no write on that frame); a footstep on every frame the walk animation
    // stands at 20 or 40; then the blend into 0x03480010.
    staged_step(0x801E3A90, 6, kMember0Phase,
                stage(place(0, 0.0f, 0.0f, F(kWalkStartZ), 4096), anim_request(0, 0x01680003, 0, 4352, 1.0f), timer_start(4, 0)),
                stage(timer_passed(4, 0, 2.0f), timer_stop(4, 0), transition_request(0, 0x03480010, 0, 1, 15.0f),
                      hold(seconds_ramp(4, 0, 2.0f, kWalkScale, member_z(0), F(kWalkFromZ), -33.0f),
                           when(any_of(current_anim_is(sv::cast_k284, 0x01680003, 20),
                                       current_anim_is(sv::cast_k284, 0x01680003, 40)),
                                point_sound_at(member_field(0, 0x04), 1186, F(kFootstepVolume), 1.0f)))),
                stage(no_transition_pending(sv::cast_k284))),
    step(0x801E3CD8, 7, sync(42)),
    pass_step(0x801E3D2C, 8),
    end_step(0x801E3D3C, 9));

}  // namespace game::scene_102
