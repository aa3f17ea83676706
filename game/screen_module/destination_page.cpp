// The two-player select screen's destination page: the cards removed, a
// caption, an emblem between two arrows and the destination's number; both
// controllers move through eight destinations with wrap, A starts the chosen
// destination's area with transition type 27.
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace {

// The routine named by the file's data word `word`, through the lookup, with
// (emblem part, 553, the destination's emblem entry).
void emblem_routine(uint8_t* rdram, vuderu_context* ctx, uint32_t word) {
    // Both the routine's address and the choice are read at the moment of the call, so a caller
    // that changes area_choice must store it first.
    call(rdram, ctx, load_u32(rdram, word), load_u32(rdram, area_emblem_part), kAssetKind,
         load_u8(rdram, kDestinationEmblems + load_u8(rdram, area_choice)));
}

}  // namespace

// a0 controller, a1 gathered parts: the page in one frame.
void twin_select_area_page_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    StackFrame frame(ctx, part_template::size);
    const uint32_t s = frame.addr();
    copy_template(rdram, s, kSpritePartTemplate);
    // A zero word means there is no card to destroy and is skipped.
    for (uint32_t i = 0; i < 2; ++i)
        if (const uint32_t card = load_u32(rdram, player_card_objects + 4 * i); card != 0)
            call(rdram, ctx, gv::object_destroy, card);
    call(rdram, ctx, gv::text_print, 0, 2000, 124, kPageCaptionFormat);
    call_args(rdram, ctx, create_part_two_entries,
              {c, 0x2004, 128, 141, 32, 32, 32, 32, 0, 0, 0, kAssetKind, 13, kAssetKind, 14});
    // The emblem is taken as the last entry of the fresh gather, index n - 1, so no other part may
    // be created between the creation and this call.
    const uint32_t n = call(rdram, ctx, gv::object_gather_parts, c);
    const uint32_t emblem = gathered(rdram, n - 1, TWIN_SITE(twin_select_area_page_setup));
    store_u32(rdram, area_emblem_part, emblem);
    if (const uint32_t r = sprite_of(rdram, emblem, TWIN_SITE(twin_select_area_page_setup)); r != 0) {
        store_f32(rdram, r + sprite::scale_2d_a, 2.0f);
        store_f32(rdram, r + sprite::scale_2d_b, 2.0f);
    }
    // The count before the arrows exist is also the index of the first one: with three parts
    // gathered, the arrows become entries 3 and 4. It must stay fixed while the loop adds parts.
    const uint32_t m = call(rdram, ctx, gv::object_gather_parts, c) & 0xFF;
    for (uint32_t i = 0; i < 2; ++i) {
        store_u16(rdram, s + part_template::layer, 0x10);
        call(rdram, ctx, gv::part_create, c, s);
        // Gathering again after each creation puts the new part in the table before it is
        // addressed by its index m + i.
        call(rdram, ctx, gv::object_gather_parts, c);
        call(rdram, ctx, gv::set_part_animation, c, m + i, kAssetKind, 3);
        const uint32_t r =
            sprite_of(rdram, gathered(rdram, m + i, TWIN_SITE(twin_select_area_page_setup)), TWIN_SITE(twin_select_area_page_setup));
        if (r == 0) continue;
        store_u32(rdram, r + sprite::mode, load_u32(rdram, r + sprite::mode) | 0x300);
        store_u32(rdram, r + sprite::data, kChildSpriteData);
        // The first arrow lands at x 202 with angle 0, the second at x 118 with angle 0x1000, so
        // they sit evenly about x 160 and differ by that angle.
        store_vec3(rdram, r + sprite::x, static_cast<float>(202 - 84 * static_cast<int32_t>(i)), 173.0f, 0.0f);
        store_u16(rdram, r + sprite::turn, 0x1000);
        store_u16(rdram, r + sprite::angle_z, static_cast<uint16_t>((i << 12) & 0x1FFF));
        const float scale = load_f32(rdram, kArrowScale);
        store_vec3(rdram, r + sprite::scale_x, scale, scale, scale);
        const uint8_t colours[] = {255, 207, 207, 255, 255, 32, 32, 255};
        for (uint32_t b = 0; b < 8; ++b) store_u8(rdram, r + sprite::colour1 + b, colours[b]);
    }
    // Only the first arrow's part is kept, read from the table as the loop's last gather left it.
    store_u32(rdram, player_arrow_parts, load_u32(rdram, kernel::kGatheredParts + 4 * m));
    // The controller takes the number of the player who did not confirm last: 1 gives 0, and 0
    // gives 1.
    store_u8(rdram, c + field::player, static_cast<uint8_t>(1 - load_u8(rdram, last_confirmed_player)));
    install_state(rdram, ctx, c, vram::twin_select_area_input);
}

// a0 controller: right before left, A only without a direction; pads 0 and 1 together.
void twin_select_area_input(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    // The two pads are merged by OR, so either player can move or confirm, and right wins when one
    // pad holds right and the other left.
    const uint16_t dirs = load_u16(rdram, pad_record(0) + kPadStick) | load_u16(rdram, pad_record(1) + kPadStick);
    const uint16_t buttons = load_u16(rdram, pad_record(0) + kPadPressed) | load_u16(rdram, pad_record(1) + kPadPressed);
    const uint8_t choice = load_u8(rdram, area_choice);
    if ((dirs & kRight) != 0) {
        store_u8(rdram, area_choice, choice == 7 ? 0 : choice + 1);
    } else if ((dirs & kLeft) != 0) {
        store_u8(rdram, area_choice, choice == 0 ? 7 : choice - 1);
    } else if ((buttons & kA) != 0) {
        // Returning here skips the number's print for this frame, and the choice stays fixed from
        // now on because the leaving state reads no pad.
        leave_begin(rdram, ctx, c, vram::twin_select_area_leave);
        return;
    }
    // The new choice is already stored, so the emblem routine and the number below both use it:
    // right on 7 stores 0, takes emblem entry 0 and prints 1.
    if ((dirs & (kRight | kLeft)) != 0) {
        call(rdram, ctx, gv::sound_play_twin, 0x300);
        emblem_routine(rdram, ctx, kEmblemChangeRoutineWord);
        install_state(rdram, ctx, c, vram::twin_select_area_switch);
    }
    call_args(rdram, ctx, gv::text_print, {1, 2000, 205, kPageNumberFormat, load_u8(rdram, area_choice) + 1u});
}

// a0 controller: the emblem's alpha by 20 a frame up to 240, then 0 and the end routine.
void twin_select_area_switch(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t r = sprite_of(rdram, load_u32(rdram, area_emblem_part), TWIN_SITE(twin_select_area_switch));
    // Without a sprite record there is nothing to fade, so input resumes at once and the end
    // routine is not run.
    if (r == 0) return install_state(rdram, ctx, c, vram::twin_select_area_input);
    const uint8_t b = load_u8(rdram, r + sprite::alpha_2d);
    // From 0 the alpha reaches 240 in twelve frames and the thirteenth resets it. The bound also
    // keeps the byte from overflowing, as 235 + 20 is 255. Input waits until then.
    if (b < 236) {
        store_u8(rdram, r + sprite::alpha_2d, b + 20);
        return;
    }
    store_u8(rdram, r + sprite::alpha_2d, 0);
    emblem_routine(rdram, ctx, kEmblemEndRoutineWord);
    install_state(rdram, ctx, c, vram::twin_select_area_input);
}

void twin_select_area_leave(uint8_t* rdram, vuderu_context* ctx) {
    // leave_begin set the counter to 20, so twenty frames only count down and the request starts
    // on the next. The areas are halfwords, so choice 7 reads offset 14.
    leave_countdown(rdram, ctx, arg0(ctx), 27, load_u16(rdram, kDestinationAreas + 2 * load_u8(rdram, area_choice)));
}

}  // namespace game::screen_module
