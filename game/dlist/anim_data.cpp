// Animation data: the header of an animation id, the frame position of a
// reference, keyframes streamed from the owning kind's file A into the fixed
// keyframe buffer, and the pose records sampled from them.
#include "game/dlist/animation.h"
#include "game/records/kernel_records.h"
#include "game/vram/dlist.h"
#include "game/vram/kernel.h"
#include "game/core/kind_table.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"

namespace game {

namespace {
using namespace anim;

// An 8.8 scale as the game widens it.
float scale_8_8(int16_t v) { return static_cast<float>(static_cast<double>(v) * (1.0 / 256.0)); }

// trunc(L as f32 x speed, widened, x 1.0 + 0.5) as a u16.
uint16_t step_count(uint8_t* rdram, uint32_t reference) {
    const float length = static_cast<float>(load_u16(rdram, kHeader + header::length) & 0x7FFF);
    const float speed = load_f32(rdram, reference + ref::speed);
    const double steps = static_cast<double>(length * speed) * 1.0 + 0.5;
    return static_cast<uint16_t>(mips::trunc_w(steps));
}
}  // namespace

// a0 cartridge address, a1 RAM address, a2 byte count: read with the busy byte set.
void rom_read_flagged(uint8_t* rdram, vuderu_context* ctx) {
    store_u8(rdram, kCartridgeBusy, 1);
    call(rdram, ctx, vram::rom_read, arg0(ctx), arg1(ctx), arg2(ctx));
    store_u8(rdram, kCartridgeBusy, 0);
}

// a0 animation id: the cartridge start of its kind's file A, 64-bit in v0:v1.
void anim_file_rom_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t kind = arg0(ctx) >> 16;
    const uint32_t start = call(rdram, ctx, vram::file_rom_start, kinds::file_a(rdram, kind));
    ctx->r2 = sext(static_cast<uint32_t>(static_cast<int32_t>(start) >> 31));
    ctx->r3 = sext(start);
}

// a0 animation id: its 16-byte header to the current-header area.
void anim_header_load(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx);
    const uint32_t h = kinds::entry(rdram, id >> 16, id & 0xFFFF);
    for (uint32_t k = 0; k < 16; k += 4) store_u32(rdram, kHeader + k, load_u32(rdram, h + k));
}

// a0 reference, a1 out position, a2 out fraction, a3 out step count with the
// closed-cycle bit, fifth out last frame; f0 = N - 1.
void anim_frame_position(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t reference = arg0(ctx), out_position = arg1(ctx), out_fraction = arg2(ctx),
                   out_steps = arg3(ctx), out_last = stack_arg(rdram, ctx, 4);
    call(rdram, ctx, vram::anim_header_load, load_u32(rdram, reference + ref::id));
    const uint16_t steps = step_count(rdram, reference);
    store_u16(rdram, out_steps,
              static_cast<uint16_t>(steps | (load_u16(rdram, kHeader + header::length) & kClosedCycle)));
    const uint16_t last = steps != 0 ? static_cast<uint16_t>(steps - 1) : 0;
    store_u16(rdram, out_last, last);
    const float limit = static_cast<float>(static_cast<double>(load_u16(rdram, kHeader + header::count)) - 1.0);
    float position = 0.0f, fraction = 0.0f;
    if (last != 0) {
        position = limit * static_cast<float>(load_u16(rdram, reference + ref::frame)) / static_cast<float>(last);
        fraction = position - static_cast<float>(mips::trunc_w(position));
        if (position >= limit) {
            position = limit;
            fraction = 0.0f;
        }
    }
    store_f32(rdram, out_position, position);
    store_f32(rdram, out_fraction, fraction);
    set_f0(ctx, limit);
}

// a0 reference: v0 = its last frame (65535 when it has no step).
void anim_last_frame(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t reference = arg0(ctx);
    call(rdram, ctx, vram::anim_header_load, load_u32(rdram, reference + ref::id));
    set_v0(ctx, static_cast<uint16_t>(step_count(rdram, reference) - 1));
}

// a0 reference: v0 = its frame.
void anim_ref_frame(uint8_t* rdram, vuderu_context* ctx) { set_v0(ctx, load_u16(rdram, arg0(ctx) + ref::frame)); }

// a0 step count: v0 = the count scaled by 1.0 and rounded, the same count.
void scale_frame_count(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const double scaled = static_cast<double>(arg0(ctx) & 0xFFFF) * 1.0 + 0.5;
    set_v0(ctx, static_cast<uint16_t>(mips::trunc_w(scaled)));
}

// a0..a2 the channel's reference, a3 the fraction; pose table, keyframe index,
// part count, part table, channel map and channel on the stack: the pose of
// every part of the channel; v0 = the parts covered.
void anim_sample_channel(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx);
    const uint16_t flags = static_cast<uint16_t>(arg1(ctx));
    const float q = std::bit_cast<float>(arg3(ctx));
    const uint32_t poses = stack_arg(rdram, ctx, 4), k = stack_arg(rdram, ctx, 5);
    const uint32_t count = stack_arg(rdram, ctx, 6) & 0xFFFF, table = stack_arg(rdram, ctx, 7),
                   map = stack_arg(rdram, ctx, 8);
    const uint16_t channel = static_cast<uint16_t>(stack_arg(rdram, ctx, 9));

    call(rdram, ctx, vram::anim_file_rom_start, id);
    const uint32_t start = static_cast<uint32_t>(ctx->r3);
    call(rdram, ctx, vram::anim_header_load, id);
    const uint32_t tracks = load_u8(rdram, kHeader + header::tracks), e = load_u8(rdram, kHeader + header::vectors);
    const uint32_t keyframes = q == 0.0f ? 1 : 2;
    const uint32_t offset = (load_u32(rdram, kHeader + header::keyframes) + k * tracks * e * 6) & 0xFFFFFF;
    call(rdram, ctx, vram::rom_read_flagged, start + offset, kKeyframes, keyframes * tracks * e * 6);

    const uint32_t parts = count < tracks + 1 ? count : tracks + 1;
    const uint32_t second = ((tracks * e) & 0xFF) * 6;  // keyframe 2 after keyframe 1
    for (uint32_t i = 1; i < parts; ++i) {
        if (load_u16(rdram, map + 2 * i) != channel) continue;
        const uint32_t st = load_u32(rdram, load_u32(rdram, table + 4 * i) + kPartState);
        if (load_u32(rdram, st + state::model_entry) == 0) continue;
        const uint8_t track = load_u8(rdram, st + ((flags & kMirrored) ? state::mirror_track : state::track));
        const uint32_t v = (track * e) & 0xFF;
        const uint32_t pose = poses + 20 * (i - 1);
        const uint32_t rot = kKeyframes + v * 6;
        for (uint32_t c = 0; c < 3; ++c) {
            const int16_t first = load_s16(rdram, rot + 2 * c);
            int16_t angle = first;
            if (q != 0.0f) {
                const int32_t d = short_way(load_s16(rdram, rot + second + 2 * c) - first);
                angle = static_cast<int16_t>(mips::trunc_w(static_cast<float>(d) * q + static_cast<float>(first)));
            }
            store_u16(rdram, pose + 2 * c, static_cast<uint16_t>(angle));
        }
        if (flags & kMirrored) call(rdram, ctx, vram::angles_mirror, pose, pose + 2, pose + 4, track);
        for (uint32_t c = 0; c < 3; ++c) {
            float s = 1.0f;
            if (e == 2) {
                const uint32_t sv = kKeyframes + ((v + 1) & 0xFF) * 6;
                s = scale_8_8(load_s16(rdram, sv + 2 * c));
                if (q != 0.0f) {
                    const double to = static_cast<double>(load_s16(rdram, sv + second + 2 * c)) * (1.0 / 256.0);
                    s = static_cast<float>((to - static_cast<double>(s)) * static_cast<double>(q) +
                                           static_cast<double>(s));
                }
            }
            store_f32(rdram, pose + 8 + 4 * c, s);
        }
    }
    set_v0(ctx, parts);
}

// a0..a2 a reference, a3 a track, fifth out pose record: the track at the
// reference's keyframe, not interpolated, not mirrored.
void anim_sample_track(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t id = arg0(ctx), word1 = arg1(ctx), speed = arg2(ctx), track = arg3(ctx);
    const uint32_t out = stack_arg(rdram, ctx, 4);
    StackFrame frame(ctx, 0x20);
    const uint32_t reference = frame.addr(0), position = frame.addr(0x0C), fraction = frame.addr(0x10),
                   steps = frame.addr(0x14), last = frame.addr(0x16);
    store_u32(rdram, reference, id);
    store_u32(rdram, reference + 4, word1);
    store_u32(rdram, reference + 8, speed);
    call_args(rdram, ctx, vram::anim_frame_position, {reference, position, fraction, steps, last});
    const uint32_t k = mips::trunc_uw(load_f32(rdram, position));
    call(rdram, ctx, vram::anim_file_rom_start, id);
    const uint32_t start = static_cast<uint32_t>(ctx->r3);
    const uint32_t tracks = load_u8(rdram, kHeader + header::tracks), e = load_u8(rdram, kHeader + header::vectors);
    const uint32_t offset = ((tracks * k + track) * e * 6 + load_u32(rdram, kHeader + header::keyframes)) & 0xFFFFFF;
    call(rdram, ctx, vram::rom_read_flagged, start + offset, kKeyframes, e * 6);
    for (uint32_t c = 0; c < 3; ++c) store_u16(rdram, out + 2 * c, load_u16(rdram, kKeyframes + 2 * c));
    for (uint32_t c = 0; c < 3; ++c)
        store_f32(rdram, out + 8 + 4 * c, e == 2 ? scale_8_8(load_s16(rdram, kKeyframes + 6 + 2 * c)) : 1.0f);
}

// a0, a1, a2 addresses of the x, y, z angles, a3 the track: the angles of the
// other side.
void angles_mirror(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t x = arg0(ctx), y = arg1(ctx), z = arg2(ctx);
    const auto flip = [&](uint32_t a, int32_t about) {
        store_u16(rdram, a, static_cast<uint16_t>(about - load_s16(rdram, a)));
    };
    switch (arg3(ctx) & 0xFF) {
    case 0: flip(x, 0x3000); flip(z, 0x3000); break;
    case 5: flip(x, 0x200A); flip(y, 0x2000); break;
    default: flip(x, 0x2000); flip(y, 0x2000); break;
    }
}

// a0 part state record, a1 track: its angles mirrored.
void state_angles_mirror(uint8_t* rdram, vuderu_context* ctx) {
    (void)rdram;
    const uint32_t s = arg0(ctx);
    call(rdram, ctx, vram::angles_mirror, s + state::angles, s + state::angles + 2, s + state::angles + 4, arg1(ctx));
}

}  // namespace game
