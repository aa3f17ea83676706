// Animation blending: the current animation held at its frames, the target
// sampled at the target reference's frame, and every selected part's pose moved
// a growing fraction of the way; at the end the parts take the target reference.
#include "game/dlist/animation.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"

namespace game {

namespace {
using namespace anim;

uint32_t part_state(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kPartState);
}

// (t + 1) / (B + 1), with the game's mixed precision; 1.0 at most.
float blend_weight(float t, uint32_t b, bool& complete) {
    const float w = static_cast<float>(static_cast<double>(static_cast<float>(static_cast<double>(t) + 1.0)) /
                                       (static_cast<double>(b) + 1.0));
    if (w >= 1.0f) {
        complete = true;
        return 1.0f;
    }
    return w;
}

// Root-motion record k of a reference's animation read into `slot`; the x
// components negated for a mirrored reference.
void root_record(uint8_t* rdram, vuderu_context* ctx, uint32_t reference, uint32_t slot, uint16_t flags) {
    StackFrame frame(ctx, 0x10);
    const uint32_t position = frame.addr(0), fraction = frame.addr(4), steps = frame.addr(8), last = frame.addr(0xA);
    call_args(rdram, ctx, vram::anim_frame_position, {reference, position, fraction, steps, last});
    const uint32_t k = mips::trunc_uw(load_f32(rdram, position));
    call(rdram, ctx, vram::anim_file_rom_start, load_u32(rdram, reference + ref::id));
    const uint32_t start = static_cast<uint32_t>(ctx->r3);
    const uint32_t offset = (load_u32(rdram, kHeader + header::root_motion) + 24 * k) & 0xFFFFFF;
    call(rdram, ctx, vram::rom_read_flagged, start + offset, slot, 24u);
    if (flags & kMirrored) {
        store_f32(rdram, slot, -load_f32(rdram, slot));
        store_f32(rdram, slot + 12, -load_f32(rdram, slot + 12));
    }
}
}  // namespace

// a0 part table, a1 model header, a2, a3 and the fifth argument the target
// reference, sixth the blend length: v0 = finished.
void model_animate_blend(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, call_args(rdram, ctx, vram::model_animate_blend_masked,
                          {arg0(ctx), arg1(ctx), arg2(ctx), arg3(ctx), stack_arg(rdram, ctx, 4),
                           stack_arg(rdram, ctx, 5), 0xFFFFFF}));
}

// The same for the parts of the seventh argument's mask (bit i - 1 for part i;
// bit 0 also the root).
void model_animate_blend_masked(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx), r0 = arg2(ctx), r1 = arg3(ctx);
    const uint32_t r2 = stack_arg(rdram, ctx, 4), length = stack_arg(rdram, ctx, 5) & 0xFFFF;
    const uint32_t mask = stack_arg(rdram, ctx, 6);
    const uint32_t count = load_u16(rdram, model + model::part_count);
    StackFrame frame(ctx, 8);
    const uint32_t steps = frame.addr(0), last = frame.addr(2);

    bool finished = false;
    const uint32_t n = call(rdram, ctx, vram::channels_build, table, count, kKeys, kChannelMap) & 0xFFFF;
    for (uint32_t c = 0; c < n; ++c)
        call_args(rdram, ctx, vram::channel_sample, {c, table, count, kChannelMap, kKeys, kPoses, steps, last});
    call_args(rdram, ctx, vram::channels_build_single, {table, count, kBlendKeys, kBlendChannelMap, r0, r1, r2});
    const uint32_t parts = call_args(rdram, ctx, vram::channel_sample,
                                     {0u, table, count, kBlendChannelMap, kBlendKeys, kBlendPoses, steps, last});

    uint32_t first = 1;
    while (first < count && (mask & (1u << ((first - 1) & 31))) == 0) ++first;
    const uint32_t first_state = part_state(rdram, table, first);
    const float t = load_f32(rdram, first_state + state::blend_time);
    float w = 0.0f;
    if (length == 0) finished = true;
    else w = blend_weight(t, length, finished);
    if ((load_u16(rdram, first_state + state::flags) & kHold) == 0) {
        const float advanced = t + 1.0f;
        store_f32(rdram, first_state + state::blend_time, advanced);
        if (advanced >= static_cast<float>(length)) finished = true;
    }
    const uint32_t time = static_cast<uint16_t>(mips::trunc_w(load_f32(rdram, first_state + state::blend_time)));

    uint32_t m = mask;
    for (uint32_t i = 1; i < parts && m != 0; ++i, m >>= 1)
        if (m & 1)
            call_args(rdram, ctx, vram::part_pose_blend,
                      {load_u32(rdram, table + 4 * i), r0, r1, r2, length, f32_bits(w), i - 1, finished ? 1u : 0u, time});

    if (mask & 1) {
        call_args(rdram, ctx, vram::model_root_blend, {table, model, r0, r1, r2, length});
        for (uint32_t k = 0; k < 12; k += 4)
            store_u32(rdram, kRootMotionDelta + k, load_u32(rdram, model + model::world_delta + k));
        if (finished) store_u8(rdram, model + model::reset, 1);
    }
    set_v0(ctx, finished ? 1 : 0);
}

// a0 part, a1-a3 target reference; blend length, weight, pose index, finished
// and blend time on the stack: the part's pose between the two pose tables.
void part_pose_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t part = arg0(ctx), r0 = arg1(ctx), r1 = arg2(ctx), r2 = arg3(ctx);
    const float w = std::bit_cast<float>(stack_arg(rdram, ctx, 5));
    const uint32_t index = stack_arg(rdram, ctx, 6);
    const bool finished = (stack_arg(rdram, ctx, 7) & 0xFFFF) != 0;
    const uint16_t time = static_cast<uint16_t>(stack_arg(rdram, ctx, 8));
    const uint32_t st = load_u32(rdram, part + kPartState);
    if (load_u32(rdram, st + state::model_entry) == 0) return;
    const uint32_t cur = kPoses + 20 * index, tgt = kBlendPoses + 20 * index;
    for (uint32_t c = 0; c < 3; ++c) {
        const int16_t from = load_s16(rdram, cur + 2 * c);
        int16_t angle = from;
        if (w != 0.0f) {
            const int32_t d = short_way(load_s16(rdram, tgt + 2 * c) - from);
            angle = static_cast<int16_t>(from + mips::trunc_w(static_cast<float>(d) * w));
        }
        store_u16(rdram, st + state::angles + 2 * c, static_cast<uint16_t>(angle));
    }
    for (uint32_t c = 0; c < 3; ++c) {
        const float from = load_f32(rdram, cur + 8 + 4 * c);
        const float s = w != 0.0f ? from + (load_f32(rdram, tgt + 8 + 4 * c) - from) * w : from;
        store_f32(rdram, st + state::scales + 4 * c, s);
    }
    if (finished) {
        store_f32(rdram, st + state::blend_time, 0.0f);
        store_u32(rdram, st + state::reference, r0);
        store_u32(rdram, st + state::reference + 4, r1);
        store_u32(rdram, st + state::reference + 8, r2);
    } else {
        store_f32(rdram, st + state::blend_time, static_cast<float>(time));
    }
}

// a0 part table, a1 model header, a2, a3 and the fifth argument the target
// reference, sixth the blend length: the body's offset between the two
// animations' root-motion records; the model does not move.
void model_root_blend(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx);
    const uint32_t r0 = arg2(ctx), r1 = arg3(ctx), r2 = stack_arg(rdram, ctx, 4);
    const uint32_t length = stack_arg(rdram, ctx, 5) & 0xFFFF;
    const uint32_t s0 = part_state(rdram, table, 0), s1 = part_state(rdram, table, 1);
    StackFrame frame(ctx, 0x10);
    const uint32_t target = frame.addr(0);
    store_u32(rdram, target, r0);
    store_u32(rdram, target + 4, r1);
    store_u32(rdram, target + 8, r2);

    bool unused = false;
    const float w = length < 1 ? 0.0f : blend_weight(load_f32(rdram, s0 + state::blend_time), length, unused);
    root_record(rdram, ctx, target, kRootMotionTarget, static_cast<uint16_t>(r1));
    root_record(rdram, ctx, model + model::reference, kRootMotion, load_u16(rdram, model + model::flags));

    const float ax = load_f32(rdram, kRootMotion), az = load_f32(rdram, kRootMotion + 8);
    const float bx = load_f32(rdram, kRootMotion + 12), bz = load_f32(rdram, kRootMotion + 20);
    float x = bx - ax, z = bz - az, by = load_f32(rdram, kRootMotion + 16);
    if (w != 0.0f) {
        const uint32_t t = kRootMotionTarget;
        x += ((load_f32(rdram, t + 12) - load_f32(rdram, t)) - x) * w;
        z += ((load_f32(rdram, t + 20) - load_f32(rdram, t + 8)) - z) * w;
        by += (load_f32(rdram, t + 16) - by) * w;
    }
    store_f32(rdram, s1 + state::position, x);
    store_f32(rdram, s1 + state::position + 8, z);
    const float scaled = load_f32(rdram, model + model::root_scale) * by;
    store_f32(rdram, s1 + state::position + 4,
              static_cast<float>(static_cast<double>(scaled) / load_f64(rdram, kBlendHeightScale)));
    for (uint32_t k = 0; k < 12; k += 4) store_u32(rdram, model + model::world_delta + k, 0);
    for (uint32_t k = 0; k < 12; k += 4) {
        const uint32_t word = load_u32(rdram, s1 + state::reference + k);
        store_u32(rdram, s0 + state::reference + k, word);
        store_u32(rdram, model + model::reference + k, word);
    }
    store_u32(rdram, s0 + state::blend_time, load_u32(rdram, s1 + state::blend_time));
}

}  // namespace game
