// Scene 122 through the game's frame: area 90 entered through start_area as
// scene 122 (the library's scene 22) loads files 25 and 48 by the code-set
// loader and file 100 as the scene module from a synthetic dump; the
// library's director runs the module's camera (actor 0), light and wait
// scripts (actor 1's slots 0 and 1), the fades (actor 2), the messages
// (actor 7, its three meetings with the camera and the kind-41 script), the
// set build (actor 3's slot 0) and the scripts of set parts 2, 3 (which the
// light script watches at slot 2), 4, 5 with 22 (slots 1 to 4), of parts 6 to
// 11 (slots 5 to 8) and of parts 12 to 21 (slots 9 to 11), and the cast
// (actor 4: the kind-41 script in slot 0, the kind-47 script in slot 1)
// through the real cast manager and controllers, frame by frame past the
// final lights to every script's rest and the message script's halfword loop.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "game/scene_122/camera.h"
#include "game/scene_122/cast.h"
#include "game/scene_122/fades.h"
#include "game/scene_122/late_stage.h"
#include "game/scene_122/lights.h"
#include "game/scene_122/messages.h"
#include "game/scene_122/scene_122.h"
#include "game/scene_122/stage_animation.h"
#include "game/scene_122/stage_build.h"
#include "game/scene_122/stage_parts.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_122/scene_122_golden.h"

namespace scene_122_run_test {

using namespace scene_100_run_test;
namespace s122 = game::scene_122;
namespace golden = scene_122_oracle;

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;
// The message script's wait steps, the lists its set steps copy and the
// steps of the camera (0, 0) and the kind-41 script (4, 0) in each.
constexpr ListedPoint kPoints[] = {{4, 0x801EA144, {13, 0, 0}}, {7, 0x801EA150, {14, 35, 0}}, {12, 0x801EA168, {16, 39, 0}}};
// The cast's data: places, durations and lines (the kind-41 actor walks from
// z 100.0 to 80.0, then to 50.0, passing below 60.0 on its second move).
struct Float {
    uint32_t at;
    float v;
};
constexpr Float kCastData[] = {
    {0x801EA568, -10.0f}, {0x801EA56C, 100.0f}, {0x801EA570, 2.0f},  {0x801EA580, 10.0f}, {0x801EA584, -10.0f}, {0x801EA588, -20.0f},
    {0x801EA58C, 100.0f}, {0x801EA590, 1.0f},   {0x801EA594, 1.0f},  {0x801EA5A0, -4.5f}, {0x801EA5A4, -30.0f}, {0x801EA5A8, 80.0f},
    {0x801EA5AC, 1.0f},   {0x801EA5B0, 1.0f},   {0x801EA5B4, 1.0f},  {0x801EA5B8, 20.0f}, {0x801EA5BC, 100.0f}, {0x801EA0D0, 3.0f},
    {0x801EA5C8, -5.0f},  {0x801EA5CC, 20.0f},  {0x801EA5D0, 100.0f}, {0x801EA5D4, 1.0f}, {0x801EA0D4, 2.0f},  {0x801EA5E0, 15.0f},
    {0x801EA5E4, 55.5f}};

class Scene122Run : public Scene100Run {
protected:
    Scene122Run() {
        using event_scene_test::step_table;
        scene_id_ = 122;
        scene_number_ = 22;
        module_file_ = s122::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s122::camera_script>()}},
                  {1, {step_table<&s122::light_script>(), step_table<&s122::light_wait_script>()}},
                  {2, {step_table<&s122::fade_script>()}},
                  {7, {step_table<&s122::message_script>()}},
                  {3, {step_table<&s122::set_build_script>(), step_table<&s122::part2_script>(), step_table<&s122::part3_script>(),
                       step_table<&s122::part4_script>(), step_table<&s122::twin_script>(), step_table<&s122::script_a>(),
                       step_table<&s122::script_b>(), step_table<&s122::script_c>(), step_table<&s122::script_d>(),
                       step_table<&s122::script_e>(), step_table<&s122::script_f>(), step_table<&s122::script_g>()}},
                  {4, {step_table<&s122::kind41_script>(), step_table<&s122::kind47_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f48) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k47});
        for (uint32_t a = 0x801EA460; a <= 0x801EA564; a += 4) f48.single(a, 1.0f + static_cast<float>(a - 0x801EA460) / 256.0f);
        f48.single(0x801EA51C, 12.5f);
        for (const Float& d : kCastData) f48.single(d.at, d.v);
        for (uint32_t d : {0x801EA578u, 0x801EA598u, 0x801EA5C0u, 0x801EA5D8u}) f48.dword(d, 1e6);  // microseconds per second
        plant_lists(f48, kPoints);
        for (uint32_t i = 0; i < 8; ++i) f48.words(s122::kEntries1133 + 4 * i, {i}), f48.words(s122::kEntries1132 + 4 * i, {i});
        for (const uint32_t t : {s122::kSolid, s122::kTextured}) f48.words(t, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {1130u, 1241u, 1095u, 1131u, 1132u, 1133u}) plant_asset_kind(kind);
        for (uint32_t kind : {41u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        kind_actor.finish_frame = 40;  // the cast's animations last 40 frames
        neighbour(game::vram::sound_request, [this](uint8_t*, vuderu_context* c) {
            points_.push_back({static_cast<uint32_t>(c->r4) & 0xFFFF, frames_});
        });
    }
    struct Point {
        uint32_t id;
        int frame;
    };
    std::vector<Point> points_;  // the sounds at a point, with the frame they were asked on
    size_t points_of(uint32_t id) {
        return static_cast<size_t>(std::count_if(points_.begin(), points_.end(), [&](const Point& p) { return p.id == id; }));
    }
    bool all_rest() {
        return slot_step(0, 0) == 18 && slot_step(4, 0) == 45 && slot_step(4, 1) == 11 && slot_step(7, 0) >= 16 && slot_step(2, 0) == 8 &&
               slot_step(1, 0) == 14 && slot_step(3, 2) == 20;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    std::array<uint32_t, 3> colour(uint32_t at) {
        return {mem().u8(sl::lights::kBlock + at), mem().u8(sl::lights::kBlock + at + 1), mem().u8(sl::lights::kBlock + at + 2)};
    }
    uint32_t parts_under(uint32_t object) {
        uint32_t n = 0;
        for (uint32_t p = mem().u32(object + 0x24); p != 0 && n < 40; p = mem().u32(p + 0x10)) ++n;
        return n;
    }
};

TEST_F(Scene122Run, TheCameraLightsAndSetPlayThroughTheDirectorPastTheFinalLights) {
    using A = std::array<uint32_t, 3>;
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 122u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2; }, 40), 0) << "set build " << slot_step(3, 0);
    // The 23 set parts in creation order, as the builder left them.
    EXPECT_EQ(parts_under(mem().u32(kSetPair)), 23u);
    EXPECT_EQ(mem().u32(set_record(9) + 0x30), 0xC01D9F00u);
    EXPECT_EQ(mem().u32(set_record(11) + 0x28), 0x801D9908u);
    EXPECT_EQ(mem().u32(set_record(5) + 0x48), 0x7FFFFF00u);
    EXPECT_EQ(f32(set_record(5) + 0x0C), 12.5f);
    EXPECT_EQ(f32(set_record(3) + 0x0C), 68.0f);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 22) + 0x22), 0u);
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{170, 170, 170}));
    // The cast: both controllers chained under the cast manager, each actor placed once it had a part.
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 8; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 3u) << "the manager and its two actors";
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 3 && slot_step(4, 1) >= 2; }, 30), 0)
        << "kind 41 " << slot_step(4, 0) << ", kind 47 " << slot_step(4, 1);
    EXPECT_EQ(mem().u16(root(0) + 0x12), 4096u);
    EXPECT_EQ(mem().u16(root(1) + 0x12), 4096u);

    std::set<uint32_t> grey, blue;
    std::vector<std::pair<int, uint64_t>> camera_moves;  // (the camera's new step, the scene clock)
    std::set<uint32_t> part9_red, part9_y, entries11;
    std::vector<std::pair<int, uint64_t>> fade_moves;  // (the fade script's new step, the scene clock)
    std::vector<int> message_path;
    std::map<std::pair<int, int>, int> cast_at;  // the frame each cast script (slot) entered each step
    std::map<std::pair<int, int>, std::array<float, 2>> cast_left;  // the actor's x and z as each move step was left
    float first_strokes_x = 0.0f, z_when_black = 0.0f, z_before_black = 0.0f, parked_x = 0.0f, x_before_parking = 0.0f, x_back = 0.0f;
    uint64_t light_black_us = 0, part3_at_11_us = 0;
    int32_t part3_when_black = -1;
    float last_z = 0.0f;
    // One frame of the director, with what the checks below need of it.
    const auto tracked_frame = [&] {
        const int cam = slot_step(0, 0), fades = slot_step(2, 0), message = slot_step(7, 0), part3 = slot_step(3, 2), light = slot_step(1, 0);
        const int cast[2] = {slot_step(4, 0), slot_step(4, 1)};
        const float z_before = root(0) == 0 ? 0.0f : f32(root(0) + 0x0C), x_before = root(0) == 0 ? 0.0f : f32(root(0) + 0x04);
        const float z_earlier = last_z;
        last_z = z_before;
        watched_frame();
        if (slot_step(7, 0) != message && (message_path.empty() || message_path.back() < 17)) message_path.push_back(slot_step(7, 0));
        if (slot_step(0, 0) != cam) camera_moves.push_back({slot_step(0, 0), scene_us()});
        if (cam == 8 && slot_step(0, 0) == 9) parked_x = f32(root(0) + 0x04), x_before_parking = x_before;
        if (cam == 10 && slot_step(0, 0) == 11) x_back = f32(root(0) + 0x04);
        if (slot_step(2, 0) != fades) fade_moves.push_back({slot_step(2, 0), scene_us()});
        if (part3 == 6 && slot_step(3, 2) == 7) first_strokes_x = f32(set_record(3) + 0x04);
        // Actor 3 runs before actor 4: set part 3 tests the z of the frame before.
        if (part3 == 7 && slot_step(3, 2) == 8) z_when_black = z_before, z_before_black = z_earlier;
        if (part3 == 10 && slot_step(3, 2) == 11) part3_at_11_us = scene_us();
        if (light == 2 && slot_step(1, 0) == 3) light_black_us = scene_us(), part3_when_black = slot_step(3, 2);
        for (int k = 0; k < 2; ++k)
            if (slot_step(4, k) != cast[k]) {
                cast_at[{k, slot_step(4, k)}] = frames_ - 1;  // the frame it was entered on, as the sounds count them
                cast_left[{k, cast[k]}] = {f32(root(static_cast<uint32_t>(k)) + 0x04), f32(root(static_cast<uint32_t>(k)) + 0x0C)};
            }
        const int now = slot_step(1, 0);
        if (now == 4 || now == 6) grey.insert(colour(sl::lights::light_colour(0))[0]);
        if (now == 8) blue.insert(colour(sl::lights::light_colour(1))[2]);
        if (slot_step(3, 6) >= 2 && slot_step(3, 6) <= 8) part9_red.insert(mem().u8(set_record(9) + 0x48));
        if (slot_step(3, 6) == 4 || slot_step(3, 6) == 5) part9_y.insert(mem().u32(set_record(9) + 0x08));
        if (slot_step(3, 8) >= 2) entries11.insert(mem().u32(set_record(11) + 0x40));
    };
    while (frames_ < 60 * 60 && slot_step(1, 0) != 14) tracked_frame();
    ASSERT_EQ(slot_step(1, 0), 14) << "frames " << frames_;
    EXPECT_EQ(slot_step(1, 1), 5);
    EXPECT_EQ(slot_step(3, 0), 5);
    EXPECT_EQ(slot_step(3, 1), 6);
    EXPECT_EQ(slot_step(3, 3), 7);
    EXPECT_EQ(slot_step(3, 4), 8);
    // Light 0 black once set part 3's script (slot 2) has ended its second strokes (step 11), before 12.8 s.
    EXPECT_GE(part3_when_black, 11);
    EXPECT_GT(part3_at_11_us, 0u);
    EXPECT_GE(light_black_us, part3_at_11_us);
    EXPECT_LT(light_black_us, part3_at_11_us + 40'000u);
    EXPECT_LT(light_black_us, 12'800'000u);
    // Set part 3 black once the kind-41 actor passed below z 60.0 on its second move.
    EXPECT_LT(z_when_black, 60.0f);
    EXPECT_GE(z_before_black, 60.0f) << "on the first frame below";
    EXPECT_EQ(slot_step(3, 2), 20) << "set part 3's rest";
    EXPECT_EQ(f32(set_record(3) + 0x04), -19.0f) << "the third strokes end at x -19.0";
    // The set parts' ramps left short of their ends.
    EXPECT_EQ(mem().u8(set_record(2) + 0x48), golden::kWhite60[59]);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 2) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(4) + 0x4A), golden::kWhite30[29]);
    for (uint32_t n : {5u, 22u}) {
        EXPECT_EQ(mem().u8(set_record(n) + 0x4B), golden::kAlphaDown[29]) << n;
        EXPECT_EQ(mem().u8(set_record(n) + 0x4F), golden::kAlphaDown[29]) << n;
        EXPECT_EQ(mem().u8(listed_part(kSetPair, n) + 0x22), 1u) << n;
    }
    EXPECT_EQ(first_strokes_x, f32(0x801EA538) + f32(0x801EA534) * (2.0f / 3.0f)) << "the first strokes' last x";
    // Parts 6 to 11.
    for (int slot : {5, 7}) EXPECT_EQ(slot_step(3, slot), slot == 5 ? 11 : 6) << slot;
    EXPECT_EQ(slot_step(3, 6), 12);
    EXPECT_EQ(slot_step(3, 8), 12);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 7) + 0x22), 0u);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 8) + 0x22), 0u);
    EXPECT_EQ(mem().u8(set_record(9) + 0x4B), 2u) << "part 9 left at alpha 2";
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 9) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(10) + 0x4B), 250u);
    EXPECT_EQ(mem().u32(set_record(10) + 0x30), 0xC01D96C8u);
    EXPECT_EQ(mem().u8(set_record(11) + 0x4F), 2u);
    EXPECT_GE(part9_red.size(), 13u) << "the colour cycling through its wrap";
    EXPECT_GT(part9_y.size(), 15u) << "the bobbing";
    EXPECT_GE(entries11.size(), 2u) << "part 11's texture frames";
    for (uint32_t id : {519u, 520u, 521u, 522u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    // The ramps' last values: never their ends.
    EXPECT_EQ(*grey.rbegin(), golden::kGrey60[59]);
    EXPECT_TRUE(grey.count(golden::kGrey30[29]));
    EXPECT_EQ(grey.count(200), 0u);
    EXPECT_EQ(*blue.rbegin(), golden::kWhite30[29]);
    EXPECT_EQ(colour(sl::lights::light_colour(0)), (A{80, 70, 90}));
    EXPECT_EQ(colour(sl::lights::light_colour(1)), (A{80, 70, 90}));
    EXPECT_EQ(colour(sl::lights::ambient), (A{230, 230, 230}));
    // The camera's timed cuts, each on its first frame at or after its time.
    for (const auto& [step, due] : std::vector<std::pair<int, uint64_t>>{
             {4, 7'600'000}, {7, 19'799'999}, {8, 23'799'999}, {9, 27'199'998}, {11, 38'199'996}}) {
        const auto it = std::find_if(camera_moves.begin(), camera_moves.end(), [&](const auto& m) { return m.first == step; });
        ASSERT_NE(it, camera_moves.end()) << step;
        EXPECT_GE(it->second, due) << step;
        EXPECT_LT(it->second, due + 40'000) << step;
    }
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 115u), 1) << "sound 115 once";
    // The kind-41 actor parked out of view for the shot and given its x back.
    EXPECT_EQ(parked_x, 5120.0f);
    EXPECT_EQ(x_back, x_before_parking);
    EXPECT_EQ(f32(s122::kParkedX), x_before_parking);
    // The fades: each begun at or after its time, waited for, the script at its rest.
    EXPECT_EQ(slot_step(2, 0), 8);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 10u), 1) << "sound 10 with the second fade";
    for (const auto& [step, due] : std::vector<std::pair<int, uint64_t>>{{1, 100'000}, {7, 3'000'000}}) {
        const auto it = std::find_if(fade_moves.begin(), fade_moves.end(), [&](const auto& m) { return m.first == step; });
        ASSERT_NE(it, fade_moves.end()) << step;
        EXPECT_GE(it->second, due) << step;
        EXPECT_LT(it->second, due + 40'000) << step;
        const auto waited = std::find_if(fade_moves.begin(), fade_moves.end(), [&](const auto& m) { return m.first == step + 1; });
        ASSERT_NE(waited, fade_moves.end()) << step;
        EXPECT_GT(waited->second, it->second + 16'000 * (step == 1 ? 8 : 14)) << "waited for the fade begun at " << step - 1;
    }

    // Parts 12 to 21: played on past the final lights until 21 stands in 19 and 20's place.
    for (int n = 0; n < 200 && slot_step(3, 11) != 8; ++n) tracked_frame();
    ASSERT_EQ(slot_step(3, 11), 8) << "script G";
    EXPECT_EQ(slot_step(3, 9), 7);
    EXPECT_EQ(slot_step(3, 10), 10);
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 12) + 0x22), 1u);
    EXPECT_EQ(mem().u8(set_record(12) + 0x4B), golden::kAlphaUp[29]);
    const uint16_t turned = mem().u16(set_record(12) + 0x12);
    tracked_frame();
    EXPECT_EQ(mem().u16(set_record(12) + 0x12), static_cast<uint16_t>(turned + 34)) << "part 12 still turning";
    for (uint32_t k = 13; k <= 17; ++k) EXPECT_EQ(mem().u8(set_record(k) + 0x49), golden::kLit10[9]) << k;
    EXPECT_EQ(mem().u32(set_record(18) + 0x18), golden::kGrow70[69]);
    for (uint32_t k : {19u, 20u}) {
        EXPECT_EQ(mem().u32(set_record(k) + 0x18), golden::kGrow60[59]) << k;
        EXPECT_EQ(mem().u8(listed_part(kSetPair, k) + 0x22), 0u) << k;
    }
    EXPECT_EQ(mem().u8(listed_part(kSetPair, 21) + 0x22), 1u);
    EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), 523u), 1) << "sound 523 once";

    // On to every script's rest: the camera past its meetings with the
    // message script, the kind-41 script past its own and its last steps.
    while (frames_ < 60 * 90 && !all_rest()) tracked_frame();
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", kind 41 " << slot_step(4, 0) << ", kind 47 "
                            << slot_step(4, 1) << ", messages " << slot_step(7, 0) << ", fades " << slot_step(2, 0) << ", part 3 "
                            << slot_step(3, 2);
    expect_rendezvous(exchanges_of(kPoints));  // each meeting left within a frame of the message script
    // The cast's moves: each actor at or just past the end of its line
    // (the passing frame's t >= 1 written), from the place it stood.
    using F2 = std::array<float, 2>;
    const F2 end5 = cast_left.at({0, 5}), end10 = cast_left.at({0, 10}), leg4 = cast_left.at({1, 4}), leg5 = cast_left.at({1, 5});
    EXPECT_GE(end5[0], 0.0f) << "x -10.0 + 10.0 t";
    EXPECT_LT(end5[0], 0.1f);
    EXPECT_LE(end5[1], 80.0f) << "z 100.0 - 20.0 t";
    EXPECT_GT(end5[1], 79.8f);
    EXPECT_LE(end10[0], 0.0f) << "x 4.5 - 4.5 t";
    EXPECT_LE(end10[1], 50.0f) << "z 80.0 - 30.0 t";
    EXPECT_GT(end10[1], 49.7f);
    EXPECT_LE(leg4[1], 100.0f - 44.5f);
    EXPECT_LE(leg5[0], 15.0f - 7.0f) << "the second leg timed from the first's end";
    EXPECT_GT(leg5[0], 15.0f - 7.0f - 0.1f);
    EXPECT_EQ((F2{f32(root(1) + 0x04), f32(root(1) + 0x0C)}), leg5) << "the kind-47 actor rests where its second leg ended";
    // Step 11 over at least three frames; step 42's transition on its 20th frame; step 44's sound on its 36th.
    EXPECT_GE(cast_at.at({0, 12}) - cast_at.at({0, 11}), 3);
    EXPECT_EQ(cast_at.at({0, 43}) - cast_at.at({0, 42}), 20);
    const int f44 = cast_at.at({0, 44});
    std::vector<int> step44_sounds;
    for (const Point& p : points_)
        if (p.id == 1660 && p.frame >= f44 && p.frame < cast_at.at({0, 45})) step44_sounds.push_back(p.frame - f44);
    EXPECT_EQ(step44_sounds, (std::vector<int>{36})) << "one sound, on the 36th frame of step 44";
    EXPECT_GE(points_of(1660), 3u) << "step 6's, step 11's and step 44's at least";

    // The messages: each rendezvous left with its listed scripts, then the
    // last message and the halfword loop.
    EXPECT_EQ(message_path, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    for (int n = 0; n < 3 && slot_step(7, 0) != 17; ++n) tracked_frame();
    EXPECT_EQ(mem().u16(0x801BBF42), 1u) << "step 16's value";
    mem().u16(0x801BBF44, 1);
    frame();
    EXPECT_EQ(slot_step(7, 0), 16) << "the halfwords equal: back to 16";
    frame();
    EXPECT_EQ(slot_step(7, 0), 17);
    RecordProperty("frames", frames_);
}

}  // namespace scene_122_run_test
