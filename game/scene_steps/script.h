#pragma once
// Scripts as tables. A script is one constexpr table of rows in vram order, step
// 0 first, written as the scene's listing gives it:
//
//   constexpr auto camera_script = steps::script(
//       step(0x801E1BE0, 0, before(near(5.0f)), at_time(2'000'000),
//            hold(cut(word(0x801EDB2C), {57.5f, word(0x801EDB30), -32.7f}, {...})),
//            path_timer_start()),
//       pass_steps(0x801E1E28, 4, 2),            // steps 4 and 5, 16 bytes each
//       step(0x801E1E48, 6, listed_wait(7, 0, 7)),
//       end_step(0x801E2DE8, 51));
//
// A step is a trigger, actions and a return rule: `before(...)` actions run on
// every call first; then the trigger (its tests in order, the first that fails
// ends the test); when it holds the plain actions run and the step returns
// `next` (i + 1, or `to(j)`); else the `hold(...)` actions run and it returns
// `stay` (i, or `otherwise(k)`); `after(...)` actions run on every call after
// either branch. No trigger: the actions run and it returns next.
// A step too irregular for the forms is an ordinary routine in the same table:
// `routine_step(vram, i, &function)`, run by the row's stub like any other row
// (so it too is the step running now while it runs). Steps whose rows another set of the
// module's routines gives stand as `later_steps(vram, first, count)`: counted
// by the table's checks, no routine registered until their rows replace it.
//
// Every row is a routine of its own: `step_routine<&table, row, k>`, a stub that
// runs the row (k counts the steps of a pass run). `script_routines<&table>` are
// the script's rows for the code section (its listing names the script with
// SCRIPT(vram, name), game/support/listing.h). A table whose vrams do not
// increase, whose steps are not 0, 1, 2... or whose rows overlap does not compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include "game/scene_steps/pack.h"
#include <type_traits>
#include <utility>

#include "game/scene_steps/step_forms.h"
#include "game/support/routine.h"
#include "runtime/code_sections.h"

namespace game::steps {

template <class... T>
struct Tests {
    Pack<T...> t;
};
template <class... A>
struct Acts {
    Pack<A...> a;
};
template <class... A>
struct Hold {
    Pack<A...> a;
};
template <class... A>
struct Before {
    Pack<A...> a;
};
// Actions made on every call after the branch the trigger took (after the
// trigger's actions when it holds, after the hold(...) actions when it does
// not); written last in a step or a stage.
template <class... A>
struct After {
    Pack<A...> a;
};
struct To {
    int32_t step;
};
struct Otherwise {
    int32_t step;
};
// In a stage: when the stage holds, its actions are made, the stage word is
// left as it reads and the step returns this number.
struct Leave {
    int32_t step;
};

template <class Trig, class Pre, class Then, class Wait>
struct Step {
    uint32_t vram;
    int32_t index, next, stay;
    int32_t leave;  // a stage only: the step number it returns when it holds (-1: none)
    Trig trigger;
    Pre before;
    Then then;
    Wait hold;
    static constexpr uint32_t count = 1;
};

// A run of pass steps: `count` routines of 16 bytes from vram, steps first...
// each returning the next, or (a run of rests) each its own number.
struct PassRun {
    uint32_t vram;
    int32_t index;
    uint32_t count;
    bool rest = false;
};

// A step that runs a small state machine on a stage word of the module: the
// stage's trigger and actions (Steps without an address); when it holds the
// stage word becomes the next stage and the step stays, but the last stage
// goes on instead. A stage the step does not know (negative or past the last)
// stays and does nothing. A guarded step first tests its guard: while that
// fails it stays and does nothing, whatever the stage; a step with before(...)
// in the guard's place makes those actions first on every call.
template <class... T>
struct Guard {
    Pack<T...> t;
};
// In a guard's place: actions made on every call before the stage, whatever
// the stage word reads.
template <class... A>
struct Always {
    Pack<> t;
    Acts<A...> acts;
};
template <class G, class... Stage>
struct StagedStep {
    uint32_t vram;
    int32_t index, next, stay;
    uint32_t stage_word;
    G guard;
    Pack<Stage...> stages;
    static constexpr uint32_t count = 1;
};

// In a guard's place: tests made before the stage on every call; when they
// all hold the step returns its next number at once, whatever the stage word
// reads, and no stage runs.
template <class... T>
struct EndsWhen {
    Pack<T...> ends;
};

// A stage number a staged step passes over: it stays and does nothing there.
struct NoStage {};

// Steps first... of the script, the first of them at vram, whose rows another
// set of this module's routines gives: nothing is registered for them until
// those rows take the mark's place; the table's checks count them (steps in
// order, vrams increasing).
struct LaterSteps {
    uint32_t vram;
    int32_t index;
    uint32_t count;
};

// A step written by hand.
struct RoutineStep {
    uint32_t vram;
    int32_t index;
    vuderu_func* func;
    static constexpr uint32_t count = 1;
};

// ---- building a row ---------------------------------------------------------------
// A row is built in one pass over its clauses: each clause's share of the four
// parts (the trigger's tests, the before, plain and hold actions) is known from
// its type, and every part is made once, in the order written. (Adding one
// clause at a time made a new row type per clause, and scripts are tables of
// thousands of clauses.)
template <class C>
concept TestForm = C::role == kTest;
template <class C>
concept ActionForm = C::role == kAction;

// The builder's own names, out of the tables' way.
namespace building {

template <class... T>
struct Forms {};
enum : int { kTrigger, kBefore, kThen, kHold };

// What a clause adds to each part (a list of forms), and its j-th form of part p.
template <class C>
struct Share {
    static_assert(TestForm<C> || ActionForm<C>, "a step's clause is a test, an action, a group or a return rule");
    template <int P>
    using part = std::conditional_t<(P == kTrigger && TestForm<C>) || (P == kThen && ActionForm<C>), Forms<C>, Forms<>>;
    template <int P, std::size_t J>
    static constexpr const C& form(const C& c) {
        return c;
    }
};
// A group's forms go into one part (after(...)'s into both branches).
template <class... T>
constexpr const auto& forms_of(const Tests<T...>& g) {
    return g.t;
}
template <class G>
constexpr const auto& forms_of(const G& g) {
    return g.a;
}
template <int Into, int Also, class... F>
struct GroupShare {
    template <int P>
    using part = std::conditional_t<P == Into || P == Also, Forms<F...>, Forms<>>;
    template <int P, std::size_t J, class G>
    static constexpr const auto& form(const G& g) {
        return ::game::steps::get<J>(forms_of(g));
    }
};
template <class... T>
struct Share<Tests<T...>> : GroupShare<kTrigger, kTrigger, T...> {};
template <class... A>
struct Share<Acts<A...>> : GroupShare<kThen, kThen, A...> {};
template <class... A>
struct Share<Hold<A...>> : GroupShare<kHold, kHold, A...> {};
template <class... A>
struct Share<Before<A...>> : GroupShare<kBefore, kBefore, A...> {};
template <class... A>  // made after either branch
struct Share<After<A...>> : GroupShare<kThen, kHold, A...> {};
struct NoShare {
    template <int P>
    using part = Forms<>;
};
template <>
struct Share<To> : NoShare {};
template <>
struct Share<Otherwise> : NoShare {};
template <>
struct Share<Leave> : NoShare {};

// A part's forms in order: lists joined (types only, nothing is made).
template <class... L>
struct Joined;
template <>
struct Joined<> {
    using type = Forms<>;
};
template <class... A>
struct Joined<Forms<A...>> {
    using type = Forms<A...>;
};
template <class... A, class... B, class... L>
struct Joined<Forms<A...>, Forms<B...>, L...> : Joined<Forms<A..., B...>, L...> {};
template <class... A, class... B, class... C, class... D, class... L>
struct Joined<Forms<A...>, Forms<B...>, Forms<C...>, Forms<D...>, L...> : Joined<Forms<A..., B..., C..., D...>, L...> {};

template <class... A>
constexpr std::size_t forms_in(Forms<A...>) {
    return sizeof...(A);
}
// Where form n of a part comes from: the clause (0: the row already built) and its form there.
struct From {
    std::size_t clause, form;
};
template <std::size_t N, std::size_t K>
constexpr std::array<From, N> sources(const std::array<std::size_t, K>& counts) {
    std::array<From, N> out{};
    std::size_t n = 0;
    for (std::size_t k = 0; k < K; ++k)
        for (std::size_t j = 0; j < counts[k]; ++j) out[n++] = {k, j};
    return out;
}
template <class T>
struct PackForms;
template <class... A>
struct PackForms<Pack<A...>> {
    using type = Forms<A...>;
};

// The clauses of a row by number, without a pack of them (clause 0: the row's own forms).
template <std::size_t K, class C>
struct ClauseAt {
    const C& c;
};
template <class Seq, class... C>
struct Clauses;
template <std::size_t... K, class... C>
struct Clauses<std::index_sequence<K...>, C...> : ClauseAt<K, C>... {};
template <std::size_t K, class C>
constexpr const C& clause_at(const ClauseAt<K, C>& c) {
    return c.c;
}

// Part P of a row: the forms it already has (a pack), then each clause's.
template <int P, class Had, class... C, class Refs>
constexpr auto part_of(const Refs& refs) {
    using All = typename Joined<typename PackForms<Had>::type, typename Share<C>::template part<P>...>::type;
    constexpr std::size_t n = forms_in(All{});
    if constexpr (n == pack_size_v<Had>) {
        return clause_at<0>(refs);  // the clauses add nothing here
    } else {
        constexpr std::array<std::size_t, 1 + sizeof...(C)> counts{pack_size_v<Had>,
                                                                   forms_in(typename Share<C>::template part<P>{})...};
        constexpr auto from = sources<n>(counts);
        return [&]<class... F, std::size_t... I>(Forms<F...>, std::index_sequence<I...>) {
            return Pack<F...>{[&]() -> const F& {
                constexpr From f = from[I];
                const auto& c = clause_at<f.clause>(refs);
                if constexpr (f.clause == 0)
                    return ::game::steps::get<f.form>(c);
                else
                    return Share<std::decay_t<decltype(c)>>::template form<P, f.form>(c);
            }()...};
        }(All{}, std::make_index_sequence<n>{});
    }
}
template <int P, class Had, class... C>
constexpr auto part(const Had& had, const C&... clauses) {
    return part_of<P, Had, C...>(Clauses<std::make_index_sequence<1 + sizeof...(C)>, Had, C...>{{had}, {clauses}...});
}
template <class... T>
constexpr Tests<T...> tests_of(const Pack<T...>& t) {
    return {t};
}
template <class... A>
constexpr Acts<A...> acts_of(const Pack<A...>& a) {
    return {a};
}
// The return rule: the last to(k), otherwise(k) and leave(k) written stand.
template <class S, class C>
constexpr void set_return(S& s, const C& c) {
    if constexpr (std::is_same_v<C, To>) s.next = c.step;
    if constexpr (std::is_same_v<C, Otherwise>) s.stay = c.step;
    if constexpr (std::is_same_v<C, Leave>) s.leave = c.step;
}

}  // namespace building

// A row with more clauses: its parts' forms, then the clauses' in the order written.
template <class T, class P, class Q, class W, class... C>
constexpr auto build(const Step<T, P, Q, W>& s, const C&... clauses) {
    if constexpr (sizeof...(C) == 0) {
        return s;
    } else {
        namespace b = building;
        const auto trigger = b::tests_of(b::part<b::kTrigger>(s.trigger.t, clauses...));
        const auto before = b::acts_of(b::part<b::kBefore>(s.before.a, clauses...));
        const auto then = b::acts_of(b::part<b::kThen>(s.then.a, clauses...));
        const auto hold = b::acts_of(b::part<b::kHold>(s.hold.a, clauses...));
        using D = std::decay_t<decltype(trigger)>;
        Step<D, std::decay_t<decltype(before)>, std::decay_t<decltype(then)>, std::decay_t<decltype(hold)>> out{
            s.vram, s.index, s.next, s.stay, s.leave, trigger, before, then, hold};
        (b::set_return(out, clauses), ...);
        return out;
    }
}

// Step i at vram: its trigger, actions and return rule, in the order they read.
template <class... C>
constexpr auto step(uint32_t vram, int32_t i, const C&... clauses) {
    const auto s = build(Step<Tests<>, Acts<>, Acts<>, Acts<>>{vram, i, i + 1, i, -1, {}, {}, {}, {}}, clauses...);
    if (s.leave >= 0) throw "leave(k) belongs to a stage; a step returns to(k)";
    return s;
}
// The script's rest: returns i, making its actions (if any) on every call.
template <class... C>
constexpr auto end_step(uint32_t vram, int32_t i, const C&... clauses) {
    return step(vram, i, clauses..., To{i});
}
// One stage of a staged step: its trigger and actions (hold(...) while it waits);
// `to(k)` sends it to stage k instead of the next.
template <class... C>
constexpr auto stage(const C&... clauses) {
    return build(Step<Tests<>, Acts<>, Acts<>, Acts<>>{0, 0, -1, 0, -1, {}, {}, {}, {}}, clauses...);
}
template <class... S>
constexpr StagedStep<Guard<>, S...> staged_step(uint32_t vram, int32_t i, uint32_t stage_word, const S&... stages) {
    return {vram, i, i + 1, i, stage_word, {}, {stages...}};
}
template <class... T>
constexpr Guard<T...> guard(const T&... tests) {
    return {{tests...}};
}
template <class... T, class... S>
constexpr StagedStep<Guard<T...>, S...> staged_step(uint32_t vram, int32_t i, uint32_t stage_word, const Guard<T...>& g,
                                                    const S&... stages) {
    return {vram, i, i + 1, i, stage_word, g, {stages...}};
}
template <class... A, class... S>
constexpr StagedStep<Always<A...>, S...> staged_step(uint32_t vram, int32_t i, uint32_t stage_word, const Before<A...>& b,
                                                     const S&... stages) {
    return {vram, i, i + 1, i, stage_word, {{}, {b.a}}, {stages...}};
}
template <class... T, class... S>
constexpr StagedStep<EndsWhen<T...>, S...> staged_step(uint32_t vram, int32_t i, uint32_t stage_word, const EndsWhen<T...>& e,
                                                       const S&... stages) {
    return {vram, i, i + 1, i, stage_word, e, {stages...}};
}
template <class... T>
constexpr EndsWhen<T...> ends_when(const T&... tests) {
    return {{tests...}};
}
constexpr Leave leave(int32_t k) { return {k}; }
constexpr NoStage no_stage() { return {}; }
constexpr LaterSteps later_steps(uint32_t vram, int32_t first, uint32_t count) { return {vram, first, count}; }
// A chain of camera path legs on a leg word is a staged step whose stages are
// its legs: a leg runs its path every frame; when the path ends, `leg` restarts
// the path timer and the leg word moves on; `last_leg` only moves on (or makes
// its own actions). The chain's wait and end action are its last stage.
template <class... C>
constexpr auto leg(const CameraPath& path, const C&... clauses) {
    return stage(path, path_timer_start(), clauses...);
}
template <class... C>
constexpr auto last_leg(const CameraPath& path, const C&... clauses) {
    return stage(path, clauses...);
}
constexpr PassRun pass_steps(uint32_t vram, int32_t first, uint32_t count) { return {vram, first, count}; }
constexpr PassRun pass_step(uint32_t vram, int32_t i) { return {vram, i, 1}; }
// Steps of 16 bytes from vram, steps first...: each returns its own number.
constexpr PassRun end_steps(uint32_t vram, int32_t first, uint32_t count) { return {vram, first, count, true}; }
constexpr RoutineStep routine_step(uint32_t vram, int32_t i, vuderu_func* func) { return {vram, i, func}; }

// Listed step wait: actor A's slot S at step N or later, and then step_wait_done().
constexpr Tests<ActorStep, ListDone> listed_wait(int32_t actor, int32_t slot, int32_t step) {
    return {{step_wait(actor, slot, step), wait_list_done()}};
}

// A group of actions made where it stands (a shape a scene repeats).
template <class... A>
constexpr Acts<A...> actions(const A&... a) {
    return {{a...}};
}
// A group made as one action (inside hold(...), a case or another group).
template <class... A>
void act(uint8_t* rdram, vuderu_context* ctx, const Acts<A...>& group) {
    act_all(rdram, ctx, group.a);
}
// The library's cast_resource_records (24 bytes each, one per request slot).
inline constexpr uint32_t kCastRecords = 0x801E0A48;
// A cast member's kind into its slot's record (counted), then the slot's two
// request words (animation, transition).
constexpr auto cast_load(int32_t kind, int32_t slot, uint32_t anim_word, uint32_t transition_word) {
    return actions(load_kind(kind, kCastRecords + 24 * static_cast<uint32_t>(slot), Counter::cast),
                   service(sv::cast_set_anim_request_slot, {slot, anim_word}),
                   service(sv::cast_set_transition_request_slot, {slot, transition_word}));
}
// A cast controller created under the object n first-child links below the cast manager.
constexpr ServiceCall create_cast_member(uint32_t n, uint32_t object_template) {
    return service(sv::object_create_child, {cast_object(n), object_template});
}
// A fixed shot: camera_set_eye, then camera_set_look_at.
constexpr auto shot(Vec3 e, Vec3 l) { return actions(eye(e), look_at(l)); }
// The camera slot drifted by per-frame deltas: eye x, y, z (and look-at x, y,
// z), each field read, the delta added and stored in that order.
constexpr auto eye_drift(Val x, Val y, Val z) {
    return actions(add(camera_field(0x30), x), add(camera_field(0x34), y), add(camera_field(0x38), z));
}
constexpr auto camera_drift(Val ex, Val ey, Val ez, Val lx, Val ly, Val lz) {
    return actions(add(camera_field(0x30), ex), add(camera_field(0x34), ey), add(camera_field(0x38), ez),
                   add(camera_field(0x3C), lx), add(camera_field(0x40), ly), add(camera_field(0x44), lz));
}
// A field read and stored back unchanged within a drift (adding -0.0 keeps
// every value, -0.0 included).
inline constexpr Val kKept = Val::bits(0x80000000u);
template <class... A>
constexpr Hold<A...> hold(const A&... a) {
    return {{a...}};
}
template <class... A>
constexpr Before<A...> before(const A&... a) {
    return {{a...}};
}
template <class... A>
constexpr After<A...> after(const A&... a) {
    return {{a...}};
}
constexpr To to(int32_t j) { return {j}; }
constexpr Otherwise otherwise(int32_t k) { return {k}; }

// ---- running a row ------------------------------------------------------------------
template <class... T>
inline bool holds(uint8_t* rdram, vuderu_context* ctx, const Tests<T...>& t) {
    return ::game::steps::apply([&](const auto&... test_of) { return (test(rdram, ctx, test_of) && ...); }, t.t);
}
template <class... A>
inline void run_actions(uint8_t* rdram, vuderu_context* ctx, const Acts<A...>& acts, uint64_t a0, uint64_t a1) {
    ::game::steps::apply(
        [&](const auto&... action) {
            (
                [&] {
                    if constexpr (std::is_same_v<std::decay_t<decltype(action)>, Subroutine>) {
                        ctx->r4 = a0;  // a module subroutine gets the step's own arguments
                        ctx->r5 = a1;
                    }
                    act(rdram, ctx, action);
                }(),
                ...);
        },
        acts.a);
}

// One body per shape of row (rows of one shape share it); each row's routine is
// a stub that hands it the row.
template <class T, class P, class Q, class W>
[[gnu::noinline]] int32_t run_row(uint8_t* rdram, vuderu_context* ctx, const Step<T, P, Q, W>& s, uint32_t) {
    const uint64_t a0 = ctx->r4, a1 = ctx->r5;
    run_actions(rdram, ctx, s.before, a0, a1);
    if (holds(rdram, ctx, s.trigger)) {
        run_actions(rdram, ctx, s.then, a0, a1);
        return s.next;
    }
    run_actions(rdram, ctx, s.hold, a0, a1);
    return s.stay;
}
template <class G, class... S>
[[gnu::noinline]] int32_t run_row(uint8_t* rdram, vuderu_context* ctx, const StagedStep<G, S...>& s, uint32_t) {
    const uint64_t a0 = ctx->r4, a1 = ctx->r5;
    if constexpr (requires { s.guard.acts; }) run_actions(rdram, ctx, s.guard.acts, a0, a1);
    if constexpr (requires { s.guard.ends; }) {
        if (all_hold(rdram, ctx, s.guard.ends)) return s.next;
    } else if (!all_hold(rdram, ctx, s.guard.t)) {
        return s.stay;
    }
    const int32_t now = load_s32(rdram, s.stage_word);
    int32_t result = s.stay;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((now == static_cast<int32_t>(I) ? (void)([&] {
             const auto& st = ::game::steps::get<I>(s.stages);
             if constexpr (!std::is_same_v<std::decay_t<decltype(st)>, NoStage>) {
                 run_actions(rdram, ctx, st.before, a0, a1);
                 if (holds(rdram, ctx, st.trigger)) {
                     run_actions(rdram, ctx, st.then, a0, a1);
                     if (st.leave >= 0)
                         result = st.leave;
                     else if (I + 1 == sizeof...(S) && st.next < 0)
                         result = s.next;
                     else
                         store_u32(rdram, s.stage_word,
                                   static_cast<uint32_t>(st.next < 0 ? static_cast<int32_t>(I) + 1 : st.next));
                 } else {
                     run_actions(rdram, ctx, st.hold, a0, a1);
                 }
             }
         }())
                                           : (void)0),
         ...);
    }(std::index_sequence_for<S...>{});
    return result;
}
inline int32_t run_row(uint8_t*, vuderu_context*, const PassRun& s, uint32_t k) {
    return s.index + static_cast<int32_t>(k) + (s.rest ? 0 : 1);
}

// Every row kind names its own address as the step running now, a step
// written by hand too (its routine runs as it is, v0 its own).
template <const auto* Script, std::size_t Row, uint32_t K>
[[gnu::aligned(16)]] void step_routine(uint8_t* rdram, vuderu_context* ctx) {
    const auto& row = Script->template row<Row>();
    current_step_vram = row.vram + K * 16;
    if constexpr (std::is_same_v<std::decay_t<decltype(row)>, RoutineStep>)
        row.func(rdram, ctx);
    else
        set_v0(ctx, static_cast<uint32_t>(run_row(rdram, ctx, row, K)));
}

// ---- the table ----------------------------------------------------------------------------
// What a listing test reads of each row.
struct RowInfo {
    uint32_t vram;
    int32_t index;
    uint32_t count;
    int32_t next, stay;     // -1 for a routine written by hand
    bool constant = false;  // returns one number and does nothing else (16 bytes of code)
    bool later = false;     // a later_steps mark: counted as steps, no routine of its own yet
};
template <class X>
inline constexpr bool kNoForms = false;
template <template <class...> class H>
inline constexpr bool kNoForms<H<>> = true;
template <class T, class P, class Q, class W>
constexpr RowInfo row_info(const Step<T, P, Q, W>& s) {
    return {s.vram, s.index, 1, s.next, s.stay, kNoForms<T> && kNoForms<P> && kNoForms<Q> && kNoForms<W>};
}
template <class G, class... S>
constexpr RowInfo row_info(const StagedStep<G, S...>& s) {
    return {s.vram, s.index, 1, s.next, s.stay};
}
constexpr RowInfo row_info(const PassRun& s) { return {s.vram, s.index, s.count, s.index + (s.rest ? 0 : 1), s.index, true}; }
constexpr RowInfo row_info(const RoutineStep& s) { return {s.vram, s.index, 1, -1, -1}; }
constexpr RowInfo row_info(const LaterSteps& s) { return {s.vram, s.index, s.count, -1, -1, false, true}; }

inline constexpr uint32_t kPassStepBytes = 16;

// The rows: a pack, each row a base of its own, so that taking row I costs the
// compiler one lookup, not a walk through the rows before it.
template <class... R>
struct Script {
    Pack<R...> rows;
    static constexpr std::size_t kRows = sizeof...(R);

    template <std::size_t I>
    constexpr const auto& row() const {
        return ::game::steps::get<I>(rows);
    }
    // Calls f(row) for each row in order.
    template <class F>
    constexpr void each(F&& f) const {
        [&]<std::size_t... I>(std::index_sequence<I...>) { (f(::game::steps::get<I>(rows)), ...); }(std::index_sequence_for<R...>{});
    }
    constexpr std::array<RowInfo, sizeof...(R)> info() const {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<RowInfo, sizeof...(R)>{row_info(::game::steps::get<I>(rows))...};
        }(std::index_sequence_for<R...>{});
    }
    constexpr std::size_t routines() const {
        std::size_t n = 0;
        for (const RowInfo& r : info()) n += r.later ? 0 : r.count;
        return n;
    }
};

// The script, checked: vrams word-aligned and increasing without overlap, steps
// 0, 1, 2... in vram order.
template <class... R>
constexpr Script<R...> script(const R&... rows) {
    Script<R...> s{{rows...}};
    int32_t expected = 0;
    uint32_t end = 0;
    for (const RowInfo& r : s.info()) {
        if (r.vram % 4 != 0) throw "a routine's vram is word-aligned";
        if (r.vram < end) throw "rows must follow each other in vram order without overlap";
        if (r.index != expected) throw "steps must be 0, 1, 2... in vram order";
        if (r.count == 0) throw "a pass run or a mark has at least one step";
        expected += static_cast<int32_t>(r.count);
        end = r.later ? r.vram + 4 : r.vram + (r.count - 1) * kPassStepBytes + 4;
    }
    return s;
}

// The script's routines for its code section, one per step.
template <const auto* S>
struct ScriptLayout {
    static constexpr std::size_t kRoutines = S->routines();
    struct Place {
        std::size_t row;
        uint32_t k;
        uint32_t vram;
    };
    static constexpr std::array<Place, kRoutines> places() {
        std::array<Place, kRoutines> out{};
        std::size_t n = 0, row = 0;
        for (const RowInfo& r : S->info()) {
            if (!r.later)
                for (uint32_t k = 0; k < r.count; ++k) out[n++] = {row, k, r.vram + k * kPassStepBytes};
            ++row;
        }
        return out;
    }
    static constexpr auto kPlaces = places();

    template <std::size_t J>
    static constexpr vuderu_func* routine() {
        constexpr Place p = kPlaces[J];
        return &step_routine<S, p.row, p.k>;
    }
    template <std::size_t... J>
    static constexpr auto rows(std::index_sequence<J...>) {
        return std::array<vuderu::overlays::RoutineRow, kRoutines>{
            vuderu::overlays::RoutineRow{kPlaces[J].vram, routine<J>(), 0}...};
    }
};
template <const auto* S>
inline constexpr auto script_routines = ScriptLayout<S>::rows(std::make_index_sequence<ScriptLayout<S>::kRoutines>{});

// The script's routine addresses in step order: what a step table of the scene lists.
template <const auto* S>
inline constexpr auto script_vrams = [] {
    std::array<uint32_t, ScriptLayout<S>::kRoutines> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = ScriptLayout<S>::kPlaces[i].vram;
    return out;
}();

}  // namespace game::steps
