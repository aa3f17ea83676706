// A player's card: one card part and seventeen child sprites of kind 553 (the
// header, four rows of two parts, four arrows, three marks), built edge-on and
// turned open in 13 frames.
#include "game/kernel/object_calls.h"
#include "game/records/kernel_records.h"
#include "game/screen_module/twin_select.h"
#include "game/support/missing.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/screen_module.h"

namespace game::screen_module {

using namespace twin;
namespace gv = ::game::vram;

namespace {

// Builds one player's card as a tree of sprites and swings it open before input starts. The setup
// state creates the card part and its children, fills in their sprite records, and saves a few
// part handles in globals indexed by player number. It then installs the opening state, which
// finds the card again through its saved handle and steps the turn angle once per call until the
// input state takes over. Parts are addressed by their index in the gathered list, so the order of
// creation fixes the index numbers used here.
constexpr uint32_t kMarkIndex = 17;

struct Vec3 {
    float x, y, z;
};
// Reads three floats 4 bytes apart, which is why the vector tables below are stepped by 12 bytes
// per entry.
Vec3 vec3_at(uint8_t* rdram, uint32_t a) { return {load_f32(rdram, a), load_f32(rdram, a + 4), load_f32(rdram, a + 8)}; }
void store_colour(uint8_t* rdram, uint32_t at, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    store_u8(rdram, at, r);
    store_u8(rdram, at + 1, g);
    store_u8(rdram, at + 2, b);
    store_u8(rdram, at + 3, a);
}
void store_scale(uint8_t* rdram, uint32_t r, Vec3 s) { store_vec3(rdram, r + sprite::scale_x, s.x, s.y, s.z); }

// A child sprite of the card part at gathered index `index` with asset entry
// `entry`: its compact record (0 when the entry is 0, reported).
uint32_t card_child(uint8_t* rdram, vuderu_context* ctx, uint32_t card, uint32_t card_part, uint32_t b, uint32_t index,
                    uint32_t entry) {
    // Animation and record lookup go by gathered index, so the list has to be gathered again once
    // the new part exists. Callers pass indexes in creation order: 0 is the card, 1 to 10 the row
    // parts, 11 to 14 the arrows, 15 to 17 the marks. A child inserted earlier would shift the
    // ones after it.
    call(rdram, ctx, gv::part_create_child, card, card_part, b);
    call(rdram, ctx, gv::object_gather_parts, card);
    call(rdram, ctx, gv::set_part_animation, card, index, kAssetKind, entry);
    const uint32_t r = sprite_of(rdram, gathered(rdram, index, TWIN_SITE(player_card_setup)), TWIN_SITE(player_card_setup));
    if (r == 0) return 0;
    // The bits are ORed in so that flags already in the mode word survive.
    store_u32(rdram, r + sprite::mode, load_u32(rdram, r + sprite::mode) | 0x40300);
    store_u32(rdram, r + sprite::data, kChildSpriteData);
    return r;
}

}  // namespace

// a0 card object (+0x90 the player), a1 gathered parts.
void player_card_setup(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    const uint32_t p = load_u8(rdram, k + field::player);
    StackFrame frame(ctx, 0x20);
    const uint32_t a = frame.addr(), b = frame.addr(0x10);
    // One template copy serves the card and the other its children; both live in the stack frame,
    // which must stay open until the last child is made.
    for (uint32_t t : {a, b}) {
        copy_template(rdram, t, kSpritePartTemplate);
        store_u16(rdram, t + part_template::layer, 0x10);
    }
    call(rdram, ctx, gv::pad_set_repeat, 0x0F000F0F, 10, 2, p);
    call(rdram, ctx, gv::pad_set_repeat, 0x0F00EF1F, 10, 2, 3);
    call(rdram, ctx, gv::part_create, k, a);
    call(rdram, ctx, gv::object_gather_parts, k);
    call(rdram, ctx, gv::set_part_animation, k, 0, kAssetKind, 0);
    const uint32_t card_part = gathered(rdram, 0, TWIN_SITE(player_card_setup));
    // Without a sprite record the card is left unplaced, but its handle is still saved and the
    // children are still created.
    if (const uint32_t r = sprite_of(rdram, card_part, TWIN_SITE(player_card_setup)); r != 0) {
        store_u32(rdram, r + sprite::mode, load_u32(rdram, r + sprite::mode) | 0x300);
        store_u32(rdram, r + sprite::data, kCardSpriteData);
        const Vec3 at = vec3_at(rdram, kCardPosition + 12 * p);
        store_vec3(rdram, r + sprite::x, at.x, at.y, at.z);
        const float s = load_f32(rdram, kCardScale);
        store_scale(rdram, r, {s, s, s});
        store_u16(rdram, r + sprite::turn, 0);
        // The table holds three bytes per player, so player 1 starts at byte 3; the alpha of 255
        // is supplied here.
        const uint32_t c = kCardColour + 3 * p;
        store_colour(rdram, r + sprite::colour1, load_u8(rdram, c), load_u8(rdram, c + 1), load_u8(rdram, c + 2), 255);
        store_colour(rdram, r + sprite::colour2, 0, 0, 0, 255);
    }
    store_u32(rdram, player_card_part + 4 * p, card_part);
    const double depth = load_f64(rdram, kRowDepth);
    for (uint32_t row = 0; row < 5; ++row) {
        const Vec3 at = vec3_at(rdram, kRowPosition + 12 * row);
        // A row's two parts share x and y; this one has the depth constant taken off its z, the
        // other does not. Row 0 uses indexes 1 and 2, row 4 uses 9 and 10.
        if (const uint32_t r = card_child(rdram, ctx, k, card_part, b, 1 + 2 * row, 2); r != 0) {
            store_vec3(rdram, r + sprite::x, at.x * 100.0f, at.y * 100.0f,
                       static_cast<float>((static_cast<double>(at.z) - depth) * 100.0));
            store_scale(rdram, r, vec3_at(rdram, kRowScaleA + 12 * row));
        }
        if (const uint32_t r = card_child(rdram, ctx, k, card_part, b, 2 + 2 * row, 1); r != 0) {
            store_vec3(rdram, r + sprite::x, at.x * 100.0f, at.y * 100.0f, at.z * 100.0f);
            store_scale(rdram, r, vec3_at(rdram, kRowScaleB + 12 * row));
        }
    }
    // The saved word is one handle, that of the first row part at index 1, and not a list.
    store_u32(rdram, player_row_parts + 4 * p, load_u32(rdram, kernel::kGatheredParts + 4 * 1));
    for (uint32_t n = 0; n < 4; ++n) {
        if (const uint32_t r = card_child(rdram, ctx, k, card_part, b, 11 + n, 3); r != 0) {
            const Vec3 at = vec3_at(rdram, kArrowPosition + 12 * n);
            store_vec3(rdram, r + sprite::x, at.x * 100.0f, at.y * 100.0f, at.z * 100.0f);
            // Arrows 0 and 2 stay at angle 0 while 1 and 3 get 0x1000, so one asset entry serves
            // at two angles.
            store_u16(rdram, r + sprite::angle_z, static_cast<uint16_t>((n & 1) * 0x1000));
            store_scale(rdram, r, {1.0f, 1.0f, 1.0f});
        }
    }
    store_u32(rdram, player_arrow_parts + 4 * p, load_u32(rdram, kernel::kGatheredParts + 4 * 11));
    struct Mark {
        uint32_t index, entry;
        uint8_t colour2[3];
    };
    // The last mark carries no second colour, and the loop leaves that field of its record alone.
    constexpr Mark kMarks[] = {{15, 8, {170, 170, 0}}, {16, 4, {0, 128, 255}}, {kMarkIndex, 5, {}}};
    for (const Mark& m : kMarks) {
        const uint32_t r = card_child(rdram, ctx, k, card_part, b, m.index, m.entry);
        // Comes before the missing-record check, so the entry pointer is set for index 17 even
        // when the mark has no sprite record.
        if (m.index == kMarkIndex) call_args(rdram, ctx, gv::set_part_entry_pointer, {k, kAssetKind, 6, kMarkIndex, 0});
        if (r == 0) continue;
        store_vec3(rdram, r + sprite::x, 0.0f, 0.0f, 0.0f);
        store_scale(rdram, r, {1.0f, 1.0f, 1.0f});
        store_colour(rdram, r + sprite::colour1, 255, 255, 255, 255);
        if (m.index != kMarkIndex)
            store_colour(rdram, r + sprite::colour2, m.colour2[0], m.colour2[1], m.colour2[2], 255);
    }
    store_u8(rdram, player_mark_index + p, kMarkIndex);
    store_u32(rdram, player_mark_part + 4 * p, load_u32(rdram, kernel::kGatheredParts + 4 * kMarkIndex));
    // Row 1 is where player_model_run accepts left and right, so a new card starts on the model
    // choice.
    store_u8(rdram, player_cursor + p, 1);
    call(rdram, ctx, vram::player_card_color_rows, k);
    call(rdram, ctx, vram::player_card_color_arrows, k);
    call(rdram, ctx, vram::player_card_fade_by_angle, p);
    install_state(rdram, ctx, k, vram::player_card_open);
}

// a0 card object: the card turns by -0x155 a frame; past -0x1000 it is open
// (0x1000), prints the player's status number and takes input.
void player_card_open(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t k = arg0(ctx);
    const uint32_t p = load_u8(rdram, k + field::player);
    if (const uint32_t r = sprite_of(rdram, load_u32(rdram, player_card_part + 4 * p), TWIN_SITE(player_card_open));
        r != 0) {
        // Counting down from 0, twelve steps give -4092, still inside -0x1000 (-4096); the
        // thirteenth gives -4433 and ends the turn.
        const int16_t angle = static_cast<int16_t>(load_s16(rdram, r + sprite::turn) - 0x155);
        store_u16(rdram, r + sprite::turn, static_cast<uint16_t>(angle));
        if (angle < -0x1000) {
            store_u16(rdram, r + sprite::turn, 0x1000);
            const uint32_t v = call(rdram, ctx, player_status_byte, p);
            call_args(rdram, ctx, gv::text_print, {p, text_column(rdram, p), 130, kStatusFormat, v});
            install_state(rdram, ctx, k, vram::player_card_input);
        }
    }
    // The new angle, or the exact rest angle on the last frame, is already in the record when this
    // runs.
    call(rdram, ctx, vram::player_card_fade_by_angle, p);
}

}  // namespace game::screen_module
