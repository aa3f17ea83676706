// The props' model builders: the 38 one-part rows against their table (kind,
// entry, scale slot), the hidden model and the empty pool; the three
// multi-part models with their side parts, column shapes and activated forms.
#include <cmath>

#include "tests/game/field/prop_fixture.h"

namespace prop_models_test {

namespace fp = game::field_prop;
namespace fv = game::field::vram;

// Runs the props' model builders one at a time and checks the parts they make. A test places a
// prop with make_prop, calls a builder through build, then reads three things: the recorded
// animation calls, the state record of each part, and the prop's own column shape, flag word and
// activation. The animation calls are recorded rather than carried out, so kind and entry are
// judged from the arguments. The one-part builders are reached by address, a fixed stride apart.
// parts_left limits how many parts the pool still gives, and so drives the failure cases.
constexpr uint32_t kFirstBuilder = 0x801FF9C0, kBuilderSize = 0xF0, kFirstScale = 0x8021955C;
constexpr uint32_t kEnvColour = game::gs::at(game::gs::environment_colour);
constexpr uint32_t kSideRaise = 0x80219608;

// The builders' table: kind and animation entry of builder k (the scale slot
// follows k).
struct Row {
    uint16_t kind, entry;
};
// The row's position is the builder number k, so order matters: k also selects the code address
// and the scale slot. Row 13 is kind 530, entry 2, with its builder at 0x801FF9C0 + 13 * 0xF0 =
// 0x802005F0 and its scale at 0x8021955C + 4 * 13 = 0x80219590. Entries may skip numbers, and
// kinds 532 and 533 alternate from row 19 to row 28, so no row can be worked out from its
// neighbours.
constexpr Row kRows[] = {
    {527, 0}, {527, 1}, {527, 2}, {527, 3}, {528, 0}, {528, 1}, {528, 2}, {528, 3}, {529, 0}, {529, 1},
    {529, 2}, {529, 3}, {530, 0}, {530, 2}, {530, 4}, {531, 0}, {531, 2}, {531, 4}, {531, 6}, {532, 0},
    {533, 0}, {532, 1}, {533, 1}, {532, 2}, {533, 2}, {532, 3}, {533, 3}, {532, 4}, {533, 4}, {534, 0},
    {534, 2}, {534, 4}, {535, 0}, {535, 2}, {536, 0}, {536, 1}, {536, 2}, {539, 0},
};

class PropModels : public gametest::PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        // Four different bytes, so a swapped or missing channel shows when expect_dressed compares
        // the part's colour at +0x4C.
        mem().bytes(kEnvColour, {0x11, 0x22, 0x33, 0x44});
    }
    uint32_t build(uint32_t builder, uint32_t o) { return run(builder, o, kGathered); }
    // Checks one part of a multi-part model; n is both the index of the recorded animation call
    // and the part number. The call must exist, so the tests assert the count first. Scale must be
    // exactly 1 here, unlike the one-part models with their slots, while positions get a small
    // tolerance because a part's offset may come through sine and cosine.
    void expect_dressed(uint32_t n, uint32_t kind, uint32_t entry, float x, float y, float z, uint16_t yaw) {
        const auto& call = animations->calls().at(n);
        EXPECT_EQ(call.a[1], n);
        EXPECT_EQ(call.a[2], kind) << "part " << n;
        EXPECT_EQ(call.a[3], entry) << "part " << n;
        const uint32_t s = part_state(n);
        EXPECT_EQ(mem().u32(s + 0x24), 19u | 0x400u) << "part " << n;
        EXPECT_EQ(mem().u32(s + 0x30), 0x80720000u + 19) << "the list of mode 19";
        for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(f32(s + 0x18 + 4 * i), 1.0f);
        EXPECT_NEAR(f32(s + 0x04), x, 1e-5f) << "part " << n;
        EXPECT_NEAR(f32(s + 0x08), y, 1e-5f) << "part " << n;
        EXPECT_NEAR(f32(s + 0x0C), z, 1e-5f) << "part " << n;
        EXPECT_EQ(mem().u16(s + 0x12), yaw) << "part " << n;
        EXPECT_EQ(mem().bytes(s + 0x4C, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    }
};

TEST_F(PropModels, EachOnePartRowBuildsItsKindEntryAndScale) {
    ASSERT_EQ(std::size(kRows), 38u);
    parts_left = 38;
    // All slots are filled before the first builder runs, each with its own value that a float
    // holds exactly. Builder 5 must show 1.125; reading slot 6 by mistake would give 1.25.
    for (uint32_t k = 0; k < 38; ++k) mem().f32(kFirstScale + 4 * k, 0.5f + 0.125f * static_cast<float>(k));
    for (uint32_t k = 0; k < 38; ++k) {
        const uint32_t o = make_prop(11, 0, false, 4.0f, -6.5f, 20.0f, 0x1234);
        // The call record grows through the whole loop, so each builder is measured against the
        // count just before it.
        const std::size_t made = animations->count();
        build(kFirstBuilder + kBuilderSize * k, o);
        ASSERT_EQ(animations->count(), made + 1) << k;
        const auto& a = animations->calls().back();
        EXPECT_EQ(a.a[0], o);
        EXPECT_EQ(a.a[1], 0u);
        EXPECT_EQ(a.a[2], kRows[k].kind) << "builder " << k;
        EXPECT_EQ(a.a[3], kRows[k].entry) << "builder " << k;
        const uint32_t s = part_state(0);
        EXPECT_EQ(mem().u32(s + 0x30), 0x8017AD28u);
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(f32(s + 0x18 + 4 * i), 0.5f + 0.125f * static_cast<float>(k)) << "builder " << k << "'s slot";
        EXPECT_EQ(f32(s + 0x04), 4.0f);
        // The part stands 2 above the prop: -6.5 + 2 = -4.5. x and z are taken over unchanged.
        EXPECT_EQ(f32(s + 0x08), -4.5f);
        EXPECT_EQ(f32(s + 0x0C), 20.0f);
        EXPECT_EQ(mem().u16(s + 0x12), 0x1234u);
        EXPECT_EQ(templates.back().id, mem().u32(0x80164F40)) << "the main segment's template as it stands";
        EXPECT_EQ(mem().u32(o + fp::column_shape), 0u);
    }
}

TEST_F(PropModels, AHiddenModelOrAnEmptyPoolBuildsNoOnePartModel) {
    uint32_t o = make_prop(11, 0);
    run(fv::field_prop_hide_model, o);
    EXPECT_EQ(mem().u16(o + fp::flags), fp::kModelHidden);
    build(fv::field_prop_model_builder_13, o);
    // Hidden: the builder stops before it even asks for a part. With the empty pool below, the one
    // request is made and fails.
    EXPECT_EQ(parts_made->count(), 0u);
    o = make_prop(11, 0);
    parts_left = 0;
    build(fv::field_prop_model_builder_13, o);
    EXPECT_EQ(parts_made->count(), 1u);
    EXPECT_EQ(animations->count(), 0u) << "no part: nothing dressed";
}

// Heading 0: side parts 3 out along a quarter turn either way, 3 up; active,
// both rise by the data's double and tilt.
TEST_F(PropModels, TheThreePartModelPutsItsSidePartsAQuarterTurnAside) {
    gametest::put_f64(mem(), kSideRaise, 0.1);
    for (const bool active : {false, true}) {
        // Each pass starts again at part 0 with a fresh call record, because expect_dressed counts
        // both from zero.
        next_part = 0;
        animations = &fake(game::vram::set_part_animation);
        const uint32_t o = make_prop(20, 0, true, 10.0f, 2.0f, -4.0f, 0);
        // The two values differ only in bit 3 of the entry's byte, which selects the activated
        // form.
        mem().u8(kEntry, active ? 0x0F : 0x07);
        run(fv::field_prop_hide_model, o);  // the multi-part models build all the same
        build(fv::field_prop_model_three_parts, o);
        ASSERT_EQ(animations->count(), 3u);
        expect_dressed(0, 205, 0, 10.0f, 2.0f, -4.0f, 0);
        if (!active) {
            // 2048 is a quarter turn and 6144 three quarters, the same as a quarter the other way.
            // The parts therefore lie at x = 10 + 3 and 10 - 3, both at height 2 + 3.
            expect_dressed(1, 205, 1, 13.0f, 5.0f, -4.0f, 2048);
            expect_dressed(2, 205, 1, 7.0f, 5.0f, -4.0f, 6144);
        }
        EXPECT_EQ(mem().u32(o + fp::flag_word), fp::kInColumn);
        EXPECT_EQ(mem().u32(o + fp::column_shape), entry_pointer(205, 2));
        EXPECT_EQ(mem().u8(o + fp::activation), active ? 2u : 0u);
        // The sum is made in double and rounded to float once, since the comparison below is
        // exact.
        const float raised = static_cast<float>(5.0 + 0.1);
        for (uint32_t n = 1; n <= 2; ++n) {
            EXPECT_EQ(f32(part_state(n) + 0x08), active ? raised : 5.0f);
            EXPECT_EQ(mem().u16(part_state(n) + 0x10), active ? 3640u : 0u);
        }
    }
}

TEST_F(PropModels, TheTwoPartModelsActiveFormHasItsOwnColumn) {
    for (const bool active : {false, true}) {
        next_part = 0;
        animations = &fake(game::vram::set_part_animation);
        const uint32_t o = make_prop(21, 0, true, 1.0f, 2.0f, 3.0f, 0x0100);
        mem().u8(kEntry, active ? 0x0D : 0x05);
        build(fv::field_prop_model_two_parts, o);
        ASSERT_EQ(animations->count(), 2u);
        expect_dressed(0, 205, 3, 1.0f, 2.0f, 3.0f, 0x0100);
        // Only the second part moves when active, 8 higher (2 to 10), and the column changes from
        // entry 5 to entry 6.
        expect_dressed(1, 205, 4, 1.0f, active ? 10.0f : 2.0f, 3.0f, 0x0100);
        EXPECT_EQ(mem().u32(o + fp::column_shape), entry_pointer(205, active ? 6 : 5));
        EXPECT_EQ(mem().u8(o + fp::activation), active ? 2u : 0u);
        EXPECT_EQ(mem().u32(o + fp::flag_word), fp::kInColumn);
    }
}

// Four parts of a template of priority 0x80000C00; the third 2 behind the prop
// (products and differences in double) with entry 9's address at +0x40.
TEST_F(PropModels, TheFourPartModelPutsItsThirdPartBehindWithAnExtraEntry) {
    const uint32_t o = make_prop(22, 0, true, 1.0f, 2.0f, 3.0f, 1024);
    build(fv::field_prop_model_four_parts, o);
    ASSERT_EQ(templates.size(), 4u);
    for (const auto& t : templates) EXPECT_EQ(t.priority, 0x80000C00u);
    ASSERT_EQ(animations->count(), 4u) << "one animation per part";
    run(game::vram::angle_sin, 1024);
    // Read at once: the cosine call returns in the same register.
    const double s = ctx().f0.fl;
    run(game::vram::angle_cos, 1024);
    const double c = ctx().f0.fl;
    expect_dressed(0, 206, 4, 1.0f, 2.0f, 3.0f, 1024);
    expect_dressed(1, 206, 5, 1.0f, 2.0f, 3.0f, 1024);
    // With 2048 to a quarter turn, yaw 1024 is an eighth, so sine and cosine are both about 0.7071
    // and the part lands near x = 1 - 1.4142 = -0.4142, z = 3 - 1.4142 = 1.5858.
    expect_dressed(2, 206, 6, static_cast<float>(1.0 - 2.0 * s), 2.0f, static_cast<float>(3.0 - 2.0 * c), 1024);
    expect_dressed(3, 206, 7, 1.0f, 2.0f, 3.0f, 1024);
    ASSERT_EQ(entry_addresses->count(), 1u);
    EXPECT_EQ(entry_addresses->calls()[0].a[1], part_state(2) + 0x40);
    EXPECT_EQ(entry_addresses->calls()[0].a[2], 206u);
    EXPECT_EQ(entry_addresses->calls()[0].a[3], 9u);
    EXPECT_EQ(mem().u32(o + fp::column_shape), entry_pointer(206, 8));
    EXPECT_EQ(mem().u32(o + fp::flag_word), fp::kInColumn);

    // Fewer parts than the model needs: reported, nothing dressed.
    const uint32_t p = make_prop(22, 0, true);
    // One part short of four. The animation count carries on from the first prop, so a total still
    // at 4 means no part of this one was dressed, and its column shape stays 0.
    parts_left = 3;
    build(fv::field_prop_model_four_parts, p);
    EXPECT_EQ(animations->count(), 4u);
    EXPECT_EQ(mem().u32(p + fp::column_shape), 0u);
}

}  // namespace prop_models_test
