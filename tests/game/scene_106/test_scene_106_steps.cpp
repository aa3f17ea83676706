// Scene 106's steps through file 32's rows on the kit's fakes: the kind-47
// gesture doing one thing a frame on its phase word (a stray phase holds);
// the kind-45 gestures with the timed loop on until their end switches it
// off (step 33 also asking for 0x02A80029); the kind-41 approach past z -28.0
// (strictly) with its sounds; the first stage part's environment colour
// bytes as they stand, and nothing written without parts; the camera's step 65 without a cast chain.
#include <bit>
#include <string>
#include <tuple>
#include <vector>

#include "game/code_files.h"
#include "game/scene_106/closing.h"
#include "game/scene_106/kind45.h"
#include "game/scene_106/scene_106.h"
#include "game/scene_106/stage.h"
#include "tests/game/scene_101/cast_chain.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_106_steps_test {

namespace sv = ::game::step_services;
namespace s106 = ::game::scene_106;
using scene_101_test::member_record;

constexpr uint32_t kManager = 0x80500000;

class Scene106Steps : public scenetest::SceneTest {
protected:
    Scene106Steps() {
        for (const auto part : game::code_file_rows(s106::kFile)) map(part);
    }
    void chain() { scene_101_test::plant_cast_chain(mem(), kManager, 4); }
    float f(uint32_t a) { return std::bit_cast<float>(mem().u32(a)); }
    void setf(uint32_t a, float v) { mem().u32(a, std::bit_cast<uint32_t>(v)); }
};

// Phase by phase: what the gesture of step 6 asks, the phase word after and what it returns.
TEST_F(Scene106Steps, TheKind47GestureDoesOneThingAFrameOnItsPhaseWord) {
    struct Row {
        uint32_t phase, pending, done;
        std::vector<uint32_t> called;
        uint32_t phase_after;
        int32_t returns;
    };
    const uint32_t tp = sv::cast_k47.transition_pending, ad = sv::cast_k47.anim_done;
    const Row rows[] = {
        {0, 0, 0, {sv::cast_request_anim_transition}, 1, 6},
        {1, 1, 0, {tp}, 1, 6},
        {1, 0, 0, {tp, sv::cast_request_anim}, 2, 6},
        {2, 0, 0, {ad}, 2, 6},
        {2, 0, 1, {ad, sv::cast_request_anim_transition}, 3, 6},
        {3, 1, 1, {tp}, 3, 6},
        {3, 0, 1, {tp, sv::cast_request_anim}, 3, 7},
        {4, 0, 1, {}, 4, 6},
        {0xFFFFFFFF, 0, 1, {}, 0xFFFFFFFF, 6},
    };
    for (const Row& r : rows) {
        mem().u32(s106::kGesturePhase, r.phase);
        answer(tp, r.pending);
        answer(ad, r.done);
        clear_calls();
        EXPECT_EQ(run_step(0x801E52B0), r.returns) << r.phase;
        EXPECT_EQ(called(), r.called) << r.phase;
        EXPECT_EQ(mem().u32(s106::kGesturePhase), r.phase_after) << r.phase;
    }
    // The requests: over to G (30.0), G once (10.0), back over to the base, the base (0x100, 10.0).
    mem().u32(s106::kGesturePhase, 0);
    answer(tp, 0);
    answer(ad, 1);
    clear_calls();
    for (int k = 0; k < 4; ++k) run_step(0x801E52B0);
    const auto anims = calls_to(sv::cast_request_anim), trans = calls_to(sv::cast_request_anim_transition);
    ASSERT_EQ(anims.size(), 2u);
    ASSERT_EQ(trans.size(), 2u);
    EXPECT_EQ(trans[0].a[0], 2u);
    EXPECT_EQ(trans[0].a[1], 0x0320001Cu);
    EXPECT_EQ(trans[1].a[1], s106::kBaseAnimation);
    EXPECT_EQ(anims[0].a[1], 0x0320001Cu);
    EXPECT_EQ(anims[1].a[1], s106::kBaseAnimation);
    // Step 19's one-shot is 6.0, the others 10.0.
    mem().u32(s106::kGesturePhase, 1);
    clear_calls();
    run_step(0x801E58C0);
    ASSERT_EQ(calls_to(sv::cast_request_anim).size(), 1u);
    EXPECT_EQ(calls_to(sv::cast_request_anim)[0].a[1], 0x03200027u);
}

// Every gesture through its four phases: (2, G, 0, 0, 30.0), (2, G, 0, 0, g),
// (2, base, 0, 0, 30.0), (2, base, 0, 0x100, 10.0).
TEST_F(Scene106Steps, EachKind47GestureAsksItsOwnAnimationAndSpeed) {
    // (vram, step, G, g)
    const std::tuple<uint32_t, int32_t, uint32_t, float> rows[] = {
        {0x801E52B0, 6, 0x0320001C, 10.0f},  {0x801E54C0, 11, 0x0320001C, 10.0f}, {0x801E56C0, 15, 0x03200020, 10.0f},
        {0x801E58C0, 19, 0x03200027, 6.0f},  {0x801E5B00, 27, 0x03200020, 10.0f}, {0x801E5D00, 31, 0x0320001C, 10.0f},
        {0x801E5F00, 35, 0x03200021, 10.0f}, {0x801E6100, 39, 0x0320001F, 10.0f}, {0x801E6300, 43, 0x03200020, 10.0f},
        {0x801E6500, 47, 0x0320001C, 10.0f},
    };
    answer(sv::cast_k47.transition_pending, 0);
    answer(sv::cast_k47.anim_done, 1);
    for (const auto& [vram, k, g_anim, g] : rows) {
        SCOPED_TRACE(k);
        mem().u32(s106::kGesturePhase, 0);
        clear_calls();
        for (int f = 0; f < 3; ++f) EXPECT_EQ(run_step(vram), k);
        EXPECT_EQ(run_step(vram), k + 1);
        const auto anims = calls_to(sv::cast_request_anim), trans = calls_to(sv::cast_request_anim_transition);
        ASSERT_EQ(anims.size(), 2u);
        ASSERT_EQ(trans.size(), 2u);
        const auto words = [](const scenetest::ServiceCall& c) {
            return std::vector<uint32_t>{c.a[0], c.a[1], c.a[2], c.a[3], c.stack[0]};
        };
        const uint32_t thirty = std::bit_cast<uint32_t>(30.0f), ten = std::bit_cast<uint32_t>(10.0f);
        EXPECT_EQ(words(trans[0]), (std::vector<uint32_t>{2, g_anim, 0, 0, thirty}));
        EXPECT_EQ(words(anims[0]), (std::vector<uint32_t>{2, g_anim, 0, 0, std::bit_cast<uint32_t>(g)}));
        EXPECT_EQ(words(trans[1]), (std::vector<uint32_t>{2, 0x0320001A, 0, 0, thirty}));
        EXPECT_EQ(words(anims[1]), (std::vector<uint32_t>{2, 0x0320001A, 0, 0x100, ten}));
    }
}

// Every camera path's twelve points as the service is asked them, each data
// float of the scene planted with a value of its own.
constexpr float D(uint32_t a) { return static_cast<float>(a - 0x801EB800) * 0.25f + 700.0f; }
struct PathPoints {
    uint32_t vram;
    int32_t index;
    float t1;
    float w[12];  // eye from, eye to, look-at from, look-at to
};
constexpr PathPoints kPathPoints[] = {
        {0x801E1C38, 1, 6.0f, {-11.5f, 104.3f, D(0x801EB83C), D(0x801EB840), D(0x801EB844), D(0x801EB848), D(0x801EB84C), 48.0f, D(0x801EB850), 0.5f, D(0x801EB854), D(0x801EB858)}},
        {0x801E1D08, 2, 3.0f, {23.8f, 0.9f, D(0x801EB868), D(0x801EB86C), 1.5f, D(0x801EB870), D(0x801EB85C), D(0x801EB860), D(0x801EB864), D(0x801EB85C), D(0x801EB860), D(0x801EB864)}},
        {0x801E22BC, 21, 4.0f, {-38.9f, 5.0f, D(0x801EB8B4), D(0x801EB8B8), D(0x801EB8BC), D(0x801EB8C0), D(0x801EB8AC), 12.0f, D(0x801EB8B0), D(0x801EB8AC), 12.0f, D(0x801EB8B0)}},
        {0x801E27D0, 37, 2.0f, {-6.1f, 40.4f, D(0x801EB8F8), D(0x801EB8FC), D(0x801EB900), D(0x801EB904), D(0x801EB8EC), D(0x801EB8F0), D(0x801EB8F4), D(0x801EB8EC), D(0x801EB8F0), D(0x801EB8F4)}},
        {0x801E28C8, 39, 6.0f, {-175.3f, 16.2f, D(0x801EB908), D(0x801EB90C), D(0x801EB910), D(0x801EB908), D(0x801EB914), 12.5f, -6.0f, D(0x801EB918), D(0x801EB91C), D(0x801EB920)}},
        {0x801E29D0, 41, 3.0f, {-5.2f, 34.9f, D(0x801EB930), D(0x801EB934), D(0x801EB938), D(0x801EB93C), D(0x801EB924), D(0x801EB928), D(0x801EB92C), D(0x801EB924), D(0x801EB928), D(0x801EB92C)}},
        {0x801E2CCC, 51, 2.0f, {8.0f, 8.2f, D(0x801EB960), D(0x801EB964), D(0x801EB968), D(0x801EB96C), D(0x801EB954), D(0x801EB958), D(0x801EB95C), D(0x801EB954), D(0x801EB958), D(0x801EB95C)}},
};

TEST_F(Scene106Steps, EachCameraPathAsksTheServiceItsOwnPoints) {
    for (uint32_t a = 0x801EB830; a <= 0x801EB970; a += 4) setf(a, D(a));
    for (const PathPoints& p : kPathPoints) {
        SCOPED_TRACE(p.index);
        expect_camera_path(p.vram, p.index, p.t1, p.w);
    }
}

// Each fixed view's eye and look-at, set in one call, each data float
// planted with a value of its own.
TEST_F(Scene106Steps, EachViewSetsItsOwnEyeAndLookAt) {
    for (uint32_t a = 0x801EB870; a <= 0x801EB9A4; a += 4) setf(a, D(a));
    struct View {
        uint32_t vram;
        int32_t index, next;
        float w[6];
    };
    const View views[] = {
        {0x801E1E8C, 8, 9, {D(0x801EB874), D(0x801EB878), -25.0f, D(0x801EB87C), D(0x801EB880), -44.7f}},
        {0x801E1F8C, 11, 12, {D(0x801EB884), D(0x801EB888), -69.9f, -3.5f, D(0x801EB88C), -41.2f}},
        {0x801E2090, 14, 15, {10.5f, D(0x801EB890), -27.0f, D(0x801EB894), D(0x801EB898), -42.7f}},
        {0x801E2190, 17, 18, {D(0x801EB89C), D(0x801EB8A0), -26.8f, D(0x801EB8A4), D(0x801EB8A8), -41.8f}},
        {0x801E24C4, 27, 28, {D(0x801EB8C4), D(0x801EB8C8), -26.8f, D(0x801EB8CC), D(0x801EB8D0), -41.8f}},
        {0x801E25C8, 30, 31, {D(0x801EB8D4), D(0x801EB8D8), 4.2f, -8.0f, D(0x801EB8DC), -38.2f}},
        {0x801E26CC, 33, 34, {D(0x801EB8E0), D(0x801EB8E4), -21.0f, -1.5f, D(0x801EB8E8), -42.9f}},
        {0x801E2AF0, 45, 46, {-7.0f, -1.0f, -24.9f, D(0x801EB940), D(0x801EB944), -41.8f}},
        {0x801E2BF4, 48, 49, {8.0f, D(0x801EB948), -28.2f, D(0x801EB94C), D(0x801EB950), -44.7f}},
        {0x801E2E80, 56, 57, {-7.0f, -1.0f, -24.9f, D(0x801EB970), D(0x801EB974), -41.8f}},
        {0x801E2F84, 59, 60, {-4.5f, D(0x801EB978), -8.8f, D(0x801EB97C), D(0x801EB980), -40.2f}},
        {0x801E3088, 62, 63, {18.5f, D(0x801EB984), -64.3f, -1.5f, D(0x801EB988), -37.4f}},
        {0x801E32B4, 68, 69, {-7.0f, -1.0f, -24.9f, D(0x801EB9A0), D(0x801EB9A4), -41.8f}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.index);
        clear_calls();
        EXPECT_EQ(run_step(v.vram), v.next);
        EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
        ASSERT_NO_FATAL_FAILURE(expect_one_view(v.w));
    }
}

// Each fade step: its clock (a microsecond early nothing), then the skip
// halfword cleared and the fade of 30 frames with the director as parent in
// its colour and mode, its sound, and the library's fade with its nine
// values where it has one.
TEST_F(Scene106Steps, EachFadeStepFadesInItsColourAndModeAtItsTime) {
    namespace lib = ::game::step_services::lib;
    mem().u32(0x801D8D60, 0x80456780);  // the director object's word
    struct Fade {
        uint32_t vram;
        int32_t index;
        uint64_t at_us;  // 0: no clock wait
        uint32_t rgb[3], mode, sound;
        uint32_t library;  // the library's fade service (0: none)
        std::vector<uint32_t> library_values;
    };
    const Fade fades[] = {
        {0x801E6A44, 0, 1'000'000, {0, 0, 0}, 2, 116, 0, {}},
        {0x801E6B78, 6, 0, {255, 255, 255}, 1, 0, 0, {}},
        {0x801E6C10, 8, 3'000'000, {255, 255, 255}, 2, 0, lib::screen_fade_start, {255, 255, 255, 0, 255, 255, 255, 127, 30}},
        {0x801E6D14, 10, 8'000'000, {255, 255, 255}, 1, 0, lib::screen_fade_restart, {255, 255, 255, 127, 255, 255, 255, 0, 30}},
        {0x801E6E10, 12, 10'000'000, {255, 255, 255}, 2, 0, lib::screen_fade_stop, {}},
        {0x801E6F18, 16, 0, {0, 0, 0}, 1, 10, 0, {}},
    };
    for (const Fade& fd : fades) {
        SCOPED_TRACE(fd.index);
        if (fd.at_us != 0) {
            set_clock_us(fd.at_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(fd.vram), fd.index) << "a microsecond early";
            EXPECT_TRUE(calls_to(sv::support_fade_begin).empty());
        }
        set_clock_us(fd.at_us);
        mem().u16(sv::kSkipHalfword, 3);
        clear_calls();
        EXPECT_EQ(run_step(fd.vram), fd.index + 1);
        EXPECT_EQ(mem().u16(sv::kSkipHalfword), 0u);
        const auto begun = calls_to(sv::support_fade_begin);
        ASSERT_EQ(begun.size(), 1u);
        EXPECT_EQ((std::vector<uint32_t>{begun[0].a[0], begun[0].a[1], begun[0].a[2], begun[0].a[3]}),
                  (std::vector<uint32_t>{0x80456780, fd.rgb[0], fd.rgb[1], fd.rgb[2]}));
        EXPECT_EQ((std::vector<uint32_t>{begun[0].stack[0], begun[0].stack[1], begun[0].stack[2]}), (std::vector<uint32_t>{30, 0, fd.mode}));
        EXPECT_EQ(sounds(), fd.sound != 0 ? std::vector<uint32_t>{fd.sound} : std::vector<uint32_t>{});
        if (fd.library != 0) {
            const auto lf = calls_to(fd.library);
            ASSERT_EQ(lf.size(), 1u);
            std::vector<uint32_t> got;
            for (size_t k = 0; k < fd.library_values.size(); ++k) got.push_back(k < 4 ? lf[0].a[k] : lf[0].stack[k - 4]);
            EXPECT_EQ(got, fd.library_values);
        }
    }
}

// A gesture turns the loop on with its request; its end waits for the
// animation and turns it off; step 33's end also asks for 0x02A80029 once.
TEST_F(Scene106Steps, Kind45GesturesRunWithTheLoopOnUntilTheirEnd) {
    const uint32_t loop = sv::cast_k45.set_anim_loop, done = sv::cast_k45.anim_done;
    EXPECT_EQ(run_step(0x801E449C), 9);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::cast_request_anim, loop}));
    EXPECT_EQ(calls()[0].a[1], 0x02A8002Au);
    EXPECT_EQ(calls()[1].a[0], 1u) << "loop on";
    struct Row {
        uint32_t vram;
        int32_t index;
        uint32_t done;
        std::vector<uint32_t> called;
    };
    const Row rows[] = {
        {0x801E44EC, 9, 0, {done}},
        {0x801E44EC, 9, 1, {done, loop}},
        {0x801E4C3C, 33, 0, {done}},
        {0x801E4C3C, 33, 1, {done, loop, sv::cast_request_anim}},
    };
    for (const Row& r : rows) {
        answer(done, r.done);
        clear_calls();
        EXPECT_EQ(run_step(r.vram), r.done ? r.index + 1 : r.index) << r.index;
        EXPECT_EQ(called(), r.called) << r.index;
        if (r.done) {
            EXPECT_EQ(calls()[1].a[0], 0u) << "loop off";
        }
    }
    EXPECT_EQ(calls()[2].a[1], 0x02A80029u);
    EXPECT_EQ(calls()[2].a[3], 0x100u);
}

// The approach: the transition only strictly past -28.0; the sound on any
// frame the animation stands at 12 or 30; the second sound once no
// transition is pending.
TEST_F(Scene106Steps, TheKind41ApproachTurnsStrictlyPastMinus28AndSoundsOnItsHalfwords) {
    chain();
    const uint32_t z = member_record(kManager, 0) + 0x0C;
    struct Row {
        float z;
        uint32_t at_12_or_30;
        size_t transitions, sounds;
        uint32_t state_after;
    };
    const Row rows[] = {{-27.0f, 0, 0, 0, 0}, {-28.0f, 1, 0, 1, 0}, {-28.5f, 0, 1, 0, 1}};
    for (const Row& r : rows) {
        mem().u32(s106::kApproachState, 0);
        setf(z, r.z);
        answer(sv::cast_k41.current_anim_is, r.at_12_or_30);
        clear_calls();
        EXPECT_EQ(run_step(0x801E3E2C), 3) << r.z;
        EXPECT_EQ(calls_to(sv::cast_request_anim_transition).size(), r.transitions) << r.z;
        EXPECT_EQ(calls_to(sv::scene_sound_at_point).size(), r.sounds) << r.z;
        EXPECT_EQ(mem().u32(s106::kApproachState), r.state_after) << r.z;
    }
    // State 1: held while a transition is pending, then the second sound and on.
    answer(sv::cast_k41.transition_pending, 1);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3E2C), 3);
    EXPECT_TRUE(calls_to(sv::scene_sound_at_point).empty());
    answer(sv::cast_k41.transition_pending, 0);
    EXPECT_EQ(run_step(0x801E3E2C), 4);
    ASSERT_EQ(calls_to(sv::scene_sound_at_point).size(), 1u);
    EXPECT_EQ(calls_to(sv::scene_sound_at_point)[0].a[3], 0x678u);
    // A stray state holds and does nothing.
    mem().u32(s106::kApproachState, 7);
    clear_calls();
    EXPECT_EQ(run_step(0x801E3E2C), 3);
    EXPECT_TRUE(calls().empty());
}

// The stage parts: the first copies the environment colour bytes of that
// frame, the second is parked at x 5120.0; with no part gathered nothing is
// written, said once.
TEST_F(Scene106Steps, TheStagePartsCopyTheColourBytesOfThatFrameAndWriteNothingWithoutParts) {
    constexpr uint32_t kHolder = 0x80520000, kTable = 0x80521000, kPart0 = 0x80522000, kPart1 = 0x80522100, kRecord0 = 0x80523000,
                       kRecord1 = 0x80523100;
    mem().u32(s106::kActor3Pair, kHolder).u32(s106::kActor3Pair + 4, kTable).u32(kTable, kPart0).u32(kTable + 4, kPart1);
    mem().u32(kHolder + 0x24, kPart0).u32(kPart0 + 0x10, kPart1).u32(kPart1 + 0x10, 0);
    mem().u32(kPart0 + 0x30, kRecord0).u32(kPart1 + 0x30, kRecord1);
    mem().u8(0x801BCB22, 1).u8(0x801BCB23, 2).u8(0x801BCB24, 3).u8(0x801BCB25, 4);
    answer(sv::object_gather_parts, 2);
    for (uint32_t off = 0; off < 0x24; off += 4) mem().u32(kRecord0 + off, 0x7F7F7F7F).u32(kRecord1 + off, 0x7F7F7F7F);
    EXPECT_EQ(run_step(0x801E37A4), 2);
    // Each part's place (x, y, z), heading 0 and the three scales of 1.0.
    const float places[2][3] = {{0.0f, 0.0f, 65.0f}, {5120.0f, 0.0f, 0.0f}};
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t rec = k == 0 ? kRecord0 : kRecord1;
        EXPECT_EQ((std::vector<float>{f(rec + 0x04), f(rec + 0x08), f(rec + 0x0C)}),
                  (std::vector<float>{places[k][0], places[k][1], places[k][2]})) << k;
        EXPECT_EQ(mem().u16(rec + 0x12), 0u) << k;
        EXPECT_EQ((std::vector<float>{f(rec + 0x18), f(rec + 0x1C), f(rec + 0x20)}), (std::vector<float>{1.0f, 1.0f, 1.0f})) << k;
    }
    EXPECT_EQ((std::vector<uint32_t>{mem().u8(kRecord0 + 0x4C), mem().u8(kRecord0 + 0x4D), mem().u8(kRecord0 + 0x4E),
                                     mem().u8(kRecord0 + 0x4F)}),
              (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(mem().u32(kRecord0 + 0x30), 0xC01DA0E8u);
    EXPECT_EQ(mem().u32(kRecord0 + 0x24), 0x400u);
    EXPECT_EQ(f(kRecord0 + 0x0C), 65.0f);
    EXPECT_EQ(f(kRecord1 + 0x04), 5120.0f);
    mem().u8(0x801BCB22, 9);
    EXPECT_EQ(mem().u8(kRecord0 + 0x4C), 1u) << "later changes do not reach the part";
    mem().u32(kHolder + 0x24, 0).u32(kRecord0 + 0x30, 0).u32(kRecord0 + 0x4C, 0);
    answer(sv::object_gather_parts, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_step(0x801E37A4), 2);
    EXPECT_EQ(run_step(0x801E37A4), 2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("0x801E37A4"), std::string::npos) << said;
    EXPECT_EQ(said.find("0x801E37A4", said.find("0x801E37A4") + 1), std::string::npos) << "once: " << said;
    EXPECT_EQ(mem().u32(kRecord0 + 0x30), 0u);
    EXPECT_EQ(mem().u32(kRecord0 + 0x4C), 0u);
}

// Step 65 without a cast chain: the view is set, the member's z is not
// written anywhere, and the step moves on.
TEST_F(Scene106Steps, CameraStep65WithoutTheCastChainSetsTheViewAndWritesNoDepth) {
    mem().u32(sv::kCastManagerObjectWord, 0);
    setf(0x801EB99C, -12.5f);
    EXPECT_EQ(run_step(0x801E318C), 66);
    EXPECT_EQ(called(), (std::vector<uint32_t>{sv::camera_set_eye, sv::camera_set_look_at}));
    chain();
    EXPECT_EQ(run_step(0x801E318C), 66);
    EXPECT_EQ(f(member_record(kManager, 1) + 0x0C), -12.5f) << "member 1 (kind 45) once the chain stands";
}

}  // namespace scene_106_steps_test
