#pragma once
// Scene 120's cast: the waiting script; the cast set-up (kinds 41, 45, 328,
// 49 and 47 loaded into request slots 0-4, slot 5 the second kind-47
// controller's; six controllers chained under the cast manager, each parent
// read again at its call and a missing one reported and that creation
// skipped; then the kind-41 actor placed); the kind-45 actor's animations,
// its model fade with the attachment alpha ramp (step 19 by hand,
// scene_120_steps.cpp) and its exit to z = 5120.0; the kind-328 actor's hop,
// fades and chained requests; the kind-49 actor's loop switched with each
// transition; the two kind-47 actors placed. Every script but the set-up waits
// first on actor 3's or actor 4's slot 0.
#include "game/scene_120/scene_120.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_120 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

inline constexpr const sv::CastKind &k41 = sv::cast_k41, &k45 = sv::cast_k45, &k328 = sv::cast_k328, &k49 = sv::cast_k49;

// A chained request on its phase word: once the animation before it is done
// the transition into `id` (ft), then, once the controller has taken it, the
// animation itself (h2, fa) and any further actions; a phase it does not know
// stays for ever.
template <class... A>
constexpr auto chained(uint32_t vram, int32_t i, uint32_t word, int32_t slot, const sv::CastKind& kind, uint32_t id, Val ft,
                       uint16_t h2, Val fa, const A&... more) {
    return staged_step(vram, i, word, stage(anim_done(kind), blend(slot, id, 0, 0, ft)),
                       stage(no_transition_pending(kind), anim(slot, id, 0, h2, fa), more...));
}
// The kind-328 form whose request call stays once more: it goes on at the next call.
constexpr auto chained_then_on(uint32_t vram, int32_t i, uint32_t word, uint32_t id, Val ft, uint16_t h2, Val fa) {
    return staged_step(vram, i, word, stage(anim_done(k328), blend(2, id, 0, 0, ft)),
                       stage(no_transition_pending(k328), anim(2, id, 0, h2, fa)), stage());
}
// The kind-328 model fade on actor timer (4, 2): start flag, seconds, start
// and end alpha, render switches 1 and the second given.
constexpr ServiceCall k328_fade(int32_t start, Val seconds, int32_t from, int32_t to, int32_t second_switch) {
    return service(sv::lib::cast_k328_fade_start, {start, 2, seconds, from, to, 1, second_switch});
}

// clang-format off
inline constexpr auto waiting_script = record_copy_script(0x801E55BC, 7);

inline constexpr auto cast_setup_script = script(
    step(0x801E5680, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
         cast_load(328, 2, 0x801DB374, 0x801DB378), cast_load(49, 3, 0x801DB198, 0x801DB19C),
         cast_load(47, 4, 0x801DB314, 0x801DB318), anim_slot(5, 0x801DB334), transition_slot(5, 0x801DB338)),
    step(0x801E57DC, 1, step_wait(3, 0, 2),
         create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {1}), service(sv::cast_k45_set_attachment_variant, {1}),
         create_member(1, 0x801DAD14), service(sv::lib::cast_k328_use_kind_47, {0}),
         create_member(2, 0x801DB360), service(sv::cast_k49_set_attachment, {0}), service(sv::cast_k49_set_attachment_variant, {0}),
         create_member(3, 0x801DB184), create_member(4, 0x801DB300), create_member(5, 0x801DB320),
         service(sv::cast_enable_updates, {}), sound(8)),
    step(0x801E5908, 2, member_exists(0), place(0, 0.0f, 0.0f, -300.0f, 0), anim(0, 0x03480028, 0, 0x100, 10.0f), sound(507)),
    pass_steps(0x801E59CC, 3, 6),
    step(0x801E5A2C, 9, set(member_z(0), 45.0f)),
    step(0x801E5A5C, 10, sync(60)),
    step(0x801E5AB0, 11, blend(0, 0x04100026, 0, 0, 5.0f)),
    step(0x801E5AF8, 12, no_transition_pending(k41), anim(0, 0x04100026, 0, 0, 4.0f)),
    pass_step(0x801E5B50, 13),
    step(0x801E5B60, 14, sync(63)),
    pass_step(0x801E5BB4, 15),
    end_step(0x801E5BC4, 16));

inline constexpr auto kind45_script = script(
    step(0x801E5BD4, 0, record_copy_wait(4)),
    step(0x801E5C18, 1, member_exists(1), place(1, 33.0f, 10.0f, 210.0f, 4096), anim(1, 0x02A80064, 0, 0x100, 10.0f)),
    pass_steps(0x801E5CEC, 2, 3),
    step(0x801E5D1C, 5, sync(7)),
    step(0x801E5D70, 6, blend(1, 0x02A80068, 0, 0, 5.0f)),
    step(0x801E5DB8, 7, no_transition_pending(k45), anim(1, 0x02A80068, 0, 0, 4.0f)),
    step(0x801E5E10, 8, anim_done(k45)),
    step(0x801E5E40, 9, sync(10)),
    step(0x801E5E94, 10, sync(13)),
    step(0x801E5EE8, 11, blend(1, 0x02A80065, 0, 0, 2.0f), loop_set(k45, 1)),
    step(0x801E5F38, 12, no_transition_pending(k45), anim(1, 0x02A80065, 0, 0, 4.0f)),
    loop_end(0x801E5F90, 13, k45),
    step(0x801E5FD0, 14, sync(18)),
    pass_steps(0x801E6024, 15, 2),
    step(0x801E6044, 17, at_time(0), blend(1, 0x02A80067, 0, 0, 1.0f)),
    step(0x801E60A4, 18, no_transition_pending(k45), anim(1, 0x02A80067, 0, 0, 2.0f),
         service(sv::lib::cast_k45_fade_start, {1, 1, 2.5f, 255, 0, 1, 1}), frame_timer_start(3, 9843),
         service(sv::lib::cast_k45_set_attachment_list, {1}), sound(516)),
    routine_step(0x801E6140, 19, &attachment_alpha_step),
    pass_steps(0x801E6290, 20, 9),
    step(0x801E6320, 29, set(member_z(1), 5120.0f)),
    pass_steps(0x801E6354, 30, 3),
    end_step(0x801E6384, 33));

inline constexpr auto kind328_script = script(
    step(0x801E6394, 0, record_copy_wait(4)),
    step(0x801E63D8, 1, member_exists(2), place(2, F(0x801EB3B4), 12.0f, 5120.0f, 4096), anim(2, 0x03200053, 0, 0x100, 15.0f),
         service(sv::lib::cast_k328_set_bobbing, {1})),
    pass_steps(0x801E64CC, 2, 5),
    step(0x801E651C, 7, step_wait(4, 1, 29), k328_fade(1, 2.0f, 0, 255, 1), sound(517)),
    step(0x801E6590, 8, before(place(2, F(0x801EB3B8), 10.0f, F(0x801EB3BC), 4096)), query(sv::lib::cast_k328_fade_done),
         k328_fade(1, 0.5f, 254, 255, 0)),
    step(0x801E6680, 9, query(sv::lib::cast_k328_fade_done)),
    pass_steps(0x801E66B0, 10, 3),
    step(0x801E66E0, 13, blend(2, 0x03200054, 0, 0, 15.0f)),
    step(0x801E6728, 14, no_transition_pending(k328), anim(2, 0x03200054, 0, 0, 15.0f)),
    step(0x801E6780, 15, anim_done(k328)),
    step(0x801E67B0, 16, sync(27)),
    step(0x801E6804, 17, sync(30)),
    pass_steps(0x801E6858, 18, 3),
    step(0x801E6888, 21, sync(33)),
    step(0x801E68DC, 22, sync(36)),
    step(0x801E6930, 23, blend(2, 0x03200055, 0, 0, 30.0f)),
    step(0x801E6978, 24, no_transition_pending(k328), anim(2, 0x03200055, 0, 0, 5.0f), set_word(kChain328, 0)),
    chained_then_on(0x801E69D8, 25, kChain328, 0x03200056, 5.0f, 0x100, 20.0f),
    step(0x801E6AAC, 26, sync(41)),
    step(0x801E6B00, 27, sync(44)),
    step(0x801E6B54, 28, blend(2, 0x03200057, 0, 0, 5.0f)),
    step(0x801E6B9C, 29, no_transition_pending(k328), anim(2, 0x03200057, 0, 0, 6.0f), set_word(kChain328, 0)),
    chained(0x801E6BFC, 30, kChain328, 2, k328, 0x03200058, 5.0f, 0x100, 20.0f),
    step(0x801E6CB8, 31, sync(49)),
    step(0x801E6D0C, 32, sync(66)),
    pass_steps(0x801E6D60, 33, 3),
    step(0x801E6D90, 36, sync(69)),
    step(0x801E6DE4, 37, sync(72)),
    step(0x801E6E38, 38, blend(2, 0x03200059, 0, 0, 5.0f)),
    step(0x801E6E80, 39, no_transition_pending(k328), anim(2, 0x03200059, 0, 0, 6.0f), set_word(kChain328, 0)),
    chained(0x801E6EE0, 40, kChain328, 2, k328, 0x0320005A, 5.0f, 0x100, 6.0f),
    step(0x801E6F9C, 41, sync(77)),
    step(0x801E6FF0, 42, sync(80)),
    step(0x801E7044, 43, k328_fade(1, 2.5f, 255, 0, 1), sound(518)),
    step(0x801E7098, 44, query(sv::lib::cast_k328_fade_done)),
    step(0x801E70C8, 45, sync(83)),
    pass_step(0x801E711C, 46),
    end_step(0x801E712C, 47));

inline constexpr auto kind49_script = script(
    step(0x801E713C, 0, record_copy_wait(4)),
    step(0x801E7180, 1, member_exists(3), place(3, 0.0f, 0.0f, 100.0f, 4096), anim(3, 0x019100FD, 0, 0x100, 10.0f)),
    pass_steps(0x801E7270, 2, 3),
    step(0x801E72A0, 5, blend(3, 0x019100FF, 0, 0, 10.0f), loop_set(k49, 1)),
    step(0x801E72F0, 6, no_transition_pending(k49), anim(3, 0x019100FF, 0, 0, 6.0f), set_word(kChain49, 0)),
    chained(0x801E7350, 7, kChain49, 3, k49, 0x019100FD, 5.0f, 0x100, 10.0f, loop_set(k49, 0)),
    step(0x801E7414, 8, sync(4)),
    pass_steps(0x801E7468, 9, 4),
    step(0x801E74A8, 13, sync(86)),
    step(0x801E74FC, 14, blend(3, 0x019100FE, 0, 0, 5.0f), loop_set(k49, 1)),
    step(0x801E754C, 15, no_transition_pending(k49), anim(3, 0x019100FE, 0, 0, 10.0f)),
    loop_end(0x801E75A4, 16, k49),
    step(0x801E75E4, 17, sync(91)),
    step(0x801E7638, 18, sync(94)),
    step(0x801E768C, 19, blend(3, 0x03480006, 0, 0, 5.0f), loop_set(k49, 1)),
    step(0x801E76DC, 20, no_transition_pending(k49), anim(3, 0x03480006, 0, 0, 3.0f)),
    loop_end(0x801E7734, 21, k49),
    step(0x801E7774, 22, sync(99)),
    pass_steps(0x801E77C8, 23, 2),
    step(0x801E77E8, 25, blend(3, 0x0348000C, 0, 0, 5.0f)),
    step(0x801E7830, 26, no_transition_pending(k49), anim(3, 0x0348000C, 0, 0, 3.0f)),
    step(0x801E7888, 27, anim_done(k49)),
    end_step(0x801E78B8, 28));

// A kind-47 actor placed ([x], 10.0, [z]) with its heading once its controller
// has made it, its animation requested; then eight pass steps from `passes`
// and the rest.
constexpr auto kind47_script(uint32_t vram, int32_t member, uint32_t floats, uint16_t heading, uint16_t h2, uint32_t passes) {
    return script(step(vram, 0, record_copy_wait(4)),
                  step(vram + 0x44, 1, member_exists(member), place(member, F(floats), 10.0f, F(floats + 4), heading),
                       anim(member, 0x03200038, 0, h2, 6.0f)),
                  pass_steps(passes, 2, 8), end_step(passes + 0x80, 10));
}
inline constexpr auto kind47_script_a = kind47_script(0x801E78C8, 4, 0x801EB3C0, 3959, 0x100, 0x801E7A18);
inline constexpr auto kind47_script_b = kind47_script(0x801E7AA8, 5, 0x801EB3C8, 4209, 0x110, 0x801E7C08);
// clang-format on

}  // namespace game::scene_120
