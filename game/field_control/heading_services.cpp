// Field objects facing a point, a heading or the player, and the player's
// horizontal distance from them.
#include "game/field_control/field_records.h"
#include "game/vram/field_control.h"

namespace game::field_control {

namespace {
int16_t low_half(uint32_t word) { return static_cast<int16_t>(word); }
}  // namespace

// a0 object, a1/a2 point x and z (bits), a3 largest turn: v0 0 facing it now,
// 1 turned up, 2 turned down.
void object_turn_toward(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = object_record(rdram, arg0(ctx), "object_turn_toward", vram::object_turn_toward);
    if (s == 0) return set_v0(ctx, 0);
    const int32_t turn = low_half(arg3(ctx));
    const Vec at = record_position(rdram, s);
    const int32_t d = static_cast<int32_t>(camera::atan2_of(rdram, ctx, camera::from_bits(arg1(ctx)) - at[0],
                                                            camera::from_bits(arg2(ctx)) - at[2]));
    const int32_t heading = load_s16(rdram, s + 0x12);
    int32_t diff = (d - heading) & 0x1FFF;
    if ((diff & 0x1000) != 0) diff -= 0x2000;
    const int32_t remaining = diff < 0 ? -diff : diff;
    if (turn > remaining) {
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(d));
        return set_v0(ctx, 0);
    }
    store_u16(rdram, s + 0x12, static_cast<uint16_t>((diff < 0 ? heading - turn : heading + turn) & 0x1FFF));
    set_v0(ctx, diff < 0 ? 2 : 1);
}

// a0 object, a1 target heading, a2 largest turn: v0 1 once the heading is the
// target, else 0. The plain difference decides; the sum is stored unmasked.
void object_turn_to_angle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = object_record(rdram, arg0(ctx), "object_turn_to_angle", vram::object_turn_to_angle);
    if (s == 0) return set_v0(ctx, 0);
    const int32_t target = low_half(arg1(ctx)), turn = low_half(arg2(ctx));
    const int32_t heading = load_s16(rdram, s + 0x12);
    const int32_t remaining = target - heading < 0 ? heading - target : target - heading;
    if (remaining <= turn) {
        store_u16(rdram, s + 0x12, static_cast<uint16_t>(target));
        return set_v0(ctx, 1);
    }
    store_u16(rdram, s + 0x12, static_cast<uint16_t>(target - heading >= 0x1000 ? heading - turn : heading + turn));
    set_v0(ctx, 0);
}

namespace {
// The object's and the player's positions, or false after one report.
bool object_and_player(uint8_t* rdram, uint32_t object, const char* name, uint32_t vram, Vec& at, Vec& player) {
    const uint32_t s = object_record(rdram, object, name, vram);
    const uint32_t p = s != 0 ? player_root_record(rdram, name, vram) : 0;
    if (p == 0) return false;
    at = record_position(rdram, s);
    player = record_position(rdram, p);
    return true;
}
}  // namespace

// a0 object: v0 the direction from it to the player, 0..0x1FFF.
void object_angle_to_player(uint8_t* rdram, vuderu_context* ctx) {
    Vec at, player;
    if (!object_and_player(rdram, arg0(ctx), "object_angle_to_player", vram::object_angle_to_player, at, player)) return set_v0(ctx, 0);
    set_v0(ctx, camera::atan2_of(rdram, ctx, player[0] - at[0], player[2] - at[2]));
}

// a0 object, a1 radius (bits): v0 1 when the player is horizontally nearer.
void object_within_player_radius(uint8_t* rdram, vuderu_context* ctx) {
    Vec at, player;
    if (!object_and_player(rdram, arg0(ctx), "object_within_player_radius", vram::object_within_player_radius, at, player))
        return set_v0(ctx, 0);
    const double dx = static_cast<double>(at[0]) - player[0], dz = static_cast<double>(at[2]) - player[2];
    const double r = camera::from_bits(arg1(ctx));
    set_v0(ctx, dx * dx + dz * dz < r * r ? 1 : 0);
}

}  // namespace game::field_control
