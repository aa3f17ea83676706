#pragma once
// A WAV file of 16-bit stereo PCM that is complete on disk after every write: the
// 44-byte header is rewritten with the data size each time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace cv {

// The most data bytes one file can describe: the RIFF size field (data + 36)
// must fit in 32 bits, rounded down to whole stereo frames.
inline constexpr uint64_t kWavMaxDataBytes = (0xFFFFFFFFull - 36) / 4 * 4;

// The 44-byte header for `data_bytes` of 16-bit stereo at `rate`.
void wav_header(uint8_t out[44], uint32_t rate, uint32_t data_bytes);

class WavDump {
public:
    WavDump() = default;
    ~WavDump();
    WavDump(const WavDump&) = delete;
    WavDump& operator=(const WavDump&) = delete;

    // Opens a new file with an empty data chunk; false when it cannot be created.
    bool open(const std::filesystem::path& path, uint32_t rate);
    // Rewrites the header with the final size and closes the file.
    void close();
    bool is_open() const { return file_ != nullptr; }

    // Room left before the data chunk would outgrow its size field.
    uint64_t room() const { return max_data_bytes_ - data_bytes_; }
    // Appends whole samples (at most `room()` bytes' worth) and rewrites the header.
    void write(const int16_t* samples, size_t count);

    uint64_t data_bytes() const { return data_bytes_; }
    uint32_t rate() const { return rate_; }
    // Lowers the size limit (tests of the split).
    void set_max_data_bytes(uint64_t bytes) { max_data_bytes_ = bytes; }

private:
    void write_header();

    std::FILE* file_ = nullptr;
    uint64_t data_bytes_ = 0;
    uint32_t rate_ = 0;
    uint64_t max_data_bytes_ = kWavMaxDataBytes;
};

}  // namespace cv
