// The splash screen's display list: the visible pictures, each as 8-bit
// colour-indexed tiles drawn as texture rectangles, rebuilt in place every
// frame in the one 376-byte buffer.
#include <atomic>
#include <utility>

#include "game/records/kernel_records.h"
#include "game/splash_module/splash_records.h"
#include "game/support/missing.h"
#include "game/support/report_name.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/splash_module.h"

namespace game::splash_module {

namespace {
namespace gv = ::game::vram;

// Appends two-word commands at the write pointer while they fit in the buffer,
// keeping the last command's room for the closing G_ENDDL. The first command
// that does not fit is reported (once per routine) and ends the picture.
class ListWriter {
public:
    explicit ListWriter(uint8_t* rdram)
        : rdram_(rdram), at_(load_u32(rdram, kWritePointer)), buffer_(load_u32(rdram, kBuffer)) {}
    ~ListWriter() { store_u32(rdram_, kWritePointer, at_); }
    ListWriter(const ListWriter&) = delete;
    ListWriter& operator=(const ListWriter&) = delete;

    bool add(uint32_t w0, uint32_t w1) {
        if (at_ < buffer_ || at_ + 16 > buffer_ + kBufferBytes) {
            full_ = true;
            return false;
        }
        store_u32(rdram_, at_, w0);
        store_u32(rdram_, at_ + 4, w1);
        at_ += 8;
        return true;
    }
    bool full() const { return full_; }

private:
    uint8_t* rdram_;
    uint32_t at_, buffer_;
    bool full_ = false;
};

bool add_all(ListWriter& out, std::initializer_list<std::pair<uint32_t, uint32_t>> commands) {
    for (const auto& [w0, w1] : commands)
        if (!out.add(w0, w1)) return false;
    return true;
}

// The load-block sequence of a w x h 8-bit colour-indexed texture.
bool load_block(ListWriter& out, uint32_t w, uint32_t h, uint32_t texels) {
    const uint32_t words = (w * h + 1) >> 1;
    const uint32_t lrs = words < 0x800 ? words - 1 : 0x7FF;
    const uint32_t line = w / 8;
    const uint32_t dxt = line == 0 ? 0x800 : ((line + 0x7FF) / line) & 0xFFF;
    return add_all(out, {{0xFD500000, texels},
                         {0xF5500000, 0x07064190},
                         {0xE6000000, 0},
                         {0xF3000000, 0x07000000 | lrs << 12 | dxt},
                         {0xE7000000, 0},
                         {0xF5480000 | (((w + 7) >> 3) & 0x1FF) << 9, 0x00064190},
                         {0xF2000000, (((w - 1) << 2) & 0xFFF) << 12 | (((h - 1) << 2) & 0xFFC)}});
}

}  // namespace

// a0 block list, a1 palette, a2 rectangle list, a3 alpha (low 8 bits): the
// picture's commands appended at the write pointer, which moves past them.
void picture_draw_ci8(uint8_t* rdram, vuderu_context* ctx) {
    uint32_t block = arg0(ctx), r = arg2(ctx);
    const uint32_t palette = arg1(ctx), alpha = arg3(ctx) & 0xFF;
    const bool high = call(rdram, ctx, gv::is_high_resolution) != 0;
    const uint32_t step = high ? 0x200 : 0x400;
    const int32_t scale = high ? 8 : 4;
    ListWriter out(rdram);
    bool fits = add_all(out, {{0xDE000000, kSetupList},
                              {0xFA000000, 0xFFFFFF00 | alpha},
                              {0xFD100000, palette},
                              {0xE8000000, 0},
                              {0xF5000100, 0x07000000},
                              {0xE6000000, 0},
                              {0xF0000000, 0x073FC000},
                              {0xE7000000, 0}});
    for (uint8_t flags = 0; fits && !(flags & rect::last); r += rect::size) {
        flags = load_u8(rdram, r + rect::flags);
        if (flags & rect::load_block) {
            fits = load_block(out, load_u16(rdram, block + block::width), load_u16(rdram, block + block::height),
                              load_u32(rdram, block + block::texels));
            block += block::size;
        }
        const int32_t x = load_s16(rdram, r + rect::x), y = load_s16(rdram, r + rect::y);
        const uint32_t ulx = static_cast<uint32_t>(x * scale), uly = static_cast<uint32_t>(y * scale);
        const uint32_t lrx = static_cast<uint32_t>((x + load_u8(rdram, r + rect::width)) * scale);
        const uint32_t lry = static_cast<uint32_t>((y + load_u8(rdram, r + rect::height)) * scale);
        const uint32_t st = static_cast<uint32_t>(load_u16(rdram, r + rect::s)) << 16 | load_u16(rdram, r + rect::t);
        fits = fits && add_all(out, {{0xE4000000 | (lrx & 0xFFF) << 12 | (lry & 0xFFF), (ulx & 0xFFF) << 12 | (uly & 0xFFF)},
                                     {0xE1000000, st},
                                     {0xF1000000, step << 16 | step}});
    }
    static cvlog::Limiter reported{1};
    if (out.full() && reported.allow())
        game_report("%s: the pictures do not fit in the %u-byte display-list buffer; the rest "
                    "is left out",
                    GAME_REPORT_NAME(picture_draw_ci8), kBufferBytes);
}

// a1 buffer: the visible pictures (linking, first, second: later ones on top)
// and G_ENDDL; v0 the address behind it. A buffer outside RDRAM (none could be
// allocated) is reported and nothing is written.
void splash_build_display_list(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t buffer = arg1(ctx);
    if (!present_or_skip(buffer, "splash_build_display_list", vram::splash_build_display_list,
                         "display-list buffer", kBufferBytes))
        return set_v0(ctx, buffer);
    store_u32(rdram, kWritePointer, buffer);
    for (const Picture& p : {kLinkPicture, kFirstPicture, kSecondPicture}) {
        if (load_u32(rdram, p.visible) != 1) continue;
        const uint32_t alpha = p.alpha != 0 ? load_u8(rdram, p.alpha) : 255;
        call(rdram, ctx, vram::picture_draw_ci8, p.blocks, p.palette, p.rectangles, alpha);
    }
    const uint32_t end = load_u32(rdram, kWritePointer);
    store_u32(rdram, end, 0xDF000000);
    store_u32(rdram, end + 4, 0);
    store_u32(rdram, kWritePointer, end + 8);
    set_v0(ctx, end + 8);
}

}  // namespace game::splash_module
