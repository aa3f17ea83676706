// Model parts (kinds 6 and 12): their set-up from the template's parameter
// block and the render-state display list of their render mode.
#include "game/dlist/display_list.h"
#include "game/dlist/render_mode_lists.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
// One row per render mode 1..21: the list (0 none), the flag ORed into the
// result, the render-word bit set by the lookup.
struct ModeRow {
    uint32_t list, flag, bit;
};
constexpr ModeRow kModes[22] = {
    {0, 0, 0},
    {main_data::kRenderList1, 0, 0},
    {main_data::kRenderList2, 0, 0},
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},  // 3-13
    {main_data::kRenderList14, 0x40000000, 0x100},
    {main_data::kRenderList15, 0x40000000, 0x100},
    {}, {},  // 16, 17
    {main_data::kRenderList18, 0x40000000, 0x100},
    {main_data::kRenderList19, 0, 0x400},
    {main_data::kRenderList20, 0, 0},
    {main_data::kRenderList21, 0, 0x400},
};

// The fields both records share; s is the state record.
void common_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t part, uint32_t params, uint32_t s) {
    store_u8(rdram, part + 0x22, 1);
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, s + 0x04 + i, load_u32(rdram, params + i));
    for (uint32_t i = 0; i < 6; i += 2) store_u16(rdram, s + 0x10 + i, load_u16(rdram, params + 0x0C + i));
    store_u32(rdram, s + 0x24, load_u32(rdram, params + 0x14));
    store_u16(rdram, s + 0x00, load_u16(rdram, params + 0x18));
    store_u32(rdram, s + 0x28, load_u32(rdram, params + 0x1C));
    store_u16(rdram, s + 0x2C, load_u16(rdram, params + 0x20));
    store_u32(rdram, s + 0x30, call(rdram, ctx, vram::part_mode_display_list, part));
    store_u32(rdram, s + 0x34, 0);
    store_u8(rdram, s + 0x3A, 0);
    const float x = load_f32(rdram, params + 0x30), y = load_f32(rdram, params + 0x34);
    float sx, sy, sz;
    if (y != 0.0f) {
        sx = x, sy = y, sz = load_f32(rdram, params + 0x38);
    } else {
        sx = sy = sz = x != 0.0f ? x : 1.0f;
    }
    store_f32(rdram, s + 0x18, sx);
    store_f32(rdram, s + 0x1C, sy);
    store_f32(rdram, s + 0x20, sz);
    store_u32(rdram, s + 0x40, 0);
    store_u32(rdram, s + 0x48, 0x000000FF);
}
}  // namespace

void model_part_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), params = arg1(ctx), s = load_u32(rdram, part + 0x2C);
    common_setup(rdram, ctx, part, params, s);
    store_u32(rdram, s + 0x44, 0);
    store_f32(rdram, s + 0x50, 0.0f);
    store_f32(rdram, s + 0x54, 0.0f);
    store_u16(rdram, s + 0x58, 0);
    for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, s + 0x5C + i, load_u32(rdram, params + 0x24 + i));
    store_u8(rdram, s + 0x68, load_u8(rdram, params + 0x3C));
    store_u8(rdram, s + 0x69, load_u8(rdram, params + 0x3D));
    store_u16(rdram, s + 0x6C, 0);
    store_f32(rdram, s + 0x70, 0.0f);
    store_u16(rdram, s + 0x74, 0);
    for (uint32_t i = 0; i < 24; i += 4) store_f32(rdram, s + 0x98 + i, 0.0f);
}

void model_part_compact_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx);
    common_setup(rdram, ctx, part, arg1(ctx), load_u32(rdram, part + 0x30));
}

// a0 part: the display list of its render mode with its flag, or 0; modes 14,
// 15, 18, 19 and 21 also set their bit in the render word.
void part_mode_display_list(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t s = dlist::part_state(rdram, arg0(ctx));
    const uint32_t word = load_u32(rdram, s + 0x24), mode = word & 0xFF;
    if (mode - 1 >= 21) {
        set_v0(ctx, 0);
        return;
    }
    const ModeRow& row = kModes[mode];
    if (row.bit != 0) store_u32(rdram, s + 0x24, word | row.bit);
    set_v0(ctx, row.list == 0 ? 0 : row.list | row.flag);
}

}  // namespace game
