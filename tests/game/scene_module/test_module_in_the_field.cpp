// Code file 56 in a field scene: `start_area` enters area 50 of scene 5 from a
// synthetic dump (the field code set, files 9-11, by the code-set loader, the
// area-group screen's file, then `load_scene_module`, which loads file 56 at its
// link address at the heap's top, and the area's object pools); the file's data
// holds the moving-object template, the two type tables naming the module's
// handlers and the emitters' constants. The main segment's launch vent, a field
// object, calls
// `spawn_moving_object_class4` when it launches the player; the real object
// pass runs the moving object (the blast ring), the real particles it spawns
// and the type-20 flash it spawns in turn, until every one of them has ended
// and its objects and parts are back in the pools. And the item panel's use of
// an item reaches the item entry, whose window shows and restores health.
#include <bit>
#include <set>

#include "game/code_files.h"
#include "game/kernel/part_kinds.h"
#include "game/records/game_state.h"
#include "game/records/kernel_records.h"
#include "game/scene_module/module_records.h"
#include "game/vram/kernel.h"
#include "game/vram/scene_module.h"
#include "game/vram/splash_module.h"
#include "game/vram/state.h"
#include "runtime/overlays.h"
#include "tests/game/file_fixture.h"
#include "tests/game/main_fixture.h"
#include "tests/game/trig_tables.h"

namespace {

using namespace gametest;  // NOLINT
namespace sm = game::scene_module;
namespace gv = game::vram;
namespace gs = game::gs;

class ModuleInTheField : public MainTest {
protected:
    static constexpr uint16_t kArea = 50;
    static constexpr uint32_t kAreaToScene = 0x80175940, kAreaTemplate = 0x80164E58;
    static constexpr uint32_t kVentSpawn = 0x80700100;  // above the overlay area
    static constexpr uint32_t kPlayerPart = 0x80700200, kPlayerRec = 0x80700300;
    static constexpr uint32_t kModuleEnd = sm::kLink + 0x14700;
    static constexpr uint32_t kParticleTemplate = 0x80175C40, kParticleKinds = 0x80175D98;
    Fake* launch = nullptr;

    ModuleInTheField() {
        init_objects(240, 240, 8, 40, 200);
        plant_trig_tables(mem());
        mem().f32(0x8018D530, 0.0f).u32(0x8018D534, 0);
        // The compact part the particles and the module's parts are made from shows itself.
        mem().words(sm::kParticlePartTemplate, {0x503, 5, (0x8000u << 16) | 12, 0});
        fake(game::kernel::kPartKinds[12].setup).does([](uint8_t* r, vuderu_context* c) {
            vuderu::store_u8(r, static_cast<uint32_t>(c->r4) + game::kernel::part::visible, 1);
        });
        for (uint32_t a : {gv::set_part_animation, gv::kind_entry_address, gv::set_part_entry_pointer,
                           gv::set_model_animation, gv::set_model_animation_ex})
            fake(a);
        // The main segment's particle: its object template and kind rows.
        mem().words(kParticleTemplate, {0x70000071, 0x100, 0, gv::param_particle_setup, 0});
        mem().fill(kParticleKinds, 28 * 24, 0);
        for (uint32_t k = 0; k < 24; ++k) mem().u32(kParticleKinds + 28 * k + 0x10, 0x80000400);
        // Code file 10's routines the vent calls.
        fake(0x801FCA4C);
        launch = &fake(0x801FD644).returns({1, 0});
        // The player's root part (the vent aims at it).
        mem().fill(kPlayerPart, 0x40, 0).fill(kPlayerRec, 0xB8, 0).u32(kPlayerPart + 0x2C, kPlayerRec);
        mem().u32(gs::at(gs::player_root_part), kPlayerPart);
    }

    // Area 50 of scene 5 entered through start_area from a dump holding files 9,
    // 10, 11, 55 and 56 (file 56's data at the addresses the module's code reads);
    // then the class parents the area's set-up makes.
    void enter_area() {
        std::vector<uint8_t> image(kModuleEnd - sm::kLink, 0);
        auto word = [&](uint32_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i) image[at - sm::kLink + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
        };
        auto dbl = [&](uint32_t at, double v) {
            const uint64_t b = std::bit_cast<uint64_t>(v);
            word(at, static_cast<uint32_t>(b >> 32));
            word(at + 4, static_cast<uint32_t>(b));
        };
        const uint32_t t[5] = {0x70000070, 0x100, 0, sm::vram::moving_object_start, 0};
        for (uint32_t i = 0; i < 5; ++i) word(sm::kMovingTemplate + 4 * i, t[i]);
        // Type 2: no start, the blast ring; type 20: the d start and the flash.
        word(sm::kStartHandlers + 4 * 2, sm::vram::moving_start_nop_a);
        word(sm::kFrameHandlers + 4 * 2, sm::vram::blast_ring_frame);
        word(sm::kStartHandlers + 4 * 20, sm::vram::moving_start_d);
        word(sm::kFrameHandlers + 4 * 20, sm::vram::flash_frame);
        for (uint32_t a = 0x80389B3C; a <= 0x80389B4C; a += 4) word(a, std::bit_cast<uint32_t>(0.5f));
        word(0x80389AE8, std::bit_cast<uint32_t>(1.0f));
        dbl(0x80389CE8, 0.25);
        std::vector<FileSpec> files(56, FileSpec{{}, 0});
        for (uint32_t f : {9u, 10u, 11u, 55u}) files[f - 1] = {std::vector<uint8_t>(0x100, static_cast<uint8_t>(f)), 0x100};
        files[55] = {image, static_cast<uint32_t>(image.size())};
        make_dump(mem(), rom(), files);
        mem().u16(kAreaToScene + 2 * kArea, 5).u16(gs::at(gs::area_number), kArea);
        mem().words(kAreaTemplate, {0x41524541, 4, 0, 0, 0});  // the area object, idle here
        fake(game::splash_module::vram::area_records_load_group);
        run(gv::start_area, 0, sm::kGathered);
        EXPECT_EQ(mem().u16(gs::at(gs::scene_id)), 5u);
        EXPECT_EQ(mem().u8(0x801BF1A0), 9u) << "the field code set came first";
        ASSERT_EQ(mem().u32(0x801BBC10), sm::kLink) << "the module's buffer at its link address";
        ASSERT_EQ(mem().u32(sm::kFrameHandlers + 8), sm::vram::blast_ring_frame) << "the data came with the file";
        // Mapping the loaded file: what the port's file map does on the load.
        for (auto part : game::code_file_rows(sm::kFile))
            for (const auto& row : part) vuderu::overlays::add_runtime_function(static_cast<int32_t>(row.vram), row.func);
        parents_ = plant_parents();
        mem().u32(sm::kClass4Limit, 150);
    }

    // The launch vent: a placed object of the area, its spawn record at +0x38
    // (position in tenths, variant 2: no particles of its own).
    uint32_t place_vent() {
        const uint32_t o = run(gv::object_create_child, parents_.area, object_template(30, 0x70000030, 0x300, 0, gv::launch_vent_run));
        mem().fill(kVentSpawn, 0x20, 0).u32(o + 0x38, kVentSpawn);
        mem().u16(kVentSpawn + 6, 100).u16(kVentSpawn + 8, 20).u16(kVentSpawn + 10, static_cast<uint16_t>(-50));
        mem().u8(kVentSpawn + 0x10, 2).f32(o + 0x90, 14.0f);
        return o;
    }

    uint32_t count_free(uint32_t head) {
        uint32_t n = 0;
        for (uint32_t r = mem().u32(head); r != 0 && n < 10000; r = mem().u32(r)) ++n;
        return n;
    }
    std::vector<uint32_t> class4() { return children(mem().u32(sm::kClass4Parent)); }

    Parents parents_{};
};

TEST_F(ModuleInTheField, TheVentsMovingObjectRunsItsEmittersToTheirEnd) {
    enter_area();
    place_vent();
    const uint32_t parts_before = count_free(game::kernel::kPartFreeHead);
    const uint32_t objects_before = count_free(game::kernel::kObjectFreeHead);
    run(gv::objects_run);  // the vent launches the player and spawns the ring
    ASSERT_EQ(class4().size(), 1u);
    const uint32_t ring = class4()[0];
    EXPECT_EQ(mem().u8(ring + 0x90), 2);
    EXPECT_EQ(std::bit_cast<float>(mem().u32(ring + 0x94)), 10.0f);
    uint32_t most = 0, frames = 0, flashes = 0, particles = 0;
    std::set<uint32_t> last = {ring};
    while (frames < 400) {
        run(gv::objects_run);
        ++frames;
        const std::vector<uint32_t> now = class4();
        most = std::max<uint32_t>(most, static_cast<uint32_t>(now.size()));
        for (uint32_t o : now) {
            if (last.contains(o)) continue;  // new this frame (a record freed last frame counts again)
            if (mem().u32(o + 0x10) == 0x70000071) ++particles;
            if (mem().u32(o + 0x10) == 0x70000070 && mem().u8(o + 0x90) == 20) ++flashes;
        }
        last = std::set<uint32_t>(now.begin(), now.end());
        if (now.empty()) break;
    }
    EXPECT_LT(frames, 400u) << "every moving object and particle ended";
    EXPECT_EQ(flashes, 1u);
    EXPECT_EQ(particles, 20u);  // one a frame for c = 0..4, two more at c = 0 and 2, the ring's 13
    EXPECT_GT(most, 10u);
    EXPECT_EQ(launch->count(), frames + 1);
    EXPECT_EQ(count_free(game::kernel::kPartFreeHead), parts_before);
    EXPECT_EQ(count_free(game::kernel::kObjectFreeHead), objects_before);
}

}  // namespace
