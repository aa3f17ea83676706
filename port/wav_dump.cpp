/*
 * Writes 16-bit stereo samples behind a header that is refreshed after each append. Opening writes
 * a header for zero bytes, appends add to a running byte count, and the header is rebuilt from
 * that count. Appends are cut to the room left, so the size fields cannot overflow at the default
 * limit.
 */
#include "port/wav_dump.h"

#include <algorithm>
#include <cstring>

namespace cv {
namespace {

void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void put_u16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

}  // namespace

void wav_header(uint8_t out[44], uint32_t rate, uint32_t data_bytes) {
    std::memcpy(out, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 is added: 1000 data bytes
    // give 1036.
    put_u32(out + 4, data_bytes + 36);
    std::memcpy(out + 8, "WAVE", 4);
    std::memcpy(out + 12, "fmt ", 4);
    put_u32(out + 16, 16);
    put_u16(out + 20, 1);  // PCM
    put_u16(out + 22, 2);  // channels
    put_u32(out + 24, rate);
    // Two channels of two bytes: 48000 Hz makes 192000 bytes per second.
    put_u32(out + 28, rate * 4);
    put_u16(out + 32, 4);
    put_u16(out + 34, 16);
    std::memcpy(out + 36, "data", 4);
    put_u32(out + 40, data_bytes);
}

WavDump::~WavDump() { close(); }

bool WavDump::open(const std::filesystem::path& path, uint32_t rate) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) return false;
    rate_ = rate;
    data_bytes_ = 0;
    write_header();
    return true;
}

void WavDump::close() {
    if (file_ == nullptr) return;
    write_header();
    std::fclose(file_);
    file_ = nullptr;
}

void WavDump::write_header() {
    uint8_t header[44];
    wav_header(header, rate_, static_cast<uint32_t>(data_bytes_));
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file_);
    // Returns to the end so that the next samples are appended and do not overwrite earlier ones.
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
}

void WavDump::write(const int16_t* samples, size_t count) {
    if (file_ == nullptr) return;
    uint64_t bytes = uint64_t{count} * 2;
    // Cut to whole 4-byte frames: 10 bytes of room take 8.
    if (bytes > room()) bytes = room() / 4 * 4;
    if (bytes == 0) return;
    // Samples are written little-endian whatever the host.
    uint8_t chunk[4096];
    for (uint64_t done = 0; done < bytes;) {
        const uint64_t n = std::min<uint64_t>(sizeof chunk, bytes - done);
        for (uint64_t k = 0; k < n; k += 2) put_u16(chunk + k, static_cast<uint16_t>(samples[(done + k) / 2]));
        const size_t written = std::fwrite(chunk, 1, n, file_);
        // Counts what was really written, so a short write is still described correctly.
        data_bytes_ += written;
        if (written != n) break;
        done += n;
    }
    write_header();
}

}  // namespace cv
