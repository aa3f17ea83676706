// The special mode's sequence input: the record's slot and flag tests, the
// choices turned into a move and its availability, the move committed, the
// screen's two frame sprites, the failure message's fade-out.
#include "game/encounter/command_menu.h"
#include "game/encounter/encounter_callees.h"
#include "game/encounter/encounter_forms.h"
#include "game/encounter/encounter_records.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"

namespace game::encounter {

namespace {

// The sequence input record and its parts.
constexpr uint32_t kRecord = 0x80240880;
constexpr uint32_t kFirst = 0x1B, kSecond = 0x1C, kThird = 0x1D, kFourth = 0x1E;
constexpr uint32_t kFlagWords = 0x802408A0, kSlotEnabled = 0x802408B8, kFrameSprite = 0x80240884;
constexpr uint32_t kMessageObject = 0x8023E544;
constexpr uint32_t kGathered = 0x8008DA88;

// The choices and the fourth one to the move of the sequence.
uint32_t mapped_move(uint8_t* rdram, vuderu_context* ctx, uint32_t fourth) {
    const int32_t second = load_u8(rdram, kRecord + kSecond);
    return call(rdram, ctx, callee::menu_position_to_move, load_u8(rdram, kRecord + kFirst),
                static_cast<uint32_t>((second - 1) / 2) & 0xFF, load_u8(rdram, kRecord + kThird), fourth & 0xFF) & 0xFF;
}

}  // namespace

void sequence_slot_enabled(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, kSlotEnabled + (arg0(ctx) & 0xFF)) != 0 ? 1 : 0);
}

void sequence_flag_test(uint8_t* rdram, vuderu_context* ctx) {
    set_v0(ctx, load_u8(rdram, load_u32(rdram, kFlagWords + 4 * (arg0(ctx) & 0xFF))) != 0 ? 1 : 0);
}

// a0 menu, a1 fourth choice: 1 when the side's entry of the mapped move is 1 (only 1 counts).
void sequence_move_available(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t d = load_u32(rdram, arg0(ctx) + menu::kDeciding);
    const uint32_t m = mapped_move(rdram, ctx, arg1(ctx));
    set_v0(ctx, load_u8(rdram, d + side::moves + side::kMoveEntry * m) == 1 ? 1 : 0);
}

void sequence_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), d = load_u32(rdram, c + menu::kDeciding);
    const uint32_t m = mapped_move(rdram, ctx, load_u8(rdram, kRecord + kFourth));
    store_u32(rdram, d + side::move_data, kMoveRows + kMoveRowSize * m);
    store_u8(rdram, d + side::move, static_cast<uint8_t>(m));
    call(rdram, ctx, callee::move_category_set, d);
    install_state(rdram, ctx, c, vram::command_done_state);
}

// a0 owner: the two frame sprites of kind 521, left and right; the first
// kept in the record's word when it was made.
void sequence_frames_create(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t owner = arg0(ctx);
    const uint32_t n = call(rdram, ctx, game::vram::object_gather_parts, owner);
    const uint32_t failed = kind_sprite_create(rdram, ctx, owner, {0xE6, 46, 112, 8, 8, 8, 0, 521, 6});
    call(rdram, ctx, game::vram::set_last_part_colors, owner, 26, 3);
    kind_sprite_create(rdram, ctx, owner, {0x66, 266, 112, 8, 8, 0, 0, 521, 6});
    call(rdram, ctx, game::vram::set_last_part_colors, owner, 26, 3);
    if (failed == 0) store_u32(rdram, kFrameSprite, load_u32(rdram, kGathered + 4 * n));
}

// The failure message pulses while it fades by 25 a frame; then it goes with
// its slot object. A message without a part goes at once.
void pulse_fade_out_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), part = load_u32(rdram, o + kernel::obj::first_part);
    if (part != 0) {
        call_args(rdram, ctx, game::vram::pulse_part_colors, {part, 0x300, 4, 1, 3, 3, 0x21});
        const uint32_t alpha = load_u32(rdram, part + kernel::part::compact) + 0x0B;
        const int32_t a = static_cast<int32_t>(load_u8(rdram, alpha)) - 25;
        if (a > 0) return store_u8(rdram, alpha, static_cast<uint8_t>(a));
    }
    store_u32(rdram, kMessageObject, 0);
    call(rdram, ctx, game::vram::close_slot_object, 4);
    call(rdram, ctx, game::vram::object_destroy, o);
}

}  // namespace game::encounter
