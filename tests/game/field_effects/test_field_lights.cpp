// The field light block and the actor close-up view: the reset's bytes, the
// ambient tints, the layer masks by part count, and the close-up's calls and
// display lists, a part count of 0 included.
#include <bit>
#include <vector>

#include "game/field_effects/animation_sequence.h"
#include "game/field_effects/field_lights.h"
#include "game/vram/collision.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace field_lights_test {

namespace v = game::field_effects::vram;
using namespace game::field_effects;

class FieldLights : public gametest::FieldEffectsTest {
protected:
    static constexpr uint32_t kActor = 0x80310000, kSlot = 0x80310200, kTable = 0x80310404, kParts = 0x80311000;
    static constexpr uint32_t kPartBytes = 0x40, kStates = 0x80312000, kStray = 0x80313000;

    // An actor with `n` parts in its own list and in the table, each with a
    // state record whose extra list is 0xEEEE; the word before the table names a
    // stray part.
    void plant_actor(uint16_t n) {
        mem().u32(kActor + kActorSlot, kSlot).u16(kSlot + kSlotPartCount, n);
        mem().u32(kActor + 0x24, n != 0 ? kParts : 0);
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t p = kParts + kPartBytes * i, st = kStates + 0x40 * i;
            mem().u32(kTable + 4 * i, p).u32(p + 0x2C, st).u32(st + kPartExtraList, 0xEEEE).u16(p + 0x28, 0x1000);
            mem().u32(p + 0x10, i + 1 < n ? p + kPartBytes : 0);
        }
        mem().u32(kTable - 4, kStray).u32(kStray + 0x2C, kStray + 0x100).u32(kStray + 0x100 + kPartExtraList, 0xEEEE);
        open = &fake(game::vram::open_slot_object);
        close = &fake(game::vram::close_slot_object);
    }
    uint32_t extra(uint32_t i) { return mem().u32(kStates + 0x40 * i + kPartExtraList); }
    std::vector<uint8_t> block() { return mem().bytes(kFieldLights, 20); }
    gametest::Fake *open = nullptr, *close = nullptr;
};

TEST_F(FieldLights, ResetWritesTheStandardBlock) {
    mem().fill(kFieldLights, 24, 0x5A);
    run(v::field_lights_reset);
    EXPECT_EQ(block(), (std::vector<uint8_t>{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0,
                                             0, 0x81, 0, 0}));
    EXPECT_EQ(mem().u32(kFieldLights + 0x14), 0x5A5A5A5Au) << "the alignment bytes are not written";
}

TEST_F(FieldLights, SettersWriteTheirFieldsAndCopies) {
    run(v::field_lights_reset);
    run(v::field_lights_set_colour, 1, 2, 0x103);
    run(v::field_lights_set_direction, 0xFF, 5, 0x80);
    EXPECT_EQ(block(), (std::vector<uint8_t>{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0, 1, 2, 3, 0, 1, 2, 3, 0,
                                             0xFF, 5, 0x80, 0}));
}

TEST_F(FieldLights, AmbientTintsBlendFromGreyAndLeaveTheLight) {
    struct Case {
        uint32_t vram, r, g, b, t;
        uint8_t out[3];
    };
    const Case cases[] = {
        {v::field_ambient_tint, 255, 0, 0, std::bit_cast<uint32_t>(0.0f), {128, 128, 128}},
        {v::field_ambient_tint, 255, 0, 0, std::bit_cast<uint32_t>(1.0f), {255, 0, 0}},
        {v::field_ambient_tint_alpha, 255, 255, 255, 128, {191, 191, 191}},
        {v::field_ambient_tint_alpha, 0, 0, 255, 255, {0, 0, 254}},  // t = 0.99609375, never 1.0
        {v::field_ambient_tint_alpha, 0, 0, 0, 0x100, {128, 128, 128}},  // only the low byte of n
    };
    for (const Case& c : cases) {
        run(v::field_lights_reset);
        run(c.vram, c.r, c.g, c.b, c.t);
        const auto b = block();
        EXPECT_EQ((std::vector<uint8_t>{b[0], b[1], b[2], b[4], b[5], b[6]}),
                  (std::vector<uint8_t>{c.out[0], c.out[1], c.out[2], c.out[0], c.out[1], c.out[2]}))
            << c.r << " " << c.g << " " << c.b << " " << c.t;
        EXPECT_EQ(b[9], 0xFF);
        EXPECT_EQ(b[17], 0x81);
    }
}

TEST_F(FieldLights, CloseupMovesTheModelToLayer64LitByTheBlockAndBack) {
    plant_actor(3);
    mem().fill(kFieldLights, 20, 0);
    run(v::actor_closeup_begin, kActor, kTable);
    ASSERT_EQ(open->count(), 1u);
    EXPECT_EQ(open->calls()[0].a[0], 64u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u16(kParts + kPartBytes * i + 0x28), 64);
    EXPECT_EQ(extra(0), kFieldLightsList);
    EXPECT_EQ(extra(1), 0u) << "cleared";
    EXPECT_EQ(extra(2), kAfterModelList);
    EXPECT_EQ(mem().u8(kFieldLights + 0x11), 0x81) << "lights reset";
    run(v::actor_closeup_end, kActor, kTable);
    ASSERT_EQ(close->count(), 1u);
    EXPECT_EQ(close->calls()[0].a[0], 64u);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(mem().u16(kParts + kPartBytes * i + 0x28), 0x1000);
    EXPECT_EQ(extra(0), 0u);
    EXPECT_EQ(extra(2), 0u);
}

TEST_F(FieldLights, EndWithoutBeginSetsTheFieldLayerAndClearsBothLists) {
    plant_actor(2);
    for (uint32_t i = 0; i < 2; ++i) mem().u16(kParts + kPartBytes * i + 0x28, 64);
    run(v::actor_closeup_end, kActor, kTable);
    for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(mem().u16(kParts + kPartBytes * i + 0x28), 0x1000);
    EXPECT_EQ(extra(0), 0u);
    EXPECT_EQ(extra(1), 0u);
}

// Part count 0: no layer is written, the view still opens and the lights reset;
// the last part is the word before the table, as the game reads it.
TEST_F(FieldLights, PartCountZeroKeepsTheLayersAndReadsTheWordBeforeTheTable) {
    plant_actor(0);
    mem().u32(kTable, kParts).u32(kParts + 0x2C, kStates).u16(kParts + 0x28, 0x1000);
    mem().fill(kFieldLights, 20, 0);
    run(v::actor_closeup_begin, kActor, kTable);
    EXPECT_EQ(open->count(), 1u);
    EXPECT_EQ(mem().u16(kParts + 0x28), 0x1000);
    EXPECT_EQ(mem().u8(kFieldLights), 0x80);
    EXPECT_EQ(mem().u32(kStray + 0x100 + kPartExtraList), kAfterModelList);
    // A word before the table that names no part is skipped.
    mem().u32(kTable - 4, 0);
    run(v::actor_closeup_end, kActor, kTable);
    EXPECT_EQ(mem().u32(kStray + 0x100 + kPartExtraList), kAfterModelList);
}

}  // namespace field_lights_test
