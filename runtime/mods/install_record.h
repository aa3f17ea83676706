#pragma once
// The record an install keeps in the mods folder while it works on it. The
// installer's own names ("<name>.new" for a file it stages, "<name>.old" for
// the file it sets aside) are names a player may give files too, so what an
// install left when the program was ended in it is told from the player's
// files by this record alone: each step is written and flushed (the record, and
// the folder when the record is new) before the step is made, and the record
// goes once the install has ended. Without a record every file in the folder is
// the player's and nothing is taken back.
//
// The record is a text file, ".cv-install" in the mods folder: a first line
// naming it, then one line per step, "<step> <name>", the name relative to the
// mods folder with "%" and control bytes written as "%XX":
//   stage <name>   "<name>.new" is about to be made;
//   commit <name>  the install is decided: every name of these lines is put in
//                  place, in their order (all of them before the first move);
//   aside <name>   "<name>" is about to be moved to "<name>.old";
//   done <name>    "<name>" is in place and "<name>.old" is gone.
// A last line without its line end was never flushed: its step was not made.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vuderu::mods {

inline constexpr std::string_view kInstallRecordName = ".cv-install";

// Each appends its line to the record of `folder` (creating it) and flushes it
// (the commit flushes the folder too, so that the staged files' names last);
// false when that could not be done, and then the step must not be made.
bool note_install_stage(const std::filesystem::path& folder, const std::filesystem::path& name);
bool note_install_commit(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& names);
bool note_install_set_aside(const std::filesystem::path& folder, const std::filesystem::path& name);
bool note_install_done(const std::filesystem::path& folder, const std::filesystem::path& name);
// The install has ended: the record is removed, the folder flushed first (so
// that every step the record announced lasts) and after.
void end_install_record(const std::filesystem::path& folder);
// Whether `folder` holds a record (an install is under way, or one did not end).
bool install_record_exists(const std::filesystem::path& folder);

// What an install that did not end (the program was ended in it) left in
// `folder`, taken back by its record, which then goes: before the install was
// decided, every file it staged is removed; once decided, it is finished, each
// name in place with its new file (or, where that cannot be, with the file it
// replaced). Each step is told once, in the log; the lines are returned. With no
// record nothing is touched.
std::vector<std::string> finish_unfinished_install(const std::filesystem::path& folder);

// A name as the record writes it, and back; false for a line that is not one.
std::string record_name_text(const std::filesystem::path& name);
bool record_name_from_text(std::string_view text, std::filesystem::path& name);

}  // namespace vuderu::mods
