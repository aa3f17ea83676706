// Panel parts: flat kind-13 parts made from the one panel template, each
// creator building the part's panel block in its own stack frame and pointing
// the template at it; and the kind-12 image part of kind 521.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/shared/panel_block.h"
#include "game/shared/panel_records.h"
#include "game/core/kind_table.h"
#include "game/support/missing.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace panel;

// Kinds and entries whose image has a size of its own.
struct ImageSize {
    uint16_t kind, entry, width, height;
};
constexpr ImageSize kImageSizes[] = {
    {521, 0, 32, 32}, {521, 2, 32, 32}, {521, 3, 88, 8},  {540, 0, 32, 32}, {540, 6, 56, 7},
    {541, 8, 80, 8},  {541, 9, 88, 12}, {541, 26, 32, 64}, {542, 7, 256, 8}, {544, 2, 128, 16},
};

uint32_t gather(uint8_t* rdram, vuderu_context* ctx, uint32_t owner) {
    return call(rdram, ctx, vram::object_gather_parts, owner);
}
}  // namespace

// a0 owner, a1 template, a2 counter byte: v0 0 made (counter + 1), 1 not made.
void create_part_counted(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t counter = arg2(ctx);
    if (call(rdram, ctx, vram::part_create, arg0(ctx), arg1(ctx)) == 0) return set_v0(ctx, 1);
    store_u8(rdram, counter, static_cast<uint8_t>(load_u8(rdram, counter) + 1));
    set_v0(ctx, 0);
}

// a0 owner, a1 counter, a2 x, a3 y, arg5 width, arg6 height, arg7 flags,
// arg8..arg11 colour, arg12 extra halfword, arg13..arg16 extra bytes.
void create_part_from_args(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), counter = arg1(ctx);
    uint32_t a[17];
    for (unsigned n = 4; n < 16; ++n) a[n + 1] = stack_arg(rdram, ctx, n);
    PanelBlock b(rdram, ctx);
    b.rect(arg2(ctx), arg3(ctx), a[5], a[6]).color(a[8], a[9], a[10], a[11]);
    b.half(block::flags, a[7]).half(block::extra_half, a[12]);
    for (uint32_t i = 0; i < 4; ++i) store_u8(rdram, b.addr() + block::extra_bytes + i, static_cast<uint8_t>(a[13 + i]));
    set_v0(ctx, call(rdram, ctx, vram::create_part_counted, owner, b.point_template(), counter));
}

// As above without the extras; only flag bit 1 is passed.
void create_part_from_args2(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), counter = arg1(ctx);
    uint32_t a[12];
    for (unsigned n = 4; n < 11; ++n) a[n + 1] = stack_arg(rdram, ctx, n);
    PanelBlock b(rdram, ctx);
    b.rect(arg2(ctx), arg3(ctx), a[5], a[6]).color(a[8], a[9], a[10], a[11]);
    b.half(block::flags, a[7] & block::kPassedFlag);
    set_v0(ctx, call(rdram, ctx, vram::create_part_counted, owner, b.point_template(), counter));
}

// a0 owner, a1 counter, a2 flags, a3 x, arg5 y, arg6 width, arg7 height, arg8
// image x offset, arg9 image y offset, arg10 alpha, arg11 kind, arg12 entry.
void create_kind_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx), counter = arg1(ctx);
    uint32_t a[13];
    for (unsigned n = 4; n < 12; ++n) a[n + 1] = stack_arg(rdram, ctx, n);
    const uint16_t kind = static_cast<uint16_t>(a[11]), entry = static_cast<uint16_t>(a[12]);
    uint32_t iw = a[6], ih = a[7];
    for (const ImageSize& s : kImageSizes)
        if (s.kind == kind && s.entry == entry) iw = s.width, ih = s.height;
    PanelBlock b(rdram, ctx);
    b.rect(arg3(ctx), a[5], a[6], a[7]).color(255, 255, 255, a[10]);
    b.half(block::flags, arg2(ctx) | block::kShowsImage);
    b.half(block::image_file, kinds::file_a(rdram, kind)).word(block::image, kinds::entry(rdram, kind, entry));
    b.half(block::image_width, iw).half(block::image_height, ih).half(block::image_y, a[9]).half(block::image_x, a[8]);
    b.half(block::width2, a[6]).half(block::height2, a[7]);
    const uint32_t made = call(rdram, ctx, vram::create_part_counted, owner, b.point_template(), counter);
    gather(rdram, ctx, owner);
    set_v0(ctx, made);
}

// a0 owner, a1 flags, a2 x, a3 y, arg5 width, arg6 height, arg7/arg8 image size,
// arg9 image x, arg10 image y, arg11 alpha, arg12/arg13 kind and entry of the
// first image, arg14/arg15 of the second: v0 the owner's part count.
void create_two_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    uint32_t a[16];
    for (unsigned n = 4; n < 15; ++n) a[n + 1] = stack_arg(rdram, ctx, n);
    PanelBlock b(rdram, ctx);
    b.rect(arg2(ctx), arg3(ctx), a[5], a[6]).color(255, 255, 255, a[11]);
    b.half(block::flags, arg1(ctx) | block::kShowsImage);
    const uint16_t k1 = static_cast<uint16_t>(a[12]), k2 = static_cast<uint16_t>(a[14]);
    b.half(block::image_file, kinds::file_a(rdram, k1)).word(block::image, kinds::entry(rdram, k1, a[13] & 0xFFFF));
    b.half(block::image2_file, kinds::file_a(rdram, k2)).word(block::image2, kinds::entry(rdram, k2, a[15] & 0xFFFF));
    b.half(block::image_width, a[7]).half(block::image_height, a[8]).half(block::image_y, a[10]).half(block::image_x, a[9]);
    b.half(block::width2, a[5]).half(block::height2, a[6]);
    call(rdram, ctx, vram::part_create, owner, b.point_template());
    set_v0(ctx, gather(rdram, ctx, owner));
}

// a0 owner, a1 not used, a2 counter, a3 x, arg5 y (f32 bits), arg6 variant.
void create_kind521_image_part(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kKind = 521, kDisplayList = 0xC01816C0;
    constexpr uint32_t kScaleDefault = 0x8018F990, kScale11 = 0x8018F994, kScale24 = 0x8018F998;
    const uint32_t owner = arg0(ctx), counter = arg2(ctx), x = arg3(ctx);
    const uint32_t y = stack_arg(rdram, ctx, 4);
    const int8_t variant = static_cast<int8_t>(stack_arg(rdram, ctx, 5));
    StackFrame frame(ctx, 0x10 + image12::size);
    const uint32_t tmpl = frame.addr(), blk = frame.addr(0x10);
    for (uint32_t i = 0; i < 0x10 + image12::size; i += 4) store_u32(rdram, tmpl + i, 0);
    store_u32(rdram, tmpl + 0x04, 0x80000900);
    store_u16(rdram, tmpl + 0x08, 0x0400);
    store_u16(rdram, tmpl + 0x0A, 12);
    store_u32(rdram, tmpl + 0x0C, blk);
    store_u32(rdram, blk + image12::x, x);
    store_u32(rdram, blk + image12::y, y);
    store_f32(rdram, blk + image12::z, 0.0f);
    store_u16(rdram, blk + image12::angles, 4096);
    store_u32(rdram, blk + image12::render_mode, 783);
    store_u16(rdram, blk + image12::file_a, kinds::file_a(rdram, kKind));
    uint32_t scale = kScaleDefault;
    if (variant == 11) store_u32(rdram, blk + image12::image, 0x80181720), scale = kScale11;
    if (variant == 24) store_u32(rdram, blk + image12::image, 0x80181880), scale = kScale24;
    store_u16(rdram, blk + image12::file_b, kinds::file_b(rdram, kKind));
    store_f32(rdram, blk + image12::scale_x, load_f32(rdram, scale));
    store_f32(rdram, blk + image12::scale_y, load_f32(rdram, scale));
    store_f32(rdram, blk + image12::scale_z, 1.0f);
    const uint32_t made = call(rdram, ctx, vram::create_part_counted, owner, tmpl, counter);
    gather(rdram, ctx, owner);
    if (made == 0) {
        const uint32_t index = static_cast<uint8_t>(load_u8(rdram, counter) - 1);
        const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * index);
        const uint32_t c = present_or_skip(part, "create_kind521_image_part", vram::create_kind521_image_part,
                                   "the gathered part", 0x34)
                               ? load_u32(rdram, part + kPartCompact)
                               : 0;
        if (c != 0 && present_or_skip(c, "create_kind521_image_part", vram::create_kind521_image_part,
                              "the part's compact record", 0x50)) {
            store_u32(rdram, c + compact::k12_display_list, kDisplayList);
            const uint8_t first[3] = {0, 96, 255}, second[3] = {0, 48, 127};
            for (uint32_t i = 0; i < 3; ++i) {
                store_u8(rdram, c + compact::k12_color1 + i, first[i]);
                store_u8(rdram, c + compact::k12_color2 + i, second[i]);
            }
        }
    }
    set_v0(ctx, made);
}

}  // namespace game
