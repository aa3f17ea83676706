// The holders other code places under a combatant: the hit effect, the holder
// at a model point, the impact and the holder below a model point, each with a
// pool that can give none, and the shared end.
#include "game/records/kernel_records.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "tests/game/encounter_module/module_fixture.h"

namespace {

using namespace gametest;  // NOLINT
namespace gv = game::vram;
namespace h = em::holder;

// Fixture that plants the four templates, so the creators make real child objects whose fields can
// be read back. It also plants the hit vector and the pointer chain from kRef; the points and
// sound are faked by the tests that need them.
class HolderCreatorTest : public ModuleTest {
protected:
    static constexpr uint32_t kHitEffect = 0x80387BB0, kAtPoint = 0x80387BD8, kImpact = 0x80387BEC, kBelow = 0x80387C14;
    static constexpr uint32_t kRef = 0x80313000, kRefPart = 0x80313100, kRefState = 0x80313200;
    HolderCreatorTest() {
        for (uint32_t t : {kHitEffect, kAtPoint, kImpact, kBelow}) plant_template(t, 0x80399990);
        // The float is reached through two pointers, kRef to its part and the part's +0x2C to the
        // state. spawn_holder_below_point copies it to +0x80 of the holder.
        mem().u32(kRef, kRefPart).u32(kRefPart + 0x2C, kRefState).f32(kRefState + 8, 33.5f);
        mem().f32(em::kHitVector, 0.25f).f32(em::kHitVector + 4, -1.0f).f32(em::kHitVector + 8, 2.0f);
    }
    // Takes the last child listed, or 0 when there is none. Tests that loop must destroy the
    // earlier holder, or a failed creation would go unnoticed.
    uint32_t holder_under(uint32_t combatant) {
        const auto c = children(combatant);
        return c.empty() ? 0 : c.back();
    }
    // Model point n of the part array: (n, 100 + n, -n) as floats.
    Fake& fake_points() {
        // The output address comes in the first argument and the point number in the fourth.
        // Building the coordinates from the number lets a holder's position show which point was
        // asked for.
        return fake(gv::model_point_world_position).does([](uint8_t* rdram, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r4), n = static_cast<uint32_t>(c->r7);
            vuderu::store_f32(rdram, out, static_cast<float>(n));
            vuderu::store_f32(rdram, out + 4, 100.0f + static_cast<float>(n));
            vuderu::store_f32(rdram, out + 8, -static_cast<float>(n));
            c->r2 = c->r4;
        });
    }
};

TEST_F(HolderCreatorTest, HitEffectHolderByTypeWithTheHitVectorAndTheFoesTurnValue) {
    mem().f32(kPlayerSide + 0x2F4, 7.5f).f32(kOpponentSide + 0x2F4, -4.0f);
    // Types 0 to 5 make a holder, 6 and 7 none. Only the low byte counts, so 0x105 acts as 5.
    for (uint32_t type : {0u, 5u, 6u, 7u, 0x105u}) {
        // Without this, the holder of type 5 would still be found when type 6 rightly makes none.
        for (uint32_t c : children(other())) run(gv::object_destroy, c);
        run_args(em::vram::encounter_spawn_effect, {other(), bits(1.0f), bits(2.0f), bits(3.0f), type});
        const uint32_t e = holder_under(other());
        if ((type & 0xFF) >= 6) {
            EXPECT_EQ(e, 0u) << type;
            continue;
        }
        ASSERT_NE(e, 0u) << type;
        EXPECT_EQ(mem().u8(e + h::type), type & 0xFF);
        EXPECT_EQ(mem().u32(e + h::side), kOpponentSide);
        EXPECT_EQ(f32(e + h::x), 1.0f);
        EXPECT_EQ(f32(e + h::y), 2.0f);
        EXPECT_EQ(f32(e + h::z), 3.0f);
        EXPECT_EQ(f32(e + 0x7C), 0.25f);
        EXPECT_EQ(f32(e + 0x80), -1.0f);
        EXPECT_EQ(f32(e + 0x84), 2.0f);
        EXPECT_EQ(f32(e + 0x88), 7.5f);  // the player's, the foe of the other combatant
        EXPECT_EQ(state_of(e), 0x80399990u);
    }
}

TEST_F(HolderCreatorTest, HolderAtModelPoint0x20) {
    Fake& points = fake_points();
    // The type 0x101 is stored as a byte, so 1 is expected.
    run(em::vram::spawn_holder_at_model_point, player(), kRef, 0x101);
    ASSERT_EQ(points.count(), 1u);
    EXPECT_EQ(points.calls()[0].a[1], kRef);
    EXPECT_EQ(points.calls()[0].a[2], kPlayerActor);
    EXPECT_EQ(points.calls()[0].a[3], 0x20u);
    const uint32_t e = holder_under(player());
    ASSERT_NE(e, 0u);
    EXPECT_EQ(f32(e + h::x), 32.0f);
    EXPECT_EQ(f32(e + h::y), 132.0f);
    EXPECT_EQ(f32(e + h::z), -32.0f);
    EXPECT_EQ(mem().u8(e + h::type), 1u);
}

TEST_F(HolderCreatorTest, ImpactMovesAnActorInState1Or2On) {
    // Only 1 and 2 change, both to 3; the cases around them show that the creator leaves other
    // states alone.
    const struct {
        uint8_t before, after;
    } cases[] = {{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {0xFF, 0xFF}};
    for (const auto& c : cases) {
        mem().u8(kPlayerActor + 0x9C, c.before);
        run(em::vram::spawn_impact_holder, player(), bits(-5.0f), bits(6.0f), bits(0.5f));
        EXPECT_EQ(mem().u8(kPlayerActor + 0x9C), c.after) << int(c.before);
        const uint32_t e = holder_under(player());
        ASSERT_NE(e, 0u);
        EXPECT_EQ(mem().u32(e + h::side), kPlayerSide);
        EXPECT_EQ(f32(e + h::x), -5.0f);
        EXPECT_EQ(f32(e + h::y), 6.0f);
        EXPECT_EQ(f32(e + h::z), 0.5f);
        EXPECT_EQ(mem().u8(e + h::type), 0u);
        // The four words that the hit effect fills with the vector and turn value stay 0 in an
        // impact holder.
        for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(mem().u32(e + 0x7C + 4 * k), 0u);
        run(gv::object_destroy, e);
    }
}

TEST_F(HolderCreatorTest, BelowPointByMirrorWithTheStrengthMarkAndThePartsHeight) {
    // The mirror is a two-bit field at bit 21 of +0x30, and only 3 selects point 0x1D. The mark is
    // 1 when the value is at least the signed maximum / 8, cut to a whole number: 87 / 8 gives 10,
    // so 10 passes, while 88 / 8 gives 11 and it fails. A maximum of -80 gives -10, which 0
    // already passes.
    struct Case {
        uint32_t mirror;
        int16_t max;
        uint16_t value;
        uint32_t point;
        uint8_t mark;
    } cases[] = {{0, 80, 10, 0x1C, 1}, {3, 80, 9, 0x1D, 0}, {1, 87, 10, 0x1C, 1}, {2, 88, 10, 0x1C, 0},
                 {3, -80, 0, 0x1D, 1}, {0, 7, 0, 0x1C, 1}};
    for (const Case& c : cases) {
        Fake& points = fake_points();
        Fake& sound = fake(gv::sound_play);
        mem().u32(kOpponentSide + 0x30, c.mirror << 21).u16(kOpponentSide, static_cast<uint16_t>(c.max));
        mem().u16(kOpponentSide + 0x9A, c.value);
        run(em::vram::spawn_holder_below_point, other(), kRef);
        ASSERT_EQ(sound.count(), 1u);
        EXPECT_EQ(sound.calls()[0].a[0], 0x13Au);
        ASSERT_EQ(points.count(), 1u);
        EXPECT_EQ(points.calls()[0].a[2], kOtherActor);
        EXPECT_EQ(points.calls()[0].a[3], c.point) << c.mirror;
        const uint32_t e = holder_under(other());
        ASSERT_NE(e, 0u);
        EXPECT_EQ(f32(e + h::x), static_cast<float>(c.point));
        // The faked point has y = 100 + n and the holder sits 10 lower, so point 0x1C gives 118.
        EXPECT_EQ(f32(e + h::y), 90.0f + static_cast<float>(c.point));
        EXPECT_EQ(f32(e + h::z), -static_cast<float>(c.point));
        EXPECT_EQ(mem().u32(e + h::type), 0u);
        EXPECT_EQ(mem().u8(e + 0x7C), c.mark) << c.max << " " << c.value;
        EXPECT_EQ(f32(e + 0x80), 33.5f);
        run(gv::object_destroy, e);
    }
}

// The point's y less 10.0 in double, rounded to single: MIPS goldens
// (tests/game/oracle/holder_height_oracle.c).
TEST_F(HolderCreatorTest, BelowPointRoundsTheLoweredHeightToSingle) {
    const struct {
        // Both are bit patterns of singles: 0x3F800000 is 1.0, and lowered by 10 it is -9.0,
        // 0xC1100000. In the last pair the tiny height is lost in rounding and exactly -10.0
        // remains.
        uint32_t y, lowered;
    } goldens[] = {{0x42C83333u, 0x42B43333u}, {0x3F800000u, 0xC1100000u}, {0x4B7FFFFFu, 0x4B7FFFF5u},
                   {0xC1200001u, 0xC1A00000u}, {0x33D6BF95u, 0xC1200000u}};
    fake(gv::sound_play);
    for (const auto& g : goldens) {
        // Only y is written, because it is the only coordinate this test compares.
        fake(gv::model_point_world_position).does([y = g.y](uint8_t* rdram, vuderu_context* c) {
            vuderu::store_u32(rdram, static_cast<uint32_t>(c->r4) + 4, y);
        });
        run(em::vram::spawn_holder_below_point, player(), kRef);
        const uint32_t e = holder_under(player());
        ASSERT_NE(e, 0u);
        EXPECT_EQ(mem().u32(e + h::y), g.lowered) << std::hex << g.y;
        run(gv::object_destroy, e);
    }
}

TEST_F(HolderCreatorTest, AnEmptyPoolMakesNoHolderButKeepsTheSideEffects) {
    // The faked creation returns 0 for all four creators, which must then skip filling in a
    // holder.
    Fake& create = fake(gv::object_create_child).returns({0});
    Fake& sound = fake(gv::sound_play);
    fake_points();
    // Starting from 2 shows that the impact creator moves the actor to 3 even when no holder could
    // be made.
    mem().u8(kPlayerActor + 0x9C, 2);
    run_args(em::vram::encounter_spawn_effect, {player(), 0, 0, 0, 1});
    run(em::vram::spawn_holder_at_model_point, player(), kRef, 1);
    run(em::vram::spawn_impact_holder, player(), 0, 0, 0);
    run(em::vram::spawn_holder_below_point, player(), kRef);
    ASSERT_EQ(create.count(), 4u);
    // The templates are listed in the order of the four calls above, since they are compared by
    // call index.
    const uint32_t templates[] = {kHitEffect, kAtPoint, kImpact, kBelow};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(create.calls()[i].a[0], player());
        EXPECT_EQ(create.calls()[i].a[1], templates[i]);
    }
    EXPECT_EQ(mem().u8(kPlayerActor + 0x9C), 3u);
    // The one sound is from spawn_holder_below_point, which plays it whether or not a holder is
    // made.
    EXPECT_EQ(sound.count(), 1u);
}

TEST_F(HolderCreatorTest, DestroyEndsTheHolderWithItsChildren) {
    const uint32_t e = run(gv::object_create_child, player(), object_template(5, 0x70000005, 0x10));
    // The holder gets a child of its own so that its end is tried with something still below it.
    run(gv::object_create_child, e, object_template(6, 0x70000006, 0x10));
    run(em::vram::effect_holder_destroy, e);
    EXPECT_TRUE(children(player()).empty());
}

}  // namespace
