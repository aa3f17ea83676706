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

