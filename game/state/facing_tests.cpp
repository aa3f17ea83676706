// Facing and proximity tests of an object against the player: horizontal
// nearness, the angle to the player, and bounded turns of the heading toward an
// angle and toward a point (8192 units a turn, 13 significant bits).
#include "game/state/object_parts.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kFacingX = 0x04, kFacingZ = 0x0C, kFacingHeading = 0x12;

uint32_t facing_atan2(uint8_t* rdram, vuderu_context* ctx, float dx, float dz) {
    ctx->f12.fl = dx;
    ctx->f14.fl = dz;
    return call(rdram, ctx, vram::angle_atan2);
}
}  // namespace

// a0 object, a1 distance (float bits): 1 when the player is strictly nearer in x/z.
void object_near_player_xz(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = root_state(rdram, arg0(ctx), GAME_REPORT_NAME(object_near_player_xz));
    const uint32_t p = player_state(rdram, GAME_REPORT_NAME(object_near_player_xz));
    if (s == 0 || p == 0) return set_v0(ctx, 0);
    const float d = std::bit_cast<float>(arg1(ctx));
    const float dx = load_f32(rdram, s + kFacingX) - load_f32(rdram, p + kFacingX);
    const float dz = load_f32(rdram, s + kFacingZ) - load_f32(rdram, p + kFacingZ);
    set_v0(ctx, d * d > dx * dx + dz * dz ? 1 : 0);
}

// a0 object: the angle from the object toward the player.
void object_angle_to_player(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = root_state(rdram, arg0(ctx), GAME_REPORT_NAME(object_angle_to_player));
    const uint32_t p = player_state(rdram, GAME_REPORT_NAME(object_angle_to_player));
    if (s == 0 || p == 0) return set_v0(ctx, 0);
    set_v0(ctx, facing_atan2(rdram, ctx, load_f32(rdram, p + kFacingX) - load_f32(rdram, s + kFacingX),
                         load_f32(rdram, p + kFacingZ) - load_f32(rdram, s + kFacingZ)));
}

// a0 object, a1 target angle, a2 step: 1 arrived (heading = target), 0 turned by the step.
void object_turn_toward_angle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = root_state(rdram, arg0(ctx), GAME_REPORT_NAME(object_turn_toward_angle));
    if (s == 0) return set_v0(ctx, 1);
    const int32_t cur = load_s16(rdram, s + kFacingHeading);
    const int32_t target = static_cast<int16_t>(arg1(ctx)), step = static_cast<int16_t>(arg2(ctx));
    const int32_t diff = cur - target;
    const int32_t u = (diff < 0 ? -diff : diff) & 0x1FFF;
    if (step >= u) {
        store_u16(rdram, s + kFacingHeading, static_cast<uint16_t>(target));
        return set_v0(ctx, 1);
    }
    const int32_t w = (target - cur) & 0x1FFF;
    store_u16(rdram, s + kFacingHeading, static_cast<uint16_t>(w < 0x1000 ? cur + step : cur - step));
    set_v0(ctx, 0);
}

// a0 object, a1 x, a2 z (float bits), a3 step, arg5 angle offset: 0 arrived,
// 1 turned by +step, 2 by -step.
void object_turn_toward_point(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = root_state(rdram, arg0(ctx), GAME_REPORT_NAME(object_turn_toward_point));
    if (s == 0) return set_v0(ctx, 0);
    const float x = std::bit_cast<float>(arg1(ctx)), z = std::bit_cast<float>(arg2(ctx));
    const int32_t step = static_cast<int16_t>(arg3(ctx));
    const int32_t offset = static_cast<int16_t>(stack_arg(rdram, ctx, 4));
    const int32_t cur = load_s16(rdram, s + kFacingHeading);
    const int32_t a = static_cast<int16_t>(facing_atan2(rdram, ctx, x - load_f32(rdram, s + kFacingX), z - load_f32(rdram, s + kFacingZ)));
    const int32_t target = (a + offset) & 0x1FFF;
    const int32_t d = target - cur;
    const bool ahead = (d & 0x1000) == 0;
    const int32_t m = ahead ? d & 0xFFF : 0x2000 - (d & 0x1FFF);
    if (static_cast<double>(step) > static_cast<double>(m)) {
        store_u16(rdram, s + kFacingHeading, static_cast<uint16_t>(target));
        return set_v0(ctx, 0);
    }
    store_u16(rdram, s + kFacingHeading, static_cast<uint16_t>((ahead ? cur + step : cur - step) & 0x1FFF));
    set_v0(ctx, ahead ? 1 : 2);
}

}  // namespace game
