// Model parts drawn: segment bindings, the render-state list (called, or copied
// inline with its embedded data relocated), colours, fog, lights and highlight,
// the part's matrix in one of ten modes, and its display list or sprite sheet.
#include "common/log.h"
#include "game/dlist/display_list.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"

namespace game {

namespace {
using dlist::emit;
constexpr uint32_t kEndMarker = 0x80043750;   // 8 bytes
constexpr uint32_t kSkipMarker = 0x80043758;  // its first word
// The loop in inline_copy accepts src up to 0x807FFFF8, so the 8-byte read still fits; an address
// below 0x80000000 wraps to a large unsigned value and is refused as well.
constexpr uint32_t kRdramEnd = 0x80800000;
cvlog::Limiter g_copy_reports(4, 1000);

uint32_t resource_physical(uint8_t* rdram, vuderu_context* ctx, uint32_t id) {
    return dlist::physical(call(rdram, ctx, vram::resource_address, id));
}

// Coordinates are not masked here: each must already fit 12 bits, or it would spill into the
// neighbouring field. Callers pass single bytes or values masked with 0xFFF.
void tile_size(uint8_t* rdram, uint32_t tile, uint32_t uls, uint32_t ult, uint32_t lrs, uint32_t lrt) {
    emit(rdram, 0xF2000000 | uls << 12 | ult, tile << 24 | lrs << 12 | lrt);
}
void tile_size_from(uint8_t* rdram, uint32_t tile, uint32_t colour) {
    tile_size(rdram, tile, load_u8(rdram, colour), load_u8(rdram, colour + 1), load_u8(rdram, colour + 2),
              load_u8(rdram, colour + 3));
}

void look_at(uint8_t* rdram) {
    const uint32_t record = load_u32(rdram, gs::at(gs::look_at_record));
    emit(rdram, 0xDC08000A, record);
    emit(rdram, 0xDC08030A, record + 0x10);
}

// The render-state list at `a` copied into the frame's list up to its end
// marker. A skip marker's target is patched to branch past the embedded data,
// and vertex loads into that data point at its copy.
void inline_copy(uint8_t* rdram, uint32_t a) {
    // The end marker is matched on both words, the skip marker on its first word only, because its
    // second word holds the address where the embedded data ends.
    const uint32_t end0 = load_u32(rdram, kEndMarker), end1 = load_u32(rdram, kEndMarker + 4);
    const uint32_t skip = load_u32(rdram, kSkipMarker);
    uint32_t src = a, skip_src = 0, skip_out = 0, skip_end = 0;
    bool patched = false;
    for (;;) {
        if (src - 0x80000000u > kRdramEnd - 0x80000008u) [[unlikely]] {
            if (g_copy_reports.allow())
                cvlog::log(cvlog::Game, "%s: render list 0x%08X has no end marker", GAME_REPORT_NAME(model_part_draw), a);
            break;
        }
        const uint32_t w0 = load_u32(rdram, src), w1 = load_u32(rdram, src + 4);
        if (w0 == end0 && w1 == end1) break;
        // Read before emit, so that out is the address of this command's copy, needed for the two
        // patches below.
        const uint32_t out = load_u32(rdram, dlist::kWritePointer);
        if (!emit(rdram, w0, w1)) break;  // the frame's area is full
        if (w0 == skip) skip_src = src, skip_out = out, skip_end = w1;
        // The source has reached the command after the data, so the copied marker becomes a branch
        // to that command's copy at out.
        if (skip_end != 0 && skip_end == src) {
            store_u32(rdram, skip_out, 0xDE010000);
            store_u32(rdram, skip_out + 4, out);
            patched = true;
        }
        // Until patched is set, the words passing through may be the first block's data, which
        // must not be altered. Example: marker at 0x80100000 copied to 0x80200000, so a load from
        // 0x80100008 is redirected to 0x80200008.
        if (patched && (w0 >> 24) == 0x01 && skip_src <= w1 && w1 < skip_end)
            store_u32(rdram, out + 4, w1 - skip_src + skip_out);
        src += 8;
        // Ends as the address where copying stopped rather than a, so the repeat test in
        // model_part_draw does not take a later use of the same list for a repeat.
        store_u32(rdram, dlist::kLastRenderList, src);
    }
}

void fog(uint8_t* rdram, uint32_t colour) {
    const int32_t k = load_u8(rdram, colour + 3);
    // k = 50 gives near 500, span 500, multiplier 256 and offset 0; k = 150 gives near 950, span
    // 50, multiplier 2560 and offset -2304, stored as 0xF700.
    const int32_t near = k < 100 ? 10 * k : 800 + k, span = 1000 - near;
    // k = 200 makes the span 0: the hardware's quotient instead of a host trap.
    const int32_t multiplier = mips::div_s32(128000, span).lo;
    const int32_t offset = mips::div_s32((500 - near) * 256, span).lo;
    emit(rdram, 0xDB080000, (static_cast<uint32_t>(multiplier) & 0xFFFF) << 16 | (static_cast<uint32_t>(offset) & 0xFFFF));
    // The colour's low byte is k, not part of the colour, so it is replaced by 0xFF.
    emit(rdram, 0xF8000000, (load_u32(rdram, colour) & 0xFFFFFF00) | 0xFF);
}
}  // namespace

// a0 part, a1 render word (matrix mode in bits 16-23), a2 fixed-point matrix.
void part_build_matrix(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), mode = (arg1(ctx) >> 16) & 0xFF, m = arg2(ctx);
    if (mode >= 10) return;
    const uint32_t parent = load_u32(rdram, part + 0x0C);
    // The command holds only the address of m, so it can be emitted before the matrix is stored at
    // the end. Odd modes build the matrix without emitting it.
    if (mode % 2 == 0) emit(rdram, 0xDA380003, dlist::physical(m));
    if (mode == 4 || mode == 5) {
        dlist::segment(rdram, 6, dlist::physical(m));
        dlist::segment(rdram, 7, dlist::physical(load_u32(rdram, parent + 0x1C)));
    }
    // Turning rewrites the angles in the state record, so it has to come before
    // part_local_matrix_float reads them.
    if (mode == 6 || mode == 7) call(rdram, ctx, vram::part_face_camera, part);
    if (mode == 8 || mode == 9) call(rdram, ctx, vram::part_face_camera_yaw, part);
    StackFrame frame(ctx, 64);
    const uint32_t f = frame.addr();
    call(rdram, ctx, vram::part_local_matrix_float, f, part);
    if (mode >= 2 && mode <= 5) call(rdram, ctx, vram::mtx_mul_part_matrix, f, parent);
    if (mode == 4 || mode == 5) {
        const uint32_t s = load_u32(rdram, part + 0x2C);
        // Offset 48 is row 3 of the float matrix, the position after the parent's matrix is
        // applied. The contact pass reads these three floats as the part's first point.
        if (s != 0)
            for (uint32_t i = 0; i < 12; i += 4) store_u32(rdram, s + 0x98 + i, load_u32(rdram, f + 48 + i));
    }
    call(rdram, ctx, vram::mtx_store_fixed, f, m);
}

// a0 part: draw routine of kinds 6 and 12.
void model_part_draw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx);
    // Stored in the part because children in modes 2 to 5 multiply by their parent's matrix
    // through this field.
    store_u32(rdram, part + 0x1C, call(rdram, ctx, vram::frame_alloc_64));
    const uint32_t big = load_u32(rdram, part + 0x2C);
    const uint32_t s = big != 0 ? big : load_u32(rdram, part + 0x30);
    // The compact record's set-up does not fill +0x44 and +0x58, so they are read from the full
    // record only.
    if (big != 0) {
        if (const uint32_t id = load_u16(rdram, s + 0x58); id != 0) dlist::segment(rdram, 4, resource_physical(rdram, ctx, id));
        if (const uint32_t base = load_u32(rdram, s + 0x44); base != 0) dlist::segment(rdram, 10, base);
    }
    if (const uint32_t base = load_u32(rdram, s + 0x40); base != 0) dlist::segment(rdram, 9, base);
    dlist::segment(rdram, 3, resource_physical(rdram, ctx, load_u16(rdram, s + 0x00)));
    dlist::segment(rdram, 13, resource_physical(rdram, ctx, load_u16(rdram, s + 0x2C)));

    // The mask drops the flag bits: 0x40000000 forces the list out even when it repeats the last
    // one, and 0x20000000 selects the inline copy.
    const uint32_t list = load_u32(rdram, s + 0x30), a = list & 0x8FFFFFFF;
    if ((!(list & 0x40000000) && a == load_u32(rdram, dlist::kLastRenderList)) || a == 0) {
        dlist::pipe_sync(rdram);
    } else {
        // Must precede inline_copy, which overwrites this word as it advances.
        store_u32(rdram, dlist::kLastRenderList, a);
        if (list & 0x20000000)
            inline_copy(rdram, a);
        else
            dlist::call_list(rdram, a);
    }

    const uint32_t w = load_u32(rdram, s + 0x24);
    const uint32_t first = s + 0x48, second = s + 0x4C;
    // The three bits share the word at +0x4C, so a case applies only when its bit is the only one
    // set; 0x600, for example, falls to default.
    switch (w & 0x4600) {
    case 0x200: emit(rdram, 0xFB000000, load_u32(rdram, second)); break;
    case 0x4000: tile_size_from(rdram, 0, second); break;
    case 0x400: fog(rdram, second); break;
    default: break;
    }
    // 0xB900 is the union of the five bits tested below, which are independent and may apply
    // together.
    if (w & 0xB900) {
        if (w & 0x100) emit(rdram, 0xFA000000, load_u32(rdram, first));
        if (w & 0x800) {
            store_u32(rdram, part + 0x24, 0x80000500);
            look_at(rdram);
            const uint32_t h = load_u32(rdram, gs::at(gs::highlight_record));
            const uint32_t x1 = load_u32(rdram, h), y1 = load_u32(rdram, h + 4);
            const uint32_t x2 = load_u32(rdram, h + 8), y2 = load_u32(rdram, h + 12);
            // The mask keeps the sums within 12 bits: x1 = 4000 gives a right edge of 4124, which
            // wraps to 28.
            tile_size(rdram, 0, x1 & 0xFFF, y1 & 0xFFF, (x1 + 124) & 0xFFF, (y1 + 124) & 0xFFF);
            tile_size(rdram, 1, x2 & 0xFFF, y2 & 0xFFF, (x2 + 124) & 0xFFF, (y2 + 124) & 0xFFF);
        }
        if (w & 0x1000) look_at(rdram);
        if (w & 0x2000) {
            emit(rdram, 0xDB020000, 0x30);
            emit(rdram, 0xDC08060A, gs::at(gs::light_1));
            emit(rdram, 0xDC08090A, gs::at(gs::light_2));
            emit(rdram, 0xDC080C0A, gs::at(gs::light_block));
        }
        if (w & 0x8000) tile_size_from(rdram, 1, first);
    }

    const uint32_t model = load_u32(rdram, s + 0x28);
    if (model == 0) return;
    // Comes before the draw calls so that the matrix command of an even mode takes effect for
    // them.
    call(rdram, ctx, vram::part_build_matrix, part, w, load_u32(rdram, part + 0x1C));
    if (w & 0x80000000) {
        call(rdram, ctx, vram::sprite_cells_draw, part);
    } else {
        dlist::call_list(rdram, model);
        if (const uint32_t second_list = load_u32(rdram, s + 0x34); second_list != 0) dlist::call_list(rdram, second_list);
    }
}

}  // namespace game
