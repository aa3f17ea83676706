// The camera-shake stack: patterns of per-frame offsets pushed up to eight
// deep; the top one plays a frame each apply and is popped at its end entry.
#include "game/event_support/event_support.h"
#include "game/event_support/support_forms.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/event_support.h"

namespace game::event_support {

namespace {

uint32_t entry_at(int32_t i) { return shake::kStack + shake::kEntrySize * static_cast<uint32_t>(i); }

// The number of consecutive nonzero words of the pattern table; a table whose
// words run to RDRAM's end stops there with a report.
int32_t pattern_count(uint8_t* rdram) {
    int32_t n = 0;
    for (uint32_t at = shake::kPatterns; load_u32(rdram, at) != 0; at += 4, ++n) {
        if (!in_rdram(at + 4, 4)) {
            game_report("%s: the pattern table runs to RDRAM's end without a zero word",
                        GAME_REPORT_NAME(camera_shake_frame_valid));
            return n + 1;
        }
    }
    return n;
}

}  // namespace

// a0 pattern, a1 frame: v0 = 1 when the pattern exists and the frame is not past its end entry.
void camera_shake_frame_valid(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t p = static_cast<int32_t>(arg0(ctx)), f = static_cast<int32_t>(arg1(ctx));
    set_v0(ctx, 0);
    if (p >= pattern_count(rdram)) return;
    const uint32_t word = shake::kPatterns + 4 * static_cast<uint32_t>(p);
    if (!present_or_skip(word, "camera_shake_frame_valid", vram::camera_shake_frame_valid, "the pattern word")) return;
    const uint32_t pattern = load_u32(rdram, word);
    int32_t end = 0;
    for (uint32_t e = pattern;; e += shake::kPatternEntrySize, ++end) {
        if (!present_or_skip(e, "camera_shake_frame_valid", vram::camera_shake_frame_valid, "a pattern entry",
                             shake::kPatternEntrySize))
            return;
        if (load_u32(rdram, e) == 1) break;
    }
    set_v0(ctx, f < end + 1 ? 1 : 0);
}

// v0 = the top pattern's current entry; 0 for an empty stack, an invalid entry
// (left as it is) or the end entry (popped).
void camera_shake_current(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t d = load_s32(rdram, shake::kDepth);
    set_v0(ctx, 0);
    if (d <= 0 || d >= 9) return;
    const uint32_t top = entry_at(d - 1);
    const uint32_t p = load_u32(rdram, top + shake::pattern), f = load_u32(rdram, top + shake::frame);
    if (call(rdram, ctx, vram::camera_shake_frame_valid, p, f) == 0) {
        set_v0(ctx, 0);
        return;
    }
    const uint32_t e = load_u32(rdram, shake::kPatterns + 4 * p) + shake::kPatternEntrySize * f;
    if (load_u32(rdram, e) != 0) {
        store_u32(rdram, shake::kDepth, static_cast<uint32_t>(d - 1));
        set_v0(ctx, 0);
        return;
    }
    set_v0(ctx, e);
}

// The top pattern's current offset, scaled by k, added to the eye and the look-at.
void camera_shake_apply(uint8_t* rdram, vuderu_context* ctx) {
    const Site at{kFile, vram::camera_shake_apply};
    const int32_t d = load_s32(rdram, shake::kDepth);
    if (d == 0 || d >= 9) return;
    const uint32_t e = call(rdram, ctx, vram::camera_shake_current);
    float k = 1.0f;
    if (load_u32(rdram, shake::kScaleOption) != 0) {
        if (const uint32_t slot = camera_slot_address(rdram, at)) {
            auto f = [&](uint32_t field) { return load_f32(rdram, slot + field); };
            const float dy = f(camera_slot::look_at + 4) - f(camera_slot::eye + 4);
            const float dx = f(camera_slot::look_at) - f(camera_slot::eye);
            const float dz = f(camera_slot::look_at + 8) - f(camera_slot::eye + 8);
            k = (dy * dy + dx * dx + dz * dz) / 400.0f;
        }
    }
    if (e == 0) return;
    for (uint32_t field : {camera_slot::eye, camera_slot::look_at})
        for (uint32_t i = 0; i < 3; ++i)
            if (const uint32_t slot = camera_slot_address(rdram, at))
                store_f32(rdram, slot + field + 4 * i, load_f32(rdram, slot + field + 4 * i) + k * load_f32(rdram, e + 4 + 4 * i));
    const uint32_t top = entry_at(load_s32(rdram, shake::kDepth) - 1);
    store_u32(rdram, top + shake::frame, load_u32(rdram, top + shake::frame) + 1);
}

// a0 pattern, a1 scale option: the pattern pushed at frame 0 while the stack
// holds fewer than eight (the covered top's pattern and frame saved); the
// option stored in every case.
void camera_shake_push(uint8_t* rdram, vuderu_context* ctx) {
    const int32_t d = load_s32(rdram, shake::kDepth);
    if (d <= 7) {
        if (d > 0) {
            const uint32_t top = entry_at(d - 1);
            store_u32(rdram, top + shake::saved_pattern, load_u32(rdram, top + shake::pattern));
            store_u32(rdram, top + shake::saved_frame, load_u32(rdram, top + shake::frame));
        }
        store_u32(rdram, shake::kDepth, static_cast<uint32_t>(d + 1));
        store_u32(rdram, entry_at(d) + shake::pattern, arg0(ctx));
        store_u32(rdram, entry_at(d) + shake::frame, 0);
    }
    store_u32(rdram, shake::kScaleOption, arg1(ctx));
}

}  // namespace game::event_support
