#pragma once
// What a script's rows set, open and test, read from its table: the wait
// lists it sets (table, count), the messages it opens, the steps that test
// the wait list and its thresholds on actor 7 (the message script's or
// conductor's slot 0), in row order, stages included.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/code_files.h"
#include "game/scene_steps/script.h"

namespace script_seen {

// A script's routine addresses in step order, and a typed list of addresses, as
// vectors the listing tests compare.
template <const auto* S>
std::vector<uint32_t> vrams() {
    const auto& v = game::steps::script_vrams<S>;
    return {v.begin(), v.end()};
}
inline std::vector<uint32_t> of(std::span<const uint32_t> s) { return {s.begin(), s.end()}; }

// A script's later_steps marks, in order: (vram, first step, steps).
using Mark = std::tuple<uint32_t, int32_t, uint32_t>;
template <const auto* S>
std::vector<Mark> marks() {
    std::vector<Mark> out;
    for (const auto& r : S->info())
        if (r.later) out.emplace_back(r.vram, r.index, r.count);
    return out;
}

// The forms of one kind in a script, with their step numbers.
template <class Form, class S>
std::vector<std::pair<int32_t, Form>> forms_of(const S& s) {
    std::vector<std::pair<int32_t, Form>> out;
    auto scan = [&](int32_t step, const auto& tuple) {
        game::steps::apply([&](const auto&... f) {
            ([&] {
                if constexpr (std::is_same_v<std::decay_t<decltype(f)>, Form>) out.push_back({step, f});
            }(), ...);
        }, tuple);
    };
    s.each([&](const auto& row) {
        if constexpr (requires { row.trigger.t; }) {
            scan(row.index, row.trigger.t);
            scan(row.index, row.before.a);
            scan(row.index, row.then.a);
            scan(row.index, row.hold.a);
        }
    });
    return out;
}

struct Seen {
    std::vector<std::pair<uint32_t, uint32_t>> lists;  // (table, count)
    std::vector<uint32_t> messages;
    std::vector<int32_t> wait_tests, thresholds;
};
template <class T>
void seen_form(Seen& s, const T& f, int32_t step) {
    using F = std::decay_t<T>;
    if constexpr (std::is_same_v<F, game::steps::WaitListSet>) s.lists.push_back({f.table, f.count});
    if constexpr (std::is_same_v<F, game::steps::MessageStart>) s.messages.push_back(f.text);
    if constexpr (std::is_same_v<F, game::steps::ListDone>) s.wait_tests.push_back(step);
    if constexpr (std::is_same_v<F, game::steps::ActorStep>) {
        if (f.actor == 7) s.thresholds.push_back(f.step);
    }
}
template <class Tuple>
void seen_all(Seen& s, const Tuple& t, int32_t step) {
    game::steps::apply([&](const auto&... f) { (seen_form(s, f, step), ...); }, t);
}
template <class R>
void seen_row(Seen& s, const R& r) {
    if constexpr (requires { r.trigger.t; }) {
        seen_all(s, r.trigger.t, r.index);
        seen_all(s, r.then.a, r.index);
    }
    if constexpr (requires { r.stages; }) game::steps::apply([&](const auto&... st) { (seen_row(s, st), ...); }, r.stages);
}
template <class R>
    requires std::is_same_v<R, game::steps::NoStage>
void seen_row(Seen&, const R&) {}
template <const auto* S>
Seen seen() {
    Seen s;
    S->each([&](const auto& row) { seen_row(s, row); });
    return s;
}

// Every step of S moves on to the next or stays on itself but the script's
// rests from `rest` (each returning its own number); the hand-written step
// `by_hand` excepted; the last step is `last` (or `rest`).
template <const auto* S>
void expect_forward_to_rest(int32_t rest, int32_t by_hand = -1, int32_t last = -1) {
    for (const auto& r : S->info()) {
        if (r.index == by_hand) {
            EXPECT_EQ(r.next, -1);
            continue;
        }
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            if (i >= rest) {
                EXPECT_EQ(r.next, r.index) << "a rest";
                EXPECT_EQ(r.count > 1 ? r.index + static_cast<int32_t>(k) : r.next, i) << "each returns its own number";
            } else if (r.count == 1) {
                EXPECT_EQ(r.next, i + 1) << i;
                EXPECT_EQ(r.stay, i) << i;
            }
        }
    }
    EXPECT_EQ(S->info().back().index + static_cast<int32_t>(S->info().back().count) - 1, last < 0 ? rest : last);
}

// A script complete: no step left marked, its `steps` routines in vram order
// from the start of its span [from, to) and the last inside it.
template <const auto* S>
void expect_complete_in_span(uint32_t from, uint32_t to, size_t steps) {
    SCOPED_TRACE(from);
    const std::vector<uint32_t> v = vrams<S>();
    EXPECT_TRUE(marks<S>().empty());
    ASSERT_EQ(v.size(), steps);
    EXPECT_EQ(v.front(), from);
    EXPECT_LT(v.back(), to);
    for (size_t k = 1; k < v.size(); ++k) EXPECT_LT(v[k - 1], v[k]) << k;
}

// Every built row of a script's info (marks passed over) returns its next
// number, but the rests from `rests_from` on, each its own.
template <class Info>
void expect_next_or_rest(const Info& info, int32_t rests_from) {
    for (const auto& r : info) {
        if (r.later || r.next < 0) continue;
        for (uint32_t k = 0; k < r.count; ++k) {
            const int32_t i = r.index + static_cast<int32_t>(k);
            EXPECT_EQ(r.next, i >= rests_from ? r.index : r.index + 1) << i;
        }
    }
}

// The step numbers at which a script rests: its rows that return their own
// number whether their trigger holds or not, each step of a run of rests.
template <class Info>
std::vector<int32_t> rests(const Info& info) {
    std::vector<int32_t> out;
    for (const auto& r : info)
        for (uint32_t k = 0; k < r.count; ++k)
            if (r.stay == r.index && r.next == r.index) out.push_back(r.index + static_cast<int32_t>(k));
    return out;
}

// The rows of a code file, each address once and inside [from, to); their count.
inline std::size_t expect_rows_once_within(uint32_t file, uint32_t from, uint32_t to) {
    std::set<uint32_t> seen;
    std::size_t rows = 0;
    for (const auto part : game::code_file_rows(file))
        for (const auto& row : part) {
            ++rows;
            EXPECT_TRUE(seen.insert(row.vram).second) << std::hex << row.vram;
            EXPECT_GE(row.vram, from) << std::hex << row.vram;
            EXPECT_LT(row.vram, to) << std::hex << row.vram;
        }
    return rows;
}

}  // namespace script_seen
