#pragma once
// Scene 102 through the program's run sequence on Scene 100's fixture: area 90
// as scene 102 entered by start_area, files 25 and 28 loaded by the code-set
// loader, file 100 the scene module; cut 1's step tables behind file 28's own
// data (which actor and slot runs which script is this test's choice, as the
// dump's tables make it), its floats, the conductor's triples made from the
// tables' gates, and the kinds its stages and cast load.
#include <map>
#include <tuple>
#include <vector>

#include "game/scene_102/cut1_camera.h"
#include "game/scene_102/cut1_cast.h"
#include "game/scene_102/cut1_conductor.h"
#include "game/scene_102/cut1_fades.h"
#include "game/scene_102/cut1_members.h"
#include "game/scene_102/cut1_stage.h"
#include "game/scene_102/scene_102.h"
#include "tests/game/scene_100/scene_100_fixture.h"
#include "tests/game/scene_102/scene_102_seen.h"

namespace scene_102_run_test {

using namespace scene_100_run_test;
namespace s102 = game::scene_102;
using scene_102_seen::seen;

constexpr uint32_t kFile28 = 0x801E1BE0, kFile28Bytes = 0x2C000, kTables = 0x80209000;

class Scene102Run : public Scene100Run {
protected:
    // A gate of a script on the conductor: the script's actor and slot, its step, the conductor's step it keys on.
    struct Gate {
        uint32_t actor, slot, step;
        int32_t on;
    };

    Scene102Run() {
        using event_scene_test::step_table;
        scene_id_ = 102;
        scene_number_ = 2;
        module_file_ = s102::kFile;
        module_bytes_ = kFile28Bytes;
        tables_at_ = kTables;
        cuts_ = {{{0, {step_table<&s102::cut1_camera_script>()}},
                  {1, {step_table<&s102::cut1_light_script>()}},
                  {2, {step_table<&s102::cut1_stage1_script>()}},
                  {3, {step_table<&s102::cut1_stage2_script>(), step_table<&s102::cut1_waiting_a_script>(),
                       step_table<&s102::cut1_waiting_b_script>(), step_table<&s102::cut1_waiting_c_script>(),
                       step_table<&s102::cut1_waiting_d_script>(), step_table<&s102::cut1_waiting_e_script>()}},
                  {4, {step_table<&s102::cut1_cast_script>(), step_table<&s102::cut1_member1_script>(),
                       step_table<&s102::cut1_member2_script>(), step_table<&s102::cut1_member3_script>(),
                       step_table<&s102::cut1_member4_script>(), step_table<&s102::cut1_member5_script>(),
                       step_table<&s102::cut1_member6_script>()}},
                  {6, {step_table<&s102::cut1_fade_script>(), step_table<&s102::cut1_sound_script>()}},
                  {7, {step_table<&s102::cut1_conductor_script>()}}}};
        cut_end_us_ = {900'000'000};
    }

    // Every gate on a cut's conductor, from the tables, with the actor and slot this run gives its script.
    using Seen = scene_102_seen::Seen;
    static void add(std::vector<Gate>& out, uint32_t actor, uint32_t slot, const Seen& s) {
        for (const auto& [on, step] : s.gates) out.push_back({actor, slot, static_cast<uint32_t>(step), on});
    }
    static std::vector<Gate> gates() {
        std::vector<Gate> out;
        add(out, 0, 0, seen<&s102::cut1_camera_script>());
        add(out, 1, 0, seen<&s102::cut1_light_script>());
        add(out, 4, 0, seen<&s102::cut1_cast_script>());
        add(out, 4, 1, seen<&s102::cut1_member1_script>());
        add(out, 4, 2, seen<&s102::cut1_member2_script>());
        add(out, 4, 3, seen<&s102::cut1_member3_script>());
        add(out, 4, 4, seen<&s102::cut1_member4_script>());
        add(out, 4, 5, seen<&s102::cut1_member5_script>());
        add(out, 4, 6, seen<&s102::cut1_member6_script>());
        add(out, 6, 0, seen<&s102::cut1_fade_script>());
        add(out, 6, 1, seen<&s102::cut1_sound_script>());
        return out;
    }
    // The wait test a gate meets at: its own step, or the last test before the
    // step it keys on (cut 1's message start at 76: the test at 75).
    static int32_t test_of(const Seen& conductor, int32_t on) {
        int32_t test = -1;
        for (int32_t t : conductor.wait_tests)
            if (t <= on) test = t;
        return test;
    }
    // A conductor's lists from `at` on, each with the triples of the gates that meet at its test.
    static void plant_lists(FileBytes& f, const Seen& c, const std::vector<Gate>& all, uint32_t at, uint32_t end) {
        for (size_t i = 0; i < c.lists.size(); ++i) {
            const auto& [table, count] = c.lists[i];
            EXPECT_EQ(table, at);
            uint32_t n = 0;
            for (const Gate& g : all)
                if (test_of(c, g.on) == c.wait_tests[i]) f.words(at, {g.actor, g.slot, g.step}), at += 12, ++n;
            EXPECT_EQ(n, count) << "the list of the wait test at " << c.wait_tests[i];
        }
        EXPECT_EQ(at, end);
    }

    void add_to_dump(FileBytes& f25, FileBytes& f28) override {
        for (const auto cast : {sl::Cast::k284, sl::Cast::k47, sl::Cast::k47b, sl::Cast::k47c, sl::Cast::k328, sl::Cast::k48,
                                sl::Cast::k48b, sl::Cast::k43, sl::Cast::k283}) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
        for (uint32_t a = 0x8020874C; a <= 0x80208830; a += 4) f28.single(a, 3.0f);
        f28.single(s102::kWalkStartZ, 60.0f);
        f28.single(s102::kWalkFromZ, 60.0f);
        f28.single(s102::kFootstepVolume, 1.0f);
        f28.single(s102::kMember1FirstZ, 10.0f);
        f28.single(s102::kMember1WalkZ, 30.0f);
        f28.single(s102::kMember1WalkEnd, -20.0f);
        f28.single(s102::kMember1BackZ, 5.0f);
        f28.single(s102::kMember4Z, -29.0f);
        for (uint32_t d : {s102::kWalkScale, s102::kSlideScale}) f28.dword(d, 1e6);
        plant_lists(f28, seen<&s102::cut1_conductor_script>(), gates(), 0x80205988, 0x80205DA8);
        add_cut2_data(f28);
    }
    virtual void add_cut2_data(FileBytes&) {}
    // The library's screen fade object and its part, for the cuts that start it.
    static void plant_screen_fade(FileBytes& f25) {
        f25.words(0x801DA2BC, {0x46580000, 4, 0, game::script_library::vram::screen_fade_setup_state, 0});
        f25.words(0x801DA2D0, {0x51, 10, (1u << 16) | 12, kLightParams});
    }
    // Controllers of further kinds: their object templates and attachment parts.
    static void plant_controllers(FileBytes& f25, std::initializer_list<sl::Cast> casts) {
        for (const auto cast : casts) {
            const auto& k = sl::controller(cast);
            f25.words(k.object_template, {kControllerType, 0x80, 0, k.create, 0});
            if (k.attachment.part_template != 0) f25.words(k.attachment.part_template, {0x51, 10, (1u << 16) | 6, kLightParams});
        }
    }

    void SetUp() override {
        Scene100Run::SetUp();
        for (uint32_t kind : {284u, 47u, 48u, 43u, 283u})
            plant_kind(kind, static_cast<uint16_t>(1000 + kind), static_cast<uint16_t>(2000 + kind));
        for (uint32_t kind : {725u, 726u, 727u, 728u, 729u}) plant_asset_kind(kind);
    }

    // A cut played frame by frame until its conductor rests at `rest` (or the
    // frame limit): the frame each wait test and each gate passed, fades
    // started while one ran; `each` runs before every frame.
    struct Played {
        std::map<int32_t, int> tests;
        std::map<std::tuple<uint32_t, uint32_t, uint32_t>, int> gates;
        int frames = 0, overlaps = 0;
    };
    Played play(const std::vector<Gate>& all, int32_t rest, int limit, const std::function<void()>& each) {
        Played p;
        for (; p.frames < limit && slot_step(7, 0) != rest; ++p.frames) {
            each();
            const int32_t conductor = slot_step(7, 0);
            std::map<std::pair<uint32_t, uint32_t>, int32_t> was;
            for (const Gate& g : all) was[{g.actor, g.slot}] = slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot));
            const size_t fades = fade_->count();
            const bool fading = mem().u8(sl::director_uses::kFadeByte) != 0;
            frame();
            if (fade_->count() > fades && fading) ++p.overlaps;
            if (slot_step(7, 0) == conductor + 1) p.tests[conductor] = p.frames;
            for (const Gate& g : all)
                if (was[{g.actor, g.slot}] == static_cast<int32_t>(g.step) &&
                    slot_step(static_cast<int>(g.actor), static_cast<int>(g.slot)) == static_cast<int32_t>(g.step) + 1)
                    p.gates[{g.actor, g.slot, g.step}] = p.frames;
        }
        return p;
    }
    // Every gate passed within a frame of its wait test (the object pass runs the actors in its own order); how many in the same frame.
    int check_meetings(const Played& p, const Seen& conductor, const std::vector<Gate>& all) {
        int together = 0;
        for (const Gate& g : all) {
            const int32_t test = test_of(conductor, g.on);
            EXPECT_TRUE(p.tests.count(test)) << test;
            const auto it = p.gates.find({g.actor, g.slot, g.step});
            if (it == p.gates.end() || !p.tests.count(test)) {
                ADD_FAILURE() << "actor " << g.actor << " slot " << g.slot << " step " << g.step << " never met the test at " << test;
                continue;
            }
            const int d = it->second - p.tests.at(test);
            EXPECT_TRUE(d >= -1 && d <= 1) << "wait test " << test << ": actor " << g.actor << " slot " << g.slot << " " << d;
            together += d == 0;
        }
        return together;
    }

    // Set-piece part n of actor 3 along its holder's part list: its compact record.
    uint32_t piece(uint32_t n) {
        uint32_t p = mem().u32(mem().u32(s102::kActor3Pair) + 0x24);
        for (uint32_t i = 0; i < n && p != 0; ++i) p = mem().u32(p + 0x10);
        return p == 0 ? 0 : mem().u32(p + 0x30);
    }
};

}  // namespace scene_102_run_test
