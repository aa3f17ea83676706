// Four set-up routines of the field actor types, entries of `actor_type_table`
// that the ready routine calls: light set 0 by mode, the dropping actor's
// height and gravity, the orbiting actor's companion object, and the greeting
// actors' parts vector and first pose. Each stores its type's first state at
// +0xB0.
#include "game/field/actor_support.h"
#include "game/vram/dlist.h"
#include "game/vram/field.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field {

namespace {
namespace gv = ::game::vram;
namespace fv = ::game::field::vram;

// First states of the actor types, reached through the lookup.
constexpr uint32_t kHideOnSelection = fv::actor_hide_on_selection, kLightShowWait = fv::actor_light_show_wait;
constexpr uint32_t kLeapWait = fv::actor_leap_wait, kDropWait = fv::actor_drop_wait, kOrbitWait = fv::actor_orbit_wait;
constexpr uint32_t kGreetWait = fv::actor_greet_wait, kAboutFaceWait = fv::actor_about_face_wait,
                   kHopWait = fv::actor_hop_wait;

constexpr uint32_t kCompanionTemplate = 0x80217000;  // five words of data
constexpr uint32_t kGreetDepth = 0x80218CA0;         // f32 of data: the greeting vector's z
constexpr uint32_t kAllParts = 0x1FFFFF;             // parts 0..20
constexpr uint32_t kLightSet = 0;

void default_radius(uint8_t* rdram, uint32_t object, uint8_t radius) {
    if (load_u8(rdram, object + actor_field::radius) == 0) store_u8(rdram, object + actor_field::radius, radius);
}
void blend_once(uint8_t* rdram, uint32_t object) {
    store_u16(rdram, load_u32(rdram, object + actor_field::slot) + actor::kBlendCounter, 1);
}
void apply_vector(uint8_t* rdram, vuderu_context* ctx, uint32_t parts, uint32_t vector) {
    call_args(rdram, ctx, gv::set_parts_vector,
              {parts, load_u32(rdram, vector), load_u32(rdram, vector + 4), load_u32(rdram, vector + 8), kAllParts});
}
uint32_t mode_of(uint8_t* rdram, uint32_t object) { return actor::placement_u8(rdram, object, placement::mode); }

// Light set 0 on the actor: ambient colour, directional colour and direction.
struct Lights {
    uint8_t ambient[3], directional[3];
    int8_t direction[3];
};
void light(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const Lights& l) {
    const auto word = [](int v) { return static_cast<uint32_t>(v); };
    call(rdram, ctx, gv::attach_end_part_display_lists, object, kLightSet);
    call(rdram, ctx, gv::set_ambient_light_color, kLightSet, l.ambient[0], l.ambient[1], l.ambient[2]);
    call(rdram, ctx, gv::set_directional_light_color, kLightSet, l.directional[0], l.directional[1], l.directional[2]);
    call(rdram, ctx, gv::set_directional_light_direction, kLightSet, word(l.direction[0]), word(l.direction[1]),
         word(l.direction[2]));
}
}  // namespace

// a0 actor, a1 part table: by mode 0 the selection watch, 1 the light show's
// dim red light, 2 the leap's bluish light; another mode leaves +0xB0 at 0.
void actor_setup_lights(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    default_radius(rdram, object, 35);
    switch (mode_of(rdram, object)) {
        case 0:
            store_u32(rdram, object + actor_field::next_state, kHideOnSelection);
            break;
        case 1:
            light(rdram, ctx, object, {{32, 0, 0}, {0, 0, 0}, {67, -100, -67}});
            store_u32(rdram, object + actor_field::next_state, kLightShowWait);
            break;
        case 2:
            light(rdram, ctx, object, {{60, 60, 60}, {0, 0, 200}, {0, -100, 0}});
            store_u32(rdram, object + actor_field::next_state, kLeapWait);
            break;
        default:
            break;
    }
}

// a0 actor, a1 part table: its height above the ground (hidden from 201 on),
// gravity 3, the ground height + 3 at +0x94, the parts vector with its toggle set.
void actor_setup_dropping(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const auto height = static_cast<int16_t>(call(rdram, ctx, fv::object_height_above_ground, object));
    store_u16(rdram, object + 0x92, static_cast<uint16_t>(height));
    if (load_s16(rdram, object + 0x92) >= 201) store_u8(rdram, load_u32(rdram, object + 0x24) + 0x22, 0);
    default_radius(rdram, object, 35);
    store_u8(rdram, object + actor_field::gravity, 3);
    const float ground = actor::root_position(rdram, object).y - static_cast<float>(load_s16(rdram, object + 0x92)) + 3.0f;
    store_f32(rdram, object + 0x94, ground);
    store_u16(rdram, actor_var::parts_vector + 6, 1);
    apply_vector(rdram, ctx, parts, actor_var::parts_vector);
    store_u32(rdram, object + actor_field::next_state, kDropWait);
    call(rdram, ctx, fv::field_near_flag_set, 0);
}

// a0 actor, a1 part table: the companion object in class 1 sharing its
// resource group.
void actor_setup_orbit(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    blend_once(rdram, object);
    const uint32_t t = kCompanionTemplate;
    const uint32_t made = call_args(rdram, ctx, gv::spawn_object_in_class,
                                    {object, load_u32(rdram, t), load_u32(rdram, t + 4), load_u32(rdram, t + 8),
                                     load_u32(rdram, t + 12), load_u32(rdram, t + 16), 1});
    if (made != 0) store_u16(rdram, made + 0x72, load_u16(rdram, object + 0x72));
    store_u32(rdram, object + actor_field::next_state, kOrbitWait);
}

// a0 actor, a1 part table: the greeting vector (z from data, 1.5 for the
// hopping mode) on its parts and one animation step; by mode the greeting,
// about-face or hopping wait.
void actor_setup_greeting(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    blend_once(rdram, object);
    store_u16(rdram, object + 0x3C, 100);
    store_u8(rdram, object + 0x92, 0);
    default_radius(rdram, object, 40);
    const uint32_t z = actor_var::greet_parts_vector + 8;
    store_u32(rdram, z, load_u32(rdram, kGreetDepth));
    uint32_t next = kAboutFaceWait;
    switch (mode_of(rdram, object)) {
        case 0: next = kGreetWait; break;
        case 2:
            store_f32(rdram, z, 1.5f);
            next = kHopWait;
            break;
        default: break;
    }
    store_u32(rdram, object + actor_field::next_state, next);
    apply_vector(rdram, ctx, parts, actor_var::greet_parts_vector);
    call(rdram, ctx, gv::model_animate, parts, load_u32(rdram, object + actor_field::slot));
    call(rdram, ctx, fv::field_near_flag_set, 0);
}

}  // namespace game::field
