// Scene 102 whole in one program run: area 90 entered through start_area,
// files 25, 28 and 100 from the dump, the director playing the six cuts one
// after another, each to the rest of its scripts before its end cue. Between
// two cuts the director ends the cut's base objects and makes them again, the
// cast manager among them, so each cut's cast set-up builds its chain under a
// new manager: every cut finds its own members, never the last cut's.
// (The managers are the director's base objects here, with file 100's two
// drivers; the stand-in for the library's routine makes them from this
// fixture's templates.)
#include "game/script_library/library_records.h"
#include "tests/game/scene_102/scene_102_cuts.h"

namespace scene_102_run_test {

class Scene102WholeRun : public Scene102Cuts {
protected:
    // Each cut's end cue: a few seconds after its scripts have come to rest.
    static constexpr uint32_t kCutEnds[] = {30'000'000, 38'000'000, 13'000'000, 27'000'000, 16'000'000, 900'000'000};

    Scene102WholeRun() {
        managers_under_director_ = true;
        for (auto cut : {cut2_actors(), cut3_actors(), cut4_actors(), cut5_actors(), cut6_actors()}) cuts_.push_back(cut);
        cut_end_us_.assign(std::begin(kCutEnds), std::end(kCutEnds));
    }
    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        Scene102Run::add_to_dump(f25, f28);
        f25.dword(sl::lights::kFadeScale, 1e6);
        plant_controllers(f25, {sl::Cast::k41, sl::Cast::k321, sl::Cast::k50, sl::Cast::k87, sl::Cast::k87b});
        plant_screen_fade(f25);
    }
    void add_cut2_data(FileBytes& f28) override {
        plant_cut2(f28);
        plant_cut3(f28);
        plant_cut4(f28);
        plant_cut5(f28);
        plant_cut6(f28);
    }
    void SetUp() override {
        Scene102Run::SetUp();
        plant_cut4_kinds();
        set_up_cut6();
    }

    uint32_t cut() { return mem().u32(sl::director::kCutNumber); }
    // Frames until the director has gone on to cut n and its cast set-up has
    // built the new chain: the new manager's, with the cut's own members only
    // (a manager kept from the last cut would still lead to its members).
    void next_cut(uint32_t n, uint32_t members) {
        ASSERT_GT(frames_until([&] { return cut() == n; }, 60 * 30), 0) << "cut " << n;
        ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 120), 0) << "cut " << n << "'s cast set-up";
        EXPECT_EQ(chain_length(), members + 1) << "cut " << n << ": its own members only";
    }
};

TEST_F(Scene102WholeRun, TheSixCutsPlayOneAfterAnotherEachWithItsOwnCast) {
    ASSERT_NO_FATAL_FAILURE(enter_scene([&] { mem().words(s102::kFullPart, {0x51, 10, (1u << 16) | 6, kLightParams}); }));
    // Cut 1 to the conductor's rest and its closing fade.
    ASSERT_GT(frames_until([&] { return slot_step(4, 0) >= 2; }, 30), 0);
    EXPECT_EQ(chain_length(), 8u) << "the manager and cut 1's seven members";
    int walking = 0;
    Played p = play(gates(), 168, 60 * 900, [&] {
        if (slot_step(4, 1) == 15 && ++walking == 40) mem().f32(root(1) + 0x0C, -25.0f);
    });
    ASSERT_EQ(slot_step(7, 0), 168) << "cut 1: frames " << p.frames;
    ASSERT_GT(frames_until([&] { return slot_step(6, 0) == 30; }, 60 * 5), 0);
    EXPECT_EQ(message_->count(), 15u);
    ASSERT_NO_FATAL_FAILURE(next_cut(1, 6));
    // Cut 2 to the conductor's rest at 193, its cues once each.
    int walk1 = 0, walk2 = 0;
    p = play(cut2_gates(), 193, 60 * 900, [&] {
        if (slot_step(4, 0) == 4 && mem().u32(s102::kCut2Member0Phase) == 3 && ++walk1 == 30) mem().f32(root(0) + 0x0C, 9.0f);
        if (slot_step(4, 0) == 7 && mem().u32(s102::kCut2Member0Phase) == 2 && ++walk2 == 30) mem().f32(root(0) + 0x0C, -31.0f);
    });
    ASSERT_EQ(slot_step(7, 0), 193) << "cut 2: frames " << p.frames;
    EXPECT_GT(check_meetings(p, seen<&s102::cut2_conductor_script>(), cut2_gates()), 40);
    EXPECT_EQ(f32(root(0) + 0xC), -28.0f) << "cut 2's member 0 placed";
    EXPECT_EQ(message_->count(), 15u + 22u);
    ASSERT_NO_FATAL_FAILURE(next_cut(2, 4));
    // Cut 3: every script at its end step, part 1 turned short of 270 degrees.
    ASSERT_GT(frames_until([&] { return cut3_rest(); }, 60 * 20), 0)
        << "cut 3: camera " << slot_step(0, 0) << ", lights " << slot_step(1, 0) << ", stages " << slot_step(2, 0) << " "
        << slot_step(3, 0) << " " << slot_step(3, 1) << " " << slot_step(3, 2) << " " << slot_step(3, 6) << ", cast " << slot_step(4, 0)
        << " " << slot_step(4, 1) << " " << slot_step(4, 2) << " " << slot_step(4, 3) << ", actor 6 " << slot_step(6, 0) << " "
        << slot_step(6, 1) << " " << slot_step(6, 2);
    EXPECT_GT(static_cast<int16_t>(mem().u16(mem().u32(part(1) + 0x30) + 0x12)), 6100);
    EXPECT_EQ(f32(root(3) + 8), 2.0f) << "cut 3's member 3 placed";
    EXPECT_EQ(message_->count(), 15u + 22u + 1u);
    ASSERT_NO_FATAL_FAILURE(next_cut(3, 3));
    // Cut 4: the cast of three at its places after both model fades.
    ASSERT_GT(frames_until([&] { return cut4_rest(); }, 60 * 40), 0) << "cut 4";
    EXPECT_EQ(f32(root(2) + 4), 190.0f);
    ASSERT_NO_FATAL_FAILURE(next_cut(4, 7));
    // Cut 5: the dialogue to 81, then every script at rest.
    p = play(cut5_gates(), 81, 60 * 120, [] {});
    ASSERT_EQ(slot_step(7, 0), 81) << "cut 5: frames " << p.frames;
    ASSERT_GT(frames_until([&] { return cut5_rest(); }, 60 * 5), 0) << "cut 5";
    EXPECT_EQ(f32(root(6) + 4), -22.0f) << "cut 5's member 6 placed";
    EXPECT_EQ(effects_->count(), 8u);
    EXPECT_EQ(message_->count(), 15u + 22u + 1u + 9u);
    ASSERT_NO_FATAL_FAILURE(next_cut(5, 5));
    // The last cut: the dialogue to 14, then every script at rest but the sweep.
    p = play(cut6_gates(), 14, 60 * 20, [] {});
    ASSERT_EQ(slot_step(7, 0), 14) << "cut 6: frames " << p.frames;
    ASSERT_GT(frames_until([&] { return cut6_rest(); }, 60 * 40), 0) << "cut 6";
    EXPECT_EQ(effects_->count(), 8u + 58u);
    EXPECT_EQ(lasting_->count(), 10u);
    EXPECT_EQ(sinking_->count(), 6u);
    EXPECT_EQ(message_->count(), 15u + 22u + 1u + 9u + 2u);
    EXPECT_EQ(f32(root(2) + 4), 2.0f) << "the kind-41 member brought in at 10.8 s";
    EXPECT_EQ(chain_length(), 6u);
    const auto has = [&](uint32_t id) { return std::find(sounds_.begin(), sounds_.end(), id) != sounds_.end(); };
    for (uint32_t id : {113u, 358u, 369u, 361u, 362u, 146u, 363u, 137u, 364u, 365u, 117u, 366u, 10u}) EXPECT_TRUE(has(id)) << id;
}

}  // namespace scene_102_run_test
