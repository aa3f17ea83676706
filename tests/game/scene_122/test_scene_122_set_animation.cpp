// Scene 122's scripts of set parts 6 to 11 through code file 48's rows on the
// kit's fakes: part 9's moves from the saved start (bobbing and cycling on
// every call), part 11's frames forwards then backwards, the fades' last
// values, and script A's wait on actor 0.
#include "game/scene_122/stage_animation.h"
#include "tests/game/scene_122/scene_122_steps.h"

namespace scene_122_test {

class Scene122Animation : public Scene122Steps {
protected:
    Scene122Animation() {
        for (uint32_t i = 0; i < 8; ++i) mem().u32(s122::kEntries1132 + 4 * i, 70 + i).u32(s122::kEntries1133 + 4 * i, 40 + i);
    }
    // Runs step i of a script on n frames of its timer, the timer started first.
    template <const auto* S>
    int32_t frames(int i, int32_t id, uint32_t n) {
        run(sv::actor_frame_timer_start, 3, static_cast<uint32_t>(id));
        int32_t next = -1;
        for (uint32_t e = 0; e <= n; ++e) {
            next = run_step(at<S>(i));
            next_frame();
        }
        return next;
    }
};

TEST_F(Scene122Animation, PartNineMovesFromItsSavedStartWhileItBobsAndCyclesOnEveryCall) {
    setf(0x801EA54C, 80.0f);
    setf(0x801EA540, 2.0f);
    set_clock_us(22'799'999);
    EXPECT_EQ(run_step(at<&s122::script_b>(1)), 2);
    EXPECT_EQ(f(record(9) + 0x0C), 80.0f);
    EXPECT_EQ(f(record(9) + 0x08), 13.0f);
    EXPECT_EQ(visible(9), 1);
    run(sv::actor_frame_timer_stop, 3, 6);
    set_clock_us(23'799'999);
    mem().u8(record(9) + 0x48, 250);
    EXPECT_EQ(run_step(at<&s122::script_b>(3)), 4);
    EXPECT_EQ(f(s122::kSavedZ), 80.0f) << "z0 saved";
    EXPECT_EQ(mem().u32(s122::kBobDirection), 1u);
    EXPECT_EQ(mem().u8(record(9) + 0x48), 250) << "the passing call does not cycle";
    for (int k = 0; k < 32; ++k) next_frame();
    EXPECT_EQ(run_step(at<&s122::script_b>(4)), 4);
    EXPECT_EQ(f(record(9) + 0x0C), (43.5f - 80.0f) * (32.0f / 64.0f) + 80.0f);
    EXPECT_EQ(mem().u8(record(9) + 0x48), 14) << "250 + 20 wraps";
    EXPECT_EQ(f(record(9) + 0x08), 13.0f) << "the bob's frame 0";
    EXPECT_EQ(mem().u32(s122::kBobFrame), 1u);
    for (int k = 0; k < 32; ++k) next_frame();
    clear_calls();
    EXPECT_EQ(run_step(at<&s122::script_b>(4)), 5);
    EXPECT_EQ(calls_to(sv::actor_frame_timer_start).size(), 1u) << "restarted for the next move";
    EXPECT_EQ(f(s122::kSavedZ), (43.5f - 80.0f) * 0.5f + 80.0f) << "z0 taken again on the passing call";
}

TEST_F(Scene122Animation, PartNinesThirdMoveTakesYAndZFromTheirSavedStarts) {
    setf(s122::kSavedY, 10.0f);
    setf(s122::kSavedZ, 40.0f);
    setf(0x801EA554, 20.0f);
    setf(0x801EA558, 0.0f);
    run(sv::actor_frame_timer_start, 3, 6);
    for (int k = 0; k < 48; ++k) next_frame();
    EXPECT_EQ(run_step(at<&s122::script_b>(6)), 6);
    const float u = 48.0f / 97.0f;
    EXPECT_EQ(f(record(9) + 0x08), (20.0f - 10.0f) * u + 10.0f);
    EXPECT_EQ(f(record(9) + 0x0C), (0.0f - 40.0f) * u + 40.0f);
}

TEST_F(Scene122Animation, PartElevensFramesRunForwardsFromNoughtThenBackwardsFromSeven) {
    set_clock_us(19'799'999);
    EXPECT_EQ(run_step(at<&s122::script_d>(1)), 2);
    EXPECT_EQ(visible(11), 1);
    clear_calls();
    for (int k = 0; k < 3; ++k) {
        run_step(at<&s122::script_d>(2));
        next_frame();
    }
    V entries;
    for (const auto& c : calls_to(sv::kind_entry_address)) entries.push_back(c.a[3]);
    EXPECT_EQ(entries, (V{70, 71, 72}));
    run(sv::actor_frame_timer_stop, 3, 8);
    set_clock_us(30'199'998);
    EXPECT_EQ(run_step(at<&s122::script_d>(5)), 6);
    EXPECT_EQ(mem().u32(s122::kFrames11), 7u);
    clear_calls();
    for (int k = 0; k < 9; ++k) {
        run_step(at<&s122::script_d>(6));
        next_frame();
    }
    entries.clear();
    for (const auto& c : calls_to(sv::kind_entry_address)) entries.push_back(c.a[3]);
    EXPECT_EQ(entries, (V{77, 76, 75, 74, 73, 72, 71, 70, 77})) << "after entry 0 comes entry 7";
}

// The fades' last values: never their ends (60 frames up to 127: 124, down: 2;
// part 10 up to 255 over 60: 250, then its draw list on the passing call).
TEST_F(Scene122Animation, TheFadesStopShortOfTheirEnds) {
    EXPECT_EQ((frames<&s122::script_a>(3, 5, 60)), 4);
    EXPECT_EQ(mem().u8(record(6) + 0x4B), 124);
    EXPECT_EQ(mem().u8(record(8) + 0x4B), 124);
    EXPECT_EQ(visible(8), 1);
    EXPECT_EQ((frames<&s122::script_b>(8, 6, 60)), 9);
    EXPECT_EQ(mem().u8(record(9) + 0x4B), 2);
    EXPECT_EQ(mem().u8(record(9) + 0x4F), 2);
    EXPECT_EQ((frames<&s122::script_c>(2, 7, 60)), 3);
    EXPECT_EQ(mem().u8(record(10) + 0x4B), 250);
    EXPECT_EQ(mem().u32(record(10) + 0x30), 0xC01D96C8u);
    EXPECT_EQ((frames<&s122::script_d>(4, 8, 30)), 5);
    EXPECT_EQ(mem().u8(record(11) + 0x4F), 4);
}

TEST_F(Scene122Animation, ScriptBsFadeInOfPartNineRampsBothBytesOverThirtyFramesOfTimerSix) {
    // trunc(15 / 30 x 127) = 63 halfway; trunc(29 / 30 x 127) = 122 on the last frame before the end.
    EXPECT_EQ((frames<&s122::script_b>(2, 6, 15)), 2);
    EXPECT_EQ(mem().u8(record(9) + 0x4B), 63);
    EXPECT_EQ(mem().u8(record(9) + 0x4F), 63);
    run(sv::actor_frame_timer_stop, 3, 6);
    EXPECT_EQ((frames<&s122::script_b>(2, 6, 30)), 3);
    EXPECT_EQ(mem().u8(record(9) + 0x4B), 122);
    EXPECT_EQ(mem().u8(record(9) + 0x4F), 122);
    EXPECT_EQ(at<&s122::script_b>(2), 0x801E5EACu);
}

// Step 5 of script B moves S(9) z over 19 frames of timer (3, 6) from z0
// (0x801EA5F8) to the float at 0x801EA550.
TEST_F(Scene122Animation, PartNinesSecondMoveRunsOnTimerSixFromTheSavedZ) {
    setf(0x801EA5F8, 40.0f);
    setf(0x801EA550, 21.0f);
    EXPECT_EQ((frames<&s122::script_b>(5, 6, 9)), 5);
    EXPECT_EQ(f(record(9) + 0x0C), (21.0f - 40.0f) * (9.0f / 19.0f) + 40.0f);
}

// Step 2 of script D fades set part 11 in over 30 frames of timer (3, 8),
// both alpha bytes; set part 10 keeps its own.
TEST_F(Scene122Animation, ScriptDsFadeInRampsPartElevensBothBytesAndNoOther) {
    mem().u8(record(10) + 0x4B, 200).u8(record(10) + 0x4F, 201);
    // trunc(15 / 30 x 127) = 63
    EXPECT_EQ((frames<&s122::script_d>(2, 8, 15)), 2);
    EXPECT_EQ(mem().u8(record(11) + 0x4B), 63);
    EXPECT_EQ(mem().u8(record(11) + 0x4F), 63);
    EXPECT_EQ(mem().u8(record(10) + 0x4B), 200);
    EXPECT_EQ(mem().u8(record(10) + 0x4F), 201);
}

TEST_F(Scene122Animation, PartSevenTakesPartSixsPlaceOnceActorZerosSlotZeroIsAtStepSeven) {
    setf(0x801EA53C, 0.625f);
    mem().u8(part(6) + 0x22, 1);
    set_slot_step(0, 0, 6);
    clear_calls();
    EXPECT_EQ(run_step(at<&s122::script_a>(4)), 4);
    EXPECT_EQ(calls_to(sv::kind_entry_address).size(), 1u) << "part 6's frames while it waits";
    set_slot_step(0, 0, 7);
    clear_calls();
    EXPECT_EQ(run_step(at<&s122::script_a>(4)), 5);
    EXPECT_TRUE(calls_to(sv::kind_entry_address).empty());
    EXPECT_EQ(visible(6), 0);
    EXPECT_EQ(mem().u8(record(7) + 0x4B), 127);
    EXPECT_EQ(f(record(7) + 0x1C), 0.625f);
    EXPECT_EQ(f(record(7) + 0x08), 1.5f);
}

}  // namespace scene_122_test
