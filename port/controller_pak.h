#pragma once
// Controller Pak and Rumble Pak emulation. The game's SI transfer routine is
// replaced by `pak_si_raw_dma`, which answers the 64-byte PIF command frame in
// RDRAM: status requests, 32-byte pak block reads and writes, the bank/probe
// register at 0x8000 and the Rumble Pak motor at 0xC000. Only the first
// controller port has an accessory. Each port's 32 KiB of pak memory lives in
// "controller_pak_N.pak" (N counted from 1) in the pak folder.
//
// Writes reach the file through the runtime's safe file replacement (a ".temp"
// file renamed over the image, the previous image kept as ".bak"), so a crash at
// any moment leaves either the previous or the new complete image on disk. A
// file that cannot be used as an image is moved to ".damaged.bak" before a new
// image is formatted, and an earlier ".bak" beside it is then left untouched
// for the rest of the run. A write that fails is told once (file and reason).
// The player is told of a file that could not be used through the notice hook.
//
// Setting the folder adds the images' flush to the exit actions
// (runtime/exit_actions.h), so a fatal exit writes what the game changed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/vuderu_context.h"

namespace cv {

inline constexpr uint32_t kPakImageSize = 32768;
inline constexpr uint32_t kPakBlockSize = 32;
inline constexpr uint32_t kPakBlockCount = kPakImageSize / kPakBlockSize;
inline constexpr int kPakPorts = 4;

// The vuderuiled-code replacement of the SI transfer routine (a0 direction,
// a1 frame address); v0 = 0. Every call posts the SI event message.
void pak_si_raw_dma(uint8_t* rdram, vuderu_context* ctx);

// The pak folder (the settings folder); set once before the runtime starts.
void pak_set_folder(const std::filesystem::path& folder);
std::filesystem::path pak_image_path(int port);

// 32-byte block access to a port's image (loaded on first use); false and
// nothing copied when port > 3 or block >= 1024.
bool pak_read_block(int port, uint32_t block, uint8_t* out);
bool pak_write_block(int port, uint32_t block, const uint8_t* in);

// Writes every loaded, changed image to its file; an image whose file could not
// be written stays changed for the next flush. The number of images written.
int pak_flush();

// The window's flush every 60 frames: pak_flush, unless held back. Holding it
// back is a test seam (pak_flush itself, at shutdown and in the exit action,
// still writes); a new run's state lets it go.
int pak_flush_periodic();
void pak_hold_periodic_flush(bool hold);

// Tells the player (in the launcher or the game) that a pak file could not be
// used: a damaged image kept aside, or a file left as it is. Called once per
// such file, on the thread that touched the pak, with no pak lock held.
using PakNotice = void (*)(const std::string& text);
void pak_set_notice(PakNotice notice);

// The 8-bit CRC of a 32-byte data block (generator 0x85).
uint8_t pak_data_crc(const uint8_t* data);

// A newly formatted image.
std::array<uint8_t, kPakImageSize> pak_formatted_image();

}  // namespace cv
