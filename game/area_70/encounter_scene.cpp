// The encounter scene (event flag 368, tested only): the actor 0x4057 placed
// and walking; near the player the camera turns, a message plays while the
// actor paces, timed moves follow, and the encounter with the actor begins.
#include "game/area_70/room.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/vram/area_70.h"
#include "game/vram/core.h"
#include "game/vram/field.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_70 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fc = ::game::field_control::vram;

namespace {
// Plays a scripted meeting and then starts the encounter with the actor it spawned. The actor is
// kept at a fixed address and read again by each state that commands it. One object counter serves
// the states in turn as a timer, a pacing mark and a timeline, so it is set to 0 before a state
// that relies on it. The chain runs from spawning and placing through the camera turn, the message
// and the timed moves to the encounter, then idles.
constexpr uint32_t kActor = 0x80246C70;  // file20_encounter_actor
// Five points 12 bytes apart, handed to the actor commands by address: A and B are the ends of the
// pacing, C to E the moves after the message.
constexpr uint32_t kA = 0x80244430, kB = 0x8024443C, kC = 0x80244448, kD = 0x80244454, kE = 0x80244460;
constexpr uint32_t kMessage = 0x802444D0, kSceneTriggerZ = 0x80246BE8, kLook = 0x80246BEC, kTurnFraction = 0x80246BF8;
constexpr uint32_t kWaiting = 0x801BC792, kEncounterFlag = 0x801BBF94;
constexpr View kView{0x80246B18,
                     450,
                     {{0.0f, 0x80246BFC}, {0.0f, 0x80246C00}, {0.0f, 0x80246C04}},
                     {{0.0f, 0x80246C08}, {12.5f}, {0.0f, 0x80246C0C}}};
uint32_t actor(uint8_t* rdram) { return load_u32(rdram, kActor); }
void move_to(uint8_t* rdram, vuderu_context* ctx, uint32_t point) {
    call(rdram, ctx, gv::actor_command_play, actor(rdram), point);
}
void go(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t state) { call(rdram, ctx, gv::object_set_state, o, state); }
}  // namespace

void file20_encounter_scene_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (call(rdram, ctx, gv::request_kind_resources, o, kRespawnByKind) == 0) return;
    // With flag 368 set the scene is skipped before anything is spawned, and kWaiting is not
    // touched.
    if (call(rdram, ctx, gv::event_flag_test, 368) != 0) return go(rdram, ctx, o, vram::state_idle_80243B04);
    store_u32(rdram, kActor, call(rdram, ctx, gv::actor_spawn, 0x4057));
    store_u8(rdram, kWaiting, 1);
    go(rdram, ctx, o, vram::file20_encounter_actor_place);
}

void file20_encounter_actor_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t a = actor(rdram);
    // The actor is placed only once it reports ready; position and heading come before the first
    // move command.
    if (call(rdram, ctx, gv::actor_is_ready, a) != 1) return;
    // The arguments travel as 32-bit words, so bits() passes the float patterns instead of
    // converting the values to integers.
    call(rdram, ctx, gv::actor_set_position, a, bits(-323.1f), bits(0.0f), bits(484.2f));
    call(rdram, ctx, gv::actor_set_heading, a, 3413);
    move_to(rdram, ctx, kA);
    go(rdram, ctx, o, vram::file20_encounter_wait_player);
}

void file20_encounter_wait_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The scene does not begin while this call returns nonzero, however close the player is.
    if (call(rdram, ctx, gv::listed_engaged_active) != 0) return;
    if (!area_modules::player_near(rdram, ctx, -200.0f, load_f32(rdram, kSceneTriggerZ), 40.0f)) return;
    store_u16(rdram, o + kCounter, 0);
    go(rdram, ctx, o, vram::file20_encounter_camera_turn);
}

void file20_encounter_camera_turn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t c = count(rdram, o);
    if (c < 2) return;
    // The mode calls need the exact value 2 so that they are made once; the camera step below is
    // then repeated on each pass until it returns 0.
    if (c == 2) {
        call(rdram, ctx, fc::field_submode_set, 2);
        call(rdram, ctx, fc::field_mode_set, 1);
    }
    const uint32_t cam = camera_state(rdram, "file20_encounter_camera_turn", vram::file20_encounter_camera_turn);
    if (cam == 0) return;
    // The camera's three words at 0x30 and the target words are loaded as u32 because they are
    // passed on as raw patterns. The current values are read afresh for each step.
    const uint32_t r = call_args(rdram, ctx, fc::camera_approach_step,
                                 {o, load_u32(rdram, cam + 0x30), load_u32(rdram, cam + 0x34), load_u32(rdram, cam + 0x38),
                                  load_u32(rdram, kLook), load_u32(rdram, kLook + 4), load_u32(rdram, kLook + 8),
                                  load_u32(rdram, kTurnFraction), bits(35.0f)});
    if (r != 0) return;
    store_u16(rdram, o + kCounter, 0);
    go(rdram, ctx, o, vram::file20_encounter_message_start);
}

void file20_encounter_message_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (count(rdram, o) <= 59) return;
    call(rdram, ctx, gv::message_start, kMessage);
    fixed_view(rdram, ctx, o, kView);
    store_u16(rdram, o + kCounter, 0);
    move_to(rdram, ctx, kA);
    go(rdram, ctx, o, vram::file20_encounter_message_wait);
}

void file20_encounter_message_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Here the counter marks whether the actor has already been sent to B. At 0 an idle actor is
    // sent there and the mark set; after that an idle actor stays put and count() is called only
    // to advance the counter.
    if (call(rdram, ctx, gv::actor_is_busy, actor(rdram)) == 0) {
        if (load_u16(rdram, o + kCounter) == 0) {
            store_u16(rdram, o + kCounter, 1);
            move_to(rdram, ctx, kB);
        } else {
            count(rdram, o);
        }
    }
    // Advancing the message sends the actor back to A and clears the mark, so the walk to B
    // follows again: one round trip for each advance.
    if (call(rdram, ctx, gv::message_was_advanced) != 0) {
        move_to(rdram, ctx, kA);
        store_u16(rdram, o + kCounter, 0);
    }
    // Tested last, so if the message is advanced and goes idle in the same pass, the command
    // toward C is issued after the one toward A.
    if (call(rdram, ctx, gv::message_is_idle) == 1) {
        call(rdram, ctx, gv::actor_command_3, actor(rdram), kC, 5);
        store_u16(rdram, o + kCounter, 0);
        go(rdram, ctx, o, vram::file20_encounter_actor_moves);
    }
}

void file20_encounter_actor_moves(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // The counter was cleared on entry and moves once a pass, so each exact case is met once:
    // moves at 60 and 135, the service object at 240, the encounter at 270.
    switch (count(rdram, o)) {
    case 60:
        move_to(rdram, ctx, kD);
        call(rdram, ctx, gv::actor_turn_by, actor(rdram), static_cast<uint32_t>(-2503));
        break;
    case 135: call(rdram, ctx, gv::actor_command_3, actor(rdram), kE, 20); break;
    case 240: call(rdram, ctx, field::vram::field_service_object_ensure); break;
    case 270: go(rdram, ctx, o, vram::file20_encounter_begin); break;
    default: break;
    }
}

void file20_encounter_begin(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // A zero result leaves the state as it is and the start is tried again; none of the changes
    // below happen until it is accepted.
    if (call(rdram, ctx, gv::encounter_start, actor(rdram)) == 0) return;
    call(rdram, ctx, gv::save_sound_players);
    // Stores the number 368 for the encounter, the same flag that setup tests; the flag itself is
    // not set here.
    store_u16(rdram, kEncounterFlag, 368);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
    call(rdram, ctx, gv::sound_play_twin, 10);
    // Moves the player 40 units down the first coordinate. Without a root part only this shift is
    // skipped.
    if (const uint32_t p = am::player_root_state(rdram, "file20_encounter_begin", vram::file20_encounter_begin))
        store_f32(rdram, p + 0x04, load_f32(rdram, p + 0x04) - 40.0f);
    store_u8(rdram, kWaiting, 0);
    go(rdram, ctx, o, vram::state_idle_80243B04);
}

}  // namespace game::area_70
