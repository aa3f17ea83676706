// The strip (pieces) transition: the last frame cut into strips of six lines,
// each a compact part drawn by its own display list, which fly apart turning
// while they fade; or a hold ending, or a single held part.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/transition_objects.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace transition;

constexpr uint32_t kStripCommands = 11, kStripBytes = 8 * kStripCommands;
constexpr uint32_t kStripDrawList = 0xC0178CE0;
constexpr uint32_t kScaleZ = 0x8018D768, kScaleLow = 0x8018D76C;
constexpr uint32_t kScaleHighX = 0x8018D770, kScaleHighY = 0x8018D774, kHighY = 0x8018D778;

struct Strips {
    uint8_t count;  // strips minus 1
    uint32_t block_bytes, image, image_step, load_tile, load_block, render_tile0, render_tile1, tile_size, vertices;
};
constexpr Strips kLow{38, 0x1000, 0x803DA800, 0xF00, 0x07098290, 0x0777F01A,
                      0xF510A000, 0x00098290, 0x004FC014, 0x80178D48};
constexpr Strips kHigh{77, 0x2000, 0x80600000, 0x1E00, 0x070982A0, 0x0777F00D,
                       0xF5114000, 0x000982A0, 0x009FC008, 0x80179708};

void write_strip_list(uint8_t* rdram, uint32_t at, const Strips& s, uint32_t strip) {
    at = emit(rdram, at, 0xFD100000, s.image + s.image_step * strip);
    at = emit(rdram, at, 0xF5100000, s.load_tile);
    at = emit(rdram, at, 0xE6000000, 0);
    at = emit(rdram, at, 0xF3000000, s.load_block);
    at = emit(rdram, at, 0xE7000000, 0);
    at = emit(rdram, at, s.render_tile0, s.render_tile1);
    at = emit(rdram, at, 0xF2000000, s.tile_size);
    at = emit(rdram, at, 0x01004008, s.vertices + 64 * strip);  // four vertices
    at = emit(rdram, at, 0x06000204, 0x00020604);                // two triangles
    at = emit(rdram, at, 0xD7000000, 0x80008000);
    emit(rdram, at, 0xDF000000, 0);
}

// The strip parts and their lists; false when a part or the block cannot be had.
bool build_strips(uint8_t* rdram, vuderu_context* ctx, uint32_t object, const Strips& s, bool high) {
    store_u32(rdram, object + kFlags, load_u32(rdram, object + kFlags) | 0x20);
    for (uint32_t i = 0; i <= s.count; ++i)
        if (call(rdram, ctx, vram::part_create, object, kPicturePart) == 0) return false;
    call(rdram, ctx, vram::object_gather_parts, object);
    const uint32_t block = call(rdram, ctx, vram::heap_alloc_clear, s.block_bytes);
    store_u32(rdram, object + kBlock, block);
    if (block == 0) return false;
    for (uint32_t i = 0; i <= s.count; ++i) {
        const uint32_t part = load_u32(rdram, kGathered + 4 * i);
        const uint32_t rec = compact(rdram, part);
        store_u16(rdram, part + kPartLayers, 1);
        store_u32(rdram, part + kPartPriority, 0x80000600);
        store_u32(rdram, rec + kRecListWord, kStripDrawList);
        store_u32(rdram, rec + kRecRenderMode, load_u32(rdram, rec + kRecRenderMode) | 0x100);
        store_u16(rdram, rec + 0x00, 0);
        store_u32(rdram, rec + kRecScale + 8, load_u32(rdram, kScaleZ));
        store_f32(rdram, rec + kRecZ, 0.0f);
        store_u16(rdram, rec + kRecHeading, 0x1000);
        const uint32_t list = block + kStripBytes * i;
        store_u32(rdram, rec + kRecList, list);
        store_u32(rdram, rec + kRecScale, load_u32(rdram, high ? kScaleHighX : kScaleLow));
        store_u32(rdram, rec + kRecScale + 4, load_u32(rdram, high ? kScaleHighY : kScaleLow));
        store_f32(rdram, rec + kRecX, 0.0f);
        store_u32(rdram, rec + kRecY, high ? load_u32(rdram, kHighY) : 0);
        write_strip_list(rdram, list, s, i);
    }
    return true;
}

float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_sin, a);
    return ctx->f0.fl;
}
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t a) {
    call(rdram, ctx, vram::angle_cos, a);
    return ctx->f0.fl;
}
}  // namespace

// a0 object: the strip count (+0x91), then by the variant byte (+0x90): 0 the
// strips, 1 the hold ending, 2 one held part and the idle routine.
void strip_transition_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const bool high = call(rdram, ctx, vram::is_high_resolution) != 0;
    const Strips& s = high ? kHigh : kLow;
    store_u8(rdram, object + kStripCount, s.count);
    const uint8_t variant = load_u8(rdram, object + kMode);
    if (variant == 2) {
        call(rdram, ctx, vram::part_create, object, kStripHoldPart);
        call(rdram, ctx, vram::object_set_state, object, vram::object_idle_routine_4);
        return;
    }
    store_u8(rdram, kFadeRunning, 1);
    if (variant == 1) {
        call(rdram, ctx, vram::object_set_state, object, vram::transition_done_state);
        return;
    }
    if (variant != 0) return;
    if (!build_strips(rdram, ctx, object, s, high)) {
        // Without its parts or its block the picture cannot be shown: the
        // transition ends as the hold ending does, so nothing waits for ever.
        game_report("%s: no parts or block for the strips; the transition ends", GAME_REPORT_NAME(strip_transition_setup));
        const uint32_t block = load_u32(rdram, object + kBlock);
        if (block != 0) call(rdram, ctx, vram::heap_free, block);
        store_u32(rdram, object + kBlock, 0);
        call(rdram, ctx, vram::object_set_state, object, vram::transition_done_state);
        return;
    }
    call(rdram, ctx, vram::object_set_state, object, vram::strip_transition_start_state);
    store_u16(rdram, object + kLevel, 126);
}

// a0 object: the fade byte released, the skip lock set, then the strips fly.
void strip_transition_start_state(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kFadeRunning, 0);
    store_u16(rdram, kSkipLock, 1);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::screen_pieces_step);
}

// a0 object, a1 its gathered parts: pieces 1..n move apart and turn while
// their alpha falls by 4 a frame; at 0 the skip lock is released and the
// object ends (its block stays until the heap is rebuilt).
void screen_pieces_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx), parts = arg1(ctx);
    store_u16(rdram, object + kStep, static_cast<uint16_t>(load_s16(rdram, object + kStep) + 1));
    const uint32_t n = load_u8(rdram, object + kStripCount);
    const int32_t level = load_s16(rdram, object + kLevel);
    for (uint32_t i = 1; i <= n; ++i) {
        const uint32_t rec = compact(rdram, load_u32(rdram, parts + 4 * i));
        store_u8(rdram, rec + kRecAlpha, static_cast<uint8_t>(2 * level));
        const int32_t o = static_cast<int32_t>(8192 * i / 38);
        const uint32_t a = static_cast<uint32_t>(2 * o);
        const double sa = sin_of(rdram, ctx, a);
        store_f32(rdram, rec + kRecX, static_cast<float>(static_cast<double>(load_f32(rdram, rec + kRecX)) + sa));
        const double ca = cos_of(rdram, ctx, a);
        store_f32(rdram, rec + kRecY, static_cast<float>(static_cast<double>(load_f32(rdram, rec + kRecY)) + ca));
        store_f32(rdram, rec + kRecZ, static_cast<float>(static_cast<double>(load_f32(rdram, rec + kRecZ)) + 1.0));
        const uint32_t w = static_cast<uint32_t>(mips::trunc_w(1.5 * o));
        const double sw = sin_of(rdram, ctx, w), cw = cos_of(rdram, ctx, w);
        const double turn[3] = {sw, cw, cw};
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t at = rec + kRecAngles + 2 * k;
            const double v = static_cast<double>(load_s16(rdram, at)) + 56.0 * turn[k];
            store_u16(rdram, at, static_cast<uint16_t>(mips::trunc_w(v)));
        }
    }
    store_u16(rdram, object + kLevel, static_cast<uint16_t>(level - 2));
    if (static_cast<int16_t>(level - 2) != 0) return;
    store_u16(rdram, kSkipLock, 0);
    call(rdram, ctx, vram::object_destroy, object);
}

}  // namespace game
