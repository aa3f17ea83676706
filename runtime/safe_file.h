#pragma once
// Safe replacement of persistent files. A new version of a file is written beside
// it with ".temp" appended; finalising keeps the previous version as ".bak" and then
// moves the new one into place with one rename, so the target is at every moment
// either the complete old file or the complete new one. Readers that cannot read
// or parse a file fall back to its ".bak" copy.

#include <filesystem>
#include <fstream>
#include <string_view>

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
// to the disk, copies an existing target to ".bak" (replacing an older one), and
// renames ".temp" over the target. Returns false, with a message on standard
// error, when any step fails; the target then still holds its previous content
// (and ".temp" stays for inspection).
bool finalize_output_file(const std::filesystem::path& path);

// Drops an unfinished ".temp" file after a failed write.
void discard_temp_output_file(const std::filesystem::path& path);

// ASCII case-insensitive equality: equal lengths, letters a-z compared as A-Z.
bool ascii_equals_ignore_case(std::string_view a, std::string_view b);

// True for "true", "on" and "yes" in any ASCII letter case; false for every other text.
bool parse_bool_word(std::string_view text);

}  // namespace vuderu
