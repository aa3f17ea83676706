// The marker sequence's second entry and its end: arriving by transition type
// 24 the player is placed on the marker with the screen fading in and waits 12
// frames before the marker's command runs; after the command the player walks
// off the marker, file 427 is freed, the camera goes behind the marker (short of
// a wall in between) and control returns to the field player state.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {

constexpr uint32_t kEnterDistance1 = 0x80389378, kEnterDistance2 = 0x80389380;    // f64
constexpr uint32_t kReturnDistance1 = 0x80389398, kReturnDistance2 = 0x803893A0;  // f64
constexpr uint8_t kEnterDelay = 10;  // the command starts on the call after the counter passed it


}  // namespace

void marker_state_enter(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    change_state_flags(rdram, 0xD0, 0);
    const uint32_t id = marker_actor(rdram);
    const CommandBlock b = command_block(rdram, ctx, id);
    if (!b.found) return;
    call(rdram, ctx, game::vram::restore_sound_players);
    const Point eye = around_point(rdram, ctx, b, b.angle, load_f64(rdram, kEnterDistance1),
                                   load_f64(rdram, kEnterDistance2), 25.0f);
    camera_request(rdram, ctx, 0x8038916C, 480, f.object, 0, 10.0f, eye, {b.p[0], b.p[1] + 15.0f, b.p[2]});
    const uint32_t root = player_root(rdram, "marker_state_enter", vram::marker_state_enter);
    if (root != 0) {
        camera::store_vec(rdram, root + fp::root::x, b.p);
        store_u16(rdram, root + fp::root::heading, b.angle);
    }
    call(rdram, ctx, game::field_control::vram::object_build_collision_probes, f.object, 0);
    set_state_flags(rdram, psb::kAtRest);
    store_u16(rdram, pw::enter_halfword, 0);
    call_args(rdram, ctx, game::vram::screen_fade_begin, {f.object, 0, 0, 0, 15, 0, 2, 0});
    store_u8(rdram, marker::enter_counter, 0);
    if (id == 0x8002) call(rdram, ctx, game::vram::sound_play, 259);
    if (id == 0x8014) call(rdram, ctx, game::vram::sound_play, 562);
    install(f, vram::marker_state_enter_delay);
}

void marker_state_enter_delay(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    const uint8_t n = load_u8(rdram, marker::enter_counter);
    store_u8(rdram, marker::enter_counter, static_cast<uint8_t>(n + 1));
    if (n <= kEnterDelay) return;
    call(rdram, ctx, game::vram::actor_entry_start, marker_actor(rdram));
    install(f, vram::marker_state_wait_release);
}

void marker_state_walk_off(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_walk_off", vram::marker_state_walk_off);
    if (f.header == 0) return;
    blend(f, marker::walking_ref, 10);
    if (anim_id(f) != player_anim::kWalking) return;
    fp::start_animation(rdram, ctx, f.parts, f.header, player_anim::kWalking, 0, 0, 1.0f);
    install(f, vram::marker_state_return_control);
}

void marker_state_return_control(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_return_control", vram::marker_state_return_control);
    if (f.header == 0 || animate(f) == 0) return;
    const uint32_t id = marker_actor(rdram);
    call(rdram, ctx, game::vram::release_file_reference, marker::kFile);
    call(rdram, ctx, game::vram::actor_entry_finish, id);
    const CommandBlock b = command_block(rdram, ctx, id);
    Point eye = around_point(rdram, ctx, b, b.angle, load_f64(rdram, kReturnDistance1),
                             load_f64(rdram, kReturnDistance2), 25.0f);
    const Point look{b.p[0], b.p[1] + 15.0f, b.p[2]};
    if (camera::segment_query(rdram, ctx, game::vram::segment_hit_test, look, eye) != 0)
        eye = camera::load_vec(rdram, gs::at(gs::query_contact));
    camera_request(rdram, ctx, 0x80389230, 613, f.object, 2, 10.0f, eye, look);
    change_state_flags(rdram, 0, 0x50);
    blend(f, pw::standing_ref, 5);
    call(rdram, ctx, game::vram::freeze_clear);
    call(rdram, ctx, game::vram::object_set_freezable, load_u32(rdram, gs::at(gs::player_object)));
    install(f, player_callee::player_main_state);
}

}  // namespace game::scene_module
