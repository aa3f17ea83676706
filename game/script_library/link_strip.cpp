// The link strip's running state: each frame it rewrites the half of its slot's
// double buffer that was not written in the frame before, stretching two vertices
// to the points its getters give, and follows its anchor.
#include "game/script_library/effect_forms.h"
#include "game/vram/script_library.h"

namespace game::script_library {

using namespace fx;

namespace {
// Vertex x and z toward a point, tenths of a unit from the strip, y the strip's height;
// the game keeps the low 16 bits of each.
void stretch_vertex(uint8_t* rdram, uint32_t vertex, uint32_t r, const float point[3], float height) {
    store_u16(rdram, vertex, static_cast<uint16_t>(mips::trunc_w((point[0] - load_f32(rdram, r + rec::x)) * 10.0f)));
    store_u16(rdram, vertex + 2, static_cast<uint16_t>(mips::trunc_w(height)));
    store_u16(rdram, vertex + 4, static_cast<uint16_t>(mips::trunc_w((point[2] - load_f32(rdram, r + rec::z)) * 10.0f)));
}
// The three floats at the address a getter returns (zeros when it returns none, reported).
void getter_point(uint8_t* rdram, vuderu_context* ctx, uint32_t getter, float out[3]) {
    const uint32_t at = call(rdram, ctx, getter);
    const bool there = present_or_skip(at, "link_strip_run_state", vram::link_strip_run_state, "a point getter's point", 12);
    for (uint32_t i = 0; i < 3; ++i) out[i] = there ? load_f32(rdram, at + 4 * i) : 0.0f;
}
}  // namespace

void link_strip_run_state(uint8_t* rdram, vuderu_context* ctx) {
    const Site at = file_site(vram::link_strip_run_state);
    const uint32_t o = arg0(ctx);
    const uint32_t b = kStripBuffers + kStripSlotBytes * load_u16(rdram, o + 0xA0);
    if (!present_or_skip(b, "link_strip_run_state", at.vram, "the slot's strip buffer", kStripSlotBytes)) return;
    const uint32_t r = gathered_record(rdram, arg1(ctx), at, "link_strip_run_state");
    const uint32_t t = load_u32(rdram, b);
    store_u32(rdram, b, t == 0 ? 1 : 0);
    const uint32_t list = t != 0 ? b + 0x0C8 : b + 0x208, vertices = t != 0 ? b + 0x008 : b + 0x068;
    if (r != 0) store_u32(rdram, r + rec::own_list, list);
    const uint32_t anchor = call(rdram, ctx, load_u32(rdram, o + 0xA4));
    float p1[3], p2[3];
    getter_point(rdram, ctx, load_u32(rdram, o + 0xAC), p1);
    getter_point(rdram, ctx, load_u32(rdram, o + 0xB0), p2);
    if (r == 0) return;
    const float height = load_f32(rdram, o + 0x94);
    stretch_vertex(rdram, vertices + 0x10, r, p1, height);
    stretch_vertex(rdram, vertices + 0x50, r, p2, height);
    if (!present_or_skip(anchor, "link_strip_run_state", at.vram, "the anchor object", 0x28)) return;
    const uint32_t part = load_u32(rdram, anchor + 0x24);
    if (!present_or_skip(part, "link_strip_run_state", at.vram, "the anchor's first part", 0x30)) return;
    const uint32_t state = load_u32(rdram, part + kActorPartState);
    if (!present_or_skip(state, "link_strip_run_state", at.vram, "the anchor part's state record", 0x10)) return;
    for (uint32_t i = 0; i < 3; ++i)
        store_f32(rdram, r + rec::x + 4 * i, load_f32(rdram, state + 4 + 4 * i) + load_f32(rdram, o + 0x90 + 4 * i));
}

}  // namespace game::script_library
