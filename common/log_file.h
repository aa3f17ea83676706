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

// From now on what goes through `stdout` and `stderr` (the program's log, and
// anything a library or a mod prints) counts against `limit` bytes between the
// two: the write that would pass it is dropped, the log says so in one line,
// and nothing written through them reaches the file after that. What is
// written straight to the descriptors (a crash signal's report) still does,
// and so does everything after `lift_log_bound`. For a start whose standard
// output and standard error are the log file.
void bound_standard_streams(uint64_t limit);

// The process is about to end with a report of why (a crash, a fatal error):
// from now on the streams write all of it, past the bound too.
void lift_log_bound();

}  // namespace cvlog
