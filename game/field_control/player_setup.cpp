// The player object's set-up: its init routine by form, the actor-ready step
// with the box bytes and collision mask, the first state by the actor slot
// record's bits 0x3000, the start pose by area, and the save, restore and reset
// of the player's flags, pose and collision mask.
#include "game/field_control/field_control.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field_control.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::field_control {

namespace {

constexpr uint32_t kAnimation = 0x1C;  // actor slot record: the current animation reference, 12 bytes

uint32_t state_bits(uint8_t* rdram) { return load_u16(rdram, gs::at(gs::player_state_bits)); }
void set_state_bits(uint8_t* rdram, uint32_t v) { store_u16(rdram, gs::at(gs::player_state_bits), static_cast<uint16_t>(v)); }
void set_snapshot(uint8_t* rdram, uint32_t v) { store_u16(rdram, gs::at(kContactSnapshot), static_cast<uint16_t>(v)); }

void copy_reference(uint8_t* rdram, uint32_t to, uint32_t from) {
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, to + i, load_u32(rdram, from + i));
}

// The player object's actor slot record, or 0 after the one report of a missing one.
uint32_t slot_record(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    const uint32_t header = load_u32(rdram, object + 0x5C);
    return present_or_skip(header, routine, vram, "actor slot record", 0x28) ? header : 0;
}

// The player object's word, or 0 after the one report of a missing player.
uint32_t player(uint8_t* rdram, const char* routine, uint32_t vram) {
    const uint32_t object = load_u32(rdram, gs::at(gs::player_object));
    return present_or_skip(object, routine, vram, "player object", 0x64) ? object : 0;
}

// The restore and the reset: flags, state bits, the animation on the record
// and on parts 0..18, the collision mask, the probe points rebuilt.
void put_player_state(uint8_t* rdram, vuderu_context* ctx, const char* routine, uint32_t vram, uint32_t flags,
                      uint32_t bits, uint32_t reference, uint32_t mask) {
    const uint32_t object = player(rdram, routine, vram);
    if (object == 0) return;
    call(rdram, ctx, game::vram::object_gather_parts, object);
    store_u32(rdram, object + 0x2C, flags);
    set_state_bits(rdram, bits);
    if (const uint32_t header = slot_record(rdram, object, routine, vram)) copy_reference(rdram, header + kAnimation, reference);
    call(rdram, ctx, game::vram::set_parts_vector_18, kernel::kGatheredParts, reference);
    store_u32(rdram, object + 0x54, mask);
    call(rdram, ctx, vram::object_build_collision_probes, object, 0);
}

}  // namespace

// a0 object, a1 parts.
void player_object_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const uint32_t counter = load_u16(rdram, gs::at(gs::spawn_count));
    store_u8(rdram, object + 0x35, static_cast<uint8_t>(counter));
    store_u16(rdram, gs::at(gs::spawn_count), static_cast<uint16_t>(counter + 1));
    uint32_t form = load_u8(rdram, gs::at(gs::opponent_choice));
    if (form > 3) {
        store_u8(rdram, gs::at(gs::opponent_choice), 0);
        form = 0;
    }
    const bool second = load_u8(rdram, gs::at(gs::opponent_variant)) != 0;
    static constexpr uint16_t kKinds[4][2] = {{41, 284}, {44, 283}, {45, 45}, {80, 80}};
    const uint32_t kind = kKinds[form][second ? 1 : 0];
    store_u16(rdram, object + 0x36, static_cast<uint16_t>(kind));
    call_args(rdram, ctx, game::vram::create_kind_actor_default, {object, kind, 0, 0, vram::player_actor_ready});
    call(rdram, ctx, vram::player_start_pose, object, parts);
    call(rdram, ctx, game::vram::object_create_child, object, kPlayerChildTemplate);
}

// a0 object: the player's box, flags and collision mask, then its first state.
void player_actor_ready(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t area = load_u16(rdram, gs::at(gs::area_number));
    if (area == 77 || area == 80 || area == 81) call(rdram, ctx, game::vram::object_create_child, object, kAreaChildTemplate);
    store_u32(rdram, object + 0x2C, load_u32(rdram, object + 0x2C) | 0x3E0);
    store_u8(rdram, object + 0x3E, 5);
    store_u8(rdram, object + 0x3F, 0);
    store_u8(rdram, object + 0x4C, 3);
    store_u8(rdram, object + 0x4D, 18);
    store_u8(rdram, object + 0x4E, 3);
    store_u8(rdram, object + 0x4F, 1);
    store_u32(rdram, gs::at(gs::player_mask_copy), 0xE7F);
    store_u32(rdram, object + 0x54, (state_bits(rdram) & 0x100) != 0 ? 0xF181 : load_u32(rdram, gs::at(gs::player_mask_copy)));
    call(rdram, ctx, vram::object_build_collision_probes, object, 0);
    call(rdram, ctx, game::vram::object_set_freezable, object);
    const bool handed = call(rdram, ctx, game::vram::get_transition_type) == 24;
    call(rdram, ctx, game::vram::object_set_state, object, handed ? kHandOverState : vram::player_start_state);
}

// a0 object: the first real state by the actor slot record's bits 0x3000
// (0x2000 installs nothing, so the routine runs again next frame).
void player_start_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t header = slot_record(rdram, object, "player_start_state", 0x801C8608);
    if (header == 0) return;
    uint32_t next = 0;
    switch (load_u16(rdram, header + 0x18) & 0x3000) {
    case 0: next = (state_bits(rdram) & 0x40) != 0 ? kFieldEventState : kFieldControlState; break;
    case 0x1000: next = kEncounterState; break;
    case 0x2000: return;
    default: next = vram::func_801C1970_108C4C0; break;
    }
    call(rdram, ctx, game::vram::object_set_state, object, next);
}

// a0 object, a1 parts: the start animation, the field camera mode and the
// player-state bits by the area and the contact snapshot.
void player_start_pose(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t area = load_u16(rdram, gs::at(gs::area_number));
    if (area == 18) set_snapshot(rdram, load_u16(rdram, gs::at(kContactSnapshot)) | 0x200);
    bool default_pose = false;
    if (area == 0) default_pose = call(rdram, ctx, game::vram::side_record_byte, 39, 0) == 0;
    else if (area == 10) default_pose = call(rdram, ctx, game::vram::event_flag_test, 70) == 0;
    else if (area == 50) default_pose = call(rdram, ctx, game::vram::event_flag_test, 328) == 0;
    const uint32_t header = slot_record(rdram, object, "player_start_pose", 0x801C86C4);
    const auto pose = [&](uint32_t reference) {
        if (header != 0) copy_reference(rdram, header + kAnimation, reference);
    };
    if (default_pose) {
        call(rdram, ctx, vram::field_camera_mode_set, 0);
        pose(kStartAnimDefaultPose);
        set_snapshot(rdram, 0x80);
        return set_state_bits(rdram, 0x40);
    }
    const uint32_t s = load_u16(rdram, gs::at(kContactSnapshot));
    if ((s & 0x100) != 0) {
        const bool high = area == 17 && load_u8(rdram, gs::at(kAreaStage)) == 19;
        call(rdram, ctx, vram::field_camera_mode_set, high ? 0 : 5);
        pose(kStartAnimContact);
        set_snapshot(rdram, 0);
        set_state_bits(rdram, 0x100);
    } else if ((s & 0x200) != 0) {
        pose(kStartAnimLedge);
        store_u16(rdram, kFile10LedgeHalf, 0);
        set_snapshot(rdram, 0);
        set_state_bits(rdram, state_bits(rdram) | 0x100);
    } else {
        call(rdram, ctx, vram::field_camera_mode_set, 0);
        pose(kStartAnimDefault);
        set_state_bits(rdram, 0x80);
    }
}

// The save block from the player object.
void player_state_save(uint8_t* rdram, vuderu_context*) {
    const uint32_t object = player(rdram, "player_state_save", 0x801C88BC);
    if (object == 0) return;
    store_u16(rdram, kSavedStateBits, static_cast<uint16_t>(state_bits(rdram)));
    if (const uint32_t header = slot_record(rdram, object, "player_state_save", 0x801C88BC))
        copy_reference(rdram, kSavedAnimation, header + kAnimation);
    store_u32(rdram, kSavedMask, load_u32(rdram, object + 0x54));
    store_u32(rdram, kSavedFlags, load_u32(rdram, object + 0x2C));
}

// The save block back on the player object.
void player_state_restore(uint8_t* rdram, vuderu_context* ctx) {
    put_player_state(rdram, ctx, "player_state_restore", 0x801C8914, load_u32(rdram, kSavedFlags),
                     load_u16(rdram, kSavedStateBits), kSavedAnimation, load_u32(rdram, kSavedMask));
}

// The player's normal-play flags, pose and collision mask.
void player_collision_reset(uint8_t* rdram, vuderu_context* ctx) {
    put_player_state(rdram, ctx, "player_collision_reset", 0x801C89D8, 0x3E0, 0x80, kStartAnimDefault,
                     load_u32(rdram, gs::at(gs::player_mask_copy)));
}

}  // namespace game::field_control
