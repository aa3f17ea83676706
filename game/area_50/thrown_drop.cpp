// The drop object: its red marker laid on the slot's target, a wait of nine
// frames, then its body at the second actor's point 6 flying to the marker
// with a trail, knocking back a player it passes and asking the beast for a
// rage when it passes near it.
#include "game/area_50/arena_globals.h"
#include "game/area_50/thrown.h"
#include "game/area_modules/actor_steps.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"

namespace game::area_50 {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;
namespace ac = am::actor;
namespace th = thrown;

namespace thrown {
// Gathering the thrower's parts replaces the gathered list the caller is using for its own object,
// so the list is gathered again for o before returning. With no second actor it returns false
// before any gather, and p keeps what the caller put in it.
bool thrower_point(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const char* name, uint32_t at, float (&p)[3]) {
    const uint32_t thrower = load_u32(rdram, arena::second_actor);
    if (thrower == 0) return false;
    call(rdram, ctx, gv::object_gather_parts, thrower);
    const bool ok = ac::model_point(rdram, ctx, thrower, 6, name, at, p);
    // Done whether or not the point was found, since callers go on to dress o's parts and look
    // them up in this list.
    call(rdram, ctx, gv::object_gather_parts, o);
    return ok;
}

// Dresses part 0 as the flying body at p, marks the slot with 1 and prepares the counters for
// trail_step. The scale is one float in game memory, used for all three axes.
void leave_thrower(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t parts, uint32_t scale_at, bool clear_3a,
                   const float (&p)[3], const char* name, uint32_t at) {
    const float s = load_f32(rdram, scale_at);
    Dress body{.kind = 3, .entry = 4, .asset = 6, .clear_3a = clear_3a, .render = 0x60300, .list = kListA,
               .priority = 0x80000600, .has_scale = true, .scale = {s, s, s}, .has_colour = true,
               .colour = {255, 255, 255, 255}, .has_colour2 = true, .colour2 = {255, 0, 0}, .has_position = true,
               .position = {p[0], p[1], p[2]}};
    dress(rdram, ctx, o, parts, 0, body, name, at);
    set_slot(rdram, o, 1, name, at);
    // From here kTimer is no longer a countdown: trail_step reads it as the index of the next part
    // to lay, and 2 is the first trail part.
    store_u16(rdram, o + kTimer, 2);
    // An even count makes the first trail_step lay a piece at once.
    store_u16(rdram, o + kFrames, 0);
}
}  // namespace thrown

namespace {
constexpr uint32_t kDropMarkerScale = 0x8025C5E0, kDropBodyScale = 0x8025C5E4;
}  // namespace

void file18_drop_setup(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_drop_setup";
    const uint32_t o = arg0(ctx), parts = am::kGatheredParts, at = vram::file18_drop_setup;
    th::take_serial(rdram, o);
    call(rdram, ctx, gv::object_set_freezable, o);
    // When parts run out, the object is destroyed and its slot byte goes back to 0, so the slot
    // does not stay taken by an object that never flew.
    if (!th::build_parts(rdram, ctx, o)) return th::destroy_freeing_slot(rdram, ctx, o, kName, at);
    call(rdram, ctx, gv::object_gather_parts, o);
    // The slot's target (none read from a slot index beyond the eight).
    const uint16_t k = load_u16(rdram, o + th::kSlot);
    const uint32_t slot = arena::drop_slot(k);
    const float s = load_f32(rdram, kDropMarkerScale);
    // The slot holds whole numbers, which are read as signed words and then turned into floats.
    const auto at_slot = [&](uint32_t off) {
        return k < arena::kDropSlots ? static_cast<float>(static_cast<int32_t>(load_u32(rdram, slot + off))) : 0.0f;
    };
    th::Dress marker{.kind = 3, .entry = 2, .asset = 0, .render = 0x100, .list = th::kMarkerList,
                     .priority = 0x80000A00, .has_scale = true, .scale = {s, s, s}, .has_colour = true,
                     .colour = {255, 0, 0, 255}, .has_position = true,
                     .position = {at_slot(4), at_slot(8), at_slot(12)}, .has_angles = true,
                     .angles = {6144, static_cast<int16_t>(k < arena::kDropSlots ? load_u32(rdram, slot + 0x10) : 0), 0}};
    // dress writes all three angles together, so the part's present third angle is read first and
    // handed back unchanged.
    if (const uint32_t c = am::module_compact(rdram, o, parts, 1, kName, at)) marker.angles[2] = load_s16(rdram, c + 0x14);
    th::dress(rdram, ctx, o, parts, 1, marker, kName, at);
    call(rdram, ctx, vram::file18_sound_index_assign, o);
    // Eight calls of file18_drop_wait count this down from 8 to 0, and the ninth finds 0 and
    // launches.
    store_u16(rdram, o + th::kTimer, 8);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_drop_wait);
}

void file18_drop_wait(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_drop_wait";
    const uint32_t o = arg0(ctx), parts = arg1(ctx), at = vram::file18_drop_wait;
    const uint16_t n = load_u16(rdram, o + th::kTimer);
    if (n != 0) return store_u16(rdram, o + th::kTimer, static_cast<uint16_t>(n - 1));
    ac::set_flags(rdram, o, 0x20);
    float p[3] = {};
    // Without a thrower point the body starts at the marker, part 1. With no thrower and no marker
    // state either, p stays at the origin.
    if (!th::thrower_point(rdram, ctx, o, kName, at, p))
        if (const uint32_t c = am::module_compact(rdram, o, parts, 1, kName, at))
            for (uint32_t i = 0; i < 3; ++i) p[i] = load_f32(rdram, c + am::compact::x + 4 * i);
    th::leave_thrower(rdram, ctx, o, parts, kDropBodyScale, false, p, kName, at);
    call(rdram, ctx, vram::file18_launch_sound_play, o);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_drop_flight);
}

void file18_drop_flight(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "file18_drop_flight";
    const uint32_t o = arg0(ctx), parts = arg1(ctx), at = vram::file18_drop_flight;
    call(rdram, ctx, vram::file18_launch_sound_follow, o);
    th::colour_cycle(rdram, o, parts, kName, at);
    const uint32_t body = am::module_compact(rdram, o, parts, 0, kName, at);
    // The limits are squared distances: 100 is a radius of 10 units for the player, and 400 in the
    // next call is 20 units for the beast.
    th::knock_back_within(rdram, ctx, o, parts, body, 100.0f, kName, at);
    th::ask_rage_within(rdram, body, 400.0f, kName, at);
    // A true result means the body is still under way. False means it has arrived or has no marker
    // to fly to, and both lead on to the landing.
    if (th::move_to_part1(rdram, ctx, o, parts, 8.0f, kName, at)) return th::trail_step(rdram, ctx, o, parts, kName, at);
    th::set_slot(rdram, o, 2, kName, at);
    call(rdram, ctx, gv::object_set_state, o, vram::file18_drop_land);
}

}  // namespace game::area_50
