#pragma once
// The emulated Controller Paks' state for a run: the folder their images live
// in, the images and what is known of their files, and the SI side's probe
// registers and settings.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "port/controller_pak.h"

namespace cv::detail {

struct PakState {
    std::mutex mutex;
    std::filesystem::path folder;
    std::array<std::vector<uint8_t>, kPakPorts> images;
    std::array<bool, kPakPorts> loaded{};
    std::array<bool, kPakPorts> dirty{};
    // Set when the file's place cannot take an image (a damaged file that could
    // not be kept aside, a folder): the image then never overwrites it.
    std::array<bool, kPakPorts> write_blocked{};
    // Cleared when the image was formatted beside an earlier ".bak": that copy
    // is not replaced for the rest of the run.
    std::array<bool, kPakPorts> keep_backup{};
    // Set while writes of the image fail, so that a failing flush is told once.
    std::array<bool, kPakPorts> write_failing{};
    // What the player is to be told about a file that could not be used; given
    // to the notice hook once the lock is released.
    std::string notice;
    PakNotice notice_hook = nullptr;
    // The exit action that flushes the run's images is added once per run.
    bool exit_action_added = false;
    std::atomic<bool> periodic_flush_held{false};
};

struct SiSettings {
    bool trace = false;
    bool rumble = true;
};

struct PakSiState {
    std::optional<SiSettings> settings;
    std::array<std::array<uint8_t, kPakBlockSize>, kPakPorts> probe{};
};

}  // namespace cv::detail
