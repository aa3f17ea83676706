// The light-show actor (a talk sequence under a red light: close camera, a
// camera beside the actor and the light-show child, a rise above its head, the
// encounter) and the selection-watching actor that hides its model.
#include "game/field/actor_camera.h"
#include "game/field/field.h"
#include "game/field_control/field_records.h"
#include "game/kernel/object_calls.h"
#include "game/records/game_state.h"
#include "game/shared/listed_objects.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/shared.h"

namespace game::field {

namespace {
constexpr uint32_t kRedLevel = 0x90;    // s16 on the actor
constexpr uint32_t kFinishCount = 0x3C;  // u16 on the actor
constexpr uint32_t kEaseFraction = 0x80218CC8;                // f32
constexpr uint32_t kRiseScale = 0x80218CD0, kRiseDivisor = 0x80218CD8;  // f64
constexpr uint32_t kLightShowChildTemplate = 0x80216E68;
constexpr uint32_t kModelHeight = 0x50;  // f32 of the actor slot record

// The camera request of the light show: kind 1 (at once), both times 3.0, the
// field of view to 35.0 at once.
void light_show_camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t site, uint32_t line, uint32_t actor,
                               const Vec& eye, const Vec& look) {
    listed::camera_request(rdram, ctx, site, line, actor, 0, 1, 3.0f, eye, 3.0f, look, 35.0f);
}
}  // namespace

// a0 actor: while a listed selection is active, hides the actor's first part
// when the selected object's mask for its side has bit 2.
void actor_hide_on_selection(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (call(rdram, ctx, ::game::vram::listed_engaged_active) == 0) return;
    const uint32_t side = call(rdram, ctx, ::game::vram::listed_engaged_side);
    const uint32_t index = call(rdram, ctx, ::game::vram::listed_engaged_index);
    const uint32_t mask = call(rdram, ctx, ::game::vram::listed_object_halfword, index & 0xFFFF, side & 0xFFFF);
    if ((mask & 4) == 0) return;
    const uint32_t part = load_u32(rdram, actor + kernel::obj::first_part);
    if (present_or_skip(part, "actor_hide_on_selection", vram::actor_hide_on_selection, "first part", kernel::part::size))
        store_u8(rdram, part + kernel::part::visible, 0);
}

// a0 actor: in field sub-mode 0, the player within the talk radius begins the
// talk and the light fade.
void actor_light_show_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    if (call(rdram, ctx, field_control::vram::field_submode_get) != 0) return;
    const float radius = static_cast<float>(load_u8(rdram, actor + actor_field::radius));
    if (call(rdram, ctx, vram::player_near_object, actor, camera::bits(radius)) != 1) return;
    call(rdram, ctx, vram::actor_talk_begin, actor);
    store_u16(rdram, actor + kRedLevel, 0);
    install_state(rdram, ctx, actor, vram::actor_light_show_camera);
}

// a0 actor, a1 part table: the red light rises to 80 while the camera closes in;
// once settled, the camera is put beside the actor and the child made.
void actor_light_show_camera(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx), parts = arg1(ctx);
    int32_t red = load_s16(rdram, actor + kRedLevel) + 10;
    if (static_cast<int16_t>(red) >= 80) red = 80;
    store_u16(rdram, actor + kRedLevel, static_cast<uint16_t>(red));
    call(rdram, ctx, ::game::vram::set_directional_light_color, kFieldLightSet, load_s16(rdram, actor + kRedLevel), 0, 0);
    call(rdram, ctx, ::game::vram::set_ambient_light_color, kFieldLightSet, 20, 20, 50);
    const Vec look = model_point(rdram, ctx, actor, parts, 6);
    const uint32_t player = field_control::player_root_record(rdram, "actor_light_show_camera",
                                                              vram::actor_light_show_camera);
    if (player == 0) return;
    const Vec p = field_control::record_position(rdram, player);
    if (ease_camera(rdram, ctx, actor, 0.3f, load_f32(rdram, kEaseFraction), {p[0], p[1] + 25.0f, p[2]}, look, 30.0f) !=
        1)
        return;
    const uint32_t rec = field_control::object_record(rdram, actor, "actor_light_show_camera",
                                                      vram::actor_light_show_camera);
    if (rec == 0) return;
    using camera::bits;
    StackFrame frame(ctx, 0x20);
    const uint32_t v = frame.addr(), d = frame.addr(0x0C);
    call_args(rdram, ctx, vram::vec3_between, {v, 0, 0, 0, 0, 0, bits(10.0f)});
    rotate_yaw(rdram, ctx, v, load_u16(rdram, rec + 0x12));
    rotate_yaw(rdram, ctx, v, 796);
    const Vec a = field_control::record_position(rdram, rec);
    const Vec off = camera::load_vec(rdram, v);
    const Vec eye{a[0] + off[0], a[1] + 8.0f + off[1], a[2] + off[2]};
    call_args(rdram, ctx, vram::vec3_between,
              {d, bits(eye[0]), bits(eye[1]), bits(eye[2]), bits(a[0]), bits(a[1] + 8.0f), bits(a[2])});
    rotate_yaw(rdram, ctx, d, 91);
    camera::store_vec(rdram, v, eye);
    call(rdram, ctx, ::game::vram::vec3_add, v, d, d);
    const Vec look_at = camera::load_vec(rdram, d);
    light_show_camera_request(rdram, ctx, 0x80218958, 1743, actor, eye, {look_at[0], look_at[1] - 2.0f, look_at[2]});
    store_u32(rdram, actor_var::light_show_child,
              call(rdram, ctx, ::game::vram::object_create_child, actor, kLightShowChildTemplate));
    install_state(rdram, ctx, actor, vram::actor_light_show_rise);
}

// a0 actor: raises eye and look-at by the same step until the eye is above the
// actor's model.
void actor_light_show_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    const uint32_t slot = load_u32(rdram, actor + actor_field::slot);
    if (!present_or_skip(slot, "actor_light_show_rise", vram::actor_light_show_rise, "actor slot record", 0xE0)) return;
    const float h = load_f32(rdram, slot + kModelHeight);
    const float d = static_cast<float>(static_cast<double>(h) * load_f64(rdram, kRiseScale) / load_f64(rdram, kRiseDivisor));
    const uint32_t view = field_control::part_record(rdram, load_u32(rdram, gs::at(gs::camera_view_part)),
                                                     "actor_light_show_rise", vram::actor_light_show_rise);
    const uint32_t rec = field_control::object_record(rdram, actor, "actor_light_show_rise", vram::actor_light_show_rise);
    if (view == 0 || rec == 0) return;
    const Vec eye = camera::load_vec(rdram, view + 0x30), look = camera::load_vec(rdram, view + 0x3C);
    light_show_camera_request(rdram, ctx, 0x80218994, 1757, actor, {eye[0], eye[1] + d, eye[2]},
                              {look[0], look[1] + d, look[2]});
    if (load_f32(rdram, view + 0x34) > load_f32(rdram, rec + 8) + h) {
        store_u16(rdram, actor + kFinishCount, 0);
        install_state(rdram, ctx, actor, vram::actor_light_show_finish);
    }
}

// a0 actor: on the 82nd frame the child is told to end and the encounter starts.
void actor_light_show_finish(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = arg0(ctx);
    const uint16_t c = load_u16(rdram, actor + kFinishCount);
    store_u16(rdram, actor + kFinishCount, static_cast<uint16_t>(c + 1));
    if (c <= 80) return;
    const uint32_t child = load_u32(rdram, actor_var::light_show_child);
    if (child != 0) install_state(rdram, ctx, child, vram::light_show_end);
    install_state(rdram, ctx, actor, vram::actor_encounter_start);
}

}  // namespace game::field
