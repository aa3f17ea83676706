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

// A code file the game loads (or a group of files at one address): its numbers,
// its link address, the bytes of code the port maps there and the folders its
// routines are written in. The scene modules (files 26 to 53) and the kind
// modules (58 to 98) are given the largest size of their group: a section is
// then never left mapped over code that another file has replaced.
// game/README.md's table of code files is this table (cmake/CvCheckCodeFiles.cmake).
struct CodeFile {
    uint16_t first, last;  // the file's number; a group's first and last
    uint32_t link;         // link address of its code
    uint32_t size;         // bytes of code
    const char* folders;   // its folders under game/, in the order of its rows
};
inline constexpr CodeFile kCodeFiles[] = {
    {8, 8, 0x80107830, 0x89CF0, "collision state shared"},
    {9, 9, 0x801BF1A0, 0x24E70, "field_control field_effects"},
    {10, 10, 0x801E4AA0, 0x36510, "field field_player field_objects"},
    {11, 11, 0x8021B150, 0x255E0, "encounter"},
    {12, 12, 0x802408F0, 0x8C10, "encounter_extras"},
    {13, 13, 0x802408F0, 0x9280, "area_00"},
    {14, 14, 0x802408F0, 0xA250, "area_10"},
    {15, 15, 0x802408F0, 0x19980, "area_20"},
    {16, 16, 0x802408F0, 0xEC00, "area_30"},
    {17, 17, 0x802408F0, 0x1D4B0, "area_40"},
    {18, 18, 0x802408F0, 0x1BDF0, "area_50"},
    {19, 19, 0x802408F0, 0x21A0, "area_60"},
    {20, 20, 0x802408F0, 0x6370, "area_70"},
    {21, 21, 0x802408F0, 0x16860, "area_80"},
    {22, 22, 0x802408F0, 0x11FB0, "area_90"},
    {24, 24, 0x801BF1A0, 0x10B50, "screen_module"},
    {25, 25, 0x801BF1A0, 0x1E4D0, "script_library"},
    {26, 26, 0x801E1BE0, 0x27230, "scene_100"},
    {27, 27, 0x801E1BE0, 0x27230, "scene_101"},
    {28, 28, 0x801E1BE0, 0x27230, "scene_102"},
    {29, 29, 0x801E1BE0, 0x27230, "scene_103"},
    {30, 30, 0x801E1BE0, 0x27230, "scene_104"},
    {31, 31, 0x801E1BE0, 0x27230, "scene_105"},
    {32, 32, 0x801E1BE0, 0x27230, "scene_106"},
    {33, 33, 0x801E1BE0, 0x27230, "scene_107"},
    {34, 34, 0x801E1BE0, 0x27230, "scene_108"},
    {35, 35, 0x801E1BE0, 0x27230, "scene_109"},
    {36, 36, 0x801E1BE0, 0x27230, "scene_110"},
    {37, 37, 0x801E1BE0, 0x27230, "scene_111"},
    {38, 38, 0x801E1BE0, 0x27230, "scene_112"},
    {39, 39, 0x801E1BE0, 0x27230, "scene_113"},
    {40, 40, 0x801E1BE0, 0x27230, "scene_114"},
    {41, 41, 0x801E1BE0, 0x27230, "scene_115"},
    {42, 42, 0x801E1BE0, 0x27230, "scene_116"},
    {43, 43, 0x801E1BE0, 0x27230, "scene_117"},
    {44, 44, 0x801E1BE0, 0x27230, "scene_118"},
    {45, 45, 0x801E1BE0, 0x27230, "scene_119"},
    {46, 46, 0x801E1BE0, 0x27230, "scene_120"},
    {47, 47, 0x801E1BE0, 0x27230, "scene_121"},
    {48, 48, 0x801E1BE0, 0x27230, "scene_122"},
    {49, 49, 0x801E1BE0, 0x27230, "scene_123"},
    {50, 50, 0x801E1BE0, 0x27230, "scene_124"},
    {51, 51, 0x801E1BE0, 0x27230, "scene_125"},
    {52, 52, 0x801E1BE0, 0x27230, "scene_126"},
    {53, 53, 0x801E1BE0, 0x27230, "scene_127"},
    {54, 54, 0x802408F0, 0x7F10, "scene_200"},
    {55, 55, 0x803837E0, 0xA5E0, "splash_module"},
    {56, 56, 0x803757E0, 0x14700, "scene_module"},
    {57, 57, 0x80358820, 0x343A0, "encounter_actions encounter_module"},
    {58, 98, 0x8038CFC0, 0x11F0, "kind_modules"},
    {99, 99, 0x8038B7E0, 0x1B60, "area_select_screen"},
    {100, 100, 0x8038B7E0, 0x2580, "event_support"},
};

// The parts of a code file's rows; empty for a file with no routine written yet.
std::span<const std::span<const RoutineRow>> code_file_rows(uint32_t file);

// Sets a code file's rows, replacing what it had (a test's own tables).
void set_code_file_rows(uint32_t file, std::vector<std::span<const RoutineRow>> parts);

}  // namespace game
