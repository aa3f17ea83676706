#pragma once
// Forms of the shared services' families (rows in shared_routines.def).
#include <cstdint>

#include "runtime/vuderu_context.h"

namespace game {

// Actor entries reached by id (a0): a byte set from a1, a byte read (0xFF00 when
// the id has no entry), all of a set of flag bits tested.
void actor_entry_byte_set(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);
void actor_entry_byte_get(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);
void actor_entry_flags_test(uint8_t* rdram, vuderu_context* ctx, uint32_t bits);

// a0 controller number (1 or 2): the port routine at `port_routine` run for port
// 0 or 1, a1..a3 passed on; any other number answers 0.
void pak_controller_wrapper(uint8_t* rdram, vuderu_context* ctx, uint32_t port_routine);

// The pak menus' screens (text emptied, then their lines and frames).
enum class PakLayout : uint32_t { load, save, pair, copy };
void pak_layout(uint8_t* rdram, vuderu_context* ctx, PakLayout which);

// A pak list panel's cursor moved by the pad (panel 0 or 1).
void pak_list_cursor(uint8_t* rdram, vuderu_context* ctx, uint32_t panel);

// Scroll kind k (panel * 2 + direction): its start (a0 entry) and its step
// (v0 1 when ended).
void pak_scroll_start_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t kind);
void pak_scroll_step_kind(uint8_t* rdram, vuderu_context* ctx, uint32_t kind);

// The load and save menus' openers: the message started, the layout drawn,
// whether the cleared-game byte is cleared first and the controller byte set to 1.
struct PakMenuOpener {
    uint32_t message;
    uint32_t layout;
    bool clears_cleared_byte;
    bool sets_controller;
};
void pak_menu_open(uint8_t* rdram, vuderu_context* ctx, PakMenuOpener how);

// The load menu's step; the variant reads the pak on every frame of its first
// state and ends on the answer 1 without loading.
void pak_load_menu_step_form(uint8_t* rdram, vuderu_context* ctx, bool variant);

// The location byte of the saved game at the cursor row (its byte at `row_byte`)
// of `directory`, 0 for an entry without one.
void pak_entry_location_of(uint8_t* rdram, vuderu_context* ctx, uint32_t directory, uint32_t row_byte);

// A self actor: the object becomes a kind actor of its own kind (mode 2).
// First its flag word (+0x2C) is set to `flags` (or kept), its box bytes
// +0x4C..+0x4E set to 10, 18, 10 (else only +0x4D to 18), +0x3E = 5 and
// +0x4F = 1 when `marks`, `or_mask` ORed into its collision mask; then
// `create_kind_actor_default` with `side` (kOpponentByScene: 1 in scenes 10
// and 11, else 3) and the next state `next` (0 = the default).
struct SelfActor {
    static constexpr uint32_t kept = 0xFFFFFFFF, cleared = 0;
    static constexpr uint32_t kOpponentByScene = 0xFF;
    uint32_t flags;
    bool full_box;
    bool marks;
    uint32_t or_mask;
    uint32_t side;
    uint32_t next;
};
void make_self_actor(uint8_t* rdram, vuderu_context* ctx, SelfActor how);

// Scripted actors' forms. Each refuses (v0 0, or 0xFFFF for a getter) unless
// `actor_is_ready`, then:
// a command written (+0x91 = `command`; bit 1 of +0x90 set when `pending`; the
// reference at a1 copied to +0x98..+0xA0 when `reference`; a2 frames to +0x94
// when `frames`);
struct ActorCommand {
    uint32_t command;
    bool pending, reference, frames;
};
void actor_command(uint8_t* rdram, vuderu_context* ctx, ActorCommand how);
// three words set from a1..a3, read into *a1, or added as floats: the root
// part's position (state +0x04..+0x0C) or the actor's own vector (+0x40..+0x48);
enum class ActorVector : uint32_t { root, own };
enum class ActorAccess : uint32_t { set, get, add };
void actor_vector_access(uint8_t* rdram, vuderu_context* ctx, ActorVector which, ActorAccess op);
// the root part's heading (state +0x12) set, read or turned (kept in 13 bits);
void actor_heading_access(uint8_t* rdram, vuderu_context* ctx, ActorAccess op);
// a field of part a1's state record (index below the part count) set from a2
// or read.
struct ActorPartField {
    uint32_t offset, bytes;
    bool set;
};
void actor_part_access(uint8_t* rdram, vuderu_context* ctx, ActorPartField field);
// The blend command handlers: a blend toward the command's reference; once it
// is complete the command ends (v0 0), or turns into a play of the same
// reference (`then_play`, v0 always 1).
void actor_blend(uint8_t* rdram, vuderu_context* ctx, bool then_play);

// A light set's colour at `offset` (0 ambient, 8 directional) and its copy
// (offset + 4): set to a1..a3, or the copy plus the signed deltas a1..a3, kept
// in 8 bits.
void light_color_set(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);
void light_color_add(uint8_t* rdram, vuderu_context* ctx, uint32_t offset);

// The listed objects' doors (door_routines.cpp): a leaf is the root part
// (kRootLeaf) or an entry of the part table; it moves along the door (+1), back
// (-1) or up (0) by the speed, or by thirds of it (0: the whole speed).
inline constexpr uint8_t kRootLeaf = 0xFF;
struct DoorLeaf {
    uint8_t part;
    int8_t sense;
    uint8_t thirds;
};
// What phase 2 waits for: the player idle with the camera's return at count 5,
// the player idle alone, or field event code 4 with the camera's return.
enum class DoorWait : uint8_t { idle_with_return, idle, event_code_4 };
struct Door {
    DoorLeaf leaves[3];
    uint8_t count;
    DoorWait wait;
};
inline constexpr Door kSlideDoor{{{kRootLeaf, 1, 0}}, 1, DoorWait::idle_with_return};
inline constexpr Door kLiftDoor{{{kRootLeaf, 0, 0}}, 1, DoorWait::idle_with_return};
inline constexpr Door kSplitDoor{{{0, 1, 0}, {1, -1, 0}}, 2, DoorWait::idle_with_return};
inline constexpr Door kTelescopeDoor{{{0, 0, 1}, {1, 0, 2}, {2, 0, 0}}, 3, DoorWait::idle_with_return};
inline constexpr Door kSlideDoorDirect{{{kRootLeaf, 1, 0}}, 1, DoorWait::idle};
inline constexpr Door kLiftDoorByCode{{{kRootLeaf, 0, 0}}, 1, DoorWait::event_code_4};
// a0 listed object, a1 parts: one frame of the door; v0 1 while busy, 0 when done.
void door_run(uint8_t* rdram, vuderu_context* ctx, const Door& door);

}  // namespace game
