// The marker sequence's approach, action and prompt: the player walks to the
// marker actor's point, turns to it, plays the action animation while the glow
// runs, the prompt opens and sets the exit entry, the camera goes behind the
// marker and the marker's command releases the player to the walk-off.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace {

// These constants are addresses of doubles in game memory, not the values themselves, so each use
// has to go through load_f64.
constexpr uint32_t kSideLookHeight = 0x80389370;                     // f64
constexpr uint32_t kBackDistance1 = 0x80389388, kBackDistance2 = 0x80389390;  // f64

// Polls the marker actor's entry: a nonzero result keeps the waiting states where they are, and
// zero lets them move on.
bool command_running(const PlayerFrame& f) {
    return call(f.rdram, f.ctx, game::vram::actor_entry_flags_1_and_2, marker_actor(f.rdram)) != 0;
}

}  // namespace

// A state that returns before install stays current and repeats its whole body on the next call,
// so anything above an early return must bear repetition.
void marker_state_begin(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_begin", vram::marker_state_begin);
    if (f.header == 0) return;
    blend(f, pw::standing_ref, 10);
    if (anim_id(f) != player_anim::kStanding) return;
    // Polled until the file request succeeds; marker_state_return_control later gives the
    // reference back.
    if (call(rdram, ctx, game::vram::request_resource_file, f.object, marker::kFile, 0) == 0) return;
    // Kept below both waits so that the command starts once, with the file already there.
    call(rdram, ctx, game::vram::actor_entry_start, marker_actor(rdram));
    install(f, vram::marker_state_wait_command);
}

void marker_state_wait_command(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_wait_command", vram::marker_state_wait_command);
    if (f.header == 0) return;
    animate(f);
    if (command_running(f)) return;
    fp::change_object_flags(rdram, f.object, 0, 0x80);
    call(rdram, ctx, game::vram::model_anim_clear_repeat, f.parts, f.header + fp::model::anim_flags);
    call(rdram, ctx, game::vram::model_anim_reset_time, f.parts, f.header);
    install(f, vram::marker_state_walk_to);
}

void marker_state_walk_to(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_walk_to", vram::marker_state_walk_to);
    if (f.header == 0) return;
    const CommandBlock b = command_block(rdram, ctx, marker_actor(rdram));
    // The called routines take their arguments as 32-bit words, so floats travel as bit patterns;
    // a plain integer conversion would pass a different number.
    const uint32_t x = f32_bits(b.p[0]), z = f32_bits(b.p[2]);
    call(rdram, ctx, game::field_control::vram::object_turn_toward, f.object, x, z, 128);
    // Zero counts as arrived. Only x and z are passed, so a height difference does not hold the
    // player back.
    if (call(rdram, ctx, game::vram::object_distance_xz, f.object, x, z, f32_bits(3.0f)) == 0) {
        call(rdram, ctx, game::vram::model_anim_reset_time, f.parts, f.header);
        blend(f, pw::standing_ref, 5);
        install(f, vram::marker_state_arrive);
    }
    // The arrival branch does not return, so this step also runs on the call that installs
    // marker_state_arrive.
    if (anim_id(f) == player_anim::kWalking) animate(f);
    else blend(f, marker::walking_ref, 10);
}

void marker_state_arrive(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_arrive", vram::marker_state_arrive);
    if (f.header == 0) return;
    blend(f, pw::standing_ref, 5);
    if (anim_id(f) != player_anim::kStanding) return;
    call(rdram, ctx, game::vram::actor_entry_finish, marker_actor(rdram));
    const CommandBlock b = command_block(rdram, ctx, marker_actor(rdram));
    // The sum is wrapped to a signed 16-bit angle and then sign-extended: 0x7800 + 0xC00 = 0x8400
    // becomes -0x7C00 and is passed as 0xFFFF8400.
    const uint32_t side = static_cast<uint32_t>(static_cast<int16_t>(b.angle + 0xC00));
    const float ss = fp::sin_of(rdram, ctx, side), cs = fp::cos_of(rdram, ctx, side);
    const Point eye{b.p[0] + 9.5f * ss, b.p[1] + 17.0f, b.p[2] + 9.5f * cs};
    // The height is added in double precision and rounded to float once.
    const Point look{b.p[0], static_cast<float>(b.p[1] + load_f64(rdram, kSideLookHeight)), b.p[2]};
    camera_request(rdram, ctx, 0x8038910C, 378, f.object, 0, 10.0f, eye, look);
    install(f, vram::marker_state_act);
}

void marker_state_act(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_act", vram::marker_state_act);
    const uint32_t root = player_root(rdram, "marker_state_act", vram::marker_state_act);
    if (f.header == 0 || root == 0) return;
    const CommandBlock b = command_block(rdram, ctx, marker_actor(rdram));
    // Position and heading are rewritten on every call until the command stops, which pins the
    // player to the marker during the action.
    camera::store_vec(rdram, root + fp::root::x, b.p);
    // The cast wraps the offset heading: 0xF800 + 0x1000 is stored as 0x0800.
    store_u16(rdram, root + fp::root::heading, static_cast<uint16_t>(b.angle + 4096));
    if (anim_id(f) != player_anim::kMarkerAction) blend(f, marker::action_ref, 10);
    if (command_running(f)) return;
    // Raised before the child object is created, so a clear made from then on is not overwritten;
    // marker_state_prompt waits for this byte to read 0.
    store_u8(rdram, marker::glow_busy, 1);
    // Current health is refilled to the maximum, once per pass through this state.
    store_u16(rdram, pw::health, load_u16(rdram, pw::max_health));
    call(rdram, ctx, game::vram::object_create_child, f.object, marker::glow_template);
    install(f, vram::marker_state_act_end);
}

void marker_state_act_end(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f = player_frame(rdram, ctx, "marker_state_act_end", vram::marker_state_act_end);
    if (f.header == 0 || anim_id(f) == player_anim::kStanding) return;
    // The blend is attempted only on calls where animate returns nonzero, and the prompt follows
    // only when the blend also does.
    if (animate(f) != 0 && blend(f, pw::standing_ref, 15) != 0) install(f, vram::marker_state_prompt);
}

void marker_state_prompt(uint8_t* rdram, vuderu_context* ctx) {
    // The frame is built straight from the arguments with a zero header, so this state must not
    // use helpers that need the animation header.
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    if (load_u8(rdram, marker::glow_busy) != 0) return;
    call(rdram, ctx, game::vram::pak_save_menu_open);
    // Entries are two bytes wide and the actor id is used unmasked: id 0x8002 reads marker::table
    // + 0x10004.
    store_u16(rdram, marker::exit_entry, load_u16(rdram, marker::table + 2 * marker_actor(rdram)));
    install(f, vram::marker_state_prompt_wait);
}

void marker_state_prompt_wait(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    // Zero means the menu needs another step; any nonzero result ends the prompt in the same way.
    if (call(rdram, ctx, game::vram::pak_save_menu_step) == 0) return;
    call(rdram, ctx, game::vram::pak_screen_text_reset);
    install(f, vram::marker_state_view_back);
}

void marker_state_view_back(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    const CommandBlock b = command_block(rdram, ctx, marker_actor(rdram));
    // Uses the marker's own angle, without the side offset that marker_state_arrive adds for its
    // shot.
    const Point eye = around_point(rdram, ctx, b, b.angle, load_f64(rdram, kBackDistance1),
                                   load_f64(rdram, kBackDistance2), 25.0f);
    camera_request(rdram, ctx, 0x803891E8, 530, f.object, 0, 10.0f, eye, {b.p[0], b.p[1] + 15.0f, b.p[2]});
    install(f, vram::marker_state_release);
}

void marker_state_release(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    const uint32_t root = player_root(rdram, "marker_state_release", vram::marker_state_release);
    if (root == 0) return;
    const CommandBlock b = command_block(rdram, ctx, marker_actor(rdram));
    // Only x and z are put back, so the player's current height survives, unlike the full vector
    // store in marker_state_act.
    store_f32(rdram, root + fp::root::x, b.p[0]);
    store_f32(rdram, root + fp::root::z, b.p[2]);
    // Drops the 4096 added during the action: with a marker angle of 0x1000 the heading goes from
    // 0x2000 back to 0x1000.
    store_u16(rdram, root + fp::root::heading, b.angle);
    call(rdram, ctx, game::vram::actor_entry_start, marker_actor(rdram));
    install(f, vram::marker_state_wait_release);
}

// Both ways into the sequence meet here, since marker_state_enter_delay installs this state too;
// each starts the actor's entry first, so the poll has a command to wait for.
void marker_state_wait_release(uint8_t* rdram, vuderu_context* ctx) {
    const PlayerFrame f{rdram, ctx, arg0(ctx), arg1(ctx), 0};
    if (command_running(f)) return;
    fp::change_object_flags(rdram, f.object, 0, 0x80);
    install(f, vram::marker_state_walk_off);
}

}  // namespace game::scene_module
