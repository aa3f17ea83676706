// Float matrices (row order, row vectors) built from positions, 16-bit angles
// and scales in both rotation orders, the affine product, row and column
// scaling, and the conversions to and from the 64-byte fixed-point matrix.
// Products of three factors keep the grouping the game's code uses: the float
// results depend on it.
#include "game/support/mips_math.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"
#include "game/vram/sdk_math.h"

namespace game {

namespace {
constexpr uint32_t kCurrentViewPart = 0x80089460;

using Matrix = float[4][4];

void load(uint8_t* rdram, uint32_t at, Matrix m) {
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t c = 0; c < 4; ++c) m[r][c] = load_f32(rdram, at + 16 * r + 4 * c);
}
void store(uint8_t* rdram, uint32_t at, const Matrix m) {
    for (uint32_t r = 0; r < 4; ++r)
        for (uint32_t c = 0; c < 4; ++c) store_f32(rdram, at + 16 * r + 4 * c, m[r][c]);
}
float f32_of(uint32_t bits) { return std::bit_cast<float>(bits); }

struct SinCos {
    float sa, ca, sb, cb, sc, cc;
};
float sin_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, vram::angle_sin, angle);
    return ctx->f0.fl;
}
float cos_of(uint8_t* rdram, vuderu_context* ctx, uint32_t angle) {
    call(rdram, ctx, vram::angle_cos, angle);
    return ctx->f0.fl;
}
SinCos sines(uint8_t* rdram, vuderu_context* ctx, uint32_t a, uint32_t b, uint32_t c) {
    SinCos s;
    s.sa = sin_of(rdram, ctx, a), s.ca = cos_of(rdram, ctx, a);
    s.sb = sin_of(rdram, ctx, b), s.cb = cos_of(rdram, ctx, b);
    s.sc = sin_of(rdram, ctx, c), s.cc = cos_of(rdram, ctx, c);
    return s;
}
// Column 3 and row 3 of a rotation: 0 except m33 = 1.
void clear_outer(Matrix m) {
    m[0][3] = m[1][3] = m[2][3] = 0.0f;
    m[3][0] = m[3][1] = m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}
// The state record of a part: +0x2C, or the compact one at +0x30.
uint32_t part_state(uint8_t* rdram, uint32_t part) {
    const uint32_t state = load_u32(rdram, part + 0x2C);
    return state != 0 ? state : load_u32(rdram, part + 0x30);
}
uint32_t angle_word(uint8_t* rdram, uint32_t at) { return static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, at))); }
}  // namespace

// a0 out; a1-a3 position; stack: angles a, b, c, then scale x, y, z. Order XYZ.
void mtx_pos_rot_scale_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const float px = f32_of(arg1(ctx)), py = f32_of(arg2(ctx)), pz = f32_of(arg3(ctx));
    const uint32_t a = stack_arg(rdram, ctx, 4), b = stack_arg(rdram, ctx, 5), c = stack_arg(rdram, ctx, 6);
    const float scale[3] = {f32_of(stack_arg(rdram, ctx, 7)), f32_of(stack_arg(rdram, ctx, 8)),
                            f32_of(stack_arg(rdram, ctx, 9))};
    const SinCos s = sines(rdram, ctx, a, b, c);
    Matrix m;
    m[0][0] = s.cc * s.cb;
    m[0][1] = s.sc * s.cb;
    m[0][2] = -s.sb;
    m[1][0] = (s.sa * s.sb) * s.cc - s.ca * s.sc;
    m[1][1] = (s.sa * s.sb) * s.sc + s.cc * s.ca;
    m[1][2] = s.sa * s.cb;
    m[2][0] = s.sa * s.sc + (s.ca * s.sb) * s.cc;
    m[2][1] = (s.ca * s.sb) * s.sc - s.cc * s.sa;
    m[2][2] = s.ca * s.cb;
    clear_outer(m);
    m[3][0] = px, m[3][1] = py, m[3][2] = pz;
    for (int r = 0; r < 3; ++r)
        if (scale[r] != 1.0f)
            for (int col = 0; col < 3; ++col) m[r][col] *= scale[r];
    store(rdram, out, m);
}

// a0 out; a1 part: its state's position, angles and scale.
void part_local_matrix_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), state = part_state(rdram, arg1(ctx));
    call_args(rdram, ctx, vram::mtx_pos_rot_scale_float,
              {out, load_u32(rdram, state + 0x04), load_u32(rdram, state + 0x08), load_u32(rdram, state + 0x0C),
               angle_word(rdram, state + 0x10), angle_word(rdram, state + 0x12), angle_word(rdram, state + 0x14),
               load_u32(rdram, state + 0x18), load_u32(rdram, state + 0x1C), load_u32(rdram, state + 0x20)});
}

// a0 A (in and out), a1 B: A := A.B for affine matrices, through a temporary.
void mtx_mul_affine_float(uint8_t* rdram, vuderu_context* ctx) {
    Matrix a, b, t;
    load(rdram, arg0(ctx), a);
    load(rdram, arg1(ctx), b);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = (a[i][0] * b[0][j] + a[i][1] * b[1][j]) + a[i][2] * b[2][j];
    for (int j = 0; j < 3; ++j)
        t[3][j] = ((a[3][0] * b[0][j] + a[3][1] * b[1][j]) + a[3][2] * b[2][j]) + a[3][3] * b[3][j];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = t[i][j];
    a[0][3] = a[1][3] = a[2][3] = 0.0f;
    a[3][3] = 1.0f;
    store(rdram, arg0(ctx), a);
}

// a0 A (in and out), a1 part: A := A times the part's fixed-point matrix of this frame.
void mtx_mul_part_matrix(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t a = arg0(ctx), part = arg1(ctx);
    const uint32_t fixed = load_u32(rdram, part + 0x1C);
    if (fixed == 0) {
        // The parent has not been drawn this frame: there is no matrix to read.
        game_report("%s: part 0x%08X has no matrix; left unchanged", GAME_REPORT_NAME(mtx_mul_part_matrix), part);
        return;
    }
    StackFrame frame(ctx, 64);
    call(rdram, ctx, vram::mtx_load_fixed, fixed, frame.addr());
    call(rdram, ctx, vram::mtx_mul_affine_float, a, frame.addr());
}

// a0 float matrix, a1 fixed-point matrix out.
void mtx_store_fixed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t src = arg0(ctx), dst = arg1(ctx);
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t h = static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, src + 8 * k) * 65536.0f));
        const uint32_t l = static_cast<uint32_t>(mips::trunc_w(load_f32(rdram, src + 8 * k + 4) * 65536.0f));
        store_u32(rdram, dst + 4 * k, (h & 0xFFFF0000) | (l >> 16 & 0xFFFF));
        store_u32(rdram, dst + 32 + 4 * k, (h << 16) | (l & 0xFFFF));
    }
}

// a0 fixed-point matrix, a1 float matrix out.
void mtx_load_fixed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t src = arg0(ctx), dst = arg1(ctx);
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t i = load_u32(rdram, src + 4 * k), f = load_u32(rdram, src + 32 + 4 * k);
        const int32_t e0 = static_cast<int32_t>((i & 0xFFFF0000) | (f >> 16));
        const int32_t e1 = static_cast<int32_t>((i << 16) | (f & 0xFFFF));
        store_f32(rdram, dst + 8 * k, static_cast<float>(e0) * (1.0f / 65536.0f));
        store_f32(rdram, dst + 8 * k + 4, static_cast<float>(e1) * (1.0f / 65536.0f));
    }
}

namespace {
// The view direction of the current camera: dx, dy, dz from eye to look-at point.
struct ViewDirection {
    float dx, dy, dz;
};
ViewDirection view_direction(uint8_t* rdram) {
    const uint32_t v = load_u32(rdram, load_u32(rdram, kCurrentViewPart) + 0x2C);
    return {load_f32(rdram, v + 0x3C) - load_f32(rdram, v + 0x30), load_f32(rdram, v + 0x40) - load_f32(rdram, v + 0x34),
            load_f32(rdram, v + 0x44) - load_f32(rdram, v + 0x38)};
}
uint32_t atan2_of(uint8_t* rdram, vuderu_context* ctx, float x, float y) {
    ctx->f12.fl = x;
    ctx->f14.fl = y;
    return call(rdram, ctx, vram::angle_atan2);
}
void face_yaw(uint8_t* rdram, vuderu_context* ctx, uint32_t state, const ViewDirection& d) {
    store_u16(rdram, state + 0x12, static_cast<uint16_t>((atan2_of(rdram, ctx, d.dx, d.dz) + 4096) & 0x1FFF));
}
}  // namespace

// a0 part: turned about Y and X to look along the camera's view direction.
void part_face_camera(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = part_state(rdram, arg0(ctx));
    const ViewDirection d = view_direction(rdram);
    face_yaw(rdram, ctx, state, d);
    ctx->f12.fl = d.dx * d.dx + d.dz * d.dz;
    call(rdram, ctx, vram::float_sqrt);
    store_u16(rdram, state + 0x10, static_cast<uint16_t>(atan2_of(rdram, ctx, d.dy, ctx->f0.fl)));
}

// a0 part: turned about Y only; its angle about X becomes 0.
void part_face_camera_yaw(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t state = part_state(rdram, arg0(ctx));
    face_yaw(rdram, ctx, state, view_direction(rdram));
    store_u16(rdram, state + 0x10, 0);
}

// a0 out; a1-a3 translation; stack: angles a, b, c. Order ZYX; the translation
// row is rotated except its y, which is kept as given.
void mtx_rot_zyx_translate_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const float tx = f32_of(arg1(ctx)), ty = f32_of(arg2(ctx)), tz = f32_of(arg3(ctx));
    const SinCos s = sines(rdram, ctx, stack_arg(rdram, ctx, 4), stack_arg(rdram, ctx, 5), stack_arg(rdram, ctx, 6));
    Matrix m;
    m[0][0] = s.cb * s.cc;
    m[0][1] = s.ca * s.sc + (s.sb * s.sa) * s.cc;
    m[0][2] = s.sa * s.sc + ((-s.ca) * s.sb) * s.cc;
    m[1][0] = (-s.cb) * s.sc;
    m[1][1] = s.cc * s.ca + ((-s.sa) * s.sb) * s.sc;
    m[1][2] = s.sa * s.cc + (s.ca * s.sb) * s.sc;
    m[2][0] = s.sb;
    m[2][1] = (-s.sa) * s.cb;
    m[2][2] = s.cb * s.ca;
    m[0][3] = m[1][3] = m[2][3] = 0.0f;
    m[3][3] = 1.0f;
    m[3][0] = (tx * m[0][0] + ty * m[1][0]) + tz * m[2][0];
    m[3][1] = ty;
    m[3][2] = (tx * m[0][2] + ty * m[1][2]) + tz * m[2][2];
    store(rdram, out, m);
}

// a0 fixed-point out; the other arguments as the float form.
void mtx_rot_zyx_translate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const uint32_t a1 = arg1(ctx), a2 = arg2(ctx), a3 = arg3(ctx);
    const uint32_t a = stack_arg(rdram, ctx, 4), b = stack_arg(rdram, ctx, 5), c = stack_arg(rdram, ctx, 6);
    StackFrame frame(ctx, 64);
    call_args(rdram, ctx, vram::mtx_rot_zyx_translate_float, {frame.addr(), a1, a2, a3, a, b, c});
    call(rdram, ctx, vram::mtx_float_to_fixed, frame.addr(), out);
}

// a0 out; a1-a3 angles a, b, c. Order XYZ, rotation only.
void mtx_rot_xyz_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const SinCos s = sines(rdram, ctx, arg1(ctx), arg2(ctx), arg3(ctx));
    Matrix m;
    m[0][0] = s.cc * s.cb;
    m[0][1] = s.sc * s.cb;
    m[0][2] = -s.sb;
    m[1][0] = (s.sa * s.cc) * s.sb - s.ca * s.sc;
    m[1][1] = (s.sa * s.sc) * s.sb + s.ca * s.cc;
    m[1][2] = s.sa * s.cb;
    m[2][0] = (s.ca * s.cc) * s.sb + s.sa * s.sc;
    m[2][1] = (s.ca * s.sc) * s.sb - s.sa * s.cc;
    m[2][2] = s.ca * s.cb;
    clear_outer(m);
    store(rdram, out, m);
}

// a0 out; a1-a3 angles a, b, c. Order ZYX, rotation only.
void mtx_rot_zyx_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const SinCos s = sines(rdram, ctx, arg1(ctx), arg2(ctx), arg3(ctx));
    Matrix m;
    m[0][0] = s.cb * s.cc;
    m[0][1] = (s.sa * s.cc) * s.sb + s.sc * s.ca;
    m[0][2] = (-(s.ca * s.cc)) * s.sb + s.sa * s.sc;
    m[1][0] = (-s.cb) * s.sc;
    m[1][1] = (-(s.sa * s.sc)) * s.sb + s.ca * s.cc;
    m[1][2] = s.sb * (s.sc * s.ca) + s.sa * s.cc;
    m[2][0] = s.sb;
    m[2][1] = (-s.sa) * s.cb;
    m[2][2] = s.ca * s.cb;
    clear_outer(m);
    store(rdram, out, m);
}

// a0 source, a1 destination (may be the same); a2, a3, stack word 5: scale x, y, z of rows 0-2.
void mtx_scale_rows_float(uint8_t* rdram, vuderu_context* ctx) {
    Matrix m;
    load(rdram, arg0(ctx), m);
    const float s[3] = {f32_of(arg2(ctx)), f32_of(arg3(ctx)), f32_of(stack_arg(rdram, ctx, 4))};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] *= s[r];
    store(rdram, arg1(ctx), m);
}

// As above for columns 0-2 of every row, the translation row included.
void mtx_scale_columns_float(uint8_t* rdram, vuderu_context* ctx) {
    Matrix m;
    load(rdram, arg0(ctx), m);
    const float s[3] = {f32_of(arg2(ctx)), f32_of(arg3(ctx)), f32_of(stack_arg(rdram, ctx, 4))};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] *= s[c];
    store(rdram, arg1(ctx), m);
}

// a0 out; a1-a3 angles; stack: scale x, y, z, then position x, y, z.
void mtx_rot_scale_pos_float(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const uint32_t a = arg1(ctx), b = arg2(ctx), c = arg3(ctx);
    uint32_t rest[6];
    for (unsigned i = 0; i < 6; ++i) rest[i] = stack_arg(rdram, ctx, 4 + i);
    call(rdram, ctx, vram::mtx_rot_xyz_float, out, a, b, c);
    call_args(rdram, ctx, vram::mtx_scale_rows_float, {out, out, rest[0], rest[1], rest[2]});
    store_u32(rdram, out + 0x30, rest[3]);
    store_u32(rdram, out + 0x34, rest[4]);
    store_u32(rdram, out + 0x38, rest[5]);
}

// The same into a fixed-point matrix at a0.
void mtx_rot_scale_pos_fixed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx);
    const uint32_t a = arg1(ctx), b = arg2(ctx), c = arg3(ctx);
    uint32_t rest[6];
    for (unsigned i = 0; i < 6; ++i) rest[i] = stack_arg(rdram, ctx, 4 + i);
    StackFrame frame(ctx, 64);
    call_args(rdram, ctx, vram::mtx_rot_scale_pos_float,
              {frame.addr(), a, b, c, rest[0], rest[1], rest[2], rest[3], rest[4], rest[5]});
    call(rdram, ctx, vram::mtx_float_to_fixed, frame.addr(), out);
}

// a0 fixed-point out; a1 part state record: its angles, scale and position.
void state_matrix_fixed(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t out = arg0(ctx), st = arg1(ctx);
    call_args(rdram, ctx, vram::mtx_rot_scale_pos_fixed,
              {out, angle_word(rdram, st + 0x10), angle_word(rdram, st + 0x12), angle_word(rdram, st + 0x14),
               load_u32(rdram, st + 0x18), load_u32(rdram, st + 0x1C), load_u32(rdram, st + 0x20),
               load_u32(rdram, st + 0x04), load_u32(rdram, st + 0x08), load_u32(rdram, st + 0x0C)});
}

}  // namespace game
