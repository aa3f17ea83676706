// The steps the field actor types' states share (actor_type_steps.h).
#include "game/field/actor_type_steps.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/object_parts.h"
#include "game/vram/collision.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::field::actor_steps {

namespace v = ::game::vram;

// Takes the object from a0 and the part table from a1. A missing record leaves `root` or `player`
// at 0, so callers test `ok()` first; `position` of 0 would read from address 4.
Actor actor_of(uint8_t* rdram, vuderu_context* ctx, const char* routine) {
    const uint32_t object = arg0(ctx);
    return {object, arg1(ctx), root_state(rdram, object, routine), player_state(rdram, routine)};
}

// Writes through the slot record, so the object must already have one at `kSlot`. The dropping
// actor's states call it just before `set_state`, ahead of the next state's first step.
void restart_blend(uint8_t* rdram, uint32_t object) {
    store_u16(rdram, load_u32(rdram, object + kSlot) + 0x78, 1);
}

uint32_t blend_step(uint8_t* rdram, vuderu_context* ctx, const Actor& a, uint32_t ref, uint32_t frames) {
    // The reference's three words go over as raw bits, with no float conversion.
    // `actor_drop_finish` calls this every frame and goes on only once it returns 0.
    return call_args(rdram, ctx, v::model_blend_step,
                     {a.parts, load_u32(rdram, a.object + kSlot), load_u32(rdram, ref), load_u32(rdram, ref + 4),
                      load_u32(rdram, ref + 8), frames});
}

// `actor_drop_land` takes a nonzero result as the end of the animation; a looping wait can ignore
// it.
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, const Actor& a) {
    return call(rdram, ctx, v::model_animate, a.parts, load_u32(rdram, a.object + kSlot));
}

Vec model_point(uint8_t* rdram, vuderu_context* ctx, const Actor& a, uint32_t index) {
    // The called routine writes its three floats into RDRAM, so 12 bytes of stack are borrowed and
    // copied out before the frame ends.
    StackFrame frame(ctx, 12);
    call(rdram, ctx, v::model_point_world_position, frame.addr(), a.parts, load_u32(rdram, a.object + kSlot), index);
    return load_vec(rdram, frame.addr());
}

Vec turned(uint8_t* rdram, vuderu_context* ctx, const Vec& vec, uint16_t angle) {
    StackFrame frame(ctx, 12);
    const uint32_t p = frame.addr();
    store_vec(rdram, p, vec);
    // The three components are turned in place through separate pointers. The angle is
    // sign-extended to a full word: 0xF000 goes over as 0xFFFFF000, that is -4096.
    call_args(rdram, ctx, v::rotate_point_euler,
              {0, static_cast<uint32_t>(static_cast<int16_t>(angle)), 0, p, p + 4, p + 8});
    return load_vec(rdram, p);
}

Vec heading_vector(uint8_t* rdram, vuderu_context* ctx, const Actor& a, float length) {
    StackFrame frame(ctx, 12);
    const uint32_t h = frame.addr();
    call(rdram, ctx, vram::heading_vector_20, static_cast<uint32_t>(heading(rdram, a.root)), h);
    // Rescales in place the vector just written at `h`, so it must follow the heading call.
    call(rdram, ctx, v::vec3_set_length, h, f32_bits(length));
    return load_vec(rdram, h);
}

uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraMove& m) {
    // Floats travel as bit patterns in integer argument words. `actor_drop_camera` repeats the
    // request each frame while the result is nonzero.
    return call_args(rdram, ctx, v::camera_move_request,
                     {m.tag, m.line, owner, 0, m.mode, f32_bits(m.eye_time), f32_bits(m.eye[0]), f32_bits(m.eye[1]),
                      f32_bits(m.eye[2]), f32_bits(m.look_time), f32_bits(m.look[0]), f32_bits(m.look[1]),
                      f32_bits(m.look[2]), f32_bits(m.fov_time), f32_bits(m.fov), 0xFFFFFFFF, 0xFFFFFFFF});
}

uint32_t camera_ease(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, const CameraEase& e) {
    return call_args(rdram, ctx, vram::camera_ease_toward,
                     {owner, f32_bits(e.tolerance), f32_bits(e.eye_fraction), f32_bits(e.eye[0]), f32_bits(e.eye[1]),
                      f32_bits(e.eye[2]), f32_bits(e.look_fraction), f32_bits(e.look[0]), f32_bits(e.look[1]),
                      f32_bits(e.look[2]), f32_bits(e.fov_fraction), f32_bits(e.fov)});
}

namespace {
// The camera view part's state record, or 0 (reported) while there is none.
uint32_t camera_slot(uint8_t* rdram, const char* routine) {
    const uint32_t part = load_u32(rdram, gs::at(gs::camera_view_part));
    // The part is tested before its +0x2C is followed; a missing part and a missing record both
    // end as 0.
    const uint32_t state = part != 0 ? load_u32(rdram, part + 0x2C) : 0;
    if (state == 0) game_report("%s: there is no camera view part with a state record", routine);
    return state;
}
}  // namespace

Vec camera_look(uint8_t* rdram, const char* routine) {
    const uint32_t s = camera_slot(rdram, routine);
    // Without a camera record the result is the origin, which a caller cannot tell from a real
    // look-at there.
    return s != 0 ? load_vec(rdram, s + 0x3C) : Vec{};
}
Vec camera_eye(uint8_t* rdram, const char* routine) {
    const uint32_t s = camera_slot(rdram, routine);
    return s != 0 ? load_vec(rdram, s + 0x30) : Vec{};
}

void draw_camera_offset(uint8_t* rdram, vuderu_context* ctx) {
    // The cast to signed comes before the subtraction, so a draw of 3 gives 3 - 5 = -2 and does
    // not wrap.
    const auto draw = [&](uint32_t n) { return static_cast<int32_t>(call(rdram, ctx, v::random_number, n)); };
    const float x = static_cast<float>(draw(10) - 5);
    const float y = static_cast<float>(draw(20));
    const float z = static_cast<float>(draw(10) - 5);
    store_vec(rdram, actor_var::field_camera_offset, {x, y, z});
}

Vec front_eye(uint8_t* rdram, vuderu_context* ctx, const Actor& a, float length) {
    const Vec h = heading_vector(rdram, ctx, a, length);
    // The offset is read here, not drawn, so `draw_camera_offset` must have run earlier. One draw
    // serves every frame of the move, which keeps the eye from jumping. With the actor at y 100, a
    // level heading and an offset of 12, the eye is at 117.
    const Vec p = position(rdram, a.root), off = load_vec(rdram, actor_var::field_camera_offset);
    return {p[0] + h[0] + off[0], p[1] + 5.0f + h[1] + off[1], p[2] + h[2] + off[2]};
}

void play_landing_sound(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, v::sound_play_twin, kLandingSound, 0, 0);
}

bool player_in_talk_reach(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    // A nonzero sub-mode ends the test before the distance is asked for.
    if (call(rdram, ctx, field_control::vram::field_submode_get) != 0) return false;
    // The radius is a whole byte, 0 to 255, passed as float bits: 35 becomes 35.0, or 0x420C0000.
    const float radius = static_cast<float>(load_u8(rdram, object + kTalkRadius));
    return call(rdram, ctx, vram::player_near_object, object, f32_bits(radius)) == 1;
}

// `routine` is the RDRAM address of the next state's routine, not a host pointer.
void set_state(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t routine) {
    call(rdram, ctx, v::object_set_state, object, routine);
}

}  // namespace game::field::actor_steps
