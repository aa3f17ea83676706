// Perspective and orthographic matrices, float and fixed-point.
#include "game/sdk_math/float_matrix.h"
#include "game/sdk_math/math_records.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/sdk_math.h"

namespace game {

// Builds perspective and orthographic projection matrices in game memory. The float builders read
// their arguments from the context, start from the identity, overwrite elements and scale the
// result. The fixed-point entry points only hand the float builder's address and argument count to
// the shared wrapper, which runs it on a temporary matrix and converts that into the caller's.
void fmtx::build_fixed(uint8_t* rdram, vuderu_context* ctx, uint32_t float_builder, unsigned arg_count) {
    uint32_t words[24];
    // Read before either frame opens, since arguments from 4 on are found through the stack
    // pointer. At most 24 fit.
    for (unsigned n = 0; n < arg_count; ++n) words[n] = arg_word(rdram, ctx, n);
    const uint32_t fixed = words[0];
    StackFrame frame(ctx, 64);
    words[0] = frame.addr();
    {
        // The count must be at least 4, or the unsigned subtraction wraps. Seven arguments need 12
        // bytes here.
        StackFrame out(ctx, 4 * (arg_count - 4));  // arguments 5.. at the callee's sp + 0x10
        // Indexing from r4 relies on the four argument registers lying side by side in the
        // context.
        uint64_t* a = &ctx->r4;
        for (unsigned n = 0; n < arg_count; ++n) {
            if (n < 4)
                a[n] = sext(words[n]);
            else
                store_u32(rdram, out.addr(4 * (n - 4)), words[n]);
        }
        call(rdram, ctx, float_builder);
    }
    call(rdram, ctx, vram::mtx_float_to_fixed, frame.addr(), fixed);
}

namespace {
float call_f(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, float x) {
    ctx->f12.fl = x;
    call(rdram, ctx, vram);
    return ctx->f0.fl;
}
}  // namespace

// a0 float matrix, a1 u16 normaliser address or 0, a2 fovy (degrees), a3 aspect,
// then near, far, scale on the stack.
void mtx_perspective_float(uint8_t* rdram, vuderu_context* ctx) {
    using namespace fmtx;
    const uint32_t m = arg0(ctx), norm = arg1(ctx);
    const float fovy = arg_f(rdram, ctx, 2), aspect = arg_f(rdram, ctx, 3);
    const float near = arg_f(rdram, ctx, 4), far = arg_f(rdram, ctx, 5), scale = arg_f(rdram, ctx, 6);
    call(rdram, ctx, vram::mtx_identity_float, m);
    const float h = static_cast<float>(fovy * load_f64(rdram, math_data::deg_to_rad)) * 0.5f;
    // Cotangent of half the angle: a fovy of 90 gives about 1.
    const float c = call_f(rdram, ctx, vram::float_cos, h) / call_f(rdram, ctx, vram::float_sin, h);
    set(rdram, m, 0, 0, c / aspect);
    set(rdram, m, 1, 1, c);
    set(rdram, m, 2, 2, (near + far) / (near - far));
    set(rdram, m, 2, 3, -1.0f);
    set(rdram, m, 3, 2, 2.0f * near * far / (near - far));
    set(rdram, m, 3, 3, 0.0f);
    scale_all(rdram, m, scale);
    if (norm == 0) return;
    const float sum = near + far;
    // At a sum of 2 the quotient would be 65536, too big for 16 bits.
    if (sum <= 2.0f) return store_u16(rdram, norm, 0xFFFF);
    const uint16_t n = static_cast<uint16_t>(mips::round_w(131072.0 / static_cast<double>(sum)));
    // Near 10 and far 1000 give 131072 / 1010, stored as 130; a sum of 400000 rounds to 0 and is
    // stored as 1.
    store_u16(rdram, norm, n == 0 ? 1 : n);
}

void mtx_perspective(uint8_t* rdram, vuderu_context* ctx) {
    fmtx::build_fixed(rdram, ctx, vram::mtx_perspective_float, 7);
}

// a0 float matrix, a1 left, a2 right, a3 bottom, then top, near, far, scale.
void mtx_ortho_float(uint8_t* rdram, vuderu_context* ctx) {
    using namespace fmtx;
    const uint32_t m = arg0(ctx);
    const float l = arg_f(rdram, ctx, 1), r = arg_f(rdram, ctx, 2), b = arg_f(rdram, ctx, 3);
    const float t = arg_f(rdram, ctx, 4), n = arg_f(rdram, ctx, 5), f = arg_f(rdram, ctx, 6);
    const float scale = arg_f(rdram, ctx, 7);
    call(rdram, ctx, vram::mtx_identity_float, m);
    set(rdram, m, 0, 0, 2.0f / (r - l));
    set(rdram, m, 1, 1, 2.0f / (t - b));
    set(rdram, m, 2, 2, -2.0f / (f - n));
    set(rdram, m, 3, 0, -(l + r) / (r - l));
    set(rdram, m, 3, 1, -(t + b) / (t - b));
    set(rdram, m, 3, 2, -(f + n) / (f - n));
    set(rdram, m, 3, 3, 1.0f);
    // Scales all 16 elements, the corner 1 included.
    scale_all(rdram, m, scale);
}

void mtx_ortho(uint8_t* rdram, vuderu_context* ctx) { fmtx::build_fixed(rdram, ctx, vram::mtx_ortho_float, 8); }

}  // namespace game
