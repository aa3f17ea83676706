// The per-frame draw pass: the frame's opening commands, then the draw tree
// layer by layer, each layer opened by its view; and the frame's bump allocators.
#include "game/kernel/part_kinds.h"
#include "game/kernel/tree_walk.h"
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

using namespace kernel;

namespace {
// A bump allocator over the current frame; once its units are used up it keeps
// handing out the last one (reported once), so nothing past the frame's memory
// is ever written.
uint32_t frame_alloc(uint8_t* rdram, uint32_t current_word, uint32_t end_word, uint32_t unit, const char* name) {
    const uint32_t current = load_u32(rdram, current_word);
    const uint32_t end = load_u32(rdram, end_word);
    if (current < end) {
        store_u32(rdram, current_word, current + unit);
        return current;
    }
    static cvlog::Limiter reported[2] = {{1}, {1}};
    cvlog::Limiter& once = reported[unit == 64];
    if (once.allow()) {
        game_report("%s: the frame's units are used up; the last one is handed out again", name);
    }
    return end - unit;
}
}  // namespace

void parts_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t dl = load_u32(rdram, kDisplayListPtr);
    store_u32(rdram, dl, 0xDB060000);  // G_MOVEWORD, G_MW_SEGMENT: segment 0 = physical 0
    store_u32(rdram, dl + 4, 0);
    store_u32(rdram, kDisplayListPtr, dl + 8);
    if (load_s16(rdram, kNoDepthClear) == 0) call(rdram, ctx, vram::frame_zbuffer_clear);
    call(rdram, ctx, vram::frame_color_image_set);
    if (load_s16(rdram, kNoColorClear) == 0) call(rdram, ctx, vram::frame_color_clear);
    if (load_s16(rdram, kNoLayers) != 0) return;
    for (uint32_t bit = 0x8000; bit != 0; bit >>= 1) {
        const uint32_t view = layer_view(rdram, bit, [&](uint32_t p) { return call(rdram, ctx, vram::part_is_visible, p) != 0; });
        if (view != 0) call(rdram, ctx, vram::parts_draw_subtree, bit, view);
    }
}

// a0 layer bit, a1 start part: draws the start part and everything after it, depth first.
void parts_draw_subtree(uint8_t* rdram, vuderu_context* ctx) {
    const uint16_t bit = static_cast<uint16_t>(arg0(ctx));
    store_u32(rdram, kDrawState, 0);
    TraversalStack stack(rdram, kPassStack, "parts_draw_subtree");
    walk_depth_first(rdram, stack, arg1(ctx), [&](uint32_t p) {
        if ((load_u16(rdram, p + part::layers) & bit) != 0 && call(rdram, ctx, vram::part_is_visible, p) != 0)
            call(rdram, ctx, vram::part_draw, p);
        return false;
    });
}

// a0 part: clears its draw word and runs its kind's draw routine.
void part_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx);
    store_u32(rdram, p + part::draw_word, 0);
    const uint16_t kind = load_u16(rdram, p + part::kind);
    if (is_part_kind(kind)) call_kind_draw(rdram, ctx, kind, p);
}

// a0 part: the top-level ancestor's visible byte when it and every ancestor are visible, else 0.
void part_is_visible(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t p = arg0(ctx);
    uint8_t visible = load_u8(rdram, p + part::visible);
    while (visible != 0) {
        p = load_u32(rdram, p + part::parent);
        if (p == 0) break;
        const uint8_t v = load_u8(rdram, p + part::visible);
        if (v == 0) return set_v0(ctx, 0);
        visible = v;
    }
    set_v0(ctx, visible);
}

void frame_alloc_64(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, frame_alloc(rdram, kAlloc64Current, kAlloc64End, 64, "frame_alloc_64"));
}
void frame_alloc_16(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, frame_alloc(rdram, kAlloc16Current, kAlloc16End, 16, "frame_alloc_16"));
}

}  // namespace game
