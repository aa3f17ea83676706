// The second actor's set-up by level, its appearance (tinted, scaled, with a
// child object), the wait for flag 319, the 144-frame pause into the intro
// volley, the wait for flag 320 with the heading held at a half turn, and the
// arming.
#include "game/area_50/arena_globals.h"
#include "game/area_50/second_actor.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace sa = second_actor;

namespace second_actor {
// Brings the actor into the arena and holds it through the event until it can fight. The set-up
// creates it with the appearance as its first step, and two event flags and a pause then pace the
// rest up to the arming and the watch. Before the intro volley the focus point is refreshed from
// the model on each call. The second_actor_intro byte is 1 from the pause's end until flag 320 is
// seen.
void publish_focus(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t at) {
    float p[3];
    if (!ac::model_point(rdram, ctx, o, 6, name, at, p)) return;
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, arena::focus_point + 4 * i, p[i]);
}
// The answer of am::animate is dropped, so true means only that the blend is over. Steps that wait
// for an animation's end call the two parts themselves.
bool blend_then_animate(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t n) {
    if (am::blend_step(rdram, ctx, o, anim(n), 10) != 0) return false;
    am::animate(rdram, ctx, o);
    return true;
}
}  // namespace second_actor

void file18_second_actor_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A zero answer leaves the state unchanged, and nothing below has been touched yet.
    if (call(rdram, ctx, gv::request_kind_resources, o, vram::file18_second_actor_release) == 0) return;
    store_u32(rdram, arena::marker_enable, 0);
    call(rdram, ctx, gv::object_set_freezable, o);
    ac::set_flags(rdram, o, 0x80);
    // The hand-over is in this row: the new actor gets the appearance as its step, so no install
    // follows.
    am::create_kind_actor(rdram, ctx, o, {248, 2, 4, vram::file18_second_actor_appear});
    const uint32_t slot = load_u32(rdram, o + am::kModelHeader);
    am::start_blend(rdram, o);
    // Only the top bit is added and the other fifteen keep their values.
    store_u16(rdram, slot + 0x0E, static_cast<uint16_t>(load_u16(rdram, slot + 0x0E) | 0x8000));
    const uint8_t level = load_u8(rdram, gs::at(gs::level));
    store_u32(rdram, arena::second_actor_aux_word, level == 0 ? 100 : level == 1 ? 200 : 400);
    // Level 0 gives 150, level 1 gives 300 and the rest 600. All fit in 16 bits, which matters
    // because the throws are given the address of the low half.
    store_u32(rdram, arena::second_actor_launch_word, level == 0 ? 150 : level == 1 ? 300 : 600);
}

void file18_second_actor_appear(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_second_actor_appear";
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    // Stored ahead of the early return, so the actor can be found while it still blends.
    store_u32(rdram, arena::second_actor, o);
    if (!sa::blend_then_animate(rdram, ctx, o, 1)) return;
    if (const uint32_t s = am::first_part_state(rdram, o, kName, vram::file18_second_actor_appear))
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) store_f32(rdram, s + off, load_f32(rdram, sa::kAppearScale));
    // From here on the step runs once, since it ends by installing the next one. An early return
    // added below would create another child on each call.
    call(rdram, ctx, gv::object_create_child, load_u32(rdram, gs::at(gs::parent_class346)), sa::kChildTemplate);
    constexpr uint8_t kLook[4] = {255, 150, 150, 255};
    ac::look_parts(rdram, o, parts, sa::kAppearList, kLook, kName, vram::file18_second_actor_appear);
    am::start_blend(rdram, o);
    // The wait for flag 319 leaves this value alone, and the pause after it does the counting.
    store_u16(rdram, o + sa::kTimer, 144);
    ac::install(rdram, ctx, o, vram::file18_second_actor_wait_flag_319);
}

void file18_second_actor_wait_flag_319(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    sa::publish_focus(rdram, ctx, o, "file18_second_actor_wait_flag_319", vram::file18_second_actor_wait_flag_319);
    am::animate(rdram, ctx, o);
    if (call(rdram, ctx, gv::event_flag_test, 319) != 0) ac::install(rdram, ctx, o, vram::file18_second_actor_intro_pause);
}

void file18_second_actor_intro_pause(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    sa::publish_focus(rdram, ctx, o, "file18_second_actor_intro_pause", vram::file18_second_actor_intro_pause);
    // The countdown is not reached while the blend runs, so the 144 starts only once the blend is
    // over.
    if (!sa::blend_then_animate(rdram, ctx, o, 5) || !am::countdown_done(rdram, o + sa::kTimer)) return;
    am::start_blend(rdram, o);
    // Marks the volley that follows as the intro one. It has to be set before the install.
    store_u8(rdram, arena::second_actor_intro, 1);
    ac::install(rdram, ctx, o, sa::kVolleyAim);
}

void file18_second_actor_wait_flag_320(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (!sa::blend_then_animate(rdram, ctx, o, 1)) return;
    // The heading is written again on each call past the blend and before the flag test, so the
    // step cannot end with another heading.
    if (const uint32_t s = am::first_part_state(rdram, o, "file18_second_actor_wait_flag_320",
                                                vram::file18_second_actor_wait_flag_320))
        store_u16(rdram, s + am::compact::heading, 4096);
    if (call(rdram, ctx, gv::event_flag_test, 320) == 0) return;
    store_u8(rdram, arena::second_actor_intro, 0);
    store_u8(rdram, gs::at(gs::minimap_switch), 1);
    // From now on the contact routine may ask for the arena camera.
    store_u8(rdram, arena::beast_settled, 1);
    ac::install(rdram, ctx, o, vram::file18_second_actor_arm);
}

// Runs once: it arms the actor with animation 5, sets the camera block byte and goes to the watch
// without a wait.
void file18_second_actor_arm(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    ac::arm_actor(rdram, ctx, o, arg1(ctx), sa::anim(5), "file18_second_actor_arm", vram::file18_second_actor_arm);
    store_u8(rdram, gs::at(gs::field_camera_block), 1);
    ac::install(rdram, ctx, o, sa::kWatch);
}

}  // namespace game::area_50
