#pragma once
// Safe replacement of persistent files. A new version of a file is written beside
// it with ".temp" appended; finalising keeps the previous version as ".bak" and then
// moves the new one into place with one rename, so the target is at every moment
// either the complete old file or the complete new one. Readers that cannot read
// or parse a file fall back to its ".bak" copy, and move a damaged file out of
// the rotation first, so that it never takes the place of a good ".bak".

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vuderu {

// `path` with `suffix` appended to the whole file name ("graphics.json" + ".bak").
std::filesystem::path path_with_suffix(const std::filesystem::path& path, std::string_view suffix);

// An input stream on `path`; when that one is not good, a stream on path + ".bak"
// (returned whatever its state).
std::ifstream open_input_file_with_backup(const std::filesystem::path& path,
                                          std::ios_base::openmode mode = std::ios_base::in);

// An input stream on path + ".bak".
std::ifstream open_backup_input_file(const std::filesystem::path& path,
                                     std::ios_base::openmode mode = std::ios_base::in);

// An output stream on path + ".temp". Write the new content there, close the
// stream, check that it is still good, then call finalize_output_file.
std::ofstream open_temp_output_file(const std::filesystem::path& path,
                                    std::ios_base::openmode mode = std::ios_base::out);

// Completes a write made through open_temp_output_file: flushes the ".temp" file
// to the disk, keeps an existing target as ".bak" (as replace_file does), and
// renames ".temp" over the target. Returns false, with a message on standard
// error, when any step fails; the target then still holds its previous content,
// ".bak" its complete earlier one, and ".temp" is removed.
bool finalize_output_file(const std::filesystem::path& path);

// Creates (or truncates) `path` with `bytes`, flushed to the disk; 0, or the
// system's error number (the file is removed then). For stores whose file
// names are their own (".new" beside the target, say) and that rename it into
// place themselves, followed by sync_folder_of.
int write_synced_file(const std::filesystem::path& path, std::string_view bytes);
// Flushes the folder holding `path`, so that renames in it last.
void sync_folder_of(const std::filesystem::path& path);

// Drops an unfinished ".temp" file after a failed write.
void discard_temp_output_file(const std::filesystem::path& path);

// ---- Whole-file reads and writes shared by every store (saves, paks, settings,
// controls, dumps). They never block on a FIFO or device, never throw, and say
// in words what went wrong.

enum class FileStatus {
    ok,        // `bytes` holds the whole file
    missing,   // no file at the path
    unusable,  // something is there but cannot be read as a file: see `problem`
};
template <class Bytes>
struct BasicFileContents {
    using Status = FileStatus;
    Status status = Status::missing;
    Bytes bytes;
    std::string problem;  // "is a folder, not a file", "cannot be read: Input/output error", ...
    bool regular_file = false;  // the path holds a regular file (whatever its state)
    int error = 0;              // the system's error number of a failed look, open or read
};
using FileContents = BasicFileContents<std::string>;
// The same read into a byte vector, for a caller that keeps the bytes as one (a
// cartridge dump): no second copy of a large file.
using FileBytes = BasicFileContents<std::vector<uint8_t>>;

// Reads the regular file at `path`, up to `max_size` bytes: a larger file, a
// folder, a FIFO or device (checked before it is opened), and a read error are
// `unusable`. The bytes are read straight into the result.
FileContents read_file_contents(const std::filesystem::path& path, uint64_t max_size);
FileBytes read_file_bytes(const std::filesystem::path& path, uint64_t max_size);

// The first `count` bytes (fewer when the file is shorter) of the regular file
// at `path`, checked as read_file_contents checks a file but of any size.
FileContents read_file_start(const std::filesystem::path& path, size_t count);

struct ReplaceOptions {
    // Keep the file being replaced as ".bak". Off right after a file failed to
    // load, so that it never takes the place of a good ".bak".
    bool keep_backup = true;
};

// Replaces the file at `path` with `bytes`: written and flushed to ".temp", the
// previous file copied to ".bak" through a temporary name of its own
// (so a failure never leaves a partial ".bak" in place of a complete one), then
// ".temp" renamed over the target. On failure returns false with `error` set to
// one sentence naming the file, the reason (a full disk named as such) and what
// was left on disk; no temporary file stays behind.
bool replace_file(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options,
                  std::string& error);
// The same, also giving the system's error number of the step that failed (a
// folder in the way is EISDIR): never 0 on a failure.
bool replace_file(const std::filesystem::path& path, std::string_view bytes, const ReplaceOptions& options,
                  std::string& error, int& error_number);

// Moves a file that could not be used out of the way of the ".bak" rotation, to
// path + ".damaged.bak" (then ".damaged-2.bak", ...). Returns the new name, or an
// empty path with `error` set when it could not be moved.
std::filesystem::path keep_damaged_file(const std::filesystem::path& path, std::string& error);
// The longest ending a file of these functions adds to a name ("x" beside "x.temp",
// "x.bak.temp", "x.damaged-999.bak"): a name this much shorter than the file
// system's limit has room for every file made beside it.
inline constexpr std::string_view kLongestAddedEnding = ".damaged-999.bak";

// The reason of an error number in words, a full disk named as such.
std::string describe_file_error(int error);

// A full disk, or a used-up disk quota: more room is what the write needs.
bool is_full_disk_error(int error);

// Test seam: called before every read and every write the functions above make
// (and finalize_output_file's steps). A non-zero errno makes that operation fail
// with it; a failing write first writes half of its bytes, as a full disk does.
enum class FileOperation { open_for_reading, write };
using FileFaultHook = std::function<int(const std::filesystem::path& path, FileOperation operation)>;
void set_file_fault_hook(FileFaultHook hook);

// ASCII case-insensitive equality: equal lengths, letters a-z compared as A-Z.
bool ascii_equals_ignore_case(std::string_view a, std::string_view b);

// True for "true", "on" and "yes" in any ASCII letter case; false for every other text.
bool parse_bool_word(std::string_view text);

}  // namespace vuderu
