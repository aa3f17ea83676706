#pragma once
// Game addresses shared by the 'PIC' bit reader and image decoder: the reader's
// state, the decoder's globals, the image record's fields and its routines.
#include <cstdint>

namespace game::pic {

// Bit reader: bits left in the current byte, the current byte, the next byte's address.
inline constexpr uint32_t kBitsLeft = 0x80044084;
inline constexpr uint32_t kCurrentByte = 0x8004408C;
inline constexpr uint32_t kNextByte = 0x8008DFB8;
// The next-byte word once the reader has run into the end of RDRAM: every
// further read gives zero bits.
inline constexpr uint32_t kReaderStopped = 0xFFFFFFFF;

// Decoder globals.
inline constexpr uint32_t kWidth = 0x8008DC94;
inline constexpr uint32_t kHeight = 0x8008DC98;
inline constexpr uint32_t kKey = 0x8008DC9C;
inline constexpr uint32_t kCacheNodes = 0x8008DCA8;  // 128 x {u16 colour, u16 predecessor, u16 successor}
inline constexpr uint32_t kCacheHead = 0x8008DFA8;
inline constexpr uint32_t kOutput16 = 0x8008DFAC;
inline constexpr uint32_t kOutput8 = 0x8008DFB0;
inline constexpr uint32_t kMarks = 0x8008DFB4;
inline constexpr uint32_t kDigits = 0x8004C964;  // 16 characters
inline constexpr uint32_t kNoKey = 0x80000000;

// pic_info record (44 bytes).
inline constexpr uint32_t kInfoWidth = 0x00, kInfoHeight = 0x04, kInfoDepth = 0x08, kInfoSize = 0x0C,
                          kInfoPaletteMode = 0x10, kInfoKey = 0x14, kInfoBlob = 0x18, kInfoDest = 0x1C,
                          kInfoPalette = 0x20, kInfoPut = 0x24, kInfoGet = 0x28;

}  // namespace game::pic

namespace game::vram {
inline constexpr uint32_t pic_decode_15 = 0x8001559C;
inline constexpr uint32_t pic_decode_16 = 0x80015680;
inline constexpr uint32_t pic_decode_8 = 0x80015798;
inline constexpr uint32_t pic_decode_4 = 0x800158C0;
inline constexpr uint32_t pic_read_palette = 0x80015A64;
inline constexpr uint32_t pic_parse_header = 0x80015B50;
inline constexpr uint32_t pic_decode_runs = 0x80015D9C;
inline constexpr uint32_t pic_chain_runs = 0x80015F14;
inline constexpr uint32_t pic_decode_points = 0x80016058;
inline constexpr uint32_t pic_chain_points = 0x800161A0;
inline constexpr uint32_t pic_read_length = 0x800162EC;
inline constexpr uint32_t pic_read_colour = 0x80016340;
inline constexpr uint32_t pic_cache_reset = 0x800163BC;
inline constexpr uint32_t pic_cache_insert = 0x8001643C;
inline constexpr uint32_t pic_cache_hit = 0x80016500;
inline constexpr uint32_t pic_get_pixel_16 = 0x800165CC;
inline constexpr uint32_t pic_put_pixel_15 = 0x80016634;
inline constexpr uint32_t pic_clear_pixel_16 = 0x800166D4;
inline constexpr uint32_t pic_put_pixel_16 = 0x80016730;
inline constexpr uint32_t pic_get_pixel_8 = 0x800167FC;
inline constexpr uint32_t pic_put_pixel_8 = 0x80016828;
inline constexpr uint32_t pic_get_pixel_4 = 0x800168C8;
inline constexpr uint32_t pic_put_pixel_4 = 0x80016950;
inline constexpr uint32_t pic_parse_hex4 = 0x80016A24;
inline constexpr uint32_t pic_apply_colour_key = 0x80016A9C;
inline constexpr uint32_t mark_bitmap_set = 0x80016B40;
inline constexpr uint32_t mark_bitmap_test = 0x80016B6C;
inline constexpr uint32_t pic_alloc_work = 0x80016BA0;
inline constexpr uint32_t bit_reader_init = 0x80016CB4;
inline constexpr uint32_t bit_read_flag = 0x80016CE4;
inline constexpr uint32_t bit_read = 0x80016D50;
}  // namespace game::vram
