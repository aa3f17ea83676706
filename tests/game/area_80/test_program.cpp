// Areas 80, 84 and 90 through the program: in area 80 (code file 21 in the
// slot) the cast scene's actor, made from its template by the area's object
// tree, starts its script (Field VII's interpreter, the script in the module's
// data), which signals the kind-9 effect object twice and ends; the actor
// asks for area 84 (the real area-change request, type 30). The area object
// hands over to the real transition dispatcher, which for that type replaces
// the area object (its objects go with it) and leaves the code set as it is:
// file 21 and its variables stay. There the exit actor's script runs under the
// camera snapshot with the two paced sounds, then sound 7 and the request for
// area 90 (type 15), for which the dispatcher gives the object start_area:
// the code set from the dump with file 22 in the slot (the collapse clocks
// behind its image cleared), the area-group screen's file, file 56 as the
// scene module at its link address beside it, new object pools and the area
// object; file 22's storm, made from its template, starts at once.
//
// Stand-ins: the area object's own states after the dispatcher or start_area
// made it (game-state reset, set-up script, spawns, the wait for the player:
// the test idles it, makes it the classes' parent, ends the pending change and
// makes the player and camera again after new pools), the actor service's
// model build (the fixture's), the actors' and cast members' readiness (set by
// the test once they exist), the frame counter (moved on by the test each
// frame), sounds and the kind files.
#include <algorithm>
#include <initializer_list>

#include "game/area_80/area_80.h"
#include "game/area_90/area_90.h"
#include "game/area_modules/common_forms.h"
#include "game/field_objects/field_script.h"
#include "game/records/kernel_records.h"
#include "game/vram/area_90.h"
#include "game/vram/kernel.h"
#include "game/vram/splash_module.h"
#include "runtime/overlays.h"
#include "tests/game/area_80/area_80_fixture.h"

namespace file21_program_test {

using namespace gametest::area_modules;  // NOLINT
namespace cm = game::area_modules::common;
namespace fs = game::field_objects::script;
namespace a90 = game::area_90::vram;

constexpr uint32_t kSceneScript = 0x8024823C, kExitScript = 0x8024F26C;
constexpr uint32_t kSlot2Template = 0x8024F230, kSlot3Template = 0x8024F244, kEffectTemplate = 0x8024F258;
constexpr uint32_t kCall = 0x12340038, kWaitFrames = 0x1234001E, kEnd = 0x12340015;
constexpr uint32_t kSnapshot = 0x801BCC3C, kLeaveWord = 0x801BBBF6;
constexpr uint32_t kPastFile21 = 0x80257150, kFile22Clock = 0x802528A8, kFile22Mark = 0x80252000;
constexpr uint32_t kSceneModuleBuffer = 0x801BBC10, kFile56Link = 0x803757E0;

class File21Program : public File21Test {
protected:
    static constexpr uint32_t kProbe = kRoutines + 0x200;
    File21Program() {
        image_template(tmpl(0), 0x53434E45, a80::file21_scene_actor_create);
        image_template(tmpl(1), 0x45584954, a80::file21_exit_actor_create);
        image_template(kSlot2Template, 0x43415332, a80::state_idle_80240C74);
        image_template(kSlot3Template, 0x43415333, a80::state_idle_80240C74);
        image_template(kEffectTemplate, 0x4B494E39, a80::state_signal_kind_load_80241854);
        // The scene's script: the effect object signalled, 90 frames, signalled
        // again, 30 frames, the end. The exit script: the probe, 45 frames, the end.
        script(kSceneScript, {kCall, a80::script_object_signal_80241100, kWaitFrames, 90, kCall,
                              a80::script_object_signal_80241100, kWaitFrames, 30, kEnd});
        script(kExitScript, {kCall, kProbe, kWaitFrames, 45, kEnd});
        image_f32(0x80256FB0, 25.0f);
        image_f32(0x80256FB4, 1.5f);
        image_f32(0x80256FB8, 2.0f);
        image_f32(0x80256FBC, 0.5f);
        image_f64(0x80256FC0, 0.05);
        image_f64(0x80256FC8, 0.02);
        // File 22 (its image to the clocks), the area-group screen's file 55 and file 56.
        std::vector<uint8_t> file22(0x11FB0, 0);
        const auto put = [&file22](uint32_t at, uint32_t w) {
            for (uint32_t i = 0; i < 4; ++i) file22[at - kSlot + i] = static_cast<uint8_t>(w >> (24 - 8 * i));
        };
        const uint32_t storm[5] = {0x53544F52, 0x100, 0, a90::file22_storm_setup, 0};
        for (uint32_t i = 0; i < 5; ++i) put(tmpl(0) + 4 * i, storm[i]);
        put(kFile22Mark, 0x46494C45);
        more_files.resize(45);
        more_files[22 - 12] = {file22, 0x11FB0 + 0x100};
        more_files[55 - 12] = {std::vector<uint8_t>(0x100, 55), 0x100};
        more_files[56 - 12] = {std::vector<uint8_t>(0x100, 56), 0x100};
    }
    void SetUp() override {
        File21Test::SetUp();
        kind9_resident();
        fake(game::splash_module::vram::area_records_load_group);
        for (uint16_t a : {80, 84, 90}) mem().u16(0x80175940 + 2 * a, 4);
        // The area-change request runs; the fake around it records it.
        vuderu_func* real = main_routine(vram::func_8012FE50_1028620);
        changes = &fake(vram::func_8012FE50_1028620).does([real](uint8_t* r, vuderu_context* c) { real(r, c); });
        probe = &fake(kProbe).does([this](uint8_t*, vuderu_context*) {
            const uint32_t s = mem().u32(mem().u32(gs::at(gs::camera_view_part)) + 0x2C);
            for (uint32_t i = 0; i < 6; ++i)
                if (static_cast<int32_t>(mem().u32(kSnapshot + 4 * i)) !=
                    static_cast<int32_t>(static_cast<double>(f32(s + 0x30 + 4 * i)) * 1000.0))
                    ++stale;
        });
        frame();  // the player object made
        ready_player();
    }
    void script(uint32_t at, std::initializer_list<uint32_t> cells) {
        for (uint32_t w : cells) {
            image_u32(at, w);
            at += fs::kCell;
        }
    }
    void ready_player() {
        mem().u8(player + 0x63, 1).u32(gs::at(0x40), player);
    }
    // One frame of the program; the game's frame counter moves on; the actors
    // and cast members that exist count as ready.
    void frame() {
        run(vram::main_frame);
        mem().u16(gs::at(gs::frame_counter), static_cast<uint16_t>(mem().u16(gs::at(gs::frame_counter)) + 1));
        for (uint32_t word : {cm::cast_slot(0), cm::cast_slot(2), cm::cast_slot(3)})
            if (const uint32_t o = mem().u32(word); o != 0) mem().u8(o + 0x63, 1);
    }
    uint32_t frames_until(uint32_t requests, uint32_t limit) {
        uint32_t n = 0;
        while (changes->count() < requests && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // The area start, then the player's first frame in the new area.
    void enter(uint32_t file) {
        start_area(file);
        frame();
        ready_player();
    }
    std::vector<uint32_t> sounds() const { return ids(twins); }
    Fake *changes{}, *probe{};
    uint32_t stale = 0;
};

TEST_F(File21Program, TheCastSceneLeavesForArea84WhoseExitScriptLeavesForArea90AndFile22) {
    // Area 80: the cast scene.
    const uint32_t scene = make(0, a80::file21_scene_actor_create, 0, 0, 0, 0, 620);
    mem().u16(scene + 0x72, 0x31);
    // Creator, ready routine and cast wait (three frames), the script's call
    // and wait reached (one), its 90 and 30 frames with the second call and its
    // end (91 + 31), the request (one).
    EXPECT_EQ(frames_until(1, 400), 127u);
    ASSERT_EQ(changes->count(), 1u);
    const uint32_t effect = mem().u32(cm::kSignalA), third = mem().u32(cm::cast_slot(3));
    ASSERT_NE(effect, 0u);
    ASSERT_NE(third, 0u);
    EXPECT_EQ(mem().u16(effect + 0x90), 0x31u);
    EXPECT_EQ(state(effect), a80::state_parts56_fade_out_80241F00) << "built, risen, hidden and faded by the two signals";
    EXPECT_EQ(mem().u16(third + cm::kCountdown), 1u) << "the effect object signalled cast slot 3";
    const auto s80 = sounds();
    EXPECT_EQ(s80, (std::vector<uint32_t>{1476, 563, 564, 1615}));
    EXPECT_EQ(changes->calls()[0].a[0], 30u);
    EXPECT_EQ(changes->calls()[0].a[1], 84u);
    EXPECT_EQ(mem().u16(kLeaveWord), 1u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 84u);
    // Area 84 (type 30, class 4): the dispatcher replaces the area object,
    // whose objects go with it; file 21 and its variables stay in the slot.
    mem().u32(kPastFile21, 0x5A5A5A5A);
    const uint32_t scene_type = mem().u32(scene + 0x10);
    ASSERT_EQ(run(vram::object_find, scene_type), scene);
    hand_over();
    const uint32_t fresh = mem().u32(kModeObject);
    ASSERT_EQ(state(fresh), vram::game_state_reset) << "a new area object (the pool may give it the old one's record)";
    EXPECT_EQ(run(vram::object_find, scene_type), 0u) << "the cast scene's actor went with its area object";
    EXPECT_EQ(run(vram::object_find, 0x43415333), 0u) << "and its cast member";
    area_runs(fresh);
    EXPECT_EQ(mem().u32(kPastFile21), 0x5A5A5A5Au) << "no code set loaded for a change inside the group";
    set_flag(678);
    const uint32_t exit = make(1, a80::file21_exit_actor_create, 1, 0, 0, 0, 621);
    const size_t before = twins->count();
    EXPECT_EQ(frames_until(2, 200), 51u) << "creator, ready, hand-over, the script's 45 frames and its end";
    ASSERT_EQ(changes->count(), 2u);
    EXPECT_EQ(state(exit), a80::file21_exit_to_90);
    ASSERT_EQ(probe->count(), 1u);
    EXPECT_EQ(stale, 0u) << "the script read this frame's camera";
    const auto all = sounds();
    const std::vector<uint32_t> s84(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    EXPECT_EQ(s84.back(), 7u);
    EXPECT_GE(std::count(s84.begin(), s84.end(), 1659u), 4);
    EXPECT_GE(std::count(s84.begin(), s84.end(), 1726u), 5);
    EXPECT_EQ(changes->calls()[1].a[0], 15u);
    EXPECT_EQ(changes->calls()[1].a[1], 90u);
    EXPECT_EQ(mem().u16(gs::at(gs::area_number)), 90u);
    // Area 90 (type 15, class 0): the dispatcher gives the object start_area,
    // which loads the code set with file 22 in the slot (its clocks cleared),
    // file 56 beside it at its link address, and new object pools.
    hand_over();
    mem().u16(kFile22Clock, 777);
    enter(game::area_90::kFile);
    EXPECT_EQ(mem().u16(gs::at(gs::scene_id)), 4u);
    EXPECT_EQ(mem().u32(kFile22Mark), 0x46494C45u) << "file 22 replaced file 21";
    EXPECT_EQ(mem().u16(kFile22Clock), 0u);
    EXPECT_EQ(mem().u32(kSceneModuleBuffer), kFile56Link) << "file 56 at its link address";
    EXPECT_EQ(mem().u8(kFile56Link), 56u);
    EXPECT_EQ(vuderu::overlays::find_function(a80::file21_scene_setup), nullptr) << "file 21's rows unmapped";
    const uint32_t storm = place(tmpl(0), 2, 0, 0, 0, 0);
    frame();
    EXPECT_NE(state(storm), a90::file22_storm_setup);
    EXPECT_EQ(fx(0x801BBE90), 1800.0f);
}

}  // namespace file21_program_test
