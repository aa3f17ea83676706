#pragma once
// The routines of the game's code files (the main segment and the overlays), by
// game file number: each file's rows, in as many parts as the folders its code
// is written in. The port's file map joins a file's rows into the table of its
// code section, at the file's link address and size, when it registers the
// sections (cv::register_code_sections); files that share a link address each
// have their own table, and loading one replaces the routines of the other.
#include <cstdint>
#include <span>
#include <vector>

#include "game/boot_section.h"

namespace game {

// The parts of a code file's rows; empty for a file with no routine written yet.
std::span<const std::span<const RoutineRow>> code_file_rows(uint32_t file);

// Sets a code file's rows, replacing what it had (a test's own tables).
void set_code_file_rows(uint32_t file, std::vector<std::span<const RoutineRow>> parts);

}  // namespace game
