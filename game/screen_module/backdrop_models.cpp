// Four decorative objects of the screens: the trio with its shifting colour,
// the pulsing seven, the scrolling tiles and the panel grid.
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_forms.h"
#include "game/screen_module/title_support.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"
#include "game/vram/state.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Sets up and moves the model parts of four objects, with a start step that builds them and then
// installs the step for later frames. Three of the starts go through make_model_part, which
// returns a state record that place, scale, colour and render_mode help to fill; the panel grid
// uses create_kind_part instead. The starts find their parts in the list at kGatheredParts, while
// the run steps take the list from a1. When make_model_part returns 0, just that part goes without
// its setup and the start carries on.
constexpr uint32_t kModelPartTemplate = 0x80164F40, kTemplateBytes = 16;
constexpr uint32_t kPulseLayout = 0x801CCA48, kPulseFile = 116;
constexpr uint32_t kTrioList = 0x801CC8D8 | 0x40000000;
constexpr uint32_t kEnvironment = gs::at(0xF32);
// Model state record fields.
namespace model {
// scale is three floats, 0x18 to 0x23, ending where render begins. Each colour is four bytes, so
// colour2 ends at 0x4F, within the 0x50 bytes the record is checked for.
inline constexpr uint32_t x = 0x04, y = 0x08, z = 0x0C, angle_x = 0x10, angle_y = 0x12, angle_z = 0x14, scale = 0x18,
                          render = 0x24, list = 0x30, colour1 = 0x48, colour2 = 0x4C;
}

// A model part made from the main segment's template (copied to the stack)
// with the animation of (kind, entry); its state record, or 0 when the part
// or record is missing (reported once for `address`).
uint32_t make_model_part(uint8_t* rdram, vuderu_context* ctx, uint32_t o, uint32_t index, uint32_t kind,
                         uint32_t entry, uint32_t address) {
    {
        StackFrame frame(ctx, kTemplateBytes);
        for (uint32_t i = 0; i < kTemplateBytes; i += 4)
            store_u32(rdram, frame.addr(i), load_u32(rdram, kModelPartTemplate + i));
        call(rdram, ctx, gv::part_create, o, frame.addr());
    }
    // Create, gather, set the animation, then read: index counts in the gathered list, so the list
    // has to be filled after the new part exists.
    call(rdram, ctx, gv::object_gather_parts, o);
    call(rdram, ctx, gv::set_part_animation, o, index, kind, entry);
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * index);
    if (!present_or_skip(part, "backdrop model", address, "part", kp::size)) return 0;
    const uint32_t state = load_u32(rdram, part + kp::compact);
    return present_or_skip(state, "backdrop model", address, "model record", 0x50) ? state : 0;
}
// state must be the record of this same part. The mode is stored first because
// part_mode_display_list is handed the part alone, not the mode.
void render_mode(uint8_t* rdram, vuderu_context* ctx, uint32_t state, uint32_t part, uint32_t mode) {
    store_u32(rdram, state + model::render, mode);
    store_u32(rdram, state + model::list, call(rdram, ctx, gv::part_mode_display_list, part));
}
void place(uint8_t* rdram, uint32_t state, float x, float y, float z) {
    store_f32(rdram, state + model::x, x);
    store_f32(rdram, state + model::y, y);
    store_f32(rdram, state + model::z, z);
}
void scale(uint8_t* rdram, uint32_t state, float x, float y, float z) {
    store_f32(rdram, state + model::scale, x);
    store_f32(rdram, state + model::scale + 4, y);
    store_f32(rdram, state + model::scale + 8, z);
}
void colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
    store_u8(rdram, at + 3, a);
}
uint32_t gathered_part(uint8_t* rdram, uint32_t parts, uint32_t i) { return load_u32(rdram, parts + 4 * i); }
float f(uint8_t* rdram, uint32_t a) { return load_f32(rdram, a); }

}  // namespace

void trio_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint32_t address = vram::trio_model_start;
    const uint32_t parts = kernel::kGatheredParts;
    if (const uint32_t s = make_model_part(rdram, ctx, o, 0, title::kSpriteKind, 43, address)) {
        render_mode(rdram, ctx, s, gathered_part(rdram, parts, 0), 20);
        place(rdram, s, 0.0f, 0.0f, 0.0f);
        scale(rdram, s, f(rdram, 0x801CF27C), f(rdram, 0x801CF27C), f(rdram, 0x801CF27C));
        store_u16(rdram, s + model::angle_y, 0);
    }
    if (const uint32_t s = make_model_part(rdram, ctx, o, 1, title::kSpriteKind, 44, address)) {
        render_mode(rdram, ctx, s, gathered_part(rdram, parts, 1), 20);
        place(rdram, s, -500.0f, 200.0f, 0.0f);
        scale(rdram, s, f(rdram, 0x801CF280), f(rdram, 0x801CF284), f(rdram, 0x801CF280));
        store_u16(rdram, s + model::angle_y, 0x1800);
    }
    if (const uint32_t s = make_model_part(rdram, ctx, o, 2, title::kSpriteKind, 45, address)) {
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, title::kSpriteKind, 46, 2, 0});
        // Unlike the first two parts, this one keeps its render bits and adds 0x4100, and takes a
        // fixed display list instead of asking for one by mode.
        store_u32(rdram, s + model::render, load_u32(rdram, s + model::render) | 0x4100);
        store_u32(rdram, s + model::list, kTrioList);
        place(rdram, s, -500.0f, 190.0f, 0.0f);
        scale(rdram, s, f(rdram, 0x801CF288), f(rdram, 0x801CF28C), f(rdram, 0x801CF288));
        store_u16(rdram, s + model::angle_y, 0x1800);
        colour(rdram, s + model::colour1, 144, 64, 48, 255);
        colour(rdram, s + model::colour2, 0, 0, 255, 255);
    }
    // From 0 the run step counts 1, 2, 3, so the green of colour 2, set to 0 above, first rises on
    // its third call.
    title::set_counter(rdram, o, 0);
    install(rdram, ctx, o, vram::trio_model_run);
}

// Every third frame the third part's colour-2 green goes up by one (8 bits).
void trio_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const uint16_t n = static_cast<uint16_t>(title::counter(rdram, o) + 1);
    title::set_counter(rdram, o, n);
    // The count is 16 bits wide: 65535 is a multiple of 3 and the next value is 0, so at the wrap
    // the green rises on two frames running.
    if (n % 3 != 0) return;
    const uint32_t part = gathered_part(rdram, arg1(ctx), 2);
    if (!present_or_skip(part, "trio_model_run", vram::trio_model_run, "third part", kp::size)) return;
    const uint32_t s = load_u32(rdram, part + kp::compact);
    if (!present_or_skip(s, "trio_model_run", vram::trio_model_run, "model record", 0x50)) return;
    // Green wraps from 255 to 0, so a full cycle takes about 256 x 3 = 768 frames.
    store_u8(rdram, s + model::colour2 + 1, static_cast<uint8_t>(load_u8(rdram, s + model::colour2 + 1) + 1));
}

// Once game file 116 is resident: seven parts placed from the layout table.
void pulse_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // While the request gives 0 the step returns without installing anything, so it stays in place
    // and asks again next time; no part is made before that.
    if (call(rdram, ctx, gv::request_resource_file, o, kPulseFile, 0) == 0) return;
    for (uint32_t i = 0; i < 7; ++i) {
        // A row is five floats: x, y, z, then the x and y scale. Row 2 starts 40 bytes in; the z
        // scale is shared by the seven parts and comes from its own word.
        const uint32_t row = kPulseLayout + 20 * i;
        const uint32_t s = make_model_part(rdram, ctx, o, i, 3, 4, vram::pulse_model_start);
        if (s == 0) continue;
        call_args(rdram, ctx, gv::set_part_entry_pointer, {o, title::kSpriteKind, 47, i, 0});
        render_mode(rdram, ctx, s, gathered_part(rdram, kernel::kGatheredParts, i), 18);
        place(rdram, s, f(rdram, row), f(rdram, row + 4), f(rdram, row + 8));
        scale(rdram, s, f(rdram, row + 12), f(rdram, row + 16), f(rdram, 0x801CF290));
        store_u16(rdram, s + model::angle_y, 0x800);
        call(rdram, ctx, gv::set_part_color1, gathered_part(rdram, kernel::kGatheredParts, i), 3);
    }
    call(rdram, ctx, gv::set_color_pulse_phases, 0);
    install(rdram, ctx, o, vram::pulse_model_run);
}

void pulse_model_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t parts = arg1(ctx);
    // Part 0 has its colour pulsed; the other six have their alpha pulsed in three groups by
    // phase: part 1, parts 2 and 3, parts 4 to 6.
    call_args(rdram, ctx, gv::pulse_part_colors, {gathered_part(rdram, parts, 0), 416, 0, 3, 33, 34, 34});
    struct Alpha {
        uint32_t part, step, phase;
    };
    constexpr Alpha kAlphas[] = {{1, 192, 1}, {2, 160, 2}, {3, 0, 2}, {4, 128, 3}, {5, 0, 3}, {6, 0, 3}};
    for (const Alpha& a : kAlphas) call(rdram, ctx, gv::pulse_part_alpha, gathered_part(rdram, parts, a.part), a.step, a.phase);
}

void scroll_model_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    const float s = f(rdram, 0x801CF294);
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t st = make_model_part(rdram, ctx, o, i, title::kSpriteKind, 42, vram::scroll_model_start);
        if (st == 0) continue;
        render_mode(rdram, ctx, st, gathered_part(rdram, kernel::kGatheredParts, i), 21);
        // The tiles start at 0, -160 and -320. The 160 between them is a third of the 480 that the
        // run step jumps back, so the spacing survives the jump.
        place(rdram, st, 0.0f, -160.0f * static_cast<float>(i), 0.0f);
        scale(rdram, st, s, s, s);
        for (uint32_t a : {model::angle_x, model::angle_y, model::angle_z}) store_u16(rdram, st + a, 0);
        // The colour is copied from the environment bytes once, here; the run step does not follow
        // later changes.
        colour(rdram, st + model::colour2, load_u8(rdram, kEnvironment), load_u8(rdram, kEnvironment + 1),
               load_u8(rdram, kEnvironment + 2), 97);
    }
    install(rdram, ctx, o, vram::scroll_model_run);
}

// Each tile 0.625 up a frame, from 170.0 back to -310.0, turning by 16.
void scroll_model_run(uint8_t* rdram, vuderu_context* ctx) {
    for (uint32_t i = 0; i < 3; ++i) {
        const uint32_t part = gathered_part(rdram, arg1(ctx), i);
        if (!present_or_skip(part, "scroll_model_run", vram::scroll_model_run, "tile", kp::size)) continue;
        const uint32_t s = load_u32(rdram, part + kp::compact);
        if (!present_or_skip(s, "scroll_model_run", vram::scroll_model_run, "model record", 0x50)) continue;
        float y = load_f32(rdram, s + model::y) + 0.625f;
        // The step is exact in binary, so the tiles land on 170.0 itself: from 0 that takes 170 /
        // 0.625 = 272 frames. Setting -310.0 then equals taking off 480, and no tile drifts
        // against the others.
        if (y >= 170.0f) y = -310.0f;
        store_f32(rdram, s + model::y, y);
        const float angle = static_cast<float>(load_s16(rdram, s + model::angle_y)) + 16.0f;
        // The angle is read signed and stored in 16 bits: 32752 + 16 = 32768 is stored as 0x8000
        // and read next as -32768, so the turn goes on without a break.
        store_u16(rdram, s + model::angle_y, static_cast<uint16_t>(mips::trunc_w(angle)));
    }
}

void panel_grid_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    constexpr uint32_t kEntries[6] = {39, 40, 40, 40, 40, 41};
    // Two columns of six strips, 16 apart from y 64 to 144; entries 39 and 41 are the first and
    // last strip of a column, 40 the four between.
    for (uint32_t x : {29u, 163u})
        for (uint32_t r = 0; r < 6; ++r) {
            {
                StackFrame frame(ctx, 8);
                call_args(rdram, ctx, gv::create_kind_part,
                          {o, frame.addr(), 102, x, 64 + 16 * r, 128, 16, 0, 0, 255, title::kSpriteKind, kEntries[r]});
            }
            // Works on the part made last, so it must follow each create_kind_part before the next
            // one.
            call(rdram, ctx, gv::set_last_part_colors, o, 2, 15);
        }
    for (uint32_t i = 0; i < 12; ++i) {
        const uint32_t part = gathered_part(rdram, kernel::kGatheredParts, i);
        if (present_or_skip(part, "panel_grid_start", vram::panel_grid_start, "strip", kp::size))
            store_u16(rdram, part + kp::layers, 256);
    }
    install(rdram, ctx, o, vram::panel_grid_idle);
}

}  // namespace game::screen_module
