// The title's logo (12 picture tiles and 9 letters) and caption (5 sprites):
// sprite parts of kind 552 that fade in on their own timers; the logo flashes,
// settles, and slides up to its place (or jumps there on the skip path).
#include "game/records/kernel_records.h"
#include "game/screen_module/list_screens.h"
#include "game/screen_module/screen_forms.h"
#include "game/screen_module/screen_vars.h"
#include "game/screen_module/title_support.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"
#include "game/vram/shared.h"

namespace game::screen_module {

namespace {
namespace gv = ::game::vram;
namespace kp = ::game::kernel::part;

// Builds the logo and caption from tables of sprite groups, then animates them through routines
// installed on the owning objects. The first part of each group is kept in a game-memory word, and
// the fades and colour pulses start from that word. The rise and the final placement instead take
// positions from the gathered-part table passed as the second argument, which relies on the tiles
// having been created before the letters. The object's counter times each stage, so it must be
// zeroed before a stage that counts begins.
constexpr uint32_t kPartFlags = 102;
constexpr uint16_t kFlashFrames = 16, kSettleFrames = 32;
constexpr uint32_t kPulsePhase = 0x1800;
constexpr uint32_t kTiles = 12, kLetters = 9, kColumns = 4;

// One group of sprites in a row (or rows of `columns`): where each goes, its
// size (the last one's width apart), alpha word, first entry and colours.
struct SpriteGroup {
    // Entry i stands at x0 + dx * (i % columns), y0 + dy * (i / columns), with picture entry0 + i.
    // Logo tile 7 is therefore in row 1, column 3, at x 216, y 88, with entry 16.
    uint32_t count, columns, x0, dx, y0, dy, width, last_width, height, alpha, entry0, colour1, colour2;
};
constexpr SpriteGroup kLogoTiles{kTiles, kColumns, 24, 64, 56, 32, 64, 64, 32, 255, 9, 1, 31};
// As many columns as sprites keeps a group in one row, so dy plays no part. The ninth letter is at
// x 280 and only 16 wide, ending at 296.
constexpr SpriteGroup kLogoLetters{kLetters, kLetters, 24, 32, 72, 0, 32, 16, 64, 0, 0, 13, 13};
constexpr SpriteGroup kCaption{5, 5, 16, 64, 188, 0, 64, 32, 32, 0, 21, 1, 0};

// Bounds the index before reading the table; an index past the end is reported and gives 0, which
// callers treat as a missing part.
uint32_t gathered(uint8_t* rdram, uint32_t index) {
    if (index >= kernel::kStackWords) {
        game_report("title sprites: gathered-part index %u lies past the table's %u entries", index, kernel::kStackWords);
        return 0;
    }
    return load_u32(rdram, kernel::kGatheredParts + 4 * index);
}

// Makes the group's parts on `o`; the first of them (0 when none was made).
uint32_t make_group(uint8_t* rdram, vuderu_context* ctx, uint32_t o, const SpriteGroup& g) {
    // The number of parts already on the object is the index the group's first part will have, so
    // it must be taken before the loop. With only the 12 tiles present, the letters begin at index
    // 12.
    const uint32_t before = call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < g.count; ++i) {
        const uint32_t row = i / g.columns, column = i % g.columns;
        {
            StackFrame frame(ctx, 8);
            call_args(rdram, ctx, gv::create_kind_part,
                      {o, frame.addr(), kPartFlags, g.x0 + g.dx * column, g.y0 + g.dy * row,
                       i + 1 == g.count ? g.last_width : g.width, g.height, 0, 0, g.alpha, title::kSpriteKind, g.entry0 + i});
        }
        // Acts on the object's last part, so it has to follow each creation directly, before the
        // next sprite is added.
        call(rdram, ctx, gv::set_last_part_colors, o, g.colour1, g.colour2);
    }
    return gathered(rdram, before);
}

// Every part of `o` on the title sprites' layer, invisible.
void hide_all(uint8_t* rdram, vuderu_context* ctx, uint32_t o) {
    // Covers whatever the object owns, not one group. The tiles are created with alpha 255, so
    // without this pass they would show at once.
    const uint32_t n = call(rdram, ctx, gv::object_gather_parts, o);
    for (uint32_t i = 0; i < n && i < kernel::kStackWords; ++i) {
        const uint32_t part = gathered(rdram, i);
        if (!present_or_skip(part, "title sprites", vram::title_logo_start, "part", kp::size)) continue;
        store_u16(rdram, part + kp::layers, 0x100);
        call(rdram, ctx, vram::parts_set_alpha, part, 0, 1);
    }
}

// Calls `each(part, k)` for `count` parts along the owner's list from the
// part in `word`; a missing part ends the walk (reported).
template <typename Each>
void along(uint8_t* rdram, uint32_t word, uint32_t count, uint32_t address, Each each) {
    uint32_t part = load_u32(rdram, word);
    for (uint32_t k = 0; k < count; ++k) {
        if (!present_or_skip(part, "title logo", address, "part", kp::size)) return;
        each(part, k);
        // The link is read after the callback has run, so a callback must leave the part alive and
        // linked. A missing part has no link to follow, hence the early end.
        part = load_u32(rdram, part + kp::owner_next);
    }
}

// `pulse_part_colors` on a group: the first part advances the phase by `step`.
struct Pulse {
    uint32_t step, slot, colours[4];
};
// Only the first part passes a step and the others pass 0, so the phase moves once per call
// however many sprites share it, and the group stays in time.
void pulse(uint8_t* rdram, vuderu_context* ctx, uint32_t word, uint32_t count, const Pulse& p, uint32_t address) {
    along(rdram, word, count, address, [&](uint32_t part, uint32_t k) {
        call_args(rdram, ctx, gv::pulse_part_colors,
                  {part, k == 0 ? p.step : 0, p.slot, p.colours[0], p.colours[1], p.colours[2], p.colours[3]});
    });
}

// With set_x false the x argument is ignored and the stored x is kept, which lets the rise move
// sprites vertically only. A missing part or record is reported and skipped.
void set_xy(uint8_t* rdram, uint32_t part, int32_t x, int32_t y, bool set_x, uint32_t address) {
    if (!present_or_skip(part, "title logo", address, "part", kp::size)) return;
    const uint32_t c = load_u32(rdram, part + kp::compact);
    if (!present_or_skip(c, "title logo", address, "compact record", 4)) return;
    if (set_x) store_u16(rdram, c + compact::x, static_cast<uint16_t>(x));
    store_u16(rdram, c + compact::y, static_cast<uint16_t>(y));
}

}  // namespace

void title_logo_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    // Tiles first, then letters: the rise and placement index the gathered table as 0-11 for tiles
    // and 12-20 for letters.
    store_u32(rdram, title_logo_tiles, make_group(rdram, ctx, o, kLogoTiles));
    store_u32(rdram, title_logo_letters, make_group(rdram, ctx, o, kLogoLetters));
    hide_all(rdram, ctx, o);
    title::set_counter(rdram, o, 0);
    install(rdram, ctx, o, vram::title_logo_letters_fade_in);
}

void title_caption_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    store_u32(rdram, title_caption_sprites, make_group(rdram, ctx, o, kCaption));
    hide_all(rdram, ctx, o);
    title::set_counter(rdram, o, 0);
    install(rdram, ctx, o, vram::title_caption_fade_in);
}

// Waits for limit + 1 calls, then raises the alpha by 3 a call; a limit of 10 spends 11 calls
// counting from 0 to 11. It installs no next state, so at full alpha it keeps writing 255.
void group_fade_in(uint8_t* rdram, vuderu_context* ctx, uint32_t first_word, uint32_t count, uint32_t limit) {
    const uint32_t o = arg0(ctx);
    if (const uint16_t n = title::counter(rdram, o); n <= limit)
        return title::set_counter(rdram, o, static_cast<uint16_t>(n + 1));
    const uint32_t first = load_u32(rdram, first_word);
    if (!present_or_skip(first, "title sprites fade-in", first_word, "part", kp::size)) return;
    const uint32_t c = load_u32(rdram, first + kp::compact);
    if (!present_or_skip(c, "title sprites fade-in", first_word, "compact record", 0x0C)) return;
    const uint8_t alpha = load_u8(rdram, c + compact::alpha);
    // The first part's alpha stands for the whole group. Values above 252 go straight to 255,
    // because 253 + 3 would pass the byte's range; from 0 the fade takes 85 calls.
    call(rdram, ctx, vram::parts_set_alpha, first, alpha > 252 ? 255 : alpha + 3, count);
}

// No argument: with a logo object, its flash starts (v0 1); else v0 0.
void title_logo_pulse_start(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t logo = load_u32(rdram, title_logo_object);
    if (logo == 0) return set_v0(ctx, 0);
    call(rdram, ctx, gv::set_color_pulse_phases, kPulsePhase);
    // The flash tests its counter for equality with 16, so it must start from 0 here, whatever the
    // fade-in left in it.
    title::set_counter(rdram, logo, 0);
    install(rdram, ctx, logo, vram::title_logo_flash);
    set_v0(ctx, 1);
}

void title_logo_flash(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    pulse(rdram, ctx, title_logo_letters, kLetters, Pulse{256, 0, {13, 1, 13, 1}}, vram::title_logo_flash);
    // Steps of 16 over the 16 flash frames add up to 256, enough to span an alpha byte.
    call(rdram, ctx, vram::parts_alpha_step, load_u32(rdram, title_logo_tiles), 12, 16);
    const uint16_t n = static_cast<uint16_t>(title::counter(rdram, o) + 1);
    title::set_counter(rdram, o, n);
    if (n != kFlashFrames) return;
    // Counter and phases are both reset at the hand-over, so the settle stage counts its own 32
    // frames and pulses from the same starting phase as the flash.
    title::set_counter(rdram, o, 0);
    call(rdram, ctx, gv::set_color_pulse_phases, kPulsePhase);
    install(rdram, ctx, o, vram::title_logo_settle);
}

void title_logo_settle(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx);
    pulse(rdram, ctx, title_logo_letters, kLetters, Pulse{128, 0, {1, 29, 1, 30}}, vram::title_logo_settle);
    // Letters use slot 0 and tiles slot 1, each group passing its own step. 32 frames of 128
    // advance the phase by 4096, the same total as the flash's 16 frames of 256.
    pulse(rdram, ctx, title_logo_tiles, kTiles, Pulse{128, 1, {1, 31, 31, 13}}, vram::title_logo_settle);
    const uint16_t n = static_cast<uint16_t>(title::counter(rdram, o) + 1);
    title::set_counter(rdram, o, n);
    if (n == kSettleFrames) install(rdram, ctx, o, vram::title_logo_idle);
}

// Four pixels up a frame until the top row passes y 21; then in place.
void title_logo_rise(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    const uint32_t first = load_u32(rdram, parts);
    if (!present_or_skip(first, "title_logo_rise", vram::title_logo_rise, "first tile", kp::size)) return;
    const uint32_t c = load_u32(rdram, first + kp::compact);
    if (!present_or_skip(c, "title_logo_rise", vram::title_logo_rise, "first tile's record", 4)) return;
    const int32_t y0 = load_s16(rdram, c + compact::y);
    int32_t top = y0 - 4;
    // The test uses the y before the move. From 56 the row goes 52, 48 and so on to 20 in nine
    // calls; the tenth finds 20, keeps it there and installs the placement.
    if (y0 < 21) {
        top = 20;
        install(rdram, ctx, o, vram::title_logo_place);
    }
    for (uint32_t i = 0; i < kTiles; ++i)
        set_xy(rdram, load_u32(rdram, parts + 4 * i), 0, top + 32 * static_cast<int32_t>(i / kColumns), false,
               vram::title_logo_rise);
    // Letters stay 16 below the top tile row, the same offset as at creation (72 against 56).
    for (uint32_t k = 0; k < kLetters; ++k)
        set_xy(rdram, load_u32(rdram, parts + 4 * (kTiles + k)), 0, top + 16, false, vram::title_logo_rise);
}

void title_logo_place(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t o = arg0(ctx), parts = arg1(ctx);
    // Writes absolute positions, x included, so the result doesn't depend on where the sprites
    // were. Tile rows land at y 20, 52 and 84, and the letters at 36, matching the end of the
    // rise.
    for (uint32_t i = 0; i < kTiles; ++i)
        set_xy(rdram, load_u32(rdram, parts + 4 * i), 24 + 64 * static_cast<int32_t>(i % kColumns),
               20 + 32 * static_cast<int32_t>(i / kColumns), true, vram::title_logo_place);
    for (uint32_t k = 0; k < kLetters; ++k)
        set_xy(rdram, load_u32(rdram, parts + 4 * (kTiles + k)), 24 + 32 * static_cast<int32_t>(k), 36, true,
               vram::title_logo_place);
    // These colours, and the tiles' below, equal the second and fourth entries of the settle
    // pulses, 29 and 30 here, 31 and 13 there.
    along(rdram, title_logo_letters, kLetters, vram::title_logo_place,
          [&](uint32_t part, uint32_t) { call(rdram, ctx, gv::set_part_colors, part, 29, 30); });
    along(rdram, title_logo_tiles, kTiles, vram::title_logo_place,
          [&](uint32_t part, uint32_t) { call(rdram, ctx, gv::set_part_colors, part, 31, 13); });
    install(rdram, ctx, o, vram::title_logo_placed);
}

}  // namespace game::screen_module
