// The staff roll: 100 line records scrolled from the bottom of the screen to
// the top, each run through its own routine word, then the five-sprite banner
// fading in and either the results or the fade-out and area 194.
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/screens_b_support.h"
#include "game/support/mips_math.h"
#include "game/support/routine.h"
#include "game/vram/collision.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Runs the roll as a chain of routines installed on one screen object: set-up, banner creation,
// the scrolling itself, the banner's fade-in, then the results or the leaving fade. The line
// records form a fixed table in game memory, and each holds its own print state, so a line's
// progress carries over from frame to frame. The roll time is a single float that the run routine
// hands to the records and then advances. The banner is made, invisible, before the scrolling
// starts, so the later fades only change its alpha.
constexpr uint32_t kRollLines = 0x801CD238, kLineCount = 100, kRollLineSize = 44;
constexpr uint32_t kRollBlank = 0x801CF3F0, kEndTime = 0x801CF614, kRollTime = 0x801CFDD0, kLineAt = 0x801CFDD4;
namespace roll_line {
// The format text sits inside the record, with 30 bytes between 0x04 and the slot at 0x22. The
// state byte goes 0 not yet printed, 1 on screen, 2 blanked.
inline constexpr uint32_t routine = 0x00, format = 0x04, slot = 0x22, x = 0x24, start = 0x26, arg_a = 0x28,
                          arg_b = 0x29, state = 0x2A;
}

}  // namespace

void staff_roll_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::open_slot_object, kSpriteLayer);
    screen_box(rdram, ctx, kRollBox, 0x801CF3F4, kRollBoxLayer, 1);
    install(rdram, ctx, o, vram::staff_roll_banner_create);
}

void staff_roll_banner_create(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "staff_roll_banner_create";
    const uint32_t o = arg0(ctx);
    call(rdram, ctx, gv::object_gather_parts, o);
    {
        StackFrame frame(ctx, 8);
        for (uint32_t i = 0; i < kBannerParts; ++i) {
            // The sprites stand side by side at x 16, 80, 144, 208 and 272; the fifth is half as
            // wide, so the banner ends at x 304.
            call_args(rdram, ctx, gv::create_kind_part,
                      {o, frame.addr(), 0x66, 16 + 64 * i, 196, i == 4 ? 32u : 64u, 32, 0, 0, 0, kSpriteKind, 21 + i});
            call(rdram, ctx, gv::set_last_part_colors, o, 1, 0);
        }
    }
    // Gathered again because the sprites were created after the first gather; the layer and alpha
    // writes below go through this table.
    call(rdram, ctx, gv::object_gather_parts, o);
    const uint32_t table = kernel::kGatheredParts;
    gathered_set_u16(rdram, table, kBannerParts, kp::layers, kSpriteLayer, kName, vram::staff_roll_banner_create);
    banner_set_alpha(rdram, table, 0, kName, vram::staff_roll_banner_create);
    store_f32(rdram, kRollTime, 0.0f);
    install(rdram, ctx, o, vram::staff_roll_run);
}

// Every line record's routine word, called through the lookup with the record
// and the roll time; the walk is the 100 records, whatever they hold.
void staff_roll_run(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, kLineAt, kRollLines);
    for (uint32_t n = 0; n < kLineCount; ++n) {
        const uint32_t record = load_u32(rdram, kLineAt);
        call(rdram, ctx, load_u32(rdram, record + roll_line::routine), record, load_u32(rdram, kRollTime));
        store_u32(rdram, kLineAt, record + kRollLineSize);
    }
    // The time moves on only after the walk, so the lines of one frame are placed by the same
    // value.
    const float t = load_f32(rdram, kRollTime) + 1.0f;
    store_f32(rdram, kRollTime, t);
    if (load_f32(rdram, kEndTime) <= t) install(rdram, ctx, o, vram::staff_roll_banner_show);
}

// a0 the record, a1 the roll time's bits: printed once when it reaches y 239,
// moved with its style each frame, blanked once above y -20.
void staff_roll_line(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t r = arg0(ctx);
    const float t = std::bit_cast<float>(arg1(ctx));
    const uint32_t slot = load_u8(rdram, r + roll_line::slot);
    // With start 200 the line is at y 320 when t is 0, is first printed at t 81 (y 239), and is
    // blanked at t 341 (y -21).
    const int16_t y = static_cast<int16_t>(mips::trunc_w(static_cast<float>(load_s16(rdram, r + roll_line::start) + 120) - t));
    if (y < -20) {
        // Only a printed line is blanked, and moving to state 2 first keeps the blank from being
        // sent again on later frames.
        if (load_u8(rdram, r + roll_line::state) == 1) {
            store_u8(rdram, r + roll_line::state, 2);
            call(rdram, ctx, gv::text_print, slot, 0, 0, kRollBlank);
        }
        return;
    }
    if (y > 239) return;
    const uint32_t x = static_cast<uint32_t>(static_cast<int32_t>(load_s16(rdram, r + roll_line::x)));
    const uint32_t yw = static_cast<uint32_t>(static_cast<int32_t>(y));
    if (load_u8(rdram, r + roll_line::state) == 0) {
        store_u8(rdram, r + roll_line::state, 1);
        call_args(rdram, ctx, gv::text_print,
                  {slot, x, yw, r + roll_line::format, load_u8(rdram, r + roll_line::arg_a), load_u8(rdram, r + roll_line::arg_b)});
    }
    // The style is 0 between y 8 and 225. Above that band it is a negative count kept as a byte (y
    // 7 gives 255, y -20 gives 228); below it, it counts up from 1 at y 226 to 14 at y 239.
    const uint32_t style = y < 8 ? static_cast<uint32_t>(y - 8) & 0xFF : y >= 226 ? static_cast<uint32_t>(y - 225) & 0xFF : 0;
    call(rdram, ctx, gv::text_slot_place, slot, x, yw, style);
}

void staff_roll_banner_show(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "staff_roll_banner_show";
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    const uint8_t a = banner_alpha(rdram, table, 255, kName, vram::staff_roll_banner_show);
    // The limit of 250 keeps the sum within a byte, as 249 + 6 is 255. From 0 the alpha climbs to
    // 252 in 42 calls, and the next call sets 255 and moves on.
    if (a < 250) return banner_set_alpha(rdram, table, static_cast<uint8_t>(a + 6), kName, vram::staff_roll_banner_show);
    banner_set_alpha(rdram, table, 255, kName, vram::staff_roll_banner_show);
    store_u16(rdram, o + screen_obj::counter, 100);
    install(rdram, ctx, o, load_u8(rdram, kResultsFollow) == 0 ? vram::roll_results_show : vram::staff_roll_leave);
}

void staff_roll_leave(uint8_t* rdram, vuderu_context* ctx) {
    constexpr const char* kName = "staff_roll_leave";
    const uint32_t o = arg0(ctx), table = arg1(ctx);
    // Holds the full banner for the 100 calls set by the previous state before the fade begins.
    if (const uint16_t c = load_u16(rdram, o + screen_obj::counter); c != 0) {
        store_u16(rdram, o + screen_obj::counter, static_cast<uint16_t>(c - 1));
        return;
    }
    // Signed, so that passing below zero shows: from 255 the alpha reaches 3 after 42 steps, and
    // the 43rd gives -3, which requests the area change and is drawn as 0. The box value is the
    // complement, reaching 255 as the banner reaches 0.
    int32_t a = banner_alpha(rdram, table, 0, kName, vram::staff_roll_leave) - 6;
    if (a < 0) {
        leave_for(rdram, ctx, 32, 194);
        install(rdram, ctx, o, vram::staff_roll_idle);
        a = 0;
    }
    screen_box(rdram, ctx, kRollBox, 0x801CF41C, kRollBoxLayer, 255 - static_cast<uint32_t>(a));
    banner_set_alpha(rdram, table, static_cast<uint8_t>(a), kName, vram::staff_roll_leave);
}

}  // namespace game::screen_module
