// Scene 123 end to end through the game's frame: area 90 entered through
// start_area as scene 123 (the library's scene 23) loads files 25 and 49 by
// the code-set loader and file 100 as the scene module from a synthetic dump;
// the library's director runs the module's thirteen scripts from step tables
// behind file 49's data (the actors the module's own waits name: the camera
// on 0, the lights on 1, the set on 3, the cast on 4's slots 0-4, the
// messages on 7; as test data the fades on 2) frame by frame through the real
// cast manager, the five controllers and the support module, to every
// script's rest: the camera following the kind-41 actor, which has moved off.
// Each of the seven wait lists names the scripts whose waits have its done
// step as their threshold.
#include <algorithm>
#include <bit>
#include <set>

#include "game/scene_123/camera.h"
#include "game/scene_123/fades.h"
#include "game/scene_123/kind41.h"
#include "game/scene_123/kind45.h"
#include "game/scene_123/kind47.h"
#include "game/scene_123/lights.h"
#include "game/scene_123/messages.h"
#include "game/scene_123/scene_123.h"
#include "game/scene_123/stage.h"
#include "tests/game/scene_100/scene_100_fixture.h"

namespace scene_123_run_test {

using namespace scene_100_run_test;
namespace s123 = game::scene_123;

// The message script's done steps, their triples and the scripts waiting on each.
struct Meeting {
    int32_t done;
    uint32_t table;
    std::vector<Gate> gates;
};
const std::vector<Meeting>& meetings() {
    static const std::vector<Meeting> m = {
        {4, 0x801E732C, {{0, 0, 4}, {4, 2, 9}}},  {7, 0x801E7344, {{4, 1, 5}}},  {12, 0x801E7350, {{4, 1, 10}}},
        {15, 0x801E735C, {{0, 0, 5}, {4, 2, 10}}}, {20, 0x801E7374, {{0, 0, 7}, {4, 2, 15}}},
        {23, 0x801E738C, {{4, 3, 5}}},             {28, 0x801E7398, {{4, 3, 10}}},
    };
    return m;
}

constexpr uint32_t kSetPair = game::steps::shapes::kActor3Pair;

class Scene123Run : public Scene100Run {
protected:
    Scene123Run() {
        using event_scene_test::step_table;
        scene_id_ = 123;
        scene_number_ = 23;
        module_file_ = s123::kFile;
        module_bytes_ = 0x10000;
        tables_at_ = 0x801EC000;
        cuts_ = {{{0, {step_table<&s123::camera_script>()}},
                  {1, {step_table<&s123::light_script>(), step_table<&s123::light_wait_script>()}},
                  {2, {step_table<&s123::fade_script>()}},
                  {3, {step_table<&s123::set_script>(), step_table<&s123::set_piece_script>()}},
                  {4, {step_table<&s123::kind41_script>(), step_table<&s123::kind45_script>(),
                       step_table<&s123::kind47_first_script>(), step_table<&s123::kind47_second_script>(),
                       step_table<&s123::kind47_third_script>()}},
                  {7, {step_table<&s123::message_script>()}}}};
        cut_end_us_ = {300'000'000};
    }
    void add_to_dump(FileBytes& f25, FileBytes& f49) override {
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k45, sl::Cast::k47, sl::Cast::k47b, sl::Cast::k47c});
        for (uint32_t a = 0x801E7630; a <= 0x801E7758; a += 4) f49.single(a, 1.0f + static_cast<float>(a - 0x801E7630) / 256.0f);
        f49.single(0x801E76DC, 0.5f);    // set part 5's scale
        f49.single(0x801E771C, 0.002f);  // the move off's k
        f49.words(s123::kModulePart, {0x51, 10, (1u << 16) | 12, kLightParams});
        for (const Meeting& m : meetings()) {
            uint32_t at = m.table;
            for (const Gate& g : m.gates) f49.words(at, {g.actor, g.slot, g.step}), at += 12;
        }
    }
    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {41u, 45u, 47u}) plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {1130u, 1241u}) plant_asset_kind(kind);
    }
    bool all_rest() {
        return slot_step(0, 0) == 15 && slot_step(1, 0) == 7 && slot_step(1, 1) == 5 && slot_step(2, 0) == 8 &&
               slot_step(3, 0) == 5 && slot_step(3, 1) == 8 && slot_step(4, 0) == 22 && mem().u32(s123::kKind41State) == 2 &&
               slot_step(4, 1) == 25 && slot_step(4, 2) == 17 && slot_step(4, 3) == 12 && slot_step(4, 4) == 6 &&
               slot_step(7, 0) == 31;
    }
    uint32_t set_record(uint32_t n) { return listed_record(kSetPair, n); }
    void meeting_frame() {
        std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
        for (const Meeting& m : meetings())
            for (const Gate& g : m.gates) was[{g.actor, g.slot}] = 0;
        was[{7, 0}] = 0;
        for (auto& [key, step] : was) step = slot_step(static_cast<int>(key.first), static_cast<int>(key.second));
        frame();
        for (const auto& [key, step] : was)
            if (slot_step(static_cast<int>(key.first), static_cast<int>(key.second)) == step + 1) passed_[{key.first, key.second, step}] = frames_;
        ++frames_;
    }
    float slot_f(uint32_t field) { return f32(kCameraSlot + field); }
};

TEST_F(Scene123Run, TheCutPlaysThroughTheDirectorToEveryRestWithTheCameraFollowing) {
    ASSERT_NO_FATAL_FAILURE(enter_scene());
    EXPECT_EQ(mem().u16(gs(game::gs::scene_id)), 123u);
    ASSERT_GT(frames_until([&] { return slot_step(3, 0) >= 2 && slot_step(4, 0) >= 2; }, 40), 0)
        << "set " << slot_step(3, 0) << ", cast " << slot_step(4, 0);
    uint32_t chain = 0;
    for (uint32_t o = mem().u32(sl::cast::kManagerObject); o != 0 && chain < 9; o = mem().u32(o + 0x08)) ++chain;
    EXPECT_EQ(chain, 6u) << "the manager and five controllers, one below the other";
    EXPECT_EQ(mem().u32(sl::lights::kCount), 2u);
    EXPECT_EQ(f32(set_record(5) + 0x18), 0.5f);
    for (uint32_t n = 12; n <= 15; ++n) EXPECT_EQ(mem().u8(listed_part(kSetPair, n) + 0x22), 0u) << n;
    EXPECT_EQ(mem().u32(set_record(6) + 0x24), 768u);

    std::vector<std::pair<int, int>> camera_moves;  // (new step, frame)
    std::vector<float> move_off_z;
    std::set<uint32_t> turn;  // the kind-45 actor's headings while it turns
    bool jumped = false;
    int followed = 0;
    while (frames_ < 60 * 120 && !all_rest()) {
        const int cam = slot_step(0, 0);
        // The camera runs before the cast in a frame: it follows where the actor stood.
        const float actor_z = root(0) != 0 ? f32(root(0) + 0x0C) : 0.0f;
        meeting_frame();
        if (slot_step(0, 0) != cam) camera_moves.push_back({slot_step(0, 0), frames_});
        if (cam == 10 && slot_step(0, 0) == 11) {
            // The take-over's follow leaves the camera where its view put it.
            EXPECT_NEAR(slot_f(0x30), f32(0x801E768C), 1e-5f);
            EXPECT_NEAR(slot_f(0x3C), f32(0x801E7694), 1e-5f);
            EXPECT_NEAR(slot_f(0x38), 100.0f, 1e-4f);
        }
        if (slot_step(0, 0) == 15 && cam == 15 && root(0) != 0) {
            ++followed;
            const float want = f32(s123::kEyeOffset + 8) + actor_z;
            if (slot_f(0x38) != want) jumped = true;
        }
        if (slot_step(4, 0) == 22 && mem().u32(s123::kKind41State) == 1) move_off_z.push_back(f32(root(0) + 0x0C));
        if (slot_step(4, 1) == 20 && root(1) != 0) turn.insert(mem().u16(root(1) + 0x12));
    }
    ASSERT_TRUE(all_rest()) << "frames " << frames_ << "; camera " << slot_step(0, 0) << ", messages " << slot_step(7, 0)
                            << ", fade " << slot_step(2, 0) << ", set piece " << slot_step(3, 1) << ", kind 41 " << slot_step(4, 0)
                            << " (" << mem().u32(s123::kKind41State) << "), kind 45 " << slot_step(4, 1) << ", kind 47 "
                            << slot_step(4, 2) << ", " << slot_step(4, 3) << ", " << slot_step(4, 4);
    std::vector<Exchange> exchanges;
    for (const Meeting& m : meetings()) exchanges.push_back({m.done, m.gates});
    expect_rendezvous(exchanges);
    EXPECT_EQ(message_->count(), 4u) << "four messages through the support module's sequence";
    EXPECT_EQ(fade_->count(), 2u);
    for (uint32_t id : {116u, 1588u, 525u, 10u}) EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), id), 1) << id;
    RecordProperty("frames", frames_);

    // The camera's steps in order, the views of 12 and 13 held 62 frames each.
    std::vector<int> order;
    for (const auto& [step, frame] : camera_moves) order.push_back(step);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})) << "1-3 while the set was built";
    const auto frame_of = [&](int step) {
        return std::find_if(camera_moves.begin(), camera_moves.end(), [&](const auto& m) { return m.first == step; })->second;
    };
    EXPECT_EQ(frame_of(14) - frame_of(13), 62);
    EXPECT_EQ(frame_of(15) - frame_of(14), 62);
    EXPECT_GT(followed, 300) << "the camera follows through the move off";
    EXPECT_FALSE(jumped) << "the eye's z is the actor's plus the stored offset on every frame";
    // The move off: 360 frames from the z it started at, growing by k d e e, then left.
    ASSERT_EQ(move_off_z.size(), 360u);
    const float z0 = f32(s123::kMoveOffZ0), d = (300.0f - z0) / 360.0f;
    EXPECT_EQ(move_off_z[0], z0);
    EXPECT_EQ(move_off_z[359], 0.002f * d * 359.0f * 359.0f + z0);
    EXPECT_EQ(f32(root(0) + 0x0C), move_off_z[359]);
    EXPECT_EQ(f32(root(1) + 0x04), 5120.0f) << "the kind-45 actor parked";
    EXPECT_TRUE(turn.count(1410) && turn.count(719)) << "the turn from 62 to 31.6 degrees";
    EXPECT_EQ(turn.size(), 20u);
    // Set part 3 slid to (0.0, 68.0); set part 6 turned twice.
    EXPECT_EQ(f32(set_record(3) + 0x04), 0.0f);
    EXPECT_EQ(f32(set_record(3) + 0x0C), 68.0f);
    EXPECT_EQ(mem().u16(set_record(6) + 0x12), 68u);
    EXPECT_EQ(mem().u32(0x8038DB4C), 1u) << "the support option set at the camera's first step";
}

}  // namespace scene_123_run_test
