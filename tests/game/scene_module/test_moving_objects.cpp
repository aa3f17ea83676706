// The moving objects' spawner and their two states: the free-object floor, the
// stored fields, dispatch through the two type tables, the pause bit, the
// velocity step, and a type past the tables reaching the words behind them.
#include <cmath>
#include <limits>

#include "tests/game/scene_module/moving_fixture.h"

namespace {

using namespace gametest;  // NOLINT

class MovingObjects : public MovingTest {
protected:
    static constexpr uint32_t kStart = 0x80400000, kFrame = 0x80400100;
    uint16_t flags(uint32_t o) { return mem().u16(o + 0x28); }
};

// The spawner needs 33 free objects: with 32 it makes nothing and answers 0.
TEST_F(MovingObjects, TheSpawnerLeavesThirtyTwoObjectsFree) {
    struct Case {
        uint32_t free;
        uint32_t result;
    };
    for (const Case c : {Case{33, 1}, Case{32, 0}, Case{0, 0}, Case{200, 1}}) {
        fake(game::vram::objects_free_count).returns({c.free});
        const size_t before = children(mem().u32(sm::kClass4Parent)).size();
        ctx().f12.fl = 1.0f;
        ctx().f14.fl = 2.0f;
        EXPECT_EQ(run_args(sm::vram::spawn_moving_object_class4, {0, 0, game::f32_bits(3.0f), 0, 0, 0, 5}), c.result) << c.free;
        EXPECT_EQ(children(mem().u32(sm::kClass4Parent)).size(), before + c.result) << c.free;
    }
}

// Position and velocity bit for bit (negative zero, NaN, infinity), the type's
// low byte, the per-type fields cleared; the result is 1, not the object.
TEST_F(MovingObjects, TheSpawnerStoresItsArgumentsAsGiven) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const uint32_t o = spawn(0x121, -0.0f, nan, 7.5f, inf, -1.25f, 3.0f);
    ASSERT_NE(o, 0u);
    EXPECT_EQ(mem().u8(o + 0x90), 0x21);
    EXPECT_EQ(mem().u32(o + 0x94), 0x80000000u);
    EXPECT_TRUE(std::isnan(f32(o + 0x98)));
    EXPECT_EQ(f32(o + 0x9C), 7.5f);
    EXPECT_EQ(f32(o + 0x40), inf);
    EXPECT_EQ(f32(o + 0x44), -1.25f);
    EXPECT_EQ(f32(o + 0x48), 3.0f);
    for (uint32_t at : {0x3Cu, 0xA0u, 0xA2u, 0xA4u}) EXPECT_EQ(mem().u16(o + at), 0) << at;
    EXPECT_EQ(mem().u8(o + 0x34), 4);
    EXPECT_EQ(state_of(o), sm::vram::moving_object_start);
}

// A signalling NaN in f14 arrives as its bits, not quieted.
TEST_F(MovingObjects, ANanPositionKeepsItsBits) {
    const std::vector<uint32_t> before = children(mem().u32(sm::kClass4Parent));
    ctx().f12.u32l = 0xFF800001u;
    ctx().f14.u32l = 0x7F800001u;
    ASSERT_EQ(run_args(sm::vram::spawn_moving_object_class4, {0, 0, 0x7FC00001u, 0, 0, 0, 1}), 1u);
    const std::vector<uint32_t> after = children(mem().u32(sm::kClass4Parent));
    ASSERT_EQ(after.size(), before.size() + 1);
    uint32_t o = 0;
    for (uint32_t k : after)
        if (std::find(before.begin(), before.end(), k) == before.end()) o = k;
    EXPECT_EQ(mem().u32(o + 0x94), 0xFF800001u);
    EXPECT_EQ(mem().u32(o + 0x98), 0x7F800001u);
    EXPECT_EQ(mem().u32(o + 0x9C), 0x7FC00001u);
}

// Without a class-4 parent the class refuses the object.
TEST_F(MovingObjects, TheSpawnerAnswersZeroWhenTheClassRefuses) {
    mem().u32(sm::kClass4Parent, 0);
    ctx().f12.fl = 0.0f;
    ctx().f14.fl = 0.0f;
    EXPECT_EQ(run_args(sm::vram::spawn_moving_object_class4, {0, 0, 0, 0, 0, 0, 1}), 0u);
}

// The start runs the type's start handler once and installs the run state; each
// run calls the frame handler, then adds the velocity in single precision.
TEST_F(MovingObjects, TheStatesDispatchByTypeAndMoveTheObject) {
    Fake& start = fake(kStart);
    Fake& each = fake(kFrame);
    mem().u32(sm::kStartHandlers + 4 * 7, kStart).u32(sm::kFrameHandlers + 4 * 7, kFrame);
    const uint32_t o = spawn(7, 1.0f, 2.0f, 3.0f, 0.1f, -0.5f, 0.25f);
    run(game::vram::objects_run);
    ASSERT_EQ(start.count(), 1u);
    EXPECT_EQ(start.calls()[0].a[0], o);
    EXPECT_EQ(start.calls()[0].a[1], sm::kGathered);
    EXPECT_EQ(state_of(o), sm::vram::moving_object_run);
    EXPECT_EQ(f32(o + 0x94), 1.0f);
    run(game::vram::objects_run);
    run(game::vram::objects_run);
    EXPECT_EQ(start.count(), 1u);
    EXPECT_EQ(each.count(), 2u);
    EXPECT_EQ(f32(o + 0x94), (1.0f + 0.1f) + 0.1f);
    EXPECT_EQ(f32(o + 0x98), (2.0f - 0.5f) - 0.5f);
    EXPECT_EQ(f32(o + 0x9C), 3.5f);
}

// A type whose table words are 0 just drifts; freezable while the pause bit is set.
TEST_F(MovingObjects, AnEmptyTypeDriftsAndFollowsThePauseBit) {
    const uint32_t o = spawn(3, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    run(sm::vram::moving_object_start, o, sm::kGathered);
    EXPECT_EQ(flags(o) & 1, 1);
    run(sm::vram::moving_object_run, o, sm::kGathered);
    EXPECT_EQ(flags(o) & 1, 0);
    mem().u16(sm::kPlayerState, 0x10);
    run(sm::vram::moving_object_run, o, sm::kGathered);
    EXPECT_EQ(flags(o) & 1, 1);
    mem().u16(sm::kPlayerState, 0);
    run(sm::vram::moving_object_run, o, sm::kGathered);
    EXPECT_EQ(flags(o) & 1, 0);
    EXPECT_EQ(f32(o + 0x94), 3.0f);
}

// A type from 34 up reads the module data behind the 34-word tables and calls the
// word it finds there, as the game does.
TEST_F(MovingObjects, ATypePastTheTablesCallsTheWordBehindThem) {
    Fake& behind = fake(kFrame);
    mem().u32(sm::kFrameHandlers + 4 * 40, kFrame);
    const uint32_t o = spawn(40);
    run(sm::vram::moving_object_run, o, sm::kGathered);
    EXPECT_EQ(behind.count(), 1u);
    EXPECT_EQ(behind.calls()[0].a[0], o);
}

// A frame handler that ends its object ends the frame: the position is not advanced.
TEST_F(MovingObjects, AHandlerThatEndsItsObjectEndsTheFrame) {
    fake(kFrame).does([this](uint8_t*, vuderu_context* c) { run(game::vram::object_destroy, static_cast<uint32_t>(c->r4)); });
    mem().u32(sm::kFrameHandlers + 4 * 9, kFrame);
    const uint32_t o = spawn(9, 5.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    run(game::vram::objects_run);  // start
    run(game::vram::objects_run);  // the handler ends it
    EXPECT_FALSE(alive(o));
    EXPECT_EQ(f32(o + 0x94), 5.0f);
}

}  // namespace
