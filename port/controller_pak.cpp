// Controller Pak images: loading, formatting, block access and flushing.
#include "port/controller_pak.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "common/log.h"
#include "common/printable.h"
#include "port/port_system.h"
#include "runtime/exit_actions.h"
#include "runtime/overlays.h"
#include "runtime/safe_file.h"

namespace cv {
namespace {

// A file longer than an image is used (its first 32 KiB); one far longer is not a pak.
constexpr uint64_t kMaxPakFileSize = 16u << 20;

using detail::PakState;

PakState& state() { return port_system().pak; }

// Hands a pending notice to the hook; without the lock held.
void tell_player(PakState& s) {
    std::string text;
    PakNotice hook = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (s.notice.empty()) return;
        // Taking the text out under the lock means a notice is delivered once. The hook runs after
        // the lock is released, so it may call the pak functions itself. Without a hook the notice
        // is dropped.
        text.swap(s.notice);
        hook = s.notice_hook;
    }
    if (hook != nullptr) hook(text);
}

// Declared early for flush_before_exit; the definition is further down.
int flush(bool at_end);

void flush_before_exit() {
    const int written = flush(true);
    if (written > 0) {
        cvlog::log(cvlog::General, "before exit: %d Controller Pak image%s written", written, written == 1 ? "" : "s");
    }
}

void put_u16(uint8_t* p, uint16_t v) {
    // The pak stores its 16-bit values high byte first, whatever the host's order.
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

// Writes the port's image through the runtime's safe replacement; a failure is
// told once until a write succeeds again, while the game runs. At the end the
// outcome of a write after a failure is always told, whether it succeeded or the
// changes are lost. Under the mutex.
bool write_image(PakState& s, int port, bool at_end = false) {
    const std::filesystem::path path = pak_image_path(port);
    const std::vector<uint8_t>& image = s.images[port];
    vuderu::ReplaceOptions options;
    // Off for a port whose earlier copy must stay untouched; ensure_loaded decides it.
    options.keep_backup = s.keep_backup[port];
    std::string error;
    int error_number = 0;
    if (vuderu::replace_file(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), options,
                             error, error_number)) {
        // Set by an earlier failed write, so an ordinary successful write says nothing.
        if (s.write_failing[port]) {
            cvlog::log(cvlog::General, "Controller Pak \"%s\" is written again.",
                       cvlog::printable(path.string()).c_str());
            if (at_end) s.notice = "The Controller Pak's changes were written as the game ended.";
        }
        s.write_failing[port] = false;
        return true;
    }
    if (at_end) {
        cvlog::log(cvlog::General, "Controller Pak: %s as the game ended: the pak's changes are lost.",
                   error.c_str());
        s.notice = "Failed to write the Controller Pak as the game ended. " + error +
                   ". The pak file still holds its earlier contents: the changes since then are lost.";
    } else if (!s.write_failing[port]) {
        cvlog::log(cvlog::General,
                   "Controller Pak: %s. The pak's changes stay in memory and are written when the file can be written "
                   "again; they are lost at exit otherwise.", error.c_str());
        // The player hears of it once, as of a failed save, while the game can still be saved elsewhere.
        s.notice = "Failed to write the Controller Pak. " + error + ". The pak's changes are kept in memory and " +
                   (vuderu::is_full_disk_error(error_number) ? "written once there is room on the disk again: free "
                                                               "some space; "
                                                             : "written once the file can be written again; ") +
                   "they are lost if the game ends before that.";
    }
    // Silences repeats: a flush that fails again during the game neither logs nor notifies until a
    // write has succeeded.
    s.write_failing[port] = true;
    return false;
}

// Under the mutex.
void ensure_loaded(PakState& s, int port) {
    // The file is read at most once per port; after that the image in memory is the current one.
    if (s.loaded[port]) {
        return;
    }
    std::vector<uint8_t>& image = s.images[port];
    // Resets everything held for the port, so the branches below only set what differs from a
    // normal, writable pak.
    image.assign(kPakImageSize, 0);
    s.dirty[port] = false;
    s.write_blocked[port] = false;
    s.keep_backup[port] = true;
    s.write_failing[port] = false;

    // With no folder set there is no file to read or write, and the port gets a formatted image in
    // memory.
    const std::filesystem::path path = s.folder.empty() ? std::filesystem::path{} : pak_image_path(port);
    if (!path.empty()) {
        const vuderu::FileContents file = vuderu::read_file_contents(path, kMaxPakFileSize);
        // A longer file counts as whole: of 40,000 bytes the first 32,768 are used, while 20,000
        // bytes count as damaged.
        const bool whole = file.status == vuderu::FileContents::Status::ok && file.bytes.size() >= kPakImageSize;
        if (whole) {
            std::copy_n(file.bytes.begin(), kPakImageSize, image.begin());
            s.loaded[port] = true;
            return;
        }
        std::filesystem::path aside;
        // A missing file is the normal first run and passes without a notice. What remains is a
        // file that is too short or could not be read.
        if (file.status != vuderu::FileContents::Status::missing) {
            const std::string problem = file.status == vuderu::FileContents::Status::ok
                                            ? "is damaged (" + std::to_string(file.bytes.size()) + " bytes, not " +
                                                  std::to_string(kPakImageSize) + ")"
                                            : file.problem;
            std::string error;
            // Only a regular file is set aside. An empty path means the file is still in place,
            // whether it was not regular or could not be kept.
            aside = file.regular_file ? vuderu::keep_damaged_file(path, error) : std::filesystem::path{};
            if (aside.empty()) {
                cvlog::log(cvlog::General,
                           "Controller Pak \"%s\" %s%s%s; it is left as it is and the pak works in memory only this "
                           "run.", cvlog::printable(path.string()).c_str(), problem.c_str(),
                           error.empty() ? "" : " and ", error.c_str());
                // Stops each later write for this port, since writing would replace the file that
                // could not be set aside.
                s.write_blocked[port] = true;
                s.notice = "The Controller Pak file \"" + path.string() +
                           "\" could not be used. It is left as it is, and this run's pak saves are kept in memory "
                           "only: they are lost when the game ends.";
            } else {
                cvlog::log(cvlog::General, "Controller Pak \"%s\" %s; kept as \"%s\".",
                           cvlog::printable(path.string()).c_str(), problem.c_str(),
                           cvlog::printable(aside.string()).c_str());
            }
        }
        const std::filesystem::path earlier = vuderu::path_with_suffix(path, ".bak");
        if (!s.write_blocked[port]) {
            // The pak's earlier copy, when it is whole, takes the place of the
            // image that is gone: its saves are the player's latest written ones.
            const vuderu::FileContents copy = vuderu::read_file_contents(earlier, kMaxPakFileSize);
            if (copy.status == vuderu::FileContents::Status::ok && copy.bytes.size() >= kPakImageSize) {
                std::copy_n(copy.bytes.begin(), kPakImageSize, image.begin());
                s.loaded[port] = true;
                cvlog::log(cvlog::General, "Controller Pak \"%s\" restored from its earlier copy \"%s\".",
                           cvlog::printable(path.string()).c_str(), cvlog::printable(earlier.string()).c_str());
                // A pak file that was merely missing is restored with a log line only; the player
                // is told when a damaged one was set aside.
                if (!aside.empty()) {
                    s.notice = "The Controller Pak file \"" + path.string() + "\" was damaged. It was kept as \"" +
                               aside.string() + "\" and the pak was restored from its earlier copy \"" +
                               earlier.string() + "\".";
                }
                // If this write fails, its own notice replaces the one just set, as only one
                // notice is held.
                if (!write_image(s, port)) s.dirty[port] = true;  // retried by the next flush
                return;
            }
            if (!aside.empty()) {
                cvlog::log(cvlog::General, "Controller Pak \"%s\": formatting a new one.",
                           cvlog::printable(path.string()).c_str());
                s.notice = "The Controller Pak file \"" + path.string() + "\" was damaged. It was kept as \"" +
                           aside.string() + "\" and a new, empty Controller Pak was made in its place.";
            }
        }
        std::error_code ec;
        // Reached only when the earlier copy could not be used. Keeping no backup from here on
        // prevents the next write from replacing that copy with a newly formatted image.
        if (!s.write_blocked[port] && std::filesystem::exists(earlier, ec)) {
            s.keep_backup[port] = false;
            cvlog::log(cvlog::General,
                       "An earlier copy of this Controller Pak is kept as \"%s\"; it stays untouched for the rest of "
                       "this run.", cvlog::printable(earlier.string()).c_str());
        }
    }

    const std::array<uint8_t, kPakImageSize> formatted = pak_formatted_image();
    image.assign(formatted.begin(), formatted.end());
    s.loaded[port] = true;
    // The formatted image is written at once, so the file exists even if the game never changes
    // the pak.
    if (!path.empty() && !s.write_blocked[port]) {
        if (write_image(s, port)) {
            cvlog::log(cvlog::General, "created Controller Pak \"%s\"", cvlog::printable(path.string()).c_str());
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
        // Adds the first 0x1C bytes as big-endian words. Only 0x0001 and 0x0100 are non-zero, so
        // the sum is 0x0101.
        for (uint32_t i = 0; i < 0x1C; i += 2) {
            sum = static_cast<uint16_t>(sum + (id[i] << 8 | id[i + 1]));
        }
        put_u16(id + 0x1C, sum);
        // The two sums always add up to 0xFFF2, here 0x0101 + 0xFEF1.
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
        // The low byte of the sum over the entries' bytes: 123 entries of 3 make 369, or 0x171, so
        // 0x71 is stored.
        table[1] = static_cast<uint8_t>(sum);
    }
    return image;
}

void pak_set_folder(const std::filesystem::path& folder) {
    PakState& s = state();
    bool add_action = false;
    {
        // Set the folder before the first block access: a port that is already loaded is not read
        // again from the new one.
        std::lock_guard lock(s.mutex);
        s.folder = folder;
        // Tested and set under the lock, so repeated calls register the exit action once; the
        // registration itself is made after the lock is released.
        add_action = !s.exit_action_added;
        s.exit_action_added = true;
    }
    if (add_action) vuderu::add_exit_action("Controller Pak", flush_before_exit);
}

void pak_set_notice(PakNotice notice) {
    PakState& s = state();
    std::lock_guard lock(s.mutex);
    s.notice_hook = notice;
}

std::filesystem::path pak_image_path(int port) {
    // Ports count from 0 and file names from 1: port 0 is "controller_pak_1.pak".
    return state().folder / ("controller_pak_" + std::to_string(port + 1) + ".pak");
}

bool pak_read_block(int port, uint32_t block, uint8_t* out) {
    // A port or block out of range returns false and leaves the output buffer untouched.
    if (port < 0 || port >= kPakPorts || block >= kPakBlockCount) {
        return false;
    }
    PakState& s = state();
    {
        std::lock_guard lock(s.mutex);
        ensure_loaded(s, port);
        std::memcpy(out, s.images[port].data() + block * kPakBlockSize, kPakBlockSize);
    }
    // The first access to a port may have loaded or repaired its file, so a notice can be waiting
    // even after a read.
    tell_player(s);
    return true;
}

bool pak_write_block(int port, uint32_t block, const uint8_t* in) {
    if (port < 0 || port >= kPakPorts || block >= kPakBlockCount) {
        return false;
    }
    PakState& s = state();
    {
        std::lock_guard lock(s.mutex);
        ensure_loaded(s, port);
        uint8_t* at = s.images[port].data() + block * kPakBlockSize;
        // Writing the same bytes again does not mark the pak dirty, which spares a rewrite of the
        // whole file.
        if (std::memcmp(at, in, kPakBlockSize) != 0) {
            std::memcpy(at, in, kPakBlockSize);
            s.dirty[port] = true;
        }
    }
    tell_player(s);
    return true;
}

int pak_flush() { return flush(false); }

namespace {

int flush(bool at_end) {
    PakState& s = state();
    int written = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.folder.empty()) {
            return 0;
        }
        for (int port = 0; port < kPakPorts; ++port) {
            // The write is the last condition, so it happens only for a loaded, changed and
            // writable port. A failed one leaves dirty set, and the next flush tries again.
            if (s.loaded[port] && s.dirty[port] && !s.write_blocked[port] && write_image(s, port, at_end)) {
                s.dirty[port] = false;
                ++written;
            }
        }
    }
    tell_player(s);
    return written;
}

}  // namespace

// The hold affects this call alone: pak_flush and the flush before exit still write.
int pak_flush_periodic() { return state().periodic_flush_held.load() ? 0 : pak_flush(); }

void pak_hold_periodic_flush(bool hold) { state().periodic_flush_held.store(hold); }

uint8_t pak_data_crc(const uint8_t* data) {
    uint32_t r = 0;
    // Runs one byte past the block, feeding eight zero bits that push the last data bits through
    // the register. A block of zeros ending in 0x01 holds 1 after its data, reaches 0x100 after
    // eight shifts and gives 0x85.
    for (uint32_t i = 0; i <= kPakBlockSize; ++i) {
        const uint8_t byte = i < kPakBlockSize ? data[i] : 0;
        for (int bit = 7; bit >= 0; --bit) {
            r = (r << 1) | ((byte >> bit) & 1u);
            // Bit 8 is the one just shifted out. It is not cleared but moves on upwards, where
            // neither this test nor the final cast to 8 bits sees it.
            if (r & 0x100) {
                r ^= 0x85;
            }
        }
    }
    return static_cast<uint8_t>(r);
}

}  // namespace cv
