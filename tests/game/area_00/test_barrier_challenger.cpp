// Code file 13's barrier shape (solid while flag 4 is set) and kind-81
// challenger (out of sight until flag 8, flags 9 and 10, flag 11, the
// encounter), run by the object pass in area 5.
#include "tests/game/area_00/area_00_fixture.h"

namespace barrier_challenger_test {

using namespace gametest::area_modules;  // NOLINT

// Adds to GateTest what these two objects need: their templates, the five animation references and
// fakes for the resource, animation and encounter calls. The tests steer the fakes through
// animation_ended and read back what was asked through the recorded calls and blended.
class BarrierChallenger : public GateTest {
protected:
    static constexpr uint32_t kBarrierTemplate = 0x80245E40, kChallengerTemplate = 0x80245E60;
    static constexpr uint32_t kRefs[5] = {0x80245DD4, 0x80245DE0, 0x80245DEC, 0x80245DF8, 0x80245E04};
    BarrierChallenger() {
        image_template(kBarrierTemplate, 0x42415252, a0::func_80242780_11150F0);
        image_template(kChallengerTemplate, 0x4348414C, a0::func_802428C0_1115230);
        for (uint32_t i = 0; i < 5; ++i) {
            // The ids differ only in their last digit, so the value a blend step receives tells
            // which reference was used: 0x01680100 is the first, 0x01680104 the last. The float at
            // +8 is the speed, set to 1.0.
            image_u32(kRefs[i], 0x01680100 + i);
            image_f32(kRefs[i] + 8, 1.0f);
        }
    }
    void SetUp() override {
        GateTest::SetUp();
        // Kind 128: its first file 128 and entry 9's reference.
        const uint32_t header = 0x80371000, files = 0x80371010, entries = 0x80371020;
        // The kind table holds one pointer per kind, hence 4 * 128; entry 9 lies at 4 * 9 = 0x24
        // in the entry list.
        mem().u32(0x80171CEC + 4 * 128, header).u32(header, files).u32(header + 4, entries).u16(files, 128)
            .u32(entries + 0x24, 0x00090000);
        resolves = &fake(vram::resource_resolve).returns({0x80372000});
        const uint32_t full = part_template(61, 0x46554C4C, 1, 0x8000, 0);
        // Copies the template's first 16 bytes, four words, to the fixed address 0x80164F30.
        for (uint32_t i = 0; i < 16; i += 4) mem().u32(0x80164F30 + i, mem().u32(full + i));
        // Answers 0 on the first request and 1 on the second, so the challenger has to ask again
        // before it can go on.
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        // Reads the member at each call, so a test can end the animation between two frames by
        // setting animation_ended.
        fake(vram::model_animate).does([this](uint8_t*, vuderu_context* c) { c->r2 = animation_ended ? 1 : 0; });
        blend_steps = &fake(vram::model_blend_step).does([this](uint8_t* r, vuderu_context* c) {
            // r6 carries the third argument, here the id of the reference being blended.
            blended.push_back(static_cast<uint32_t>(c->r6));
            c->r2 = 0;
            (void)r;
        });
        encounters = &fake(vram::encounter_start).returns({1});
    }
    // Follows the object's word 0x24 to its part, the part's word 0x2C to its state, and reads x
    // at +4 there.
    float x(uint32_t o) { return f32(mem().u32(mem().u32(o + 0x24) + 0x2C) + 4); }
    uint16_t blend_counter(uint32_t o) { return mem().u16(mem().u32(o + 0x5C) + 0x78); }

    bool animation_ended = false;
    std::vector<uint32_t> blended;
    Fake *resolves{}, *resources{}, *blend_steps{}, *encounters{};
};

// The count starts at 100 and drops by one a frame. After 100 frames it is 0 with the barrier
// still present; the next frame finds 0 and acts on the signal.
TEST_F(BarrierChallenger, TheBarrierFollowsFlag4EveryFrameAndIgnoresTheSignalFor101Frames) {
    const uint32_t barrier = place(kBarrierTemplate, 2, 0, 0, 0, 128);
    run(vram::main_frame);  // the set-up
    ASSERT_EQ(state(barrier), a0::func_80242840_11151B0);
    ASSERT_EQ(resolves->count(), 1u);
    EXPECT_EQ(resolves->calls()[0].a[0], 128u);
    EXPECT_EQ(resolves->calls()[0].a[1], 0x00090000u);
    EXPECT_EQ(mem().u32(barrier + 0x74), 0x80372000u);
    EXPECT_EQ(f32(mem().u32(part(barrier, 0) + 0x2C) + 0x1C), 1.0f);
    EXPECT_EQ(mem().u16(barrier + 0x90), 100u);
    mem().u8(0x801BC025, 1);  // the engaged signal from the first frame on
    for (uint32_t frame = 1; frame <= 100; ++frame) {  // with the set-up's, 101 frames
        const bool solid = frame % 3 == 0;
        // The flag changes before the frame runs, so the check below proves that the same frame
        // picks it up. Frames 3, 6 and so on up to 99 are solid; frame 100 is not, which is why
        // the word is still 0 at the end.
        run(solid ? vram::event_flag_set : vram::event_flag_clear, 4);
        run(vram::main_frame);
        ASSERT_TRUE(under(area, barrier)) << frame;
        EXPECT_EQ(mem().u32(barrier + 0x2C), solid ? 0x800u : 0u) << frame;
    }
    EXPECT_EQ(mem().u16(barrier + 0x90), 0u);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, barrier)) << "the state's 101st frame reads the count at 0 and the signal";
    EXPECT_EQ(mem().u32(barrier + 0x2C), 0u);
}

TEST_F(BarrierChallenger, TheChallengerComesIntoSightOnFlag8AndMeetsThePlayerAfterFlags9And10) {
    const uint32_t ch = place(kChallengerTemplate, 3, 100, 0, 200, 81);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);  // state, resources (0, 1), the actor, ready
    ASSERT_EQ(state(ch), a0::func_802429A8_1115318);
    EXPECT_EQ(resources->calls()[0].a[1], vram::release_kind_actor);
    EXPECT_EQ(mem().u16(ch + 0x36), 81u);
    // Places are given in tenths, so 100 is 10.0; out of sight means 800.0 lower, at -790.0.
    EXPECT_EQ(x(ch), 10.0f - 800.0f);
    EXPECT_EQ(blend_counter(ch), 1u);
    for (int i = 0; i < 5; ++i) run(vram::main_frame);
    EXPECT_EQ(state(ch), a0::func_802429A8_1115318);
    EXPECT_EQ(blended.back(), 0x01680100u);
    run(vram::event_flag_set, 8);
    run(vram::main_frame);
    ASSERT_EQ(state(ch), a0::func_80242A3C_11153AC);
    run(vram::main_frame);
    EXPECT_EQ(x(ch), 10.0f);
    run(vram::main_frame);
    // A second shift would give 810.0.
    EXPECT_EQ(x(ch), 10.0f) << "moved only while below 0.0";
    animation_ended = true;
    run(vram::main_frame);
    ASSERT_EQ(state(ch), a0::func_80242B00_1115470);
    // Put back to false so that the later wait for the encounter starts with an animation still
    // running.
    animation_ended = false;
    run(vram::event_flag_set, 10);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(ch), a0::func_80242B00_1115470) << "flag 10 alone does nothing";
    run(vram::event_flag_set, 9);
    run(vram::main_frame);
    ASSERT_EQ(state(ch), a0::func_80242BAC_111551C);
    EXPECT_EQ(frames_in(ch, a0::func_80242BAC_111551C), 129u);
    EXPECT_TRUE(flag(11));
    const std::vector<uint32_t> ids = sound_ids();
    // Counts only sound 824, so other sounds may play without failing the test.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 824u), 1);
    // Nonzero values make the later clearing of the first two visible, and 77 marks the current
    // entry so that its copy can be recognised.
    mem().u16(0x801BBC02, 5).u16(0x801BBC04, 6).u16(gs::at(0x02), 77);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(encounters->count(), 0u) << "only once the animation has ended";
    animation_ended = true;
    run(vram::main_frame);
    ASSERT_EQ(encounters->count(), 1u);
    EXPECT_EQ(encounters->calls()[0].a[0], ch);
    EXPECT_EQ(mem().u16(0x801BBC02), 0u);
    EXPECT_EQ(mem().u16(0x801BBC04), 0u);
    EXPECT_EQ(mem().u16(0x801BBF92), 77u) << "the encounter returns to the current entry";
    EXPECT_EQ(blended.back(), 0x01680104u);
}

// The flag is set before the object is placed, so its first frames already see it; no request may
// be recorded by the time it is gone.
TEST_F(BarrierChallenger, WithFlag8SetTheChallengerIsDestroyedBeforeAskingForResources) {
    run(vram::event_flag_set, 8);
    const uint32_t ch = place(kChallengerTemplate, 3, 100, 0, 200, 81);
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, ch));
    EXPECT_EQ(resources->count(), 0u);
}

}  // namespace barrier_challenger_test
