// The townsperson: made from the scene's placement data, it becomes an actor
// of its kind, stands at its placement, turns to the player and talks (on
// request or within its radius), remembers the talk in an event flag or in
// itself, gives its item once, and challengers start an encounter.
#include "game/records/kernel_records.h"
#include "game/scene_module/town_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::scene_module {

namespace townsperson {
namespace gv = ::game::vram;
namespace sv = ::game::scene_module::vram;
using namespace town;

constexpr uint32_t kShapeKindWord = 0x8017201C;  // kind 204's word of the kind table
constexpr uint8_t kIdlePose = 4, kTurnPose = 1, kFirstTalkPose = 2, kRepeatTalkPose = 3;
constexpr int16_t kTurnStep = 128;

uint32_t placement_of(uint8_t* rdram, uint32_t object) { return load_u32(rdram, object + field::placement); }
uint8_t mode_of(uint8_t* rdram, uint32_t object) { return load_u8(rdram, placement_of(rdram, object) + placement::mode); }
uint32_t model_of(uint8_t* rdram, uint32_t object) { return load_u32(rdram, object + field::model); }
// The pose selector with the placement's pose byte at `byte`; v0 1 while blending.
uint32_t pose(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t parts, uint8_t selector, uint32_t byte) {
    return call(rdram, ctx, sv::func_803757E0_12FEDF0, object, parts, selector,
                load_u8(rdram, placement_of(rdram, object) + byte));
}
// The next pose blend armed, then the next state.
void arm_then(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t next, const char* routine, uint32_t at) {
    const uint32_t header = model_of(rdram, object);
    if (present_or_skip(header, routine, at, "model header", 0x7A)) store_u16(rdram, header + kModelBlend, 1);
    if (next != 0) call(rdram, ctx, gv::object_set_state, object, next);
}
uint32_t root_state(uint8_t* rdram, uint32_t object, const char* routine, uint32_t at) {
    const uint32_t root = load_u32(rdram, object + 0x24);
    if (!present_or_skip(root, routine, at, "root part", 0x34)) return 0;
    const uint32_t s = load_u32(rdram, root + kState);
    return present_or_skip(s, routine, at, "root part's state record", 0x14) ? s : 0;
}
bool flag_set(uint8_t* rdram, vuderu_context* ctx, uint32_t flag) {
    return call(rdram, ctx, gv::event_flag_test, flag) != 0;
}
}  // namespace townsperson

// Removed when its flag is already set; else, freezable, it waits for its kind's files.
void npc_state_wait_files(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx);
    const uint16_t gone = load_u16(rdram, placement_of(rdram, self) + placement::gone_flag);
    if (gone != 0 && flag_set(rdram, ctx, gone)) {
        call(rdram, ctx, gv::object_destroy, self);
        return;
    }
    call(rdram, ctx, gv::object_set_freezable, self);
    if (call(rdram, ctx, gv::request_kind_resources, self, gv::release_kind_actor) != 0)
        call(rdram, ctx, gv::object_set_state, self, sv::npc_state_become_actor);
}

// The object becomes an actor of its kind (modes 4 and above stay here); the
// actor set-up then installs `npc_state_place`.
void npc_state_become_actor(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx), p = placement_of(rdram, self);
    const uint8_t m = load_u8(rdram, p + placement::mode);
    if (m >= kInert) return;
    store_u32(rdram, self + kernel::obj::routine_a, gv::actor_routine_a);
    store_u32(rdram, self + kernel::obj::routine_c, gv::actor_routine_c);
    call_args(rdram, ctx, gv::create_kind_actor_default,
              {self, load_u16(rdram, p + placement::kind), 2, m == kChallenger ? 3u : 4u, sv::npc_state_place});
    if (m == kChallenger) call(rdram, ctx, gv::save_sound_players);
}

// One frame: the model placed, collision armed, the home position kept.
void npc_state_place(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, gv::model_animate, parts, model_of(rdram, self));
    call(rdram, ctx, gv::place_part_from_spawn_record, self, 0);
    arm_then(rdram, ctx, self, 0, "npc_state_place", sv::npc_state_place);
    store_u32(rdram, self + field::flags, load_u32(rdram, self + field::flags) | 0xC00);
    const uint32_t kind = load_u32(rdram, kShapeKindWord);
    if (present_or_skip(kind, "npc_state_place", sv::npc_state_place, "collision kind record", 8)) {
        const uint32_t files = load_u32(rdram, kind), entries = load_u32(rdram, kind + 4);
        store_u32(rdram, self + field::shape,
                  call(rdram, ctx, gv::resource_resolve, load_u16(rdram, files), load_u32(rdram, entries)));
    }
    const uint32_t s = root_state(rdram, self, "npc_state_place", sv::npc_state_place);
    if (s != 0) {
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, self + field::home + 4 * i, load_f32(rdram, s + kX + 4 * i));
        store_u16(rdram, self + field::home_heading, load_u16(rdram, s + kHeading));
    }
    store_u16(rdram, self + field::zero_a, 0);
    store_u16(rdram, self + field::zero_b, 0);
    call(rdram, ctx, gv::object_set_state, self, sv::npc_state_idle);
}

// The idle pose; a talk starts on request, or by itself within the radius
// while the field sub-mode is 0 (mode 3 never talks).
void npc_state_idle(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx), parts = arg1(ctx), p = placement_of(rdram, self);
    pose(rdram, ctx, self, parts, kIdlePose, placement::poses);
    if (load_u8(rdram, p + placement::mode) == kSilent) return;
    const uint8_t radius = load_u8(rdram, p + placement::radius);
    if (radius != 0) {
        if (call(rdram, ctx, field_control::vram::field_submode_get) != 0) return;
        if (call(rdram, ctx, gv::player_within_radius_3d, self, bits(static_cast<float>(radius))) != 1) return;
    } else if (call(rdram, ctx, sv::npc_talk_request_check, self) != 1) {
        return;
    }
    store_u16(rdram, kFieldMode, 1);
    store_u16(rdram, kFieldSubMode, 4);
    store_u16(rdram, kFieldStep, 6);
    const uint32_t own = root_state(rdram, self, "npc_state_idle", sv::npc_state_idle);
    if (own != 0) {
        store_f32(rdram, kTalkTargetX, load_f32(rdram, own + kX));
        store_f32(rdram, kTalkTargetZ, load_f32(rdram, own + kZ));
    }
    const uint32_t root = load_u32(rdram, kPlayerRoot);
    const uint32_t player = in_rdram(root, 0x34) ? load_u32(rdram, root + kState) : 0;
    if (present_or_skip(player, "npc_state_idle", sv::npc_state_idle, "player's state record", 0x14)) {
        store_f32(rdram, kPlayerCopyX, load_f32(rdram, player + kX));
        store_f32(rdram, kPlayerCopyZ, load_f32(rdram, player + kZ));
    }
    store_u16(rdram, kTalkPlay, 0x1100);
    store_f32(rdram, kTalkScaleA, 1.0f);
    store_f32(rdram, kTalkScaleB, 1.0f);
    arm_then(rdram, ctx, self, sv::npc_state_face_player, "npc_state_idle", sv::npc_state_idle);
}

// The turning pose, then the turn toward the player.
void npc_state_face_player(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx);
    if (pose(rdram, ctx, self, arg1(ctx), kTurnPose, placement::poses) == 1) return;
    if (call(rdram, ctx, gv::object_face_player, self, kTurnStep) == 0)
        arm_then(rdram, ctx, self, sv::npc_state_talk, "npc_state_face_player", sv::npc_state_face_player);
}

// The talk pose (first or repeat talk), the talk camera, the message; the
// first talk with a gift giver gives item 39 once.
void npc_state_talk(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx), p = placement_of(rdram, self);
    const uint8_t m = load_u8(rdram, p + placement::mode);
    const uint16_t flag = load_u16(rdram, p + placement::talk_flag);
    // Whether this is a repeat talk: by the flag, or by the object's own memory.
    const auto talked = [&] {
        if (m == kGiver || flag != 0) return flag_set(rdram, ctx, flag);
        return load_s16(rdram, self + field::talked) != 0;
    };
    if (m < kSilent) {
        const uint8_t selector = talked() ? kRepeatTalkPose : kFirstTalkPose;
        if (pose(rdram, ctx, self, arg1(ctx), selector, placement::talk_poses) == 1) return;
    }
    store_u16(rdram, self + field::end_count, m == kChallenger ? 30 : 1);
    store_u8(rdram, kCameraPlaced,
             static_cast<uint8_t>(call(rdram, ctx, sv::npc_talk_camera_start, self, m == kChallenger ? 1 : 0)));
    if (m < kSilent) {
        const uint32_t message = load_u32(rdram, kMessages + 4 * load_u16(rdram, p + placement::message));
        const bool repeat = talked();
        store_u16(rdram, kFirstTalk, repeat ? 0 : 1);
        call(rdram, ctx, gv::message_start, message);
        if (!repeat) {
            if (m == kGiver || flag != 0) call(rdram, ctx, gv::event_flag_set, flag);
            else store_u16(rdram, self + field::talked, 1);
            if (m == kGiver) {
                store_u8(rdram, kGiftGiven, 1);
                call(rdram, ctx, gv::side_record_byte_add, kGift, 1);
                store_u16(rdram, self + field::end_count, 90);
                store_u8(rdram, kGiftItem, kGift);
                call(rdram, ctx, gv::object_create_child, self, kPreloadTemplate);
            }
        }
    }
    arm_then(rdram, ctx, self, sv::npc_state_talk_wait, "npc_state_talk", sv::npc_state_talk);
}

// Once the message has closed: the end counter runs down (the gift shown in
// its first frame after a gift); then challengers go to the encounter, the
// others turn back with the camera returned.
void npc_state_talk_wait(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx);
    call(rdram, ctx, gv::model_animate, arg1(ctx), model_of(rdram, self));
    if (call(rdram, ctx, gv::message_is_idle) == 0) return;
    arm_then(rdram, ctx, self, 0, "npc_state_talk_wait", sv::npc_state_talk_wait);
    const uint8_t m = mode_of(rdram, self);
    const int16_t t = load_s16(rdram, self + field::end_count);
    if (t == 90) {
        if (m == kChallenger) return store_u16(rdram, self + field::end_count, 89);
        const uint32_t s = root_state(rdram, self, "npc_state_talk_wait", sv::npc_state_talk_wait);
        if (s != 0) {
            call_args(rdram, ctx, sv::gift_display_params_set,
                      {kGift, bits(load_f32(rdram, s + kX)), bits(load_f32(rdram, s + kY) + 14.0f),
                       bits(load_f32(rdram, s + kZ)), bits(225.0f), bits(80.0f)});
        }
        call(rdram, ctx, gv::object_create_child, self, kGiftTemplate);
    }
    if (t != 0) return store_u16(rdram, self + field::end_count, static_cast<uint16_t>(t - 1));
    store_u16(rdram, self + field::end_count, 0xFFFF);
    if (m == kChallenger) {
        call(rdram, ctx, kFieldServiceObjectEnsure);
        call(rdram, ctx, gv::object_set_state, self, sv::npc_state_start_encounter);
        return;
    }
    if (load_u8(rdram, kCameraPlaced) != 0) call(rdram, ctx, sv::npc_talk_camera_end, self);
    call(rdram, ctx, gv::object_set_state, self, sv::npc_state_turn_back);
}

// The turning pose, then the turn back to the home heading.
void npc_state_turn_back(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx);
    if (pose(rdram, ctx, self, arg1(ctx), kTurnPose, placement::poses) == 1) return;
    const uint32_t heading = static_cast<uint32_t>(
        static_cast<int32_t>(load_s16(rdram, placement_of(rdram, self) + placement::home_heading)));
    if (call(rdram, ctx, gv::object_turn_toward_angle, self, heading, kTurnStep) == 0) return;
    store_u16(rdram, kHandBack, 2);
    arm_then(rdram, ctx, self, sv::npc_state_settle, "npc_state_turn_back", sv::npc_state_turn_back);
}

// The turning pose's blend run out, then idle again.
void npc_state_settle(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx);
    if (pose(rdram, ctx, self, arg1(ctx), kTurnPose, placement::poses) == 0)
        arm_then(rdram, ctx, self, sv::npc_state_idle, "npc_state_settle", sv::npc_state_settle);
}

// Challengers: the encounter against the object, its flag and return entry handed on.
void npc_state_start_encounter(uint8_t* rdram, vuderu_context* ctx) {
    using namespace townsperson;
    const uint32_t self = arg0(ctx), p = placement_of(rdram, self);
    if (call(rdram, ctx, gv::encounter_start, self) == 0) return;
    store_u16(rdram, kHandBack, 2);
    store_u16(rdram, kEncounterFlag, load_u16(rdram, p + placement::gone_flag));
    call(rdram, ctx, gv::set_pending_area_flags, load_u16(rdram, p + placement::return_entry));
    call(rdram, ctx, gv::sound_play_twin, 7);
}

}  // namespace game::scene_module
