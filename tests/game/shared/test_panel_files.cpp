// The panels' files requested one a frame and released by list, and an item
// shown as a turning model whose file goes back five frames after it is removed.
#include <set>

#include "game/records/game_state.h"
#include "game/vram/state.h"
#include "tests/game/shared/item_panel_fixture.h"

namespace {

using namespace gametest;
namespace vram = game::vram;
namespace gs = game::gs;

// kList holds 14 file numbers of 16 bits, so it ends at 0x80181DA8 + 28 = 0x80181DC4, exactly
// where kModelFiles begins. kProgress and kFilesFlag are single bytes.
constexpr uint32_t kList = 0x80181DA8, kProgress = 0x801BCC26, kFilesFlag = 0x80181D58, kModelFiles = 0x80181DC4;

class PanelFiles : public ItemPanelTest {
protected:
    // The planted numbers give away their index: a request for 305 is entry 5 of the panel list,
    // and 407 is entry 7 of the model table.
    void SetUp() override {
        ItemPanelTest::SetUp();
        for (uint32_t i = 0; i < 14; ++i) mem().u16(kList + 2 * i, static_cast<uint16_t>(300 + i));
        for (uint32_t i = 0; i < 46; ++i) mem().u16(kModelFiles + 2 * i, static_cast<uint16_t>(400 + i));
        // The fakes capture a copy of the shared pointer, not the fixture. They keep the set alive
        // themselves and still see every file a test inserts or erases later.
        auto resident = resident_;
        // A request carries its owner in the first argument and the file in the second, compared
        // by its low 16 bits. It answers 1 when the file is in the set and 0 otherwise, and never
        // adds the file itself.
        requests_ = &fake(vram::request_resource_file).does([resident](uint8_t*, vuderu_context* c) {
            c->r2 = resident->count(static_cast<uint32_t>(c->r5) & 0xFFFF) ? 1 : 0;
        });
        // A release takes the file in its first argument. It leaves the set unchanged, so the same
        // files can be released again by the next call under test.
        releases_ = &fake(vram::release_file_reference).does([resident](uint8_t*, vuderu_context* c) {
            c->r2 = resident->count(static_cast<uint32_t>(c->r4) & 0xFFFF) ? 1 : 0;
        });
    }
    // Passing the number of releases made so far as `from` gives just the files released after
    // that point.
    std::vector<uint32_t> released(std::size_t from = 0) {
        std::vector<uint32_t> out;
        for (std::size_t i = from; i < releases_->count(); ++i) out.push_back(releases_->calls()[i].a[0] & 0xFFFF);
        return out;
    }
    std::shared_ptr<std::set<uint32_t>> resident_ = std::make_shared<std::set<uint32_t>>();
    Fake* requests_ = nullptr;
    Fake* releases_ = nullptr;
};

// Files 300 to 304 are resident, so the first call asks for six: five succeed and 305 stops it,
// with the progress byte left at 5 as the place to resume.
TEST_F(PanelFiles, RequestedInOrderUntilOneIsNotResident) {
    for (uint32_t f = 300; f < 305; ++f) resident_->insert(f);
    EXPECT_EQ(run(vram::request_panel_files, owner()), 0u);
    EXPECT_EQ(mem().u8(kProgress), 5u);
    EXPECT_EQ(requests_->count(), 6u) << "up to the first file not yet resident";
    EXPECT_EQ(requests_->calls()[5].a[0], owner());
    for (uint32_t f = 305; f < 314; ++f) resident_->insert(f);
    // The flag is cleared by hand so that the 1 found below must have been written by the second
    // call.
    mem().u8(kFilesFlag, 0);
    EXPECT_EQ(run(vram::request_panel_files, owner()), 1u);
    EXPECT_EQ(mem().u8(kProgress), 0u);
    EXPECT_EQ(mem().u8(kFilesFlag), 1u);
    // Resuming at entry 5 takes nine requests, 305 to 313. Starting over from entry 0 would have
    // taken fourteen.
    EXPECT_EQ(requests_->count(), 6u + 9u);
    // All resident: done on the first call; in an encounter only 11 files.
    mem().u8(gs(gs::encounter_flag), 1);
    // File 311 is entry 11, the first one past an encounter's eleven, so its absence must not keep
    // the call from finishing.
    resident_->erase(311);
    EXPECT_EQ(run(vram::request_panel_files, owner()), 1u);
    EXPECT_EQ(requests_->count(), 15u + 11u);
    EXPECT_EQ(requests_->calls().back().a[1], 310u);
}

// The released numbers are not the ones planted in kList. Outside an encounter all of 276 to 289
// go; in an encounter 286, 287 and 288 are left out, which leaves eleven.
TEST_F(PanelFiles, ReleasesByListSceneAndEncounter) {
    for (uint32_t f = 270; f < 296; ++f) resident_->insert(f);
    EXPECT_EQ(run(vram::release_panel_files), 1u);
    EXPECT_EQ(released(), (std::vector<uint32_t>{276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 286, 287, 288, 289}));
    EXPECT_EQ(mem().u8(kFilesFlag), 0u);
    mem().u8(gs(gs::encounter_flag), 1);
    resident_->erase(280);
    std::size_t at = releases_->count();
    EXPECT_EQ(run(vram::release_panel_files), 0u) << "a file not resident fails, the rest still go";
    EXPECT_EQ(released(at), (std::vector<uint32_t>{276, 277, 278, 279, 280, 281, 282, 283, 284, 285, 289}));
    struct One {
        uint32_t routine, file;
    };
    // The argument passed here has no influence: the routine releases its own fixed file number.
    for (const One& o : {One{vram::release_menu_file, 275}, One{vram::release_file_290, 290},
                         One{vram::release_file_291, 291}, One{vram::release_file_292, 292}}) {
        at = releases_->count();
        EXPECT_EQ(run(o.routine, 0x80490000), 1u);
        EXPECT_EQ(released(at), std::vector<uint32_t>{o.file});
    }
    // With the file not resident the release answers 0, and the routine hands that answer on.
    resident_->erase(290);
    EXPECT_EQ(run(vram::release_file_290), 0u);
    Fake& flag = fake(game::shared_callee::get_state_flag_bc0a).returns({1});
    mem().u16(gs(gs::scene_id), 10);
    at = releases_->count();
    EXPECT_EQ(run(vram::release_scene_files), 1u);
    EXPECT_EQ(released(at), (std::vector<uint32_t>{293, 295, 273, 272}));
    EXPECT_EQ(flag.count(), 0u) << "scene 10 never consults the flag";
    // Scene 11 releases 271 where scene 10 releases 273, and here 272 goes only if the flag
    // answers 1.
    mem().u16(gs(gs::scene_id), 11);
    at = releases_->count();
    run(vram::release_scene_files);
    EXPECT_EQ(released(at), (std::vector<uint32_t>{293, 295, 271, 272}));
    flag.returns({0});
    at = releases_->count();
    run(vram::release_scene_files);
    EXPECT_EQ(released(at), (std::vector<uint32_t>{293, 295, 271}));
}

TEST_F(PanelFiles, ItemModelShownInStepAndGivenBackOnTheFifthFrame) {
    const Parents parents = plant_parents();
    (void)parents;
    // The item number counts by its low byte, so 0x107 is item 7 and gives 400 + 7 = 407.
    EXPECT_EQ(run(vram::item_model_file, 0x107), 407u);
    resident_->insert(403);
    EXPECT_EQ(run(vram::request_item_model_file, 3), 1u);
    EXPECT_EQ(requests_->calls().back().a[0], 0u);
    EXPECT_EQ(run(vram::request_item_model_file, 4), 0u);
    mem().bytes(0x80181C28 + 0x10, {0x20, 0x90, 0x05});
    run(vram::set_panel_light_direction);
    // The first byte comes out negated, 0x100 - 0x20 = 0xE0, and the other two are copied as they
    // are.
    EXPECT_EQ(mem().bytes(0x801BCB1F, 3), (std::vector<uint8_t>{0xE0, 0x90, 0x05}));

    // The first part: a preview-sized icon of item 7 on the owner.
    const uint32_t first = run_args(vram::create_item_icon_by_number,
                                    {owner(), 7, f32_bits(10.0f), f32_bits(20.0f), f32_bits(30.0f), 1});
    ASSERT_NE(first, 0u);
    EXPECT_EQ(mem().u32(compact(first) + 0x28), entry(541, 7)) << "variant 1: the icon entry";
    EXPECT_EQ(run_args(vram::create_item_icon_by_number, {owner(), 7, 0, 0, 0, 3}), 0u) << "no other variant";
    mem().words(0x80181D8C, {0x11, 0x500, 0, vram::sync_item_preview_routine, 0});
    // Values other than zero are put into the first part's record so that the comparisons of the
    // copied ranges below have something to find.
    mem().u16(compact(first) + 0x12, 777).f32(compact(first) + 0x18, 1.5f);
    run(vram::show_item_model, owner(), first, 7);
    const uint32_t model = mem().u32(0x801BED2C);
    ASSERT_NE(model, 0u);
    EXPECT_EQ(mem().u8(model + 0x34), 8u);
    EXPECT_EQ(mem().u8(model + 0x90), 7u);
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 2u);
    const uint32_t second = mem().u32(0x80181D60);
    EXPECT_EQ(mem().u32(0x80181D5C), first);
    EXPECT_EQ(parts_of(model), std::vector<uint32_t>{second});
    EXPECT_EQ(mem().u32(compact(second) + 0x28), entry(541, 27)) << "variant 2: the second preview entry";
    // Bytes 0x04 to 0x15 and 0x18 to 0x23 must match the first part; the two bytes between the
    // ranges are not compared.
    EXPECT_EQ(mem().bytes(compact(second) + 0x04, 0x12), mem().bytes(compact(first) + 0x04, 0x12));
    EXPECT_EQ(mem().bytes(compact(second) + 0x18, 0x0C), mem().bytes(compact(first) + 0x18, 0x0C));
    // The first part is moved after the copy was made, so the second can match it only if the sync
    // routine copies again.
    mem().f32(compact(first) + 0x04, -3.0f);
    run(vram::sync_item_preview_routine, model, kGathered);
    EXPECT_EQ(mem().u32(compact(second) + 0x04), mem().u32(compact(first) + 0x04));
    run(vram::show_item_model, owner(), 0, 7);  // no part: nothing
    EXPECT_EQ(mem().u32(0x801BED2C), model);

    // Removal drops the second part, both part addresses and the lighting mode at once, but the
    // model stays and its routine becomes the countdown. The file has to outlive the removal by
    // some frames.
    run(vram::remove_item_model);
    EXPECT_TRUE(parts_of(model).empty());
    EXPECT_EQ(mem().u32(0x80181D60), 0u);
    EXPECT_EQ(mem().u32(0x80181D5C), 0u);
    EXPECT_EQ(mem().u16(gs(gs::lighting_mode)), 0u);
    EXPECT_EQ(mem().u32(model + 0x1C), vram::item_model_countdown);
    resident_->insert(407);
    const std::size_t at = releases_->count();
    // After four runs the halfword at 0x3C stands at 1, nothing is released and the model is still
    // a child of the area. The fifth run releases file 407 and destroys the model.
    for (int frame = 1; frame <= 4; ++frame) run(vram::item_model_countdown, model, kGathered);
    EXPECT_EQ(mem().u16(model + 0x3C), 1u);
    EXPECT_EQ(released(at).size(), 0u);
    EXPECT_EQ(children(parents.area).size(), 1u);
    run(vram::item_model_countdown, model, kGathered);
    EXPECT_EQ(released(at), std::vector<uint32_t>{407});
    EXPECT_TRUE(children(parents.area).empty()) << "destroyed on the fifth run";
}

}  // namespace
