// The environment colour sequences: an object walking a chain of nodes, each
// holding three palette colours for some frames and then blending toward the
// next node's; the entry states that start one, and the turning light.
#include "game/encounter_extras/colour_sequences.h"

#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/encounter_extras.h"
#include "game/vram/kernel.h"

namespace game::encounter_extras {
namespace {

constexpr uint32_t kPalette = 0x80248DC0;  // 9 entries of R, G, B
constexpr uint32_t kPaletteEntries = 9;
constexpr uint32_t kSequenceTemplate = 0x80248E78;
constexpr uint32_t kTriples[3] = {0x801BCB10, 0x801BCB13, 0x801BCB19};  // the colours a node names
constexpr uint32_t kFirstDirection = 0x801BCB16, kSecondDirection = 0x801BCB1C;

namespace seq {  // the sequence object's fields
inline constexpr uint32_t first = 0x2C, node = 0x30, frame = 0x34, phase = 0x35;
}
namespace node {  // a chain node
inline constexpr uint32_t hold = 3, blend = 4, next = 8;
}
constexpr uint32_t kParentDone = 0x6C;  // the parent's byte that ends the sequence

uint32_t palette_entry(uint32_t index) { return kPalette + 3 * (index < kPaletteEntries ? index : 0); }

// A node word the step can read: reported once when it cannot.
bool node_present(uint32_t n) {
    return present_or_skip(n, "func_80241378_110B0D8", vram::func_80241378_110B0D8, "sequence node", 12);
}

}  // namespace

// (R, G, B addresses, palette index): the colour copied.
void env_colour_set(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t from = palette_entry(arg3(ctx) & 0xFF);
    const uint32_t to[3] = {arg0(ctx), arg1(ctx), arg2(ctx)};
    for (uint32_t c = 0; c < 3; ++c) store_u8(rdram, to[c], load_u8(rdram, from + c));
}

// (R, G, B addresses, from index, stack: to index, f32 t): each channel at t
// of the way, rounded to nearest.
void env_colour_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t from = palette_entry(arg3(ctx) & 0xFF), to = palette_entry(stack_arg(rdram, ctx, 4) & 0xFF);
    const float t = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    const uint32_t out[3] = {arg0(ctx), arg1(ctx), arg2(ctx)};
    for (uint32_t c = 0; c < 3; ++c) {
        const float a = static_cast<float>(load_u8(rdram, from + c)), b = static_cast<float>(load_u8(rdram, to + c));
        store_u8(rdram, out[c], static_cast<uint8_t>(mips::round_w(t * (b - a) + a)));
    }
}

// (parent, first node): a sequence object, or 0 when the pool is empty.
void env_sequence_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t first = arg1(ctx);
    const uint32_t object = call(rdram, ctx, game::vram::object_create_child, arg0(ctx), kSequenceTemplate);
    if (object != 0) store_u32(rdram, object + seq::first, first);
    set_v0(ctx, object);
}

void func_80241340_110B0A0(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, o + seq::node, load_u32(rdram, o + seq::first));
    store_u8(rdram, o + seq::frame, 0);
    store_u8(rdram, o + seq::phase, 0);
    install_state(rdram, ctx, o, vram::func_80241378_110B0D8);
}

// The sequence's frame: set, hold, blend, then on to the next node.
void func_80241378_110B0D8(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t n = load_u32(rdram, o + seq::node);
    if (!node_present(n)) return;  // the colours stay as they are
    uint8_t phase = load_u8(rdram, o + seq::phase), frame = load_u8(rdram, o + seq::frame);
    if (phase == 0 || phase > 2) {
        for (uint32_t c = 0; c < 3; ++c) call(rdram, ctx, vram::env_colour_set, kTriples[c] + 0, kTriples[c] + 1, kTriples[c] + 2, load_u8(rdram, n + c));
        frame = 0;
        phase = 1;
    }
    if (phase == 1) {
        if (++frame > load_u8(rdram, n + node::hold)) {
            frame = 0;
            phase = 2;
        }
    } else {
        const uint32_t m = load_u32(rdram, n + node::next);
        if (!node_present(m)) return;
        const uint8_t blend = load_u8(rdram, n + node::blend);
        const float t = static_cast<float>((frame + 1.0) / (blend + 1.0));
        for (uint32_t c = 0; c < 3; ++c)
            call_args(rdram, ctx, vram::env_colour_blend,
                      {kTriples[c] + 0, kTriples[c] + 1, kTriples[c] + 2, load_u8(rdram, n + c), load_u8(rdram, m + c), f32_bits(t)});
        if (++frame >= blend) {
            frame = 0;
            phase = 0;
            store_u32(rdram, o + seq::node, m);
        }
    }
    store_u8(rdram, o + seq::frame, frame);
    store_u8(rdram, o + seq::phase, phase);
    if (load_u8(rdram, load_u32(rdram, o + kernel::obj::parent) + kParentDone) != 0)
        install_state(rdram, ctx, o, vram::func_802415B8_110B318);
}

void func_802415B8_110B318(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, game::vram::object_destroy, arg0(ctx));
}

void colour_entry_state(uint8_t* rdram, vuderu_context* ctx, ColourEntry entry) {
    const uint32_t o = arg0(ctx);
    const uint8_t d = static_cast<uint8_t>(entry.direction);
    for (uint32_t a : {kFirstDirection, kSecondDirection}) {
        const uint8_t side = a == kFirstDirection ? 64 : static_cast<uint8_t>(-64);
        store_u8(rdram, a + 0, side);
        store_u8(rdram, a + 1, side);
        store_u8(rdram, a + 2, d);
    }
    call(rdram, ctx, vram::env_sequence_create, o, entry.node);
    install_state(rdram, ctx, o, vram::func_80241640_110B3A0);
}

// The turning light: the first direction's x from 16, 4 a frame, back at 112.
void func_8024171C_110B47C(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kFirstDirection + 0, 16);
    store_u8(rdram, kFirstDirection + 1, 0);
    store_u8(rdram, kFirstDirection + 2, 0);
    install_state(rdram, ctx, arg0(ctx), vram::func_8024175C_110B4BC);
}

void func_8024175C_110B4BC(uint8_t* rdram, vuderu_context* ctx) {
    (void)ctx;
    const int32_t x = load_s8(rdram, kFirstDirection) + 4;
    store_u8(rdram, kFirstDirection, static_cast<uint8_t>(x >= 112 ? 16 : x));
}

}  // namespace game::encounter_extras
