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
// it, walks on and gets control back. The fall-out bit takes the player through
// the fall-out and 22 frames of defeat to the change to area 117. Walking toward a container actor makes
// the main state install the pickup: the item is given and control comes back;
// a mode-2 actor starts the marker sequence instead, which runs through the
// glow and the prompt to the walk-off; arriving by transition type 24, file 9's
// player set-up starts the marker's entry. (The actor entries, the item picture,
// the prompt and the files the sequences request are stood in for.)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "game/scene_module/module_records.h"
#include "game/scene_module/player_sequences.h"
#include "game/vram/scene_module.h"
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
    std::string seen_text() {
        std::string out;
        char buf[16];
        for (uint32_t st : distinct_seen()) {
            std::snprintf(buf, sizeof buf, " %08X", st);
            out += buf;
        }
        return out;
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

TEST_F(SequencesInTheField, AFallOutEndsInTheDefeatAndTheChangeToArea117) {
    gametest::Fake& change = fake(vram::func_8012FE50_1028620);
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state);
    mem().u16(sm::kPlayerState, static_cast<uint16_t>(flags() | 0x8000));  // as the collision step's type-22 rule sets it
    ASSERT_TRUE(run_until(smv::player_idle_state, 40));
    EXPECT_EQ(distinct_seen(), (std::vector<uint32_t>{smv::fall_out_state, smv::fall_out_wait_state, smv::defeat_state,
                                                      smv::player_idle_state}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), smv::defeat_state), 22) << "22 frames of defeat";
    ASSERT_EQ(change.count(), 1u);
    EXPECT_EQ(change.calls()[0].a[1], 117u);
    frames(5);
    EXPECT_EQ(change.count(), 1u);
    EXPECT_EQ(state(), smv::player_idle_state);
}

// One container actor ahead of the player (the actor entries stood in for):
// its id, point, item, flag 1 and mode; a command given to it runs a while.
class ActorsInTheField : public SequencesInTheField {
protected:
    static constexpr uint32_t kActor = 0x8005;

    void SetUp() override {
        SequencesInTheField::SetUp();
        const auto answer = [this](uint32_t vram, std::function<uint32_t()> f) {
            fake(vram).does([f](uint8_t*, vuderu_context* c) { c->r2 = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(f()))); });
        };
        answer(vram::find_actor_at_sphere, [this] {
            const gametest::FieldPoint p = at();
            const float dx = p[0] - actor[0], dz = p[2] - actor[2];
            return dx * dx + dz * dz < reach * reach ? kActor : 0u;
        });
        answer(vram::actor_entry_byte8, [this] { return item; });
        answer(vram::actor_entry_byte9, [this] { return mode; });
        answer(vram::actor_entry_flag1, [] { return 1u; });
        // A command the actor is given, or told to end, runs for 12 of its tests.
        answer(vram::actor_entry_flags_1_and_2, [this] { return command_left > 0 ? (--command_left, 1u) : 0u; });
        answer(vram::actor_entry_start, [this] { return command_left = 12, 1u; });
        answer(vram::actor_entry_finish, [this] { return command_left = 12, 1u; });
        for (uint32_t v : { vram::actor_entry_set_byte8,
                           vram::create_item_icon_by_number, vram::show_item_model, vram::remove_item_model,
                           vram::item_text_address, vram::pak_save_menu_open, vram::pak_screen_text_reset})
            stood_in[v] = &fake(v);
        answer(vram::request_resource_file, [] { return 1u; });
        answer(vram::pak_save_menu_step, [] { return 1u; });
        fake(vram::actor_entry_get_pose).does([this](uint8_t* r, vuderu_context* c) {
            const uint32_t out = static_cast<uint32_t>(c->r5);
            for (uint32_t k = 0; k < 3; ++k) game::store_f32(r, out + 4 * k, actor[k]);
            game::store_u16(r, out + 0xC, 0x1000);
            c->r2 = 1;
        });
        // The glow's template and kind: a glow object whose first state clears
        // the busy byte when it ends, as the glow does after its 80 frames.
        mem().words(sm::marker::glow_template, {0x474C4F57, 0x80, 0, kGlowEnd, 0});
        fake(kGlowEnd).does([this](uint8_t* r, vuderu_context* c) {
            if (++glow_frames < 80) return;
            game::store_u8(r, sm::marker::glow_busy, 0);
            game::call(r, c, vram::object_destroy, static_cast<uint32_t>(c->r4));
        });
        mem().words(0x80388778, {0x168003E, 0, b(1.0f)}).words(0x80388784, {0x1680059, 0, b(1.0f)});
        mem().words(0x8038897C, {0x168002D, 0, b(1.0f)}).words(0x80388994, {0x168003C, 0, b(1.0f)});
        mem().words(0x80388988, {0x1680061, 0, b(1.0f)}).words(0x803889A0, {0x1680062, 0, b(1.0f)});
        mem().words(0x80388954, {0x50524C44, 0x80, 0, kGlowEnd + 0x40, 0}).words(0x80388968, {0x434F4D50, 0x80, 0, 0, 0});
        fake(kGlowEnd + 0x40).does([](uint8_t* r, vuderu_context* c) { game::call(r, c, vram::object_destroy, static_cast<uint32_t>(c->r4)); });
        mem().u16(sm::marker::table + 2 * kActor, 0x0042);
    }
    // Walks forward (the demo's stick) until the player's state is `s`.
    bool walk_until(uint32_t s, size_t limit) {
        play(repeat({0, 0, 0, 40}, limit));
        mem().u16(gs::at(gs::demo_record_index), 0);
        return run_until(s, limit);
    }
    static constexpr uint32_t kGlowEnd = kRoutines + 0x300;
    gametest::FieldPoint actor{8.0f, 0.0f, 8.0f};  // ahead: the camera behind the player makes forward +x +z
    int command_left = 0;
    float reach = 6.0f;  // the actor is found this close
    uint32_t item = 0x16, mode = 1;
    int glow_frames = 0;
    std::map<uint32_t, gametest::Fake*> stood_in;
};

TEST_F(ActorsInTheField, WalkingUpToAContainerActorPicksItsItem) {
    frames(4);
    ASSERT_EQ(state(), fp::state::player_main_state);
    ASSERT_TRUE(walk_until(smv::pickup_state_begin, 60)) << "the main state's actor test";
    play({});
    ASSERT_TRUE(run_until(fp::state::player_main_state, 200)) << seen_text();
    const std::vector<uint32_t> expected{smv::pickup_state_begin, smv::pickup_state_reach, smv::pickup_state_wait_actor,
                                         smv::pickup_state_give, smv::pickup_state_show, smv::pickup_state_lower,
                                         smv::pickup_state_return, fp::state::player_main_state};
    std::vector<uint32_t> got = distinct_seen();
    got.erase(got.begin(), std::find(got.begin(), got.end(), smv::pickup_state_begin));
    EXPECT_EQ(got, expected);
    ASSERT_EQ(stood_in[vram::actor_entry_set_byte8]->count(), 1u);
    EXPECT_EQ(stood_in[vram::actor_entry_set_byte8]->calls()[0].a[0], kActor) << "the item left the actor";
    EXPECT_EQ(flags() & 0x50, 0);
}

TEST_F(ActorsInTheField, AModeTwoActorStartsTheMarkerSequenceThroughTheGlowAndThePrompt) {
    mode = 2;
    reach = 2.5f;  // found within the marker's arrival distance (the walk's root motion is not modelled)
    frames(4);
    ASSERT_TRUE(walk_until(smv::pickup_state_begin, 60));
    play({});
    ASSERT_TRUE(run_until(smv::marker_state_prompt_wait, 300)) << seen_text();
    EXPECT_EQ(mem().u16(0x801BBBF8), kActor);
    EXPECT_GE(glow_frames, 80) << "the prompt waited for the glow";
    EXPECT_EQ(mem().u16(gs::at(gs::entry_number)), 0x0042);
    ASSERT_TRUE(run_until(fp::state::player_main_state, 300));
    std::vector<uint32_t> got = distinct_seen();
    got.erase(got.begin(), std::find(got.begin(), got.end(), smv::marker_state_begin));
    EXPECT_EQ(got, (std::vector<uint32_t>{smv::marker_state_begin, smv::marker_state_wait_command, smv::marker_state_walk_to,
                                           smv::marker_state_arrive, smv::marker_state_act, smv::marker_state_act_end,
                                           smv::marker_state_prompt, smv::marker_state_prompt_wait,
                                           smv::marker_state_view_back, smv::marker_state_release,
                                           smv::marker_state_wait_release, smv::marker_state_walk_off,
                                           smv::marker_state_return_control, fp::state::player_main_state}));
    const gametest::FieldPoint p = at();
    EXPECT_NEAR(p[0], actor[0], 0.01f);
    EXPECT_NEAR(p[2], actor[2], 0.01f) << "placed on the marker";
}

TEST_F(ActorsInTheField, ArrivingByTransitionType24PutsThePlayerOnTheMarkerAndWalksItOff) {
    mem().u8(gs::at(gs::transition_type), 24).u16(0x801BBBF8, kActor);
    ASSERT_TRUE(run_until(fp::state::player_main_state, 200)) << seen_text();
    std::vector<uint32_t> got = distinct_seen();
    got.erase(got.begin(), std::find(got.begin(), got.end(), smv::marker_state_enter));
    EXPECT_EQ(got, (std::vector<uint32_t>{smv::marker_state_enter, smv::marker_state_enter_delay,
                                           smv::marker_state_wait_release, smv::marker_state_walk_off,
                                           smv::marker_state_return_control, fp::state::player_main_state}));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), smv::marker_state_enter_delay), 12);
    EXPECT_NEAR(at()[0], actor[0], 0.01f) << "placed on the marker";
    EXPECT_EQ(flags() & 0x50, 0);
}

}  // namespace player_sequences_in_field_test
