#pragma once
// The text system's records in the boot segment's memory: 28 text slots (one
// line of proportional text each, drawn from shared 4-bit images), 10 text boxes
// and 40 label slots (short lines kept as character codes), with the images,
// work areas and font buffer that belong to them. Character codes are two-byte
// EUC-JP codes (both bytes 0xA1 and up); 0xA1A1 is the full-width space.
#include <cstdint>

namespace game::text {

// ---- Text slots (282 bytes each) -----------------------------------------------
inline constexpr uint32_t kSlots = 0x8008EF70, kSlotSize = 282, kSlotCount = 28;
inline constexpr uint32_t slot_address(uint32_t n) { return kSlots + n * kSlotSize; }
namespace slot {
inline constexpr uint32_t changed = 0, visible = 1, x = 2, y = 4, reveal_wait = 6;
inline constexpr uint32_t control = 8;         // the 10-byte text control block (below)
inline constexpr uint32_t glyphs = 18;         // 33 glyph records of 8 bytes
inline constexpr uint32_t kGlyphRecords = 33;
}  // namespace slot

// Text control block (slot +8): the row cut, scroll and fade-in of the line.
namespace control {
inline constexpr uint32_t style = 0, scroll_length = 2, scroll_mode = 3, scroll_speed = 4, fade_delay = 6,
                          fade_step = 8, size = 10;
}

// Glyph record (8 bytes), also the layout of the glyph attribute block.
namespace glyph {
inline constexpr uint32_t font = 0, signal = 1, alpha = 2, pass = 3, width = 4, wait = 5, blink = 6, pulse = 7,
                          size = 8;
inline constexpr uint8_t kEnd = 0xFF;  // font byte of the end mark and of a glyph that did not fit
}  // namespace glyph
inline constexpr uint32_t kAttributes = 0x80090E48;  // the glyph attribute block

// ---- Shared images, work areas and the font buffer ------------------------------
// Image k (256 x 14 pixels, 4 bits, 128 bytes a row) holds slots 2k (bits 0xCC)
// and 2k + 1 (bits 0x33); work area k holds the pair's two composed images.
inline constexpr uint32_t kImages = 0x800F51C0, kImageSize = 1792, kRowBytes = 128, kImageRows = 14;
inline constexpr uint32_t kWorkAreas = 0x800FB3C0, kWorkAreaSize = 3584;
inline constexpr uint32_t kFontBuffer = 0x801077C0;  // 32-byte head, then the glyph-pair record
inline constexpr uint32_t kGlyphBuffer = 0x801077E0;
inline constexpr uint32_t kFontBufferTail = 0x80107BC4;  // word cleared with the head

// ---- Text boxes (20 bytes each) -------------------------------------------------
inline constexpr uint32_t kBoxes = 0x8008EEA0, kBoxSize = 20, kBoxCount = 10;
namespace box {
inline constexpr uint32_t changed = 0, x = 2, y = 4, colour_w = 6, colour_f = 10, width = 14, height = 16,
                          third = 18;
}

// ---- Label slots (86 bytes each) ------------------------------------------------
inline constexpr uint32_t kLabels = 0x80090E50, kLabelSize = 86, kLabelCount = 40;
namespace label {
inline constexpr uint32_t active = 0, x = 2, y = 4, codes = 6;
inline constexpr uint32_t kMaxCodes = 39;  // then the end code
inline constexpr uint16_t kEndCode = 0xFFFF;
}  // namespace label
inline constexpr uint32_t kLabelDisplaySwitch = 0x80037744;  // u8: 0 hides every label part

// ---- Game data the formatters read ---------------------------------------------
inline constexpr uint32_t kTextAscii = 0x80044548;   // 96 codes for the bytes 0x20..0x7F (text_print)
inline constexpr uint32_t kLabelAscii = 0x8004481C;  // 96 codes for the bytes 0x20..0x7F (label_print)
inline constexpr uint32_t kAsciiCodes = 96;
inline constexpr uint16_t kFullSpace = 0xA1A1, kFullZero = 0xA3B0;

// ---- Text part state record (kind 9) ----------------------------------------------
namespace part {
inline constexpr uint32_t x = 0x00, y = 0x02, scroll_count = 0x04, scroll_acc = 0x06, wait = 0x08,
                          frames = 0x0A, half = 0x0B, image = 0x0C, work = 0x10, control = 0x14, glyphs = 0x18;
}

}  // namespace game::text
