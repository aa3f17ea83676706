/*
 * Copies a task's display list into a buffer in RDRAM and puts extra commands around the draws
 * whose key has a class other than centre. rewrite_hud_list picks one of two buffers in turn and
 * starts copy_list, which calls itself for nested lists and tracks the segments, scissor,
 * viewport, projection and texture that the wrappers and keys need. All output goes through
 * put_word, which checks that nobody else has written to the buffer. The failed flag is sticky:
 * once it is set, the copy is given up and 0 is returned in place of an address.
 */
#include "port/hud/hud_rewrite.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "common/log.h"
#include "common/printable.h"
#include "port/hud/display_list_walker.h"
#include "port/hud/hud_classes.h"
#include "port/hud/hud_keys.h"
#include "port/hud/hud_pass.h"
#include "port/hud_inspector.h"
#include "port/port_system.h"
#include "renderer/display_lists/records/gbi_commands.h"

namespace cv::hud {

namespace {

constexpr uint32_t kRdramLast = 0x7FFFFF;
constexpr uint32_t kKseg0 = 0x80000000u;
constexpr uint32_t kEnableMarker[2] = {0xE0525464u, 0x10000064u};
constexpr uint32_t kViewportAlign = 0x64000007u;
constexpr uint32_t kRectAlign = 0x64000006u;
constexpr uint32_t kMatrixGroup = 0x6400000Cu;
constexpr uint32_t kRectMode = 0x64000033u;
constexpr uint32_t kOriginOff = 0x800;
constexpr uint32_t kOriginRight = 0x400;
constexpr size_t kTracedKeys = 201;
constexpr int kCountReports = 3;

detail::HudState& st() { return port_system().hud; }

// The negative width in quarter pixels, in the upper 16 bits: 320 gives 0xFB000000, whose upper
// half is -1280.
uint32_t minus_width(uint32_t width) { return 0u - (width << 18); }

}  // namespace

void trace_hud_class(const char* kind, const std::string& key, int32_t c) {
    static const bool on = on_when_set(std::getenv("CV_HUD_REWRITE_TRACE"));
    // A key is traced with the class it had the first time; a later change of its class is not
    // logged.
    if (!on || st().traced.count(key) != 0 || st().traced.size() >= kTracedKeys) return;
    st().traced.insert(key);
    cvlog::log(cvlog::Hud, "%s %s class %d", kind, cvlog::printable(key).c_str(), c);
}

HudRewrite::HudRewrite(uint8_t* rdram_, uint32_t buffer_base_, std::vector<uint32_t>& shadow)
    : rdram(rdram_), buffer_base(buffer_base_), shadow_(shadow) {
    // The shadow belongs to the caller and outlives this object, so its contents must survive: it
    // is only grown, never cleared. New words are 0, which means that a word's first use expects
    // RDRAM to hold 0 there.
    if (shadow_.size() < kCapacity / 4) shadow_.resize(kCapacity / 4, 0);
}

// The shadow holds what was last written at each offset. If RDRAM now differs, something else uses
// the memory, so the word is left alone and the copy fails. The offset must be a multiple of 4
// inside the capacity; only write_words tests the limit.
void HudRewrite::put_word(uint32_t offset, uint32_t value) {
    const uint32_t address = buffer_base + offset;
    if (read_rdram_word(rdram, address) != shadow_[offset / 4]) {
        in_use = failed = true;
        return;
    }
    std::memcpy(rdram + address, &value, 4);
    shadow_[offset / 4] = value;
}

void HudRewrite::write_words(const uint32_t* words, uint32_t count) {
    if (failed) return;
    // The whole group is tested before its first word is written, and used advances only after its
    // last, so a command is never counted in part.
    if (used + 4 * count > capacity) {
        failed = true;
        return;
    }
    for (uint32_t i = 0; i < count && !failed; ++i) put_word(used + 4 * i, words[i]);
    if (!failed) used += 4 * count;
}

void HudRewrite::write(uint32_t w0, uint32_t w1) {
    const uint32_t words[2] = {w0, w1};
    write_words(words, 2);
}

void HudRewrite::write(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    const uint32_t words[4] = {w0, w1, w2, w3};
    write_words(words, 4);
}

// Repeats the last scissor with its right edge measured from the image's right edge, corners cut
// to whole pixels. With a width of 320, a right edge of 320 becomes 0, and 312 becomes -8, stored
// as 0xFFE00000. The two mode bits are kept.
void HudRewrite::write_extended_scissor() {
    if (!scissor_seen) return;
    const uint32_t s0 = last_scissor[0], s1 = last_scissor[1];
    write(0x64000005u, 0x01000000u | ((s1 >> 24) & 3), ((s0 << 4) & 0x0FFC0000u) | (s0 & 0xFFC),
          ((((s1 >> 14) & 0x3FF) - colour_image_width) << 18) | (s1 & 0xFFC));
}

namespace {

// The pieces of the wrappers, and which a class writes around a list draw or a
// rectangle, in order.
enum WrapItem : uint8_t {
    kNone,
    kExtendedScissor,  // if a scissor was seen
    kGameScissor,      // if seen
    kViewport,         // if seen
    kProjection,       // if seen
    kViewportAlignLeft,
    kViewportAlignRight,
    kViewportAlignOff,
    kRectAlignLeft,
    kRectAlignRight,
    kRectAlignOff,
    kStretchGroupOn,
    kStretchGroupOff,
    kRectStretchOn,
    kRectStretchOff,
};
enum WrapPlace { kListOpen, kListClose, kRectOpen, kRectClose };
using WrapItems = std::array<WrapItem, 3>;
// Each change of alignment is followed by the last viewport again, and the closing rows end with
// the game's own scissor, which undoes the extended one.
constexpr WrapItems kListOpenLeft = {kExtendedScissor, kViewportAlignLeft, kViewport};
constexpr WrapItems kListOpenRight = {kExtendedScissor, kViewportAlignRight, kViewport};
constexpr WrapItems kListCloseSide = {kViewportAlignOff, kViewport, kGameScissor};
constexpr WrapItems kRectCloseSide = {kRectAlignOff, kGameScissor};
constexpr WrapItems kOpenSpill = {kExtendedScissor};
constexpr WrapItems kCloseSpill = {kGameScissor};
// [place][class]: center, left, right, stretch, spill.
constexpr WrapItems kWrappers[4][kHudClassCount] = {
    {{}, kListOpenLeft, kListOpenRight, {kStretchGroupOn, kProjection}, kOpenSpill},
    {{}, kListCloseSide, kListCloseSide, {kStretchGroupOff, kProjection}, kCloseSpill},
    {{}, {kExtendedScissor, kRectAlignLeft}, {kExtendedScissor, kRectAlignRight}, {kRectStretchOn}, kOpenSpill},
    {{}, kRectCloseSide, kRectCloseSide, {kRectStretchOff}, kCloseSpill},
};

}  // namespace

void HudRewrite::write_wrapper(int place, int32_t c) {
    // Guards the table index; a class outside the range is treated like centre.
    if (c < 0 || c >= kHudClassCount) return;
    const uint32_t minus = minus_width(colour_image_width);
    for (WrapItem item : kWrappers[place][c]) {
        switch (item) {
            case kNone: return;
            case kExtendedScissor: write_extended_scissor(); break;
            case kGameScissor: if (scissor_seen) write(last_scissor[0], last_scissor[1]); break;
            case kViewport: if (viewport_seen) write(last_viewport[0], last_viewport[1]); break;
            case kProjection: if (projection_seen) write(last_projection[0], last_projection[1]); break;
            case kViewportAlignLeft: write(kViewportAlign, 0, 0, 0); break;
            case kViewportAlignRight: write(kViewportAlign, kOriginRight, minus, 0); break;
            case kViewportAlignOff: write(kViewportAlign, kOriginOff, 0, 0); break;
            case kRectAlignLeft: write(kRectAlign, 0, 0, 0); break;
            case kRectAlignRight: write(kRectAlign, (kOriginRight << 12) | kOriginRight, minus, minus); break;
            case kRectAlignOff: write(kRectAlign, (kOriginOff << 12) | kOriginOff, 0, 0); break;
            case kStretchGroupOn: write(kMatrixGroup, 0xFFFFFFFFu, 0x00120002u, 0); break;
            case kStretchGroupOff: write(kMatrixGroup, 0xFFFFFFFFu, 0x00020002u, 0); break;
            case kRectStretchOn: write(kRectMode, 1); break;
            case kRectStretchOff: write(kRectMode, 0); break;
        }
    }
}

void HudRewrite::open_list_element(int32_t c) { write_wrapper(kListOpen, c); }
void HudRewrite::close_list_element(int32_t c) { write_wrapper(kListClose, c); }
void HudRewrite::open_rect_element(int32_t c) { write_wrapper(kRectOpen, c); }
void HudRewrite::close_rect_element(int32_t c) { write_wrapper(kRectClose, c); }

// Returns the address of the copy, or 0 on failure. Segments and the last seen state are shared
// with nested calls, so what a nested list sets still holds after it, as it does when the list
// runs.
uint32_t HudRewrite::copy_list(uint32_t list, int depth) {
    const uint32_t start = used;
    write(kEnableMarker[0], kEnableMarker[1]);
    uint32_t at = resolve_segmented(segments, list);
    int32_t open_branch = kCenter;
    for (int n = 0;; ++n) {
        // The command limit catches a list that never ends, including one that branches back to
        // itself, because n goes on counting across branches.
        if (failed || at > kRdramLast || n >= kCommandsPerList) {
            failed = true;
            return 0;
        }
        const uint32_t w0 = read_rdram_word(rdram, at);
        const uint32_t w1 = read_rdram_word(rdram, at + 4);
        uint32_t next = at + 8;
        const uint32_t opcode = w0 >> 24;
        switch (opcode) {
            case VE64::kF3DEX2DisplayList: {
                const uint32_t target_at = resolve_segmented(segments, w1);
                const std::string key = make_dl_key(rdram, w1, target_at);
                if (((w0 >> 16) & 0xFF) != 0) {
                    const int32_t c = resolve_hud_class(key.c_str());
                    trace_hud_class("branch", key, c);
                    // A branch does not return, so its element stays open until the next branch or
                    // the list's end. The previous one is closed first, so that wrappers do not
                    // nest.
                    if (open_branch != kCenter) close_list_element(open_branch);
                    if (c != kCenter) {
                        open_list_element(c);
                        ++classified_draws;
                    }
                    open_branch = c;
                    // The branch command itself is not copied: copying goes on at its target,
                    // which joins both parts into one list.
                    next = target_at;
                    break;
                }
                const int32_t c = depth <= kMaxCopiedDepth ? resolve_hud_class(key.c_str()) : kCenter;
                trace_hud_class("call", key, c);
                uint32_t target = w1;
                if (depth <= kMaxCopiedDepth) {
                    // The nested copy lands in the middle of this one, so 8 bytes are reserved for
                    // a jump over it. With the placeholder at 0x100 and the nested copy from 0x108
                    // up to 0x200, the jump goes to 0x200 and the call written there targets
                    // 0x108.
                    const uint32_t placeholder = used;
                    write(0, 0);
                    const uint32_t sub = copy_list(w1, depth + 1);
                    if (failed) return 0;
                    // Can be filled in only now, because the end of the nested copy was not known
                    // before. It is a display list command with a non-zero second byte, the form
                    // treated as a branch above.
                    put_word(placeholder, 0xDE010000u);
                    put_word(placeholder + 4, (buffer_base + used) | kKseg0);
                    target = sub;
                }
                open_list_element(c);
                // Below the depth limit the original address is kept, and that list runs uncopied,
                // with nothing inside it classified.
                write(w0, target);
                write(kEnableMarker[0], kEnableMarker[1]);
                close_list_element(c);
                if (c != kCenter) ++classified_draws;
                break;
            }
            case VE64::kF3DEX2EndDisplayList:
                // The wrapper has to close before the end command, as nothing behind that is
                // executed.
                if (open_branch != kCenter) close_list_element(open_branch);
                write(w0, w1);
                if (failed) return 0;
                return (buffer_base + start) | kKseg0;
            case VE64::inDisplayList(VE64::kRDPTextureRectangle):
            case VE64::inDisplayList(VE64::kRDPTextureRectangleFlip): {
                const int32_t c = resolve_hud_class(texture_key.c_str());
                trace_hud_class("tex rect", texture_key, c);
                open_rect_element(c);
                write(w0, w1);
                // The two half commands carry the rest of the rectangle and must follow it
                // directly, so they are copied along before the closing wrapper is written.
                const uint32_t half1 = read_rdram_word(rdram, next);
                if ((half1 >> 24) == VE64::kF3DEX2RDPHalf1) {
                    write(half1, read_rdram_word(rdram, next + 4));
                    next += 8;
                    const uint32_t half2 = read_rdram_word(rdram, next);
                    if ((half2 >> 24) == VE64::kF3DEX2RDPHalf2) {
                        write(half2, read_rdram_word(rdram, next + 4));
                        next += 8;
                    }
                }
                close_rect_element(c);
                if (c != kCenter) ++classified_draws;
                break;
            }
            case VE64::inDisplayList(VE64::kRDPFillRectangle): {
                // Brings the corners to a 320-pixel-wide frame, so a 640-wide image uses scale
                // 0.5. A fill that covers the frame is a clear: it gets no key and stays centre.
                const FillCorners k = fill_corners(w0, w1, 320.0f / static_cast<float>(colour_image_width));
                int32_t c = kCenter;
                if (!k.covers_frame) {
                    const std::string key = make_fill_key(fill_colour, k.k[0], k.k[1], k.k[2], k.k[3]);
                    c = resolve_hud_class(key.c_str());
                    trace_hud_class("fill rect", key, c);
                }
                open_rect_element(c);
                write(w0, w1);
                close_rect_element(c);
                if (c != kCenter) ++classified_draws;
                break;
            }
            default:
                switch (opcode) {
                    case VE64::kF3DEX2Matrix:
                        if (w0 & 4) {
                            last_projection[0] = w0;
                            last_projection[1] = w1;
                            projection_seen = true;
                        }
                        break;
                    case VE64::kF3DEX2MoveWord:
                        // The offset divided by 4 is the segment number: 0x0C sets segment 3. The
                        // mask takes off the top three address bits, which leaves a physical
                        // address.
                        if (((w0 >> 16) & 0xFF) == 6) segments[(w0 & 0x3C) / 4] = w1 & 0x1FFFFFFFu;
                        break;
                    case VE64::kF3DEX2MoveMemory:
                        if ((w0 & 0xFF) == 8) {
                            last_viewport[0] = w0;
                            last_viewport[1] = w1;
                            viewport_seen = true;
                        }
                        break;
                    case VE64::inDisplayList(VE64::kRDPSetScissor):
                        last_scissor[0] = w0;
                        last_scissor[1] = w1;
                        scissor_seen = true;
                        break;
                    case VE64::inDisplayList(VE64::kRDPSetFillColor):
                        fill_colour = w1;
                        break;
                    case VE64::inDisplayList(VE64::kRDPSetTextureImage):
                        texture_image = w1;
                        // Made when the image is set, while the segment table is the one the
                        // address refers to; the rectangles that follow share the key until the
                        // next image.
                        texture_key = make_tex_key(rdram, w1, resolve_segmented(segments, w1));
                        break;
                    case VE64::inDisplayList(VE64::kRDPSetColorImage):
                        // The width feeds the fill scale, the extended scissor and the right
                        // alignment, so all of them depend on this choice.
                        colour_image_width = (w1 & 0xFFFFFFu) == 0x400000u ? 640 : 320;
                        break;
                    default:
                        break;
                }
                write(w0, w1);
                break;
        }
        at = next;
    }
}

uint32_t rewrite_hud_list(uint8_t* rdram, uint32_t list) {
    static const bool disabled = on_unless_empty_or_leading_zero(std::getenv("CV_NO_HUD_REWRITE"));
    if (disabled || st().off || !hud_rewrite_wanted()) return 0;
    // Taking turns leaves the previous list's copy intact while the next one is written. Each
    // buffer must keep its own shadow, or put_word would take the other buffer's contents for
    // foreign writes.
    st().buffer ^= 1;
    HudRewrite rewrite(rdram, st().buffer == 1 ? HudRewrite::kBufferB : HudRewrite::kBufferA, st().shadows[st().buffer]);
    const uint32_t copy = rewrite.copy_list(list, 0);
    // Tested before failed, which put_word sets as well; otherwise this case would be reported as
    // a list that did not fit. Nothing here sets off back to false, so later lists are not copied
    // either.
    if (rewrite.in_use) {
        st().off = true;
        cvlog::log(cvlog::General, "HUD rewrite: RDRAM 0x%06X..0x%06X is in use by the game; rewrite off",
                   rewrite.buffer_base, rewrite.buffer_base + rewrite.capacity - 1);
        return 0;
    }
    if (copy == 0 || rewrite.failed) {
        if (st().failure_reported.allow()) {
            cvlog::log(cvlog::General, "HUD rewrite: a list did not fit or did not end (%u bytes used); submitted unchanged",
                       rewrite.used);
        }
        return 0;
    }
    if (rewrite.classified_draws > 0 && st().count_reports < kCountReports) {
        ++st().count_reports;
        cvlog::log(cvlog::General, "HUD rewrite: %d classified element draw(s) in a %u-byte copy",
                   rewrite.classified_draws, rewrite.used);
    }
    return copy;
}

}  // namespace cv::hud
