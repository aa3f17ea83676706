// The two-player select screen's shared routines: the exit, taken-kind and
// both-confirmed predicates, the kind-entry stores, the text-slot reset and the
// card's mark; and the helpers the screen's routines share.
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/screen_module.h"

namespace game::screen_module {

namespace twin {

// A part of 0 gives 0 back, so the result of gathered can be passed straight in and the caller
// tests once at the end.
uint32_t sprite_of(uint8_t* rdram, uint32_t part, const char* routine, uint32_t vram) {
    if (!present_or_skip(part, routine, vram, "part", kernel::part::size)) return 0;
    const uint32_t record = load_u32(rdram, part + kernel::part::compact);
    return present_or_skip(record, routine, vram, "part's compact record", kernel::part::compact_size) ? record : 0;
}

// Reads whatever the last gather left in the table. The index is not checked against the number of
// parts, so the caller must gather first and keep the index in range.
uint32_t gathered(uint8_t* rdram, uint32_t index, const char* routine, uint32_t vram) {
    const uint32_t part = load_u32(rdram, kernel::kGatheredParts + 4 * index);
    return present_or_skip(part, routine, vram, "gathered part", kernel::part::size) ? part : 0;
}

// Follows n links: n = 0 gives `first` itself, n = 2 reads the owner link twice. The walk stops at
// a 0 link, and the last test turns that into a result of 0.
uint32_t list_part(uint8_t* rdram, uint32_t first, uint32_t n, const char* routine, uint32_t vram) {
    uint32_t part = first;
    for (uint32_t i = 0; i < n && present_or_skip(part, routine, vram, "listed part", kernel::part::size); ++i)
        part = load_u32(rdram, part + kernel::part::owner_next);
    return present_or_skip(part, routine, vram, "listed part", kernel::part::size) ? part : 0;
}

void part_colour(uint8_t* rdram, vuderu_context* ctx, uint32_t part, int which, uint32_t r, uint32_t g, uint32_t b,
                 uint32_t a) {
    // Any `which` other than 1 selects colour 2.
    call_args(rdram, ctx, which == 1 ? ::game::vram::set_part_state_color1 : ::game::vram::set_part_state_color2,
              {part, r, g, b, a});
}

uint32_t text_column(uint8_t* rdram, uint32_t p) {
    // Truncation is toward zero, so a card x of -30.7 gives -30 + 1000 = 970. The cast to s16
    // comes after the addition, and a negative result would be sign-extended into the 32-bit word.
    return static_cast<uint32_t>(
        static_cast<int16_t>(mips::trunc_w(load_f32(rdram, kCardPosition + 12 * p)) + 1000));
}

// Goes through the routine's address like a call from the game, so the answer comes back in v0 and
// is only turned into a bool here.
bool kind_taken(uint8_t* rdram, vuderu_context* ctx, uint32_t p) {
    return call(rdram, ctx, vram::twin_select_same_kind_taken, p) != 0;
}

bool both_confirmed(uint8_t* rdram, vuderu_context* ctx) {
    return call(rdram, ctx, vram::twin_select_both_confirmed) != 0;
}

uint16_t kind_first_file(uint8_t* rdram, uint32_t kind) {
    // Kinds count from 1, so kind 1 uses the table's first word. Kind 0 would read the word before
    // the table and must not be passed.
    const uint32_t record = load_u32(rdram, kKindTable + 4 * (kind - 1));
    return load_u16(rdram, load_u32(rdram, record));
}

void copy_template(uint8_t* rdram, uint32_t dest, uint32_t source) {
    // Copies four words, so both addresses should be word-aligned.
    for (uint32_t i = 0; i < part_template::size; i += 4) store_u32(rdram, dest + i, load_u32(rdram, source + i));
}

void store_vec3(uint8_t* rdram, uint32_t dest, float x, float y, float z) {
    store_f32(rdram, dest, x);
    store_f32(rdram, dest + 4, y);
    store_f32(rdram, dest + 8, z);
}

}  // namespace twin

using namespace twin;

void twin_select_exit_requested(uint8_t* rdram, vuderu_context* ctx) {
    // Whatever non-zero value the flag holds, the caller receives exactly 1.
    set_v0(ctx, load_u32(rdram, twin_select_exit_flag) != 0 ? 1 : 0);
}

// a0 player: 1 when the other player confirmed the kind this player shows.
void twin_select_same_kind_taken(uint8_t* rdram, vuderu_context* ctx) {
    // 1 - p swaps 0 and 1, which holds only for those two players: a p of 2 would give 0xFF and
    // read far outside the two-entry tables.
    const uint32_t p = arg0(ctx) & 0xFF, other = (1 - p) & 0xFF;
    // The other player's kind counts only once confirmed. While both are still choosing, showing
    // the same kind gives 0.
    const bool taken = load_u32(rdram, player_confirmed + 4 * other) == 1 &&
                       load_u16(rdram, player_kind + 2 * p) == load_u16(rdram, player_kind + 2 * other);
    set_v0(ctx, taken ? 1 : 0);
}

void twin_select_both_confirmed(uint8_t* rdram, vuderu_context* ctx) {
    // Each word must be exactly 1; another non-zero value does not count as confirmed.
    set_v0(ctx, load_u32(rdram, player_confirmed) == 1 && load_u32(rdram, player_confirmed + 4) == 1 ? 1 : 0);
}

// With offset 0x18 the file id goes to +0x18 and the entry's word to +0x1C. The id is reached
// through the record's first word, the entry through the table at its second. Neither kind nor
// entry is range-checked, and kind must be at least 1.
void store_kind_entry(uint8_t* rdram, vuderu_context* ctx, uint32_t offset) {
    const uint32_t r = load_u32(rdram, arg0(ctx) + 0x30);
    const uint32_t kind = arg1(ctx) & 0xFFFF, entry = arg2(ctx) & 0xFFFF;
    const uint32_t k = load_u32(rdram, kKindTable + 4 * (kind - 1));
    store_u16(rdram, r + offset, load_u16(rdram, load_u32(rdram, k)));
    store_u32(rdram, r + offset + 4, load_u32(rdram, load_u32(rdram, k + 4) + 4 * entry));
}

void twin_select_reset_text_slots(uint8_t* rdram, vuderu_context* ctx) {
    // Printing the blank format to slots 0 to 9 replaces whatever texts the screen had put there.
    for (uint32_t slot = 0; slot < 10; ++slot) call(rdram, ctx, ::game::vram::text_print, slot, 0, 0, kBlankFormat);
}

// a0 card object, a1 n: the mark part shows entry 6 + n.
void player_card_set_mark(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t card = arg0(ctx), n = arg1(ctx) & 0xFF;
    // The card's own player byte picks which part index to use, so one routine serves both cards.
    // An n of 0 shows entry 6, an n of 2 entry 8.
    const uint32_t index = load_u8(rdram, player_mark_index + load_u8(rdram, card + field::player));
    call_args(rdram, ctx, ::game::vram::set_part_entry_pointer, {card, kAssetKind, n + 6, index, 0});
}

}  // namespace game::screen_module
