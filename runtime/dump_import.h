#pragma once
// Importing the user's cartridge dump and checking the stored copies. A stored
// copy is the dump in big-endian order, named after the game id with ".z64", in
// the configuration folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vuderu {

// The results the frontend shows a text for.
enum class RomImportResult : int32_t {
    Imported = 0,          // imported and stored
    FailedToRead = 1,      // the file could not be read or is empty
    NotADump = 2,          // its first word has no known byte order
    OtherGame = 3,         // hash and internal name differ
    NotSupportedYet = 4,   // (the frontend's; never returned here)
    OtherVersion = 5,      // the hash differs but the internal name matches
    UnknownError = 6,      // the game id is not registered, or the copy could not be stored
};

// The hash a game record names its dump by: XXH3-64, seed 0.
uint64_t hash_dump(const uint8_t* data, size_t size);

// Byte order of a dump by its first word.
enum class DumpByteOrder : int32_t { BigEndian = 0, LittleEndian = 1, ByteSwapped = 2, Unknown = 3 };
DumpByteOrder classify_dump(const uint8_t* data, size_t size);
// Brings a dump of that order to big-endian order in place (the stored copy's
// order): little-endian words reversed, byte-swapped halves swapped back.
void to_big_endian(uint8_t* data, size_t size, DumpByteOrder order);

// Reads `path`, brings it to big-endian order and, when it is the game's dump,
// stores it (written to a ".temp" file, then renamed over the stored copy). The
// game is listed with a dump from the next verify_stored_dumps on. Anything but
// a regular file of 1 byte to 64 MiB (the largest cartridge) is refused before
// it is opened (FailedToRead), and the reason is told on standard error.
// A stored copy with the same bytes is not written again; one of another size
// is written without being read. The dump is read and hashed once: the copy
// written (or found equal) passes the next verify_stored_dumps by its size and
// its file, and the next open_stored_dump takes its bytes, without reading it
// again while the file is unchanged.
RomImportResult import_rom(const std::filesystem::path& path, const std::string& game_id);
// The same, with the system's error number in `store_error` when the game's
// dump could not be stored (UnknownError; a full disk is ENOSPC), else 0.
RomImportResult import_rom(const std::filesystem::path& path, const std::string& game_id, int& store_error);
// The same, with `why` set to one sentence on why a file could not be read
// (FailedToRead) or the dump could not be stored (UnknownError); else empty.
RomImportResult import_rom(const std::filesystem::path& path, const std::string& game_id, int& store_error,
                           std::string& why);

// Checks the stored copy of every registered game; a file that fails is deleted.
// A copy read here keeps its bytes for the next open_stored_dump.
// Something other than a file in a copy's place (a folder, a FIFO), or a file
// that cannot be deleted, is left as it is and told on standard error; nothing
// is thrown.
void verify_stored_dumps();

// Whether the game's stored copy passed the last check.
bool game_has_rom(const std::string& game_id);

// Makes the game's stored copy the ROM image; a copy that fails its check is
// deleted and gives false. The bytes last checked are taken as they are while
// the file is the one they were checked as (device, inode, size, times).
bool open_stored_dump(const std::string& game_id);

std::filesystem::path stored_dump_path(const std::string& game_id);

// When a check deleted the game's stored copy (it was no longer the game's
// dump), one sentence for the player on what was deleted and why; the notice is
// given once. Empty otherwise.
std::string take_stored_dump_notice(const std::string& game_id);

}  // namespace vuderu
