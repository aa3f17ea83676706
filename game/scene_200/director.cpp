/*
 * Turns the scene's constant rows into kernel calls and keeps the state its stages share. Requests
 * and commands arrive as plain data; their Vals and actor words are read from rdram only when
 * used, so a row always sees the current contents. The camera block is changed by set_block, drift
 * and wobble, and reaches the camera only when a stage sends it through request. The frame
 * counter, the idle mark and the lift speed live in the director's own fields.
 */
#include "game/scene_200/director.h"

#include <bit>

#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/report_once.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::scene_200 {

namespace {
// Reinterprets the word's bits, it does not convert the number: 0x41200000 becomes 10.0f.
float as_float(uint8_t* rdram, Val v) { return std::bit_cast<float>(steps::value(rdram, v)); }
}  // namespace

// Resolves each Val now, so a block_shot carries the block as it stands at this call, not as it
// stood when the row was built.
uint32_t request(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const Request& r, int16_t h1, int16_t h2) {
    const auto f = [&](Val v) { return as_float(rdram, v); };
    const area_modules::CameraRow row{r.tag,   r.number, 0,         r.mode,     f(r.eye_time),
                                      {f(r.eye.x), f(r.eye.y), f(r.eye.z)}, f(r.look_time),
                                      {f(r.look.x), f(r.look.y), f(r.look.z)}, f(r.fov_step),
                                      f(r.fov), h1,       h2};
    return area_modules::camera_request(rdram, ctx, director, row);
}

void perform(uint8_t* rdram, vuderu_context* ctx, const ActorAct& a) {
    // Returns before the load because an empty row's actor address is 0.
    if (a.act == Act::none) return;
    const uint32_t actor = load_u32(rdram, a.actor);
    switch (a.act) {
        case Act::none: return;
        case Act::move_to: call(rdram, ctx, game::vram::actor_command_play, actor, a.target); return;
        case Act::command_2:
            call(rdram, ctx, game::vram::actor_command_2, actor, a.target, static_cast<uint32_t>(a.n));
            return;
        case Act::command_3:
            call(rdram, ctx, game::vram::actor_command_3, actor, a.target, static_cast<uint32_t>(a.n));
            return;
        case Act::set_position:
            // The coordinates travel as raw float bits in integer arguments.
            call(rdram, ctx, game::vram::actor_set_position, actor, bits(a.x), bits(a.y), bits(a.z));
            return;
        case Act::set_heading: call(rdram, ctx, game::vram::actor_set_heading, actor, static_cast<uint32_t>(a.n)); return;
    }
}

bool has_no_command(uint8_t* rdram, vuderu_context* ctx, uint32_t actor_word) {
    return call(rdram, ctx, game::vram::actor_is_busy, load_u32(rdram, actor_word)) == 0;
}

void idle_rule(uint8_t* rdram, vuderu_context* ctx, uint32_t director, const IdleRule& r) {
    // The zero test comes first, so an empty rule never queries an actor.
    if (r.watched == 0 || !has_no_command(rdram, ctx, r.watched)) return;
    // The mark has to be stored: once the act gives the actor a new command, a later query may
    // find it busy again.
    if (r.marks) store_u8(rdram, director + dir::idle_seen, 1);
    perform(rdram, ctx, r.act);
}

// Callers compare the value before the increment, so the first frame after a reset sees 0; past
// 65535 the stored count wraps to 0.
uint16_t count_frame(uint8_t* rdram, uint32_t director) {
    const uint16_t c = load_u16(rdram, director + dir::frame_count);
    store_u16(rdram, director + dir::frame_count, static_cast<uint16_t>(c + 1));
    return c;
}

void add_double(uint8_t* rdram, uint32_t field, uint32_t d) {
    // Adds in double and rounds once to float; adding in float could give different low bits.
    store_f32(rdram, field, static_cast<float>(static_cast<double>(load_f32(rdram, field)) + load_f64(rdram, d)));
}

void drift(uint8_t* rdram, const uint32_t (&doubles)[6]) {
    for (uint32_t i = 0; i < 6; ++i)
        if (doubles[i] != 0) add_double(rdram, kBlock + 4 * i, doubles[i]);
}

void wobble(uint8_t* rdram, uint32_t element, uint16_t c, uint32_t even, uint32_t odd) {
    const bool is_even = (c & 1) == 0;
    // With even left at 0, odd is ignored and the step is 0.5 up or down: c = 6 adds 0.5 and c = 7
    // takes it back, so the element shakes without travelling.
    const double w = even != 0 ? load_f64(rdram, is_even ? even : odd) : (is_even ? 0.5 : -0.5);
    const uint32_t at = kBlock + 4 * element;
    store_f32(rdram, at, static_cast<float>(static_cast<double>(load_f32(rdram, at)) + w));
}

void set_block(uint8_t* rdram, const Val (&v)[6]) {
    // Stored in order, so a Val that read from the block itself would see elements already
    // replaced.
    for (uint32_t i = 0; i < 6; ++i) store_u32(rdram, kBlock + 4 * i, steps::value(rdram, v[i]));
}

uint32_t director_part(uint8_t* rdram, uint32_t director, uint32_t parts, uint32_t n, Site at) {
    return area_modules::module_compact(rdram, director, parts, n, "scene 200's director", at.vram);
}

// Moves the part by the old speed and only then changes the speed. From speed 0 with 0.5 at k, y
// changes by 0, then -0.5, then -1.0. The speed is updated even when the part has no record.
void lift(uint8_t* rdram, uint32_t director, uint32_t parts, uint32_t n, uint32_t k, Site at) {
    const float speed = load_f32(rdram, director + dir::lift_speed);
    if (const uint32_t c = director_part(rdram, director, parts, n, at); c != 0)
        store_f32(rdram, c + 0x08, load_f32(rdram, c + 0x08) + speed);
    store_f32(rdram, director + dir::lift_speed, static_cast<float>(static_cast<double>(speed) - load_f64(rdram, k)));
}

void actor_animation(uint8_t* rdram, vuderu_context* ctx, uint32_t director, uint32_t actor_word, bool table_is_actor,
                     uint32_t index, Site at) {
    const uint32_t actor = load_u32(rdram, actor_word);
    if (actor == 0) {
        if (first_report(Trouble::MissingWord, at.vram))
            game_report("scene 200 (0x%08X): no actor in 0x%08X to animate", at.vram, actor_word);
    } else {
        call(rdram, ctx, game::vram::object_gather_parts, actor);
        call(rdram, ctx, game::vram::set_kind_animation_by_index, actor, table_is_actor ? actor : area_modules::kGatheredParts,
             index);
    }
    // The actor's parts were gathered in between, so the director's are gathered again for the
    // code that looks them up next; this also runs when the actor word is 0.
    call(rdram, ctx, game::vram::object_gather_parts, director);
}

}  // namespace game::scene_200
