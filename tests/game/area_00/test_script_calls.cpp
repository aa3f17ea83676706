// Code file 13's script actor running its field script (whose call commands
// reach the module's script routines), and the sound point.
#include "tests/game/area_00/area_00_fixture.h"

namespace script_calls_test {

using namespace gametest::area_modules;  // NOLINT

// Runs the module's script actor and sound point through whole frames, with the engine calls they
// make replaced by fakes that record their arguments. The constructor plants the templates and a
// short script in the image and SetUp installs the fakes. A test that places an object then lets
// the opening frames pass until the expected state is installed, and counts its own frames from
// there. Two script routines are also called directly, outside a frame, to see what they do with
// no current object.
class ScriptCalls : public GateTest {
protected:
    static constexpr uint32_t kActorTemplate = 0x80246000, kSoundTemplate = 0x80246020, kScript = 0x80245E78;
    static constexpr uint32_t kCallGoOn = 0x12340038, kCallRepeat = 0x12340039, kEnd = 0x12340015;
    ScriptCalls() {
        image_template(kActorTemplate, 0x53435254, a0::func_80242DB4_1115724);
        image_template(kSoundTemplate, 0x534E4450, a0::func_80243B70_11164E0);
        image_f32(0x80249B30, 612.5f);
        // The script: the burst (goes on), the model sequence (repeated while 0),
        // the player placement (goes on), the end.
        const uint32_t cells[][2] = {{kCallGoOn, a0::func_80242D00_1115670}, {kCallRepeat, a0::func_80242D50_11156C0},
                                     {kCallGoOn, a0::func_80242D7C_11156EC}};
        // A call command takes 40 bytes, with the command word at +0 and the routine's address at
        // +20. The three calls fill 120 bytes, so the end command lands at 0x80245EF0.
        uint32_t at = kScript;
        for (const auto& c : cells) {
            image_u32(at, c[0]);
            image_u32(at + 20, c[1]);
            at += 40;
        }
        image_u32(at, kEnd);
    }
    void SetUp() override {
        GateTest::SetUp();
        // Answers 0 and then 1, so an object that waits for its resources is held back one frame;
        // the counts of opening frames in the tests depend on this.
        resources = &fake(vram::request_kind_resources).returns({0, 1});
        bursts = &fake(vram::emit_particle_at_model_point);
        sequence = &fake(vram::func_80129554_1021D24).returns({0, 0, 1});
        grouped = &fake(vram::sound_play_grouped);
        fake(vram::sound_play);
        fake(vram::save_sound_players);
        // Arguments are read where the MIPS o32 convention puts them: two leading floats in f12
        // and f14, the third as raw bits in r6, an integer in r7 and the fifth on the stack at
        // +0x10. Hence the bit casts for r6 and the stack word, but a plain conversion for r7.
        placed = &fake(vram::play_sound_at_position).does([this](uint8_t* r, vuderu_context* c) {
            at_points.push_back({c->f12.fl, c->f14.fl, std::bit_cast<float>(static_cast<uint32_t>(c->r6)),
                                 static_cast<float>(c->r7), std::bit_cast<float>(vuderu::load_u32(r, static_cast<uint32_t>(c->r29) + 0x10))});
        });
    }
    std::vector<std::array<float, 5>> at_points;
    Fake *resources{}, *bursts{}, *sequence{}, *grouped{}, *placed{};
};

TEST_F(ScriptCalls, TheScriptActorRunsItsScriptWhoseCallsReachTheModulesRoutines) {
    const uint32_t actor = place(kActorTemplate, 4, -15, 20, 37, 88);
    const uint32_t attached = run(vram::object_create_child, area, object_template(9, 0x41545443, 0x100));
    for (int i = 0; i < 3; ++i) run(vram::main_frame);  // resources (0, 1), the actor, ready
    ASSERT_EQ(state(actor), a0::func_80242E90_1115800);
    EXPECT_EQ(mem().u32(0x801BCC78), actor) << "cast slot 0";
    EXPECT_EQ(mem().u16(actor + 0x36), 88u);
    // Hung on the actor by hand so that the script has something to remove. It is a child of the
    // area, which is where its disappearance is checked.
    mem().u32(actor + 0x64, attached);
    mem().u16(0x801BC78A, 3);
    // Read before the state's first run. The loop further down starts at 3 for the frames run in
    // between, so a countdown of 30 has to sound on frame 30.
    const uint32_t sound_left = mem().u16(actor + 0xA8);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(bursts->count(), 1u);
    EXPECT_EQ(bursts->calls()[0].a[0], actor);
    EXPECT_EQ(mem().u32(actor + 0x64), 0u);
    EXPECT_FALSE(under(area, attached));
    ASSERT_EQ(sequence->count(), 3u) << "repeated until it answers 1";
    EXPECT_EQ(sequence->calls()[0].a[0], actor);
    EXPECT_EQ(sequence->calls()[0].a[1], 255u);
    EXPECT_EQ(sequence->calls()[0].a[2], 64u);
    EXPECT_EQ(f32(kState + 4), 612.5f);
    EXPECT_EQ(f32(kState + 12), -328.0f);
    EXPECT_EQ(mem().u16(0x801BC78A), 0u);
    // Published position (the actor's part at its placement: -1.5, 2.0, 3.7).
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC48)), -1500);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC4C)), 2000);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC50)), static_cast<int32_t>(3.7f * 1000.0f));
    // Sound 99 on the state's 30th frame, once.
    EXPECT_EQ(sound_left, 30u) << "the state had not run yet";
    uint32_t frames = 3;
    while (grouped->count() == 0 && frames < 100) {
        run(vram::main_frame);
        ++frames;
    }
    EXPECT_EQ(frames, 30u);
    // Forty more frames are longer than the countdown of 30, so a count that was loaded again
    // would show up as a second sound.
    for (int i = 0; i < 40; ++i) run(vram::main_frame);
    ASSERT_EQ(grouped->count(), 1u);
    EXPECT_EQ(grouped->calls()[0].a[0], 99u);
}

TEST_F(ScriptCalls, ThePublishedPositionIsTruncatedTowardZero) {
    const uint32_t actor = place(kActorTemplate, 4, 0, 0, 0, 88);
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    ASSERT_EQ(state(actor), a0::func_80242E90_1115800);
    // Follows the part pointer at +0x24 to the block at +0x2C that holds x, y and z at +4, +8 and
    // +12. The values tell truncation from other conversions: -0.0015 scales to -1.5 and must
    // become -1, where rounding down gives -2; 0.0029 scales to 2.9 and must become 2, where
    // rounding to nearest gives 3.
    const uint32_t s = mem().u32(mem().u32(actor + 0x24) + 0x2C);
    mem().f32(s + 4, -0.0015f).f32(s + 8, 0.0029f).f32(s + 12, -2.5f);
    run(vram::main_frame);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC48)), -1);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC4C)), 2);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC50)), -2500);
}

TEST_F(ScriptCalls, AScriptCallWithoutARunningObjectIsReportedNotFollowed) {
    mem().u32(am::kCurrentObject, 0);
    run(a0::func_80242D00_1115670);
    EXPECT_EQ(bursts->count(), 0u);
    // 0 is the answer on which a repeating call command asks again.
    EXPECT_EQ(run(a0::func_80242D50_11156C0), 0u);
    EXPECT_EQ(sequence->count(), 0u);
}

TEST_F(ScriptCalls, TheSoundPointPlaysOnItsFirstFrameAndEvery180thUntilItsFlagIsSet) {
    const uint32_t point = place(kSoundTemplate, 5, 125, -30, 7, 0);
    // Placement records are 0x20 apart and +0x14 holds the flag number. It is filled in before the
    // first frame because the point looks at its flag ahead of its resources, as the second visit
    // below shows.
    mem().u16(kPlacements + 0x20 * 5 + 0x14, 33);
    for (int i = 0; i < 2; ++i) run(vram::main_frame);  // resources 0, then 1
    ASSERT_EQ(state(point), a0::func_80243C6C_11165DC);
    // The state is installed but has not run, so 361 is the smallest count that reaches a third
    // sound: 1, 1 + 180, 1 + 360.
    for (int i = 0; i < 361; ++i) run(vram::main_frame);
    ASSERT_EQ(at_points.size(), 3u) << "frames 1, 181 and 361";
    EXPECT_EQ(at_points[0][0], static_cast<float>(125 / 10.0));
    EXPECT_EQ(at_points[0][1], -3.0f);
    EXPECT_EQ(at_points[0][2], static_cast<float>(7 / 10.0));
    EXPECT_EQ(at_points[0][3], 1632.0f);
    EXPECT_EQ(at_points[0][4], 1.5f);
    // A later visit with flag 33 set: gone before asking for resources.
    run(vram::event_flag_set, 33);
    const size_t asked = resources->count();
    const uint32_t again = place(kSoundTemplate, 5, 125, -30, 7, 0);
    mem().u16(kPlacements + 0x20 * 5 + 0x14, 33);
    run(vram::main_frame);
    EXPECT_FALSE(under(area, again));
    EXPECT_EQ(resources->count(), asked);
}

}  // namespace script_calls_test
