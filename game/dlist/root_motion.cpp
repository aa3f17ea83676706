// Root motion: the body part's offset and the model's displacement between two
// keyframes' root-motion records, rotated by the model's heading onto the root
// part, whose position stays on multiples of 1/1024.
#include "game/dlist/animation.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
using namespace anim;

struct Vec {
    float x, y, z;
};
Vec load_vec(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
void store_vec(uint8_t* rdram, uint32_t a, const Vec& v) {
    store_f32(rdram, a, v.x);
    store_f32(rdram, a + 4, v.y);
    store_f32(rdram, a + 8, v.z);
}
// The table holds part addresses, so this takes two loads: entry i to the part, then the part to
// its state block. model_root_motion asks for entries 0 and 1, so the table needs at least two
// parts.
uint32_t part_state(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kPartState);
}
// The result is taken from f0 straight after the call, because the next routine called may
// overwrite that register.
float call_f(uint8_t* rdram, vuderu_context* ctx, uint32_t vram, uint32_t a0) {
    call(rdram, ctx, vram, a0);
    return ctx->f0.fl;
}
}  // namespace

// f12 value: f0 = the nearest multiple of 1/1024, halves away from zero.
void quantize_to_1024th(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const float v = ctx->f12.fl * 1024.0f;
    // The half is added away from zero because the conversion below truncates toward zero. For
    // 0.3, v is about 307.2, which becomes 307.7, then 307, giving 0.2998046875; -0.3 gives the
    // same value negated.
    const double rounded = v >= 0.0f ? static_cast<double>(v) + 0.5 : static_cast<double>(v) - 0.5;
    const int32_t m = mips::trunc_w(static_cast<float>(rounded));
    set_f0(ctx, static_cast<float>(static_cast<double>(m) * (1.0 / 1024.0)));
}

// a0 part table, a1 model header: the body's offset and the root part's motion
// for the model's reference.
void model_root_motion(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx);
    // s0 is the root part's state, which receives the travel through the world; s1 is the body
    // part's, which receives the offset relative to that travel.
    const uint32_t s0 = part_state(rdram, table, 0), s1 = part_state(rdram, table, 1);
    const uint16_t f = load_u16(rdram, model + model::flags);
    const uint32_t reference = model + model::reference;

    StackFrame frame(ctx, 0x10);
    const uint32_t position_addr = frame.addr(0), fraction_addr = frame.addr(4), steps_addr = frame.addr(8),
                   last_addr = frame.addr(0xA);
    call_args(rdram, ctx, vram::anim_frame_position, {reference, position_addr, fraction_addr, steps_addr, last_addr});
    // The position routine answers in f0 as well as through the four addresses. It is saved here
    // because the calls below reuse f0.
    const float limit = ctx->f0.fl;
    const float position = load_f32(rdram, position_addr), q = load_f32(rdram, fraction_addr);
    const uint16_t steps = load_u16(rdram, steps_addr), last = load_u16(rdram, last_addr);
    const uint32_t k = mips::trunc_uw(position);

    call(rdram, ctx, vram::anim_file_rom_start, load_u32(rdram, reference + ref::id));
    // The ROM start is picked up from r3, not from the usual first result register.
    const uint32_t start = static_cast<uint32_t>(ctx->r3);
    const uint32_t records = load_u32(rdram, kHeader + header::root_motion);
    // A record is 24 bytes, the displacement vector followed by the body vector, so 48 bytes bring
    // in records k and k + 1 together. The table offset is cut to 24 bits before the start is
    // added.
    call(rdram, ctx, vram::rom_read_flagged, start + ((records + 24 * k) & 0xFFFFFF), kRootMotion, 48u);

    // The body's offset and the displacement, between records k and k + 1.
    const Vec a = load_vec(rdram, kRootMotion), b = load_vec(rdram, kRootMotion + 12);
    // The body vector includes the displacement, so subtracting it leaves the offset from the
    // root. Height is left out here and stored further down, after scaling.
    store_f32(rdram, s1 + state::position, b.x - a.x);
    store_f32(rdram, s1 + state::position + 8, b.z - a.z);
    Vec displacement = a;
    float by = b.y;
    // With a fraction of 0 record k is used as it stands. Otherwise values move toward record k +
    // 1: with q = 0.25, a displacement x of 4 and a next one of 8 give 5.
    if (q != 0.0f) {
        const Vec a1 = load_vec(rdram, kRootMotion + 24), b1 = load_vec(rdram, kRootMotion + 36);
        const float x = load_f32(rdram, s1 + state::position), z = load_f32(rdram, s1 + state::position + 8);
        store_f32(rdram, s1 + state::position, x + ((b1.x - a1.x) - x) * q);
        store_f32(rdram, s1 + state::position + 8, z + ((b1.z - a1.z) - z) * q);
        displacement.x += (a1.x - displacement.x) * q;
        displacement.y += (a1.y - displacement.y) * q;
        displacement.z += (a1.z - displacement.z) * q;
        by += (b1.y - by) * q;
    }

    // A closed cycle starts again from the displacement of its first record.
    if (steps & kClosedCycle) {
        const uint16_t frame_now = load_u16(rdram, reference + ref::frame);
        const bool backward = (f & kBackward) != 0;
        const bool wraps = backward ? frame_now + 1 == last : frame_now == 1;
        // Without this, the step after a wrap would subtract a displacement from the far end of
        // the cycle and throw the root back by the cycle's whole travel.
        if (wraps) {
            const uint32_t j = backward ? mips::trunc_uw(limit) : 0;
            uint32_t from;
            // Records k and k + 1 are already in the buffer, so a read is needed just for another
            // j. With k = 9 and j = 10 the vector is at offset 24. The read may overwrite the
            // buffer because the vectors above were copied to locals.
            if (j == k) {
                from = kRootMotion;
            } else if (j == k + 1) {
                from = kRootMotion + 24;
            } else {
                call(rdram, ctx, vram::rom_read_flagged, start + ((records + 24 * j) & 0xFFFFFF), kRootMotion, 12u);
                from = kRootMotion;
            }
            store_vec(rdram, model + model::previous, load_vec(rdram, from));
        }
    }

    const double cycle_start = (f & kBackward) ? static_cast<double>(limit) : 0.0;
    // A step is the difference from the previous displacement. When the reset byte is armed, as
    // model_anim_reset_time leaves it, or the model is held or stands exactly at the cycle's
    // start, the step is zero and the byte is cleared.
    if (load_u8(rdram, model + model::reset) == 0 && (f & kHold) == 0 &&
        static_cast<double>(position) != cycle_start) {
        const Vec prev = load_vec(rdram, model + model::previous);
        store_vec(rdram, model + model::delta, {displacement.x - prev.x, displacement.y - prev.y, displacement.z - prev.z});
    } else {
        store_vec(rdram, model + model::delta, {0.0f, 0.0f, 0.0f});
        store_u8(rdram, model + model::reset, 0);
    }

    const float scaled = load_f32(rdram, model + model::root_scale) * by;
    store_f32(rdram, s1 + state::position + 4,
              static_cast<float>(static_cast<double>(scaled) / load_f64(rdram, kHeightScale)));
    // Mirroring negates the sideways body offset and step, but the displacement saved below stays
    // unmirrored, so the next subtraction compares values of the same kind.
    if (f & kMirrored) {
        store_f32(rdram, s1 + state::position, -load_f32(rdram, s1 + state::position));
        store_f32(rdram, model + model::delta, -load_f32(rdram, model + model::delta));
    }
    // Saved on the zero-step path too, which gives the following call a valid base.
    store_vec(rdram, model + model::previous, displacement);

    Vec d = load_vec(rdram, model + model::delta);
    const Vec root_scale = load_vec(rdram, s0 + state::scales);
    d = {d.x * root_scale.x, d.y * root_scale.y, d.z * root_scale.z};
    store_vec(rdram, model + model::delta, d);

    const uint32_t heading = static_cast<uint32_t>(load_s16(rdram, s0 + state::angles + 2));
    const float s = call_f(rdram, ctx, vram::angle_sin, heading);
    const float c = call_f(rdram, ctx, vram::angle_cos, heading);
    // Rotation about the vertical axis, leaving y alone. With s = 1 and c = 0, a step of (0, 0, 2)
    // becomes (2, 0, 0).
    const Vec w = {d.x * c + d.z * s, d.y, d.z * c - d.x * s};
    store_vec(rdram, model + model::world_delta, w);

    // A still or held root keeps its position, yet the world step above is stored either way.
    if ((f & (kRootStill | kHold)) == 0) {
        store_f32(rdram, s0 + state::position, load_f32(rdram, s0 + state::position) + w.x);
        store_f32(rdram, s0 + state::position + 8, load_f32(rdram, s0 + state::position + 8) + w.z);
        if ((f & kNoVertical) == 0) store_f32(rdram, s0 + state::position + 4, load_f32(rdram, s0 + state::position + 4) + d.y);
    }
    // Rounding runs even when nothing was added, so a position set elsewhere also lands on the
    // 1/1024 grid.
    for (uint32_t c3 = 0; c3 < 3; ++c3) {
        const uint32_t a3 = s0 + state::position + 4 * c3;
        ctx->f12.fl = load_f32(rdram, a3);
        call(rdram, ctx, vram::quantize_to_1024th);
        store_f32(rdram, a3, ctx->f0.fl);
    }
    // This comes last because it overwrites the model's reference, which the steps above read. The
    // body part's three words go to both the root part and the model.
    for (uint32_t k4 = 0; k4 < 12; k4 += 4) {
        const uint32_t word = load_u32(rdram, s1 + state::reference + k4);
        store_u32(rdram, s0 + state::reference + k4, word);
        store_u32(rdram, model + model::reference + k4, word);
    }
}

}  // namespace game
