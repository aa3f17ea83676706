// The field lift: rests at an end of its travel, goes empty to meet the player
// on the other half, carries the player to the other end with acceleration and
// braking while turning it toward the lift's heading, and waits until the
// player steps off its square footprint. The set-up, the ride, the wait for the
// player to step off and the empty return are shared with the sinking platform.
#include <cmath>
#include <optional>

#include "game/records/kernel_records.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/dlist.h"
#include "game/vram/field_player.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/field_player/lift.h"
#include "game/field_player/player_field.h"
#include "game/core/kind_table.h"
#include "game/support/missing.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game::field_player {

namespace {

constexpr uint32_t kPartTemplate = 0x80164F40;  // 16 bytes of the main segment's data
constexpr uint32_t kSecondPartList = 0xC017B608;
constexpr uint32_t kGatheredParts = 0x8008DA88;

// Object fields.
constexpr uint32_t kFirstPart = 0x24, kFlags = 0x2C, kKind = 0x36, kPlacement = 0x38, kShape = 0x74;
constexpr uint32_t kMiddle = 0x90, kSpeed = 0xA0, kBraking = 0xA4;
// Placement fields.
constexpr uint32_t kBottomTenths = 0x08, kTopUnits = 0x10, kSpeedParam = 0x12, kFootprint = 0x14, kModel = 0x18;
constexpr uint32_t kHeadingOffset = 0x17, kSoundType = 0x1B;

// A platform's records as its states read them.
struct Platform {
    uint32_t object, placement, state;  // state: part 0's compact state record
    PlatformEnds ends;
    float p;  // the speed parameter P
};

// The platform of a state routine, or nothing (reported once for the routine)
// while its first part, state record or placement record is missing.
std::optional<Platform> platform_of(uint8_t* rdram, uint32_t object, const char* routine, uint32_t vram) {
    if (!present_or_skip(object, routine, vram, "platform object", 0xA8)) return std::nullopt;
    const uint32_t part = load_u32(rdram, object + kFirstPart);
    if (!present_or_skip(part, routine, vram, "first part", 0x34)) return std::nullopt;
    const uint32_t state = load_u32(rdram, part + 0x30);
    if (!present_or_skip(state, routine, vram, "first part state", 0x50)) return std::nullopt;
    const uint32_t placement = load_u32(rdram, object + kPlacement);
    if (!present_or_skip(placement, routine, vram, "placement record", 0x1C)) return std::nullopt;
    return Platform{object, placement, state, platform_ends(rdram, placement),
                    static_cast<float>(load_u16(rdram, placement + kSpeedParam))};
}

uint32_t occupancy_bits(uint8_t* rdram, uint32_t placement) { return load_u32(rdram, placement + kFootprint) >> 28; }
bool has_second_part(uint8_t* rdram, uint32_t placement) { return ((load_u32(rdram, placement + kModel) >> 8) & 0xFF) != 0; }

// The player's root state record (0 reported when missing) and its height.
uint32_t player_root(uint8_t* rdram, const char* routine, uint32_t vram) { return player_root_state(rdram, routine, vram); }

void install(uint8_t* rdram, vuderu_context* ctx, uint32_t object, uint32_t state) {
    call(rdram, ctx, game::vram::object_set_state, object, state);
}

// The speed profile: accelerate by P/1000 up to P/20, taking the braking
// distance (travel so far less one step) on reaching it; brake by P/1000 down
// to P/100 once the remaining travel is below that distance.
void speed_step(uint8_t* rdram, const Platform& f, bool up, float y) {
    float speed = load_f32(rdram, f.object + kSpeed);
    const float cruise = f.p / 20.0f, step = f.p / 1000.0f, slowest = f.p / 100.0f;
    const double done = up ? static_cast<double>(y) - f.ends.bottom : f.ends.top - static_cast<double>(y);
    const double left = up ? f.ends.top - static_cast<double>(y) : static_cast<double>(y) - f.ends.bottom;
    const float braking = load_f32(rdram, f.object + kBraking);
    if (braking == 0.0f) {
        if (speed < cruise) {
            speed += step;
        } else {
            speed = cruise;
            store_f32(rdram, f.object + kBraking, static_cast<float>(done - static_cast<double>(cruise)));
        }
    } else if (left < static_cast<double>(braking) && speed > slowest) {
        speed -= step;
    }
    store_f32(rdram, f.object + kSpeed, speed);
}

// `object_move_toward` to part 0's x and z at `height` with `speed`: nonzero
// while on the way.
uint32_t move_toward(uint8_t* rdram, vuderu_context* ctx, const Platform& f, float height, float speed) {
    return call_args(rdram, ctx, game::vram::object_move_toward_point,
                     {f.object, load_u32(rdram, f.state + 4), f32_bits(height), load_u32(rdram, f.state + 12), f32_bits(speed)});
}

// The player turned 64 units a frame toward the platform's heading less the
// placement's offset; within 47 either way it snaps.
void turn_player(uint8_t* rdram, const Platform& f, uint32_t player) {
    const int16_t target = static_cast<int16_t>(load_s16(rdram, f.state + 0x12) - 256 * load_u8(rdram, f.placement + kHeadingOffset));
    const int16_t yaw = load_s16(rdram, player + root::heading);
    const uint32_t d = static_cast<uint32_t>(target - yaw) & 0x1FFF;
    if (d < 48 || d > 8144) {
        store_u16(rdram, player + root::heading, static_cast<uint16_t>(target));
        store_u8(rdram, platform::kTurning, 0);
        return;
    }
    const int32_t turned = d < 4096 ? yaw + 64 : yaw - 64;
    store_u16(rdram, player + root::heading, static_cast<uint16_t>(turned & 0x1FFF));
    store_u8(rdram, platform::kTurning, 1);
}

void set_second_part_height(uint8_t* rdram, uint32_t parts, float y, uint32_t routine) {
    const uint32_t part = load_u32(rdram, parts + 4);
    if (!present_or_skip(part, "platform second part", routine, "gathered part 1", 0x34)) return;
    const uint32_t state = load_u32(rdram, part + 0x30);
    if (present_or_skip(state, "platform second part", routine, "part 1 state", 0x50)) store_f32(rdram, state + 8, y);
}

// The start sound of a ride: type byte `first` gives 375, `second` 376, any other 506.
void ride_start(uint8_t* rdram, vuderu_context* ctx, const Platform& f, uint8_t first, uint8_t second, uint32_t ride) {
    const uint8_t type = load_u8(rdram, f.placement + kSoundType);
    call(rdram, ctx, game::vram::sound_play, type == first ? 375u : type == second ? 376u : 506u);
    call(rdram, ctx, game::vram::rumble_start, 0, 7, 6);
    install(rdram, ctx, f.object, ride);
}

}  // namespace

PlatformEnds platform_ends(uint8_t* rdram, uint32_t placement) {
    const float tenths = static_cast<float>(load_s16(rdram, placement + kBottomTenths));
    return {static_cast<double>(tenths) / 10.0 + 0.5, static_cast<double>(load_s16(rdram, placement + kTopUnits)) + 0.5};
}

float platform_height(uint8_t* rdram, uint32_t object) {
    const uint32_t part = load_u32(rdram, object + kFirstPart);
    if (!in_rdram(part, 0x34) || !in_rdram(load_u32(rdram, part + 0x30), 0x50)) return NAN;
    return load_f32(rdram, load_u32(rdram, part + 0x30) + 8);
}

void clear_occupancy(uint8_t* rdram, uint32_t placement) {
    store_u8(rdram, platform::kOccupancy,
             static_cast<uint8_t>(load_u8(rdram, platform::kOccupancy) & ~occupancy_bits(rdram, placement)));
}

bool platform_setup(uint8_t* rdram, vuderu_context* ctx, bool lift, const char* name, uint32_t routine) {
    const uint32_t object = arg0(ctx);
    if (load_u32(rdram, at::player_root) == 0) return false;  // no player yet: next frame
    const uint32_t placement = load_u32(rdram, object + kPlacement);
    if (!present_or_skip(placement, name, routine, "placement record", 0x1C)) return false;
    call(rdram, ctx, game::vram::part_create, object, kPartTemplate);
    call(rdram, ctx, game::vram::object_gather_parts, object);
    store_u32(rdram, object + kFlags, load_u32(rdram, object + kFlags) | 0xC20);
    call(rdram, ctx, game::vram::place_part_from_spawn_record, object, 0);
    const PlatformEnds e = platform_ends(rdram, placement);
    const int16_t inner = static_cast<int16_t>(mips::trunc_w((e.top - e.bottom) * 0.5));
    const int16_t middle = static_cast<int16_t>(mips::trunc_w(std::fabs(static_cast<double>(inner)) + e.bottom));
    store_u16(rdram, object + kMiddle, static_cast<uint16_t>(middle));
    store_f32(rdram, object + kSpeed, 0.0f);
    store_f32(rdram, object + kBraking, 0.0f);
    const auto f = platform_of(rdram, object, name, routine);
    if (!f) return false;
    const uint32_t root = player_root(rdram, name, routine);
    const bool top = !lift || (root != 0 && static_cast<float>(middle) < load_f32(rdram, root + root::y));
    store_f32(rdram, f->state + 8, static_cast<float>(top ? e.top : e.bottom));
    const uint32_t model = load_u32(rdram, placement + kModel);
    const uint32_t kind = model >> 20, entry = (model >> 16) & 0xF;
    call(rdram, ctx, game::vram::set_part_animation, object, 0, kind, entry);
    // The collision shape: entry E + 1 of the kind's assets, in the kind's file A.
    const uint32_t own = load_u16(rdram, object + kKind);
    const uint32_t record = kinds::record(rdram, own);
    if (present_or_skip(record, name, routine, "kind record", 8) && present_or_skip(load_u32(rdram, record), name, routine, "kind files", 2) &&
        present_or_skip(load_u32(rdram, record + 4), name, routine, "kind entries", 4 * (entry + 2)))
        store_u32(rdram, object + kShape,
                  call(rdram, ctx, game::vram::resource_resolve, kinds::file_a(rdram, own), kinds::entry(rdram, own, entry + 1)));
    const uint32_t part0 = load_u32(rdram, object + kFirstPart);
    call(rdram, ctx, game::vram::part_set_priority, part0, 0x80000C00);
    store_u32(rdram, f->state + 0x24, 19);
    store_u32(rdram, f->state + 0x30, call(rdram, ctx, game::vram::part_mode_display_list, part0));
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, f->state + 0x4C + i, load_u8(rdram, platform::kColour + i));
    if (!lift || !has_second_part(rdram, placement)) return true;
    StackFrame frame(ctx, 16);
    for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, frame.addr(i), load_u32(rdram, kPartTemplate + i));
    store_u32(rdram, frame.addr(4), 0x80000400);
    call(rdram, ctx, game::vram::part_create, object, frame.addr());
    call(rdram, ctx, game::vram::object_gather_parts, object);
    call(rdram, ctx, game::vram::place_part_from_spawn_record, object, 1);
    const uint32_t part1 = load_u32(rdram, kGatheredParts + 4);
    if (!present_or_skip(part1, name, routine, "second part", 0x34)) return true;
    const uint32_t state1 = load_u32(rdram, part1 + 0x30);
    if (!present_or_skip(state1, name, routine, "second part state", 0x50)) return true;
    store_f32(rdram, state1 + 8, load_f32(rdram, f->state + 8));
    store_u32(rdram, state1 + 0x24, load_u32(rdram, state1 + 0x24) | 0x100);
    store_u32(rdram, state1 + 0x30, kSecondPartList);
    const uint8_t colour[] = {255, 255, 255, 64};
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, state1 + 0x48 + i, colour[i]);
    call(rdram, ctx, game::vram::set_part_animation, object, 1, kind, entry + 2);
    return true;
}

void platform_ride(uint8_t* rdram, vuderu_context* ctx, Site at, Ride ride) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const auto f = platform_of(rdram, object, "platform ride", at.vram);
    if (!f) return;
    const uint32_t player = ride.carries ? player_root(rdram, "platform ride", at.vram) : 0;
    if (ride.carries && player == 0) return;
    speed_step(rdram, *f, ride.up, load_f32(rdram, f->state + 8));
    const float speed = load_f32(rdram, f->object + kSpeed);
    const float end = static_cast<float>(ride.up ? f->ends.top : f->ends.bottom);
    if (move_toward(rdram, ctx, *f, end, speed) != 0) {
        if (ride.carries) {
            const float y = load_f32(rdram, f->state + 8);
            store_f32(rdram, player + root::y, (ride.up ? y + speed : y - speed) + 1.0f);
        }
    } else {
        store_f32(rdram, f->state + 8, end);
        install(rdram, ctx, object, ride.arrival);
        if (ride.carries) store_f32(rdram, player + root::y, load_f32(rdram, f->state + 8) + 1.0f);
    }
    if (ride.carries) turn_player(rdram, *f, player);
    if (ride.second_part != 0 && has_second_part(rdram, f->placement))
        set_second_part_height(rdram, parts, load_f32(rdram, f->state + 8) - (ride.second_part == 2 ? 2.0f : 0.0f), at.vram);
    if (ride.carries) call(rdram, ctx, vram::player_link_height_sync);
}

void lift_return(uint8_t* rdram, vuderu_context* ctx, Site at, bool up) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    const auto f = platform_of(rdram, object, up ? "lift_return_up" : "lift_return_down", at.vram);
    if (!f) return;
    const float end = static_cast<float>(up ? f->ends.top : f->ends.bottom);
    if (move_toward(rdram, ctx, *f, end, f->p) == 0) {
        store_f32(rdram, f->state + 8, end);
        install(rdram, ctx, object, vram::lift_wait);
    }
    if (has_second_part(rdram, f->placement)) set_second_part_height(rdram, parts, load_f32(rdram, f->state + 8), at.vram);
}

void platform_occupied(uint8_t* rdram, vuderu_context* ctx, Site at, uint32_t next) {
    const uint32_t object = arg0(ctx);
    store_u32(rdram, platform::kStandingOn, 0);
    const auto f = platform_of(rdram, object, "platform occupied", at.vram);
    const uint32_t player = f ? player_root(rdram, "platform occupied", at.vram) : 0;
    if (player == 0) return;
    const float h = 5.0f * static_cast<float>((load_u32(rdram, f->placement + kFootprint) >> 16) & 0xFFF);
    const float x = load_f32(rdram, f->state + 4), z = load_f32(rdram, f->state + 12);
    const float px = load_f32(rdram, player + root::x), pz = load_f32(rdram, player + root::z);
    if (px > x - h && px < x + h && pz > z - h && pz < z + h) {
        store_u8(rdram, platform::kOccupancy,
                 static_cast<uint8_t>(load_u8(rdram, platform::kOccupancy) | occupancy_bits(rdram, f->placement)));
        return;
    }
    store_f32(rdram, object + kSpeed, 0.0f);
    store_f32(rdram, object + kBraking, 0.0f);
    install(rdram, ctx, object, next);
}

namespace actions {

// The lift's set-up, then `lift_wait`; nothing while the player has no root part.
void lift_init(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    if (platform_setup(rdram, ctx, true, "lift_init", vram::lift_init)) install(rdram, ctx, object, vram::lift_wait);
}

// Resting at an end: at the bottom it goes up empty when the player is above
// the middle, or carries the player up when the player stands on it; at the top
// the same downward. The ends are exact comparisons in double precision.
void lift_wait(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const auto f = platform_of(rdram, object, "lift_wait", vram::lift_wait);
    if (!f) return;
    clear_occupancy(rdram, f->placement);
    const uint32_t root = player_root(rdram, "lift_wait", vram::lift_wait);
    if (root == 0) return;
    const double y = load_f32(rdram, f->state + 8);
    const float middle = static_cast<float>(load_s16(rdram, object + kMiddle)), player_y = load_f32(rdram, root + root::y);
    const bool standing = load_u32(rdram, platform::kStandingOn) == object;
    if (y == f->ends.bottom) {
        if (middle < player_y) install(rdram, ctx, object, vram::lift_return_up);
        else if (standing) ride_start(rdram, ctx, *f, 2, 1, vram::lift_ride_up);
    } else if (y == f->ends.top) {
        if (middle > player_y) install(rdram, ctx, object, vram::lift_return_down);
        else if (standing) ride_start(rdram, ctx, *f, 1, 2, vram::lift_ride_down);
    }
}

// Arrival: sound 508, a rumble, then the wait for the player to step off.
void lift_arrive(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    call(rdram, ctx, game::vram::sound_play, 508);
    call(rdram, ctx, game::vram::rumble_start, 0, 7, 6);
    install(rdram, ctx, object, vram::lift_occupied);
}

// The object linked to the player (player object +0x64), when there is one,
// kept at the player's height.
void player_link_height_sync(uint8_t* rdram, vuderu_context*) {
    const uint32_t player = load_u32(rdram, at::player);
    if (!in_rdram(player, 0x68)) return;
    const uint32_t linked = load_u32(rdram, player + 0x64);
    if (linked == 0) return;
    const uint32_t root = player_root(rdram, "player_link_height_sync", vram::player_link_height_sync);
    if (root == 0 || !present_or_skip(linked, "player_link_height_sync", vram::player_link_height_sync, "linked object", 0x28))
        return;
    const uint32_t part = load_u32(rdram, linked + kFirstPart);
    if (!present_or_skip(part, "player_link_height_sync", vram::player_link_height_sync, "linked part", 0x34)) return;
    const uint32_t state = load_u32(rdram, part + 0x30);
    if (present_or_skip(state, "player_link_height_sync", vram::player_link_height_sync, "linked part state", 0x0C))
        store_f32(rdram, state + 8, load_f32(rdram, root + root::y));
}

}  // namespace actions

}  // namespace game::field_player
