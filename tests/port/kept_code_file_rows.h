#pragma once
// The game's routine rows of some code files, kept while a fixture sets rows of
// its own, and put back for the tests after it.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "game/code_files.h"

namespace porttest {

class KeptCodeFileRows {
public:
    KeptCodeFileRows() = default;
    explicit KeptCodeFileRows(std::initializer_list<uint32_t> files) {
        for (const uint32_t file : files) keep(file);
    }
    void keep(uint32_t file) {
        const auto rows = game::code_file_rows(file);
        kept_[file].assign(rows.begin(), rows.end());
    }
    // The kept rows back in the game's table.
    void put_back() {
        for (auto& [file, rows] : kept_) game::set_code_file_rows(file, rows);
    }

private:
    std::map<uint32_t, std::vector<std::span<const vuderu::overlays::RoutineRow>>> kept_;
};

}  // namespace porttest
