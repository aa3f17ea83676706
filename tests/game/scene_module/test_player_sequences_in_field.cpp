// The player's sequences of code file 56 in a field area: Field I's synthetic
// area with code file 10's own player state (the player area fixture of the
// field player's tests), code file 56's rows mapped beside files 9-11 and its
// data planted at the module's addresses. Room code (the area object's script)
// calls `player_launch`; the real `player_main_state` installs the hit state
// and the knockback runs on the player in the field, moved by the collision
// step, down to the floor, lying, getting up and back to the main state with
// its invulnerability, during which the main state drops a new hit. A contact
// object (named each frame by a stand-in for the collision code's rule for the
// object the player stands on) makes the main state install the interaction
// state: the player walks up to the object, waits while game state +0x24 names
// it, walks on and gets control back.
#include <set>

#include "game/scene_module/module_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/scene_module/scene_module_vram.h"
#include "tests/game/field_player/player_area_fixture.h"

namespace player_sequences_in_field_test {

using namespace gametest::field_area;
namespace sm = game::scene_module;
namespace smv = game::scene_module::vram;

class SequencesInTheField : public PlayerAreaTest {
protected:
    static constexpr uint32_t kDamageChild = kRoutines + 0x200;
    static constexpr uint32_t kTarget = 0x80320000, kTargetPart = 0x80320100, kTargetState = 0x80320200;

    SequencesInTheField() {
        real_player_state = true;
        // The damage child's template in code file 10's data: a routine that ends it.
        image_u32(sm::pw::damage_child, 0x44414D47);
        image_u32(sm::pw::damage_child + 4, 0x80);
        image_u32(sm::pw::damage_child + 12, kDamageChild);
    }
    void SetUp() override {
        PlayerAreaTest::SetUp();
        for (auto part : game::code_file_rows(sm::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        // Code file 56's data: the knockback poses' blend records, the roll-over
        // record, the heavy-hit and friction factors.
        for (uint32_t p = 0; p < 8; ++p) mem().words(sm::hit::pose_records + 12 * p, {0x1900045 + p, 0, b(1.0f)});
        mem().words(sm::hit::roll_over_record, {0x1900075, 0, b(1.0f)});
        put_f64(sm::hit::heavy_factor, 0.25);
        put_f64(sm::hit::friction, 0.8);
        fake(kDamageChild).does([this](uint8_t* r, vuderu_context* c) {
            ++damage_children;
            game::call(r, c, vram::object_destroy, static_cast<uint32_t>(c->r4));
        });
        // The room code: a launch at a frame, its answer kept; and, standing in
        // for the collision code's rule for the object the player stands on, the
        // contact object named each frame while the player is to walk with it
        // (the collision step clears it on the area's floor).
        fake(kScript).does([this](uint8_t* r, vuderu_context* c) {
            if (game::load_u8(r, sm::act::sub_state) >= 7) contact = 0;  // the player walks off it
            if (contact != 0) game::store_u32(r, sm::act::target, contact);
            if (frame_number != launch_at) return;
            launched = game::call_args(r, c, smv::player_launch, {0x1000, b(3.0f), b(1.5f), 30});
        });
        mem().u16(sm::kHealthNow, 100).u16(sm::kHealthMax, 100);
        play({});
    }
    void put_f64(uint32_t a, double d) {
        const uint64_t u = std::bit_cast<uint64_t>(d);
        mem().u32(a, static_cast<uint32_t>(u >> 32)).u32(a + 4, static_cast<uint32_t>(u));
    }
    uint16_t flags() { return mem().u16(sm::kPlayerState); }
    // Frames until the player's state is `s` (at most `limit`); the states seen on the way.
    bool run_until(uint32_t s, size_t limit) {
        for (size_t i = 0; i < limit; ++i) {
            frames(1);
            seen.push_back(state());
            if (state() == s) return true;
        }
        return false;
    }
    std::vector<uint32_t> distinct_seen() {
        std::vector<uint32_t> out;
        for (uint32_t s : seen)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }

    size_t launch_at = 0;
    uint32_t contact = 0;
    uint32_t launched = 0xFFFF;
    int damage_children = 0;
    std::vector<uint32_t> seen;
};

TEST_F(SequencesInTheField, RoomCodesLaunchKnocksThePlayerDownAndTheMainStateTakesItBack) {
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state);
    launch_at = frame_number + 1;
    frames(1);
    EXPECT_EQ(launched, 1u);
    ASSERT_TRUE(run_until(smv::knockback_air_state, 4)) << "the main state installs the hit state";
    EXPECT_EQ(distinct_seen(), (std::vector<uint32_t>{smv::player_hit_state, smv::knockback_start_state,
                                                      smv::knockback_air_state}));
    EXPECT_EQ(mem().u16(sm::kHealthNow), 70);
    const gametest::FieldPoint start = at();
    ASSERT_TRUE(run_until(fp::state::player_main_state, 200));
    EXPECT_EQ(distinct_seen(), (std::vector<uint32_t>{smv::player_hit_state, smv::knockback_start_state,
                                                      smv::knockback_air_state, smv::knockback_slide_state,
                                                      smv::knockback_down_state, smv::get_up_state,
                                                      smv::hit_recover_state, fp::state::player_main_state}));
    EXPECT_EQ(damage_children, 1);
    const gametest::FieldPoint end = at();
    EXPECT_LT(end[2], start[2] - 1.0f) << "knocked back along -z (the launch's angle 0x1000)";
    EXPECT_NEAR(end[1], 0.0f, 0.5f) << "on the floor";
    EXPECT_EQ(flags() & 0x3000, 0x2000) << "invulnerable";

    // A hit while invulnerable is taken by the launch but dropped by the main state.
    launch_at = frame_number + 1;
    launched = 0xFFFF;
    frames(3);
    EXPECT_EQ(launched, 1u);
    EXPECT_EQ(state(), fp::state::player_main_state);
    EXPECT_EQ(flags() & 0x1000, 0);
    EXPECT_EQ(mem().u16(sm::kHealthNow), 70);
    frames(45);
    EXPECT_EQ(flags() & 0x2000, 0) << "the invulnerability ran out";
}

TEST_F(SequencesInTheField, AContactObjectMakesThePlayerWalkUpToItWaitAndWalkOn) {
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state);
    mem().fill(kTarget, 0x40, 0).fill(kTargetPart, 0x40, 0).fill(kTargetState, 0x50, 0);
    mem().u32(kTarget + 0x24, kTargetPart).u32(kTargetPart + 0x30, kTargetState);
    mem().f32(kTargetState + 4, 0.0f).f32(kTargetState + 12, -20.0f).u16(kTargetState + 0x12, 0x1000);
    mem().u8(sm::act::sub_state, 0);
    contact = kTarget;
    ASSERT_TRUE(run_until(smv::func_8037BE10_1305420, 3)) << "the main state installs the interaction";
    EXPECT_EQ(flags() & 0x40, 0x40);
    frames(31);
    EXPECT_EQ(mem().u8(sm::act::sub_state), 3);
    EXPECT_EQ(mem().u32(gs::at(0x24)), kTarget) << "waiting on the target";
    EXPECT_NEAR(at()[2], -20.0f, 1.0f) << "walked up to the target";
    frames(10);
    EXPECT_EQ(state(), smv::func_8037BE10_1305420);
    mem().u32(gs::at(0x24), 0);  // other code releases the player
    ASSERT_TRUE(run_until(fp::state::player_main_state, 80));
    EXPECT_EQ(flags() & 0x40, 0);
    EXPECT_EQ(mem().u32(sm::act::target), 0u);
    // The walk on: a velocity of 10 units per 30 frames, kept for the 61 frames
    // of sub-states 6 and 7 (the game's own arithmetic: 20 units, not 10).
    EXPECT_NEAR(at()[2], -20.0f - 61.0f * 10.0f / 30.0f, 0.01f);
}

}  // namespace player_sequences_in_field_test
