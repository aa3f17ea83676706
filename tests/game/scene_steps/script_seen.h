#pragma once
// What a script's rows set, open and test, read from its table: the wait
// lists it sets (table, count), the messages it opens, the steps that test
// the wait list and its thresholds on actor 7 (the message script's or
// conductor's slot 0), in row order, stages included.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

using game::steps::RowInfo;

// A script's rows as a listing test reads them, evaluated by the compiler: read
// at run time, each script's table walk would be compiled again in every test.
template <const auto* S>
inline constexpr auto info_of = S->info();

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
std::vector<Mark> marks(std::span<const RowInfo> info);
template <const auto* S>
std::vector<Mark> marks() {
    return marks(info_of<S>);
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
constexpr void seen_form(Seen& s, const T& f, int32_t step) {
    using F = std::decay_t<T>;
    if constexpr (std::is_same_v<F, game::steps::WaitListSet>) s.lists.push_back({f.table, f.count});
    if constexpr (std::is_same_v<F, game::steps::MessageStart>) s.messages.push_back(f.text);
    if constexpr (std::is_same_v<F, game::steps::ListDone>) s.wait_tests.push_back(step);
    if constexpr (std::is_same_v<F, game::steps::ActorStep>) {
        if (f.actor == 7) s.thresholds.push_back(f.step);
    }
}
template <class Tuple>
constexpr void seen_all(Seen& s, const Tuple& t, int32_t step) {
    game::steps::apply([&](const auto&... f) { (seen_form(s, f, step), ...); }, t);
}
template <class R>
constexpr void seen_row(Seen& s, const R& r) {
    if constexpr (requires { r.trigger.t; }) {
        seen_all(s, r.trigger.t, r.index);
        seen_all(s, r.then.a, r.index);
    }
    if constexpr (requires { r.stages; }) game::steps::apply([&](const auto&... st) { (seen_row(s, st), ...); }, r.stages);
}
template <class R>
    requires std::is_same_v<R, game::steps::NoStage>
constexpr void seen_row(Seen&, const R&) {}
template <const auto* S>
constexpr Seen seen_now() {
    Seen s;
    S->each([&](const auto& row) { seen_row(s, row); });
    return s;
}
// What S sets, opens and tests, walked by the compiler: a walk at run time would
// compile code for every row of every script a test reads.
template <const auto* S>
struct SeenTable {
    static constexpr std::array<std::size_t, 4> kSizes = [] {
        const Seen s = seen_now<S>();
        return std::array<std::size_t, 4>{s.lists.size(), s.messages.size(), s.wait_tests.size(), s.thresholds.size()};
    }();
    struct Items {
        std::array<std::pair<uint32_t, uint32_t>, kSizes[0]> lists{};
        std::array<uint32_t, kSizes[1]> messages{};
        std::array<int32_t, kSizes[2]> wait_tests{};
        std::array<int32_t, kSizes[3]> thresholds{};
    };
    static constexpr Items kItems = [] {
        const Seen s = seen_now<S>();
        Items out;
        std::copy(s.lists.begin(), s.lists.end(), out.lists.begin());
        std::copy(s.messages.begin(), s.messages.end(), out.messages.begin());
        std::copy(s.wait_tests.begin(), s.wait_tests.end(), out.wait_tests.begin());
        std::copy(s.thresholds.begin(), s.thresholds.end(), out.thresholds.begin());
        return out;
    }();
};
Seen seen_of(std::span<const std::pair<uint32_t, uint32_t>> lists, std::span<const uint32_t> messages,
             std::span<const int32_t> wait_tests, std::span<const int32_t> thresholds);
template <const auto* S>
Seen seen() {
    const auto& t = SeenTable<S>::kItems;
    return seen_of(t.lists, t.messages, t.wait_tests, t.thresholds);
}

// Every step of a script moves on to the next or stays on itself but the
// script's rests from `rest` (each returning its own number); the hand-written
// step `by_hand` excepted; the last step is `last` (or `rest`).
void expect_forward_to_rest(std::span<const RowInfo> info, int32_t rest, int32_t by_hand, int32_t last);
template <const auto* S>
void expect_forward_to_rest(int32_t rest, int32_t by_hand = -1, int32_t last = -1) {
    expect_forward_to_rest(info_of<S>, rest, by_hand, last);
}

// A script complete: no step left marked, its `steps` routines in vram order
// from the start of its span [from, to) and the last inside it.
void expect_complete_in_span(std::span<const uint32_t> vrams, std::span<const RowInfo> info, uint32_t from, uint32_t to,
                             size_t steps);
template <const auto* S>
void expect_complete_in_span(uint32_t from, uint32_t to, size_t steps) {
    expect_complete_in_span(game::steps::script_vrams<S>, info_of<S>, from, to, steps);
}

// Every built row of a script's info (marks passed over) returns its next
// number, but the rests from `rests_from` on, each its own.
void expect_next_or_rest(std::span<const RowInfo> info, int32_t rests_from);

// The step numbers at which a script rests: its rows that return their own
// number whether their trigger holds or not, each step of a run of rests.
std::vector<int32_t> rests(std::span<const RowInfo> info);

// The rows of a code file, each address once and inside [from, to); their count.
std::size_t expect_rows_once_within(uint32_t file, uint32_t from, uint32_t to);

}  // namespace script_seen
