#include "services/save_data.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "common/log.h"
#include "common/printable.h"
#include "os/errors.h"
#include "os/runtime_state.h"
#include "runtime/config_path.h"
#include "runtime/exit_actions.h"
#include "runtime/game_registry.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "runtime/safe_file.h"
#include "runtime/save_type.h"
#include "services/services_system.h"

namespace vuderu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kMaxSignalsPerPass = 128;
constexpr auto kQuietTime = 10ms;
// Far above every save type; a larger file is not a save file.
constexpr uint64_t kMaxSaveFileSize = 16u << 20;

using detail::SaveState;

SaveState& state() { return services_system().save; }

// The exit actions are the process's, run once per process: the save file's
// action, which writes whichever owner's save is installed then, is added once.
std::atomic<bool> g_exit_action_added{false};

const char* const kWriteFailedText =
    "Failed to write to the save file. Check your file permissions and whether the save folder has been moved "
    "to Dropbox or similar, as this can cause issues.";
// A full disk is not a matter of permissions: the player is told what helps.
const char* const kDiskFullText =
    "Failed to write to the save file: the disk is full. Free some space on the disk; the game's save is kept in "
    "memory and written at its next save, or when the game ends.";
// At the end there is no later chance: the player learns what the file holds.
const char* const kWriteFailedAtEndText =
    "Failed to write to the save file as the game ended. Check your file permissions and whether the save folder "
    "has been moved to Dropbox or similar. The save file still holds the game's earlier save: the changes since "
    "then are lost.";
const char* const kDiskFullAtEndText =
    "Failed to write to the save file as the game ended: the disk is full. The save file still holds the game's "
    "earlier save: the changes since then are lost.";

// The part of [offset, offset + count) inside the buffer and of the RDRAM range
// inside the window: how many bytes may move.
size_t clamp_transfer(SaveState& s, uint32_t ram_address, uint32_t save_offset, uint32_t count, bool with_rdram) {
    size_t n = save_offset < s.buffer.size() ? std::min<size_t>(count, s.buffer.size() - save_offset) : 0;
    if (with_rdram) {
        const uint32_t ram_offset = ram_address - kRdramVramBase;
        n = ram_offset < kRdramWindowSize ? std::min<size_t>(n, kRdramWindowSize - ram_offset) : 0;
    }
    if (n < count && s.range_note.allow()) {
        cvlog::log(cvlog::Runtime,
                   "Save access of %u bytes at save offset 0x%X (RDRAM 0x%08X) reaches past the %zu-byte save memory "
                   "or outside RDRAM; only %zu bytes were moved", count, save_offset, ram_address, s.buffer.size(), n);
    }
    return n;
}

// Fills the buffer from a file's bytes; a longer file's extra bytes are kept
// and written back as they are. Under the mutex.
void take_contents(SaveState& s, const std::string& bytes, const fs::path& from) {
    const size_t size = s.buffer.size();
    std::copy_n(bytes.begin(), std::min(size, bytes.size()), s.buffer.begin());
    if (size == 0 && !bytes.empty()) {
        // A game without cartridge save memory (this one saves on the Controller
        // Pak) reads nothing of the file; what it holds is written back as it is.
        s.tail.assign(bytes.begin(), bytes.end());
        cvlog::log(cvlog::Runtime,
                   "The save file \"%s\" (%zu bytes) is not used: the game has no save memory on the cartridge and "
                   "saves on the Controller Pak. The file is left as it is.",
                   cvlog::printable(from.string()).c_str(), bytes.size());
    } else if (bytes.size() < size) {
        cvlog::log(cvlog::Runtime,
                   "The save file \"%s\" holds %zu bytes, fewer than the %zu of the game's save memory; the rest reads "
                   "as zero.", cvlog::printable(from.string()).c_str(), bytes.size(), size);
    } else if (bytes.size() > size) {
        s.tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(size), bytes.end());
        cvlog::log(cvlog::Runtime,
                   "The save file \"%s\" holds %zu bytes, more than the %zu of the game's save memory; the extra "
                   "bytes are kept as they are.", cvlog::printable(from.string()).c_str(), bytes.size(), size);
    }
}

void writer_main() {
    pthread_setname_np(pthread_self(), "Save Writer");
    SaveState& s = state();
    while (!n64os::exit_requested()) {
        int taken = 0;
        while (taken < kMaxSignalsPerPass && s.changes.try_acquire_for(kQuietTime)) ++taken;
        if (s.flush_request.try_acquire()) {
            while (s.changes.try_acquire()) ++taken;
            if (taken > 0) write_save_file();
            s.flush_done.release();
        } else if (taken > 0) {
            if (s.writer_held.load()) {
                std::this_thread::sleep_for(kQuietTime);  // no spinning while held
                s.changes.release(taken);                 // for a later pass
            } else {
                write_save_file();
            }
        }
    }
    // The game ends: every change the file does not hold is written now, the
    // ones made just before the runtime was asked to stop and those of a write
    // that failed (the player was told they are written when the game ends).
    while (s.changes.try_acquire()) {
    }
    write_pending_save();
    s.writer_running.store(false);
}

void start_writer() {
    SaveState& s = state();
    std::lock_guard lock(s.writer_mutex);
    if (s.writer.joinable()) return;
    s.writer_running.store(true);
    s.writer = std::thread(writer_main);
}

}  // namespace

void init_saving(uint8_t*) {
    SaveState& s = state();
    std::string game_id;
    try {
        game_id = running_game_id();
    } catch (const std::runtime_error&) {
        // A quit during the start forgot the game: it will not be entered.
        cvlog::log(cvlog::Runtime, "no game is running (the program is quitting): saving is not started");
        return;
    }
    const fs::path path = get_config_path() / "saves" / (game_id + ".bin");
    {
        std::lock_guard lock(s.mutex);
        s.path = path;
        s.buffer.assign(save_size_for_type(current_save_type()), 0);
        s.tail.clear();
    }
    read_save_file();
    if (!g_exit_action_added.exchange(true)) add_exit_action("save file", write_pending_save);
    start_writer();
}

void read_save_file() {
    SaveState& s = state();
    std::lock_guard lock(s.mutex);
    fs::create_directories(s.path.parent_path());
    std::fill(s.buffer.begin(), s.buffer.end(), 0);
    s.tail.clear();
    s.keep_backup_next = true;
    s.changes_written = s.changes_made;

    const size_t size = s.buffer.size();
    const fs::path backup_path = path_with_suffix(s.path, ".bak");
    const FileContents main = read_file_contents(s.path, kMaxSaveFileSize);
    if (main.status == FileContents::Status::ok && main.bytes.size() >= size) {
        take_contents(s, main.bytes, s.path);
        return;
    }
    const FileContents backup = read_file_contents(backup_path, kMaxSaveFileSize);
    const bool backup_whole = backup.status == FileContents::Status::ok && backup.bytes.size() >= size;
    if (main.status == FileContents::Status::missing) {
        if (backup.status == FileContents::Status::ok) {
            cvlog::log(cvlog::Runtime, "The save file \"%s\" is missing; reading its backup \"%s\".",
                       cvlog::printable(s.path.string()).c_str(), cvlog::printable(backup_path.string()).c_str());
            take_contents(s, backup.bytes, backup_path);
        }
        return;
    }

    // The file is there but damaged: it never becomes the ".bak" copy, and a
    // regular file is kept under a name of its own.
    const std::string problem =
        main.status == FileContents::Status::ok
            ? "holds " + std::to_string(main.bytes.size()) + " bytes, fewer than the " + std::to_string(size) +
                  " of the game's save memory"
            : main.problem;
    std::string kept;
    if (main.regular_file) {
        std::string error;
        const fs::path aside = keep_damaged_file(s.path, error);
        if (aside.empty()) {
            kept = "; it " + error + " and the next save replaces it";
            s.keep_backup_next = false;
        } else {
            kept = "; it was kept as \"" + cvlog::printable(aside.string()) + "\"";
        }
    }
    if (backup_whole) {
        cvlog::log(cvlog::Runtime, "The save file \"%s\" %s%s. The save of its backup \"%s\" is used.",
                   cvlog::printable(s.path.string()).c_str(), problem.c_str(), kept.c_str(),
                   cvlog::printable(backup_path.string()).c_str());
        take_contents(s, backup.bytes, backup_path);
    } else if (main.status == FileContents::Status::ok) {
        cvlog::log(cvlog::Runtime, "The save file \"%s\" %s%s. No whole backup exists; its bytes are used and the rest "
                   "reads as zero.", cvlog::printable(s.path.string()).c_str(), problem.c_str(), kept.c_str());
        take_contents(s, main.bytes, s.path);
    } else {
        cvlog::log(cvlog::Runtime, "The save file \"%s\" %s%s. No whole backup exists; the game starts with empty "
                   "save memory.", cvlog::printable(s.path.string()).c_str(), problem.c_str(), kept.c_str());
    }
}

namespace {

// One write of the buffer; a failure is told to the player in the words that
// fit: while the game runs the buffer is written again later, at the end not.
void write_buffer(bool at_end) {
    SaveState& s = state();
    bool ok = false;
    int error_number = 0;
    {
        std::lock_guard lock(s.mutex);
        const uint64_t made = s.changes_made;
        std::string bytes(s.buffer.begin(), s.buffer.end());
        bytes.append(s.tail.begin(), s.tail.end());
        ReplaceOptions options;
        options.keep_backup = s.keep_backup_next;
        std::string error;
        ok = replace_file(s.path, bytes, options, error, error_number);
        if (ok) {
            s.keep_backup_next = true;
            s.changes_written = made;
        } else {
            cvlog::log(cvlog::Runtime, "%s.", error.c_str());
        }
    }
    s.writes.fetch_add(1);
    if (ok) return;
    const bool full = is_full_disk_error(error_number);
    n64os::report_error(at_end ? (full ? kDiskFullAtEndText : kWriteFailedAtEndText)
                               : (full ? kDiskFullText : kWriteFailedText));
}

}  // namespace

void write_save_file() { write_buffer(false); }

void write_pending_save() {
    SaveState& s = state();
    fs::path path;
    {
        std::lock_guard lock(s.mutex);
        if (s.changes_written == s.changes_made) return;
        path = s.path;
    }
    write_buffer(true);
    if (!save_changes_pending()) cvlog::log(cvlog::Runtime, "before exit: the save file \"%s\" is written",
                                               cvlog::printable(path.string()).c_str());
}

bool save_changes_pending() {
    SaveState& s = state();
    std::lock_guard lock(s.mutex);
    return s.changes_written != s.changes_made;
}

void save_write_from_rdram(uint8_t* rdram, uint32_t ram_address, uint32_t save_offset, uint32_t count) {
    SaveState& s = state();
    {
        std::lock_guard lock(s.mutex);
        const size_t n = clamp_transfer(s, ram_address, save_offset, count, true);
        for (size_t i = 0; i < n; ++i) {
            s.buffer[save_offset + i] = load_u8(rdram, static_cast<uint32_t>(ram_address + i));
        }
        ++s.changes_made;
    }
    s.changes.release();
}

void save_read_to_rdram(uint8_t* rdram, uint32_t ram_address, uint32_t save_offset, uint32_t count) {
    SaveState& s = state();
    std::lock_guard lock(s.mutex);
    const size_t n = clamp_transfer(s, ram_address, save_offset, count, true);
    for (size_t i = 0; i < n; ++i) store_u8(rdram, static_cast<uint32_t>(ram_address + i), s.buffer[save_offset + i]);
}

void save_write(const uint8_t* data, uint32_t save_offset, uint32_t count) {
    SaveState& s = state();
    {
        std::lock_guard lock(s.mutex);
        const size_t n = clamp_transfer(s, 0, save_offset, count, false);
        std::copy_n(data, n, s.buffer.begin() + save_offset);
        ++s.changes_made;
    }
    s.changes.release();
}

void save_fill(uint32_t save_offset, uint32_t count, uint8_t value) {
    SaveState& s = state();
    {
        std::lock_guard lock(s.mutex);
        const size_t n = clamp_transfer(s, 0, save_offset, count, false);
        std::fill_n(s.buffer.begin() + save_offset, n, value);
        ++s.changes_made;
    }
    s.changes.release();
}

void flush_save_file() {
    SaveState& s = state();
    if (!s.writer_running.load()) return;
    s.flush_request.release();
    while (!s.flush_done.try_acquire_for(kQuietTime)) {
        if (!s.writer_running.load()) {
            // The writer ended (shutdown) before it saw the request.
            s.flush_request.try_acquire();
            return;
        }
    }
}

void hold_save_writer(bool hold) { state().writer_held.store(hold); }

void change_save_file(const fs::path& subfolder, const std::string& name) {
    flush_save_file();
    SaveState& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.path = get_config_path() / "saves" / subfolder / (name + ".bin");
    }
    read_save_file();
}

fs::path get_save_file_path() {
    SaveState& s = state();
    std::lock_guard lock(s.mutex);
    return s.path;
}

size_t save_buffer_size() {
    SaveState& s = state();
    std::lock_guard lock(s.mutex);
    return s.buffer.size();
}

uint64_t save_file_write_count() { return state().writes.load(); }

void stop_saving() {
    SaveState& s = state();
    std::lock_guard lock(s.writer_mutex);
    if (s.writer.joinable()) s.writer.join();
}

bool join_saving_within(std::chrono::milliseconds limit) {
    if (!n64os::exit_requested()) return false;
    SaveState& s = state();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto said_late = [&] {
        cvlog::log(cvlog::Runtime,
                   "the save writer did not end within %lld ms of the quit; its last complete file stays in place",
                   static_cast<long long>(limit.count()));
        return false;
    };
    // Tried, not waited on: a stop_saving elsewhere may hold it while it joins.
    std::unique_lock lock(s.writer_mutex, std::defer_lock);
    while (!lock.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline) return said_late();
        std::this_thread::sleep_for(1ms);
    }
    if (!s.writer.joinable()) return true;
    if (s.writer.get_id() == std::this_thread::get_id()) return false;
    while (s.writer_running.load()) {
        if (std::chrono::steady_clock::now() >= deadline) return said_late();
        std::this_thread::sleep_for(1ms);
    }
    s.writer.join();
    return true;
}

}  // namespace vuderu
