// Model animation steps: the parts grouped into channels by equal references,
// each channel sampled once and its frame advanced by its play flags, the poses
// and advanced references copied back into the parts, then root motion.
#include "game/dlist/animation.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/dlist.h"
#include "game/vram/sdk.h"

namespace game {

namespace {
using namespace anim;

uint32_t part_state(uint8_t* rdram, uint32_t table, uint32_t i) {
    return load_u32(rdram, load_u32(rdram, table + 4 * i) + kPartState);
}

// The key table cleared and every map entry "no channel".
void channels_clear(uint8_t* rdram, vuderu_context* ctx, uint32_t keys, uint32_t map) {
    call(rdram, ctx, vram::block_zero, keys, kKeyTableBytes);
    for (uint32_t i = 0; i < kMaxParts; ++i) store_u16(rdram, map + 2 * i, 0xFFFF);
}

// Part i joins the channel of an equal reference, or a new one.
void channel_join(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t i, uint32_t keys, uint32_t map,
                  uint32_t count_addr) {
    const uint32_t reference = part_state(rdram, table, i) + state::reference;
    const uint16_t n = load_u16(rdram, count_addr);
    const uint16_t idx = static_cast<uint16_t>(call(rdram, ctx, vram::channel_find, reference, n, keys));
    store_u16(rdram, map + 2 * i, idx);
    if (idx == n) call(rdram, ctx, vram::channel_append, count_addr, reference, keys);
}

void copy_words(uint8_t* rdram, uint32_t to, uint32_t from, uint32_t bytes) {
    for (uint32_t k = 0; k < bytes; k += 4) store_u32(rdram, to + k, load_u32(rdram, from + k));
}
}  // namespace

// a0 reference, a1 entry count n, a2 key table: v0 = the first equal entry (frame,
// id and flags compared; not the speed), or n.
void channel_find(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t reference = arg0(ctx), keys = arg2(ctx);
    const uint16_t n = static_cast<uint16_t>(arg1(ctx));
    const uint16_t frame = load_u16(rdram, reference + ref::frame), flags = load_u16(rdram, reference + ref::flags);
    const uint32_t id = load_u32(rdram, reference + ref::id);
    uint16_t j = 0;
    for (; j < n; ++j) {
        const uint32_t key = keys + 12 * j;
        if (load_u16(rdram, key + ref::frame) == frame && load_u32(rdram, key + ref::id) == id &&
            load_u16(rdram, key + ref::flags) == flags)
            break;
    }
    set_v0(ctx, j);
}

// a0 address of a u16 count, a1 reference, a2 key table: the reference appended.
void channel_append(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t count_addr = arg0(ctx);
    const uint16_t n = load_u16(rdram, count_addr);
    copy_words(rdram, arg2(ctx) + 12 * n, arg1(ctx), 12);
    store_u16(rdram, count_addr, static_cast<uint16_t>(n + 1));
}

// a0 part table, a1 part count, a2 key table, a3 channel map: part 1 is channel
// 0, every other part joins an equal channel or makes one; v0 = the channels.
void channels_build(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), count = arg1(ctx) & 0xFFFF, keys = arg2(ctx), map = arg3(ctx);
    StackFrame frame(ctx, 8);
    const uint32_t n = frame.addr();
    channels_clear(rdram, ctx, keys, map);
    store_u16(rdram, n, 0);
    store_u16(rdram, map + 2, 0);
    call(rdram, ctx, vram::channel_append, n, part_state(rdram, table, 1) + state::reference, keys);
    for (uint32_t i = 2; i < count; ++i) channel_join(rdram, ctx, table, i, keys, map, n);
    set_v0(ctx, load_u16(rdram, n));
}

// The same over the parts whose bit i - 1 the fifth argument sets.
void channels_build_masked(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), count = arg1(ctx) & 0xFFFF, keys = arg2(ctx), map = arg3(ctx);
    uint32_t mask = stack_arg(rdram, ctx, 4);
    StackFrame frame(ctx, 8);
    const uint32_t n = frame.addr();
    channels_clear(rdram, ctx, keys, map);
    store_u16(rdram, n, 0);
    for (uint32_t i = 1; i < count && mask != 0; ++i, mask >>= 1)
        if (mask & 1) channel_join(rdram, ctx, table, i, keys, map, n);
    set_v0(ctx, load_u16(rdram, n));
}

// The one reference of the fifth to seventh arguments as channel 0 of every part; v0 = 1.
void channels_build_single(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t count = arg1(ctx) & 0xFFFF, keys = arg2(ctx), map = arg3(ctx);
    const uint32_t reference = sp(ctx) + 0x10;  // the argument words themselves
    StackFrame frame(ctx, 8);
    const uint32_t n = frame.addr();
    channels_clear(rdram, ctx, keys, map);
    store_u16(rdram, n, 0);
    call(rdram, ctx, vram::channel_append, n, reference, keys);
    for (uint32_t i = 1; i < count; ++i) store_u16(rdram, map + 2 * i, 0);
    set_v0(ctx, 1);
}

// a0 channel, a1 part table, a2 part count, a3 channel map; key table, pose
// table, out step count and out last frame on the stack: the channel's poses at
// its frame; v0 = the parts covered.
void channel_sample(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t channel = arg0(ctx) & 0xFFFF, table = arg1(ctx), count = arg2(ctx) & 0xFFFF, map = arg3(ctx);
    const uint32_t keys = stack_arg(rdram, ctx, 4), poses = stack_arg(rdram, ctx, 5);
    const uint32_t out_steps = stack_arg(rdram, ctx, 6), out_last = stack_arg(rdram, ctx, 7);
    const uint32_t key = keys + 12 * channel;
    StackFrame frame(ctx, 0x18);
    const uint32_t copy = frame.addr(0), position = frame.addr(0x0C), fraction = frame.addr(0x10);
    copy_words(rdram, copy, key, 12);
    call_args(rdram, ctx, vram::anim_frame_position, {key, position, fraction, out_steps, out_last});
    const float limit = ctx->f0.fl;
    const float pos = load_f32(rdram, position);
    if (limit == pos) store_u16(rdram, key + ref::frame, load_u16(rdram, out_last));
    const uint32_t k = mips::trunc_uw(pos);
    set_v0(ctx, call_args(rdram, ctx, vram::anim_sample_channel,
                          {load_u32(rdram, copy), load_u32(rdram, copy + 4), load_u32(rdram, copy + 8),
                           load_u32(rdram, fraction), poses, k, count, table, map, channel}));
}

// a0 channel, a1 part table, a2 part count: the channel sampled, its frame
// advanced, poses and reference copied into its parts; v0 = finished.
void channel_step(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t channel = arg0(ctx) & 0xFFFF, table = arg1(ctx), count = arg2(ctx) & 0xFFFF;
    StackFrame frame(ctx, 8);
    const uint32_t steps_addr = frame.addr(0), last_addr = frame.addr(2);
    const uint32_t parts = call_args(rdram, ctx, vram::channel_sample,
                                     {channel, table, count, kChannelMap, kKeys, kPoses, steps_addr, last_addr});
    const uint32_t key = kKeys + 12 * channel;
    const uint16_t flags = load_u16(rdram, key + ref::flags);
    const bool closed = (load_u16(rdram, steps_addr) & kClosedCycle) != 0;
    const uint16_t last = load_u16(rdram, last_addr);
    const uint16_t wrap_back = closed ? static_cast<uint16_t>(last - 1) : last;
    uint16_t f = load_u16(rdram, key + ref::frame);
    uint16_t new_flags = flags;
    uint32_t finished = 0;
    if (flags & kHold) {
        if (f >= last) f = wrap_back;
    } else if (flags & kBackward) {
        if (f != 0) {
            --f;
        } else if ((flags & (kLoop | kAlternate)) == 0) {
            finished = 1;
        } else {
            f = wrap_back;
            if (flags & kAlternate) new_flags ^= kMirrored;
        }
    } else if (f < last) {
        ++f;
    } else {
        f = last;
        if ((flags & (kLoop | kAlternate)) == 0) {
            finished = 1;
        } else {
            f = closed ? 1 : 0;
            if (flags & kAlternate) new_flags ^= kMirrored;
        }
    }
    store_u16(rdram, key + ref::frame, f);
    store_u16(rdram, key + ref::flags, new_flags);

    for (uint32_t i = 1; i < parts; ++i) {
        if (load_u16(rdram, kChannelMap + 2 * i) != channel) continue;
        const uint32_t st = part_state(rdram, table, i);
        if (load_u32(rdram, st + state::model_entry) == 0) continue;
        const uint32_t pose = kPoses + 20 * (i - 1);
        for (uint32_t c = 0; c < 3; ++c) store_u16(rdram, st + state::angles + 2 * c, load_u16(rdram, pose + 2 * c));
        for (uint32_t c = 0; c < 3; ++c) store_u32(rdram, st + state::scales + 4 * c, load_u32(rdram, pose + 8 + 4 * c));
        store_u32(rdram, st + state::reference, load_u32(rdram, key + ref::id));
        store_u32(rdram, st + state::reference + 4, load_u32(rdram, key + ref::frame));
        store_u8(rdram, st + state::finished, static_cast<uint8_t>(finished));
        store_u32(rdram, st + state::speed, load_u32(rdram, key + ref::speed));
    }
    set_v0(ctx, finished);
}

namespace {
// The channels stepped, then root motion when asked; v0 = channel 0's result.
void animate(uint8_t* rdram, vuderu_context* ctx, uint32_t table, uint32_t model, uint32_t channels, bool root) {
    const uint32_t count = load_u16(rdram, model + model::part_count);
    uint32_t result = 0;
    for (uint32_t c = 0; c < channels; ++c) {
        const uint32_t r = call(rdram, ctx, vram::channel_step, c, table, count) & 0xFFFF;
        if (c == 0) result = r;
    }
    if (root) {
        call(rdram, ctx, vram::model_root_motion, table, model);
        copy_words(rdram, kRootMotionDelta, model + model::world_delta, 12);
    }
    set_v0(ctx, result);
}
}  // namespace

// a0 part table, a1 model header: one step; v0 = channel 0's finished flag.
void model_animate(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx);
    const uint32_t n = call(rdram, ctx, vram::channels_build, table, load_u16(rdram, model + model::part_count),
                            kKeys, kChannelMap) & 0xFFFF;
    animate(rdram, ctx, table, model, n, true);
}

// a0 part table, a1 model header, a2 part mask (bit 0 also root motion). A mask
// selecting no part steps nothing and gives 0.
void model_animate_opt(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t table = arg0(ctx), model = arg1(ctx), mask = arg2(ctx);
    const uint32_t n = call_args(rdram, ctx, vram::channels_build_masked,
                                 {table, load_u16(rdram, model + model::part_count), kKeys, kChannelMap, mask}) & 0xFFFF;
    animate(rdram, ctx, table, model, n, (mask & 1) != 0);
}

}  // namespace game
