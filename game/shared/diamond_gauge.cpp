// The diamond gauge: the displayed value eased toward the real one, the
// gauge's colour by its fraction of a turn with the low-gauge alarm, and the
// diamond sector's outline by moving four vertices of its vertex array.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/shared/panel_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kGaugeValues = 0x801BEC60;
constexpr uint32_t kAlarmOn = 0x801819E0, kAlarmMuted = 0x801819E4;
constexpr uint32_t kVertices0 = 0x801817A0, kVertices1 = 0x80181900;
constexpr uint32_t kQuadrantVertex = 0x80181A94, kQuadrantCorner = 0x80181A98;
constexpr uint32_t kSoundAlarm = 1404, kSoundAlarmOff = 1608;
constexpr int32_t kRadius = 42;

int16_t s16(int32_t v) { return static_cast<int16_t>(v); }
}  // namespace

// a0 record (s16 +2 the real value), a1 gauge: f0 the eased displayed value.
void ease_gauge_value(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t at = kGaugeValues + 4 * (arg1(ctx) & 0xFF);
    const float real = static_cast<float>(load_s16(rdram, arg0(ctx) + 2));
    const float g = load_f32(rdram, at);
    const float eased = g + (real - g) / 8.0f;
    store_f32(rdram, at, eased);
    set_f0(ctx, eased);
}

void mute_gauge_alarm(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::sound_play_twin, kSoundAlarmOff);
    store_u8(rdram, kAlarmMuted, 1);
}

// a0 1 starts the alarm, 0 stops it: only in scenes 4 and 5 during an encounter.
void update_gauge_alarm(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t mode = arg0(ctx) & 0xFF;
    if (load_u8(rdram, kAlarmMuted) == 1) return;
    const uint16_t scene = load_u16(rdram, gs::at(gs::scene_id));
    if (scene != 4 && scene != 5) return;
    if (call(rdram, ctx, vram::get_encounter_flag) != 1) return;
    if (mode == 0 && load_u8(rdram, kAlarmOn) == 1) {
        call(rdram, ctx, vram::sound_play_twin, kSoundAlarmOff);
        store_u8(rdram, kAlarmOn, 0);
    } else if (mode == 1 && load_u8(rdram, kAlarmOn) == 0) {
        call(rdram, ctx, vram::sound_play_twin, kSoundAlarm);
        store_u8(rdram, kAlarmOn, 1);
    }
}

// a0 fraction angle (s16), a1 gauge part (kind 12): colour 28, 5 or 3 by the
// quarter, the alarm driven below a quarter, the second colour half the first.
void set_part_color_with_shade(uint8_t* rdram, vuderu_context* ctx) {
    const int16_t angle = static_cast<int16_t>(arg0(ctx));
    const uint32_t part = arg1(ctx);
    if (angle >= 2048) {
        call(rdram, ctx, vram::set_part_color1, part, 28);
    } else if (angle >= 1024) {
        call(rdram, ctx, vram::update_gauge_alarm, 0);
        call(rdram, ctx, vram::set_part_color1, part, 5);
    } else if (angle >= 0) {
        call(rdram, ctx, vram::update_gauge_alarm, 1);
        call(rdram, ctx, vram::set_part_color1, part, 3);
    }
    const uint32_t c = load_u32(rdram, part + panel::kPartCompact);
    for (uint32_t i = 0; i < 3; ++i)
        store_u8(rdram, c + panel::compact::k12_color2 + i,
                 static_cast<uint8_t>(load_u8(rdram, c + panel::compact::k12_color1 + i) >> 1));
}

// a0 fraction angle (0..8192), a1 gauge (signed byte 0: the first array).
void shape_gauge_diamond(uint8_t* rdram, vuderu_context* ctx) {
    int16_t r = s16(8192 - static_cast<int16_t>(arg0(ctx)));
    const uint32_t array = static_cast<int8_t>(arg1(ctx)) == 0 ? kVertices0 : kVertices1;
    for (uint32_t q = 0; q < 4; ++q) {
        const uint32_t v = array + 16 * load_u8(rdram, kQuadrantVertex + q);
        if (r >= 2048) {
            store_u16(rdram, v + 0, static_cast<uint16_t>(load_s8(rdram, kQuadrantCorner + 2 * q) * kRadius));
            store_u16(rdram, v + 2, static_cast<uint16_t>(load_s8(rdram, kQuadrantCorner + 2 * q + 1) * kRadius));
            r = s16(r - 2048);
            continue;
        }
        const int32_t theta = r < 0 ? -1 : r;
        const float s = (call(rdram, ctx, vram::angle_sin, static_cast<uint32_t>(theta)), ctx->f0.fl);
        const float c = (call(rdram, ctx, vram::angle_cos, static_cast<uint32_t>(theta)), ctx->f0.fl);
        const int32_t next = r - 2048;
        const float tn = s / c;
        const float vv = 42.0f / (1.0f + tn);
        const float u = tn * vv;
        const auto w = [](float x) { return static_cast<uint16_t>(mips::trunc_w(x * 32.0f / 42.0f * 64.0f)); };
        const int32_t tu = mips::trunc_w(u), tv = mips::trunc_w(vv);
        int32_t x = 0, y = 0;
        float st = 0;
        switch (q) {
            case 0: x = tu, y = tv, st = vv; break;
            case 1: x = tv, y = tv - 42, st = u; break;
            case 2: x = tv - 42, y = tu - 42, st = vv; break;
            default: x = tu - 42, y = tu, st = u; break;
        }
        store_u16(rdram, v + 0, static_cast<uint16_t>(x));
        store_u16(rdram, v + 2, static_cast<uint16_t>(y));
        store_u16(rdram, v + 8, w(st));
        store_u16(rdram, v + 0xA, w(st));
        r = s16(next);
    }
}

}  // namespace game
