#pragma once
// The state listing checked against a Part's rows: each row registered once in
// the main section at its address under its own name, the rows in address order,
// and none of the names other descriptions give those addresses registered.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>
#include <string_view>
#include <utility>

#include "game/main_section.h"

namespace gametest {

inline void expect_state_rows(std::span<const std::pair<uint32_t, std::string_view>> rows,
                              std::initializer_list<std::string_view> other_names) {
    std::map<uint32_t, std::string_view> names;
#define ROUTINE(vram, name) EXPECT_TRUE(names.emplace(vram, #name).second) << #name;
#define FAMILY(vram, name, ...) EXPECT_TRUE(names.emplace(vram, #name).second) << #name;
#include "game/state/state_routines.def"
#undef ROUTINE
#undef FAMILY
    std::map<uint32_t, int> main;
    for (const auto& r : game::main_section_routines()) ++main[game::kMainVram + r.offset];
    for (const auto& [vram, name] : rows) {
        EXPECT_EQ(names[vram], name) << std::hex << vram;
        EXPECT_EQ(main[vram], 1) << name;
    }
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_LT(rows[i - 1].first, rows[i].first);
    for (std::string_view other : other_names)
        for (const auto& [vram, name] : names) EXPECT_NE(name, other) << std::hex << vram;
}

}  // namespace gametest
