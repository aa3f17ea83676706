// How a row is made of its clauses: each part (the trigger's tests, the before,
// plain and hold actions) takes its forms in the order the clauses are written,
// groups open into their part, after(...) goes into both branches, the last
// return rule written stands, and a row built further keeps its own forms
// first.
#include <cstdint>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

#include "game/scene_steps/script.h"

namespace row_building_test {

using namespace game::steps;  // NOLINT: the forms are the tables' words
using ::game::steps::sound;

// Every kind of clause, interleaved: tests, actions, groups of both, hold,
// before and after, with return rules among them.
inline constexpr auto kMixed =
    step(0x80680000, 4, sound(1), at_time(10), hold(sound(2)), before(sound(3)), to(9), listed_wait(1, 2, 3),
         actions(sound(4), set_word(0x80680100, 5)), otherwise(7), after(sound(5)), sound(6), hold(sound(7)),
         before(sound(8)), to(8), at_time(20));

template <class T, class... F>
constexpr bool part_is(const T&) {
    return std::is_same_v<T, game::steps::Pack<F...>>;
}

TEST(RowBuilding, EachPartTakesItsFormsInTheOrderWritten) {
    EXPECT_TRUE((part_is<decltype(kMixed.trigger.t), Clock, ActorStep, ListDone, Clock>(kMixed.trigger.t)));
    EXPECT_EQ(game::steps::get<0>(kMixed.trigger.t).us, 10u);
    EXPECT_EQ(game::steps::get<1>(kMixed.trigger.t).actor, 1);
    EXPECT_EQ(game::steps::get<1>(kMixed.trigger.t).slot, 2);
    EXPECT_EQ(game::steps::get<1>(kMixed.trigger.t).step, 3);
    EXPECT_EQ(game::steps::get<3>(kMixed.trigger.t).us, 20u);

    EXPECT_TRUE((part_is<decltype(kMixed.before.a), Sound, Sound>(kMixed.before.a)));
    EXPECT_EQ(game::steps::get<0>(kMixed.before.a).id, 3);
    EXPECT_EQ(game::steps::get<1>(kMixed.before.a).id, 8);

    // The plain actions: sound 1, the group's two, after's sound 5, then sound 6.
    EXPECT_TRUE((part_is<decltype(kMixed.then.a), Sound, Sound, StoreWords, Sound, Sound>(kMixed.then.a)));
    EXPECT_EQ(game::steps::get<0>(kMixed.then.a).id, 1);
    EXPECT_EQ(game::steps::get<1>(kMixed.then.a).id, 4);
    EXPECT_EQ(game::steps::get<2>(kMixed.then.a).addr, 0x80680100u);
    EXPECT_EQ(game::steps::get<2>(kMixed.then.a).v0, 5);
    EXPECT_EQ(game::steps::get<3>(kMixed.then.a).id, 5);
    EXPECT_EQ(game::steps::get<4>(kMixed.then.a).id, 6);

    // The hold actions: sound 2, after's sound 5 where after stands, then sound 7.
    EXPECT_TRUE((part_is<decltype(kMixed.hold.a), Sound, Sound, Sound>(kMixed.hold.a)));
    EXPECT_EQ(game::steps::get<0>(kMixed.hold.a).id, 2);
    EXPECT_EQ(game::steps::get<1>(kMixed.hold.a).id, 5);
    EXPECT_EQ(game::steps::get<2>(kMixed.hold.a).id, 7);
}

TEST(RowBuilding, TheLastReturnRuleWrittenStands) {
    EXPECT_EQ(kMixed.vram, 0x80680000u);
    EXPECT_EQ(kMixed.index, 4);
    EXPECT_EQ(kMixed.next, 8);
    EXPECT_EQ(kMixed.stay, 7);
    EXPECT_EQ(kMixed.leave, -1);
    constexpr auto plain = step(0x80680000, 4, sound(1));
    EXPECT_EQ(plain.next, 5);
    EXPECT_EQ(plain.stay, 4);
    constexpr auto rest = end_step(0x80680000, 6, to(2));
    EXPECT_EQ(rest.next, 6) << "an end step returns its own number whatever was written before";
    constexpr auto leaving = stage(at_time(5), leave(3), sound(9));
    EXPECT_EQ(leaving.leave, 3);
    EXPECT_EQ(leaving.next, -1);
}

// A row built further (a shape with more clauses) keeps its forms first.
inline constexpr auto kShape = step(0x80680040, 1, at_time(30), sound(10), hold(sound(11)));
inline constexpr auto kFurther = build(kShape, sound(12), at_time(40), after(sound(13)), otherwise(0));

TEST(RowBuilding, ARowBuiltFurtherKeepsItsOwnFormsFirst) {
    EXPECT_TRUE((part_is<decltype(kFurther.trigger.t), Clock, Clock>(kFurther.trigger.t)));
    EXPECT_EQ(game::steps::get<0>(kFurther.trigger.t).us, 30u);
    EXPECT_EQ(game::steps::get<1>(kFurther.trigger.t).us, 40u);
    EXPECT_TRUE((part_is<decltype(kFurther.then.a), Sound, Sound, Sound>(kFurther.then.a)));
    EXPECT_EQ(game::steps::get<0>(kFurther.then.a).id, 10);
    EXPECT_EQ(game::steps::get<1>(kFurther.then.a).id, 12);
    EXPECT_EQ(game::steps::get<2>(kFurther.then.a).id, 13);
    EXPECT_TRUE((part_is<decltype(kFurther.hold.a), Sound, Sound>(kFurther.hold.a)));
    EXPECT_EQ(game::steps::get<0>(kFurther.hold.a).id, 11);
    EXPECT_EQ(game::steps::get<1>(kFurther.hold.a).id, 13);
    EXPECT_EQ(kFurther.next, 2);
    EXPECT_EQ(kFurther.stay, 0);
    EXPECT_EQ(kFurther.vram, 0x80680040u);
    EXPECT_EQ(kFurther.index, 1);
    // Nothing more: the row as it was.
    EXPECT_TRUE((std::is_same_v<std::decay_t<decltype(build(kShape))>, std::decay_t<decltype(kShape)>>));
}

// A step with no clauses is a constant step: it returns the next number and does nothing.
TEST(RowBuilding, AStepWithoutClausesHasNoForms) {
    constexpr auto bare = step(0x80680080, 2);
    EXPECT_TRUE((part_is<decltype(bare.trigger.t)>(bare.trigger.t)));
    EXPECT_TRUE((part_is<decltype(bare.then.a)>(bare.then.a)));
    EXPECT_TRUE(row_info(bare).constant);
    EXPECT_FALSE(row_info(kShape).constant);
}

}  // namespace row_building_test
