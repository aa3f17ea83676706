// The spark burst, dust emitter and dust puff: their effects as spawned, and
// the shared wait for every effect to end before the spawner goes.
#include "game/records/kernel_records.h"
#include "game/support/routine.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace effect_emitters_test {

namespace v = game::field_effects::vram;
namespace gv = game::vram;

// kSelf is the emitter that the faked object creation hands out, and kEffect is the effect that
// the faked spawners hand out.
constexpr uint32_t kSelf = 0x80321000, kEffect = 0x80322000;
// The steps reach a position through two links: the part's word at +0x2C points to the state
// record, which holds x, y and z at +4, +8 and +12.
constexpr uint32_t kRootPart = 0x80323000, kRootState = 0x80323100;

// Floats are passed and stored as their bit patterns, so an expected argument list can be one
// vector of words compared exactly.
constexpr auto* b = &game::f32_bits;

class EffectEmitters : public gametest::FieldEffectsTest {
protected:
    // The faked object_set_state only records its calls and installs nothing, so the tests run
    // each following routine by hand.
    EffectEmitters() {
        creates = &fake(gv::object_create_child).returns({kSelf});
        states = &fake(gv::object_set_state);
        for (uint32_t vram : {v::effect_spawn, v::effect_spawn_one_colour})
            fake(vram).does([this, vram](uint8_t* rdram, vuderu_context* c) {
                // effect_spawn takes 28 arguments and effect_spawn_one_colour 17.
                const uint32_t n = vram == v::effect_spawn ? 28 : 17;
                std::vector<uint32_t> a = {static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5),
                                           static_cast<uint32_t>(c->r6), static_cast<uint32_t>(c->r7)};
                // By the MIPS calling convention the first four arguments come in r4 to r7 and the
                // rest on the stack from r29 + 0x10, one word each. Argument 27 is thus read at
                // r29 + 0x10 + 4 * 23 = r29 + 0x6C.
                for (uint32_t i = 4; i < n; ++i) a.push_back(game::load_u32(rdram, static_cast<uint32_t>(c->r29) + 0x10 + 4 * (i - 4)));
                spawned.push_back(a);
                c->r2 = made;
            });
        // The scales the steps pass on: 0.75 for the sparks, 1.25 and 2.5 for the dust emitter's
        // two effects, and 3.5 for the dust puff.
        mem().f32(0x801E3430, 0.75f).f32(0x801E3434, 1.25f).f32(0x801E3438, 2.5f).f32(0x801E343C, 3.5f);
    }
    // The routines passed to object_set_state, in call order. The object in the first argument is
    // not looked at.
    std::vector<uint32_t> installed() {
        std::vector<uint32_t> s;
        for (const auto& c : states->calls()) s.push_back(c.a[1]);
        return s;
    }
    // What the faked spawners return. A test sets it to 0 to play a spawn that fails.
    uint32_t made = kEffect;
    std::vector<std::vector<uint32_t>> spawned;
    gametest::Fake *creates, *states;
};

TEST_F(EffectEmitters, TheSparkBurstSpraysAndFlashesAlongItsHeading) {
    EXPECT_EQ(run_args(v::spark_burst_spawn, {kParent, b(1.0f), b(2.0f), b(3.0f), b(0.5f), b(0.0f), b(-0.5f)}), kSelf);
    EXPECT_EQ(creates->calls()[0].a[1], 0x801E0CFCu);
    EXPECT_EQ(mem().u32(kSelf + 0x70), b(2.0f));
    EXPECT_EQ(mem().u32(kSelf + 0x84), b(-0.5f));
    // A heading with two different bytes shows where it is cut: the flash's argument 20 gets only
    // the low byte 0x34, while +0x88 of the burst and +0x98 of the effect get all of 0x1234.
    auto& atan = fake(gv::angle_atan2).returns({0x1234});
    // A leftover count, which the step must clear before it spawns. The faked spawners count
    // nothing, so 0 is left afterwards.
    mem().u16(kSelf + 0x4E, 9);
    run(v::spark_burst_step, kSelf);
    EXPECT_EQ(atan.calls()[0].f12, 0.5f);
    EXPECT_EQ(atan.calls()[0].f14, -0.5f);
    EXPECT_EQ(mem().u16(kSelf + 0x88), 0x1234);
    EXPECT_EQ(mem().u16(kSelf + 0x4E), 0) << "the count starts again";
    ASSERT_EQ(spawned.size(), 2u);
    const std::vector<uint32_t> sparks = {kSelf, 24, b(1.0f), b(2.0f), b(3.0f), 255, 255, 255, 192, 64, 64, 64, 64,
                                          0, 0, 0, 0, 0, 0, 0, 0, 7, 24, b(0.75f), b(0.75f), b(0.75f), b(5.0f), 1};
    const std::vector<uint32_t> flash = {kSelf, 23, b(1.0f), b(2.0f), b(3.0f), 255, 255, 0, 255, 255, 255, 255, 0,
                                         0, 0, 0, 0, 0, 0, 0, 0x34, 1, 10, b(0.15625f), b(0.15625f), b(0.15625f),
                                         b(0.0f), 4};
    EXPECT_EQ(spawned[0], sparks);
    EXPECT_EQ(spawned[1], flash);
    EXPECT_EQ(mem().u16(kEffect + 0x98), 0x1234);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::emitter_wait_effects});
    // With no object to be had, the spawn gives 0 back to its caller.
    creates->returns({0});
    EXPECT_EQ(run_args(v::spark_burst_spawn, {kParent, 0, 0, 0, 0, 0, 0}), 0u);
}

// With both counters at 0 the wait is over at its first look, so the burst passes from its step
// through one waiting frame to its destroy routine.
TEST_F(EffectEmitters, ABurstWithoutEffectsEndsTwoFramesAfterItsStep) {
    made = 0;
    mem().u16(kSelf + 0x4C, 0).u16(kSelf + 0x4E, 5);
    run(v::spark_burst_step, kSelf);
    EXPECT_EQ(mem().u16(kSelf + 0x4E), 0);
    run(v::emitter_wait_effects, kSelf);
    auto& destroy = fake(gv::object_destroy);
    run(v::emitter_destroy, kSelf);
    EXPECT_EQ(installed(), (std::vector<uint32_t>{v::emitter_wait_effects, v::emitter_destroy}));
    EXPECT_EQ(destroy.calls().at(0).a[0], kSelf);
}

TEST_F(EffectEmitters, TheWaitComparesTheCountersUnsigned) {
    struct Case {
        uint16_t ended, spawned;
        bool done;
    };
    // 0x8001 holds the end request bit and a count of 1. Unsigned it is 32769, not below 4, so the
    // wait ends. Read as signed it would be negative and the wait would go on.
    for (const Case c : {Case{3, 4, false}, Case{4, 4, true}, Case{0x8001, 4, true}, Case{5, 4, true}}) {
        // A new fake for each case, so that its call count starts from zero.
        states = &fake(gv::object_set_state);
        mem().u16(kSelf + 0x4C, c.ended).u16(kSelf + 0x4E, c.spawned);
        run(v::emitter_wait_effects, kSelf);
        EXPECT_EQ(states->count(), c.done ? 1u : 0u) << c.ended << "/" << c.spawned;
    }
}

TEST_F(EffectEmitters, TheDustEmitterPuffsUntilMoreThanFive) {
    mem().u32(kParent + 0x100, kRootPart).u32(kRootPart + 0x2C, kRootState);
    mem().f32(kRootState + 4, 7.0f).f32(kRootState + 8, 8.0f).f32(kRootState + 12, 9.0f);
    // Leftover values that the spawn has to overwrite. +0x7B is the running total of puffs and
    // must start at 0.
    mem().u8(kSelf + 0x78, 9).u8(kSelf + 0x7A, 9).u8(kSelf + 0x7B, 9);
    EXPECT_EQ(run(v::dust_emitter_spawn, kParent, kParent + 0x100), kSelf);
    EXPECT_EQ(creates->calls()[0].a[1], 0x801E0D10u);
    EXPECT_EQ(mem().u32(kSelf + 0x6C), b(7.0f));
    EXPECT_EQ(mem().u32(kSelf + 0x74), b(9.0f));
    EXPECT_EQ(mem().u8(kSelf + 0x78), 1);
    EXPECT_EQ(mem().u8(kSelf + 0x7A), 0);
    EXPECT_EQ(mem().u8(kSelf + 0x7B), 0);
    // A draw plus one is the frame's number of puffs. The total goes 3, 4, 6 and passes five in
    // the third frame.
    fake(gv::random_number).returns({2, 0, 1});  // 3, 1, 2 puffs
    for (int frame = 0; frame < 3; ++frame) run(v::dust_emitter_step, kSelf);
    // Each frame spawns two effects, so the even entries are type 20 with the drawn count in
    // argument 13. The type 21 effect beside it is not part of the total: 3 + 1 + 2 is already the
    // 6 checked below.
    ASSERT_EQ(spawned.size(), 6u);
    const std::vector<uint32_t> first = {kSelf, 20, b(7.0f), b(8.0f), b(9.0f), 255, 255, 255, 255, 64, 64, 64, 0,
                                         3, 24, b(1.25f), 1};
    EXPECT_EQ(spawned[0], first);
    EXPECT_EQ(spawned[1][1], 21u);
    EXPECT_EQ(spawned[1][13], 1u);
    EXPECT_EQ(spawned[1][15], b(2.5f));
    EXPECT_EQ(spawned[2][13], 1u);
    EXPECT_EQ(spawned[4][13], 2u);
    EXPECT_EQ(mem().u8(kSelf + 0x7B), 6);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::emitter_wait_effects}) << "after the third frame only";
}

// Exactly five puffs is not "more than five": the emitter puffs on.
TEST_F(EffectEmitters, FivePuffsKeepTheDustEmitterPuffing) {
    // No spawn runs in this test, so the total is cleared by hand.
    mem().u8(kSelf + 0x7B, 0);
    auto& random = fake(gv::random_number).returns({2, 1, 0});  // 3, 2, then 1 puff
    run(v::dust_emitter_step, kSelf);
    run(v::dust_emitter_step, kSelf);
    EXPECT_EQ(mem().u8(kSelf + 0x7B), 5);
    EXPECT_TRUE(installed().empty()) << "five: still puffing";
    run(v::dust_emitter_step, kSelf);
    EXPECT_EQ(mem().u8(kSelf + 0x7B), 6);
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::emitter_wait_effects});
    ASSERT_EQ(random.count(), 3u);
    for (const auto& c : random.calls()) EXPECT_EQ(c.a[0], 3u) << "one to three puffs";
    ASSERT_EQ(spawned.size(), 6u);
    EXPECT_EQ(spawned[2][13], 2u);
    EXPECT_EQ(spawned[4][13], 1u);
}

TEST_F(EffectEmitters, TheDustPuffPuffsAtItsParentsRoot) {
    EXPECT_EQ(run(v::dust_puff_spawn, kParent), kSelf);
    EXPECT_EQ(creates->calls()[0].a[1], 0x801E0D24u);
    // Linked only after the spawn, because the puff looks up its parent's root when it steps. The
    // dust emitter instead copies the position as it is spawned. The parent link at +0x0C is
    // written by hand since object creation is faked.
    mem().u32(kSelf + 0x0C, kParent).u32(kParent + 0x24, kRootPart).u32(kRootPart + 0x2C, kRootState);
    mem().f32(kRootState + 4, -1.0f).f32(kRootState + 8, 0.5f).f32(kRootState + 12, 4.0f);
    fake(gv::random_number).returns({1});
    run(v::dust_puff_step, kSelf);
    const std::vector<uint32_t> puff = {kSelf, 22, b(-1.0f), b(0.5f), b(4.0f), 255, 255, 255, 255, 64, 64, 64, 0,
                                        2, 24, b(3.5f), 1};
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], puff);
    // One step is enough here: the puff keeps no running total and goes straight to the wait.
    EXPECT_EQ(installed(), std::vector<uint32_t>{v::emitter_wait_effects});
}

}  // namespace effect_emitters_test
