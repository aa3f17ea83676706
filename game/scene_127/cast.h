#pragma once
// Scene 127's cast script (actor 4's slot 0): kinds 41, 45 and 286 into
// request slots 0-2, their controllers chained under the cast manager (the
// kind-45 attachment off), then the kind-41 actor placed once its controller
// has made it and played through the cut on request slot 0: timed and
// chained animations, the waits on actors 0 and 7, three moves along z and
// one along x and z on frame timer (4, 0) with point sounds while given
// animations play, and its rest at 44.
#include "game/scene_127/scene_127.h"
#include "game/scene_steps/scene_shapes.h"
#include "game/scene_steps/script.h"

namespace game::scene_127 {

using namespace ::game::steps;          // NOLINT: the forms are the tables' words
using namespace ::game::steps::shapes;  // NOLINT
using ::game::steps::sound;             // the form, not the folder game/sound

inline constexpr const sv::CastKind& k41 = sv::cast_k41;
// The kind-41 actor's walking animation, its rest and its second walk.
inline constexpr uint32_t kWalk = 0x0168003F, kRest = 0x0348007A, kStride = 0x01B8001B;

// A sound at the kind-41 actor's root (x, y, z read in that frame), at the volume [A].
constexpr PointSoundAt k41_sound(int32_t id, uint32_t volume) { return member_sound(0, id, word(volume)); }
// The sound while animation a stands at either of two frames.
constexpr auto k41_sound_on(uint32_t a, int32_t h0, int32_t h1, int32_t id, uint32_t volume) {
    return footstep(k41, a, h0, h1, k41_sound(id, volume));
}
// A walk started once no transition is pending: animation a (0, 0x1100, 1.0), timer (4, 0) started.
constexpr auto walk_start(uint32_t vram, int32_t i, uint32_t a) {
    return step(vram, i, no_transition_pending(k41), anim(0, a, 0, 0x1100, 1.0f), frame_timer_start(4, 0));
}
// A move of the root over n frames of timer (4, 0), its positions written on every call.
constexpr auto move(uint32_t vram, int32_t i, uint32_t n, RampTargets to) {
    return step(vram, i, before(checked_frame_ramp(4, 0, n, to)), frames_passed(4, 0, n), frame_timer_stop(4, 0));
}
// The transition to animation a (f) once the trigger holds.
template <class T>
constexpr auto blend_when(uint32_t vram, int32_t i, const T& trigger, uint32_t a, Val f) {
    return step(vram, i, trigger, blend(0, a, 0, 0, f));
}
// Animation a (h2, f) once no transition is pending.
constexpr auto anim_after(uint32_t vram, int32_t i, uint32_t a, uint16_t h2, Val f) {
    return anim_taken(vram, i, k41, 0, a, h2, f);
}

// clang-format off
inline constexpr auto cast_script = script(
    step(0x801E4078, 0, cast_load(41, 0, 0x801DAC70, 0x801DAC74), cast_load(45, 1, 0x801DAD28, 0x801DAD2C),
         cast_load(286, 2, 0x801DBB74, 0x801DBB78)),
    step(0x801E4144, 1, create_member(0, 0x801DAC5C), service(sv::cast_k45_set_attachment, {0}),
         service(sv::cast_k45_set_attachment_variant, {0}), create_member(1, 0x801DAD14), create_member(2, 0x801DBB60),
         service(sv::cast_enable_updates, {})),
    step(0x801E41C8, 2, member_exists(0), place(0, 0.0f, 0.0f, -39.5f, 0), anim(0, 0x0348007F, 0, 256, 5.0f)),
    pass_step(0x801E4284, 3),
    blend_when(0x801E4294, 4, at_time(14'300'000), kRest, 50.0f),
    anim_after(0x801E42F8, 5, kRest, 256, 10.0f),
    pass_step(0x801E4350, 6),
    blend_when(0x801E4360, 7, at_time(18'299'999), 0x019100CD, 5.0f),
    anim_after(0x801E43C4, 8, 0x019100CD, 0, 3.0f),
    pass_step(0x801E441C, 9),
    blend_when(0x801E442C, 10, step_wait(0, 0, 3), kWalk, 5.0f),
    walk_start(0x801E4490, 11, kWalk),
    build(move(0x801E44F4, 12, 80, ramp_to(member_z(0), -39.5f, -73.5f)), blend(0, kRest, 0, 0, 5.0f),
          hold(k41_sound_on(kWalk, 10, 22, 1655, 0x801E994C))),
    step(0x801E4630, 13, no_transition_pending(k41), k41_sound(1655, 0x801E9950), anim(0, kRest, 0, 256, 10.0f)),
    blend_when(0x801E46C8, 14, Tests<>{}, kWalk, 5.0f),
    walk_start(0x801E4710, 15, kWalk),
    move(0x801E4774, 16, 30, ramp_to(member_z(0), -113.0f, F(0x801E9954))),
    blend_when(0x801E4824, 17, step_wait(0, 0, 5), kWalk, 5.0f),
    walk_start(0x801E4888, 18, kWalk),
    build(move(0x801E48EC, 19, 15, ramp_to(member_z(0), F(0x801E995C), F(0x801E9958))), blend(0, kRest, 0, 0, 5.0f),
          hold(k41_sound_on(kWalk, 10, 22, 1659, 0x801E9960))),
    anim_after(0x801E4A28, 20, kRest, 256, 10.0f),
    pass_steps(0x801E4A80, 21, 3),
    step(0x801E4AB0, 24, sync(9)),
    blend_when(0x801E4B04, 25, Tests<>{}, 0x01B8003C, 5.0f),
    anim_after(0x801E4B4C, 26, 0x01B8003C, 0, 4.0f),
    blend_when(0x801E4BA4, 27, anim_done(k41), kRest, 5.0f),
    anim_after(0x801E4BFC, 28, kRest, 256, 10.0f),
    step(0x801E4C54, 29, sync(12)),
    step(0x801E4CA8, 30, sync(15)),
    pass_steps(0x801E4CFC, 31, 4),
    step(0x801E4D3C, 35, sync(20)),
    pass_steps(0x801E4D90, 36, 2),
    blend_when(0x801E4DB0, 38, at_time(0), kStride, 5.0f),
    walk_start(0x801E4E10, 39, kStride),
    build(move(0x801E4E74, 40, 60, ramp_to(member_x(0), F(0x801E9968), F(0x801E9964), member_z(0), F(0x801E996C), -24.0f)),
          blend(0, 0x04100045, 0, 0, 5.0f), hold(k41_sound_on(kStride, 12, 30, 1659, 0x801E9970))),
    step(0x801E4FE0, 41, no_transition_pending(k41), k41_sound(1659, 0x801E9974), anim(0, 0x04100045, 0, 0, 3.0f)),
    step(0x801E5078, 42, anim_done(k41), sound(531), blend(0, kRest, 0, 0, 5.0f)),
    anim_after(0x801E50DC, 43, kRest, 256, 10.0f),
    end_step(0x801E5134, 44));
// clang-format on

}  // namespace game::scene_127
