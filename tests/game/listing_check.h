// Listing checks shared by the tests of a code file's routine listing: each row
// names a routine by its address constant, the address the routine's interface
// gives, and the name for messages.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "game/code_files.h"
#include "game/main_section.h"

namespace gametest {

// The vrams of routine names func_<vram>_<rom> in order, each name's ROM part
// checked against its vram: the file's ROM offset plus its distance from the
// file's start.
inline std::vector<uint32_t> name_vrams(std::span<const char* const> names, uint32_t file_start, uint32_t rom_start) {
    std::vector<uint32_t> out;
    for (const char* n : names) {
        unsigned vram = 0, rom = 0;
        EXPECT_EQ(std::sscanf(n, "func_%8X_%7X", &vram, &rom), 2) << n;
        EXPECT_EQ(rom, rom_start + (vram - file_start)) << n;
        out.push_back(vram);
    }
    return out;
}

struct Listed {
    uint32_t constant, address;
    const char* name;
};
#define LISTED(name, address) ::gametest::Listed{::game::vram::name, address, #name}

// A script's routine addresses as its table lays them out (`got`) and as the
// scene's listing gives them (`want`), under the script's name for messages.
struct ListedSteps {
    const char* name;
    std::vector<uint32_t> got, want;
};

// Code file `file`'s rows with a routine, counted per address (a row without one
// counts 100, so it can never pass as registered once).
inline std::map<uint32_t, int> code_file_row_counts(uint32_t file) {
    std::map<uint32_t, int> rows;
    for (auto part : game::code_file_rows(file))
        for (const auto& r : part) rows[r.vram] += r.func != nullptr ? 1 : 100;
    return rows;
}

// Every listed constant is its address, registered exactly once in code file `file`.
inline void expect_registered_once(uint32_t file, std::span<const Listed> listed) {
    std::map<uint32_t, int> rows = code_file_row_counts(file);
    for (const Listed& l : listed) {
        EXPECT_EQ(l.constant, l.address) << l.name;
        EXPECT_EQ(rows[l.address], 1) << l.name << " registered once";
    }
}

// A listing's rows against the routines' interfaces: as many, in address order,
// each with a routine, inside the file's code [start, end), each listed constant
// its address and registered once in code file `file`.
inline void expect_listing_rows(std::span<const game::RoutineRow> rows, std::span<const Listed> listed, uint32_t file,
                                uint32_t start, uint32_t end) {
    ASSERT_EQ(rows.size(), listed.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, listed[i].address) << listed[i].name;
        EXPECT_NE(rows[i].func, nullptr) << listed[i].name;
        EXPECT_GE(rows[i].vram, start) << listed[i].name;
        EXPECT_LT(rows[i].vram, end) << listed[i].name << " lies in the file's code";
        if (i > 0) {
            EXPECT_LT(rows[i - 1].vram, rows[i].vram) << listed[i].name << " in address order";
        }
    }
    expect_registered_once(file, listed);
}

// The main section's joined table serves every listed address.
inline void expect_in_main_section(std::span<const Listed> listed) {
    std::map<uint32_t, bool> joined;
    for (const auto& r : game::main_section_routines()) joined[game::kMainVram + r.offset] = true;
    for (const Listed& l : listed) EXPECT_TRUE(joined.count(l.address)) << l.name;
}

// Code file `file`'s rows are exactly the `listed` addresses: none twice, each
// with a routine of its own.
inline void expect_rows_exactly(uint32_t file, std::vector<uint32_t> listed) {
    std::vector<uint32_t> rows;
    std::set<vuderu_func*> funcs;
    for (const auto part : game::code_file_rows(file))
        for (const auto& row : part) {
            rows.push_back(row.vram);
            funcs.insert(row.func);
        }
    EXPECT_EQ(rows.size(), listed.size());
    EXPECT_EQ(funcs.size(), listed.size()) << "a routine of its own for each row";
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(std::adjacent_find(rows.begin(), rows.end()), rows.end()) << "none twice";
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(rows, listed);
}

}  // namespace gametest
