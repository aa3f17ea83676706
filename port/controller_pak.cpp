// Controller Pak images: loading, formatting, block access and flushing.
#include "port/controller_pak.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "runtime/overlays.h"
#include "runtime/safe_file.h"

namespace cv {
namespace {

struct PakState {
    std::mutex mutex;
    std::filesystem::path folder;
    std::array<std::vector<uint8_t>, kPakPorts> images;
    std::array<bool, kPakPorts> loaded{};
    std::array<bool, kPakPorts> dirty{};
    // Set when a damaged file could not be kept aside: the image then never
    // overwrites it.
    std::array<bool, kPakPorts> write_blocked{};
};

PakState& state() {
    static PakState s;
    return s;
}

void put_u16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

// Writes the image through a ".temp" file renamed over the target.
bool write_image(const std::filesystem::path& path, const std::vector<uint8_t>& image) {
    std::ofstream out = vuderu::open_temp_output_file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        return false;
    }
    out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        vuderu::discard_temp_output_file(path);
        return false;
    }
    return vuderu::finalize_output_file(path);
}

// A free name beside `path` for keeping a damaged image: ".damaged.bak", then
// ".damaged-2.bak" and on.
std::filesystem::path damaged_backup_path(const std::filesystem::path& path) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        const std::string suffix = n == 1 ? ".damaged.bak" : ".damaged-" + std::to_string(n) + ".bak";
        std::filesystem::path candidate = vuderu::path_with_suffix(path, suffix);
        if (!std::filesystem::exists(candidate, ec) && !ec) {
            return candidate;
        }
    }
    return {};
}

// Keeps a damaged image file aside before it is replaced; false when it could not be kept.
bool keep_damaged_file(const std::filesystem::path& path, uintmax_t size) {
    const std::filesystem::path backup = damaged_backup_path(path);
    std::error_code ec;
    if (!backup.empty()) {
        std::filesystem::copy_file(path, backup, ec);
    }
    if (backup.empty() || ec) {
        std::fprintf(stderr,
                     "[cv] Controller Pak \"%s\" is damaged (%ju bytes) and could not be kept aside; "
                     "it is left as it is and the pak works in memory only this run\n",
                     path.string().c_str(), size);
        return false;
    }
    std::fprintf(stderr, "[cv] Controller Pak \"%s\" is damaged (%ju bytes, not %u); kept as \"%s\", formatting a new one\n",
                 path.string().c_str(), size, kPakImageSize, backup.string().c_str());
    // The damaged file goes before the new image is written, so that the
    // replacement does not turn it into the ".bak" copy of an earlier good image.
    std::filesystem::remove(path, ec);
    const std::filesystem::path earlier = vuderu::path_with_suffix(path, ".bak");
    if (std::filesystem::exists(earlier, ec)) {
        std::fprintf(stderr, "[cv] an earlier copy of this Controller Pak is kept as \"%s\"\n", earlier.string().c_str());
    }
    return true;
}

// Under the mutex.
void ensure_loaded(PakState& s, int port) {
    if (s.loaded[port]) {
        return;
    }
    std::vector<uint8_t>& image = s.images[port];
    image.assign(kPakImageSize, 0);
    s.dirty[port] = false;
    s.write_blocked[port] = false;

    const std::filesystem::path path = s.folder.empty() ? std::filesystem::path{} : pak_image_path(port);
    std::error_code ec;
    const bool exists = !path.empty() && std::filesystem::exists(path, ec) && !ec;
    if (exists) {
        std::ifstream in(path, std::ios::binary);
        if (in.is_open()) {
            in.read(reinterpret_cast<char*>(image.data()), kPakImageSize);
            if (static_cast<size_t>(in.gcount()) == kPakImageSize) {
                s.loaded[port] = true;
                return;
            }
        }
        const uintmax_t size = std::filesystem::is_regular_file(path, ec) ? std::filesystem::file_size(path, ec) : 0;
        if (!keep_damaged_file(path, ec ? 0 : size)) {
            s.write_blocked[port] = true;
        }
    }

    const std::array<uint8_t, kPakImageSize> formatted = pak_formatted_image();
    image.assign(formatted.begin(), formatted.end());
    s.loaded[port] = true;
    if (!path.empty() && !s.write_blocked[port]) {
        if (write_image(path, image)) {
            std::printf("[cv] created Controller Pak \"%s\"\n", path.string().c_str());
        } else {
            s.dirty[port] = true;  // retried by the next flush
        }
    }
}

}  // namespace

std::array<uint8_t, kPakImageSize> pak_formatted_image() {
    std::array<uint8_t, kPakImageSize> image{};
    // The identity: device id 1, one bank, version 0, and its two sums.
    for (uint32_t at : {0x20u, 0x60u, 0x80u, 0xC0u}) {
        uint8_t* id = image.data() + at;
        put_u16(id + 0x18, 0x0001);
        id[0x1A] = 0x01;
        id[0x1B] = 0x00;
        uint16_t sum = 0;
        for (uint32_t i = 0; i < 0x1C; i += 2) {
            sum = static_cast<uint16_t>(sum + (id[i] << 8 | id[i + 1]));
        }
        put_u16(id + 0x1C, sum);
        put_u16(id + 0x1E, static_cast<uint16_t>(0xFFF2 - sum));
    }
    // The page table and its copy: pages 5-127 free.
    for (uint32_t at : {0x100u, 0x200u}) {
        uint8_t* table = image.data() + at;
        uint32_t sum = 0;
        for (uint32_t entry = 5; entry < 128; ++entry) {
            put_u16(table + 2 * entry, 0x0003);
            sum += 3;
        }
        table[0] = 0x00;
        table[1] = static_cast<uint8_t>(sum);
    }
    return image;
}

void pak_set_folder(const std::filesystem::path& folder) {
    PakState& s = state();
    std::lock_guard lock(s.mutex);
    s.folder = folder;
}

std::filesystem::path pak_image_path(int port) {
    return state().folder / ("controller_pak_" + std::to_string(port + 1) + ".pak");
}

bool pak_read_block(int port, uint32_t block, uint8_t* out) {
    if (port < 0 || port >= kPakPorts || block >= kPakBlockCount) {
        return false;
    }
    PakState& s = state();
    std::lock_guard lock(s.mutex);
    ensure_loaded(s, port);
    std::memcpy(out, s.images[port].data() + block * kPakBlockSize, kPakBlockSize);
    return true;
}

bool pak_write_block(int port, uint32_t block, const uint8_t* in) {
    if (port < 0 || port >= kPakPorts || block >= kPakBlockCount) {
        return false;
    }
    PakState& s = state();
    std::lock_guard lock(s.mutex);
    ensure_loaded(s, port);
    uint8_t* at = s.images[port].data() + block * kPakBlockSize;
    if (std::memcmp(at, in, kPakBlockSize) != 0) {
        std::memcpy(at, in, kPakBlockSize);
        s.dirty[port] = true;
    }
    return true;
}

void pak_flush() {
    PakState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.folder.empty()) {
        return;
    }
    for (int port = 0; port < kPakPorts; ++port) {
        if (s.loaded[port] && s.dirty[port] && !s.write_blocked[port] && write_image(pak_image_path(port), s.images[port])) {
            s.dirty[port] = false;
        }
    }
}

uint8_t pak_data_crc(const uint8_t* data) {
    uint32_t r = 0;
    for (uint32_t i = 0; i <= kPakBlockSize; ++i) {
        const uint8_t byte = i < kPakBlockSize ? data[i] : 0;
        for (int bit = 7; bit >= 0; --bit) {
            r = (r << 1) | ((byte >> bit) & 1u);
            if (r & 0x100) {
                r ^= 0x85;
            }
        }
    }
    return static_cast<uint8_t>(r);
}

void pak_reset() {
    PakState& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.folder.clear();
        for (int port = 0; port < kPakPorts; ++port) {
            s.images[port].clear();
            s.loaded[port] = s.dirty[port] = s.write_blocked[port] = false;
        }
    }
    pak_si_reset();
}

}  // namespace cv
