// Three small spawners of code files 56 and 57: the spark burst, the dust
// emitter and the dust puff. Each spawns its effects, waits until every one
// of them has ended and destroys itself.
#include <span>

#include "game/field_effects/effect_object.h"
#include "game/records/kernel_records.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/field_effects.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::field_effects {

namespace {
constexpr uint32_t kSparkTemplate = 0x801E0CFC, kDustEmitterTemplate = 0x801E0D10, kDustPuffTemplate = 0x801E0D24;
constexpr uint32_t kSparkSize = 0x801E3430, kDustSize = 0x801E3434, kDustCloudSize = 0x801E3438,
                   kPuffSize = 0x801E343C;  // f32
constexpr uint32_t kEmitterAt = 0x6C;       // f32 x 3, the spawner's position
constexpr uint32_t kSparkDirection = 0x7C;  // f32 x 3
constexpr uint32_t kSparkHeading = 0x88;    // u16
constexpr uint32_t kDustFlag = 0x78, kDustByte = 0x7A, kDustPuffs = 0x7B;  // u8
constexpr uint32_t kWhite[4] = {255, 255, 255, 255}, kDustFade[4] = {64, 64, 64, 0};

// effect_spawn_one_colour(self, type, at, C0, C1, count, duration, size, flags 1).
void spawn_dust(uint8_t* rdram, vuderu_context* ctx, uint32_t self, uint32_t type, uint32_t at, uint32_t count,
                uint32_t size) {
    call_args(rdram, ctx, vram::effect_spawn_one_colour,
              {self, type, load_u32(rdram, at), load_u32(rdram, at + 4), load_u32(rdram, at + 8), kWhite[0], kWhite[1],
               kWhite[2], kWhite[3], kDustFade[0], kDustFade[1], kDustFade[2], kDustFade[3], count, 24,
               load_u32(rdram, size), 1});
}

// An effect of the spark burst, turned to its heading when it was made.
struct SparkEffect {
    uint32_t type;
    uint32_t colours[16];  // C0..C3; C3's alpha is replaced by the heading's low byte when it is 0x100
    uint32_t count, duration;
    uint32_t size;  // f32 bits, or 0: the file's spark size
    float param;
    uint32_t flags;
};
constexpr uint32_t kHeadingByte = 0x100;
constexpr SparkEffect kSparkEffects[] = {
    {24, {255, 255, 255, 192, 64, 64, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0}, 7, 24, 0, 5.0f, 1},
    {23, {255, 255, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, kHeadingByte}, 1, 10, 0x3E200000, 0.0f, 4},
};
}  // namespace

// a0 parent, a1..a3 position, arguments 5-7 direction: the spark burst or 0.
void spark_burst_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t words[6] = {arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5),
                               stack_arg(rdram, ctx, 6)};
    const uint32_t object = call(rdram, ctx, game::vram::object_create_child, arg0(ctx), kSparkTemplate);
    if (object != 0)
        for (uint32_t i = 0; i < 3; ++i) {
            store_u32(rdram, object + kEmitterAt + 4 * i, words[i]);
            store_u32(rdram, object + kSparkDirection + 4 * i, words[3 + i]);
        }
    set_v0(ctx, object);
}

// a0 spark burst: the spark spray and the flash along its direction.
void spark_burst_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    ctx->f12.fl = load_f32(rdram, self + kSparkDirection);
    ctx->f14.fl = load_f32(rdram, self + kSparkDirection + 8);
    const uint32_t h = call(rdram, ctx, game::vram::angle_atan2) & 0xFFFF;
    store_u16(rdram, self + kSparkHeading, static_cast<uint16_t>(h));
    store_u16(rdram, self + effect::spawned, 0);
    const uint32_t at = self + kEmitterAt;
    for (const SparkEffect& e : kSparkEffects) {
        const uint32_t size = e.size != 0 ? e.size : load_u32(rdram, kSparkSize);
        uint32_t args[28] = {self, e.type, load_u32(rdram, at), load_u32(rdram, at + 4), load_u32(rdram, at + 8)};
        for (uint32_t i = 0; i < 16; ++i) args[5 + i] = e.colours[i] == kHeadingByte ? (h & 0xFF) : e.colours[i];
        const uint32_t tail[7] = {e.count, e.duration, size, size, size, f32_bits(e.param), e.flags};
        for (uint32_t i = 0; i < 7; ++i) args[21 + i] = tail[i];
        const uint32_t effect = call_args(rdram, ctx, vram::effect_spawn, std::span<const uint32_t>(args));
        if (effect != 0) store_u16(rdram, effect + effect::heading, static_cast<uint16_t>(h));
    }
    call(rdram, ctx, game::vram::object_set_state, self, vram::emitter_wait_effects);
}

// a0 object, a1 table: once every effect made has ended, the destroy state.
void emitter_wait_effects(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    if (load_u16(rdram, self + effect::ended) >= load_u16(rdram, self + effect::spawned))
        call(rdram, ctx, game::vram::object_set_state, self, vram::emitter_destroy);
}

void emitter_destroy(uint8_t* rdram, vuderu_context* ctx) { call(rdram, ctx, game::vram::object_destroy, arg0(ctx)); }

// a0 parent, a1 part array: the dust emitter at part 0's position, or 0.
void dust_emitter_spawn(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    const uint32_t object = call(rdram, ctx, game::vram::object_create_child, arg0(ctx), kDustEmitterTemplate);
    if (object != 0) {
        const uint32_t state = load_u32(rdram, load_u32(rdram, parts) + 0x2C);
        for (uint32_t i = 0; i < 3; ++i) store_u32(rdram, object + kEmitterAt + 4 * i, load_u32(rdram, state + 4 + 4 * i));
        store_u8(rdram, object + kDustFlag, 1);
        store_u8(rdram, object + kDustByte, 0);
        store_u8(rdram, object + kDustPuffs, 0);
    }
    set_v0(ctx, object);
}

// a0 dust emitter: one to three puffs and one cloud a frame, until more than 5 puffs.
void dust_emitter_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint32_t n = call(rdram, ctx, game::vram::random_number, 3) + 1;
    spawn_dust(rdram, ctx, self, 20, self + kEmitterAt, n, kDustSize);
    spawn_dust(rdram, ctx, self, 21, self + kEmitterAt, 1, kDustCloudSize);
    const uint32_t puffs = (load_u8(rdram, self + kDustPuffs) + n) & 0xFF;
    store_u8(rdram, self + kDustPuffs, static_cast<uint8_t>(puffs));
    if (puffs > 5) call(rdram, ctx, game::vram::object_set_state, self, vram::emitter_wait_effects);
}

// a0 parent: the dust puff, or 0.
void dust_puff_spawn(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call(rdram, ctx, game::vram::object_create_child, arg0(ctx), kDustPuffTemplate));
}

// a0 dust puff: one or two puffs at its parent's root.
void dust_puff_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t self = arg0(ctx);
    const uint32_t parent = load_u32(rdram, self + 0x0C);
    uint32_t state = 0;
    if (present_or_skip(parent, "dust_puff_step", vram::dust_puff_step, "parent", 0x28)) {
        const uint32_t root = load_u32(rdram, parent + 0x24);
        if (present_or_skip(root, "dust_puff_step", vram::dust_puff_step, "parent's root part", 0x30))
            state = load_u32(rdram, root + 0x2C);
    }
    if (state != 0) {
        const uint32_t n = call(rdram, ctx, game::vram::random_number, 2) + 1;
        spawn_dust(rdram, ctx, self, 22, state + 4, n, kPuffSize);
    }
    call(rdram, ctx, game::vram::object_set_state, self, vram::emitter_wait_effects);
}

}  // namespace game::field_effects
