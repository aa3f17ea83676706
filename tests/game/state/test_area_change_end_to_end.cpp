// An area entered, run and left, frame by frame through the object pass:
// start_area, the area object's set-up script, standard objects and spawn
// records, the wait for the player, the running state, an area-change request
// and the next area. Fakes stand only where code is not written yet (the area
// object's first state, the area-group screen) or needs a dump (the code-set
// and code-buffer file loads).
#include "game/core/core_vram.h"
#include "game/shared/shared_vram.h"
#include "game/state/main_callees.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kAreaRecords = 0x80175490;
constexpr uint32_t kSpawnTemplates = 0x801760BC;
constexpr uint32_t kPlayerPart = 0x80460000;

class AreaChangeEndToEnd : public gametest::MainTest {
protected:
    void SetUp() override {
        init_objects(150, 500, 8, 250, 300);
        // Two areas of scene 1, each with a script and a spawn list.
        for (uint32_t area : {12u, 13u}) {
            const uint32_t record = 0x80440000 + 0x100 * area, script = record + 0x20, list = record + 0x80;
            mem().u32(kAreaRecords + 4 * area, record).u32(record, list).u32(record + 0xC, script);
            const uint16_t words[] = {3, static_cast<uint16_t>(area), 0, 5, 14, 1, 18, 10, 2000, 0xFFFF};
            for (uint32_t i = 0; i < std::size(words); ++i) mem().u16(script + 2 * i, words[i]);
            for (uint32_t i = 0; i < 3; ++i) {
                const uint32_t r = list + 0x20 * i;
                mem().u16(r, 1).u16(r + 2, static_cast<uint16_t>(area)).u16(r + 4, 9);
                mem().u16(r + 0x1C, 0xFFFF).u16(r + 0x1E, 0xFFFF);
            }
            mem().u16(list + 0x60, 0);
        }
        mem().u32(kSpawnTemplates + 4, 0x80450000).words(0x80450000, {0x53504157, 4, 0, 0, 0});
        for (uint32_t t : {0x80163704u, 0x80164EA0u, 0x80164EB4u, 0x80044434u, 0x800447F0u, 0x80044220u,
                           0x80183320u})
            mem().words(t, {t, 4, 0, 0, 0});
        mem().words(0x80164E58, {0x41524541, 4, 0, vram::area_first_state, 0});
        // The area object's first state: straight on to the set-up state.
        fake(vram::area_first_state).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u32(r, static_cast<uint32_t>(c->r4) + 0x1C, vram::area_setup_state);
        });
        fake(vram::func_801251BC_101D98C).does([](uint8_t* r, vuderu_context*) {
            vuderu::store_u16(r, gs::at(gs::scene_id), 1);
            vuderu::store_u32(r, 0x80089470, 0x80200000);
        });
        fake(vram::file_load_reserved);
        screens = &fake(callee::area_group_screen_run);
        fake(vram::clear_area_records);
        fake(callee::demo_area_setup);
        fake(callee::area_records_pass);
        fake(callee::actor_entries_pass);
        fake(callee::frame_input_step);
        fake(callee::rumble_pulse_step);
        for (uint32_t a : {vram::osWritebackDCache, vram::osInvalDCache, vram::osInvalICache}) fake(a);
    }

    // One frame: last frame's request flags, then the object pass; the player
    // object gets its part once it exists.
    void frame() {
        run(vram::frame_request_flags_step);
        run(vram::objects_run);
        const uint32_t player = mem().u32(gs(gs::player_object));
        if (player != 0 && mem().u32(player + 0x24) == 0) mem().u32(player + 0x24, kPlayerPart);
    }
    // The area object (the mode object word is also the object pass's cursor,
    // so it is found by its type).
    uint32_t area_object() { return run(vram::object_find, 0x41524541); }
    uint32_t mode_state() { return mem().u32(area_object() + 0x1C); }
    // Frames until the area object runs; the count.
    int frames_to_running() {
        for (int n = 1; n <= 20; ++n) {
            frame();
            if (area_object() != 0 && mode_state() == vram::main_run) return n;
        }
        return -1;
    }
    gametest::Fake* screens = nullptr;
};

TEST_F(AreaChangeEndToEnd, EnterRunLeaveAndEnterTheNextArea) {
    mem().u16(gs(gs::area_number), 12).u8(gs(gs::transition_type), 5).u16(gs(gs::area_flags), 1);
    const uint32_t starter = run(vram::object_create, object_template(1, 0x53545254, 5, 0, vram::start_area));
    ASSERT_NE(starter, 0u);
    const int first = frames_to_running();
    ASSERT_GT(first, 0) << "area 12 never ran";
    EXPECT_EQ(std::bit_cast<float>(mem().u32(gs(gs::entry_x))), 12.0f);
    EXPECT_EQ(mem().u16(gs(gs::entry_number)), 1u);
    EXPECT_EQ(mem().u32(gs(gs::player_root_part)), kPlayerPart);
    EXPECT_NE(mem().u32(gs(gs::camera_object)), 0u);
    EXPECT_EQ(mem().u32(gs(gs::camera_object_copy)), mem().u32(gs(gs::camera_object)));
    EXPECT_NE(run(vram::object_find, 0x53504157), 0u) << "spawned objects";
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 3u);
    EXPECT_EQ(screens->count(), 1u) << "area 12 is in group 1";
    const uint32_t area12 = area_object();

    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(mode_state(), vram::main_run);
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 8u);

    // A change to area 13 with no effects: the dispatcher, start_area, the next area.
    ASSERT_EQ(run_args(vram::func_8012FE50_1028620, {5, 13, 0, 0, 0}), 1u);
    mem().u32(gs(gs::player_object), 0);
    const int second = frames_to_running();
    ASSERT_GT(second, 0) << "area 13 never ran";
    EXPECT_EQ(mem().u16(gs(gs::area_number)), 13u);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(gs(gs::entry_x))), 13.0f);
    EXPECT_EQ(mem().u8(gs(gs::change_pending)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::spawn_count)), 6u);
    EXPECT_EQ(run(vram::object_find, 0x53545254), 0u) << "the starter went with the first objects_init";
    (void)area12;
}

}  // namespace
