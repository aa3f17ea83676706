// Area 80 with code file 21 in the slot: the cast scene's actor, made by its
// creator from the module's template, starts script 0x8024823C with the actor
// in cast slot 0, the class-0 parent in slot 1, two class-3 members in slots 2
// and 3 and the kind-9 effect object as signal word A (three consecutive
// serial numbers, +0x90 of the last two from the actor's +0x72); Field VII's
// interpreter runs the script once the cast is ready, and the actor then asks
// for area 84 every frame. The exit actor's script runs under the camera
// snapshot (written before the script's step; thousandths as in
// oracle/area_snapshot_oracle.c), with sounds 1659 and 1726 paced by the frame
// counter while event flag 678 is set, then sound 7 and area 90 every frame.
#include <array>
#include <initializer_list>

#include "game/area_modules/common_forms.h"
#include "game/field_objects/field_script.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_cast_scene_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;
namespace fs = game::field_objects::script;

constexpr uint32_t kSceneScript = 0x8024823C, kExitScript = 0x8024F26C;
constexpr uint32_t kSlot2Template = 0x8024F230, kSlot3Template = 0x8024F244, kEffectTemplate = 0x8024F258;
constexpr uint32_t kSerial = 0x801BBCF4, kLeaveWord = 0x801BBBF6, kSnapshot = 0x801BCC3C;
constexpr uint32_t kCall = 0x12340038, kWaitFrames = 0x1234001E, kEnd = 0x12340015;

class File21CastScene : public File21Test {
protected:
    static constexpr uint32_t kProbe = kRoutines + 0x200, kClass0 = 0x80371800;
    void SetUp() override {
        File21Test::SetUp();
        image_template_now(kSlot2Template, a80::state_idle_80240C74);
        mem().u32(kSlot2Template, 0x43415332);
        image_template_now(kSlot3Template, a80::state_idle_80240C74);
        mem().u32(kSlot3Template, 0x43415333);
        image_template_now(kEffectTemplate, a80::state_signal_kind_load_80241854);
        mem().u32(kEffectTemplate, 0x4B494E39);
        kind9_resident();  // the effect object's kind
        mem().fill(kClass0, 0xB4, 0).u8(kClass0 + 0x63, 1).u32(gs::at(0x40), kClass0);
        changes = &fake(vram::func_8012FE50_1028620).does([this](uint8_t*, vuderu_context* c) {
            leave_word_at_request.push_back(mem().u16(kLeaveWord));
            c->r2 = 0;
        });
        frame();  // the player object made
    }
    // A script in the loaded module: each entry one 20-byte cell, its first word given.
    void script(uint32_t at, std::initializer_list<uint32_t> cells) {
        for (uint32_t w : cells) {
            mem().fill(at, fs::kCell, 0).u32(at, w);
            at += fs::kCell;
        }
    }
    // The actor of `creator`'s row made from template `i`; two frames: made the
    // kind actor, then its ready routine.
    uint32_t actor(uint32_t i, uint32_t creator, uint16_t tag72) {
        const uint32_t o = make(i, creator, i, 0, 0, 0, static_cast<uint16_t>(600 + i));
        mem().u16(o + 0x72, tag72).u8(o + 0x63, 1);  // its model ready, as the actor service leaves it
        frame();
        frame();
        return o;
    }
    // Every area-change request made: type, area, the two entry bytes, the fifth argument.
    void expect_requests(const std::array<uint32_t, 5>& want) {
        for (const auto& call : changes->calls())
            EXPECT_EQ((std::array<uint32_t, 5>{call.a[0], call.a[1], call.a[2], call.a[3], call.stack[0]}), want);
    }
    Fake* changes{};
    std::vector<uint16_t> leave_word_at_request;
};

TEST_F(File21CastScene, TheSceneStartsItsScriptWithFourMembersAndTheEffectObjectThenAsksForArea84EveryFrame) {
    script(kSceneScript, {kCall, a80::script_object_signal_80241100, kWaitFrames, 2, kEnd});
    mem().u16(kSerial, 0x01FE);
    const uint32_t o = actor(0, a80::file21_scene_actor_create, 0x2A5);
    ASSERT_EQ(state(o), a80::state_cast_wait_8024133C);
    EXPECT_NE(mem().u16(o + 0x28) & 1, 0u) << "freezable";
    EXPECT_EQ(mem().u32(o + fs::script_ptr), kSceneScript);
    const uint32_t a = mem().u32(cm::cast_slot(2)), b = mem().u32(cm::cast_slot(3)), c = mem().u32(cm::kSignalA);
    EXPECT_EQ(mem().u32(cm::cast_slot(0)), o);
    EXPECT_EQ(mem().u32(cm::cast_slot(1)), kClass0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u32(a + 0x10), 0x43415332u);
    EXPECT_EQ(mem().u32(b + 0x10), 0x43415333u);
    EXPECT_EQ(mem().u32(c + 0x10), 0x4B494E39u);
    EXPECT_EQ(mem().u8(a + 0x34), 3u) << "spawned in class 3";
    EXPECT_TRUE(under(area, c)) << "the effect object under the class-3 parent";
    EXPECT_EQ(state(c), a80::state_signal_kind_load_80241854);
    // Three consecutive serial numbers in creation order; +0x90 not on the slot-2 member.
    EXPECT_EQ(mem().u8(a + 0x35), 0xFEu);
    EXPECT_EQ(mem().u8(b + 0x35), 0xFFu);
    EXPECT_EQ(mem().u8(c + 0x35), 0x00u);
    EXPECT_EQ(mem().u16(kSerial), 0x0201u);
    EXPECT_NE(mem().u16(a + 0x90), 0x2A5u);
    EXPECT_EQ(mem().u16(b + 0x90), 0x2A5u);
    EXPECT_EQ(mem().u16(c + 0x90), 0x2A5u);
    // The cast wait holds until the class-3 members are ready.
    mem().u8(a + 0x63, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(state(o), a80::state_cast_wait_8024133C);
    EXPECT_EQ(mem().u16(c + cm::kCountdown), 0u);
    mem().u8(b + 0x63, 1);
    frame();
    ASSERT_EQ(state(o), a80::state_script_run_80241374);
    EXPECT_EQ(mem().u16(c + cm::kCountdown), 0u);
    frame();
    EXPECT_EQ(mem().u16(c + cm::kCountdown), 1u) << "the script's first command signalled signal word A";
    EXPECT_EQ(changes->count(), 0u);
    // The call and the wait reached in one frame; the wait of 2 ends three
    // frames later with the script, and the state moves on that frame.
    uint32_t frames = 1;
    while (state(o) == a80::state_script_run_80241374 && frames < 10) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 4u);
    ASSERT_EQ(state(o), a80::file21_exit_to_84);
    EXPECT_EQ(changes->count(), 0u);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(changes->count(), 3u) << "asked every frame";
    expect_requests({30, 84, 6, 1, 1});
    EXPECT_EQ(leave_word_at_request, (std::vector<uint16_t>{1, 1, 1})) << "written before each request";
}

// The set-up does not test its spawns: a member the class spawner refuses
// leaves its slot 0 and is numbered all the same; nothing is written through 0.
TEST_F(File21CastScene, AMemberTheSpawnerRefusesLeavesItsSlotEmptyAndItsSerialNumberUsed) {
    fake(vram::spawn_object_in_class).returns({0});
    mem().u16(kSerial, 7);
    // Where writes through 0 would land (the low words of RDRAM).
    for (uint32_t at : {0x80000034u, 0x80000090u}) mem().u32(at, 0xA5A5A5A5);
    const uint32_t o = actor(0, a80::file21_scene_actor_create, 0x11);
    EXPECT_EQ(state(o), a80::state_cast_wait_8024133C);
    EXPECT_EQ(mem().u32(cm::cast_slot(2)), 0u);
    EXPECT_EQ(mem().u32(cm::cast_slot(3)), 0u);
    const uint32_t c = mem().u32(cm::kSignalA);
    ASSERT_NE(c, 0u);
    EXPECT_EQ(mem().u8(c + 0x35), 9u) << "the third number: the refused two used theirs";
    EXPECT_EQ(mem().u16(kSerial), 10u);
    for (uint32_t at : {0x80000034u, 0x80000090u}) EXPECT_EQ(mem().u32(at), 0xA5A5A5A5u) << "nothing written through 0";
}

class File21ExitScript : public File21CastScene {
protected:
    void SetUp() override {
        File21CastScene::SetUp();
        probe = &fake(kProbe).does([this](uint8_t*, vuderu_context*) {
            std::array<int32_t, 6> w{};
            for (uint32_t i = 0; i < 6; ++i) w[i] = static_cast<int32_t>(mem().u32(kSnapshot + 4 * i));
            seen.push_back(w);
        });
    }
    // The exit actor in file21_exit_script_run (creator, ready, hand-over).
    uint32_t exit_actor() {
        const uint32_t o = actor(1, a80::file21_exit_actor_create, 0);
        EXPECT_EQ(state(o), a80::state_handover_8024201C);
        frame();
        EXPECT_EQ(state(o), a80::file21_exit_script_run);
        return o;
    }
    void camera(const float (&eye)[3], const float (&look)[3]) {
        const uint32_t s = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
        for (uint32_t i = 0; i < 3; ++i) mem().f32(s + 0x30 + 4 * i, eye[i]).f32(s + 0x3C + 4 * i, look[i]);
    }
    void step(uint32_t o) { run(a80::file21_exit_script_run, o, am::kGatheredParts); }
    Fake* probe{};
    std::vector<std::array<int32_t, 6>> seen;
};

// The snapshot comes before the script's step: the script's first command
// (a call) finds this frame's camera in it, as the oracle gives the words.
TEST_F(File21ExitScript, TheScriptReadsTheCameraOfItsOwnFrameInThousandths) {
    script(kExitScript, {kCall, kProbe, kWaitFrames, 0, kEnd});
    const uint32_t o = exit_actor();
    ASSERT_EQ(mem().u32(o + fs::script_ptr), kExitScript) << "the shared script start's copy names the exit script";
    camera({-40.0f, 30.0f, 2.0999999f}, {-2.0999999f, 0.0069999998f, 8388.607f});
    for (uint32_t i = 0; i < 6; ++i) mem().u32(kSnapshot + 4 * i, 0xDEADBEEF);
    while (probe->count() == 0 && seen.size() < 5) step(o);
    ASSERT_EQ(seen.size(), 1u);
    const std::array<int32_t, 6> golden{-40000, 30000, 2099, -2099, 6, 8388607};
    EXPECT_EQ(seen[0], golden);
    // A moved camera shows in the next frame's words.
    camera({1.5f, -0.0005f, 0.0f}, {-1.0f, 2.0f, 3.25f});
    step(o);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<int32_t>(mem().u32(kSnapshot + 4 * i)), (std::array<int32_t, 6>{1500, 0, 0, -1000, 2000, 3250})[i]);
}

// The two paced sounds by the frame counter (1659 on multiples of 10, then
// 1726 on multiples of 8, both on multiples of 40), only while flag 678 is set.
TEST_F(File21ExitScript, TheTwoSoundsFollowTheFrameCounterWhileFlag678IsSet) {
    script(kExitScript, {kWaitFrames, 100, kEnd});
    const uint32_t o = exit_actor();
    struct Row {
        bool flag;
        uint16_t c;
        std::vector<uint32_t> sounds;
    };
    const Row rows[] = {{true, 0, {1659, 1726}},  {true, 40, {1659, 1726}}, {true, 10, {1659}},   {true, 8, {1726}},
                        {true, 16, {1726}},       {true, 20, {1659}},       {true, 7, {}},        {true, 65535, {}},
                        {true, 65520, {1659, 1726}}, {false, 0, {}},         {false, 40, {}},      {true, 120, {1659, 1726}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c);
        set_flag(678, r.flag);
        mem().u16(gs::at(gs::frame_counter), r.c);
        const size_t before = twins->count();
        step(o);
        std::vector<uint32_t> got;
        for (size_t k = before; k < twins->count(); ++k) got.push_back(twins->calls()[k].a[0]);
        EXPECT_EQ(got, r.sounds);
    }
    EXPECT_EQ(state(o), a80::file21_exit_script_run) << "the script still waits";
}

// When the script ends: sound 7 and the change to area 90, both every frame.
TEST_F(File21ExitScript, AtTheScriptsEndSound7AndArea90AreAskedEveryFrame) {
    script(kExitScript, {kEnd});
    const uint32_t o = exit_actor();
    EXPECT_EQ(state(o), a80::file21_exit_script_run);
    const size_t before = twins->count();
    frame();
    ASSERT_EQ(state(o), a80::file21_exit_to_90) << "the end of the script, the same frame";
    EXPECT_EQ(changes->count(), 0u);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(changes->count(), 3u);
    expect_requests({15, 90, 6, 2, 2});
    std::vector<uint32_t> got;
    for (size_t k = before; k < twins->count(); ++k) got.push_back(twins->calls()[k].a[0]);
    EXPECT_EQ(got, (std::vector<uint32_t>{7, 7, 7}));
    EXPECT_EQ(leave_word_at_request, (std::vector<uint16_t>{0, 0, 0})) << "only the way to 84 writes the word";
}

}  // namespace file21_cast_scene_test
