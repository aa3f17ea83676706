/*
 * Builds a cartridge header in big-endian order, rearranges images into other byte orders and
 * writes them to disk. The steps chain in that order: make_rom_header, then to_byte_order, then
 * write_rom_file.
 */
#include "tests/support/rom_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace cvtest {
namespace {

// The caller ensures that at + 4 stays within the vector.
void put_be32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 24);
    b[at + 1] = static_cast<uint8_t>(v >> 16);
    b[at + 2] = static_cast<uint8_t>(v >> 8);
    b[at + 3] = static_cast<uint8_t>(v);
}

}  // namespace

std::vector<uint8_t> make_rom_header(const RomHeaderFields& f) {
    std::vector<uint8_t> h(64, 0);
    put_be32(h, 0x00, 0x80371240);
    put_be32(h, 0x10, f.crc1);
    put_be32(h, 0x14, f.crc2);
    const std::string name = f.name + f.name_padding;
    // Longer names are cut at 20 bytes. The 13-letter default name leaves seven zeros.
    std::copy_n(name.begin(), std::min<size_t>(name.size(), 20), h.begin() + 0x20);
    for (size_t i = 0; i < 2 && i < f.cart_id.size(); ++i) h[0x3C + i] = static_cast<uint8_t>(f.cart_id[i]);
    h[0x3E] = static_cast<uint8_t>(f.region);
    h[0x3F] = f.revision;
    return h;
}

// The bytes 80 37 12 40 become 40 12 37 80 as LittleEndian and 37 80 40 12 as ByteSwapped. Either
// conversion applied twice restores the input.
std::vector<uint8_t> to_byte_order(std::vector<uint8_t> b, ByteOrder order) {
    if (b.size() % 4 != 0) throw std::invalid_argument("length must be a multiple of 4");
    for (size_t i = 0; i < b.size(); i += 4) {
        if (order == ByteOrder::LittleEndian) {
            std::swap(b[i], b[i + 3]);
            std::swap(b[i + 1], b[i + 2]);
        } else if (order == ByteOrder::ByteSwapped) {
            std::swap(b[i], b[i + 1]);
            std::swap(b[i + 2], b[i + 3]);
        }
    }
    return b;
}

void write_rom_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                    uint64_t total_size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path.string());
    // Taking the larger size means a small `total_size` never cuts off data.
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ftruncate(fd, static_cast<off_t>(std::max<uint64_t>(total_size, bytes.size()))) == 0;
    close(fd);
    if (!ok) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace cvtest
