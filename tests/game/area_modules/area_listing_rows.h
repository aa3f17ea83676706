#pragma once
// The rows of an area module's listing test: each routine by its address
// constant, the address its interface gives and its role name, every one
// registered once, in address order, inside the file's code from the slot on.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <span>

#include "game/area_modules/area_kit.h"
#include "tests/game/listing_check.h"

namespace area_listing {

struct Row {
    uint32_t constant, address;
    const char* name;
};

inline void expect_rows(uint32_t file, uint32_t code_end, std::span<const Row> rows) {
    std::map<uint32_t, int> registered = gametest::code_file_row_counts(file);
    EXPECT_EQ(registered.size(), rows.size()) << "every row of the file is in the table";
    uint32_t last = 0;
    for (const Row& r : rows) {
        EXPECT_EQ(r.constant, r.address) << r.name;
        EXPECT_EQ(registered[r.address], 1) << r.name;
        EXPECT_GE(r.address, game::area_modules::kSlot) << r.name;
        EXPECT_LT(r.address, code_end) << r.name;
        EXPECT_GT(r.address, last) << r.name;
        last = r.address;
    }
}

}  // namespace area_listing
