// Area 50 with code file 18 in the slot: the exit pair spins and asks for area
// 56 every frame until the area changes; the proximity trigger starts its
// script within 20 units and re-arms beyond 40; triggers A-D play their
// scripts as actors (A publishing truncated thousandths); the encounter's
// closing sounds. Trigger A's thousandths are MIPS goldens
// (oracle/area_triggers_oracle.c).
#include "game/area_50/area_50.h"
#include "game/area_modules/common_forms.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_50.h"
#include "game/vram/kernel.h"
#include "game/vram/sound.h"
#include "game/vram/state.h"
#include "runtime/function_map.h"
#include "tests/game/area_modules/area_fixture.h"

namespace triggers_test {

using namespace gametest::area_modules;  // NOLINT
namespace a50 = game::area_50::vram;
namespace cm = game::area_modules::common;

// Base for the trigger tests. It plants one template per trigger and cuts each script down to a
// single end word, so what is tested is the states around a script: waiting, starting it, and what
// follows its end. Sounds, animations and resource requests are faked and checked through their
// recorded arguments.
class Triggers : public AreaTest {
protected:
    static constexpr uint32_t kImage = 0x1BDF0, kTemplates = 0x8024F800, kEnd = 0x12340015;
    Triggers() : AreaTest(game::area_50::kFile, 50, kImage, kImage + 0x400) {
        const uint32_t states[] = {a50::file18_pair_setup, a50::file18_proximity_trigger, a50::file18_trigger_a_files_wait,
                                   a50::file18_trigger_b_setup, a50::file18_trigger_c_setup, a50::file18_trigger_d_setup,
                                   a50::file18_encounter_start_wait};
        // Templates lie 0x14 bytes apart in the order of the array, and make() uses the same
        // numbering: 0 the exit pair, 1 the proximity trigger, 2 to 5 triggers A to D, 6 the
        // encounter sounds. A state inserted in the middle would shift the numbers the tests pass.
        for (uint32_t i = 0; i < 7; ++i) image_template(kTemplates + 0x14 * i, 0x54524700 + i, states[i]);
        image_template(0x8024F768, 0x434F4D50, a50::state_idle_8024260C);  // trigger B's companion
        for (uint32_t script : {0x802545D0u, 0x80255FFCu, 0x80257618u, 0x80257D5Cu, 0x80258BE4u}) image_u32(script, kEnd);
        image_f32(0x8025BE60, 5.0f);
        image_f32(0x8025BE64, 6.0f);
        // The two points differ in x, 10 against 12, so a routine that measured from the wrong one
        // would miss the exact distances tested below. The boundary cases put z at 276 for both.
        image_f32(0x8025BE68, 10.0f);   // the trigger point's x
        image_f32(0x8025BE6C, 12.0f);   // the re-arm point's x
    }
    void SetUp() override {
        AreaTest::SetUp();
        animations = &fake(vram::set_part_animation);
        resources = &fake(vram::request_kind_resources).returns({1});
        sounds = &fake(vram::sound_play_twin);
        grouped = &fake(vram::sound_play_grouped);
        plain = &fake(vram::sound_play);
        released = &fake(vram::release_kind_actor);
        claims = &fake(vram::field_mode_claim);
        saves = &fake(vram::save_sound_players);
        flag325 = &fake(vram::event_flag_test).returns({0});
        // The fake reads the member at each call, so a test can start and end the encounter
        // between frames just by assigning it.
        fake(vram::get_encounter_flag).does([this](uint8_t*, vuderu_context* c) { c->r2 = encounter; });
        mem().u8(player + 0x63, 1);
    }
    uint32_t make(uint32_t i, uint16_t kind = 70) { return place(kTemplates + 0x14 * i, i, 0, 0, 0, kind); }
    static std::vector<uint32_t> ids(const Fake* f) {
        std::vector<uint32_t> v;
        for (const auto& c : f->calls()) v.push_back(c.a[0]);
        return v;
    }
    Fake *animations{}, *resources{}, *sounds{}, *grouped{}, *plain{}, *released{}, *claims{}, *saves{}, *flag325{};
    uint32_t encounter = 0;
};

TEST_F(Triggers, TheExitPairSpinsEightFramesThenAsksForArea56EveryFrameUntilTheAreaChanges) {
    const uint32_t pair = make(0, 0);
    // Fetched before the fake is installed, so that the third request can be passed on to the real
    // routine.
    vuderu_func* real = get_function(static_cast<int32_t>(vram::func_8012FE50_1028620));
    int refusals = 2;
    auto& requests = fake(vram::func_8012FE50_1028620).does([&](uint8_t* r, vuderu_context* c) {
        // The first two requests return 0, meaning refused, and later ones go through. This makes
        // the pair show that it asks again instead of giving up after one try.
        if (refusals-- > 0) c->r2 = 0; else real(r, c);
    });
    run(vram::main_frame);
    ASSERT_EQ(state(pair), a50::file18_pair_wait);
    EXPECT_EQ(f32(compact(pair, 0) + 8), 5.0f);
    EXPECT_EQ(f32(compact(pair, 1) + 0x0C), 20.0f);
    ASSERT_EQ(animations->count(), 2u);
    EXPECT_EQ(animations->calls()[1].a[2], 968u);
    // Without the signal the pair must stay in its wait, however many frames pass.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(state(pair), a50::file18_pair_wait);
    // The arm routine finds its object through this word, so the pair has to be stored there
    // before the call.
    mem().u32(cm::kSignalA, pair);
    run(a50::file18_signal_a_arm);  // the script's go
    run(vram::main_frame);
    ASSERT_EQ(state(pair), a50::file18_pair_spin_exit);
    const uint16_t h0 = mem().u16(compact(pair, 0) + 0x10), h1 = mem().u16(compact(pair, 1) + 0x10);
    for (int i = 0; i < 8; ++i) run(vram::main_frame);
    // Eight frames of 192 make 1536. The two parts turn in opposite directions, so the second
    // difference is taken the other way round, and the casts to 16 bits keep both right if a
    // heading wraps.
    EXPECT_EQ(static_cast<uint16_t>(mem().u16(compact(pair, 0) + 0x10) - h0), 1536u);
    EXPECT_EQ(static_cast<uint16_t>(h1 - mem().u16(compact(pair, 1) + 0x10)), 1536u);
    EXPECT_EQ(requests.count(), 0u);
    // Three more frames give exactly three requests: two refused and the one that is accepted.
    // None was made during the spin.
    for (int i = 0; i < 3; ++i) run(vram::main_frame);
    EXPECT_EQ(mem().u16(0x801BBBF6), 1024u);
    ASSERT_EQ(requests.count(), 3u) << "refused twice, asked again each frame";
    for (const auto& c : requests.calls()) {
        EXPECT_EQ(c.a[0], 30u);
        EXPECT_EQ(c.a[1], 56u);
        EXPECT_EQ(c.a[2], 6u);
        EXPECT_EQ(c.a[3], 1u);
        EXPECT_EQ(c.stack[0], 1u);
    }
}

// The player falls a little in each frame's pass before the trigger runs, so
// the boundary cases call the trigger through the lookup right after placing
// the player; the script and the re-arm run in the frames between.
TEST_F(Triggers, TheProximityTriggerFiresAtSquaredDistance400AndReArmsAt1600) {
    const uint32_t t = make(1, 0);
    // Placing the player and calling the routine directly leaves no pass in between that could
    // move the player off the exact distance.
    const auto check = [&](uint32_t routine, float x, float z) {
        place_player(x, 300.0f, z, 0);
        run(routine, t, am::kGatheredParts);
    };
    run(vram::main_frame);
    EXPECT_EQ(state(t), a50::file18_proximity_trigger);
    // The trigger point is at (10, 276), so z 255.99 is 20.01 away and must not fire, while 256.0
    // is exactly 20, a squared distance of 400, and does. The limit itself counts as inside.
    check(a50::file18_proximity_trigger, 10.0f, 255.99f);  // just outside 20
    EXPECT_EQ(state(t), a50::file18_proximity_trigger);
    EXPECT_EQ(claims->count(), 0u);
    check(a50::file18_proximity_trigger, 10.0f, 256.0f);  // exactly 400
    ASSERT_EQ(state(t), a50::state_cast_wait_80242428);
    ASSERT_EQ(claims->count(), 1u);
    EXPECT_EQ(claims->calls()[0].a[0], 0u);
    run(vram::main_frame);  // an empty cast is ready
    run(vram::main_frame);  // the script's end
    ASSERT_EQ(state(t), a50::file18_proximity_rearm);
    // Re-arming is measured from (12, 276): 236.01 is 39.99 away and keeps waiting, and 236.0,
    // exactly 40, re-arms. The gap between 20 and 40 keeps the script from starting again and
    // again while the player stays near the point.
    check(a50::file18_proximity_rearm, 12.0f, 236.01f);  // inside 40 of the re-arm point
    EXPECT_EQ(state(t), a50::file18_proximity_rearm);
    // The host's guard: no root part, the re-arm waits.
    const uint32_t root = mem().u32(gs::at(gs::player_root_part));
    mem().u32(gs::at(gs::player_root_part), 0);
    run(a50::file18_proximity_rearm, t, am::kGatheredParts);
    EXPECT_EQ(state(t), a50::file18_proximity_rearm);
    mem().u32(gs::at(gs::player_root_part), root);
    check(a50::file18_proximity_rearm, 12.0f, 236.0f);  // exactly 1600
    EXPECT_EQ(state(t), a50::file18_proximity_trigger);
}

TEST_F(Triggers, TriggerAPublishesTruncatedThousandthsWhileItsScriptRuns) {
    const uint32_t t = make(2);
    // Module variables behind the image: the publish word and the point.
    mem().u32(0x8025C6F0, 1).f32(0x8025C71C, 1.9999f).f32(0x8025C720, -1.9999f).f32(0x8025C724, 0.0004f);
    // The first published word doubles as the stop condition, which works because its expected
    // value, 1999, is not 0. The limit of six frames ends the loop if nothing is published.
    for (int i = 0; i < 6 && mem().u32(0x801BCC54) == 0; ++i) run(vram::main_frame);
    EXPECT_EQ(ids(plain), std::vector<uint32_t>{84});
    EXPECT_EQ(mem().u32(t + 0x64), a50::file18_cast_prime_80241CA0);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC54)), 1999);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC58)), -1999);
    EXPECT_EQ(static_cast<int32_t>(mem().u32(0x801BCC5C)), 0);
    EXPECT_EQ(state(t), vram::release_kind_actor) << "the script ended";
}

TEST_F(Triggers, TriggersBCAndDPlayTheirScriptsAsActors) {
    // The three run side by side in the same frames, which shows that they do not depend on one
    // another: B finishes, C is held by its byte, and D goes on to its endless state.
    const uint32_t b = make(3), c = make(4), d = make(5);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    const uint32_t companion = mem().u32(cm::kSignalA);
    ASSERT_NE(companion, 0u);
    EXPECT_TRUE(under(b, companion)) << "trigger B's companion is its child";
    EXPECT_EQ(state(b), a50::state_idle_80241F3C) << "B's script ran to its end";
    EXPECT_EQ(state(c), a50::file18_trigger_c_setup) << "C waits for its byte";
    EXPECT_EQ(saves->count(), 1u) << "D saved the sound players";
    EXPECT_EQ(state(d), a50::file18_script_run_forever);
    // This byte releases C. Four more frames let it play sound 74, run its script and pass to the
    // release of its actor, while D, whose last state has no end, is still running.
    mem().u8(0x8025C6FB, 100);
    for (int i = 0; i < 4; ++i) run(vram::main_frame);
    EXPECT_EQ(ids(grouped), std::vector<uint32_t>{74});
    EXPECT_EQ(state(c), vram::release_kind_actor) << "handed over";
    EXPECT_EQ(state(d), a50::file18_script_run_forever) << "D stays";
}

TEST_F(Triggers, TheEncounterSoundsCome25FramesAfterTheEncounterEnds) {
    const uint32_t o = make(6, 0);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_encounter_start_wait);
    encounter = 1;
    run(vram::main_frame);
    run(vram::main_frame);
    EXPECT_EQ(state(o), a50::file18_encounter_end_wait);
    encounter = 0;
    // The frame that sees the encounter over plays sound 7 at once and starts the delay.
    run(vram::main_frame);
    EXPECT_EQ(ids(sounds), std::vector<uint32_t>{7});
    // After 24 more frames nothing new may have played. The 25th brings 1721 and the two grouped
    // sounds, and the object then goes idle, so they come once.
    for (int i = 0; i < 24; ++i) run(vram::main_frame);
    EXPECT_EQ(ids(sounds), std::vector<uint32_t>{7});
    run(vram::main_frame);
    EXPECT_EQ(ids(sounds), (std::vector<uint32_t>{7, 1721}));
    EXPECT_EQ(ids(grouped), (std::vector<uint32_t>{74, 83}));
    EXPECT_EQ(state(o), a50::state_idle_8024260C);
}

// The host's guard: without a player object the triggers that test its ready
// byte wait (reported once each).
TEST_F(Triggers, WithoutAPlayerObjectTheReadyTestsWait) {
    const uint32_t a = make(2), d = make(5), near = make(1, 0);
    // The pointer is cleared after the objects are placed, and each state is called directly, so
    // just the three triggers meet the missing player and not the rest of the frame. The zero
    // resource count shows that they stop before asking for anything.
    mem().u32(gs::at(gs::player_object), 0);
    for (uint32_t o : {a, d, near}) run(state(o), o, am::kGatheredParts);
    EXPECT_EQ(state(a), a50::file18_trigger_a_files_wait);
    EXPECT_EQ(state(d), a50::file18_trigger_d_setup);
    EXPECT_EQ(state(near), a50::file18_proximity_trigger);
    EXPECT_EQ(resources->count(), 0u);
}

}  // namespace triggers_test
