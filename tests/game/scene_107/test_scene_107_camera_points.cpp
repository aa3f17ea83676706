// Scene 107's two camera scripts through file 107's rows on the kit's fakes:
// every view step's time, field of view, eye and look-at, and every path step's
// twelve points as the path service is asked them, each data float of the
// scene planted with a value of its own.
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

#include "game/code_files.h"
#include "game/scene_107/scene_107.h"
#include "game/scene_steps/step_services.h"
#include "tests/game/scene_steps/scene_fixture.h"

namespace scene_107_camera_points_test {

namespace sv = ::game::step_services;
namespace s107 = ::game::scene_107;

// Turns a data address into the marker value planted there: neighbouring words come out 1.0 apart,
// so a routine that reads the word next to the right one fails by a whole unit. D(0x801F458C) is
// 0x18C = 396, times 0.25 = 99, plus 900 = 999.0. The planted range gives whole numbers from 960
// to 1296, which a float holds exactly, so the tests can compare with ==. They also stay far above
// the plain numbers in the tables, the largest of which is 120.0.
constexpr float D(uint32_t a) { return static_cast<float>(a - 0x801F4400) * 0.25f + 900.0f; }

// One view step and what it must do once its time has come. A D(address) entry expects the float
// loaded from that address; a plain number expects a constant that does not come from the planted
// words.
struct ViewCase {
    uint32_t vram;
    // The step returns index while it stays and next once it has set the view.
    int32_t index, next;
    // First microsecond at which the step moves on; 0 means it does so at once, and the early run
    // is then skipped.
    uint64_t clock_us;
    // Whether the step also sets a field of view. When false, fovy_value is not compared, but a
    // call to the field-of-view service still fails the case.
    bool fovy;
    float fovy_value;
    float w[6];  // eye, look-at
};
// One path step with its four points, x, y, z each. The order of w is the order the expectation
// takes them in, so a swapped pair of points would test the wrong thing.
struct PathCase {
    uint32_t vram;
    int32_t index;
    // The path's time; steps 62 and 79 of the long conversation load theirs from data, for example
    // D(0x801F49A4) = 1261.0.
    float t1;
    float w[12];  // eye from, eye to, look-at from, look-at to
};

// Step numbers repeat between the two conversations (58 is in both halves), so a row is identified
// by its vram, not by its index. Only four short views, 50, 51, 54 and 58, wait for the clock.
constexpr ViewCase kViews[] = {
    // The short conversation.
        {0x801E2148, 10, 11, 0, false, 0.0f, {D(0x801F458C), D(0x801F4590), -18.8f, D(0x801F4594), D(0x801F4598), -54.0f}},
        {0x801E2248, 13, 14, 0, false, 0.0f, {D(0x801F459C), D(0x801F45A0), -50.3f, D(0x801F45A4), D(0x801F45A8), -58.7f}},
        {0x801E234C, 16, 17, 0, false, 0.0f, {D(0x801F45AC), D(0x801F45B0), -93.3f, D(0x801F45B4), 17.0f, -55.4f}},
        {0x801E2450, 19, 20, 0, false, 0.0f, {-3.0f, D(0x801F45B8), -12.3f, D(0x801F45BC), 18.5f, -57.2f}},
        {0x801E2554, 22, 23, 0, false, 0.0f, {D(0x801F45C0), 30.5f, -80.9f, D(0x801F45C4), D(0x801F45C8), -56.0f}},
        {0x801E2654, 25, 26, 0, false, 0.0f, {D(0x801F45CC), D(0x801F45D0), -31.5f, -3.5f, D(0x801F45D4), -55.4f}},
        {0x801E2A04, 37, 38, 0, false, 0.0f, {-1.5f, 18.5f, -68.7f, D(0x801F4620), 15.5f, -56.0f}},
        {0x801E2B04, 40, 41, 0, false, 0.0f, {D(0x801F4624), D(0x801F4628), -36.3f, D(0x801F462C), D(0x801F4630), -54.7f}},
        {0x801E3134, 50, 51, 6000000, false, 0.0f, {D(0x801F46F8), 28.5f, -69.5f, D(0x801F46FC), D(0x801F4700), -52.8f}},
        {0x801E31A8, 51, 52, 6500000, false, 0.0f, {D(0x801F4704), 4.0f, -34.8f, D(0x801F4708), D(0x801F470C), -51.9f}},
        {0x801E332C, 54, 55, 11000000, false, 0.0f, {-7.5f, D(0x801F4728), -57.4f, -4.5f, 20.5f, -60.2f}},
        {0x801E36CC, 58, 59, 14000000, false, 0.0f, {D(0x801F477C), 120.0f, -20.6f, D(0x801F4780), 14.5f, -53.7f}},
    // The long conversation.
        {0x801E9538, 27, 28, 0, true, 40.0f, {D(0x801F4904), D(0x801F4908), -54.8f, D(0x801F490C), D(0x801F4910), -43.5f}},
        {0x801E989C, 37, 38, 0, true, D(0x801F4930), {D(0x801F4934), D(0x801F4938), -53.9f, D(0x801F493C), D(0x801F4940), -41.4f}},
        {0x801E99AC, 40, 41, 0, true, D(0x801F4944), {D(0x801F4948), D(0x801F494C), -20.4f, D(0x801F4950), 14.0f, -40.5f}},
        {0x801E9AB8, 43, 44, 0, false, 0.0f, {D(0x801F4954), D(0x801F4958), -66.2f, D(0x801F495C), D(0x801F4960), -43.3f}},
        {0x801E9BBC, 46, 47, 0, false, 0.0f, {D(0x801F4964), D(0x801F4968), -55.1f, D(0x801F496C), D(0x801F4970), -45.5f}},
        {0x801E9CBC, 49, 50, 0, false, 0.0f, {D(0x801F4974), D(0x801F4978), -13.6f, 16.0f, 13.5f, -39.5f}},
        {0x801E9DBC, 52, 53, 0, false, 0.0f, {D(0x801F497C), D(0x801F4980), -53.9f, D(0x801F4984), D(0x801F4988), -41.4f}},
        {0x801E9EC0, 55, 56, 0, false, 0.0f, {D(0x801F498C), D(0x801F4990), 63.1f, 11.0f, 13.0f, -30.6f}},
        {0x801E9FC4, 58, 59, 0, false, 0.0f, {D(0x801F4994), D(0x801F4998), -55.1f, D(0x801F499C), D(0x801F49A0), -45.5f}},
        {0x801EA310, 68, 69, 0, false, 0.0f, {10.5f, D(0x801F49CC), -61.9f, D(0x801F49D0), D(0x801F49D4), -32.4f}},
        {0x801EA414, 71, 72, 0, false, 0.0f, {D(0x801F49D8), 16.0f, -56.5f, D(0x801F49DC), D(0x801F49E0), -34.5f}},
        {0x801EA510, 74, 75, 0, false, 0.0f, {D(0x801F49E4), 14.0f, -44.2f, D(0x801F49E8), 16.0f, -39.5f}},
};

// Where the from and to of a point name the same addresses, that point holds still while the other
// moves: short step 2 keeps its look-at on the words at 0x801F4514 to 0x801F451C, and short step 5
// does the same around x -2.0.
constexpr PathCase kPaths[] = {
    // The short conversation.
        {0x801E1C48, 1, 6.0f, {6.3f, 21.6f, 63.0f, D(0x801F44F4), D(0x801F44F8), D(0x801F44FC), 0.0f, D(0x801F4500), D(0x801F4504), D(0x801F4508), D(0x801F450C), D(0x801F4510)}},
        {0x801E1D14, 2, 2.5f, {7.4f, 57.0f, D(0x801F4520), D(0x801F4524), D(0x801F4528), D(0x801F452C), D(0x801F4514), D(0x801F4518), D(0x801F451C), D(0x801F4514), D(0x801F4518), D(0x801F451C)}},
        {0x801E1DCC, 3, 3.5f, {-12.4f, 50.7f, D(0x801F4534), D(0x801F4538), D(0x801F453C), D(0x801F4540), D(0x801F4530), D(0x801F4544), D(0x801F4548), D(0x801F4530), D(0x801F454C), D(0x801F4550)}},
        {0x801E1E98, 4, 2.0f, {-9.0f, 35.5f, D(0x801F4554), -9.5f, D(0x801F4558), D(0x801F455C), D(0x801F4560), 19.0f, -59.0f, D(0x801F4564), 17.5f, D(0x801F4568)}},
        {0x801E1F64, 5, 1.0f, {0.3f, 24.2f, D(0x801F4574), -2.0f, 24.0f, D(0x801F4578), -2.0f, D(0x801F456C), D(0x801F4570), -2.0f, D(0x801F456C), D(0x801F4570)}},
        {0x801E2018, 6, 1.0f, {-2.1f, 11.6f, D(0x801F457C), D(0x801F4580), 14.0f, -50.0f, -4.5f, D(0x801F4584), -59.0f, -4.5f, 20.5f, D(0x801F4588)}},
        {0x801E2C14, 44, 2.0f, {-26.1f, 57.0f, D(0x801F4634), D(0x801F4638), D(0x801F463C), D(0x801F4640), D(0x801F4644), D(0x801F4648), -54.5f, D(0x801F464C), D(0x801F4650), -53.5f}},
        {0x801E2CE4, 45, 0.5f, {-10.7f, 33.8f, D(0x801F4658), D(0x801F465C), D(0x801F4660), D(0x801F4664), D(0x801F4668), 18.5f, D(0x801F4654), D(0x801F466C), 18.5f, D(0x801F4654)}},
        {0x801E2DA8, 46, 1.0f, {-24.8f, 55.8f, D(0x801F4670), D(0x801F4674), D(0x801F4678), D(0x801F467C), D(0x801F4680), D(0x801F4684), D(0x801F4688), -2.5f, D(0x801F468C), D(0x801F4690)}},
        {0x801E2E7C, 47, 0.5f, {-7.0f, 6.9f, D(0x801F4694), D(0x801F4698), D(0x801F469C), D(0x801F46A0), D(0x801F46A4), 17.5f, -53.5f, -5.5f, 18.5f, -53.5f}},
        {0x801E2F44, 48, 1.0f, {-23.3f, 54.5f, D(0x801F46A8), D(0x801F46AC), D(0x801F46B0), D(0x801F46B4), -2.5f, D(0x801F46B8), -52.5f, D(0x801F46BC), D(0x801F46C0), -51.5f}},
        {0x801E3074, 49, 1.0f, {-4.6f, 10.0f, D(0x801F46D4), D(0x801F46D8), D(0x801F46DC), D(0x801F46E0), D(0x801F46E4), D(0x801F46E8), D(0x801F46EC), D(0x801F46F0), 2.5f, D(0x801F46F4)}},
        {0x801E326C, 53, 4.0f, {0.0f, 8.9f, D(0x801F4710), D(0x801F4714), 16.5f, D(0x801F4718), D(0x801F471C), 11.5f, -46.5f, -3.5f, D(0x801F4720), D(0x801F4724)}},
        {0x801E34CC, 56, 0.5f, {29.9f, -6.2f, -14.5f, D(0x801F4744), D(0x801F4748), D(0x801F474C), -4.5f, D(0x801F4750), -52.5f, D(0x801F4754), 17.0f, -52.0f}},
        {0x801E35F8, 57, 1.5f, {-21.7f, -3.4f, -26.5f, D(0x801F4760), -7.5f, -22.0f, D(0x801F4764), D(0x801F4768), D(0x801F476C), D(0x801F4770), D(0x801F4774), -41.5f}},
        {0x801E3790, 60, 1.0f, {-9.6f, 52.6f, D(0x801F478C), D(0x801F4790), D(0x801F4794), D(0x801F4798), 1.0f, D(0x801F4784), D(0x801F4788), 1.0f, D(0x801F4784), D(0x801F4788)}},
    // The long conversation.
        {0x801E8C60, 1, 2.5f, {12.7f, 14.4f, -47.0f, 4.0f, D(0x801F4854), D(0x801F4858), D(0x801F484C), D(0x801F4850), -59.5f, D(0x801F484C), D(0x801F4850), -59.5f}},
        {0x801E8E6C, 9, 1.0f, {36.7f, 5.3f, D(0x801F485C), D(0x801F4860), D(0x801F4864), D(0x801F4868), D(0x801F486C), D(0x801F4870), -56.5f, D(0x801F4874), D(0x801F4878), D(0x801F487C)}},
        {0x801E90AC, 17, 1.5f, {-1.5f, 57.6f, 19.0f, D(0x801F4880), 34.0f, D(0x801F4884), 12.0f, D(0x801F4888), D(0x801F488C), D(0x801F4890), D(0x801F4894), D(0x801F4898)}},
        {0x801E918C, 18, 1.5f, {28.4f, 2.8f, D(0x801F489C), D(0x801F48A0), D(0x801F48A4), D(0x801F48A8), D(0x801F48AC), D(0x801F48B0), D(0x801F48B4), D(0x801F48B8), D(0x801F48BC), D(0x801F48C0)}},
        {0x801EA0EC, 62, D(0x801F49A4), {4.4f, 38.8f, D(0x801F49A8), D(0x801F49AC), D(0x801F49B0), D(0x801F49B4), D(0x801F49B8), D(0x801F49BC), -45.5f, D(0x801F49C0), D(0x801F49C4), D(0x801F49C8)}},
        {0x801EA624, 79, D(0x801F49EC), {-9.4f, 14.0f, D(0x801F49F0), D(0x801F49F4), 13.0f, D(0x801F49F8), D(0x801F49FC), 16.0f, -39.5f, D(0x801F4A00), 15.0f, D(0x801F4A04)}},
        {0x801EA6F4, 80, 4.5f, {8.6f, 43.1f, D(0x801F4A08), D(0x801F4A0C), D(0x801F4A10), D(0x801F4A14), D(0x801F4A18), 0.5f, D(0x801F4A1C), D(0x801F4A20), D(0x801F4A24), D(0x801F4A28)}},
};

// Like PathCase with two more floats at the end of w. Step 20 of the long conversation names the
// same three words for both eye points, so only its look-at and field of view change; step 31
// names 0x801F4914 for both fields of view, 1225.0 at either end.
struct FovyPathCase {
    uint32_t vram;
    int32_t index;
    float t1;
    float w[14];  // eye from, eye to, look-at from, look-at to, field of view from, to
};

// The long conversation's three paths with a field of view.
constexpr FovyPathCase kFovyPaths[] = {
    {0x801E9260, 19, 0.5f, {9.9f, 3.5f, D(0x801F48C4), D(0x801F48C8), 11.0f, -12.5f, D(0x801F48CC), D(0x801F48D0), -18.0f, 12.0f, D(0x801F48D4), D(0x801F48D8), D(0x801F48DC), 4.0f}},
    {0x801E9348, 20, 0.5f, {D(0x801F48E0), D(0x801F48E4), D(0x801F48E8), D(0x801F48E0), D(0x801F48E4), D(0x801F48E8), D(0x801F48EC), D(0x801F48F0), D(0x801F48F4), D(0x801F48EC), D(0x801F48F8), D(0x801F48FC), D(0x801F4900), 50.5f}},
    {0x801E966C, 31, 3.0f, {44.0f, 4.7f, D(0x801F4918), 45.5f, D(0x801F491C), -22.0f, 13.5f, 15.0f, D(0x801F4920), D(0x801F4924), D(0x801F4928), D(0x801F492C), D(0x801F4914), D(0x801F4914)}},
};

// Runs single steps by address on the kit's fakes, without the scene's frame loop, so each case
// depends only on the clock it sets and the planted words.
class Scene107CameraPoints : public scenetest::SceneTest {
protected:
    Scene107CameraPoints() {
        // Maps every row registered under the scene's file, so that run_step can be given a
        // routine's vram.
        for (const auto part : game::code_file_rows(s107::kFile)) map(part);
        // Both ends are included. The tables name addresses from 0x801F44F4 to 0x801F4A28, all
        // inside this range; an address added outside it would have no marker value. The loop also
        // covers 0x801F4810, where the run fixture keeps the walk's double divisor, so a step that
        // divides by it would need that planted again afterwards.
        for (uint32_t a = 0x801F44F0; a <= 0x801F4A30; a += 4) mem().u32(a, std::bit_cast<uint32_t>(D(a)));
    }
    // Rebuilds the x, y, z of a recorded call. Under the MIPS calling convention the first two
    // float arguments travel in f12 and f14 and the third in the integer register a2, so the third
    // is read back from its bits and not converted as a number.
    static std::vector<float> point(const scenetest::ServiceCall& c) {
        return {c.f12, c.f14, std::bit_cast<float>(c.a[2])};
    }
};

// Each timed view is run twice, one microsecond early and then on time, which pins the exact
// boundary; the others run once at clock 0.
TEST_F(Scene107CameraPoints, EachViewSetsItsOwnFieldOfViewEyeAndLookAt) {
    for (const ViewCase& v : kViews) {
        SCOPED_TRACE(v.index);
        // The clock is unsigned, so a case at 0 has no earlier microsecond to try: 0 - 1 would
        // wrap round to a huge time.
        if (v.clock_us > 0) {
            // Step 50 is run at 5,999,999 here and must return 50 without setting an eye; at
            // 6,000,000 it must return 51.
            set_clock_us(v.clock_us - 1);
            clear_calls();
            EXPECT_EQ(run_step(v.vram), v.index) << "a microsecond early";
            EXPECT_TRUE(calls_to(sv::camera_set_eye).empty());
        }
        set_clock_us(v.clock_us);
        // Drops what the early run recorded, so the counts below belong to the on-time run alone.
        clear_calls();
        EXPECT_EQ(run_step(v.vram), v.next);
        const auto eye = calls_to(sv::camera_set_eye), look = calls_to(sv::camera_set_look_at);
        const auto fovy = calls_to(sv::camera_set_fovy);
        // The two size checks stop the test on failure, because the lines after them read the
        // first element of each list.
        ASSERT_EQ(eye.size(), 1u);
        ASSERT_EQ(look.size(), 1u);
        EXPECT_EQ(point(eye[0]), (std::vector<float>{v.w[0], v.w[1], v.w[2]}));
        EXPECT_EQ(point(look[0]), (std::vector<float>{v.w[3], v.w[4], v.w[5]}));
        // Checks the count both ways: one call for a view with a field of view, none for a view
        // without. The value arrives in f12, as the service's first float.
        ASSERT_EQ(fovy.size(), v.fovy ? 1u : 0u);
        if (v.fovy) { EXPECT_EQ(fovy[0].f12, v.fovy_value); }
    }
}

// The kit's expectation runs the step and compares the request; this loop only supplies each row's
// address, step number, time and twelve floats.
TEST_F(Scene107CameraPoints, EachPathAsksTheServiceItsOwnPoints) {
    for (const PathCase& p : kPaths) {
        SCOPED_TRACE(p.index);
        expect_camera_path(p.vram, p.index, p.t1, p.w);
    }
}

TEST_F(Scene107CameraPoints, EachFieldOfViewPathAsksTheServiceItsOwnPoints) {
    for (const FovyPathCase& p : kFovyPaths) {
        SCOPED_TRACE(p.index);
        // The fourteen floats go over as a vector, with the field of view's from and to after the
        // four points.
        expect_fovy_path(p.vram, p.index, p.t1, std::vector<float>(std::begin(p.w), std::end(p.w)));
    }
}

}  // namespace scene_107_camera_points_test
