// The actor effect: four parts of kind 549 around the current actor, a pulse
// child every 32 frames, stopped into a fade of 5 a frame that ends it and
// releases file 298; pulses that grow and fade by 2 (none without a current
// actor); and the fade step of a list of parts.
#include "game/records/game_state.h"
#include "tests/game/field/actor_c_fixture.h"

namespace {

using gametest::ActorCTest;
using gametest::FieldPoint;
namespace fv = game::field::vram;

// Drives the effect and its pulses by hand, one frame call at a time, beside a current actor
// planted at (10, 20, -30). The word at kEffectSlot names the live effect: set-up writes it, stop
// looks there, and the end of the fade zeroes it.
class ActorEffect : public ActorCTest {
protected:
    // The templates of place_actor start at kTemplates + 0x800, 0x20 apart, so 0xA80 is where
    // record 20 would go; tests here must place actors with n below 20.
    static constexpr uint32_t kEffectTemplate = kTemplates + 0xA80, kEffectSlot = 0x802170C0;
    void SetUp() override {
        ActorCTest::SetUp();
        mem().words(kEffectTemplate, {0x45464643, 0x100, 0, fv::actor_effect_setup, 0})
            .words(0x80217014, {0x50554C53, 0x100, 0, fv::actor_pulse_setup, 0});
        // Read as four pairs (a, b), one for each part: part 0 takes (1, 2) and part 3 takes (7,
        // 8).
        const float pairs[8] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f};
        for (uint32_t i = 0; i < 8; ++i) mem().f32(0x802170C4 + 4 * i, pairs[i]);
        // The expected numbers below fit these constants: 0.5 scales the pairs, and a pulse starts
        // 6 above the actor (20 + 6 = 26) at scale 2, which times 1.5 gives 3.
        put_double(0x80218E38, 0.5);
        mem().f32(0x80218E40, 2.0f);
        put_double(0x80218E48, 6.0);
        put_double(0x80218E50, 1.5);
        current = ready_actor({.x = 100, .y = 200, .z = -300}, kRoutines + 0x100, 3);
        // The parts are placed around the actor this word names, so it has to be one that already
        // has a root part with a position.
        mem().u32(gs(game::gs::other_object), current);
    }
    uint32_t effect() {
        const uint32_t o = run(game::vram::object_create_child, parents.area, kEffectTemplate);
        // A recognisable value, expected back as the third argument of the kind request.
        mem().u16(o + 0x72, 0x51);
        return o;
    }
    std::vector<uint32_t> parts_of(uint32_t o) {
        std::vector<uint32_t> out;
        for (uint32_t p = mem().u32(o + 0x24); p != 0; p = mem().u32(p + 0x10)) out.push_back(p);
        return out;
    }
    // Counts direct children only: +0x08 holds the first child, and a child's word 0 its next
    // sibling.
    uint32_t children(uint32_t o) {
        uint32_t n = 0;
        for (uint32_t c = mem().u32(o + 0x08); c != 0; c = mem().u32(c)) ++n;
        return n;
    }
    uint32_t current = 0;
};

TEST_F(ActorEffect, StoppingWithoutAnEffectAnswersZero) {
    mem().u32(kEffectSlot, 0);
    EXPECT_EQ(run(fv::actor_effect_stop), 0u);
}

TEST_F(ActorEffect, FourPartsSurroundTheCurrentActorScaledFromTheDataPairs) {
    const uint32_t o = effect();
    // The first request answers 0, so the first frame must leave no parts and no slot entry, and
    // set-up runs again in the second.
    kinds->returns({0, 1});
    frame(o);
    EXPECT_EQ(mem().u32(kEffectSlot), 0u);
    EXPECT_EQ(parts_of(o).size(), 0u);
    frame(o);
    EXPECT_EQ(mem().u32(kEffectSlot), o);
    EXPECT_EQ(kinds->calls().back().a[2], 0x51u);
    EXPECT_EQ(kinds->calls().back().a[3], 549u);
    const auto parts = parts_of(o);
    ASSERT_EQ(parts.size(), 4u);
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t r = mem().u32(parts[i] + 0x30);
        // The placement (100, 200, -300) is in tenths of a unit; the fourth part sits 4 lower than
        // the others, at 16.
        EXPECT_EQ(vec(r + 4), (FieldPoint{10.0f, i == 3 ? 16.0f : 20.0f, -30.0f})) << i;
        const float a = 1.0f + 2 * i, b = 2.0f + 2 * i;
        // x and z come from b and y from a, so part 0 is (1, 0.5, 1) and part 3 is (4, 3.5, 4).
        EXPECT_EQ(vec(r + 0x18), (FieldPoint{b * 0.5f, a * 0.5f, b * 0.5f})) << i;
        EXPECT_EQ(mem().u32(r + 0x30), 0xC0216F30u);
        EXPECT_EQ(model_anims->calls()[i].stack[1], i);
        EXPECT_EQ(part_anims->calls()[i].a[1], i);
        EXPECT_EQ(part_anims->calls()[i].a[3], 1u);
    }
    EXPECT_EQ(state(o), fv::actor_effect_emit);
}

TEST_F(ActorEffect, APulseEveryThirtySecondFrameThenStoppedItFadesOutAndReleasesItsFile) {
    const uint32_t o = effect();
    // This frame is the set-up; the count of 32 begins with the next. Only the effect is run here,
    // so its pulses never step and stay countable as children.
    frame(o);
    for (int n = 1; n <= 31; ++n) frame(o);
    EXPECT_EQ(children(o), 0u);
    frame(o);
    EXPECT_EQ(children(o), 1u) << "the 32nd frame";
    for (int n = 1; n <= 32; ++n) frame(o);
    EXPECT_EQ(children(o), 2u);
    // A low start keeps the fade short: 12, 7, 2, and then 2 - 5 passes below zero and ends the
    // effect.
    for (uint32_t p : parts_of(o)) mem().u8(mem().u32(p + 0x30) + 0x4B, 12);
    EXPECT_EQ(run(fv::actor_effect_stop), 1u);
    EXPECT_EQ(state(o), fv::actor_effect_fade);
    frame(o);  // 7
    frame(o);  // 2
    EXPECT_EQ(mem().u32(kEffectSlot), o);
    frame(o);  // below 0: the effect goes
    EXPECT_EQ(mem().u32(kEffectSlot), 0u);
    EXPECT_FALSE(in_tree(parents.area, o));
    ASSERT_EQ(releases->count(), 1u);
    EXPECT_EQ(releases->calls()[0].a[0], 298u);
}

TEST_F(ActorEffect, AnEffectEndedThroughItsKindsReleaseIsForgottenNotStopped) {
    const uint32_t o = effect();
    frame(o);
    fake(game::vram::kind_release_routine);
    run(game::vram::object_set_state, o, game::vram::kind_release_routine);
    // The slot still names the effect, but its state is already the kind's release. Stop must
    // clear the slot and leave that state alone, since installing the fade would replace the
    // release under way.
    EXPECT_EQ(run(fv::actor_effect_stop), 0u);
    EXPECT_EQ(mem().u32(kEffectSlot), 0u);
    EXPECT_EQ(state(o), game::vram::kind_release_routine);
}

TEST_F(ActorEffect, APulseRisesOverTheActorGrowsAndFadesAway) {
    const uint32_t o = effect();
    const uint32_t p = run(game::vram::object_create_child, o, 0x80217014);
    frame(p);
    ASSERT_EQ(parts_of(p).size(), 1u);
    const uint32_t r = mem().u32(parts_of(p)[0] + 0x30);
    EXPECT_EQ(vec(r + 4), (FieldPoint{10.0f, 26.0f, -30.0f}));
    EXPECT_EQ(vec(r + 0x18), (FieldPoint{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(static_cast<int16_t>(mem().u16(r + 0x10)), -2048);
    EXPECT_EQ(part_anims->calls().back().a[3], 2u);
    EXPECT_EQ(state(p), fv::actor_pulse_step);
    // From 5 the byte goes 3, 1, then below zero; at 1 the pulse must still be in the tree.
    mem().u8(r + 0x4B, 5);
    frame(p);
    EXPECT_EQ(vec(r + 0x18), (FieldPoint{3.0f, 3.0f, 2.0f}));
    EXPECT_EQ(mem().u8(r + 0x4B), 3);
    frame(p);  // 1
    EXPECT_TRUE(in_tree(parents.area, p));
    frame(p);  // -1: gone
    EXPECT_FALSE(in_tree(parents.area, p));
}

TEST_F(ActorEffect, APulseWithoutACurrentActorGoesInItsFirstFrame) {
    const uint32_t o = effect();
    mem().u32(gs(game::gs::other_object), 0);
    const uint32_t p = run(game::vram::object_create_child, o, 0x80217014);
    frame(p);
    EXPECT_FALSE(in_tree(parents.area, p));
    EXPECT_EQ(part_anims->count(), 0u);
}

TEST_F(ActorEffect, TheFadeStepHidesAPartPassingBelowZeroAndAnswersZero) {
    struct Case {
        std::vector<uint8_t> fades;
        uint32_t step;
        std::vector<uint8_t> after;
        std::vector<uint8_t> visible;
        uint32_t result;
    };
    // The answer is 1 until some part passes below zero, and an empty list also gives 1. In the
    // fourth case 4 - 5 wraps to 0xFF and hides that part, yet the walk goes on and takes 200 to
    // 195.
    const Case cases[] = {
        {{}, 5, {}, {}, 1},
        {{10, 20}, 5, {5, 15}, {1, 1}, 1},
        {{5}, 5, {0}, {1}, 1},                    // equal: 0, still shown
        {{4, 200}, 5, {0xFF, 195}, {0, 1}, 0},    // past 0: hidden, its byte wraps
        {{30}, 0x105, {25}, {1}, 1},              // the step's low byte
    };
    for (const Case& c : cases) {
        // A fresh owner for each case keeps the part lists apart.
        const uint32_t o = run(game::vram::object_create_child, parents.area, kTemplates + 0xAC0);
        for (size_t i = 0; i < c.fades.size(); ++i) {
            const uint32_t part = run(game::vram::part_create, o, kEffectPartTemplate);
            mem().u8(mem().u32(part + 0x30) + 0x4B, c.fades[i]).u8(part + 0x22, 1);
        }
        // The routine takes the first part of the list, not the object; the empty case hands it 0.
        EXPECT_EQ(run(fv::parts_fade_step, mem().u32(o + 0x24), c.step), c.result);
        const auto parts = parts_of(o);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(mem().u8(mem().u32(parts[i] + 0x30) + 0x4B), c.after[i]) << i;
            EXPECT_EQ(mem().u8(parts[i] + 0x22), c.visible[i]) << i;
        }
    }
}

}  // namespace
