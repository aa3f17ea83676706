#pragma once
// The game's save memory: a buffer sized for the game's save type, read from
// "saves/<game id>.bin" in the configuration folder when the game starts and
// written back by the save writer thread shortly after the game changes it.
// The file is always replaced safely (".temp" written, old file kept as ".bak",
// rename), and a reader that cannot open the file takes the ".bak" copy.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace vuderu {

// Once per game start, before the game's first thread: the save path from the
// running game id, the buffer sized for the current save type, the file read,
// the writer thread started (a writer that already runs is kept). When no game
// is running any more (a quit during the start forgot it) nothing is started.
void init_saving(uint8_t* rdram);

// Creates the save folder (a failure throws std::filesystem::filesystem_error
// from create_directories) and reads the file, or its ".bak", into the buffer.
// A missing file with no ".bak" reads as zeros. A file that is shorter than the
// save memory or cannot be read is damaged: a whole ".bak" is used in its place,
// and the damaged file is moved to ".damaged.bak" so that it never replaces the
// good ".bak" (see keep_damaged_file). Without a whole ".bak" a short file fills
// the front of the buffer and leaves the rest zero. A longer file fills the
// buffer and its extra bytes are kept and written back unchanged. Each case is
// reported once on standard error.
void read_save_file();

// Writes the buffer to the save file now. A failure is reported to the user;
// the previous file stays in place and the buffer is written at the next change.
void write_save_file();

// Writes the buffer now when it holds changes the file does not: the exit
// action init_saving adds (exit_actions.h), which a fatal exit runs on a thread
// of its own, so that it never waits for the writer thread; the writer does the
// same as it ends, so a write that failed is made at every orderly end too. A
// failure here is the last chance: the player is told the changes are lost.
void write_pending_save();
bool save_changes_pending();

// Transfers between RDRAM (N64 address, byte i at (address + i) XOR 3) and the
// buffer. A range reaching past the buffer or outside RDRAM moves only the part
// inside both (reported once). Each write wakes the writer once.
void save_write_from_rdram(uint8_t* rdram, uint32_t ram_address, uint32_t save_offset, uint32_t count);
void save_read_to_rdram(uint8_t* rdram, uint32_t ram_address, uint32_t save_offset, uint32_t count);
void save_write(const uint8_t* data, uint32_t save_offset, uint32_t count);
void save_fill(uint32_t save_offset, uint32_t count, uint8_t value);

// Waits until every change signalled so far is in the file (returns at once
// when no writer runs).
void flush_save_file();

// Test seam: while held, the writer thread leaves changes for a later pass; a
// flush, the stop and the exit action still write them.
void hold_save_writer(bool hold);

// Flushes, then switches to saves/<subfolder>/<name>.bin and reads it.
void change_save_file(const std::filesystem::path& subfolder, const std::string& name);

std::filesystem::path get_save_file_path();
size_t save_buffer_size();
// File writes made since the process started (diagnostics).
uint64_t save_file_write_count();

// Joins the writer, which writes what the file lacks as it ends; call after the
// runtime's exit flag is set.
void stop_saving();

// For an end that does not come back to `vuderu::start`: a crash's or a fatal
// error's box that the player answered by quitting (a quit signal, the window
// closed), after which the process ends at once. Once the runtime was asked to
// quit the writer ends by itself, writing what the file lacks; this waits for
// that at most `limit` and joins it, as the orderly end does. True when it was
// joined, or none ran. False, the writer left as it is, when no quit was asked
// (it would not end), when called on the writer's own thread, or when it did not
// end in time (said in the log: its last complete file stays in place).
bool join_saving_within(std::chrono::milliseconds limit);

}  // namespace vuderu
