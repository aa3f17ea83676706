// The defending side's reaction: the prompt that pulses for 17 frames and
// then opens the reaction menu or the eight-way choice, the two-way side
// choice with its two markers at the defender, and the commit of the simple
// reactions after 32 blinking frames.
#include "game/encounter/command_menu.h"
#include "game/encounter/combatant_states.h"
#include "game/encounter/encounter_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/encounter.h"
#include "game/vram/kernel.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "game/support/missing.h"

namespace game::encounter {

namespace {

// The frame count is read as a u16; the routines here test it and side_choice_setup_state zeroes
// it, but none of them advances it.
constexpr uint32_t kFrames = 0xAC, kFacedFlag = 0xA8;   // command menu object fields
// Both are exclusive limits: counts 0 to 16 pulse the prompt and 17 moves on, counts 0 to 31 blink
// the chosen entry and 32 commits it.
constexpr uint32_t kPromptFrames = 17, kBlinkFrames = 32;
constexpr uint32_t kCursorPartA = 0x80240874, kCursorPartB = 0x80240878, kCursorLink = 0x8024087C;
constexpr uint32_t kPartTemplate = 0x80164F40;           // 16 bytes of the main segment's data
constexpr uint32_t kScales = 0x802405B4;                 // three f32, last to first
constexpr uint32_t kDisplayList = 0x8023E408, kHighDisplayLists[2] = {0x8023E468, 0x8023E4D0};
constexpr uint32_t kDirectPointer = 0x40000000;

uint32_t first_part(uint8_t* rdram, uint32_t object) { return load_u32(rdram, object + kernel::obj::first_part); }
bool player_acts(uint8_t* rdram) { return load_u8(rdram, kActingSide) == 0; }

// The defender's root part: the player's when the opponent acts, else the
// first part of the combatant the opponent's slot record names.
uint32_t defender_root(uint8_t* rdram) {
    if (!player_acts(rdram)) return load_u32(rdram, gs::at(gs::player_root_part));
    // Three loads in a row: the slot word gives the slot record, its first word the combatant, and
    // that one its first part. The result can be 0, which side_choice_setup_state checks before
    // placing a marker.
    return load_u32(rdram, load_u32(rdram, load_u32(rdram, kOpponentSlot)) + kernel::obj::first_part);
}

void destroy_prompt(uint8_t* rdram, vuderu_context* ctx, uint32_t parts) {
    // The prompt is the first word of the parts array; 0 there means no part was made, so there is
    // nothing to destroy.
    const uint32_t prompt = load_u32(rdram, parts);
    if (prompt != 0) call(rdram, ctx, game::vram::part_destroy, prompt);
}

// A side-choice marker at the defender, pointing `turn` on from its heading.
void place_marker(uint8_t* rdram, vuderu_context* ctx, uint32_t part, uint32_t root, uint32_t turn) {
    const uint32_t m = load_u32(rdram, part + kernel::part::compact), st = load_u32(rdram, root + kernel::part::state);
    // The bits are added with an OR so that the other flags of the part stay as they were.
    store_u32(rdram, m + 0x24, load_u32(rdram, m + 0x24) | 0x300);
    // High resolution fills two display list slots; otherwise only the first is written and the
    // word at 0x34 keeps its value.
    if (call(rdram, ctx, game::vram::high_resolution_option_set) == 1) {
        store_u32(rdram, m + 0x30, kHighDisplayLists[0] | kDirectPointer);
        store_u32(rdram, m + 0x34, kHighDisplayLists[1] | kDirectPointer);
    } else {
        store_u32(rdram, m + 0x30, kDisplayList | kDirectPointer);
    }
    call(rdram, ctx, game::vram::set_part_colors, part, 13, 13);
    // The marker takes the root part's position, with the second coordinate raised by 1.0.
    store_f32(rdram, m + 0x04, load_f32(rdram, st + 0x04));
    store_f32(rdram, m + 0x08, load_f32(rdram, st + 0x08) + 1.0f);
    store_f32(rdram, m + 0x0C, load_f32(rdram, st + 0x0C));
    store_u16(rdram, m + 0x10, 0);
    // A full circle is 0x2000, so a turn of 0x1000 points the second marker the opposite way. The
    // sum is not folded: heading 0x1800 gives 0x2800, the same direction as 0x0800.
    store_u16(rdram, m + 0x12, static_cast<uint16_t>(load_u16(rdram, st + 0x12) + turn));
    store_u16(rdram, m + 0x14, 0);
    // The table is read backwards: 0x18 gets the float at offset 8, 0x1C the one at 4 and 0x20 the
    // one at 0.
    for (uint32_t i = 0; i < 3; ++i) store_f32(rdram, m + 0x18 + 4 * i, load_f32(rdram, kScales + 8 - 4 * i));
}

}  // namespace

void reaction_prompt_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    // Made only while the object has no part, so repeated calls keep a single prompt, and a
    // creation that yields no part is tried again on the next call.
    if (first_part(rdram, c) == 0) kind_sprite_create(rdram, ctx, c, {0x66, 120, 122, 80, 16, 0, 0, 544, 22});
    if (load_u16(rdram, c + kFrames) < kPromptFrames) {
        const uint32_t p = first_part(rdram, c);
        if (p != 0) call_args(rdram, ctx, game::vram::pulse_part_colors, {p, 0x300, 4, 11, 1, 4, 3});
        return;
    }
    // Reached once per prompt, because each path below installs another state.
    call(rdram, ctx, game::vram::sound_play_twin, 0x276);
    // The defender is the side that is not acting: acting side 0 is the player, so the opponent's
    // combatant is tested.
    const uint32_t defender = load_u32(rdram, player_acts(rdram) ? kOpponentCombatant : kPlayerCombatant);
    if (call(rdram, ctx, vram::side_facing_within_half_tolerance, defender) != 0) {
        store_u8(rdram, c + kFacedFlag, 1);
        destroy_prompt(rdram, ctx, parts);
        install_state(rdram, ctx, c, vram::reaction_menu_setup_state);
        return;
    }
    store_u8(rdram, c + kFacedFlag, 0);
    const uint32_t other = load_u32(rdram, c + menu::kOther);
    // The menu also opens without the facing test when bit 31 is set or the deciding side is in a
    // stance, but the faced flag stays 0, which tells the two cases apart. The stance is asked
    // only when bit 31 is clear.
    if ((load_u32(rdram, other + side::state) & status::bit31) != 0 || call(rdram, ctx, vram::own_stance_set, c) == 1) {
        destroy_prompt(rdram, ctx, parts);
        install_state(rdram, ctx, c, vram::reaction_menu_setup_state);
        return;
    }
    // Unlike the two menu paths, this one leaves the prompt part in place when it changes state.
    install_state(rdram, ctx, c, vram::direction_choice_setup_state);
}

// The two-way choice: two markers at the defender pointing opposite ways, the
// cursor's frame and label, the stick repeating on the defender's pad.
void side_choice_setup_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    call(rdram, ctx, game::vram::destroy_object_parts, c);
    // The XOR turns the acting side into the defender's pad index: 0 becomes 1 and 1 becomes 0.
    call(rdram, ctx, game::vram::pad_set_repeat, 0x0F000000, 8, 2, load_u8(rdram, kActingSide) ^ 1u);
    const uint32_t root = defender_root(rdram);
    StackFrame frame(ctx, 0x10);
    for (uint32_t i = 0; i < 2; ++i) {
        // The 16-byte template is copied to the emulated stack because part_create takes an
        // address in RDRAM; each marker gets a fresh copy.
        for (uint32_t w = 0; w < 4; ++w) store_u32(rdram, frame.addr(4 * w), load_u32(rdram, kPartTemplate + 4 * w));
        const uint32_t part = call(rdram, ctx, game::vram::part_create, c, frame.addr());
        call(rdram, ctx, game::vram::object_gather_parts, c);
        if (part == 0) continue;  // a marker the pools could not make is not written
        call(rdram, ctx, game::vram::set_part_animation, c, i, 544, 0);
        // Without a root part the marker still exists but gets no position, heading or display
        // list here.
        if (root != 0) place_marker(rdram, ctx, part, root, 0x1000 * i);
    }
    call_args(rdram, ctx, vram::menu_frame_create, {c, parts, 1, static_cast<uint32_t>(-70), 0, 1, 3});
    call_args(rdram, ctx, vram::command_label_create, {c, parts, 15, static_cast<uint32_t>(-70), 0, 1});
    // Read only after the frame and label calls have run, as the third and fourth words of the
    // parts array.
    const uint32_t cursor_part = load_u32(rdram, parts + 8);
    store_u32(rdram, kCursorPartA, cursor_part);
    store_u32(rdram, kCursorPartB, load_u32(rdram, parts + 12));
    store_u32(rdram, kCursorLink, cursor_part != 0 ? load_u32(rdram, cursor_part + kernel::part::owner_prev) : 0);
    store_u16(rdram, c + kFrames, 0);
    // Two entries, matching the modulo 2 that side_choice_state applies to the cursor.
    store_u8(rdram, c + menu::kEntries, 2);
    store_u8(rdram, c + menu::kCursor, 0);
    install_state(rdram, ctx, c, vram::side_choice_state);
}

void side_choice_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx), parts = arg1(ctx);
    const uint32_t pad_record = load_u32(rdram, c + menu::kPad);
    call(rdram, ctx, vram::command_cursor_glide, c, parts, 15);
    const uint16_t directions = load_u16(rdram, pad_record + 0x0C), buttons = load_u16(rdram, pad_record + 0x04);
    int32_t cursor = load_s8(rdram, c + menu::kCursor);
    // Right lowers the cursor and wins if both directions are set. From 0 it goes to -1 and wraps
    // to 1; left from 1 reaches 2, which the modulo below turns into 0.
    if ((directions & menu::kStickRight) != 0) {
        call(rdram, ctx, game::vram::sound_play_twin, 0x300);
        if (--cursor < 0) cursor = 1;
    } else if ((directions & menu::kStickLeft) != 0) {
        call(rdram, ctx, game::vram::sound_play_twin, 0x300);
        ++cursor;
    }
    store_u8(rdram, c + menu::kCursor, static_cast<uint8_t>(cursor % 2));
    call(rdram, ctx, vram::command_entries_highlight, c, parts);
    if ((buttons & menu::kButtonB) != 0) {
        call(rdram, ctx, game::vram::destroy_object_parts, c);
        store_u8(rdram, c + menu::kCursor, 0);
        install_state(rdram, ctx, c, vram::reaction_menu_setup_state);
    }
    if ((buttons & menu::kButtonA) != 0) {
        call(rdram, ctx, game::vram::sound_play_twin, 0x104);
        install_state(rdram, ctx, c, vram::list_choice_commit_state);
    }
}

// The chosen reaction blinks for 32 frames, then its category goes to the side record.
void reaction_commit_state(uint8_t* rdram, vuderu_context* ctx) {
    const uint32_t c = arg0(ctx);
    const uint32_t n = load_u16(rdram, c + kFrames);
    const uint8_t cursor = load_u8(rdram, c + menu::kCursor);
    if (n < kBlinkFrames) {
        const uint32_t labels = load_u32(rdram, menu::kShownLabels);
        // The table must reach through the chosen entry: cursor 2 needs 12 bytes, words 0 to 2. If
        // the check fails, this frame's blink is skipped and the state stays installed.
        if (!present_or_skip(labels, "reaction_commit_state", vram::reaction_commit_state, "the table of the labels on show",
                             4 * (cursor + 1u)))
            return;
        const uint32_t part = load_u32(rdram, labels + 4 * cursor);
        // Bit 2 of the count switches every four frames: shown for 0 to 3, hidden for 4 to 7, and
        // so on, ending hidden for 28 to 31.
        if (part != 0) store_u8(rdram, part + kernel::part::visible, (n & 4) == 0 ? 1 : 0);
        return;
    }
    const uint32_t d = load_u32(rdram, c + menu::kDeciding);
    const bool b31 = (load_u32(rdram, d + side::state) & status::bit31) != 0;
    const bool stance = field_of(status_of(rdram, d), status::stance) != 0;
    // -1 means the side record keeps the category it has.
    int category = -1;
    switch (cursor) {
    // Bit 31 outranks the stance, and only this entry looks at the stance: 18 with bit 31, else 14
    // in a stance, else 13.
    case 0: category = b31 ? 18 : stance ? 14 : 13; break;
    case 1: category = b31 ? 16 : 15; break;
    case 2: category = b31 ? 17 : 14; break;
    case 3:
    // These two entries leave the category alone and point the side's move data at the table row
    // of its current move.
    case 4: store_u32(rdram, d + side::move_data, kMoveRows + kMoveRowSize * load_u8(rdram, d + side::move)); break;
    default: category = 13; break;
    }
    if (category >= 0) store_u8(rdram, d + side::category, static_cast<uint8_t>(category));
    install_state(rdram, ctx, c, vram::command_done_state);
}

}  // namespace game::encounter
