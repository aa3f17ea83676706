// Scene 127's cast script and the kind-45 actor's script through code file
// 53's rows on the kit's fakes: the three kinds loaded and chained, the
// kind-41 actor placed only once it has a root, its moves frame by frame with
// their point sounds, and the kind-45 actor's placement, cues, loop blocks
// and turn.
#include <string>
#include <vector>

#include "game/scene_127/cast.h"
#include "game/scene_127/kind45.h"
#include "tests/game/scene_127/scene_127_golden.h"
#include "tests/game/scene_127/scene_127_steps.h"

namespace scene_127_cast_test {

using namespace scene_127_test;
namespace golden = scene_127_oracle;

// Runs single steps of the cast script and of the kind-45 actor's script, and checks the returned
// step, the animation requests, the sounds and the members' positions and headings. Much of both
// scripts follows one pattern: a step asks for a transition to an animation, and the next waits
// until no transition is pending before it requests that animation itself. The fakes' answers, the
// clock and the slot steps stay as set until changed, so tests reset them between cases, and they
// clear the recorded calls wherever a check must cover one call alone.
class Scene127Cast : public Scene127Steps {
protected:
    using R = Request;
    using Rs = std::vector<R>;
    int32_t cast(int i) { return run_step(at<&s127::cast_script>(i)); }
    int32_t k45(int i) { return run_step(at<&s127::kind45_script>(i)); }
};

TEST_F(Scene127Cast, TheThreeKindsLoadIntoTheirSlotsAndTheirControllersChainUnderTheManager) {
    EXPECT_EQ(cast(0), 1);
    EXPECT_EQ(args_of(sv::load_kind_files, 2), (std::vector<V>{{41, 0x801E0A48}, {45, 0x801E0A60}, {286, 0x801E0A78}}));
    EXPECT_EQ(calls_to(sv::cast_resource_add).size(), 3u);
    // The slots lie 0x14 and 0x18 into the block that step 1 later hands to object_create_child
    // for the same kind: 0x801DAC5C + 0x14 = 0x801DAC70 and 0x801DAC5C + 0x18 = 0x801DAC74 for
    // kind 41. The two steps must therefore keep the same order of kinds.
    EXPECT_EQ(args_of(sv::cast_set_anim_request_slot, 2), (std::vector<V>{{0, 0x801DAC70}, {1, 0x801DAD28}, {2, 0x801DBB74}}));
    EXPECT_EQ(args_of(sv::cast_set_transition_request_slot, 2), (std::vector<V>{{0, 0x801DAC74}, {1, 0x801DAD2C}, {2, 0x801DBB78}}));
    clear_calls();
    EXPECT_EQ(cast(1), 2);
    EXPECT_EQ(called(), (V{sv::object_create_child, sv::cast_k45_set_attachment, sv::cast_k45_set_attachment_variant,
                           sv::object_create_child, sv::object_create_child, sv::cast_enable_updates}));
    // Each new object's parent is the one created before it, with the manager as the first parent,
    // so the controllers form a chain and are not siblings. The two attachment setters run before
    // the second creation, both with 0.
    EXPECT_EQ(args_of(sv::object_create_child, 2),
              (std::vector<V>{{kManager, 0x801DAC5C}, {kManager + 0x1000, 0x801DAD14}, {kManager + 0x2000, 0x801DBB60}}));
    EXPECT_EQ((V{calls()[1].a[0], calls()[2].a[0]}), (V{0, 0}));
}

TEST_F(Scene127Cast, TheKind41ActorIsPlacedOnlyOnceItsControllerHasGivenItARoot) {
    // The word at 0x24 of the controller stands for the root: with it zero, step 2 must stay and
    // request nothing. The old pointer is kept so that it can be put back for the second try.
    const uint32_t controller = mem().u32(kManager + 0x08), parts = mem().u32(controller + 0x24);
    mem().u32(controller + 0x24, 0);
    EXPECT_EQ(cast(2), 2);
    EXPECT_TRUE(calls_to(sv::cast_request_anim).empty());
    mem().u32(controller + 0x24, parts);
    // A heading other than zero is planted first, so the zero checked below must have been written
    // by the step.
    mem().u16(member_state(0) + 0x12, 999);
    EXPECT_EQ(cast(2), 3);
    EXPECT_EQ((std::vector<float>{member(0, 0x04), member(0, 0x08), member(0, 0x0C)}), (std::vector<float>{0.0f, 0.0f, -39.5f}));
    EXPECT_EQ(heading(0), 0u);
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{0, 0x0348007F, 0, 256, 5.0f}}));
    // The timed transitions and the requests that follow them.
    set_clock_us(14'299'999);
    EXPECT_EQ(cast(4), 4);
    set_clock_us(14'300'000);
    EXPECT_EQ(cast(4), 5);
    answer(sv::cast_k41.transition_pending, 1);
    EXPECT_EQ(cast(5), 5);
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(cast(5), 6);
    set_clock_us(18'299'998);
    EXPECT_EQ(cast(7), 7);
    set_clock_us(18'299'999);
    EXPECT_EQ(cast(7), 8);
    EXPECT_EQ(cast(38), 39) << "time 0: at once";
    // The calls were not cleared in this test, so the list gathers the transitions of steps 4, 7
    // and 38 in the order they ran.
    EXPECT_EQ(requests(sv::cast_request_anim_transition),
              (Rs{{0, 0x0348007A, 0, 0, 50.0f}, {0, 0x019100CD, 0, 0, 5.0f}, {0, 0x01B8001B, 0, 0, 5.0f}}));
}

// The first move: z = -73.5 t - 39.5 on each of its 80 frames (the last one
// included), sound 1655 at the root on every frame but the last on which the
// walk stands at frame 10 or 22.
TEST_F(Scene127Cast, TheFirstMoveWritesZEachFrameWithAPointSoundOnTheWalksTwoFrames) {
    // Step 10 waits for actor 0's slot 0 to reach step 3. Steps 10 and 11 are run before the move
    // because its frames are counted from there, and the loop then advances one frame before each
    // call.
    set_slot_step(0, 0, 3);
    EXPECT_EQ(cast(10), 11);
    EXPECT_EQ(cast(11), 12);
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{0, 0x0168003F, 0, 0x1100, 1.0f}}));
    setf(0x801E994C, 0.75f);
    std::vector<int> sounded;
    // The frame number e runs from 1 to 80 with t = e / 80: z is -76.25 at e = 40 and -113.0 at e
    // = 80, the value from which the second move carries on.
    for (uint32_t e = 1; e <= 80; ++e) {
        next_frame();
        // The animation test answers yes on frame 5 and on the last frame, 80. Only frame 5 may
        // sound, which shows that the end of the move is handled without the sound.
        answer(sv::cast_k41.current_anim_is, e == 5 || e == 80 ? 1 : 0);
        clear_calls();
        set_member(0, 0x04, 1.5f);
        EXPECT_EQ(cast(12), e == 80 ? 13 : 12) << e;
        EXPECT_EQ(mem().u32(member_state(0) + 0x0C), golden::kFirstMoveZ[e]) << e;
        for (const auto& c : calls_to(sv::scene_sound_at_point)) {
            sounded.push_back(static_cast<int>(e));
            // The first two coordinates arrive in f12 and f14, the third as float bits in an
            // integer register, and the last two arguments on the stack. The z here is the one
            // written in this same frame, so the position must be stored before the sound is
            // played.
            EXPECT_EQ((std::vector<float>{c.f12, c.f14, std::bit_cast<float>(c.a[2])}),
                      (std::vector<float>{1.5f, 0.0f, std::bit_cast<float>(golden::kFirstMoveZ[e])}));
            EXPECT_EQ((V{c.a[3], c.stack[0], c.stack[1]}), (V{1655, bits(0.75f), bits(1.0f)}));
        }
        if (e < 80) {
            // Frame 10 is asked for first and frame 22 only if that fails, so on e = 5 there is a
            // single question. The last frame is left out of this check.
            const auto asked = args_of(sv::cast_k41.current_anim_is, 2);
            EXPECT_EQ(asked.front(), (V{0x0168003F, 10})) << e;
            EXPECT_EQ(asked.size(), e == 5 ? 1u : 2u) << "the second frame asked only when the first fails";
        }
    }
    EXPECT_EQ(sounded, (std::vector<int>{5}));
    // The calls were cleared at the start of the last pass, so this transition was made by the
    // frame that ended the move.
    EXPECT_EQ(requests(sv::cast_request_anim_transition).back(), (R{0, 0x0348007A, 0, 0, 5.0f}));
    // Step 13 plays sound 1655 once, with its request.
    clear_calls();
    EXPECT_EQ(cast(13), 14);
    EXPECT_EQ(sounds(), (V{1655}));
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{0, 0x0348007A, 0, 256, 10.0f}}));
}

TEST_F(Scene127Cast, TheLaterMovesWriteTheirComponentsFromTheModulesFloatsAndEndAtTheirEnds) {
    struct Move {
        int start, move;
        uint32_t frames;
        float x, z;  // at the end
    };
    const float d9954 = data_float(0x801E9954), d9958 = data_float(0x801E9958), d995C = data_float(0x801E995C);
    const float d9964 = data_float(0x801E9964), d9968 = data_float(0x801E9968), d996C = data_float(0x801E996C);
    // On the last frame t is 1, so the end is simply base plus span. With the planted floats that
    // gives z = -113.0 + 7.625 = -105.375 for step 16, z = 7.875 + 7.75 = 15.625 for step 19, and
    // x = 16.375, z = -15.625 for step 40. The first two moves must leave x at the planted 1.5,
    // while the third writes it as well.
    const Move moves[] = {{15, 16, 30, 1.5f, -113.0f + d9954}, {18, 19, 15, 1.5f, d995C + d9958}, {39, 40, 60, d9968 + d9964, d996C - 24.0f}};
    for (const Move& m : moves) {
        set_member(0, 0x04, 1.5f);
        // The start step has to run first, since the move's frames are counted from it; the move
        // then returns itself until exactly the given frame.
        EXPECT_EQ(cast(m.start), m.start + 1);
        for (uint32_t e = 1; e <= m.frames; ++e) {
            next_frame();
            EXPECT_EQ(cast(m.move), e == m.frames ? m.move + 1 : m.move);
        }
        EXPECT_EQ(member(0, 0x04), m.x) << m.move;
        EXPECT_EQ(member(0, 0x0C), m.z) << m.move;
    }
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty()) << "no frame matched";
    clear_calls();
    EXPECT_EQ(cast(42), 42);
    answer(sv::cast_k41.anim_done, 1);
    EXPECT_EQ(cast(42), 43);
    EXPECT_EQ(sounds(), (V{531}));
    EXPECT_EQ(cast(44), 44);
}

TEST_F(Scene127Cast, TheCastScriptWaitsForActor0AndTheMessageScriptsMeetings) {
    set_slot_step(0, 0, 4);
    EXPECT_EQ(cast(17), 17);
    set_slot_step(0, 0, 5);
    EXPECT_EQ(cast(17), 18);
    // Each pair is a cast step and the step of actor 7's slot 0 it meets. Actor 7 already stands
    // there on the first try, so what holds the step is the missing wait list; it moves on once
    // the list is installed.
    for (const auto& [i, s] : std::vector<std::pair<int, int32_t>>{{24, 9}, {29, 12}, {30, 15}, {35, 20}}) {
        mem().words(0x801E9600, {7, 0, static_cast<uint32_t>(s)});
        set_slot_step(7, 0, s);
        EXPECT_EQ(cast(i), i) << "the list empty";
        run(sv::step_wait_set, 1, 0x801E9600);
        EXPECT_EQ(cast(i), i + 1) << s;
        run(sv::step_wait_clear);
    }
}

TEST_F(Scene127Cast, TheKind45ActorWaitsForTheCastIsPlacedOnceItHasARootAndGoesFromStep4To7) {
    set_slot_step(4, 0, 1);
    EXPECT_EQ(k45(0), 0);
    set_slot_step(4, 0, 2);
    EXPECT_EQ(k45(0), 1);
    // The kind-45 controller is the second link of the chain, so its address is found by following
    // the word at 0x08 twice, first from the manager and then from the kind-41 controller.
    const uint32_t controller = mem().u32(mem().u32(kManager + 0x08) + 0x08), parts = mem().u32(controller + 0x24);
    mem().u32(controller + 0x24, 0);
    clear_calls();
    EXPECT_EQ(k45(1), 1);
    EXPECT_TRUE(calls().empty()) << "nothing without a root";
    mem().u32(controller + 0x24, parts);
    EXPECT_EQ(k45(1), 2);
    EXPECT_EQ((std::vector<float>{member(1, 0x04), member(1, 0x08), member(1, 0x0C)}),
              (std::vector<float>{data_float(0x801E9978), 0.0f, data_float(0x801E997C)}));
    EXPECT_EQ(heading(1), 0x1000u);
    set_slot_step(0, 0, 3);
    EXPECT_EQ(k45(3), 3);
    set_slot_step(0, 0, 4);
    EXPECT_EQ(k45(3), 4);
    // Step 4 jumps over steps 5 and 6, so this path never reaches them; they are run by index in
    // the table of request rows below.
    EXPECT_EQ(k45(4), 7);
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{1, 0x04100022, 0, 1, 1.0f}, {1, 0x04100022, 0, 0, 5.0f}}));
}

// Step 9: sound 1658 at the root on each frame the animation stands at the
// first of 18, 51, 63 and 72 that holds, until it is done.
TEST_F(Scene127Cast, TheKind45CueSoundsAtTheFirstOfItsFourFramesThatHolds) {
    setf(0x801E9980, 0.5f);
    int frame = -1;
    std::vector<V> asked;
    // The fake reads the frame variable by reference, so the loop below changes its answer without
    // installing it again. It also records each question, which lets the test check the order and
    // where the asking stops.
    fake(sv::cast_k45.current_anim_is).does([&](uint8_t*, vuderu_context* c) {
        asked.push_back({static_cast<uint32_t>(c->r4), static_cast<uint32_t>(c->r5)});
        c->r2 = static_cast<uint32_t>(c->r5) == static_cast<uint32_t>(frame) ? 1 : 0;
    });
    const std::vector<V> order = {{0x02A80057, 18}, {0x02A80057, 51}, {0x02A80057, 63}, {0x02A80057, 72}};
    for (int f : {18, 51, 63, 72, 19}) {
        frame = f;
        asked.clear();
        clear_calls();
        EXPECT_EQ(k45(9), 9);
        // The asking stops at the first match: one question for frame 18, two for 51, three for 63
        // and four for 72. Frame 19 matches none, so all four are asked and no sound follows.
        const std::size_t n = f == 18 ? 1 : f == 51 ? 2 : f == 63 ? 3 : 4;
        EXPECT_EQ(asked, std::vector<V>(order.begin(), order.begin() + static_cast<long>(n))) << f;
        EXPECT_EQ(sounds(), f == 19 ? V{} : V{1658}) << f;
    }
    answer(sv::cast_k45.anim_done, 1);
    clear_calls();
    EXPECT_EQ(k45(9), 10);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
}

TEST_F(Scene127Cast, TheLoopBlocksSwitchTheLoopAroundTheirAnimationAndBlockSixMovesTheSwitch) {
    EXPECT_EQ(k45(12), 13);
    EXPECT_EQ(called(), (V{sv::cast_request_anim_transition, sv::cast_k45.set_anim_loop}));
    clear_calls();
    answer(sv::cast_k45.anim_done, 1);
    EXPECT_EQ(k45(14), 15);
    // The loop is switched off only after the animation reports it is done, and before the
    // transition back is requested.
    EXPECT_EQ(called(), (V{sv::cast_k45.anim_done, sv::cast_k45.set_anim_loop, sv::cast_request_anim_transition}));
    EXPECT_EQ(calls()[1].a[0], 0u);
    clear_calls();
    EXPECT_EQ(k45(44), 45);
    EXPECT_EQ(called(), (V{sv::cast_k45.anim_done, sv::cast_request_anim_transition})) << "the loop left on";
    clear_calls();
    EXPECT_EQ(k45(45), 46);
    // The switch that step 44 left out comes here, after the pending test and before the request,
    // so block six loops on through its transition.
    EXPECT_EQ(called(), (V{sv::cast_k45.transition_pending, sv::cast_k45.set_anim_loop, sv::cast_request_anim}));
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{1, 0x02A80045, 0, 256, 10.0f}}));
    clear_calls();
    EXPECT_EQ(k45(25), 26);
    EXPECT_EQ(requests(sv::cast_request_anim), (Rs{{1, 0x02A8004F, 0, 0, 5.5f}}));
}

// Every request row of the two scripts: held (no request) while its guard
// fails, then on the frame it holds its one request with the row's id,
// halfwords and float, the loop switch where the row has one, and the next
// step. The kind-45 blocks each with their own animation and float.
TEST_F(Scene127Cast, EachRequestRowWaitsForItsGuardThenMakesItsOwnRequest) {
    // What holds a row's step: nothing, the clock at arg microseconds, the animation not yet done,
    // a transition still pending, or actor 0's slot 0 short of step arg. For the other guards arg
    // is unused and stays 0.
    enum Guard { none, clock, done, free, actor0 };
    struct Row {
        bool kind45;
        int step;
        Guard guard;
        int32_t arg;
        bool transition;
        R r;
        int next;
        // Empty means that the step must not call the switch at all, which differs from {0}, a
        // call that turns the loop off.
        V loop;  // the loop switch's argument, where the row sets it
    };
    // Read a row as follows: step 4 must stay and request nothing at 14,299,999 us, then at
    // 14,300,000 make one transition request for 0x0348007A with 50.0 and return 5. Steps that
    // move the actor or wait for the message script are tested elsewhere.
    std::vector<Row> rows = {
        {false, 4, clock, 14'300'000, true, {0, 0x0348007A, 0, 0, 50.0f}, 5, {}},
        {false, 5, free, 0, false, {0, 0x0348007A, 0, 256, 10.0f}, 6, {}},
        {false, 7, clock, 18'299'999, true, {0, 0x019100CD, 0, 0, 5.0f}, 8, {}},
        {false, 8, free, 0, false, {0, 0x019100CD, 0, 0, 3.0f}, 9, {}},
        {false, 10, actor0, 3, true, {0, 0x0168003F, 0, 0, 5.0f}, 11, {}},
        {false, 11, free, 0, false, {0, 0x0168003F, 0, 0x1100, 1.0f}, 12, {}},
        {false, 13, free, 0, false, {0, 0x0348007A, 0, 256, 10.0f}, 14, {}},
        {false, 14, none, 0, true, {0, 0x0168003F, 0, 0, 5.0f}, 15, {}},
        {false, 15, free, 0, false, {0, 0x0168003F, 0, 0x1100, 1.0f}, 16, {}},
        {false, 17, actor0, 5, true, {0, 0x0168003F, 0, 0, 5.0f}, 18, {}},
        {false, 18, free, 0, false, {0, 0x0168003F, 0, 0x1100, 1.0f}, 19, {}},
        {false, 20, free, 0, false, {0, 0x0348007A, 0, 256, 10.0f}, 21, {}},
        {false, 25, none, 0, true, {0, 0x01B8003C, 0, 0, 5.0f}, 26, {}},
        {false, 26, free, 0, false, {0, 0x01B8003C, 0, 0, 4.0f}, 27, {}},
        {false, 27, done, 0, true, {0, 0x0348007A, 0, 0, 5.0f}, 28, {}},
        {false, 28, free, 0, false, {0, 0x0348007A, 0, 256, 10.0f}, 29, {}},
        {false, 38, none, 0, true, {0, 0x01B8001B, 0, 0, 5.0f}, 39, {}},
        {false, 39, free, 0, false, {0, 0x01B8001B, 0, 0x1100, 1.0f}, 40, {}},
        {false, 41, free, 0, false, {0, 0x04100045, 0, 0, 3.0f}, 42, {}},
        {false, 42, done, 0, true, {0, 0x0348007A, 0, 0, 5.0f}, 43, {}},
        {false, 43, free, 0, false, {0, 0x0348007A, 0, 256, 10.0f}, 44, {}},
        {true, 5, done, 0, true, {1, 0x0410002F, 0, 0, 30.0f}, 6, {}},
        {true, 6, free, 0, false, {1, 0x0410002F, 0, 0, 5.0f}, 7, {}},
        {true, 7, done, 0, true, {1, 0x02A80057, 0, 0, 15.0f}, 8, {}},
        {true, 8, free, 0, false, {1, 0x02A80057, 0, 0, 3.0f}, 9, {}},
        {true, 55, none, 0, true, {1, 0x02A80050, 0, 0, 5.0f}, 56, {}},
        {true, 56, free, 0, false, {1, 0x02A80050, 0, 0, 3.0f}, 57, {}},
        {true, 58, free, 0, false, {1, 0x02A80045, 0, 256, 10.0f}, 59, {}},
    };
    // The seven blocks: b the loop started with its transition, b + 1 the
    // animation with the block's float, b + 2 the loop off and back to the
    // rest (block 6: the transition alone at 44, the loop off at 45), b + 3 the rest.
    const struct {
        int b;
        uint32_t a;
        float f;
    } blocks[] = {{12, 0x02A8004E, 5.0f}, {18, 0x02A8004D, 5.0f}, {24, 0x02A8004F, 5.5f}, {30, 0x02A80046, 3.0f},
                  {36, 0x02A8004F, 5.5f}, {42, 0x02A8004E, 5.0f}, {48, 0x02A8004D, 5.0f}};
    // Each block adds four rows. Block 24 gives steps 24 to 27: its transition uses 5.0 as in
    // every block, but its own request at step 25 uses 5.5. A new block needs only its first step,
    // animation and float.
    for (const auto& k : blocks) {
        const bool six = k.b == 42;
        rows.push_back({true, k.b, none, 0, true, {1, k.a, 0, 0, 5.0f}, k.b + 1, {1}});
        rows.push_back({true, k.b + 1, free, 0, false, {1, k.a, 0, 0, k.f}, k.b + 2, {}});
        rows.push_back({true, k.b + 2, done, 0, true, {1, 0x02A80045, 0, 0, 5.0f}, k.b + 3, six ? V{} : V{0}});
        rows.push_back({true, k.b + 3, free, 0, false, {1, 0x02A80045, 0, 256, 10.0f}, k.b + 4, six ? V{0} : V{}});
    }
    for (const Row& row : rows) {
        const auto& kind = row.kind45 ? sv::cast_k45 : sv::cast_k41;
        const auto run_row = [&] { return row.kind45 ? k45(row.step) : cast(row.step); };
        const std::string where = (row.kind45 ? "kind 45 step " : "kind 41 step ") + std::to_string(row.step);
        // Answers left by the row before would open this row's guard, so they are reset each time.
        // This reset is also what holds the rows guarded by the animation being done, which have
        // no line of their own in the held part.
        answer(kind.anim_done, 0);
        answer(kind.transition_pending, 0);
        set_clock_us(0);
        if (row.guard != none) {
            if (row.guard == clock) set_clock_us(static_cast<uint64_t>(row.arg) - 1);
            if (row.guard == free) answer(kind.transition_pending, 1);
            if (row.guard == actor0) set_slot_step(0, 0, row.arg - 1);
            clear_calls();
            EXPECT_EQ(run_row(), row.step) << where;
            EXPECT_TRUE(requests(sv::cast_request_anim).empty() && requests(sv::cast_request_anim_transition).empty()) << where;
            if (row.guard == clock) set_clock_us(static_cast<uint64_t>(row.arg));
            if (row.guard == done) answer(kind.anim_done, 1);
            if (row.guard == free) answer(kind.transition_pending, 0);
            if (row.guard == actor0) set_slot_step(0, 0, row.arg);
        }
        clear_calls();
        EXPECT_EQ(run_row(), row.next) << where;
        // One of the two lists must hold exactly the row's request and the other must be empty, so
        // a step that makes both kinds of request, or the same one twice, fails.
        EXPECT_EQ(requests(sv::cast_request_anim_transition), row.transition ? Rs{row.r} : Rs{}) << where;
        EXPECT_EQ(requests(sv::cast_request_anim), row.transition ? Rs{} : Rs{row.r}) << where;
        EXPECT_EQ(args_of(sv::cast_k45.set_anim_loop, 1), row.loop.empty() ? std::vector<V>{} : std::vector<V>{row.loop}) << where;
    }
}

// Step 57: 68 units a frame off the heading (16-bit wrap) until the animation
// is done or 30 frames of timer (4, 1) have passed; the timer stopped either way.
TEST_F(Scene127Cast, TheTurnEndsWithTheAnimationOrAfter30Frames) {
    for (const bool by_animation : {false, true}) {
        answer(sv::cast_k45.anim_done, 0);
        mem().u16(member_state(1) + 0x12, 20);
        EXPECT_EQ(k45(55), 56);
        EXPECT_EQ(k45(56), 57);
        int frames = 0;
        // The limit of 40 keeps a step that never leaves from hanging the test; the count of
        // frames would then be 40 and fail the check below.
        for (; frames < 40; ++frames) {
            next_frame();
            if (by_animation && frames == 9) answer(sv::cast_k45.anim_done, 1);
            // Clearing on each frame means that the timer stop and the transition checked after
            // the loop come from the call that ended the turn.
            clear_calls();
            if (k45(57) != 57) break;
        }
        EXPECT_EQ(frames, by_animation ? 9 : 29);
        // The ending call does not turn, so 30 frames make 29 turns: 20 - 68 * 29 = -1952, which
        // wraps to 63584. When the animation ends it on the tenth frame there are 9 turns, and 20
        // - 612 = -592 wraps to 64944.
        EXPECT_EQ(heading(1), static_cast<uint16_t>(20 - 68 * frames));
        EXPECT_EQ(calls_to(sv::actor_frame_timer_stop).size(), 1u);
        EXPECT_EQ(requests(sv::cast_request_anim_transition), (Rs{{1, 0x02A80045, 0, 0, 5.0f}}));
    }
    EXPECT_EQ(k45(59), 59);
}

}  // namespace scene_127_cast_test
