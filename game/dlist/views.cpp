// The view parts (kinds 1 to 5): the top of each layer. Set-up fixes the screen
// rectangle and viewport for the video mode; drawing loads the viewport, the
// projection and view matrices and the scissor, then the shared render state.
#include "game/dlist/display_list.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
using dlist::emit;

// Four consecutive 16-byte viewport records; view_setup copies one into a 3D view's state, while
// view_2d_draw points the display list straight at one.
constexpr uint32_t kViewportLow = 0x800433A0, kViewportHighFull = 0x800433B0, kViewportHighWide = 0x800433C0,
                   kViewportHighOrtho = 0x800433D0;
constexpr uint32_t kRenderState = 0x800433E0;
// Indexed by the 2D view's mode word: modes 0 and 4 share a list, as do 1 and 3.
constexpr uint32_t k2dLists[5] = {0x80043430, 0x80043510, 0x800434A0, 0x80043510, 0x80043430};

struct Rect {
    int16_t ulx, uly, lrx, lry;
};
// In whole pixels. kHigh is kLow doubled on both axes (304 to 608, 232 to 464); kHighWide keeps
// those columns but only rows 90 to 390.
constexpr Rect kLow{16, 8, 304, 232}, kHigh{32, 16, 608, 464}, kHighWide{32, 90, 608, 390};

uint32_t state_of(uint8_t* rdram, vuderu_context* ctx) { return load_u32(rdram, arg0(ctx) + 0x2C); }

// Visible, the rectangle, the viewport record (0: none) and the parameter block
// of `bytes` copied to state + `at`.
void view_setup(uint8_t* rdram, vuderu_context* ctx, const Rect& r, uint32_t viewport, uint32_t at, uint32_t bytes) {
    const uint32_t part = arg0(ctx), params = arg1(ctx), s = state_of(rdram, ctx);
    store_u8(rdram, part + 0x22, 1);
    store_u16(rdram, s + 0, static_cast<uint16_t>(r.ulx));
    store_u16(rdram, s + 2, static_cast<uint16_t>(r.uly));
    store_u16(rdram, s + 4, static_cast<uint16_t>(r.lrx));
    store_u16(rdram, s + 6, static_cast<uint16_t>(r.lry));
    // The 2D view passes 0 because its mode word sits at +0x08, where the other views keep their
    // viewport.
    if (viewport != 0)
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, s + 8 + i, load_u32(rdram, viewport + i));
    // Copied by halfwords because sizes such as 0x26 are not multiples of four; whole words would
    // run two bytes past the block. `bytes` must be even.
    for (uint32_t i = 0; i < bytes; i += 2) store_u16(rdram, s + at + i, load_u16(rdram, params + i));
}

// The second option is asked only when the first gives 0, and low resolution is the fallback.
// Parameters start at +0x1C, leaving +0x18 for the perspective scale that drawing writes.
void perspective_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t bytes) {
    if (call(rdram, ctx, vram::high_resolution_option_clear) != 0)
        view_setup(rdram, ctx, kHigh, kViewportHighFull, 0x1C, bytes);
    else if (call(rdram, ctx, vram::high_resolution_option_set) != 0)
        view_setup(rdram, ctx, kHighWide, kViewportHighWide, 0x1C, bytes);
    else
        view_setup(rdram, ctx, kLow, kViewportLow, 0x1C, bytes);
}

// Ortho needs no scale value, so its parameters follow the viewport directly (0x08 + 16 = 0x18).
void ortho_setup(uint8_t* rdram, vuderu_context* ctx, uint32_t bytes) {
    if (dlist::high_resolution(rdram, ctx))
        view_setup(rdram, ctx, kHigh, kViewportHighOrtho, 0x18, bytes);
    else
        view_setup(rdram, ctx, kLow, kViewportLow, 0x18, bytes);
}

// Pixels to the scissor command's 12-bit fixed point with two fraction bits: 304 becomes 1216
// (0x4C0). The mask stops a negative or large value from spilling into neighbouring fields.
uint32_t scissor_field(int16_t v) { return static_cast<uint32_t>(mips::trunc_w(static_cast<float>(v) * 4.0f)) & 0xFFF; }

// The scissor from the state's rectangle, kept as the current scissor.
void view_scissor(uint8_t* rdram, uint32_t s) {
    int16_t r[4];
    for (uint32_t i = 0; i < 4; ++i) r[i] = load_s16(rdram, s + 2 * i);
    emit(rdram, 0xED000000 | scissor_field(r[0]) << 12 | scissor_field(r[1]),
         scissor_field(r[2]) << 12 | scissor_field(r[3]));
    // Stored in whole pixels, not in the scaled form just emitted.
    for (uint32_t i = 0; i < 4; ++i) store_u16(rdram, dlist::kScissor + 2 * i, static_cast<uint16_t>(r[i]));
}

enum class Projection { kPerspective, kOrtho };
enum class Placement { kLookAt, kAngles };

// Needs the matching set-up to have filled the state first, since the rectangle, viewport and
// camera are all read from there.
void view_3d_draw(uint8_t* rdram, vuderu_context* ctx, Projection projection, Placement placement, bool copy_viewport) {
    const uint32_t part = arg0(ctx), s = state_of(rdram, ctx);
    const uint32_t p = call(rdram, ctx, vram::frame_alloc_64);
    const uint32_t v = call(rdram, ctx, vram::frame_alloc_64);
    const uint32_t w = copy_viewport ? call(rdram, ctx, vram::frame_alloc_16) : 0;
    store_u32(rdram, part + 0x1C, p);
    store_u32(rdram, dlist::kCurrentView, part);
    dlist::pipe_sync(rdram);
    if (copy_viewport) {
        // The display list is read later, so this per-frame copy keeps the viewport as it is now
        // even if the state changes meanwhile.
        for (uint32_t i = 0; i < 16; i += 4) store_u32(rdram, w + i, load_u32(rdram, s + 8 + i));
        emit(rdram, 0xDC080008, w);
    } else {
        // Here the list refers to the state itself, which must stay valid and unchanged until the
        // list has run.
        emit(rdram, 0xDC080008, s + 8);
    }
    emit(rdram, 0xD9C0F9FA, 0);
    emit(rdram, 0xD7000000, 0);
    const auto word = [&](uint32_t off) { return load_u32(rdram, s + off); };
    if (projection == Projection::kPerspective) {
        // The call writes its normalising scale to s + 0x18, so the command that loads that
        // halfword has to come after it.
        call_args(rdram, ctx, vram::mtx_perspective,
                  {p, s + 0x18, word(0x1C), word(0x20), word(0x24), word(0x28), word(0x2C)});
        emit(rdram, 0xDB0E0000, load_u16(rdram, s + 0x18));
    } else {
        call_args(rdram, ctx, vram::mtx_ortho,
                  {p, word(0x18), word(0x1C), word(0x20), word(0x24), word(0x28), word(0x2C), word(0x30)});
    }
    emit(rdram, 0xDA380007, dlist::physical(p));
    // The camera's fields follow the projection's: +0x30 for perspective, +0x34 for ortho.
    const uint32_t cam = projection == Projection::kPerspective ? 0x30 : 0x34;
    // Nine words: eye, target and up vector, three floats each.
    if (placement == Placement::kLookAt) {
        call_args(rdram, ctx, vram::mtx_look_at,
                  {v, word(cam), word(cam + 4), word(cam + 8), word(cam + 12), word(cam + 16), word(cam + 20),
                   word(cam + 24), word(cam + 28), word(cam + 32)});
    } else {
        // Position and angles are negated because a view matrix undoes the camera's own placement.
        const auto neg = [&](uint32_t off) { return f32_bits(-load_f32(rdram, s + off)); };
        // Widened before negating, so -32768 gives 32768 instead of overflowing, and 0x4000 is
        // passed as 0xFFFFC000.
        const auto neg_angle = [&](uint32_t off) { return static_cast<uint32_t>(-int32_t{load_s16(rdram, s + off)}); };
        call_args(rdram, ctx, vram::mtx_rot_zyx_translate,
                  {v, neg(cam), neg(cam + 4), neg(cam + 8), neg_angle(cam + 12), neg_angle(cam + 14),
                   neg_angle(cam + 16)});
    }
    // Multiplied onto the projection matrix loaded above, so these two matrix commands cannot be
    // swapped.
    emit(rdram, 0xDA380005, dlist::physical(v));
    view_scissor(rdram, s);
    dlist::call_list(rdram, kRenderState);
}
}  // namespace

// Sizes are projection plus camera: 0x14 + 0x24 here; the angles form has three floats and three
// halfwords, 0x14 + 0x12 = 0x26.
void view_persp_lookat_setup(uint8_t* rdram, vuderu_context* ctx) { perspective_setup(rdram, ctx, 0x38); }
void view_persp_angles_setup(uint8_t* rdram, vuderu_context* ctx) { perspective_setup(rdram, ctx, 0x26); }
// Ortho has seven projection words instead of five: 0x1C + 0x24 = 0x40, or 0x1C + 0x12 = 0x2E with
// angles.
void view_ortho_lookat_setup(uint8_t* rdram, vuderu_context* ctx) { ortho_setup(rdram, ctx, 0x40); }
void view_ortho_angles_setup(uint8_t* rdram, vuderu_context* ctx) { ortho_setup(rdram, ctx, 0x2E); }

void view_2d_setup(uint8_t* rdram, vuderu_context* ctx) {
    // The four parameter bytes are the mode word that view_2d_draw reads back.
    view_setup(rdram, ctx, dlist::high_resolution(rdram, ctx) ? kHigh : kLow, 0, 0x08, 4);
}

void view_persp_lookat_draw(uint8_t* rdram, vuderu_context* ctx) {
    // The one view that draws from a per-frame copy of its viewport.
    view_3d_draw(rdram, ctx, Projection::kPerspective, Placement::kLookAt, true);
}
void view_persp_angles_draw(uint8_t* rdram, vuderu_context* ctx) {
    view_3d_draw(rdram, ctx, Projection::kPerspective, Placement::kAngles, false);
}
void view_ortho_lookat_draw(uint8_t* rdram, vuderu_context* ctx) {
    view_3d_draw(rdram, ctx, Projection::kOrtho, Placement::kLookAt, false);
}
void view_ortho_angles_draw(uint8_t* rdram, vuderu_context* ctx) {
    view_3d_draw(rdram, ctx, Projection::kOrtho, Placement::kAngles, false);
}

// The 2D view: the table's viewport itself, the scissor and the mode's display list.
void view_2d_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), s = state_of(rdram, ctx);
    store_u32(rdram, dlist::kCurrentView, part);
    dlist::pipe_sync(rdram);
    emit(rdram, 0xDC080008, dlist::high_resolution(rdram, ctx) ? kViewportHighWide : kViewportLow);
    emit(rdram, 0xD9C0F9FA, 0);
    emit(rdram, 0xD7000000, 0);
    view_scissor(rdram, s);
    const uint32_t mode = load_u32(rdram, s + 0x08);
    // The compare is unsigned, so a mode above 4, including a negative one, calls no list and
    // leaves just the viewport, cleared modes and scissor.
    if (mode <= 4) dlist::call_list(rdram, k2dLists[mode]);
}

}  // namespace game
