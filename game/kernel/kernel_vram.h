/*
 * Supplies the numbers through which kernel code calls routines and reaches shared memory. A
 * routine address is passed to call() with its arguments, while the kernel words go to the load
 * and store helpers; the offsets in obj and part are added to the address of a record. Many kernel
 * words are written relative to kKernelState and others as absolute addresses, so changing that
 * base alone would move only some of them. The routine addresses must agree with the rows in
 * kernel_routines.cpp.
 */
#pragma once
// Game addresses of the kernel's routines and of the kernel words they share.
#include <cstdint>

namespace game::vram {
// Objects
inline constexpr uint32_t objects_run = 0x80005270;
inline constexpr uint32_t objects_init = 0x80005444;
inline constexpr uint32_t object_create = 0x80005624;
inline constexpr uint32_t object_create_child = 0x80005670;
inline constexpr uint32_t object_destroy = 0x80005700;
inline constexpr uint32_t object_find_from = 0x8000582C;
inline constexpr uint32_t object_find = 0x800058B8;
inline constexpr uint32_t object_alloc_sorted = 0x800059B0;
inline constexpr uint32_t object_insert_sorted = 0x80005A04;
inline constexpr uint32_t object_free = 0x80005ACC;
inline constexpr uint32_t object_unlink = 0x80005B48;
inline constexpr uint32_t object_init_from_template = 0x80005B98;
inline constexpr uint32_t object_free_list_length = 0x80005CB0;
// Parts
inline constexpr uint32_t part_state_take_compact = 0x80005CDC;
inline constexpr uint32_t part_state_take_full = 0x80005D3C;
inline constexpr uint32_t part_state_alloc = 0x80005D9C;
inline constexpr uint32_t part_create = 0x80005E44;
inline constexpr uint32_t part_create_at_priority = 0x80005ED8;
inline constexpr uint32_t part_create_child = 0x80005FAC;
inline constexpr uint32_t part_destroy = 0x80006088;
inline constexpr uint32_t object_gather_parts = 0x80006214;
inline constexpr uint32_t part_find_from = 0x80006248;
inline constexpr uint32_t object_attach_part = 0x80006370;
inline constexpr uint32_t part_alloc_sorted = 0x800063BC;
inline constexpr uint32_t part_insert_sorted = 0x80006414;
inline constexpr uint32_t part_free = 0x800064C4;
inline constexpr uint32_t part_unlink = 0x8000659C;
inline constexpr uint32_t part_setup = 0x800065EC;  // func_800065EC_71EC
// Drawing
inline constexpr uint32_t parts_draw_subtree = 0x800068C0;
inline constexpr uint32_t part_draw = 0x800069A8;
inline constexpr uint32_t part_is_visible = 0x80006AB4;
// Display-list builder (frame opening)
inline constexpr uint32_t dl_depth_clear = 0x800079B0;  // func_800079B0_85B0
inline constexpr uint32_t dl_frame_setup = 0x80007750;  // func_80007750_8350
inline constexpr uint32_t dl_color_clear = 0x800078AC;  // func_800078AC_84AC
// PI DMA, ROM reads, files and assets
inline constexpr uint32_t pi_dma = 0x80001F30;
inline constexpr uint32_t rom_read = 0x80001FE8;
inline constexpr uint32_t sram_handle_init = 0x80001EA0;
// file_load takes the result as the address just past the decoded data and starts its zero fill
// there.
inline constexpr uint32_t lz_decompress = 0x80003824;
// file_load_streamed calls this once per step and reads 0 as unfinished, anything else as the end
// of the decoded data.
inline constexpr uint32_t lz_stream_step = 0x80003F44;
inline constexpr uint32_t file_load = 0x8000469C;
inline constexpr uint32_t file_load_reserved = 0x80004484;
inline constexpr uint32_t file_load_alloc = 0x800045E8;
inline constexpr uint32_t file_load_at = 0x80004664;
inline constexpr uint32_t file_load_streamed = 0x80004838;
inline constexpr uint32_t file_rom_start = 0x8000511C;
inline constexpr uint32_t file_rom_end = 0x80005144;
inline constexpr uint32_t file_mem_size = 0x80005170;
inline constexpr uint32_t asset_load = 0x80004D20;
inline constexpr uint32_t asset_read = 0x80004EE8;
inline constexpr uint32_t asset_rom_range = 0x80004F98;
inline constexpr uint32_t asset_list_load = 0x80004ADC;
inline constexpr uint32_t resource_address = 0x80005204;
inline constexpr uint32_t is_high_resolution = 0x80001060;
// Runtime replacements of SDK routines.
inline constexpr uint32_t osCartRomInit = 0x80032BE0;
inline constexpr uint32_t osEPiStartDma = 0x800304F0;
inline constexpr uint32_t osRecvMesg = 0x800266B0;
inline constexpr uint32_t osWritebackDCache = 0x80028A90;
inline constexpr uint32_t osInvalDCache = 0x800306C0;
inline constexpr uint32_t osInvalICache = 0x80030640;
// Core services' image decoder
inline constexpr uint32_t pic_read_header = 0x80015420;  // func_80015420_16020
inline constexpr uint32_t pic_decode = 0x80015488;       // func_80015488_16088
inline constexpr uint32_t lz_refill = 0x80003DB4;
inline constexpr uint32_t lz_stream_refill = 0x80003EB8;
}  // namespace game::vram

namespace game::kernel {
inline constexpr uint32_t kKernelState = 0x800892B0;
// The gap from here to kPartRoot is 0xB4, exactly the 180 bytes of one object record.
inline constexpr uint32_t kObjectRoot = 0x80089378;  // kernel_state + 0xC8
inline constexpr uint32_t kPartRoot = 0x8008942C;    // kernel_state + 0x17C
inline constexpr uint32_t kObjectFreeHead = kKernelState + 0xAC;
inline constexpr uint32_t kPartFreeHead = kKernelState + 0xB0;
inline constexpr uint32_t kStateCount = kKernelState + 0xB4;        // u16
inline constexpr uint32_t kCompactCount = kKernelState + 0xB6;      // u16
inline constexpr uint32_t kStatePool = kKernelState + 0xB8;
inline constexpr uint32_t kCompactPool = kKernelState + 0xBC;
inline constexpr uint32_t kStateInUse = kKernelState + 0xC0;
inline constexpr uint32_t kCompactInUse = kKernelState + 0xC4;
inline constexpr uint32_t kPassStop = kKernelState + 0x1BC;         // u8
inline constexpr uint32_t kMatricesPerFrame = kKernelState + 0x90;  // u16
inline constexpr uint32_t kFrameIndex = kKernelState + 0x9C;        // s16
inline constexpr uint32_t kNoDepthClear = kKernelState + 0x9E;      // s16
inline constexpr uint32_t kNoColorClear = kKernelState + 0xA0;      // s16
inline constexpr uint32_t kNoLayers = kKernelState + 0xA4;          // s16
// These are the last fields of the two frame records, 0x800692B0 + 0x10040 and the same 0x10048
// further on. Each address holds a pointer to a matrix buffer and is not the buffer itself:
// func_80001B30_2730 loads the word and hands out matrices from where it points.
inline constexpr uint32_t kMatrixBuffer0 = 0x800792F0;
inline constexpr uint32_t kMatrixBuffer1 = 0x80089338;
inline constexpr uint32_t kObjectsMark = 0x80043394;
inline constexpr uint32_t kObjectsMarkValue = 0x43781902;
inline constexpr uint32_t kObjectCapacity = 0x80043398;  // u16
inline constexpr uint32_t kPassNext = 0x8008D5D0;
inline constexpr uint32_t kPassCurrent = 0x8008D5D4;
// The four arrays lie back to back, each 100 * 4 = 0x190 bytes: 0x8008D5D8 + 0x190 = 0x8008D768,
// and so on. A 101st word therefore lands in the next array, and past kGatheredParts it lands on
// 0x8008DC18, the transfer flag of file_loading.cpp.
inline constexpr uint32_t kPassStack = 0x8008D5D8;     // 100 words, also the draw pass's
inline constexpr uint32_t kObjectStack = 0x8008D768;   // 100 words
inline constexpr uint32_t kPartStack = 0x8008D8F8;     // 100 words
inline constexpr uint32_t kGatheredParts = 0x8008DA88; // 100 words
inline constexpr uint32_t kStackWords = 100;
inline constexpr uint32_t kDisplayListPtr = 0x8008D5BC;
inline constexpr uint32_t kDrawState = 0x8008D548;
// Each pair is the next free address and the limit. func_80001B30_2730 resets both pairs with the
// display list pointer, so allocations last only until their frame record is used again.
inline constexpr uint32_t kAlloc16Current = 0x8008D5C0, kAlloc16End = 0x8008D5C4;
inline constexpr uint32_t kAlloc64Current = 0x8008D5C8, kAlloc64End = 0x8008D5CC;

// Object record (180 bytes) and part record (52 bytes) fields.
namespace obj {
// The user area closes the record: 0x2C + 136 = 180. A change to either size has to keep that sum.
inline constexpr uint32_t next = 0x00, prev = 0x04, child = 0x08, parent = 0x0C, type = 0x10,
                          priority = 0x14, routine_a = 0x18, state = 0x1C, routine_c = 0x20,
                          first_part = 0x24, flags = 0x28, user = 0x2C, size = 180, user_size = 136;
}
namespace part {
// The four links sit at the same offsets as in an object record. The record ends with the compact
// word, 0x30 + 4 = 52, so the 184 and 80 byte state blocks cannot lie inside it and are separate
// memory.
inline constexpr uint32_t next = 0x00, prev = 0x04, child = 0x08, parent = 0x0C, owner_next = 0x10,
                          owner_prev = 0x14, owner = 0x18, draw_word = 0x1C, id = 0x20, visible = 0x22,
                          priority = 0x24, layers = 0x28, kind = 0x2A, state = 0x2C, compact = 0x30,
                          size = 52, state_size = 184, compact_size = 80;
}
}  // namespace game::kernel
