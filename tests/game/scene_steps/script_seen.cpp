// The listing checks of script_seen.h that read a script's rows once walked,
// compiled once for every listing test.
#include "tests/game/scene_steps/script_seen.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include "game/code_files.h"

namespace script_seen {

// Keeps row order and gives a run of steps one mark holding its first step and its length, so a
// listing test can compare the result directly with its expected list.
std::vector<Mark> marks(std::span<const RowInfo> info) {
    std::vector<Mark> out;
    for (const auto& r : info)
        if (r.later) out.emplace_back(r.vram, r.index, r.count);
    return out;
}

// Turns the compile-time tables into vectors, so two walks can be compared whatever their sizes.
Seen seen_of(std::span<const std::pair<uint32_t, uint32_t>> lists, std::span<const uint32_t> messages,
             std::span<const int32_t> wait_tests, std::span<const int32_t> thresholds) {
    // The values are matched to members by position; the last two have the same type, so swapping
    // them would still compile.
    return Seen{{lists.begin(), lists.end()},
                {messages.begin(), messages.end()},
                {wait_tests.begin(), wait_tests.end()},
                {thresholds.begin(), thresholds.end()}};
}

void expect_forward_to_rest(std::span<const RowInfo> info, int32_t rest, int32_t by_hand, int32_t last) {
    for (const auto& r : info) {
        // A hand-written step has no next number to check: its row carries -1.
        if (r.index == by_hand) {
            EXPECT_EQ(r.next, -1);
            continue;
        }
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            // A run of rests records only its first step's number as next, so a run at 10 of 3
            // steps has next 10.
            if (i >= rest) {
                EXPECT_EQ(r.next, r.index) << "a rest";
                EXPECT_EQ(r.count > 1 ? r.index + static_cast<int32_t>(k) : r.next, i) << "each returns its own number";
            } else if (r.count == 1) {
                EXPECT_EQ(r.next, i + 1) << i;
                EXPECT_EQ(r.stay, i) << i;
            }
        }
    }
    // The last row may be a run: index 10 with count 3 ends the script at step 12.
    EXPECT_EQ(info.back().index + static_cast<int32_t>(info.back().count) - 1, last < 0 ? rest : last);
}

void expect_complete_in_span(std::span<const uint32_t> vrams, std::span<const RowInfo> info, uint32_t from, uint32_t to,
                             size_t steps) {
    SCOPED_TRACE(from);
    const std::vector<uint32_t> v(vrams.begin(), vrams.end());
    EXPECT_TRUE(marks(info).empty());
    // A wrong count ends the check here, before the first and last addresses are read.
    ASSERT_EQ(v.size(), steps);
    EXPECT_EQ(v.front(), from);
    EXPECT_LT(v.back(), to);
    // Strictly rising addresses rule out duplicates and, with the two end checks, put every
    // routine inside the span.
    for (size_t k = 1; k < v.size(); ++k) EXPECT_LT(v[k - 1], v[k]) << k;
}

void expect_next_or_rest(std::span<const RowInfo> info, int32_t rests_from) {
    for (const auto& r : info) {
        if (r.later || r.next < 0) continue;
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            // Next is compared relative to the run's first step, so a run that straddles
            // rests_from fails: one at 4 of 3 steps with rests from 5 would need both 5 and 4.
            EXPECT_EQ(r.next, i >= rests_from ? r.index : r.index + 1) << i;
        }
    }
}

// A run at 8 of 3 steps gives 8, 9 and 10.
std::vector<int32_t> rests(std::span<const RowInfo> info) {
    std::vector<int32_t> out;
    for (const auto& r : info)
        for (uint32_t k = 0; k < r.count; ++k)
            if (r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
    return out;
}

std::size_t expect_rows_once_within(uint32_t file, uint32_t from, uint32_t to) {
    // Shared by all the file's parts, so an address repeated in another part is caught too.
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(file))
        for (const auto& row : part) {
            // Counted before the checks, so a repeated or outlying row still adds to the total
            // returned.
            ++rows;
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, from) << std::hex << row.vram;
            EXPECT_LT(row.vram, to) << std::hex << row.vram;
        }
    return rows;
}

}  // namespace script_seen
