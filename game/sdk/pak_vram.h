/*
 * Holds compile-time constants alone: namespace vram gives 32-bit game addresses of routines, and
 * namespace pak gives addresses of shared data, byte offsets into a pak_record, status bits and
 * page marks. Nothing ties the routine addresses to the registration table in sdk_routines.cpp,
 * which spells out most of them again, so an address has to be changed in both places. si_raw_dma,
 * osGetCount and osSetTimer have no row in that table.
 */
#pragma once
// Game addresses of the pak routines of the boot segment and the globals they share.
#include <cstdint>

namespace game::vram {
inline constexpr uint32_t si_raw_dma = 0x800294D0;  // the port's pak emulation
inline constexpr uint32_t si_access_create = 0x80027E60;
inline constexpr uint32_t si_access_acquire = 0x80027EB0;
inline constexpr uint32_t si_access_release = 0x80027EF4;
inline constexpr uint32_t pak_status_query = 0x80029B00;
inline constexpr uint32_t pak_status_request = 0x80029BD0;
inline constexpr uint32_t pak_status_decode = 0x80029C94;
inline constexpr uint32_t pak_probe_all = 0x8002A7D0;
inline constexpr uint32_t pak_probe_request = 0x8002A970;
inline constexpr uint32_t pak_probe_decode = 0x8002AA40;
inline constexpr uint32_t pak_block_write = 0x80033E10;
inline constexpr uint32_t pak_block_read = 0x80034060;
inline constexpr uint32_t pak_address_crc = 0x80034290;
inline constexpr uint32_t pak_data_crc8 = 0x80034360;
inline constexpr uint32_t osGetCount = 0x8002BF90;
}  // namespace game::vram

namespace game::pak {
inline constexpr uint32_t kSiCommandBlock = 0x800CC1D0;  // 64 bytes
// This byte directly follows the s32 at kInodeCacheChannel (0x8004AB50 to 0x8004AB53), so it must
// be written with a byte store; a wider one would also change the bytes after it.
inline constexpr uint32_t kInodeCacheBank = 0x8004AB54;  // u8, 250 when empty
}  // namespace game::pak

namespace game::vram {
inline constexpr uint32_t pak_select_bank = 0x80032D40;
inline constexpr uint32_t pak_byte_sum = 0x8002B410;
inline constexpr uint32_t pak_id_checksum = 0x8002B484;
inline constexpr uint32_t pak_id_rebuild = 0x8002B580;
inline constexpr uint32_t pak_id_recover = 0x8002B8D0;
inline constexpr uint32_t pak_id_load = 0x8002BA34;
inline constexpr uint32_t pak_id_verify = 0x8002BBE0;
inline constexpr uint32_t pak_inode_rw = 0x8002BCB4;
}  // namespace game::vram

namespace game::pak {
// Runs from 0x800CD4F0 to 0x800CD5EF. The PI access queue at 0x800CD4D8 takes 24 bytes and so ends
// exactly where this cache begins.
inline constexpr uint32_t kInodeCache = 0x800CD4F0;         // 256 bytes
inline constexpr uint32_t kInodeCacheChannel = 0x8004AB50;  // s32
// pak_record fields.
inline constexpr uint32_t kStatus = 0x00, kQueue = 0x04, kChannel = 0x08, kId = 0x0C, kLabel = 0x2C, kVersion = 0x4C,
                          kDirEntries = 0x50, kInodeStart = 0x54, kMirrorStart = 0x58, kDirStart = 0x5C,
                          kFirstDataPage = 0x60, kBanks = 0x64, kSelectedBank = 0x65;
// Separate bits, also distinct from kRumbleReady and kAccessory84Ready below, so they combine by
// OR: mounted and repaired together give 0x03.
inline constexpr uint32_t kMounted = 0x01, kRepaired = 0x02, kIdBroken = 0x04;
inline constexpr uint16_t kPageEnd = 1, kPageFree = 3;
}  // namespace game::pak

namespace game::vram {
inline constexpr uint32_t pak_id_repair = 0x800308D0;
inline constexpr uint32_t pak_fs_init = 0x80032FB0;
inline constexpr uint32_t pak_ram_check = 0x800331B8;
inline constexpr uint32_t pak_fs_check = 0x800332C0;
inline constexpr uint32_t pak_link_map_build = 0x800337F8;
inline constexpr uint32_t pak_page_refs = 0x80033AC4;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t pak_free_bytes = 0x80026450;
inline constexpr uint32_t pak_next_page = 0x800296B0;
inline constexpr uint32_t pak_file_read_write = 0x80029784;
inline constexpr uint32_t pak_file_allocate = 0x8002A350;
inline constexpr uint32_t pak_claim_pages = 0x8002A684;
inline constexpr uint32_t pak_file_find = 0x8002EE40;
inline constexpr uint32_t pak_file_delete = 0x80031BC0;
inline constexpr uint32_t pak_release_pages = 0x80031D98;
inline constexpr uint32_t pak_file_count = 0x80032AB0;
inline constexpr uint32_t pak_file_state = 0x80032DD0;
}  // namespace game::vram

namespace game::vram {
inline constexpr uint32_t rumble_pak_set = 0x80027A90;
inline constexpr uint32_t rumble_frame_build = 0x80027BF8;
inline constexpr uint32_t rumble_pak_init = 0x80027D04;
inline constexpr uint32_t accessory84_init = 0x80031FF0;
inline constexpr uint32_t osSetTimer = 0x80034560;
}  // namespace game::vram

namespace game::pak {
inline constexpr uint32_t kRumbleReady = 0x08, kAccessory84Ready = 0x10;
// Channel n has its block at this address + 64 * n, so channel 2 is at 0x800CBEE0. Four channels
// fit: a fifth block would start at 0x800CBF60 and run into the SI buffer at 0x800CBF80.
inline constexpr uint32_t kRumbleBlocks = 0x800CBE60;  // 64 bytes per channel
}  // namespace game::pak
