#pragma once
// The records the screens and displays share: the colour table and the pulse
// phases, the panel part template and the panel block built on a creator's
// stack, the kind-12 image block, and the compact record fields the menus
// change in place (kinds 12 and 13).
#include <cstdint>

#include "game/support/routine.h"

namespace game::panel {

// Colour table: entry n is R, G, B, A at kColorTable + 4n.
inline constexpr uint32_t kColorTable = 0x801819E8;
// Colour number that leaves a pulsed colour unchanged (as a from-number).
inline constexpr uint32_t kKeepColor = 34;
// Five s16 pulse phases (8192 units per turn).
inline constexpr uint32_t kPulsePhases = 0x801BEC88;

// The panel part template (kind 13); its word +0x0C points at a creator's block.
inline constexpr uint32_t kPanelTemplate = 0x80181A84;
inline constexpr uint32_t kTemplateParams = 0x0C;

// Panel block (0x3C bytes copied by the kind-13 set-up; the creators define 0x34).
namespace block {
inline constexpr uint32_t x = 0x00, y = 0x02, width = 0x04, height = 0x06, color1 = 0x08, color2 = 0x0C,
                          flags = 0x10, extra_half = 0x12, extra_bytes = 0x14, image_file = 0x18,
                          image = 0x1C, image2_file = 0x20, image2 = 0x24, image_width = 0x28,
                          image_height = 0x2A, image_y = 0x2C, image_x = 0x2E, width2 = 0x30, height2 = 0x32,
                          size = 0x3C;
inline constexpr uint16_t kShowsImage = 0x0004, kPassedFlag = 0x0002;
}  // namespace block

// Kind-12 image block (`create_kind521_image_part`).
namespace image12 {
inline constexpr uint32_t x = 0x00, y = 0x04, z = 0x08, angles = 0x0C, render_mode = 0x14, file_a = 0x18,
                          image = 0x1C, file_b = 0x20, scale_x = 0x30, scale_y = 0x34, scale_z = 0x38, size = 0x3C;
}

// Compact record fields (part +0x30): a kind-13 part keeps its panel block at
// the start; a kind-12 part its colours at +0x48 and +0x4C.
namespace compact {
inline constexpr uint32_t k13_color1 = 0x08, k13_color2 = 0x0C, k13_alpha = 0x0B, image_x = 0x2E;
inline constexpr uint32_t k12_display_list = 0x30, k12_color1 = 0x48, k12_color2 = 0x4C, k12_alpha = 0x4B;
}  // namespace compact

// Part record fields the displays use (kernel part record).
inline constexpr uint32_t kPartNext = 0x10, kPartVisible = 0x22, kPartKind = 0x2A, kPartState = 0x2C,
                          kPartCompact = 0x30;
inline constexpr uint32_t kObjectFirstPart = 0x24;

// The item panel: the item table (60 six-byte records, 20 a page), the panel
// object's fields and the words its routines share.
namespace item {
inline constexpr uint32_t kTable = 0x80181ABC, kRecordSize = 6, kPageSize = 20, kRecords = 60;
// Record fields.
inline constexpr uint32_t mask = 0, number = 1, icon_kind = 2, icon_entry = 4, preview_entry = 5;
// Item panel object fields.
inline constexpr uint32_t cell = 0x90, page = 0x91, context_mask = 0x92, page_count = 0x93, column = 0x95,
                          row = 0x96, acting_side = 0x98, target_side = 0x9C, menu_selection = 0xA2, spin = 0xA0,
                          pad = 0xA4;
// Side records (the game state record's +0x44C and +0x7E8).
inline constexpr uint32_t kPlayerSide = 0x801BC03C, kOpponentSide = 0x801BC3D8;
// Shared words: the closing state and release indexes, the menu chains, the
// cursor part, the grid's first part, the page markers, the preview parts.
inline constexpr uint32_t kCloseNext = 0x801BED10, kReleaseFirst = 0x801BED14, kReleaseSecond = 0x801BED15;
inline constexpr uint32_t kMenuChainA = 0x801BED18, kMenuChainB = 0x801BED1C, kCursorPart = 0x801BED20;
inline constexpr uint32_t kGridFirst = 0x801BED24, kPageMarkers = 0x801BED28;
inline constexpr uint32_t kPreview1 = 0x80181D5C, kPreview2 = 0x80181D60, kBlinkPhase = 0x80181DA4;

inline uint32_t record(uint32_t page_number, uint32_t cell_number) {
    return kTable + 120 * page_number + kRecordSize * cell_number;
}
// The record of the panel's page and cell (signed bytes).
inline uint32_t current_record(uint8_t* rdram, uint32_t panel) {
    return record(static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, panel + page))),
                  static_cast<uint32_t>(static_cast<int32_t>(load_s8(rdram, panel + cell))));
}
}  // namespace item

}  // namespace game::panel
