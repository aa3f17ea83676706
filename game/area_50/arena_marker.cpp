// The arena's flat marker: built from kind 976's entry once its files are in,
// shown while the enable word is set, walking toward the player inside the
// room and publishing its position and heading for the second actor.
#include "game/area_50/arena_globals.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;

namespace {
// Runs the marker as a chain of states, each installing the next: set-up, build, wait for the
// enable word, then follow, which stays installed. Set-up and the wait simply return until their
// condition holds, so they are tried again from the top. The marker reads the second actor's
// pointer and the enable word from the arena globals and writes its own place back there.
constexpr uint16_t kMarkerKind = 976;
constexpr uint32_t kSize = 0x8025C5DC, kDrawList = 0xC017B6C0;
constexpr uint32_t kVelocityX = 0x40, kVelocityZ = 0x48;
constexpr float kBound = 390.0f;

uint32_t marker_part(uint8_t* rdram, uint32_t o, const char* name, uint32_t at) {
    return am::module_part(rdram, o, am::kGatheredParts, 0, name, at);
}
void show(uint8_t* rdram, uint32_t part, bool shown) {
    if (part != 0) store_u8(rdram, part + kernel::part::visible, shown ? 1 : 0);
}
// Holds one coordinate inside the room: 400.0 gives 390.0, -391.5 gives -390.0 and 12.0 comes back
// unchanged.
float clamp(float v) { return v <= -kBound ? -kBound : v >= kBound ? kBound : v; }
}  // namespace

// Waits for the second actor, whose kind halfword the marker's files are
// asked with (the game reads it without looking).
void file18_marker_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, arena::marker_object, o);
    call(rdram, ctx, gv::object_set_freezable, o);
    const uint32_t second = load_u32(rdram, arena::second_actor);
    if (second == 0) return;
    if (call(rdram, ctx, gv::load_object_kind, o, gv::kind_release_routine, load_u16(rdram, second + 0x72), kMarkerKind) != 0)
        ac::install(rdram, ctx, o, vram::file18_marker_build);
}

void file18_marker_build(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_marker_build";
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::part_create_b, o, am::kPartTemplate);
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, 0, 3, 2);
    // The part can be looked up only after the creation and gathering above. With no part, c stays
    // 0 and the record writes are skipped, but the state still moves on.
    const uint32_t part = marker_part(rdram, o, kName, vram::file18_marker_build);
    const uint32_t c = part != 0 ? load_u32(rdram, part + kernel::part::compact) : 0;
    if (c != 0) {
        call(rdram, ctx, gv::kind_entry_address, o, c + 0x40, kMarkerKind, 0);
        store_u32(rdram, c + 0x24, 256);
        store_u32(rdram, c + 0x30, kDrawList);
        call(rdram, ctx, gv::part_set_priority, part, 0x80000A00);
        // One module word is copied bit for bit into three fields, which keeps them equal; no
        // float conversion takes place.
        for (uint32_t off : {0x18u, 0x1Cu, 0x20u}) store_u32(rdram, c + off, load_u32(rdram, kSize));
        store_u16(rdram, c + 0x10, 6144);
        for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, c + 0x48 + i, 255);
    }
    ac::set_flags(rdram, o, 0x20);
    ac::install(rdram, ctx, o, vram::file18_marker_wait_show);
}

void file18_marker_wait_show(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_marker_wait_show";
    const uint32_t o = arg0(ctx);
    if (load_u32(rdram, arena::marker_enable) == 0) return;
    // Without a second actor the marker is neither shown nor placed here, yet the follow state is
    // installed all the same.
    if (load_u32(rdram, arena::second_actor) != 0) {
        const uint32_t part = marker_part(rdram, o, kName, vram::file18_marker_wait_show);
        show(rdram, part, true);
        if (part != 0) {
            const uint32_t c = load_u32(rdram, part + kernel::part::compact);
            store_f32(rdram, c + am::compact::x, 0.0f);
            store_f32(rdram, c + am::compact::y, 200.0f);
            store_f32(rdram, c + am::compact::z, 0.0f);
        }
    }
    ac::install(rdram, ctx, o, vram::file18_marker_follow);
}

// A new turn and speed only beyond 20.0, stopped within 5.0; x and z kept in
// -390..390.
void file18_marker_follow(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_marker_follow";
    const uint32_t o = arg0(ctx);
    const uint32_t part = marker_part(rdram, o, kName, vram::file18_marker_follow);
    if (load_u32(rdram, arena::second_actor) != 0 && part != 0) {
        const uint32_t c = load_u32(rdram, part + kernel::part::compact);
        // The two distances leave a band where nothing changes. At 25.0 the marker turns and gets
        // speed 3.0, at 12.0 it keeps its last velocity, at 4.0 it stops. Once stopped it stays so
        // until the player is beyond 20.0, which avoids starting and stopping at one edge.
        if (!ac::near_player(rdram, ctx, o, 20.0f)) {
            const ac::Pos p = ac::pos(rdram, am::player_root_state(rdram, kName, vram::file18_marker_follow));
            call(rdram, ctx, gv::object_face_point, o, f32_bits(p.x), f32_bits(p.z), 256);
            call(rdram, ctx, gv::object_velocity_from_heading, o, f32_bits(3.0f));
        }
        if (ac::near_player(rdram, ctx, o, 5.0f)) {
            store_f32(rdram, o + kVelocityX, 0.0f);
            store_f32(rdram, o + kVelocityZ, 0.0f);
        }
        // Clamping comes before publishing, so the x and z copied below are within the bounds. It
        // corrects the position only and leaves the velocity as it was.
        store_f32(rdram, c + am::compact::x, clamp(load_f32(rdram, c + am::compact::x)));
        store_f32(rdram, c + am::compact::z, clamp(load_f32(rdram, c + am::compact::z)));
        for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, arena::marker_position + 4 * i, load_f32(rdram, c + 4 + 4 * i));
        // The heading is read as signed before it becomes a float: halfword 0xF800 is published as
        // -2048.0.
        store_f32(rdram, arena::marker_position + 12, static_cast<float>(load_s16(rdram, c + am::compact::heading)));
    }
    // Stands outside the block above so that the enable word still rules visibility when the
    // second actor is gone. Clearing the word hides the marker but does not stop its movement or
    // publishing.
    show(rdram, part, load_u32(rdram, arena::marker_enable) != 0);
}

}  // namespace game::area_50
