// The collapse scenes' set-up (one form, a row per scene): the pieces from the
// scene's table, their timers and fall speeds, the saved environment bytes.
#include "game/area_90/collapse.h"
#include "game/area_modules/area_kit.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"

namespace game::area_90::collapse {
namespace gv = ::game::vram;
namespace am = ::game::area_modules;

namespace {
// Prepares a collapse scene before its timeline takes over. For each table row it clears the
// piece's timer, sets its start speed and, for the two known kinds, creates a part and dresses it
// from the row's bytes. It then saves the environment bytes and installs the timeline as the
// object's next state. The timeline later finds the same pieces by index through the gathered-part
// table.
constexpr uint8_t kColoured = 3, kScaled = 7;
constexpr uint32_t kRender = 0x24, kList = 0x30, kColour1 = 0x48;
constexpr uint32_t kSaved = 0x801BCB10;  // game state +0xF20..+0xF28

// Pieces start at height 0, so the jitter and fall that piece_step adds to y build up as a
// displacement from there.
void at_origin(uint8_t* rdram, uint32_t c) {
    for (uint32_t f : {0x0Cu, 0x08u, 0x04u}) store_f32(rdram, c + f, 0.0f);
    store_u16(rdram, c + 0x12, 0);
}
}  // namespace

void set_up(uint8_t* rdram, vuderu_context* ctx, const SetUp* s) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const Work& w = *s->work;
    // The freezable flag doubles as the test for which scene this is; a further SetUp row would
    // need its own name and address here.
    const char* name = s->freezable ? "file22_collapse_a_setup" : "file22_collapse_b_setup";
    const uint32_t self = s->freezable ? vram::file22_collapse_a_setup : vram::file22_collapse_b_setup;
    if (s->freezable) call(rdram, ctx, gv::object_set_freezable, o);
    for (uint32_t i = 0; i < w.pieces; ++i) {
        const uint32_t row = s->table + s->stride * i;
        const auto b = [&](uint32_t k) { return load_u8(rdram, row + k); };
        // Timer and speed are set before the kind check, so a row that creates no part still
        // leaves its piece idle with a known speed.
        store_u16(rdram, w.timers + 2 * i, 0);
        // Byte 6 is signed: 0xFE gives -2.0, a piece that already moves down when its fall begins.
        // Rows of scene A are 6 bytes long and have no such byte.
        store_f32(rdram, w.speeds + 4 * i, s->start_speeds ? static_cast<float>(static_cast<int8_t>(b(6))) : 0.0f);
        if (b(0) != kColoured && b(0) != kScaled) continue;
        am::create_template_part(rdram, ctx, o, b(0) == kColoured ? 0x80000400 : 0x80000C00);
        const uint32_t c = am::module_compact(rdram, o, parts, i, name, self);
        if (c == 0) continue;  // an earlier row made no part: entry i is not this row's
        at_origin(rdram, c);
        if (b(0) == kColoured) {
            store_u32(rdram, c + kRender, load_u32(rdram, c + kRender) | 0x100);
            store_u32(rdram, c + kList, 0xC017B608);
            // For this kind byte 2 is the alpha and bytes 3 to 5 are red, green and blue.
            store_u8(rdram, c + kColour1 + 3, b(2));
            for (uint32_t k = 0; k < 3; ++k) store_u8(rdram, c + kColour1 + k, b(3 + k));
            store_u32(rdram, c + kRender, load_u32(rdram, c + kRender) | 0x400);
            am::take_environment_colour(rdram, c);
            call(rdram, ctx, gv::set_part_animation_own_kind, o, i, b(1));
            continue;
        }
        store_u32(rdram, c + kList, 0x8017AE98);
        if (b(2) == 1) {
            // This assigns the render word where the coloured kind ORs into it, so earlier bits
            // are dropped. The list stored just above is replaced as well.
            store_u32(rdram, c + kRender, 0x13);
            store_u32(rdram, c + kList, call(rdram, ctx, gv::part_mode_display_list, load_u32(rdram, parts)));
            am::take_environment_colour(rdram, c);
        }
        call(rdram, ctx, gv::set_part_animation_own_kind, o, i, b(1));
        // The scale is a percentage, with 0 standing for full size: 85 gives 0.85.
        const float scale = b(3) == 0 ? 1.0f : static_cast<float>(b(3) / 100.0);
        for (uint32_t f : {0x20u, 0x1Cu, 0x18u}) store_f32(rdram, c + f, scale);
    }
    // The copy must be taken before the timeline runs, since that overwrites the colour and later
    // returns to the saved one.
    for (uint32_t k = 0; k < 9; ++k) store_u8(rdram, w.saved + k, load_u8(rdram, kSaved + k));
    call(rdram, ctx, gv::object_set_state, o, s->next);
}

}  // namespace game::area_90::collapse
