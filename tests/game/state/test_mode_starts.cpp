// The mode starts with fakes for the memory, loading and screen services they
// call: what each clears and keeps, the order of its calls, the area-group
// screen's groups, the scene module and file tables.
#include <string>
#include <vector>

#include "game/records/kernel_records.h"
#include "game/sdk/sdk_replaced.h"
#include "game/sdk_audio/audio_records.h"
#include "game/vram/area_select_screen.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "game/vram/sdk.h"
#include "game/vram/shared.h"
#include "game/vram/sound.h"
#include "game/vram/splash_module.h"
#include "game/code_files.h"
#include "game/splash_module/splash_module.h"
#include "runtime/overlays.h"
#include "game/state/main_callees.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;

// Runs the routines that start an area, a new game and the area selection, and checks what each
// clears, keeps, loads and creates. The services they call are fakes that append a line to a
// shared log, so the order of calls can be compared as a list, while the object system stays real
// and the created mode object can be inspected. run_start empties the log and runs one start on a
// fresh object. A test that needs every argument fakes a service again, which takes it out of the
// log. The later tests cover the scene module, preload and kind file tables.
constexpr uint32_t kLoadPointer = 0x80089470;
constexpr uint32_t kFirstPad = 0x80089474;
// The same halfword serves as the display hold in the tests of the main object's routines.
constexpr uint32_t kTransitionDone = 0x80089354;
constexpr uint32_t kModeObject = 0x8008D5D4;
constexpr uint32_t kKindTable = 0x80171CEC;

class ModeStarts : public gametest::MainTest {
protected:
    void SetUp() override {
        plant_area();
        // With these type words, word +0x10 of a created object can be compared directly with a
        // template address.
        for (uint32_t t : {0x80164E6Cu, 0x80164E44u, 0x80164E58u, 0x80163704u, 0x80044434u, 0x800447F0u, 0x80044220u})
            mem().words(t, {t, 4, 0, 0, 0});  // type word = the template's own address
        // Each service logs its name and first argument; the memory services are
        // fakes (their own tests cover them), the object system stays real.
        logged(vram::resource_table_clear, "table_clear");
        logged(vram::heap_init, "heap");
        logged(vram::objects_init, "objects");
        logged(vram::code_buffer_reserve, "reserve");
        logged(vram::code_buffer_release, "release");
        logged(vram::file_load_reserved, "file");
        logged(vram::clear_area_records, "area_records");
        logged(game::splash_module::vram::area_records_load_group, "group_screen");
        logged(vram::sound_play_twin, "sound");
        logged(vram::pads_reset_repeat, "pads_reset");
        logged(vram::pad_set_repeat, "pad_repeat");
        logged(vram::clear_event_flags, "flags1");
        logged(vram::clear_event_flags2, "flags2");
        logged(vram::clear_event_flags3, "flags3");
        logged(vram::osWritebackDCache, "writeback");
        logged(vram::osInvalDCache, "inval_d");
        logged(vram::osInvalICache, "inval_i");
        // The code-set loader: scene 30 for every area, code to 0x80200000.
        logged(vram::func_801251BC_101D98C, "code_set", [](uint8_t* r, vuderu_context*) {
            // Scene 30 brings in no scene module, so the log of an area start holds only the load
            // of file 55.
            vuderu::store_u16(r, gs::at(gs::scene_id), 30);
            vuderu::store_u32(r, kLoadPointer, 0x80200000);
        });
    }

    // Fakes one service so that it logs itself. The name and callback are captured by value
    // because the fake outlives this call.
    gametest::Fake& logged(uint32_t vram, std::string name,
                           std::function<void(uint8_t*, vuderu_context*)> then = nullptr) {
        return fake(vram).does([this, name, then](uint8_t* r, vuderu_context* c) {
            // Routines without arguments log their name alone.
            const bool bare = name == "table_clear" || name == "release" || name == "area_records" ||
                              name == "pads_reset" || name.rfind("flags", 0) == 0;
            // The cast keeps the low 32 bits, so an address prints as an unsigned decimal:
            // 0x801BF1A0 becomes 2149314976.
            log.push_back(bare ? name : name + " " + std::to_string(static_cast<uint32_t>(c->r4)));
            // The callback runs after the line is logged and before the result is set to 0, so it
            // can change memory but not the return value.
            if (then) then(r, c);
            c->r2 = 0;
        });
    }
    // The whole line must match, argument included: "file 55" is not found by asking for "file".
    bool logged_line(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    // Clearing the log first means that it describes the latest start alone. The runner is a new
    // object for every call, and since objects_init is faked, the start does not rebuild the
    // object pools beneath it.
    uint32_t run_start(uint32_t routine) {
        log.clear();
        const uint32_t runner = run(vram::object_create, object_template(9, 0x52554E00, 5));
        run(routine, runner, 0x8008DA88);
        return runner;
    }
    std::vector<std::string> log;
};

TEST_F(ModeStarts, StartAreaLoadsTheCodeSetMakesTheRestTheHeapAndCreatesTheAreaObject) {
    // Area 95 has no area-group screen, which is why neither area_records nor group_screen appears
    // in the expected log.
    mem().u16(gs(gs::area_number), 95).u8(gs(gs::transition_type), 3);
    // Nonzero values here let the later checks show that both words are cleared.
    mem().u32(gs(gs::code_buffer), 0x80300000).u32(gs(0x1150), 0x1234);
    // Replaces the logging fake, because the size in the second argument matters and the log keeps
    // just the first.
    auto& heap = fake(vram::heap_init);
    run_start(vram::start_area);
    // The cache lines from 0x801BF1A0 are written back and invalidated before the code set is
    // loaded; stale lines could otherwise hide the new code or be written over it. The code buffer
    // is released both before and after file 55 is used.
    const std::vector<std::string> expected = {
        "table_clear", "writeback 2149314976", "inval_d 2149314976", "inval_i 2149314976", "code_set 95",
        "release",     "reserve 49152",        "file 55",           "release",        "objects 150"};
    // heap_init is refaked below; its calls are checked by their arguments.
    EXPECT_EQ(log, expected);
    ASSERT_EQ(heap.count(), 1u);
    EXPECT_EQ(heap.calls()[0].a[0], 0x80200000u);
    // The heap takes everything from the load pointer up to 0x8038F800, here 0x18F800 bytes.
    EXPECT_EQ(heap.calls()[0].a[1], 0x8038F800u - 0x80200000u);
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 3u);
    EXPECT_EQ(mem().u32(gs(gs::code_buffer)), 0u);
    EXPECT_EQ(mem().u32(gs(0x1150)), 0u);
    const uint32_t area_object = mem().u32(kModeObject);
    EXPECT_NE(area_object, 0u);
    EXPECT_EQ(mem().u32(area_object + 0x10), 0x80164E58u);
}

// A load pointer outside the overlay area after the code set (a damaged file
// table, or a heap size that would wrap) ends the process before the heap is made.
using ModeStartsDeathTest = ModeStarts;
// GoogleTest runs suites whose names end in DeathTest ahead of the others, which is what the alias
// of the fixture is for.
TEST_F(ModeStartsDeathTest, ALoadPointerOutsideTheOverlayAreaEndsTheProcess) {
    // One pointer lies below the area, one above it and one is null. For 0x80390000 the heap size
    // would be 0x8038F800 - 0x80390000, which wraps to 0xFFFFF800.
    for (uint32_t pointer : {0x80100000u, 0x80390000u, 0x00000000u}) {
        SCOPED_TRACE(pointer);
        // Replaces the loader from SetUp, whose pointer is valid, with one that stores the pointer
        // under test.
        logged(vram::func_801251BC_101D98C, "code_set", [pointer](uint8_t* r, vuderu_context*) {
            vuderu::store_u32(r, kLoadPointer, pointer);
        });
        // The statement runs in a child process, so the loop can go on to the next pointer after
        // the process ends.
        EXPECT_DEATH(run_start(vram::start_area),
                     "start_area \\(0x80123934\\): load pointer 0x[0-9A-F]+ lies outside the overlay area");
    }
}

TEST_F(ModeStarts, ObjectPoolsOfAnAreaAndOfTheOtherModes) {
    auto& objects = fake(vram::objects_init);
    run_start(vram::start_area);
    run_start(vram::new_game_start);
    run_start(vram::area_select_start);
    ASSERT_EQ(objects.count(), 3u);
    // Each row holds the five pool sizes of one start, in the order of the runs above. An area
    // gets larger pools, except for the third, which is 400 in all three.
    const uint32_t want[3][5] = {{150, 500, 400, 250, 300}, {100, 200, 400, 200, 100}, {100, 200, 400, 200, 100}};
    for (int i = 0; i < 3; ++i) {
        // The calling convention passes four arguments in registers and the fifth on the stack,
        // hence the separate check below.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(objects.calls()[i].a[k], want[i][k]) << i;
        EXPECT_EQ(objects.calls()[i].stack[0], want[i][4]) << i;
    }
}

// The area-group screen by area and transition type.
// Every area start loads its group's area records through code file 55's own
// routine: group 1's records land in the slots, area 22 and a type-24
// transition leave the slots as they were.
TEST_F(ModeStarts, AnAreaStartLoadsItsGroupsAreaRecordsThroughCodeFile55) {
    // Puts the code file's own routines behind their addresses, so the group load really runs here
    // instead of the logging fake from SetUp.
    for (auto part : code_file_rows(splash_module::kFile))
        for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
    const uint32_t table = 0x80384360;
    const uint16_t areas[] = {5, 12, 19, 22, 76};
    for (uint32_t i = 0; i < std::size(areas); ++i) {
        // A record is 16 bytes with its id at +0xA and its area at +0xE. The ids count up from
        // 0x8100 in the order of the areas, so area 76 has 0x8104.
        const uint32_t r = table + 16 * i;
        mem().fill(r, 16, 0).u16(r + 0xA, static_cast<uint16_t>(0x8100 + i)).u16(r + 0xE, areas[i]);
    }
    // An id of 0 ends the table.
    mem().u16(table + 16 * std::size(areas) + 0xA, 0);
    const auto stored = [this] {
        std::vector<uint16_t> ids;
        // There are 32 slots of 16 bytes, and bit 0 of a slot's first byte marks it as filled.
        for (uint32_t i = 0; i < 32; ++i)
            if (mem().u8(0x801BED38 + 16 * i) & 1) ids.push_back(mem().u16(0x801BED38 + 16 * i + 0xA));
        return ids;
    };
    // The clear has to be real in this test: with a fake that only logs, records of an earlier
    // group would stay in the slots.
    fake(vram::clear_area_records).does([this](uint8_t*, vuderu_context*) { mem().fill(0x801BED38, 512, 0); });
    struct Case {
        uint16_t area;
        uint8_t type;
        std::vector<uint16_t> ids;
    };
    // The order matters, because the slots carry over from case to case. Area 12 loads group 1,
    // which holds areas 12 and 19; area 22 and the type-24 transition then have to leave exactly
    // those two ids behind.
    const Case cases[] = {{12, 1, {0x8101, 0x8102}}, {22, 1, {0x8101, 0x8102}}, {76, 24, {0x8101, 0x8102}},
                          {76, 1, {0x8104}}, {3, 1, {0x8100}}};
    for (const Case& c : cases) {
        mem().u16(gs(gs::area_number), c.area).u8(gs(gs::transition_type), c.type);
        run_start(vram::start_area);
        EXPECT_EQ(stored(), c.ids) << c.area << " " << int{c.type};
    }
}

TEST_F(ModeStarts, AreaGroupScreen) {
    struct Case {
        uint16_t area;
        uint8_t type;
        int group;       // -1: no screen
        uint16_t flags;  // the area flags afterwards (7 before)
        uint16_t done;   // 0x80089354 afterwards (0 before)
    };
    // The areas sit on both sides of the group limits: 5 still shows group 0 but 6 shows nothing,
    // and 22 and 23 are a gap inside group 2. Some areas also drop the flags from 7 to 1. Type 24
    // suppresses both the screen and that drop, yet area 20 still writes its 2.
    const Case cases[] = {
        {0, 1, 0, 1, 0},   {5, 1, 0, 7, 0},   {6, 1, -1, 7, 0}, {10, 1, 1, 1, 0}, {19, 1, 1, 7, 0},
        {20, 1, 2, 1, 2},  {22, 1, -1, 7, 0}, {23, 1, -1, 7, 0}, {24, 1, 2, 7, 0}, {27, 1, 2, 7, 0},
        {37, 1, 3, 7, 0},  {40, 1, 4, 1, 0},  {56, 1, 5, 7, 0}, {60, 1, 6, 1, 0}, {61, 1, -1, 7, 0},
        {63, 1, 6, 1, 0},  {70, 1, 7, 7, 0},  {73, 1, -1, 7, 0}, {76, 1, 7, 1, 0}, {77, 1, 7, 7, 0},
        {80, 1, 8, 1, 0},  {82, 1, 8, 7, 0},  {90, 1, 9, 1, 0}, {93, 1, 9, 7, 0}, {94, 1, -1, 7, 0},
        {10, 24, -1, 7, 0}, {20, 24, -1, 7, 2}, {0xFFFF, 1, -1, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " type " << int(c.type));
        mem().u16(gs(gs::area_number), c.area).u8(gs(gs::transition_type), c.type);
        // Both halfwords are planted again for each case, since the previous start may have
        // changed them.
        mem().u16(gs(gs::area_flags), 7).u16(kTransitionDone, 0);
        run_start(vram::start_area);
        EXPECT_EQ(logged_line("group_screen " + std::to_string(c.group)), c.group >= 0);
        // The area records are cleared exactly when a group screen is loaded, so an area without
        // one keeps the records it finds.
        EXPECT_EQ(logged_line("area_records"), c.group >= 0);
        EXPECT_EQ(mem().u16(gs(gs::area_flags)), c.flags);
        EXPECT_EQ(mem().u16(kTransitionDone), c.done);
    }
}

TEST_F(ModeStarts, SceneModuleBySceneId) {
    struct Case {
        uint16_t scene;
        uint32_t result, size, file;
    };
    // Scenes 100 to 127 share file 100, with 99 and 128 as the neighbours just outside. Scenes 4,
    // 5, 10, 11, 15 and 17 use file 56, while 6 and 16 load nothing.
    const Case cases[] = {{0, 0, 0, 0},          {99, 0, 0, 0},         {100, 1, 0x4000, 100}, {127, 1, 0x4000, 100},
                          {128, 0, 0, 0},        {4, 1, 0x1A000, 56},   {5, 1, 0x1A000, 56},   {10, 1, 0x1A000, 56},
                          {11, 1, 0x1A000, 56},  {15, 1, 0x1A000, 56},  {17, 1, 0x1A000, 56},  {16, 0, 0, 0},
                          {6, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        log.clear();
        mem().u16(gs(gs::scene_id), c.scene);
        EXPECT_EQ(run(vram::load_scene_module), c.result);
        // The buffer must be reserved before the file is read into it. A scene without a module
        // makes neither call.
        const std::vector<std::string> want =
            c.result ? std::vector<std::string>{"reserve " + std::to_string(c.size), "file " + std::to_string(c.file)}
                     : std::vector<std::string>{};
        EXPECT_EQ(log, want);
    }
}

TEST_F(ModeStarts, NewGameClearsTheRecordButNotTheFlagArraysAndRequestsTheFirstArea) {
    auto& request = fake(vram::func_8012FE50_1028620);
    auto& expansion = fake(vram::has_expansion_pak);
    struct Case {
        uint16_t pad;
        uint8_t choice;
        uint32_t expansion;
        uint32_t type, area, entry, leaving;
    };
    // With the first pad at 0 the start asks for area 118. With it at 1, choice 1 without the
    // expansion gives area 260, and choice 0 gives 119 or 115 depending on the expansion.
    const Case cases[] = {{0, 1, 1, 36, 118, 1, 1}, {1, 1, 0, 7, 260, 0, 0}, {1, 0, 1, 33, 119, 1, 1},
                          {1, 0, 0, 17, 115, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pad << " " << int(c.choice) << " " << c.expansion);
        // The pattern reaches past the cleared range, so the last cleared word at 0x1154 and the
        // first kept one at 0x1158 can be told apart.
        for (uint32_t i = 0; i < 0x1160; i += 4) mem().u32(gs(i), 0xA5A5A5A5);
        mem().u16(kFirstPad, c.pad).u8(0x8008D5B0, c.choice);
        // These words lie outside the record and start nonzero, so the zeros expected below are
        // the start's own writes.
        mem().u32(0x8008D54C, 1).u8(0x8008D550, 1).u16(0x80089356, 1).u16(0x80089342, 5).u16(0x80089348, 5);
        expansion.returns({c.expansion});
        // The fake keeps its calls over all cases, so the check is for one more call than before.
        const size_t before = request.count();
        run_start(vram::new_game_start);
        ASSERT_EQ(request.count(), before + 1);
        const auto& r = request.calls().back();
        EXPECT_EQ(r.a[0], c.type);
        EXPECT_EQ(r.a[1], c.area);
        EXPECT_EQ(r.a[2], c.entry);
        EXPECT_EQ(r.a[3], c.leaving);
        EXPECT_EQ(r.stack[0], 0u) << "load mode";
        // Cleared up to 0x1158, set where the start sets, kept beyond.
        EXPECT_EQ(mem().u32(gs(0x1154)), 0u);
        EXPECT_EQ(mem().u32(gs(0x1158)), 0xA5A5A5A5u);
        EXPECT_EQ(mem().u16(gs(gs::area_flags)), 1u);
        EXPECT_EQ(mem().u32(gs(0x18)), 0x01010001u);  // +0x18 1, +0x19 1, +0x1A 0, +0x1B 1
        EXPECT_EQ(mem().u8(gs(0x1C)), 1u);
        EXPECT_EQ(mem().u32(0x8008D54C), 0u);
        EXPECT_EQ(mem().u8(0x8008D550), 0u);
        EXPECT_EQ(mem().u16(0x80089356), 0u);
        EXPECT_EQ(mem().u16(0x80089342), 0u);
        EXPECT_EQ(mem().u16(0x80089348), 0u);
        EXPECT_EQ(mem().u32(mem().u32(kModeObject) + 0x10), 0x80164E6Cu);
    }
    // run_start clears the log, so this is the order of the last case. The request and the
    // expansion check are absent because their fakes do not log.
    const std::vector<std::string> order = {"sound 1", "pads_reset", "flags2", "flags3", "flags1",
                                            "table_clear", "heap 2149314976", "objects 100", "reserve 49152",
                                            "file 55", "area_records"};
    EXPECT_EQ(log, order);
}

TEST_F(ModeStarts, AreaSelectStartAndSetUp) {
    // Planted so that the start is seen to clear the code buffer pointer and the halfword.
    mem().u32(gs(gs::code_buffer), 0x80300000).u16(0x80089344, 3);
    run_start(vram::area_select_start);
    EXPECT_EQ(log, (std::vector<std::string>{"table_clear", "heap 2149314976", "objects 100", "reserve 16384",
                                             "file 99"}));
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 1u);
    EXPECT_EQ(mem().u32(gs(gs::code_buffer)), 0u);
    EXPECT_EQ(mem().u16(0x80089344), 0u);
    const uint32_t mode = mem().u32(kModeObject);
    EXPECT_EQ(mem().u32(mode + 0x10), 0x80164E44u);

    for (uint32_t i = 0; i < 16; ++i) mem().u32(gs(gs::slot_objects + 4 * i), 0x80001000 + i);
    mem().u16(gs(gs::entry_number), 4).u16(gs(0x36), 4);
    // Drops the lines of the start, leaving the log to the set-up routine alone.
    log.clear();
    // The set-up runs on the mode object that the start created, so the start has to come first.
    run(vram::area_select_setup, mode, 0x8008DA88);
    EXPECT_EQ(mem().u8(gs(gs::area_phase)), 2u);
    for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(mem().u32(gs(gs::slot_objects + 4 * i)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::entry_number)), 0u);
    EXPECT_EQ(mem().u16(gs(0x36)), 0u);
    EXPECT_EQ(mem().u8(gs(0x2AD)), 1u);
    EXPECT_EQ(mem().u8(gs(0x2AE)), 0xFFu);
    const auto kids = children(mode);
    ASSERT_EQ(kids.size(), 4u);
    // The children are searched by template address, so the order in which they were created does
    // not matter.
    for (uint32_t t : {0x80163704u, 0x80044434u, 0x800447F0u, 0x80044220u}) {
        bool found = false;
        for (uint32_t k : kids) found = found || mem().u32(k + 0x10) == t;
        EXPECT_TRUE(found) << std::hex << t;
    }
    // The argument is 0x0C000C0C in decimal.
    EXPECT_EQ(log, (std::vector<std::string>{"pad_repeat 201329676", "sound 1"}));
    // Set-up ends by installing the screen's own routine, which takes over from the next frame.
    EXPECT_EQ(mem().u32(mode + 0x1C), game::area_select_screen::vram::area_select_screen_state);
}

// The scene tables of the preloader, with the opponent kinds after the long list.
TEST_F(ModeStarts, PreloadedFilesByScene) {
    auto& steps = fake(vram::resource_load_poll);
    auto& kinds = fake(vram::request_kind_asset_files);
    const std::vector<uint32_t> long_list = {191, 118, 494, 495, 305, 195, 196, 270,
                                             115, 224, 192, 124, 116, 204, 294, 430};
    struct Case {
        uint16_t scene;
        uint8_t choice, variant;
        std::vector<uint32_t> files, kinds;
    };
    // Scenes with the long list also request the opponent's kind, chosen by choice and variant:
    // choice 0 gives 41 or, with variant 1, 284; choice 1 gives 44 or 283. Choice 2 stays at 45
    // even with variant 1, and choice 4 requests no kind. Scenes with a short list request none.
    const Case cases[] = {
        {100, 0, 0, {143, 126, 118, 115}, {}}, {127, 0, 0, {143, 126, 118, 115}, {}},
        {1, 0, 0, {143, 126, 118, 115}, {}},   {8, 0, 0, {143, 126, 118, 115}, {}},
        {9, 0, 0, {24, 115}, {}},              {16, 0, 0, {143, 248, 260, 244, 126}, {}},
        {17, 0, 0, {305, 270}, {}},            {200, 0, 0, {115}, {}},
        {0, 0, 0, long_list, {41}},            {4, 0, 1, long_list, {284}},
        {30, 1, 0, long_list, {44}},           {30, 1, 1, long_list, {283}},
        {30, 2, 1, long_list, {45}},           {30, 3, 0, long_list, {80}},
        {30, 4, 0, long_list, {}},             {128, 0, 0, long_list, {41}},
    };
    // Both fakes collect calls over the whole test, so these indices mark where the current case
    // begins.
    size_t s0 = 0, k0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        mem().u8(gs(gs::opponent_choice), c.choice).u8(gs(gs::opponent_variant), c.variant);
        run(vram::preload_scene_files, c.scene);
        std::vector<uint32_t> files, ks;
        for (size_t i = s0; i < steps.count(); ++i) files.push_back(steps.calls()[i].a[0]);
        for (size_t i = k0; i < kinds.count(); ++i) ks.push_back(kinds.calls()[i].a[0]);
        s0 = steps.count(), k0 = kinds.count();
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(ks, c.kinds);
    }
    // Scene 10: two kinds from the overrides, defaults stored back when 0.
    mem().u16(0x8017DD8C, 0).u16(0x8017DD8E, 0);
    run(vram::preload_scene_files, 10);
    // The first run finds zeros and stores 41 and 284 back; this one reads the stored values and
    // has to request the same pair.
    run(vram::preload_scene_files, 10);
    // Nonzero overrides are used as they are, and the check at the end shows that they are not
    // replaced by the defaults.
    mem().u16(0x8017DD8C, 7).u16(0x8017DD8E, 9);
    run(vram::preload_scene_files, 10);
    std::vector<uint32_t> ks;
    for (size_t i = k0; i < kinds.count(); ++i) ks.push_back(kinds.calls()[i].a[0]);
    EXPECT_EQ(ks, (std::vector<uint32_t>{41, 284, 41, 284, 7, 9}));
    EXPECT_EQ(mem().u16(0x8017DD8C), 7u);
}

TEST_F(ModeStarts, KindAssetFilesAreFileAAndTheExtraFileOfAFewKinds) {
    auto& steps = fake(vram::resource_load_poll).returns({2});
    struct Case {
        uint32_t kind;
        std::vector<uint32_t> files;
    };
    // Kinds 41 and 45 add file 143, 283 and 284 add 248, and 321 and 322 add 260, while the
    // neighbours 40, 46, 285 and 323 add nothing. The top four bits of the kind are ignored, so
    // 0x1000 + 41 behaves like 41.
    const Case cases[] = {{40, {1040}},       {41, {1041, 143}}, {45, {1045, 143}}, {46, {1046}},
                          {283, {1283, 248}}, {284, {1284, 248}}, {285, {1285}},     {321, {1321, 260}},
                          {322, {1322, 260}}, {323, {1323}},     {0x1000 + 41, {1041, 143}}, {0xF000 + 322, {1322, 260}}};
    for (const Case& c : cases) {
        const uint32_t k = c.kind & 0xFFF;
        // The kind table points to a record, whose first word points to the file list. File A is
        // 1000 + kind, and the 7 after it must not be requested. At 16 bytes per kind the records
        // do not overlap.
        const uint32_t record = 0x80400000 + 16 * k, files = record + 8;
        mem().u32(kKindTable + 4 * k, record).u32(record, files).u16(files, 1000 + k).u16(files + 2, 7);
    }
    size_t s0 = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        run(vram::request_kind_asset_files, c.kind);
        std::vector<uint32_t> files;
        for (size_t i = s0; i < steps.count(); ++i) files.push_back(steps.calls()[i].a[0]);
        s0 = steps.count();
        EXPECT_EQ(files, c.files);
    }
}

}  // namespace
