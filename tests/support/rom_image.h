#pragma once
// Synthetic cartridge images for tests: a big-endian header with chosen fields,
// optionally converted to the other two byte orders. No game data involved.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cvtest {

struct RomHeaderFields {
    uint32_t crc1 = 0x12345678;
    uint32_t crc2 = 0x9ABCDEF0;
    std::string name = "CORVANTHELLIS";  // written into the 20-byte field, rest zero
    std::string name_padding;             // bytes appended after the name (blanks, zeros)
    std::string cart_id = "QK";
    char region = 'E';
    uint8_t revision = 0;
};

enum class ByteOrder { BigEndian, LittleEndian, ByteSwapped };

// The 64-byte big-endian header.
std::vector<uint8_t> make_rom_header(const RomHeaderFields& fields);

// Converts big-endian bytes to another byte order (the length must be a multiple of 4).
std::vector<uint8_t> to_byte_order(std::vector<uint8_t> z64, ByteOrder order);

// Writes `bytes` and extends the file to `total_size` (sparse, zero filled).
void write_rom_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                    uint64_t total_size);

}  // namespace cvtest
