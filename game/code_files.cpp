#include "game/code_files.h"

#include <map>

#include "game/main_section.h"

namespace game {
namespace {

std::map<uint32_t, std::vector<std::span<const RoutineRow>>>& registry() {
    static std::map<uint32_t, std::vector<std::span<const RoutineRow>>> files = {
        {8, {collision_routines(), state_routines(), shared_routines()}},  // the main segment
    };
    return files;
}

}  // namespace

std::span<const std::span<const RoutineRow>> code_file_rows(uint32_t file) {
    const auto it = registry().find(file);
    if (it == registry().end()) return {};
    return it->second;
}

void set_code_file_rows(uint32_t file, std::vector<std::span<const RoutineRow>> parts) {
    registry()[file] = std::move(parts);
}

}  // namespace game
