// The displays' image parts: a picture of the image set in a panel block
// built on the creator's stack, made through the panel template; the gauge,
// status-row and coloured-picture creators, the plain panel and the tally icon.
#include "game/encounter_module/module_forms.h"
#include "game/encounter_module/module_records.h"
#include "game/shared/panel_block.h"
#include "game/support/routine.h"
#include "game/vram/shared.h"

namespace game::encounter_module {

namespace {
namespace gv = ::game::vram;
using panel::PanelBlock;
namespace block = panel::block;

struct Rgba {
    uint32_t r, g, b, a;
};
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr uint16_t kColouredImage = 102;  // draw flags of the coloured pictures

struct Picture {
    uint32_t x, y, width, height, image;
    Rgba colour1, colour2 = kBlack;
    uint16_t flags = kColouredImage;
    uint32_t image_width = 0, image_height = 0;  // 0: the size on screen
    uint32_t set = kImageSet;
};
constexpr uint32_t kPanelImageSet = 0x8017251C;  // the side count panel's pictures

void colour(PanelBlock& b, uint32_t at, const Rgba& c) { b.byte(at, c.r).byte(at + 1, c.g).byte(at + 2, c.b).byte(at + 3, c.a); }

// The picture's block (on-screen and image size the same), the part made for
// the owner; v0 what `create_part_counted` answers (0 made, 1 not).
void image_part(uint8_t* rdram, vuderu_context* ctx, uint32_t owner, uint32_t counter, const Picture& p) {
    const uint32_t set = load_u32(rdram, p.set);
    const uint32_t iw = p.image_width != 0 ? p.image_width : p.width, ih = p.image_height != 0 ? p.image_height : p.height;
    const uint32_t header = load_u32(rdram, set), images = load_u32(rdram, set + 4);
    PanelBlock b(rdram, ctx);
    b.rect(p.x, p.y, p.width, p.height);
    colour(b, block::color1, p.colour1);
    colour(b, block::color2, p.colour2);
    b.half(block::flags, p.flags).half(block::image_file, load_u16(rdram, header));
    b.word(block::image, load_u32(rdram, images + 4 * p.image));
    b.half(block::image_width, iw).half(block::image_height, ih);
    b.half(block::width2, iw).half(block::height2, ih);
    set_v0(ctx, call(rdram, ctx, gv::create_part_counted, owner, b.point_template(), counter));
}
}  // namespace

// a0 owner, a1 x, a2 y, a3 variant, arg5 counter: the effect tag's picture
// 20 + variant: 72 wide and yellow, 48 wide and red, or 64 wide and orange.
void create_tag_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t v = arg3(ctx) & 0xFF;
    const uint32_t width = v == 0 ? 72 : v == 1 ? 48 : 64;
    const Rgba c = v == 0 ? Rgba{255, 255, 0, 255} : v == 1 ? Rgba{255, 0, 0, 255} : Rgba{255, 128, 0, 255};
    image_part(rdram, ctx, arg0(ctx), stack_arg(rdram, ctx, 4), {arg1(ctx), arg2(ctx), width, 16, 20 + v, c});
}

// a0 owner, a1 x, a2 y, a3 n, arg5 counter: the 8 x 8 yellow picture n + 18.
void create_small_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg3(ctx) & 0xFF;
    image_part(rdram, ctx, arg0(ctx), stack_arg(rdram, ctx, 4), {arg1(ctx), arg2(ctx), 8, 8, n + 18, {255, 255, 0, 255}});
}

// a0 owner, a1 x, a2 y, a3 counter: the 40 x 8 side label (image 17).
void create_label_image_part(uint8_t* rdram, vuderu_context* ctx) {
    image_part(rdram, ctx, arg0(ctx), arg3(ctx), {arg1(ctx), arg2(ctx), 40, 8, 17, {255, 255, 255, 255}, {255, 0, 0, 255}});
}

// a0 owner, a1 n, a2 x, a3 y, arg5 counter: the 32 x 16 target marker n + 7,
// half transparent (only colour 1's alpha is given).
void create_marker_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg1(ctx) & 0xFF;
    image_part(rdram, ctx, arg0(ctx), stack_arg(rdram, ctx, 4),
               {arg2(ctx), arg3(ctx), 32, 16, n + 7, {0, 0, 0, 128}, {0, 0, 0, 0}, 4});
}

// a0 owner, a1 x, a2 y, a3 flag, arg5 counter: the action message's banner,
// image 6 of 128 x 16 drawn over 256 x 16; green for flag 0, else red.
void create_message_banner_part(uint8_t* rdram, vuderu_context* ctx) {
    const Rgba c = (arg3(ctx) & 0xFF) == 0 ? Rgba{0, 160, 0, 255} : Rgba{160, 0, 0, 255};
    image_part(rdram, ctx, arg0(ctx), stack_arg(rdram, ctx, 4), {arg1(ctx), arg2(ctx), 256, 16, 6, c, kBlack, 230, 128, 16});
}

// a0 owner, a1 x, a2 y, a3 flag, arg5 type, arg6 counter, arg7 index: a
// picture of the panel's image set, image = type, placed and sized by type.
// Types the panel does not use are given the size 0 at (x, y).
void create_panel_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = arg1(ctx), y = arg2(ctx), flag = arg3(ctx) & 0xFF;
    const uint32_t type = stack_arg(rdram, ctx, 4) & 0xFF, counter = stack_arg(rdram, ctx, 5);
    const uint32_t index = stack_arg(rdram, ctx, 6) & 0xFF;
    Picture p{x, y, 0, 0, type, {255, 255, 0, 255}};
    p.set = kPanelImageSet;
    switch (type) {
    case 0:
    case 1:
        p = {x + 78 + (type != 0 ? 2 : 0), y, 32, 24, type, flag != 0 ? Rgba{0, 0, 255, 255} : Rgba{160, 0, 0, 255}};
        break;
    case 8: p = {x, y + 6, 56, 16, type, {255, 255, 0, 255}}; break;
    case 9: p = {x + 58, y + 6, 16, 16, type, {255, 160, 0, 255}}; break;
    case 10: p = {x + 114 + 12 * index, y, 16, 16, type, {0, 160, 160, 255}}; break;
    case 11: p = {x + 114 + 10 * index, y + 14, 8, 8, type, {255, 255, 0, 255}}; break;
    default: break;
    }
    p.set = kPanelImageSet;
    image_part(rdram, ctx, arg0(ctx), counter, p);
}

// a1 part, a2 level: the red, green and blue of both of the picture's colours
// set to the level, the alphas kept. A part not made (0) is left alone.
void image_part_set_grey(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg1(ctx);
    if (part == 0) return;
    const uint32_t record = load_u32(rdram, part + 0x30);
    const uint8_t level = static_cast<uint8_t>(arg2(ctx));
    for (uint32_t at : {0x0Eu, 0x0Du, 0x0Cu, 0x09u, 0x0Au, 0x08u}) store_u8(rdram, record + at, level);
}

// a0 owner, a1 x, a2 y, a3 counter: the 64 x 16 gauge picture (image 16).
void create_gauge_image_part(uint8_t* rdram, vuderu_context* ctx) {
    image_part(rdram, ctx, arg0(ctx), arg3(ctx), {arg1(ctx), arg2(ctx), 64, 16, 16, {255, 64, 0, 255}});
}

// a0 owner, a1 x, a2 y, a3 extra draw flags, arg5 type (0-5 a label, 6 the
// frame), arg6 counter.
void create_status_row_image_part(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t type = stack_arg(rdram, ctx, 4) & 0xFF, counter = stack_arg(rdram, ctx, 5);
    const uint16_t flags = static_cast<uint16_t>(0x46 | arg3(ctx));
    Picture p{arg1(ctx), arg2(ctx), 64, 16, type + 10, {255, 255, 255, 255}, kBlack, flags};
    if (type == 6) {
        const bool player_acts = load_u8(rdram, kActingSide) == 0;
        p.height = 24;
        p.image = 9;
        p.colour1 = player_acts ? Rgba{255, 128, 0, 255} : Rgba{0, 160, 255, 255};
    } else {
        p.y = arg2(ctx) + 6;
    }
    image_part(rdram, ctx, arg0(ctx), counter, p);
}

// The coloured pictures; the alpha of colour 1, colour 2 and the draw flags
// are the ones of the module's other coloured pictures.
void picture_part(uint8_t* rdram, vuderu_context* ctx, const PictureSizes& sizes) {
    const uint32_t picture = stack_arg(rdram, ctx, 6) & 0xFF;
    const PictureSize* size = &sizes.sizes[0];
    if (sizes.below != 0) {
        if (picture >= sizes.below) size = &sizes.sizes[1];
    } else {
        while (size->picture != 0xFF && size->picture != picture) ++size;
    }
    const Rgba c{arg3(ctx), stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5), 255};
    image_part(rdram, ctx, arg0(ctx), stack_arg(rdram, ctx, 7), {arg1(ctx), arg2(ctx), size->width, size->height, picture, c});
}

// a0 owner, a1 counter, a2 x, a3 y, arg5 width, arg6 height, arg7-arg10
// colour 1, arg11 halfword, arg12-arg15 colour 2: a flat panel of the
// module's own template (draw flags 11).
void create_panel_part(uint8_t* rdram, vuderu_context* ctx) {
    constexpr uint32_t kFlatTemplate = 0x80389AD8;
    uint32_t a[16];
    for (unsigned n = 4; n < 15; ++n) a[n] = stack_arg(rdram, ctx, n);
    PanelBlock b(rdram, ctx);
    b.rect(arg2(ctx), arg3(ctx), a[4], a[5]);
    colour(b, block::color1, {a[6], a[7], a[8], a[9]});
    colour(b, block::color2, {a[11], a[12], a[13], a[14]});
    b.half(block::flags, 11).half(block::extra_half, a[10]);
    set_v0(ctx, call(rdram, ctx, gv::create_part_counted, arg0(ctx), b.point_template(kFlatTemplate), arg1(ctx)));
}

// a0 owner, a1 x, a2 y, a3 icon 0-7, arg5 counter: the tally icon. Which
// picture an icon shows is not known: no part is made and v0 says so (1).
void func_80382B2C_133D7FC(uint8_t*, vuderu_context* ctx) { set_v0(ctx, 1); }

}  // namespace game::encounter_module
