// The player cards' colours by their state (current row, confirmation, the
// other player's choice) and the fade of their texts and arrows by the card's
// turn angle.
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/mips_math.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/screen_module.h"

namespace game::screen_module {

using namespace twin;

namespace {

// Recolours the parts of the two player cards from state that it reads but does not change:
// cursor, confirmation, the other player's choice and the turn angle. The player number picks the
// entry in the per-player arrays, by bytes for the cursor and by words for the others. The arrow
// and row routines take a card object in a0 and go through part_colour; the fade takes a player
// number and writes the alpha straight into the sprite records. player_cards_fade_both runs that
// fade for players 0 and 1.
struct Rgb {
    uint32_t r, g, b;
};
// Rows are three bytes, so row 5 is read from table + 15 to table + 17.
Rgb triple(uint8_t* rdram, uint32_t table, uint32_t i) {
    return {load_u8(rdram, table + 3 * i), load_u8(rdram, table + 3 * i + 1), load_u8(rdram, table + 3 * i + 2)};
}
int8_t cursor(uint8_t* rdram, uint32_t p) { return load_s8(rdram, player_cursor + p); }

struct Rgba {
    uint32_t r, g, b, a;
};
// Colour 1 and colour 2 of a part.
void colours(uint8_t* rdram, vuderu_context* ctx, uint32_t part, Rgba c1, Rgba c2) {
    part_colour(rdram, ctx, part, 1, c1.r, c1.g, c1.b, c1.a);
    part_colour(rdram, ctx, part, 2, c2.r, c2.g, c2.b, c2.a);
}

// The alpha of the card's texts and arrows at turn angle `a`: 0 below a
// quarter turn from 0, else the low byte of -cos(angle) x 255 (cvt.w.s).
uint8_t card_alpha(uint8_t* rdram, vuderu_context* ctx, int16_t a) {
    uint32_t angle, v;
    // Bit 0x1000 is the sign of a 13-bit angle with 0x2000 to the turn. For 0x1800 the OR gives
    // 0xFFFFF800, or -2048, and v is its size 0x800; without the bit the value is masked to 12
    // bits and is its own size.
    if ((a & 0x1000) != 0) {
        angle = static_cast<uint32_t>(static_cast<int32_t>(a)) | 0xFFFFE000u;
        v = 0u - angle;
    } else {
        angle = v = static_cast<uint32_t>(a) & 0xFFF;
    }
    if (v < 0x800) return 0;
    call(rdram, ctx, ::game::vram::angle_cos, angle);
    // The cosine is zero or below from 0x800 on, so the negated value runs from 0 to 255: at
    // 0x1000 it is -(-1) x 255 = 255, at 0x0C00 about 180.
    return static_cast<uint8_t>(mips::round_w(-ctx->f0.fl * 255.0f));
}

}  // namespace

// a0 card object: the arrow pairs of rows 1 and 2 bright while their row is current.
void player_card_color_arrows(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = load_u8(rdram, arg0(ctx) + field::player);
    const int c = cursor(rdram, p);
    const uint32_t first = load_u32(rdram, player_arrow_parts + 4 * p);
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t part = list_part(rdram, first, k, TWIN_SITE(player_card_color_arrows));
        // A missing arrow ends the loop, so the arrows after it keep their colours.
        if (part == 0) return;
        const uint32_t row = k / 2;
        const bool bright = (row == 0 && c == 1) || (row == 1 && c == 2);
        if (bright) {
            colours(rdram, ctx, part, {255, 207, 207, 255}, {255, 32, 32, 255});
        } else {
            colours(rdram, ctx, part, {96, 48, 48, 255}, {64, 0, 0, 255});
        }
    }
}

// a0 card object: the header, the four rows' highlights and texts, the mark.
void player_card_color_rows(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t card = arg0(ctx);
    const uint32_t p = load_u8(rdram, card + field::player);
    const bool conf = load_u32(rdram, player_confirmed + 4 * p) != 0;
    const bool taken = kind_taken(rdram, ctx, p);
    const uint32_t rows = load_u32(rdram, player_row_parts + 4 * p);
    const auto row_part = [&](uint32_t n) { return list_part(rdram, rows, n, TWIN_SITE(player_card_color_rows)); };
    if (const uint32_t h = row_part(0); h != 0) {
        colours(rdram, ctx, h, {32, 160, 0, 112}, {32, 160, 0, 255});
    }
    if (const uint32_t h = row_part(1); h != 0) {
        colours(rdram, ctx, h, {64, 160, 0, 255}, {64, 160, 0, 255});
    }
    const Rgb confirmed = triple(rdram, kRowColours, 5);
    for (int i = 1; i <= 4; ++i) {
        // Parts 0 and 1 of the list are the header's, so row i has its highlight at 2i and its
        // text at 2i + 1: row 3 uses 6 and 7.
        const uint32_t highlight = row_part(2 * i), text = row_part(2 * i + 1);
        const bool current = cursor(rdram, p) == i;
        const Rgb t = triple(rdram, kRowColours, i);
        if (highlight != 0) {
            store_u8(rdram, highlight + kernel::part::visible, current ? 1 : 0);
            if (current) {
                // Only row 3 reacts to confirmation and to the other player's choice, and
                // confirmation is tested first, so a confirmed row keeps its colour even when
                // taken is true.
                if (i == 3 && conf) {
                    colours(rdram, ctx, highlight, {confirmed.r, confirmed.g, confirmed.b, 112},
                            {confirmed.r, confirmed.g, confirmed.b, 255});
                } else if (i == 3 && taken) {
                    colours(rdram, ctx, highlight, {56, 56, 56, 192}, {56, 56, 56, 255});
                } else {
                    colours(rdram, ctx, highlight, {t.r, t.g, t.b, 112}, {t.r, t.g, t.b, 255});
                }
            }
        }
        if (text == 0) continue;
        const bool now = cursor(rdram, p) == i;
        // Row 3 goes grey even under the cursor when its kind is taken and not confirmed; the
        // other rows are grey just while the cursor is elsewhere.
        if (!now || (i == 3 && !conf && taken)) {
            colours(rdram, ctx, text, {80, 80, 80, 255}, {0, 0, 0, 255});
        } else if (i == 3 && conf) {
            colours(rdram, ctx, text, {confirmed.r, confirmed.g, confirmed.b, 255}, {0, 0, 0, 255});
        } else {
            const Rgb t2 = triple(rdram, kRowColours2, static_cast<uint32_t>(i));
            colours(rdram, ctx, text, {t.r, t.g, t.b, 255}, {t2.r, t2.g, t2.b, 255});
        }
    }
    const uint32_t mark = load_u32(rdram, player_mark_part + 4 * p);
    if (!present_or_skip(mark, TWIN_SITE(player_card_color_rows), "mark part", kernel::part::size)) return;
    // The mark is bright unless the other player's choice counts as taken; then it is black at
    // half alpha with the cursor on row 3 and grey elsewhere.
    if (!taken) {
        colours(rdram, ctx, mark, {255, 255, 255, 255}, {176, 176, 176, 255});
    } else if (cursor(rdram, p) == 3) {
        colours(rdram, ctx, mark, {0, 0, 0, 128}, {0, 0, 0, 255});
    } else {
        colours(rdram, ctx, mark, {80, 80, 80, 255}, {64, 64, 64, 255});
    }
}

// a0 player: the alpha by the card's turn angle on the header's text, the
// four row texts and the four arrows.
void player_card_fade_by_angle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t p = arg0(ctx) & 0xFF;
    const uint32_t card = sprite_of(rdram, load_u32(rdram, player_card_part + 4 * p),
                                    TWIN_SITE(player_card_fade_by_angle));
    if (card == 0) return;
    const uint8_t alpha = card_alpha(rdram, ctx, load_s16(rdram, card + sprite::turn));
    const auto set = [&](uint32_t first, uint32_t n) {
        const uint32_t s = sprite_of(rdram, list_part(rdram, first, n, TWIN_SITE(player_card_fade_by_angle)),
                                     TWIN_SITE(player_card_fade_by_angle));
        if (s != 0) store_u8(rdram, s + sprite::alpha, alpha);
    };
    // The odd entries are the texts, 1 for the header and 3, 5, 7, 9 for rows 1 to 4; the
    // highlights at the even places are left alone.
    for (uint32_t n : {1u, 3u, 5u, 7u, 9u}) set(load_u32(rdram, player_row_parts + 4 * p), n);
    for (uint32_t n = 0; n < 4; ++n) set(load_u32(rdram, player_arrow_parts + 4 * p), n);
}

void player_cards_fade_both(uint8_t* rdram, vuderu_context* ctx) {
    call(rdram, ctx, vram::player_card_fade_by_angle, 0);
    call(rdram, ctx, vram::player_card_fade_by_angle, 1);
}

}  // namespace game::screen_module
