// The step forms the five-member cast's scripts add: calls counted on a module
// word (counting up to a limit, or every call), cues on a counted run, actor
// signals raised and taken, a cast member's root following the kind-284
// motion offset within its limits, a root height tested, a field lowered by a
// value; one script of the kit at test addresses, run through the lookup
// against the fakes.
#include <array>
#include <bit>
#include <string>

#include "game/scene_steps/script.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace step_cast_kit_test {

using namespace game::steps;  // NOLINT
namespace sv = game::step_services;
using scenetest::SceneTest;

constexpr uint32_t kBase = 0x80680000;
constexpr uint32_t at(int i) { return kBase + 0x100u * static_cast<uint32_t>(i); }
constexpr uint32_t kWords = 0x80690000;   // counters
constexpr uint32_t kData = 0x80690100;    // floats
constexpr uint32_t kOffset = 0x80690200;  // the motion offset x, y, z
constexpr uint32_t kCastManager = 0x80690400, kChild = 0x80690440, kRoot = 0x80690480, kRecord = 0x80690500;

constexpr auto kCastKit = script(
    // 0: counted up to 3, then sound 129.
    step(at(0), 0, count_below(kWords, 3), sound(129)),
    // 1: every call counted; on once 2 were counted before the call.
    step(at(1), 1, count_calls(kWords + 4, 2), sound(1)),
    // 2: cues on the counted run.
    end_step(at(2), 2, call_cues(kWords + 8, {{0, 489}, {2, 490}, {2, 491}})),
    // 3: on when actor 4's signal is taken; while waiting, actor 5's raised.
    step(at(3), 3, signal_taken(4), hold(signal_set(5))),
    // 4 and 5: following the motion offset, with limits or forward only.
    end_step(at(4), 4, follow_motion(0, 3.0)),
    end_step(at(5), 5, follow_motion_forward(0, 10.0)),
    // 6: member 0's root at or below 0.0; 7: its x lowered by a float of the data.
    step(at(6), 6, float_at_most(member_field(0, 0x08), 0.0f)),
    end_step(at(7), 7, sub(member_field(0, 0x04), word(kData))),
    // 8: member 0's heading in degrees; 9: turned by a float of the data.
    end_step(at(8), 8, heading_degrees(0, kWords + 12)),
    end_step(at(9), 9, turn_degrees(0, kWords + 12, word(kData + 4))));

class CastKit;
CastKit* g_kit = nullptr;

class CastKit : public SceneTest {
protected:
    CastKit() {
        g_kit = this;
        map(script_routines<&kCastKit>);
        for (const auto& [vram, func] : kServices) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), func);
        answer(sv::cast_k284_motion_offset, kOffset);
    }
    ~CastKit() override { g_kit = nullptr; }
    void plant_member() {
        mem().u32(sv::kCastManagerObjectWord, kCastManager).u32(kCastManager + 0x08, kChild);
        mem().u32(kChild + 0x24, kRoot).u32(kRoot + 0x2C, kRecord);
    }
    void offset(float x, float y, float z) { mem().f32(kOffset, x).f32(kOffset + 4, y).f32(kOffset + 8, z); }
    void root(float x, float y, float z) { mem().f32(kRecord + 4, x).f32(kRecord + 8, y).f32(kRecord + 0xC, z); }
    float f32(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }

    template <uint32_t V>
    static void thunk(uint8_t* rdram, vuderu_context* ctx) {
        g_kit->handle(V, rdram, ctx);
    }
    static constexpr std::array<std::pair<uint32_t, vuderu_func*>, 3> kServices{
        {{sv::cast_k284_motion_offset, &thunk<sv::cast_k284_motion_offset>},
         {sv::actor_signal_set, &thunk<sv::actor_signal_set>},
         {sv::actor_signal_take, &thunk<sv::actor_signal_take>}}};
};

// Counting up to a limit stops counting there (the word stays); counting every
// call compares the count before the call, unsigned.
TEST_F(CastKit, CountedCallsHoldOnTheCallAfterTheLimit) {
    struct Case {
        int step;
        uint32_t word;    // before the call
        int32_t next;
        uint32_t after;
        bool sound;
    };
    const Case cases[] = {
        {0, 0, 0, 1, false},   {0, 2, 0, 3, false},          {0, 3, 1, 3, true},
        {0, 0xFFFFFFFFu, 0, 0, false},  // -1 is under 3: counted
        {1, 0, 1, 1, false},   {1, 1, 1, 2, false},          {1, 2, 2, 3, true},
        {1, 0xFFFFFFFFu, 2, 0, true},   // unsigned: past the limit, still counted
    };
    for (const Case& c : cases) {
        clear_calls();
        const uint32_t w = kWords + (c.step == 0 ? 0 : 4);
        mem().u32(w, c.word);
        EXPECT_EQ(run_step(at(c.step)), c.next) << c.step << " from " << c.word;
        EXPECT_EQ(mem().u32(w), c.after) << c.step << " from " << c.word;
        EXPECT_EQ(calls_to(sv::support_sound_play).size(), c.sound ? 1u : 0u) << c.step << " from " << c.word;
    }
    // Seventeen calls from 0 to the sound: sixteen counted, the seventeenth plays.
    mem().u32(kWords, 0);
    clear_calls();
    int calls = 0;
    while (run_step(at(0)) == 0) ++calls;
    EXPECT_EQ(calls + 1, 4);
}

// Cues: the count before the call picks the sounds (two cues on one count
// both play); every call counts.
TEST_F(CastKit, CuesPlayOnTheCountBeforeTheCall) {
    mem().u32(kWords + 8, 0);
    std::vector<std::vector<uint32_t>> played;
    for (int i = 0; i < 4; ++i) {
        clear_calls();
        EXPECT_EQ(run_step(at(2)), 2);
        std::vector<uint32_t> ids;
        for (const auto& c : calls_to(sv::support_sound_play)) ids.push_back(c.a[0]);
        played.push_back(ids);
    }
    EXPECT_EQ(played, (std::vector<std::vector<uint32_t>>{{489}, {}, {490, 491}, {}}));
    EXPECT_EQ(mem().u32(kWords + 8), 4u);
}

// A signal taken moves the step on; while it is not, the other actor's is raised.
TEST_F(CastKit, SignalsAreTakenAndRaised) {
    EXPECT_EQ(run_step(at(3)), 3);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::actor_signal_take, sv::actor_signal_set}));
    EXPECT_EQ(calls()[0].a[0], 4u);
    EXPECT_EQ(calls()[1].a[0], 5u);
    clear_calls();
    answer(sv::actor_signal_take, 1);
    EXPECT_EQ(run_step(at(3)), 4);
    EXPECT_EQ(called(), std::vector<uint32_t>{sv::actor_signal_take});
}

// The motion offset: an axis at exactly its limit is not applied, y always;
// forward only never moves z backwards.
TEST_F(CastKit, TheRootFollowsTheMotionOffsetWithinItsLimits) {
    plant_member();
    struct Case {
        int step;
        float x, y, z;  // the offset
        bool x_applied, z_applied;
    };
    const Case cases[] = {
        {4, 2.9f, 1.0f, -2.9f, true, true},      {4, 3.0f, -7.0f, -3.0f, false, false},
        {4, -3.0f, 0.0f, 3.0f, false, false},    {4, -2.5f, 9.0f, 2.999999f, true, true},
        {5, 9.75f, 1.0f, 0.5f, true, true},      {5, -10.0f, 1.0f, -0.25f, false, false},
        {5, 10.0f, 0.0f, 0.0f, false, false},    {5, -9.5f, 0.0f, 6.0f, true, true},
        {5, 2.0f, 0.0f, -1e-30f, true, false},
    };
    for (const Case& c : cases) {
        root(100.0f, 50.0f, 20.0f);
        offset(c.x, c.y, c.z);
        clear_calls();
        EXPECT_EQ(run_step(at(c.step)), c.step);
        EXPECT_EQ(called(), std::vector<uint32_t>{sv::cast_k284_motion_offset});
        EXPECT_EQ(f32(kRecord + 4), c.x_applied ? 100.0f + c.x : 100.0f) << c.step << " x " << c.x;
        EXPECT_EQ(f32(kRecord + 8), 50.0f + c.y) << c.step << " y " << c.y;
        EXPECT_EQ(f32(kRecord + 0xC), c.z_applied ? 20.0f + c.z : 20.0f) << c.step << " z " << c.z;
    }
}

// An offset address of 0 or outside RDRAM, or a missing chain: reported once
// for the step, nothing written.
TEST_F(CastKit, AMissingOffsetOrMemberIsReportedOnceAndNothingWritten) {
    plant_member();
    root(1.0f, 2.0f, 3.0f);
    offset(1.0f, 1.0f, 1.0f);
    for (const uint32_t bad : {0u, 0x00001000u, 0x80FFFFF8u}) {
        answer(sv::cast_k284_motion_offset, bad);
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_step(at(4)), 4);
        EXPECT_EQ(run_step(at(4)), 4);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(f32(kRecord + 8), 2.0f) << bad;
        if (bad == 0) {
            EXPECT_NE(said.find("motion offset"), std::string::npos) << said;
            EXPECT_NE(said.find("0x80680400"), std::string::npos) << said;
            EXPECT_EQ(said.find("motion offset", said.find("motion offset") + 1), std::string::npos) << "once: " << said;
        }
    }
    answer(sv::cast_k284_motion_offset, kOffset);
    mem().u32(kCastManager + 0x08, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(at(5)), 5);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x80680500"), std::string::npos) << said;
    EXPECT_EQ(f32(kRecord + 8), 2.0f);
}

// The height test holds at 0.0 and below; a missing member fails it. A field
// lowered by a value subtracts it in single precision.
TEST_F(CastKit, TheHeightTestAndTheLoweredField) {
    plant_member();
    for (const auto& [y, next] : {std::pair{0.5f, 6}, {1e-38f, 6}, {0.0f, 7}, {-0.0f, 7}, {-15.5f, 7}}) {
        root(0.0f, y, 0.0f);
        EXPECT_EQ(run_step(at(6)), next) << y;
    }
    mem().f32(kData, 0.1f);
    root(50.0f, 0.0f, 0.0f);
    EXPECT_EQ(run_step(at(7)), 7);
    EXPECT_EQ(f32(kRecord + 4), 50.0f - 0.1f);
    mem().u32(kCastManager + 0x08, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(at(6)), 6);
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("(0x80680600): a word on the way to a field is 0x00000000"), std::string::npos) << "reported: " << reported;
}

// Degrees from the signed heading (x 90 x 1/2048); a turn adds to the float
// and writes the heading truncated toward zero, the float keeping the fraction.
TEST_F(CastKit, HeadingsAndDegreesConvertBothWays) {
    plant_member();
    for (const auto& [h, deg] : {std::pair{0x0800, 90.0f}, {0xF800, -90.0f}, {0x8000, -1440.0f}, {0x0001, 90.0f / 2048.0f},
                                 {0x7FFF, 1439.956054687f}}) {
        mem().u16(kRecord + 0x12, static_cast<uint16_t>(h));
        EXPECT_EQ(run_step(at(8)), 8);
        EXPECT_EQ(f32(kWords + 12), deg) << h;
    }
    struct Turn {
        float from, by;
        int16_t heading;
    };
    for (const Turn& t : {Turn{0.0f, 0.04f, 0}, {0.04f, 0.04f, 1}, {-90.0f, 0.03f, -2047}, {-0.04f, 0.0f, 0}, {10.0f, -20.0f, -227}}) {
        mem().f32(kWords + 12, t.from).f32(kData + 4, t.by);
        EXPECT_EQ(run_step(at(9)), 9);
        EXPECT_EQ(f32(kWords + 12), t.by + t.from);
        EXPECT_EQ(static_cast<int16_t>(mem().u16(kRecord + 0x12)), t.heading) << t.from << " + " << t.by;
    }
}

}  // namespace step_cast_kit_test
