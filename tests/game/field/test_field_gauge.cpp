// The field gauge: its start (gone in scenes 10 and 11, full at a maximum of
// 0), its parts and screen slots, the shown value's approach and the arc's
// angle against the MIPS oracle (field_screens_oracle.c), the clamp, the
// encounter branch, the display flag and the loading query, the waiting entry
// state, and the number pop-up's countdown and fade.
#include <array>
#include <bit>

#include "game/vram/field.h"
#include "game/vram/state.h"
#include "tests/game/field/field_screens_fixture.h"

namespace field_gauge_test {

using namespace gametest;

// Drives the gauge and its number pop-up as real objects in emulated memory, with fakes recording
// the drawing, slot and file calls. A gauge goes from its start through set-up to the update
// state, which moves the shown value toward the current one, passes a ratio to the arc and creates
// the pop-up while the two differ. Those states share fixed addresses: the maximum and value, the
// shown value, the display flag with its latch, and the pop-up's address. Tests plant these
// between steps, so whether a write comes before or after a step matters.
constexpr uint32_t kMax = 0x8017DC40, kValue = 0x8017DC42, kShown = 0x8021B0E0, kFlag = 0x8021B0E4,
                   kLatch = 0x802170F0, kPopup = 0x802170F4, kPopupTemplate = 0x8021710C;
// During an encounter these replace kMax and kValue as the source, and the rounded shown value is
// written back to kSideShown.
constexpr uint32_t kSideMax = 0x801BC03C, kSideValue = 0x801BC03E, kSideShown = 0x801BC082, kPhase = 0x801BCC21;
constexpr uint32_t kLoading = 0x8023E3B4;

// Golden: shown value bits, ratio to a maximum of 200, shown integer, frames 1..42 from 0 toward 100.
struct Approach {
    // Kept as the bits of a float so that the comparison is exact, with no tolerance.
    uint32_t shown;
    // In units of 8192 for a full gauge, fraction dropped: 12.5 of 200 gives 512.
    int32_t ratio;
    // Rounded to the nearest whole number with a half going up: 12.5 becomes 13, 23.4375 becomes
    // 23.
    uint32_t whole;
};
// Each frame covers an eighth of the distance left: 0 + 100 / 8 = 12.5, then 12.5 + 87.5 / 8 =
// 23.4375. The value is still short of 100 in the last row, but from frame 40, at about 99.52, it
// rounds to 100.
constexpr Approach kApproach[] = {
    {0x41480000, 512, 13},  {0x41BB8000, 960, 23},  {0x42040800, 1352, 33}, {0x42258700, 1695, 41},
    {0x4242D620, 1995, 49}, {0x425C7B5C, 2257, 55}, {0x4272EBF0, 2487, 61}, {0x42834739, 2688, 66},
    {0x428BDE52, 2864, 70}, {0x42936288, 3018, 74}, {0x4299F637, 3153, 77}, {0x429FB770, 3270, 80},
    {0x42A4C082, 3374, 82}, {0x42A92872, 3464, 85}, {0x42AD0364, 3543, 87}, {0x42B062F8, 3612, 88},
    {0x42B35699, 3672, 90}, {0x42B5EBC6, 3725, 91}, {0x42B82E4D, 3772, 92}, {0x42BA2883, 3812, 93},
    {0x42BBE373, 3847, 94}, {0x42BD6705, 3878, 95}, {0x42BEBA24, 3906, 95}, {0x42BFE2E0, 3929, 96},
    {0x42C0E684, 3950, 96}, {0x42C1C9B4, 3968, 97}, {0x42C2907E, 3984, 97}, {0x42C33E6E, 3998, 98},
    {0x42C3D6A0, 4010, 98}, {0x42C45BCC, 4021, 98}, {0x42C4D052, 4030, 98}, {0x42C53648, 4038, 99},
    {0x42C58F7F, 4046, 99}, {0x42C5DD8F, 4052, 99}, {0x42C621DD, 4057, 99}, {0x42C65DA1, 4062, 99},
    {0x42C691ED, 4066, 99}, {0x42C6BFAF, 4070, 99}, {0x42C6E7B9, 4073, 99}, {0x42C70AC2, 4076, 100},
    {0x42C7296A, 4078, 100}, {0x42C7443D, 4080, 100},
};

class FieldGauge : public FieldScreensTest {
protected:
    FieldGauge() {
        scene = &fake(game::vram::scene_is_10_or_11).returns({0});
        arc = &fake(game::vram::shape_gauge_diamond);
        shade = &fake(game::vram::set_part_color_with_shade);
        colour1 = &fake(game::vram::set_part_color1);
        opens = &fake(game::vram::open_slot_object);
        closes = &fake(game::vram::close_slot_object);
        encounter = &fake(game::vram::get_encounter_flag).returns({0});
        // The part makers: a real part for the owner, gathered, v0 0 (or 1 when refused).
        const auto maker = [this](uint32_t counter_reg, uint32_t which) {
            // counter_reg counts registers from a0, so 1 finds the part counter's address in a1
            // and 2 finds it in a2; which is the number that refuse must hold to make this maker
            // fail.
            return [this, counter_reg, which](uint8_t* r, vuderu_context* c) {
                const uint32_t owner = static_cast<uint32_t>(c->r4), counter = static_cast<uint32_t>((&c->r4)[counter_reg]);
                std::array<uint32_t, 8> words{};
                // The MIPS calling convention leaves 16 bytes for the four register arguments, so
                // the fifth argument starts at sp + 0x10. The words are saved before the refusal,
                // so a refused call is recorded as well.
                for (uint32_t i = 0; i < 8; ++i) words[i] = game::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10 + 4 * i);
                stack_words.push_back(words);
                // A refusal returns 1 and leaves both the parts and the counter untouched.
                if (refuse == which) return void(c->r2 = 1);
                game::call(r, c, game::vram::part_create, owner, kScreenTemplate);
                game::store_u8(r, counter, static_cast<uint8_t>(game::load_u8(r, counter) + 1));
                // The new part has to be gathered before part(g, i) can be used to find it.
                game::call(r, c, game::vram::object_gather_parts, owner);
                // Set last, because the calls above run on the same context and may leave their
                // own result in v0.
                c->r2 = 0;
            };
        };
        kind_parts = &fake(game::vram::create_kind_part).does(maker(1, 1));
        icons = &fake(game::vram::create_kind521_image_part).does(maker(2, 2));
        mem().u16(kMax, 200).u16(kValue, 50).u8(kFlag, 0);
        mem().words(kPopupTemplate, {0x504F5055, 0x100, 0, fv::field_gauge_numbers_state, 0});
    }
    uint32_t gauge(uint32_t first = fv::field_gauge_init) {
        return run(game::vram::object_create_child, parents.area, object_template(4, 0x47415547, 0x100, 0, first));
    }
    // A gauge through its set-up, shown value s.
    uint32_t running(float s) {
        // Two steps run the start and the set-up. The shown value is planted only afterwards,
        // since the start copies the current value over it.
        const uint32_t g = gauge();
        step(g);
        step(g);
        mem().f32(kShown, s);
        return g;
    }
    float shown() { return f32(kShown); }
    Fake *scene{}, *arc{}, *shade{}, *colour1{}, *opens{}, *closes{}, *encounter{}, *kind_parts{}, *icons{};
    // 0 refuses nothing, 1 the kind parts and 2 the icon.
    uint32_t refuse = 0;
    // Both makers append here in call order: entries 0 and 2 belong to the two kind parts and
    // entry 1 to the icon.
    std::vector<std::array<uint32_t, 8>> stack_words;  // of each part maker's call
};

TEST_F(FieldGauge, StartGoesInScenes10And11AndIsFullAtAMaximumOf0) {
    scene->returns({1});
    const uint32_t g = gauge();
    step(g);
    EXPECT_FALSE(alive(g));
    // The start must leave before it touches the shared state, or a gauge that never appears would
    // still switch the display flag on.
    EXPECT_EQ(mem().u8(kFlag), 0u) << "nothing set";
    EXPECT_EQ(arc->count(), 0u);
    scene->returns({0});
    // 50 of 200 is a quarter of 8192, 2048; 1 of 3 is 2730.67, cut to 2730; a maximum of 0 counts
    // as full instead of being divided by.
    const std::tuple<uint16_t, uint16_t, uint32_t> cases[] = {{0, 50, 8192}, {200, 50, 2048}, {3, 1, 2730}};
    for (const auto& [maximum, value, ratio] : cases) {
        // The made-up pop-up address shows that the start clears a leftover one.
        mem().u16(kMax, maximum).u16(kValue, value).u32(kPopup, 0x1234);
        const uint32_t h = gauge();
        step(h);
        EXPECT_EQ(arc->calls().back().a[0], ratio) << maximum;
        EXPECT_EQ(arc->calls().back().a[1], 0u);
        EXPECT_EQ(mem().u8(kFlag), 1u);
        EXPECT_EQ(mem().u32(kPopup), 0u);
        EXPECT_EQ(shown(), static_cast<float>(value));
        EXPECT_EQ(state(h), fv::field_gauge_setup);
    }
}

TEST_F(FieldGauge, SetUpOpensTheSlotsAndMakesItsThreeParts) {
    const uint32_t g = gauge();
    step(g);
    step(g);
    ASSERT_EQ(opens->count(), 4u);
    const uint32_t ids[] = {0x100, 0x400, 0x800, 0x200};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(opens->calls()[i].a[0], ids[i]);
    EXPECT_EQ(state(g), fv::field_gauge_update);
    EXPECT_EQ(part_count(g), 3u);
    EXPECT_EQ(mem().u8(0x801BEC72), 0u);
    EXPECT_EQ(mem().u8(0x801BEC73), 1u);
    EXPECT_EQ(mem().u8(0x801BEC74), 2u);
    ASSERT_EQ(kind_parts->count(), 2u);
    const FakeCall& meter = kind_parts->calls()[0];
    EXPECT_EQ(meter.a[2], 38u);
    EXPECT_EQ(meter.a[3], 27u);
    ASSERT_EQ(stack_words.size(), 3u);
    EXPECT_EQ(stack_words[0], (std::array<uint32_t, 8>{19, 32, 32, 0, 0, 255, 521, 0}));
    EXPECT_EQ(kind_parts->calls()[1].a[2], 4u);
    EXPECT_EQ(stack_words[2], (std::array<uint32_t, 8>{19, 32, 32, 0, 0, 255, 521, 2})) << "entry 2";
    // Parts 0 and 2 carry 0x800 and 0x100, two of the slot ids opened above.
    EXPECT_EQ(mem().u16(part(g, 0) + 0x28), 0x800u);
    EXPECT_EQ(mem().u16(part(g, 2) + 0x28), 0x100u);
    ASSERT_EQ(colour1->count(), 1u);
    EXPECT_EQ(colour1->calls()[0].a[0], part(g, 0));
    EXPECT_EQ(colour1->calls()[0].a[1], 0u);
    const FakeCall& icon = icons->calls()[0];
    EXPECT_EQ(icon.a[1], 1u);
    EXPECT_EQ(icon.a[3], bits(42.0f));
    EXPECT_EQ(icon.stack[0], bits(35.0f));
    EXPECT_EQ(icon.stack[1], 11u);
    EXPECT_EQ(closes->count(), 0u);
    // A refused part ends the gauge and closes two of the slots.
    refuse = 2;
    // With the icon refused, set-up fails after the first kind part has already been made, so this
    // also covers a gauge that is only partly built.
    const uint32_t h = gauge();
    step(h);
    step(h);
    EXPECT_FALSE(alive(h));
    ASSERT_EQ(closes->count(), 2u);
    EXPECT_EQ(closes->calls()[0].a[0], 0x400u);
    EXPECT_EQ(closes->calls()[1].a[0], 0x200u);
}

TEST_F(FieldGauge, TheShownValueApproachesGeometricallyAndThePopUpFollows) {
    const uint32_t g = running(0.0f);
    mem().u16(kValue, 100);
    // Object creation is faked only now, because running() needed the real routine to make the
    // gauge.
    Fake& children = fake(game::vram::object_create_child);
    const uint32_t popup = 0x80305000;
    children.returns({popup});
    const size_t before = arc->count();
    for (size_t f = 0; f < std::size(kApproach); ++f) {
        SCOPED_TRACE(f + 1);
        // 7 is a marker: if it survives the step, the gauge left the pop-up's countdown alone.
        // That happens from frame 40, when the rounded value reaches 100; before that the
        // countdown is put back to 50.
        mem().u8(popup + 0x90, 7);
        step(g);
        EXPECT_EQ(mem().u32(kShown), kApproach[f].shown);
        EXPECT_EQ(static_cast<int32_t>(arc->calls().back().a[0]), kApproach[f].ratio);
        EXPECT_EQ(static_cast<int32_t>(shade->calls().back().a[0]), kApproach[f].ratio);
        EXPECT_EQ(shade->calls().back().a[1], part(g, 1)) << "the icon";
        EXPECT_EQ(mem().u8(popup + 0x90), kApproach[f].whole == 100 ? 7u : 50u) << "refreshed while moving";
    }
    EXPECT_EQ(arc->count() - before, std::size(kApproach));
    // The address kept in kPopup stops the later frames from creating another.
    ASSERT_EQ(children.count(), 1u) << "one pop-up while it lives";
    EXPECT_EQ(children.calls()[0].a[0], g);
    EXPECT_EQ(children.calls()[0].a[1], kPopupTemplate);
    EXPECT_EQ(mem().u32(kPopup), popup);
}

TEST_F(FieldGauge, AValueAboveTheMaximumIsPulledDown) {
    // The shown value starts at the maximum, so it matches the value once that has been cut to
    // 200. Comparing before the cut would see 200 against 300 and create a pop-up.
    const uint32_t g = running(200.0f);
    mem().u16(kValue, 300);
    step(g);
    EXPECT_EQ(mem().u16(kValue), 200u);
    EXPECT_EQ(mem().u32(kPopup), 0u) << "shown and value agree";
}

TEST_F(FieldGauge, DuringAnEncounterItFollowsTheSideRecordWithoutAPopUp) {
    const uint32_t g = running(0.0f);
    encounter->returns({1});
    mem().u16(kSideMax, 400).u16(kSideValue, 100).u16(kSideShown, 0xEEEE).u8(kPhase, 0);
    const size_t arcs = arc->count();
    step(g);
    EXPECT_EQ(arc->count(), arcs) << "phase 0: nothing";
    EXPECT_EQ(shown(), 0.0f);
    // The field's own value of 10 is a decoy: following it would show 1.25, while the side
    // record's 100 gives 12.5.
    mem().u8(kPhase, 1).u16(kValue, 10);
    step(g);
    EXPECT_EQ(shown(), 12.5f);
    // The side maximum applies too: 12.5 of 400 is 1/32 of 8192, or 256.
    EXPECT_EQ(arc->calls().back().a[0], 256u);
    EXPECT_EQ(mem().u16(kSideShown), 13u) << "12.5 shows as 13";
    EXPECT_EQ(mem().u32(kPopup), 0u);
    mem().u16(kSideMax, 0);
    step(g);
    EXPECT_EQ(arc->calls().back().a[0], 8192u) << "a maximum of 0 is kept finite: full";
}

TEST_F(FieldGauge, PartsShowOnlyWithTheFlagAndTheLoadingQuery) {
    const uint32_t g = running(50.0f);
    const auto visible = [&] { return mem().u8(part(g, 0) + 0x22) + mem().u8(part(g, 2) + 0x22); };
    struct Case {
        uint8_t flag, loading;
        int visible;
        // The rows run in order on one gauge. Flag and loading byte must both be 1 to show the
        // parts, losing either hides them and clears the latch, and the last row leaves them shown
        // for the check that follows.
        uint8_t latch;
    } cases[] = {{0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 2, 1}, {0, 0, 0, 0}, {1, 1, 2, 1}};
    for (const Case& c : cases) {
        mem().u8(kFlag, c.flag).u8(kLoading, c.loading);
        step(g);
        EXPECT_EQ(visible(), c.visible) << int(c.flag) << int(c.loading);
        EXPECT_EQ(mem().u8(kLatch), c.latch);
    }
    // Latched: not shown again (a part hidden by someone else stays hidden).
    mem().u8(part(g, 2) + 0x22, 0);
    // Visibility is written when the latch changes, not on each frame, so the part hidden by hand
    // stays hidden and only one of the two counts.
    step(g);
    EXPECT_EQ(visible(), 1);
    run(fv::field_display_flag_clear);
    EXPECT_EQ(mem().u8(kFlag), 0u);
    run(fv::field_display_flag_set);
    EXPECT_EQ(mem().u8(kFlag), 1u);
}

TEST_F(FieldGauge, TheWaitingEntryWaitsForTheFlagThenFile270) {
    Fake& file = fake(game::vram::request_resource_file).returns({0});
    const uint32_t g = gauge(fv::field_gauge_wait_flag);
    // This entry skips the set-up, so the test supplies a part, hidden at first, to see it shown
    // at the end.
    run(game::vram::part_create, g, kScreenTemplate);
    mem().u8(part(g, 0) + 0x22, 0);
    step(g);
    EXPECT_EQ(file.count(), 0u) << "no flag yet";
    mem().u8(kFlag, 1);
    step(g);
    EXPECT_EQ(mem().u8(g + 0x91), 1u);
    ASSERT_EQ(file.count(), 1u);
    EXPECT_EQ(file.calls()[0].a[0], g);
    EXPECT_EQ(file.calls()[0].a[1], 270u);
    EXPECT_EQ(file.calls()[0].a[2], 0u);
    EXPECT_EQ(state(g), fv::field_gauge_wait_flag);
    // Clearing the flag here shows that the wait does not go back to it: once +0x91 is set, only
    // the file holds the gauge up.
    mem().u8(kFlag, 0);
    file.returns({1});
    step(g);
    EXPECT_EQ(state(g), fv::field_gauge_update) << "the flag was kept in +0x91";
    EXPECT_EQ(mem().u8(part(g, 0) + 0x22), 1u);
}

TEST_F(FieldGauge, ThePopUpCountsDownOnceTheValuesAgreeFadesAndGoes) {
    Fake& shows = fake(game::vram::show_number_in_parts);
    Fake& numbers = fake(game::vram::create_number_display).does([](uint8_t* r, vuderu_context* c) {
        const uint32_t owner = static_cast<uint32_t>(c->r4);
        for (int i = 0; i < 4; ++i) game::call(r, c, game::vram::part_create, owner, kScreenTemplate);
    });
    mem().u16(kValue, 120).f32(kShown, 119.6f).u16(kMax, 300);
    // The start copies 120 into the shown value, and running() then puts 119.6 back. That rounds
    // to 120, so the values agree and the countdown is free to run.
    const uint32_t g = running(119.6f);
    const uint32_t popup = run(game::vram::object_create_child, g, kPopupTemplate);
    mem().u32(kPopup, popup).u8(popup + 0x90, 44);
    step(popup);
    ASSERT_EQ(numbers.count(), 2u);
    EXPECT_EQ(numbers.calls()[0].a[2], 120u);
    EXPECT_EQ(numbers.calls()[0].a[3], 85u);
    EXPECT_EQ(numbers.calls()[1].a[2], 300u);
    EXPECT_EQ(numbers.calls()[1].a[3], 124u);
    EXPECT_EQ(kind_parts->calls().back().a[3], 94u) << "the separator";
    // One separator and two numbers of four parts each. The numbers are shown from parts 1 and 5,
    // which leaves part 0 to the separator.
    EXPECT_EQ(part_count(popup), 9u);
    ASSERT_EQ(shows.count(), 2u);
    EXPECT_EQ(shows.calls()[0].a[1], 1u);
    EXPECT_EQ(shows.calls()[0].a[2], 120u) << "119.6 shows as 120";
    EXPECT_EQ(shows.calls()[1].a[1], 5u);
    EXPECT_EQ(shows.calls()[1].a[2], 300u);
    EXPECT_EQ(mem().u8(popup + 0x90), 43u);
    EXPECT_EQ(mem().u8(compact(popup, 8) + 0x0B), 255u) << "above 40: opaque";
    // 43 .. 1: opaque to 41, left alone from 40 to 15, fading by 20 below.
    mem().u8(compact(popup, 3) + 0x0B, 100);
    // Entry i belongs to count 42 - i, because the first step in the loop takes 43 down to 42.
    std::vector<int> alpha;
    for (int f = 0; f < 100 && alive(popup); ++f) {
        // Hidden again before each step, so the checks prove that the pop-up shows its parts on
        // every frame it lives.
        mem().u8(part(popup, 4) + 0x22, 0).u8(part(popup, 2) + 0x22, 0);
        step(popup);
        if (alive(popup)) {
            EXPECT_EQ(mem().u8(part(popup, 4) + 0x22), 1u);
            EXPECT_EQ(mem().u8(part(popup, 2) + 0x22), 1u);
            alpha.push_back(mem().u8(compact(popup, 3) + 0x0B));
        }
    }
    ASSERT_EQ(alpha.size(), 42u) << "gone when the count reaches 0";
    EXPECT_EQ(alpha[0], 255) << "42";
    EXPECT_EQ(alpha[1], 255) << "41";
    EXPECT_EQ(alpha[2], 255) << "40: left alone";
    EXPECT_EQ(alpha[27], 255) << "15";
    EXPECT_EQ(alpha[28], 235) << "14";
    // From count 14 down to 3, twelve steps of 20 bring 255 to 15; the next would pass below 0 and
    // stops there instead of wrapping.
    EXPECT_EQ(alpha[40], 0) << "2";
    // The pop-up clears its own address when it goes; a stale one would keep the gauge from making
    // the next.
    EXPECT_EQ(mem().u32(kPopup), 0u);
}

}  // namespace field_gauge_test
