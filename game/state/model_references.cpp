// Services over a model object: one animation reference written into many parts
// at once, the world position of a model's attachment point, and the per-part
// records and size figures of the model set-up.
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/state/model_workspace.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk_math.h"
#include "game/vram/state.h"

namespace game {

namespace {
constexpr uint32_t kPointParts = 0x8017BC7C;    // u16 per point number: its part's index
constexpr uint32_t kDefaultPoint = 0x8017BCC0;  // 3 x f32
constexpr uint32_t kPartRecords = model_workspace::kBlocks;  // 64 bytes per part
constexpr uint32_t kOwner = 0x18, kMatrix = 0x1C, kState = 0x2C;
constexpr uint32_t kModelHeader = 0x5C;         // of the owner object
constexpr uint32_t kFirstKindPoint = 25;

void store_reference(uint8_t* rdram, uint32_t at, uint32_t r0, uint32_t r1, uint32_t r2) {
    store_u32(rdram, at, r0);
    store_u32(rdram, at + 4, r1);
    store_u32(rdram, at + 8, r2);
}
uint32_t state_of(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kState);
}
}  // namespace

// a0 part table, a1-a3 a reference, fifth argument a part mask: bit 0 the model
// header, the root and part 1; bit k part k + 1.
void set_parts_vector(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), r0 = arg1(ctx), r1 = arg2(ctx), r2 = arg3(ctx);
    uint32_t mask = stack_arg(rdram, ctx, 4);
    const uint32_t root = load_u32(rdram, table);
    const uint32_t model = load_u32(rdram, load_u32(rdram, root + kOwner) + kModelHeader);
    const int32_t count = load_u8(rdram, model + 0x0D);
    if (mask & 1) {
        store_u8(rdram, model + 0x76, 1);
        store_reference(rdram, model + 0x1C, r0, r1, r2);
        store_reference(rdram, load_u32(rdram, root + kState) + 0x5C, r0, r1, r2);
    }
    if (mask == 0 || count < 2) return;
    uint32_t i = 1;
    for (;;) {
        const uint32_t b = mask & 1;
        mask >>= 1;
        if (b) store_reference(rdram, state_of(rdram, table, i) + 0x5C, r0, r1, r2);
        i = (i + 1) & 0xFF;
        if (mask == 0 || static_cast<int32_t>(i) >= count) return;
    }
}

// The same with the masks of the fixed forms: 0x3FFFF and 0xFFFFFF.
void set_parts_vector_18(uint8_t* rdram, vuderu_context* ctx) {
    call_args(rdram, ctx, vram::set_parts_vector, {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), 0x3FFFFu});
}
void set_parts_vector_24(uint8_t* rdram, vuderu_context* ctx) {
    call_args(rdram, ctx, vram::set_parts_vector, {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), 0xFFFFFFu});
}

// a0 out vector, a1 part table, a2 model header, a3 point number: the point's
// world position (the default point where a needed matrix is missing); v0 = a0.
void model_point_world_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), table = arg1(ctx), model = arg2(ctx), p = arg3(ctx) & 0xFFFF;
    StackFrame frame(ctx, 0x50);
    const uint32_t m = frame.addr(0), result = frame.addr(0x40);
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, result + k, load_u32(rdram, kDefaultPoint + k));
    const uint32_t root = load_u32(rdram, table);
    const auto matrix_row = [&](uint32_t r, uint32_t c) { return load_f32(rdram, m + 16 * r + 4 * c); };
    if (load_u32(rdram, root + kMatrix) == 0) {
        // the default point
    } else if (p < kFirstKindPoint) {
        if (p == 0) {
            const uint32_t st = load_u32(rdram, root + kState);
            for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, result + k, load_u32(rdram, st + 4 + k));
        } else {
            const uint32_t part = load_u32(rdram, table + 4 * p);
            const uint32_t fixed = load_u32(rdram, part + kMatrix);
            if (fixed != 0) {
                call(rdram, ctx, vram::mtx_load_fixed, fixed, m);
                for (uint32_t c = 0; c < 3; ++c) store_f32(rdram, result + 4 * c, matrix_row(3, c));
            }
        }
    } else {
        const uint32_t kind = load_u16(rdram, model + 0x0E) & 0xFFF;
        const uint32_t points = kinds::entry(rdram, kind, load_u32(rdram, model + 0x10));
        const uint32_t record = call(rdram, ctx, vram::resource_resolve, kinds::file_a(rdram, kind), points + 12 * p - 12);
        const float x = load_f32(rdram, record), y = load_f32(rdram, record + 4), z = load_f32(rdram, record + 8);
        const uint32_t part = load_u32(rdram, table + 4 * load_u16(rdram, kPointParts + 2 * p));
        const uint32_t fixed = load_u32(rdram, part + kMatrix);
        if (fixed != 0) {
            call(rdram, ctx, vram::mtx_load_fixed, fixed, m);
            for (uint32_t c = 0; c < 3; ++c)
                store_f32(rdram, result + 4 * c,
                          ((x * matrix_row(0, c) + y * matrix_row(1, c)) + z * matrix_row(2, c)) + matrix_row(3, c));
        }
    }
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, out + k, load_u32(rdram, result + k));
    set_v0(ctx, out);
}

// a0 count, a1 reference A, a2 reference B or 0: both speeds 1.0; part records
// 0 .. count - 1 take A, those from 19 on B when it is given.
void part_records_set_vector(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t n = arg0(ctx) & 0xFFFF, a = arg1(ctx), b = arg2(ctx);
    store_f32(rdram, a + 8, 1.0f);
    if (b != 0) store_f32(rdram, b + 8, 1.0f);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t from = (i < 19 || b == 0) ? a : b;
        for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, kPartRecords + 64 * i + 0x24 + k, load_u32(rdram, from + k));
    }
}

// a0 model header, a1 the kind's point records: the nine size figures.
void model_measure_points(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t h = arg0(ctx), points = arg1(ctx);
    const auto x = [&](uint32_t k) { return load_f32(rdram, points + 12 * k); };
    const auto y = [&](uint32_t k) { return load_f32(rdram, points + 12 * k + 4); };
    const auto length = [&](uint32_t k) {
        const float px = x(k), py = y(k), pz = load_f32(rdram, points + 12 * k + 8);
        ctx->f12.fl = px * px + py * py + pz * pz;
        call(rdram, ctx, vram::float_sqrt);
        return ctx->f0.fl;
    };
    const auto abs_f = [](float v) { return v >= 0.0f ? v : -v; };
    store_f32(rdram, h + 0x54, (x(5) + (x(2) - x(1))) / 100.0f);
    const float l11 = length(11), l10 = length(10), l28 = length(28);
    store_f32(rdram, h + 0x58, (l11 + l10 + l28) / 100.0f);
    const float l8 = length(8), l7 = length(7), l27 = length(27);
    store_f32(rdram, h + 0x5C, (l8 + l7 + l27) / 100.0f);
    store_f32(rdram, h + 0x60, y(0) / 100.0f);
    store_f32(rdram, h + 0x50, load_f32(rdram, h + 0x60) + (load_f32(rdram, h + 0x54) - y(31) / 100.0f));
    const float l22 = length(22), l21 = length(21), l23 = length(23);
    store_f32(rdram, h + 0x64, (l22 + l21 + l23) / 100.0f);
    store_f32(rdram, h + 0x68, length(9) / 100.0f);
    store_f32(rdram, h + 0x6C, abs_f(y(25)) / 100.0f);
    store_f32(rdram, h + 0x70, abs_f(y(26)) / 100.0f);
}

}  // namespace game
