// The snapshot transition: the last frame redrawn from the framebuffer as one
// flat picture (a display list of texture rectangles, a strip of lines each),
// faded out and freed; or a hold ending that waits for the boot segment, or
// an idle object holding the slot object of id 4.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/state/transition_objects.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game {

namespace {
using namespace transition;

constexpr uint32_t kSnapshotSlotId = 4;

// The picture's geometry by resolution.
struct Snapshot {
    uint32_t framebuffer, lines, strips, width, block_bytes;
    uint32_t scissor, load_tile, load_block, render_tile0, render_tile1, tile_size;
};
constexpr Snapshot kLow{0x803DA800, 6, 39, 320, 0x1000, 0x004FC3BC, 0x07098290, 0x0777F01A,
                        0xF510A000, 0x00098290, 0x004FC014};
constexpr Snapshot kHigh{0x80600000, 3, 153, 640, 0x4000, 0x009FC77C, 0x070982A0, 0x0777F00D,
                         0xF5114000, 0x000982A0, 0x009FC008};

// The snapshot's display list at `at`: the render set-up, one loaded strip of
// lines per texture rectangle, then texturing off and the end.
void write_snapshot_list(uint8_t* rdram, uint32_t at, const Snapshot& s) {
    at = emit(rdram, at, 0xE7000000, 0);           // pipe sync
    at = emit(rdram, at, 0xE3000A01, 0);           // one cycle
    at = emit(rdram, at, 0xE3000C00, 0x00080000);  // perspective on
    at = emit(rdram, at, 0xD9F1FBFF, 0);           // geometry mode: culling, lighting, texture generation off
    at = emit(rdram, at, 0xED000000, s.scissor);
    at = emit(rdram, at, 0xE200001C, 0x00504340);  // render mode
    at = emit(rdram, at, 0xFCFFFFFF, 0xFFFCF67B);  // combine
    at = emit(rdram, at, 0xD7000002, 0xFFFFFFFF);  // texture on
    at = emit(rdram, at, 0xE3000F00, 0);           // LOD: tile
    at = emit(rdram, at, 0xE2001E01, 0);           // alpha compare none
    at = emit(rdram, at, 0xF9000000, 0x00000001);  // blend colour
    at = emit(rdram, at, 0xE3001201, 0x00002000);  // bilinear
    at = emit(rdram, at, 0xE3001001, 0);           // no LUT
    at = emit(rdram, at, 0xE3000C00, 0);           // perspective off
    for (uint32_t k = 0; k < s.strips; ++k) {
        at = emit(rdram, at, 0xFD100000, s.framebuffer + k * 0xF00);
        at = emit(rdram, at, 0xF5100000, s.load_tile);
        at = emit(rdram, at, 0xE6000000, 0);
        at = emit(rdram, at, 0xF3000000, s.load_block);
        at = emit(rdram, at, 0xE7000000, 0);
        at = emit(rdram, at, s.render_tile0, s.render_tile1);
        at = emit(rdram, at, 0xF2000000, s.tile_size);
        const uint32_t lrx = s.width * 4, uly = s.lines * k * 4, lry = s.lines * (k + 1) * 4;
        at = emit(rdram, at, 0xE4000000 | (lrx << 12) | lry, uly);
        at = emit(rdram, at, 0xE1000000, 0);
        at = emit(rdram, at, 0xF1000000, 0x04000400);
    }
    at = emit(rdram, at, 0xD7000000, 0x80008000);
    emit(rdram, at, 0xDF000000, 0);
}

// The picture part and its display list; false (the state stays, to try again
// next frame) when the part or its block cannot be had.
bool build_snapshot(uint8_t* rdram, vuderu_context* ctx, uint32_t object) {
    const uint32_t part = call(rdram, ctx, vram::part_create, object, kPicturePart);
    if (part == 0) return false;
    call(rdram, ctx, vram::object_gather_parts, object);
    const Snapshot& s = call(rdram, ctx, vram::is_high_resolution) != 0 ? kHigh : kLow;
    const uint32_t block = call(rdram, ctx, vram::heap_alloc_clear, s.block_bytes);
    if (block == 0) {
        // The list would be written at address 0: give the part back and try again.
        game_report("%s: no heap block of 0x%X bytes for the snapshot", GAME_REPORT_NAME(screen_snapshot_start), s.block_bytes);
        call(rdram, ctx, vram::part_destroy, part);
        return false;
    }
    store_u16(rdram, part + kPartLayers, 4);
    store_u32(rdram, object + kFlags, load_u32(rdram, object + kFlags) | 0x20);
    const uint32_t rec = compact(rdram, part);
    store_u32(rdram, object + kBlock, block);
    store_u32(rdram, rec + kRecList, block);
    store_u32(rdram, rec + kRecRenderMode, load_u32(rdram, rec + kRecRenderMode) | 0x100);
    store_u16(rdram, rec + 0x00, 0);
    store_u32(rdram, part + kPartPriority, 0x80000600);
    call(rdram, ctx, vram::object_set_state, object, vram::snapshot_fade_start_state);
    store_f32(rdram, object + kLevel, 127.0f);
    write_snapshot_list(rdram, block, s);
    return true;
}

// Alpha as the game stores a double in a byte: a negative value stores 255.
uint8_t alpha_byte(double v) {
    const int32_t i = mips::trunc_w(v);
    return i < 0 ? 0xFF : static_cast<uint8_t>(i);
}
}  // namespace

// a0 object, by its mode byte (+0x90): 0 builds the snapshot, 1 holds, 2 keeps
// the slot object of id 4 open and idles, 3 and above only set the fade byte.
void screen_snapshot_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint8_t mode = load_u8(rdram, object + kMode);
    if (mode == 2) {
        call(rdram, ctx, vram::open_slot_object, kSnapshotSlotId);
        call(rdram, ctx, vram::object_set_state, object, vram::transition_idle_state);
        return;
    }
    store_u8(rdram, kFadeRunning, 1);
    if (mode == 1) {
        call(rdram, ctx, vram::object_set_state, object, vram::transition_hold_state);
        return;
    }
    if (mode == 0) build_snapshot(rdram, ctx, object);
}

// a0 object: the fade byte released, the skip lock set, then the fade.
void snapshot_fade_start_state(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kFadeRunning, 0);
    store_u16(rdram, kSkipLock, 1);
    call(rdram, ctx, vram::object_set_state, arg0(ctx), vram::snapshot_fade_state);
}

// a0 object: the picture's alpha from the level (+0x94), the level lowered by
// the main segment's step; at 0 or less the picture is hidden and the end counts down.
void snapshot_fade_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const uint32_t part = load_u32(rdram, object + 0x24);
    const float level = load_f32(rdram, object + kLevel);
    store_u8(rdram, compact(rdram, part) + kRecAlpha, alpha_byte(static_cast<double>(level) * 2.0));
    const float next = static_cast<float>(static_cast<double>(level) - load_f64(rdram, kSnapshotFadeStep));
    store_f32(rdram, object + kLevel, next);
    if (next > 0.0f) return;
    store_u8(rdram, part + kPartVisible, 0);
    store_u16(rdram, kSkipLock, 0);
    store_u16(rdram, object + kCountdown, 5);
    call(rdram, ctx, vram::object_set_state, object, vram::screen_snapshot_end);
}

// a0 object: five more frames, then the block freed and the object gone.
void screen_snapshot_end(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t object = arg0(ctx);
    const int16_t count = load_s16(rdram, object + kCountdown);
    if (count != 0) {
        store_u16(rdram, object + kCountdown, static_cast<uint16_t>(count - 1));
        return;
    }
    store_u16(rdram, object + kCountdown, 0xFFFF);
    call(rdram, ctx, vram::heap_free, load_u32(rdram, object + kBlock));
    call(rdram, ctx, vram::object_destroy, object);
}

namespace transition {
void hold_then_end(uint8_t* rdram, vuderu_context* ctx) {
    if (load_u32(rdram, kHoldWait) != 0) return;
    store_u16(rdram, kSkipLock, 1);
    store_u16(rdram, kDisplayHold, 2);
    store_u8(rdram, kFadeRunning, 0);
    call(rdram, ctx, vram::object_destroy, arg0(ctx));
}
}  // namespace transition

// a0 object: waits for the boot segment's word, then holds the display and ends.
void transition_hold_state(uint8_t* rdram, vuderu_context* ctx) { hold_then_end(rdram, ctx); }

// a0 object: the strips' hold ending, the same as `transition_hold_state`.
void transition_done_state(uint8_t* rdram, vuderu_context* ctx) { hold_then_end(rdram, ctx); }

}  // namespace game
