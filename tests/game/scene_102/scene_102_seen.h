#pragma once
// What a script's rows hold, read from the tables: the wait lists published
// (table, count), the messages shown, the conductor's wait tests (a wait-list
// test alone), and the thresholds on the conductor (actor 7) of its gates
// (with the wait-list test) and of bare step tests (without it).
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/scene_steps/script.h"

namespace scene_102_seen {

struct Seen {
    std::vector<std::pair<uint32_t, uint32_t>> lists;
    std::vector<uint32_t> messages;
    std::vector<int32_t> wait_tests, thresholds, bare_thresholds;
    std::vector<std::pair<int32_t, int32_t>> gates;  // (threshold, the gate's step)
};

template <class Tuple>
void trigger(Seen& s, const Tuple& t, int32_t step) {
    int32_t on_conductor = -1;
    bool list = false;
    game::steps::apply(
        [&](const auto&... f) {
            [[maybe_unused]] auto one = [&](const auto& x) {
                using F = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<F, game::steps::ListDone>) list = true;
                if constexpr (std::is_same_v<F, game::steps::ActorStep>)
                    if (x.actor == 7 && x.slot == 0) on_conductor = x.step;
            };
            (one(f), ...);
        },
        t);
    if (on_conductor >= 0) (list ? s.thresholds : s.bare_thresholds).push_back(on_conductor);
    if (on_conductor >= 0 && list) s.gates.push_back({on_conductor, step});
    else if (list) s.wait_tests.push_back(step);
}
template <class Tuple>
void actions(Seen& s, const Tuple& t) {
    game::steps::apply(
        [&](const auto&... f) {
            [[maybe_unused]] auto one = [&](const auto& x) {
                using F = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<F, game::steps::WaitListSet>) s.lists.push_back({x.table, x.count});
                if constexpr (std::is_same_v<F, game::steps::MessageStart>) s.messages.push_back(x.text);
            };
            (one(f), ...);
        },
        t);
}
template <class R>
void row(Seen& s, const R& r) {
    if constexpr (requires { r.trigger.t; }) {
        trigger(s, r.trigger.t, r.index);
        actions(s, r.then.a);
    }
    if constexpr (requires { r.stages; }) game::steps::apply([&](const auto&... st) { (row(s, st), ...); }, r.stages);
}
template <const auto* S>
Seen seen() {
    Seen s;
    S->each([&](const auto& r) { row(s, r); });
    return s;
}

}  // namespace scene_102_seen
