// The lift sequence's two actors of areas 30-39: the player's routines (walked
// to (-10, 10), its animation list while the slider moves in, taken over again
// after the encounter, blended into its last animation and handed back to the
// field) and the kind-245 actor (its own animation list, then the encounter's
// start). One animation-list step serves both lists.
#include <bit>

#include "game/area_30/lift_sequence.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/area_30.h"
#include "game/vram/dlist.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::area_30 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace fcv = ::game::field_control::vram;
namespace lift {
namespace {
constexpr uint32_t kTargetX = 0x801BBD88, kTargetZ = 0x801BBD90;
constexpr uint32_t kHeadingOffset = 0x801BCAFC;  // game state +0xF0C
constexpr uint32_t kPlayerState = 0x801BCAE0, kSavedMask = 0x801BCAEC, kSavedByte = 0x801BBF8C;
constexpr uint32_t kByteCopy = 0x80249CB8, kWalkReference = 0x80249CC8, kLastReference = 0x80249CBC;
constexpr uint32_t kAfterEncounter = 0x801BBCE8;  // game state +0xF8
constexpr uint32_t kFieldState = 0x801E5010;      // code file 10's player state
constexpr uint32_t kActorReference = 0x80249D7C;
constexpr uint32_t kCreated = 0x3C;  // the owner's mark: its kind-245 actor made

// An animation list: its rows, its index byte, its flag byte.
struct AnimationList {
    uint32_t rows, index, flag;
    bool player;  // the player's hooks A and B and its list end, else the actor's
};
constexpr AnimationList kPlayerList{0x80249D34, 0x80249CB0, 0x8024F51E, true};
constexpr AnimationList kActorList{0x80249DA0, 0x80249CB4, 0x8024F51F, false};


uint32_t model_of(uint8_t* rdram, uint32_t o) { return load_u32(rdram, o + 0x5C); }
uint32_t animate(uint8_t* rdram, vuderu_context* ctx, uint32_t m) {
    return call(rdram, ctx, gv::model_animate, am::kGatheredParts, m);
}
uint32_t blend_into(uint8_t* rdram, vuderu_context* ctx, uint32_t m, uint32_t ref, uint32_t frames) {
    return call_args(rdram, ctx, gv::model_animate_blend,
                     {am::kGatheredParts, m, load_u32(rdram, ref), load_u32(rdram, ref + 4), load_u32(rdram, ref + 8), frames});
}
void switch_to(uint8_t* rdram, vuderu_context* ctx, uint32_t ref) {
    call(rdram, ctx, gv::set_parts_vector_18, am::kGatheredParts, load_u32(rdram, ref), load_u32(rdram, ref + 4),
         load_u32(rdram, ref + 8));
}
void turn_root_half(uint8_t* rdram) {
    const uint32_t root = load_u32(rdram, gs::at(gs::player_root_part));
    const uint32_t s = in_rdram(root, 0x34) ? load_u32(rdram, root + kernel::part::state) : 0;
    if (in_rdram(s, 0x14)) store_u16(rdram, s + am::compact::heading, static_cast<uint16_t>((load_u16(rdram, s + 0x12) + 0x1000) & 0x1FFF));
}

void list_end(uint8_t* rdram, vuderu_context* ctx, const AnimationList& l) {
    const int32_t s = sequence_state(rdram);
    if (l.player) {
        if (s == 4) set_sequence_state(rdram, 5);
        return;
    }
    if (s != 5) return;
    set_sequence_state(rdram, 6);
    call(rdram, ctx, gv::sound_play, 372);
    call(rdram, ctx, gv::rumble_start, 0, 7, 6);
}

void list_step(uint8_t* rdram, vuderu_context* ctx, uint32_t m, const AnimationList& l) {
    if (load_u8(rdram, l.index) == 0) store_u8(rdram, l.flag, 1);
    if (l.player && load_u32(rdram, m + 0x1C) == 0x03480027 && load_u16(rdram, m + 0x20) == 25 && sequence_state(rdram) == 4) {
        set_sequence_state(rdram, 5);  // hook A
        call(rdram, ctx, gv::sound_play, 536);
    }
    const uint32_t i = load_u8(rdram, l.index);
    const uint32_t row = l.rows + 8 * i;
    const uint32_t ref = load_u32(rdram, row);
    if (ref == 0) {
        if (l.player) list_end(rdram, ctx, l);
        return;
    }
    if (load_u8(rdram, l.flag) != 0 && load_u32(rdram, m + 0x1C) == load_u32(rdram, ref)) {
        if (animate(rdram, ctx, m) == 0) return;
        const uint32_t next = load_u32(rdram, row + 8);
        if (next != 0) {
            store_u8(rdram, l.flag, load_u32(rdram, next) != load_u32(rdram, ref) ? 1 : 0);
            store_u8(rdram, l.index, static_cast<uint8_t>(i + 1));
            return;
        }
        list_end(rdram, ctx, l);
        call(rdram, ctx, gv::model_anim_set_loop, am::kGatheredParts, m + 0x22);
        return;
    }
    const uint8_t b = load_u8(rdram, row + 4);
    if (b != 0) {
        blend_into(rdram, ctx, m, ref, b);
        return;
    }
    store_u8(rdram, l.flag, 1);
    switch_to(rdram, ctx, ref);
    animate(rdram, ctx, m);
    if (l.player && i != 0) {  // hook B
        const uint32_t previous = load_u32(rdram, load_u32(rdram, row - 8));
        if (previous == 0x04100030 || previous == 0x01680043) {
            turn_root_half(rdram);
            animate(rdram, ctx, m);
        }
    }
}

// The player-side actor given back to the field's collision and its probes rebuilt.
void restore_player_actor(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t actor = load_u32(rdram, kPlayerActor);
    if (!present_or_skip(actor, "lift player", vram::lift_player_leave, "the player-side actor", 0xB4)) return;
    store_u32(rdram, actor + 0x2C, 0x3E0);
    store_u16(rdram, kPlayerState, 0x80);
    store_u32(rdram, actor + 0x54, load_u32(rdram, kSavedMask));
    call(rdram, ctx, fcv::object_build_collision_probes, actor, 0);
}

}  // namespace
}  // namespace lift

using namespace lift;  // NOLINT

void lift_player_enter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u16(rdram, kHeadingOffset, 0);
    store_f32(rdram, kTargetX, -10.0f);
    store_f32(rdram, kTargetZ, 10.0f);
    store_u8(rdram, kByteCopy, load_u8(rdram, kSavedByte));
    store_u8(rdram, kSavedByte, 0);
    store_u32(rdram, o + 0x2C, (load_u32(rdram, o + 0x2C) & ~0x80u) | 0x60u);
    store_u32(rdram, o + 0x54, 1);
    store_f32(rdram, o + 0x48, 0.0f);
    store_f32(rdram, o + 0x40, 0.0f);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_player_walk);
}

// Turned toward (-10, 10) and walking until within 3.0 (at 3.0: arrived).
void lift_player_walk(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t root = am::first_part_state(rdram, o, "lift_player_walk", vram::lift_player_walk);
    if (root == 0) return;
    const uint16_t offset = load_u16(rdram, kHeadingOffset);
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(load_u16(rdram, root + 0x12) + offset));
    call(rdram, ctx, fcv::object_turn_toward, o, load_u32(rdram, kTargetX), load_u32(rdram, kTargetZ), 128);
    store_u16(rdram, root + 0x12, static_cast<uint16_t>(load_u16(rdram, root + 0x12) - offset));
    const uint32_t m = model_of(rdram, o);
    if (call(rdram, ctx, gv::object_distance_xz, o, load_u32(rdram, kTargetX), load_u32(rdram, kTargetZ),
             std::bit_cast<uint32_t>(3.0f)) == 1) {
        if (load_u32(rdram, m + 0x1C) == 0x0168003E && load_u16(rdram, m + 0x22) == 0x100)
            animate(rdram, ctx, m);
        else
            blend_into(rdram, ctx, m, kWalkReference, 10);
        return;
    }
    store_f32(rdram, o + 0x48, 0.0f);
    store_f32(rdram, o + 0x40, 0.0f);
    store_u8(rdram, kPlayerList.index, 0);
    store_u16(rdram, kPlayerState, static_cast<uint16_t>(load_u16(rdram, kPlayerState) | 0x10));
    const uint32_t player_root = load_u32(rdram, gs::at(gs::player_root_part));
    if (in_rdram(player_root, 0x34)) store_u16(rdram, load_u32(rdram, player_root + kernel::part::state) + 0x12, 0x1800);
    set_sequence_state(rdram, 2);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_player_animate);
}

void lift_player_animate(uint8_t* rdram, vuderu_context* ctx) {
    list_step(rdram, ctx, model_of(rdram, arg0(ctx)), kPlayerList);
}

void lift_player_after_encounter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t m = model_of(rdram, o);
    store_u16(rdram, kFieldMode, 2);
    store_u16(rdram, kFieldSubmode, 0);
    set_sequence_state(rdram, 9);
    call(rdram, ctx, gv::model_anim_set_loop, am::kGatheredParts, m + 0x22);
    call(rdram, ctx, gv::model_anim_resume, am::kGatheredParts, m + 0x22);
    animate(rdram, ctx, m);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_player_leave);
}

// Until S = 13 the animation plays on; then the last animation's blend is asked
// every frame until it is current, and the field takes the player back.
void lift_player_leave(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t m = model_of(rdram, o);
    if (sequence_state(rdram) != 13) {
        animate(rdram, ctx, m);
        return;
    }
    blend_into(rdram, ctx, m, kLastReference, 10);
    if (load_u32(rdram, m + 0x1C) != 0x01680041) return;
    store_u16(rdram, kFieldMode, 4);
    store_u16(rdram, kFieldSubmode, 0);
    store_u8(rdram, kSavedByte, load_u8(rdram, kByteCopy));
    restore_player_actor(rdram, ctx);
    call(rdram, ctx, gv::object_set_state, o, kFieldState);
}

void lift_actor_register(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, kOwner, o);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_actor_create);
}

// The kind-245 actor on the player side, made once for the owner (its mark in
// the owner's user area); the owner keeps this state.
void lift_actor_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    if (load_u16(rdram, o + kCreated) != 0) return;
    store_u16(rdram, o + kCreated, 1);
    am::create_kind_actor(rdram, ctx, o, {245, 2, 3, vram::lift_actor_start});
}

void lift_actor_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t m = model_of(rdram, o);
    store_u16(rdram, m + 0x78, 1);
    store_u8(rdram, kActorList.index, 0);
    switch_to(rdram, ctx, kActorReference);
    animate(rdram, ctx, m);
    call(rdram, ctx, gv::object_set_state, o, vram::lift_actor_animate);
}

void lift_actor_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const int32_t s = sequence_state(rdram);
    if (s >= 8) {
        call(rdram, ctx, gv::object_set_state, o, vram::lift_actor_encounter);
        return;
    }
    if (s < 5) return;
    const uint32_t m = model_of(rdram, o);
    store_u16(rdram, m + 0x22, static_cast<uint16_t>(load_u16(rdram, m + 0x22) & ~1u));
    list_step(rdram, ctx, m, kActorList);
}

// Every frame until the encounter starts: then the player's after-encounter
// routine left in the game state and the field made ready for the encounter.
void lift_actor_encounter(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u8(rdram, gs::at(0x1034), 0);
    if (call(rdram, ctx, gv::encounter_start, o) == 0) return;
    store_u32(rdram, kAfterEncounter, vram::lift_player_after_encounter);
    store_u16(rdram, gs::at(0x3A4), 0);
    call(rdram, ctx, gv::save_sound_players);
    call(rdram, ctx, gv::sound_play_twin, 10);
    call(rdram, ctx, gv::set_pending_area_flags, 0);
    restore_player_actor(rdram, ctx);
}

}  // namespace game::area_30
