#pragma once
// What scene 200's routines share: the module's three words, the director's
// fields, the scene camera block, the camera request of every stage, the
// actor commands as rows, the idle rule, the drift and the wobble.
//
// Values of the module's data are the step kit's `Val`s: a float immediate
// or [A], the word at A read on every call.
#include <cstdint>

#include "game/records/game_state.h"
#include "game/scene_steps/step_forms.h"
#include "game/support/family.h"
#include "game/support/routine.h"

namespace game::scene_200 {

using steps::Val;
using steps::Vec3;
using steps::word;

// The module's words behind its data (set once by the entry).
inline constexpr uint32_t kActor41 = 0x80248800, kActor283 = 0x80248804, kChild = 0x80248808;
// The main segment's compact-part template the scene copies.
inline constexpr uint32_t kPartTemplate = 0x80164F40;
// Six floats: eye x, y, z, look-at x, y, z.
inline constexpr uint32_t kBlock = gs::at(gs::scene_camera);
// 2^32 as a request's time or coordinate: that value is kept.
inline constexpr float kKeep = 4294967296.0f;

// The director's fields.
namespace dir {
inline constexpr uint32_t frame_count = 0x3C, idle_seen = 0x90, lift_speed = 0x94, spin_angle = 0x98,
                          spin_speed = 0x9C, camera_twist = 0xA0;
}

// One camera_move_request: a0/a1 the call site's tag and number, a2 the
// director, a3 0, then the mode, the eye time and eye, the look-at time and
// look-at, the field-of-view step and target (the two halfwords are the
// caller's).
struct Request {
    uint32_t tag, number;
    uint8_t mode;
    Val eye_time;
    Vec3 eye;
    Val look_time;
    Vec3 look;
    Val fov_step, fov;
};
// mode 1, both times and the step 0.0.
constexpr Request shot(uint32_t tag, uint32_t number, Vec3 eye, Vec3 look, Val fov = 35.0f) {
    return {tag, number, 1, 0.0f, eye, 0.0f, look, 0.0f, fov};
}
// mode 2 with its two times.
constexpr Request move(uint32_t tag, uint32_t number, Val eye_time, Vec3 eye, Val look_time, Vec3 look,
                       Val fov = 35.0f, Val fov_step = 0.0f) {
    return {tag, number, 2, eye_time, eye, look_time, look, fov_step, fov};
}
// The shot of the block as it stands.
constexpr Request block_shot(uint32_t tag, uint32_t number, Val fov) {
    return shot(tag, number, {word(kBlock), word(kBlock + 4), word(kBlock + 8)},
                {word(kBlock + 12), word(kBlock + 16), word(kBlock + 20)}, fov);
}
// 0 arrived (or a shot), 1 moving, 2 refused.
uint32_t request(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const Request& r, int16_t h1 = -1,
                 int16_t h2 = -1);

// An actor command (or placement) as the routines give it.
enum class Act : uint8_t { none, move_to, command_2, command_3, set_position, set_heading };
struct ActorAct {
    Act act = Act::none;
    uint32_t actor = 0;  // the module word holding the actor
    uint32_t target = 0;
    int32_t n = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
constexpr ActorAct move_to(uint32_t actor, uint32_t target) { return {Act::move_to, actor, target}; }
constexpr ActorAct command_2(uint32_t actor, uint32_t target, int32_t n) { return {Act::command_2, actor, target, n}; }
constexpr ActorAct command_3(uint32_t actor, uint32_t target, int32_t n) { return {Act::command_3, actor, target, n}; }
constexpr ActorAct place(uint32_t actor, float x, float y, float z) { return {Act::set_position, actor, 0, 0, x, y, z}; }
constexpr ActorAct face(uint32_t actor, int32_t heading) { return {Act::set_heading, actor, 0, heading}; }
void perform(uint8_t* rdram, vuderu_context* ctx, const ActorAct& a);

// actor_get_command of the actor in the word: 0 only for a ready actor without a command.
bool has_no_command(uint8_t* rdram, vuderu_context* ctx, uint32_t actor_word);

// The rule "the watched actor has no command: give it (or another) one",
// setting idle_seen when `marks`.
struct IdleRule {
    uint32_t watched = 0;  // 0: no rule
    ActorAct act{};
    bool marks = true;
};
void idle_rule(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const IdleRule& r);

// The director's counter: c before the increment (stored as u16).
uint16_t count_frame(uint8_t* rdram, uint32_t director);

// block[i] = float(double(block[i]) + the double at `doubles[i]`) for every
// element with a nonzero address, in order.
void drift(uint8_t* rdram, const uint32_t (&doubles)[6]);
// block[i] = float(double(block[i]) + w): w = +0.5 for an even c and -0.5 for
// an odd one, or the double at `even` / `odd` when given.
void wobble(uint8_t* rdram, uint32_t element, uint16_t c, uint32_t even = 0, uint32_t odd = 0);
// The block set to six values.
void set_block(uint8_t* rdram, const Val (&v)[6]);

// float(double(f) + the double at d) and float(double(f) - ...) for a field.
void add_double(uint8_t* rdram, uint32_t field, uint32_t d);
// part `n` of the director's gathered table: its compact record, or 0 (an
// index at or past the director's part count, reported once for the routine).
uint32_t director_part(uint8_t* rdram, uint32_t director, uint32_t parts, uint32_t n, Site at);
// The lift: part n's y += lift_speed; lift_speed = float(double(lift_speed) - the double at k).
void lift(uint8_t* rdram, uint32_t director, uint32_t parts, uint32_t n, uint32_t k, Site at);

// object_gather_parts(the actor in the word) then set_kind_animation_by_index(
// that actor, `table`, index) and the director's parts gathered again; an
// actor word of 0 is reported once and nothing is called through it.
void actor_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t actor_word, bool table_is_actor,
                     uint32_t index, Site at);

// Float bits for an argument register.
inline uint32_t bits(float f) { return f32_bits(f); }

}  // namespace game::scene_200
