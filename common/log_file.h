#pragma once
// The log file a start without a terminal writes its output to ("cv.log"):
// the last run's log is kept beside it, and what one run writes there is
// bounded, so that a mod writing a line every frame cannot fill the disk.

#include <cstdint>
#include <filesystem>
#include <string>

namespace cvlog {

// The most one run writes to its log: far more than the program's own lines
// take (a start that refuses 300 mods writes well under a megabyte), and what
// a mod writing a 100-byte line every frame fills in about 45 minutes.
inline constexpr uint64_t kLogFileLimit = uint64_t{16} << 20;

// Moves the last run's log at `path` to "<path>.1", in place of the one of the
// run before it. True when it was moved or there was none; false, with the
// system's reason in `why`, when it stays where it is.
bool keep_last_log(const std::filesystem::path& path, std::string& why);

// Opens the log at `path` for writing, emptied when `fresh`, else written
// after what it holds, as the install record is opened: no symbolic link is
// followed, a named pipe is never waited on, and only a regular file is
// taken. The descriptor (closed on exec), or -1 with why in `why` ("it is a
// named pipe, not a file").
int open_log_file(const std::filesystem::path& path, bool fresh, std::string& why);

// Standard output and standard error (descriptors 1 and 2) are the log file
// when this is called. From now on whatever reaches those descriptors (the
// program's log, C's and C++'s streams, a write(2) of any thread of a library
// or a mod, the programs it starts) counts against `limit` bytes between the
// two: they become a pipe that a thread of the log drains into the file. The
// line that would pass the bound is dropped, the log says so in one line, and
// nothing more reaches the file but the report of why the process ends (see
// `lift_log_bound`). What was written is in the file when the process exits
// (`exit`, `quick_exit`, `flush_log`).
void bound_standard_streams(uint64_t limit);

// The process is about to end with a report of why (a crash, a fatal error):
// what was written so far is put in the file, and from now on descriptors 1
// and 2 are the file itself, so that the report reaches it whole, past the
// bound too, with no thread of the log needed. Safe in a signal handler.
void lift_log_bound();

// What reached descriptors 1 and 2 so far is in the log file (within its
// bound). Nothing to do when the streams are not bounded.
void flush_log();

// The log file's path while descriptors 1 and 2 reach it through the log's
// pipe; empty otherwise.
std::string bounded_log_path();

}  // namespace cvlog
