// The steps the player's sequences of the scene module share.
#include "game/scene_module/player_sequences.h"

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/listed_objects.h"
#include "game/support/missing.h"
#include "game/vram/dlist.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"

namespace game::scene_module {

// Reads the object and its parts from the argument registers, so a state calls it before anything
// that may reuse them. If the object or its model header is absent, header stays 0; states test
// that one field and return.
PlayerFrame player_frame(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram) {
    PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    if (!present_or_skip(f.object, routine, vram, "player object", 0x70)) return f;
    const uint32_t header = load_u32(rdram, f.object + fp::obj::model_header);
    if (present_or_skip(header, routine, vram, "model header", 0x28)) f.header = header;
    return f;
}

// The states treat a nonzero result as the animation having reached its end.
uint32_t animate(const PlayerFrame& f) { return call(f.rdram, f.ctx, game::vram::model_animate, f.parts, f.header); }

uint32_t blend(const PlayerFrame& f, uint32_t ref, uint32_t frames) {
    return fp::blend_animation(f.rdram, f.ctx, f.parts, f.header, ref, frames);
}

void set_animation(const PlayerFrame& f, uint32_t id) {
    fp::start_animation_keep_rate(f.rdram, f.ctx, f.parts, f.header, id, 0, 0);
}

void install(const PlayerFrame& f, uint32_t state) { call(f.rdram, f.ctx, game::vram::object_set_state, f.object, state); }

uint32_t player_root(uint8_t* rdram, const char* routine, uint32_t vram) {
    return fp::player_root_state(rdram, routine, vram);
}

// Subtracts 0x800 of a 0x2000 turn and wraps: 0x400 becomes 0x1C00.
void quarter_turn_back(uint8_t* rdram, uint32_t root) {
    store_u16(rdram, root + fp::root::heading, static_cast<uint16_t>((load_u16(rdram, root + fp::root::heading) - 0x800) & 0x1FFF));
}

// The segment starts a little above the root so that a floor level with it is still crossed. At
// height 100 with 0.5 and 5.0 it runs from 100.5 to 95.
bool ground_below(const PlayerFrame& f, uint32_t root, float up, float down) {
    const Point p = fp::root_point(f.rdram, root);
    return fp::segment_blocked(f.rdram, f.ctx, {p[0], p[1] + up, p[2]}, {p[0], p[1] - down, p[2]});
}

// Stays silent while one of the three sounds is still playing, so steps do not overlap when a
// state calls this every frame.
void footstep_rule(const PlayerFrame& f, const uint16_t (&sounds)[3], uint32_t mode) {
    for (uint16_t s : sounds)
        if (call(f.rdram, f.ctx, game::vram::sound_is_playing, s) != 0) return;
    call(f.rdram, f.ctx, game::field_effects::vram::footstep_sound, f.object, mode);
}

// The pose is written to a 16-byte block in the stack frame: three floats, then the angle at 0x0C.
// Clearing it first avoids reading old stack contents, and the values are copied out before the
// frame is released.
CommandBlock command_block(uint8_t* rdram, vuderu_context* ctx, uint32_t id) {
    StackFrame frame(ctx, 0x10);
    const uint32_t block = frame.addr();
    for (uint32_t i = 0; i < 0x10; i += 4) store_u32(rdram, block + i, 0);
    const bool found = call(rdram, ctx, game::vram::actor_entry_get_pose, id, block) != 0;
    return {found, camera::load_vec(rdram, block), load_u16(rdram, block + 0x0C)};
}

// d1 scales x and d2 scales z, so equal distances give a circle and different ones an ellipse. At
// angle 0 the point lies d2 along z from the block.
Point around_point(uint8_t* rdram, vuderu_context* ctx, const CommandBlock& b, uint32_t angle, double d1, double d2,
                   float dy) {
    const float s = fp::sin_of(rdram, ctx, angle), c = fp::cos_of(rdram, ctx, angle);
    return {static_cast<float>(b.p[0] + d1 * s), b.p[1] + dy, static_cast<float>(b.p[2] + d2 * c)};
}

// Follows two pointers and checks each before reading through it; 0 means that one was absent, so
// callers must test the result.
uint32_t camera_view_record(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t view = load_u32(rdram, gs::at(gs::camera_view_part));
    if (!present_or_skip(view, routine, vram, "camera view part", 0x30)) return 0;
    const uint32_t record = load_u32(rdram, view + 0x2C);
    return present_or_skip(record, routine, vram, "camera view record", 0x48) ? record : 0;
}

// Passes the same time for the eye and the look point, so both movements take equally long.
uint32_t camera_request(uint8_t* rdram, vuderu_context* ctx, uint32_t tag, uint32_t line, uint32_t owner,
                        uint32_t a3, float time, const Point& eye, const Point& look) {
    return listed::camera_request(rdram, ctx, tag, line, owner, a3, 1, time, eye, time, look);
}

}  // namespace game::scene_module
