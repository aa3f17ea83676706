// The actor's shadow: its set-up from the actor's size, and each frame its
// size easing, the ray under the box centre, the scale with height, the tilt
// to the surface and the alpha during encounters.
#include <bit>

#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/collision.h"
#include "game/vram/kernel.h"
#include "game/vram/state.h"
#include "tests/game/field_effects/field_effects_fixture.h"

namespace actor_shadow_test {

namespace v = game::field_effects::vram;
namespace gv = game::vram;
using gametest::FieldHit;

constexpr uint32_t kShadow = 0x80320000, kActor = 0x80321000, kSlot = 0x80321200;
constexpr uint32_t kActorRoot = 0x80322000, kActorRecord = 0x80322100, kPart1 = 0x80322400, kPart1Record = 0x80322500;
constexpr uint32_t kShadowPart = 0x80323000, kCompact = 0x80323100, kTable = 0x80324000;  // the part and its compact record

// Plants a shadow object, its actor and a part table with the shadow's part first. A step moves
// the width and depth at 0xA0 and 0xA4 toward targets made from the actor's box, casts one ray
// down from the box centre and writes the result to the compact record.
class ActorShadow : public gametest::FieldEffectsTest {
protected:
    ActorShadow() {
        mem().u32(kShadow + 0x0C, kActor).u32(kActor + 0x24, kActorRoot).u8(kActor + 0x63, 1).u32(kActor + 0x5C, kSlot);
        mem().u32(kActorRoot + 0x2C, kActorRecord).u8(kActorRoot + 0x22, 1);
        mem().f32(kActorRecord + 4, 2.0f).f32(kActorRecord + 8, 20.0f).f32(kActorRecord + 12, 3.0f);
        // Both sides of this box are 9 long, and 9 / 4.5 = 2, so the sizes of 2 planted below are
        // already at their targets and a plain step leaves them alone.
        box(4.5f, -4.5f, 9.0f, 0.0f);
        mem().u32(kTable, kShadowPart).u32(kTable + 4, kPart1).u32(kPart1 + 0x2C, kPart1Record);
        // The shadow's part reaches its compact record through 0x30, while the actor's parts reach
        // theirs through 0x2C.
        mem().u32(kShadowPart + 0x30, kCompact).u8(kShadowPart + 0x22, 1);
        mem().f32(kShadow + 0x90, -0.25f).f32(kShadow + 0xA0, 2.0f).f32(kShadow + 0xA4, 2.0f);
        gametest::put_f64(mem(), 0x801E3718, 7.9);
        gametest::put_f64(mem(), 0x801E3720, 1.1);
        encounter = &fake(gv::get_encounter_flag).returns({0});
        fake(gv::object_gather_parts);
        // Fixed angles replace the real conversion, so the tests see only what the step makes of
        // them.
        euler = &fake(gv::orientation_to_euler).does([](uint8_t* rdram, vuderu_context* c) {
            const uint32_t b = static_cast<uint32_t>(c->r4);
            game::store_u16(rdram, b, 100);
            game::store_u16(rdram, b + 2, 200);
            game::store_u16(rdram, b + 4, 300);
        });
        floor_at(0.3f);
    }
    // u and v are the box's horizontal axes in the actor's frame. The maxima lie at 0xB0 and 0xB8
    // and the minima at 0xBC and 0xC4, an order unlike that of the parameters.
    void box(float max_u, float min_u, float max_v, float min_v) {
        mem().f32(kSlot + 0xB0, max_u).f32(kSlot + 0xBC, min_u).f32(kSlot + 0xB8, max_v).f32(kSlot + 0xC4, min_v);
    }
    // The ground under the shadow's ray, or none.
    void floor_at(float height, bool hit = true) {
        // The normal has length 2, so a step that passed it on without normalizing it would be
        // noticed. The values are copied because the script is used after this call returns.
        script_segments(gv::segment_hit_test, [=](const gametest::FieldSegment&) {
            FieldHit h;
            h.hit = hit;
            h.normal = {0.0f, 2.0f, 0.0f};
            h.resolved = {0.0f, height, 0.0f};
            return h;
        });
    }
    void step() { run(v::actor_shadow_step, kShadow, kTable); }
    float f(uint32_t a) { return game::load_f32(rdram(), a); }
    gametest::Fake *encounter, *euler;
};

TEST_F(ActorShadow, TheInitWaitsForItsActor) {
    auto& state = fake(gv::object_set_state);
    // A clear byte at 0x63 or a null root part is each enough to keep the init from changing
    // state, so it can be run again until both are present.
    mem().u8(kActor + 0x63, 0);
    run(v::actor_shadow_init, kShadow, kTable);
    mem().u8(kActor + 0x63, 1).u32(kActor + 0x24, 0);
    run(v::actor_shadow_init, kShadow, kTable);
    EXPECT_EQ(state.count(), 0u);
    mem().u32(kActor + 0x24, kActorRoot);
    run(v::actor_shadow_init, kShadow, kTable);
    ASSERT_EQ(state.count(), 1u);
    EXPECT_EQ(state.calls()[0].a[1], v::actor_shadow_setup);
}

TEST_F(ActorShadow, TheSetUpStylesThePartOrEndsTheObject) {
    // A creation that returns 0 must end the object without a new state, since the step would
    // otherwise work on a part that does not exist.
    auto& create = fake(gv::part_create).returns({0});
    auto& destroy = fake(gv::object_destroy);
    auto& state = fake(gv::object_set_state);
    run(v::actor_shadow_setup, kShadow, kTable);
    EXPECT_EQ(destroy.count(), 1u);
    EXPECT_EQ(state.count(), 0u);
    create.returns({kShadowPart});
    auto& priority = fake(gv::part_set_priority);
    // The depth's 3.0 is the sum of the floats at 0x6C and 0x70, 1 + 2; times 4 it makes 12 and
    // meets the cap.
    mem().f32(0x801E3704, 0.125f).f32(kSlot + 0x68, 3.0f).f32(kSlot + 0x6C, 1.0f).f32(kSlot + 0x70, 2.0f);
    gametest::put_f64(mem(), 0x801E3708, 0.5);
    gametest::put_f64(mem(), 0x801E3710, 4.0);
    // Nonzero leftovers show that the set-up writes position and colour itself and does not count
    // on a cleared record.
    mem().u32(kCompact + 0x48, 0xFFFFFFFF).f32(kCompact + 4, 1.0f).f32(kCompact + 8, 1.0f).f32(kCompact + 12, 1.0f);
    run(v::actor_shadow_setup, kShadow, kTable);
    EXPECT_EQ(f(kCompact + 4), 0.0f);
    EXPECT_EQ(f(kCompact + 8), 0.0f);
    EXPECT_EQ(f(kCompact + 12), 0.0f) << "the part at the origin";
    // Call 0 was the failed attempt, recorded by the same fake.
    EXPECT_EQ(create.calls()[1].a[1], 0x801E14B4u);
    EXPECT_EQ(mem().u16(kCompact + 0x2C), 0xE0);
    // Alpha is the lowest byte of the colour word, at 0x4B, which the later tests read by itself.
    EXPECT_EQ(mem().u32(kCompact + 0x48), 192u) << "black, alpha 192";
    EXPECT_EQ(f(kCompact + 0x20), 0.125f);
    EXPECT_EQ(mem().u32(kCompact + 0x24), 0x100u);
    EXPECT_EQ(mem().u32(kCompact + 0x30), 0x801E14C8u);
    EXPECT_EQ(priority.calls().at(0).a[1], 0x80000A00u);
    EXPECT_EQ(f(kShadow + 0x90), -0.25f);
    EXPECT_EQ(f(kShadow + 0xA0), 3.0f) << "0.5 x 3.0 x 2";
    EXPECT_EQ(f(kShadow + 0xA4), 3.0f) << "4.0 x 3.0 capped at the width";
    EXPECT_EQ(state.calls().at(0).a[1], v::actor_shadow_step);
    mem().u8(kActorRoot + 0x22, 0);  // hidden: the size from the box
    run(v::actor_shadow_setup, kShadow, kTable);
    EXPECT_EQ(mem().u8(kShadowPart + 0x22), 0);
    EXPECT_EQ(f(kShadow + 0xA0), 2.0f);
    EXPECT_EQ(f(kShadow + 0xA4), 2.0f);
}

TEST_F(ActorShadow, ItLiesOnTheGroundUnderTheBoxCentreScaledAndTilted) {
    step();
    ASSERT_EQ(segments.size(), 1u);
    // With heading 0, v runs along z, so z is 3 + 4.5. The ray starts 2 above the root's height of
    // 20 and ends 40 below it.
    EXPECT_EQ(segments[0].from, (gametest::FieldPoint{2.0f, 22.0f, 7.5f})) << "the box centre, v 4.5 ahead";
    EXPECT_EQ(segments[0].to[1], -20.0f) << "reach 40 for another actor";
    // tests/game/oracle/shadow_oracle.c
    EXPECT_EQ(mem().u32(kCompact + 0x18), 0x3C4DF561u);
    // The ground at 0.3 is 19.7 below the root, and both sizes are 2, so each scale is 2 / (100 +
    // 3 x 19.7) = 2 / 159.1, about 0.01257.
    EXPECT_EQ(mem().u32(kCompact + 0x1C), 0x3C4DF561u);
    // The ground height 0.3 plus the -0.25 at shadow + 0x90 gives 0.05.
    EXPECT_EQ(mem().u32(kCompact + 0x08), 0x3D4CCCD0u);
    EXPECT_EQ(f(kCompact + 0x04), 2.0f);
    EXPECT_EQ(f(kCompact + 0x0C), 7.5f);
    EXPECT_EQ(mem().u16(kCompact + 0x10), 963);
    EXPECT_EQ(mem().u16(kCompact + 0x12), 1436);
    EXPECT_EQ(mem().u16(kCompact + 0x14), 2154);
    const uint32_t normal = euler->calls()[0].a[1];
    EXPECT_EQ(f(normal + 4), 1.0f) << "the surface vector normalized";
    EXPECT_EQ(mem().u8(kCompact + 0x4B), 192);
    // 0xFC00 is -1024 where a full turn is 8192; divided by 8 that is -128, or 0xFF80 in 16 bits.
    mem().u16(kActorRecord + 0x12, 0xFC00);
    step();
    EXPECT_EQ(euler->calls()[1].a[3], 0xFF80u) << "the heading in 1024 units";
}

// The box's sums in double precision, stored as floats: a box whose sums round
// differently in single precision (tests/game/oracle/shadow_oracle.c).
TEST_F(ActorShadow, TheBoxSumsAreMadeInDoublePrecision) {
    // The size targets are (12.3456 + 7.8912) / 4.5 = 4.497 and (77.77 - 12.3456) / 4.5 = 14.539.
    box(12.3456f, -7.8912f, 77.77f, 12.3456f);
    mem().f32(kActorRecord + 4, 103.7f).f32(kActorRecord + 12, -56.3f).u16(kActorRecord + 0x12, 410);
    // The sine table is indexed by the heading: entry 410 is the sine of about 18 degrees, and
    // entry 2048 - 410, the rest of a quarter turn, supplies the cosine.
    mem().f32(0x80044930 + 4 * 410, 0.309017f).f32(0x80044930 + 4 * (2048 - 410), 0.9510565f);
    // Both sizes reach their targets in one step, so the words compared below are the targets
    // themselves, with no trace of the easing.
    mem().f32(kShadow + 0xA0, 4.0f).f32(kShadow + 0xA4, 14.0f);  // within a step of the targets
    step();
    EXPECT_EQ(mem().u32(kShadow + 0xA0), 0x408FE7F8u) << "W; single precision gives 0x408FE7F9";
    EXPECT_EQ(mem().u32(kShadow + 0xA4), 0x41689EBDu) << "D; single precision gives 0x41689EBC";
    ASSERT_EQ(segments.size(), 1u);
    // The centre, u 2.227 and v 45.058, is turned by the heading: 103.7 + 2.227 x 0.951 + 45.058 x
    // 0.309 = 119.74.
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[0].from[0]), 0x42EF7BCFu) << "px; single precision gives 0x42EF7BD0";
    EXPECT_EQ(std::bit_cast<uint32_t>(segments[0].from[2]), 0xC1622BF2u) << "pz; single precision gives 0xC1622BF4";
    EXPECT_EQ(mem().u32(kCompact + 0x04), 0x42EF7BCFu);
    EXPECT_EQ(mem().u32(kCompact + 0x0C), 0xC1622BF2u);

    fake(gv::part_create).returns({kShadowPart});
    fake(gv::part_set_priority);
    fake(gv::object_set_state);
    // The depth comes out below the width of 10, so the cap does not hide its rounding.
    mem().f32(kSlot + 0x68, 10.0f).f32(kSlot + 0x6C, -0.013f).f32(kSlot + 0x70, 12.3456f);
    gametest::put_f64(mem(), 0x801E3708, 0.5);
    gametest::put_f64(mem(), 0x801E3710, 0.3);
    run(v::actor_shadow_setup, kShadow, kTable);
    EXPECT_EQ(f(kShadow + 0xA0), 10.0f);
    EXPECT_EQ(mem().u32(kShadow + 0xA4), 0x406CC932u) << "0.3 x (12.3456 - 0.013); single precision gives 0x406CC933";
    mem().u8(kActorRoot + 0x22, 0);  // hidden: the start size from the box
    run(v::actor_shadow_setup, kShadow, kTable);
    // The set-up must reach the same words as the step did above, since both derive the size from
    // this box.
    EXPECT_EQ(mem().u32(kShadow + 0xA0), 0x408FE7F8u);
    EXPECT_EQ(mem().u32(kShadow + 0xA4), 0x41689EBDu);
}

TEST_F(ActorShadow, HeightDecidesScaleAndVisibility) {
    struct Case {
        float ground;
        bool hit;
        float divisor;  // 0: hidden
    };
    // The divisor is 100 + 3 x the root's height above the ground: 20 gives 160 and 0 gives 100.
    // Ground 0.3 above the root still counts as height 0, while 0.6 above it hides the shadow, as
    // does a ray without a hit.
    const Case cases[] = {{0.0f, true, 160.0f}, {20.0f, true, 100.0f}, {20.3f, true, 100.0f},
                          {20.6f, true, 0.0f},  {-21.0f, false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground);
        mem().u8(kShadowPart + 0x22, 1);
        floor_at(c.ground, c.hit);
        step();
        EXPECT_EQ(mem().u8(kShadowPart + 0x22), c.divisor != 0.0f ? 1 : 0);
        if (c.divisor != 0.0f) {
            EXPECT_FLOAT_EQ(f(kCompact + 0x18), 2.0f / c.divisor);
        }
        if (!c.hit) {
            // Without a surface to tilt to, the angles are fixed: three quarters of a turn, 0x1800
            // of 0x2000, in the first and zero in the other two.
            EXPECT_EQ(mem().u16(kCompact + 0x10), 0x1800);
            EXPECT_EQ(mem().u16(kCompact + 0x12), 0);
            EXPECT_EQ(mem().u16(kCompact + 0x14), 0);
        }
    }
    // The player's actor reaches 100 down.
    mem().u32(gs(game::gs::player_object), kActor);
    // This ground is 90 below the root, past the 40 that another actor's ray covers.
    floor_at(-70.0f);
    step();
    // Scripting the ray again starts the recorded list afresh, so index 0 is the player's ray.
    EXPECT_EQ(segments[0].to[1], -80.0f);
    // The last case left the part hidden, so this also shows that a step turns it visible again.
    EXPECT_EQ(mem().u8(kShadowPart + 0x22), 1);
}

TEST_F(ActorShadow, TheSizeEasesByOneEighthForThePlayerAndBySteadyStepsForOthers) {
    box(15.0f, -15.0f, 9.0f, 0.0f);  // width target 6.67, depth target 2
    mem().f32(kShadow + 0xA0, 1.0f).f32(kShadow + 0xA4, 12.0f);
    step();
    EXPECT_EQ(f(kShadow + 0xA0), 2.0f) << "width up by 1.0";
    EXPECT_EQ(f(kShadow + 0xA4), 9.0f) << "depth down by 3.0";
    // From 9 the depth goes to 6, 3 and then 2; the last step is shortened so that it does not
    // pass the target.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(f(kShadow + 0xA4), 2.0f) << "the rest in the fourth frame";
    mem().u32(gs(game::gs::player_object), kActor);
    mem().f32(kShadow + 0xA0, 1.0f).f32(kShadow + 0xA4, 1.0f);
    step();
    // An eighth of the way from 1 to 6.667 gives 1.708. The quotient is rounded to float before
    // the subtraction and the product is made in double, an order that can matter to the last bit
    // of an exact comparison.
    const float w = static_cast<float>(1.0f + (static_cast<float>(30.0 / 4.5) - 1.0f) * 0.125);
    EXPECT_EQ(f(kShadow + 0xA0), w);
    // The depth target of 2 is raised to the width's; left alone it would give 1.125. The other
    // actor above kept its smaller depth.
    EXPECT_EQ(f(kShadow + 0xA4), w) << "a narrow box gives a square shadow";
    encounter->returns({1});
    mem().f32(kShadow + 0xA0, 1.0f);
    step();
    EXPECT_EQ(f(kShadow + 0xA0), 2.0f) << "during an encounter the player's shadow steps too";
}

TEST_F(ActorShadow, DuringAnEncounterItTakesTheActorsTransparency) {
    encounter->returns({1});
    mem().u8(kSlot + 0x9C, 1);
    // The shadow's own 192 is scaled by the alpha of table part 1: 192 x 128 / 255 = 96.4, stored
    // as 96.
    for (const auto& [alpha, shadow] : {std::pair{255, 192}, std::pair{128, 96}}) {
        mem().u8(kPart1Record + 0x4B, static_cast<uint8_t>(alpha));
        step();
        EXPECT_EQ(mem().u8(kCompact + 0x4B), shadow);
    }
    // The part's alpha is still 128, so the return to 192 comes from clearing this byte alone.
    mem().u8(kSlot + 0x9C, 0);
    step();
    EXPECT_EQ(mem().u8(kCompact + 0x4B), 192);
}

}  // namespace actor_shadow_test
