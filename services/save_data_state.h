#pragma once
// The save file's records of a run (save_data.cpp): the game's save memory, the
// file it goes to, and the writer thread that writes it a quiet moment after
// the game's last change.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

#include "common/log.h"

namespace vuderu::detail {

struct SaveState {
    std::mutex mutex;            // buffer, tail and path
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> tail;   // bytes of a longer file past the buffer, written back as they were
    std::filesystem::path path;
    std::counting_semaphore<> changes{0};
    std::counting_semaphore<> flush_request{0};
    std::counting_semaphore<> flush_done{0};
    std::mutex writer_mutex;     // writer thread handle
    std::thread writer;
    std::atomic<bool> writer_running{false};
    std::atomic<uint64_t> writes{0};
    cvlog::Limiter range_note{1};  // a save access past the save memory or RDRAM, told once a run
    bool keep_backup_next = true;  // false until a damaged file that could not be moved aside is replaced
    // Changes made to the buffer, and how many of them the file holds.
    uint64_t changes_made = 0;
    uint64_t changes_written = 0;
    std::atomic<bool> writer_held{false};  // a test seam: hold_save_writer
};

}  // namespace vuderu::detail
