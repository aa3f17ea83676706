// The code set of a scene, the resource loader and the frame request flags.
#include "game/state/loader_record.h"
#include "tests/game/main_fixture.h"

namespace {

using namespace game;
namespace lr = game::loader_record;

// A table of halfwords indexed by area number: load_set plants the scene at base + 2 * area, so
// area 300 lies 600 bytes in.
constexpr uint32_t kSetsAreaToScene = 0x80175940;
constexpr uint32_t kSetsLoadPointer = 0x80089470;

class CodeSets : public gametest::MainTest {
protected:
    // The files file_load_next is asked for, with the load pointer at the first call.
    std::vector<uint32_t> load_set(uint16_t scene, uint16_t area) {
        // The area goes into the record as well as into the argument, because the routine reads it
        // from both places.
        mem().u16(kSetsAreaToScene + 2 * area, scene).u16(gs(gs::area_number), area);
        // A start value no case expects: when the fake later sees 0x801BF1A0 here, the routine
        // itself must have set the pointer before its first load.
        mem().u32(kSetsLoadPointer, 0x80300000);
        files.clear();
        fake(vram::file_load_next).does([this](uint8_t* r, vuderu_context* c) {
            // Sampled at the first call only, while the list is still empty; this is why the list
            // must be emptied before each run.
            if (files.empty()) first_pointer = vuderu::load_u32(r, kSetsLoadPointer);
            files.push_back(static_cast<uint32_t>(c->r4));
        });
        run(vram::func_801251BC_101D98C, area);
        return files;
    }
    std::vector<uint32_t> files;
    uint32_t first_pointer = 0;
};

TEST_F(CodeSets, EachSceneLoadsItsFilesInOrderFromTheCodeSetAddress) {
    using V = std::vector<uint32_t>;
    struct Case {
        uint16_t scene, area;
        V files;
        bool field;  // the encounter flag is cleared first
    };
    // The area matters as well as the scene: scene 5 loads three files for areas 190 and 205, but
    // adds file 12 for area 150.
    const Case cases[] = {
        {0, 42, {9, 10, 11, 17}, true},   {4, 105, {9, 10, 11, 23}, true},  {12, 115, {9, 10, 11}, true},
        {201, 3, {9, 10, 11, 13}, true},  {128, 110, {9, 10, 11}, true},    {1, 7, {9, 10}, false},
        {8, 300, {9, 10}, false},         {5, 190, {9, 10, 11}, false},     {5, 205, {9, 10, 11}, false},
        {5, 150, {9, 10, 11, 12}, false}, {15, 215, {9, 10, 11, 12}, false}, {6, 189, {9, 10, 11, 12}, false},
        {16, 3, {24}, false},             {9, 3, {24}, false},              {127, 3, {25, 53}, false},
        {100, 3, {25, 26}, false},        {200, 3, {9, 10, 11, 54}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " area " << c.area);
        // A nonzero marker tells a cleared flag from an untouched one: the field rows must end
        // with 0, the others must still hold 0x77.
        mem().u8(gs(gs::encounter_flag), 0x77);
        EXPECT_EQ(load_set(c.scene, c.area), c.files);
        EXPECT_EQ(first_pointer, 0x801BF1A0u);
        EXPECT_EQ(mem().u16(gs(gs::scene_id)), c.scene);
        EXPECT_EQ(mem().u8(gs(gs::encounter_flag)), c.field ? 0 : 0x77);
    }
}

// The area of the module rows is read from the record after the first files, not
// taken from the argument.
TEST_F(CodeSets, TheModuleFollowsTheRecordsAreaReadAfterTheFirstFiles) {
    // Area 2 maps to scene 5, whose file list depends on the area.
    mem().u16(kSetsAreaToScene + 2 * 2, 5);
    fake(vram::file_load_next).does([this](uint8_t* r, vuderu_context* c) {
        files.push_back(static_cast<uint32_t>(c->r4));
        // The record's area changes from 2 to 160 while file 9 loads, though the argument stays 2.
        // File 12 at the end of the list shows that the later value was used.
        if (c->r4 == 9) vuderu::store_u16(r, gs(gs::area_number), 160);
    });
    mem().u16(gs(gs::area_number), 2);
    run(vram::func_801251BC_101D98C, 2);
    EXPECT_EQ(files, (std::vector<uint32_t>{9, 10, 11, 12}));
}

// A file table whose code file would run past the 8 MB of RDRAM ends the process.
using CodeSetsDeathTest = CodeSets;
// The alias keeps the fixture but gives the suite a name ending in DeathTest, which GoogleTest
// runs ahead of the other suites.
TEST_F(CodeSetsDeathTest, ACodeFilePastTheEndOfRdramEndsTheProcess) {
    // File 10 has entry 9, so entries are 8 bytes each and count from file 1. The two words differ
    // by 0x680000, which is 6815744 bytes; from offset 0x1BF1A0 that ends at 0x83F1A0, beyond
    // 0x800000.
    mem().u32(0x80037C5C + 8 * 9, 0x80100000).u32(0x80037C5C + 8 * 9 + 4, 0x80100000 + 0x680000);  // file 10
    // The load runs in a child process, so the death leaves this one alive. The text is a regular
    // expression matched against stderr, hence the escaped parentheses.
    EXPECT_DEATH(load_set(1, 7),
                 "func_801251BC_101D98C \\(0x801251BC\\): code file 10 at 0x801BF1A0 \\(6815744 bytes\\) would run "
                 "past the 8 MB of RDRAM");
}

class ResourceLoader : public gametest::MainTest {
protected:
    // Every field of the record the loader clears, and the budget.
    static constexpr uint32_t kWords[] = {lr::kStream0, lr::kDestination, lr::kProgress0, lr::kProgress0 + 4,
                                          lr::kProgress0 + 8, lr::kProgress0 + 12, lr::kLoaded};
    static constexpr uint32_t kBytes[] = {lr::kStreamByte0, lr::kStreamByte0 + 1, lr::kPollState, lr::kByte71,
                                          lr::kAssetStep, lr::kByte9C};
    // Fills the record with nonzero patterns so that a field left uncleared shows up. The
    // asynchronous flag is left alone on purpose: the second begin must still find it set.
    void dirty_record() {
        for (uint32_t w : kWords) mem().u32(w, 0xDEADBEEF);
        for (uint32_t b : kBytes) mem().u8(b, 0x5A);
        mem().u32(lr::kBudget, 0x12345678);
    }
    void expect_cleared(uint32_t budget, uint8_t async) {
        for (uint32_t w : kWords) EXPECT_EQ(mem().u32(w), 0u) << std::hex << w;
        for (uint32_t b : kBytes) EXPECT_EQ(mem().u8(b), 0u) << std::hex << b;
        EXPECT_EQ(mem().u32(lr::kBudget), budget);
        EXPECT_EQ(mem().u8(lr::kAsync), async);
    }
    // Resident files answer their table index; the others -1.
    void resident(std::initializer_list<uint32_t> ids) {
        // Copied into a vector that the lambda holds by value, since the array behind an
        // initializer_list is gone once this method returns, while the fake is called later.
        std::vector<uint32_t> v(ids);
        fake(vram::resource_find).does([v](uint8_t*, vuderu_context* c) {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i] == static_cast<uint32_t>(c->r4)) return void(c->r2 = static_cast<int64_t>(i));
            // Index 0 is a valid answer, so a missing file needs a negative one.
            c->r2 = -1;
        });
    }
};

TEST_F(ResourceLoader, BeginClearsTheRecordOnceAndResetLeavesItZeroedAndSynchronous) {
    dirty_record();
    EXPECT_EQ(run(vram::resource_loader_begin, 0x10000), 1u);
    expect_cleared(0x10000, 1);
    dirty_record();
    // The refused call must leave the dirty pattern in place, so neither the clearing nor the new
    // budget may come before the check of the mode.
    EXPECT_EQ(run(vram::resource_loader_begin, 0x3000), 0u) << "already asynchronous";
    EXPECT_EQ(mem().u32(lr::kLoaded), 0xDEADBEEFu);
    EXPECT_EQ(mem().u32(lr::kBudget), 0x12345678u);
    run(vram::resource_loader_reset);
    expect_cleared(0, 0);
    // Reset made the loader synchronous again, so begin is accepted once more; the largest word is
    // stored as a budget unchanged.
    EXPECT_EQ(run(vram::resource_loader_begin, 0xFFFFFFFF), 1u);
    EXPECT_EQ(mem().u32(lr::kBudget), 0xFFFFFFFFu);
}

TEST_F(ResourceLoader, SynchronousPollLoadsTheWholeFileAndItsAssetList) {
    resident({143});
    auto& alloc = fake(vram::file_load_alloc).returns({0x80250000});
    auto& list = fake(vram::asset_list_load).returns({1});
    EXPECT_EQ(run(vram::resource_load_poll, 143), 2u);
    // Number 0 answers 2 here, as a resident file does, but 1 in asynchronous mode.
    EXPECT_EQ(run(vram::resource_load_poll, 0), 2u);
    EXPECT_EQ(alloc.count(), 0u);
    // 0x10000 + 126 is 0x1007E; its low halfword 0x7E is 126, the number both fakes must receive.
    EXPECT_EQ(run(vram::resource_load_poll, 0x10000 + 126), 1u) << "the number is a halfword";
    ASSERT_EQ(alloc.count(), 1u);
    EXPECT_EQ(alloc.calls()[0].a[0], 126u);
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list.calls()[0].a[0], 126u);
    EXPECT_EQ(list.calls()[0].a[1], 0x80250000u);
    EXPECT_EQ(mem().u32(lr::kLoaded), 0x80250000u);
}

// One step per call: the stream step until it completes, then the asset-list
// step until it completes; neither times out.
TEST_F(ResourceLoader, AsynchronousPollStepsThroughStreamAndAssetList) {
    resident({});
    auto& heap = fake(vram::file_stream_alloc).returns({0, 0, 0, 0x80260000});
    auto& reserved = fake(vram::file_stream_reserved).returns({0x80270000});
    auto& list = fake(vram::asset_list_stream).returns({0, 0, 1});
    run(vram::resource_loader_begin, 0x3000);
    // Set after begin, which clears this field too; set earlier, it could not show that the poll
    // clears it.
    mem().u32(lr::kDestination, 0x80111110);
    std::vector<uint32_t> results;
    // The stream step answers 0 three times, then an address on the fourth poll, which goes on to
    // the first asset-list step at once. Two more list steps finish on the sixth poll: 4 + 3 - 1 =
    // 6.
    for (int i = 0; i < 6; ++i) results.push_back(run(vram::resource_load_poll, 118));
    EXPECT_EQ(results, (std::vector<uint32_t>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(heap.count(), 4u);
    EXPECT_EQ(reserved.count(), 0u);
    ASSERT_EQ(list.count(), 3u);
    for (const auto& c : list.calls()) EXPECT_EQ(c.a[1], 0x80260000u);
    EXPECT_EQ(mem().u32(lr::kDestination), 0u) << "cleared on entering the stream state";
    EXPECT_EQ(mem().u8(lr::kPollState), 0u);

    // The reserved code buffer when the destination choice is set.
    mem().u8(lr::kToCodeBuffer, 1);
    // Stream and asset list both complete at their first step here, so a single poll runs through
    // both and answers 1.
    EXPECT_EQ(run(vram::resource_load_poll, 118), 1u);
    EXPECT_EQ(reserved.count(), 1u);
    EXPECT_EQ(mem().u32(lr::kLoaded), 0x80270000u);
}

TEST_F(ResourceLoader, AsynchronousPollOfResidentZeroAndOutOfRangeNumbers) {
    resident({115});
    auto& heap = fake(vram::file_stream_alloc).returns({0});
    run(vram::resource_loader_begin, 0x3000);
    EXPECT_EQ(run(vram::resource_load_poll, 115), 2u);
    EXPECT_EQ(run(vram::resource_load_poll, 0), 1u);
    mem().u8(lr::kPollState, 1);
    // The stream state was planted by hand, and number 625 neither starts a stream nor leaves that
    // state.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run(vram::resource_load_poll, 625), 0u) << "never ends";
    EXPECT_EQ(mem().u8(lr::kPollState), 1u);
    EXPECT_EQ(run(vram::resource_load_poll, 624), 0u);
    // The one stream call belongs to 624, the highest number accepted; the three polls of 625 made
    // none.
    EXPECT_EQ(heap.count(), 1u);
}

class FrameRequestFlags : public gametest::MainTest {
protected:
    uint32_t claim(uint16_t mask) { return run(vram::event_mask_claim, mask); }
    void step() { run(vram::frame_request_flags_step); }
};

TEST_F(FrameRequestFlags, AClaimHoldsForTwoFramesAndOneClaimantGetsEverySecondFrame) {
    std::vector<uint32_t> granted;
    for (int frame = 0; frame < 5; ++frame) {
        // Each frame claims a different mask, 0x40 to 0x44, so the mask left at the end names the
        // claim that was granted.
        granted.push_back(claim(0x40 + frame));
        step();
    }
    EXPECT_EQ(granted, (std::vector<uint32_t>{1, 0, 1, 0, 1}));
    // Frames 0, 2 and 4 were granted; 0x44 is frame 4's mask after one step, and the refused 0x43
    // never replaced anything.
    EXPECT_EQ(mem().u16(gs(gs::pause_mask)), 0x44) << "held through the frame after";
    EXPECT_EQ(mem().u8(gs(gs::kind_release_last)), 1u);
    step();
    EXPECT_EQ(mem().u16(gs(gs::pause_mask)), 0u) << "released at the second step";
    EXPECT_EQ(mem().u8(gs(gs::kind_release_last)), 0u);
}

// A request or area event in frame N blocks claims in frame N + 1 (the area event
// sets both bytes, which blocks its own frame too).
TEST_F(FrameRequestFlags, ARequestBlocksClaimsInTheNextFrame) {
    mem().u8(gs(gs::resource_waited), 1);
    EXPECT_EQ(claim(1), 1u) << "this frame's request alone does not block";
    step();
    // Two steps are needed to let both the granted claim and the first request run out before the
    // next request is tried alone.
    step();
    mem().u8(gs(gs::resource_waited), 1);
    // The step moves the request from the current byte to the last-frame byte, and that second
    // byte is what refuses the claim below.
    step();
    EXPECT_EQ(mem().u8(gs(gs::resource_waited_last)), 1u);
    EXPECT_EQ(mem().u8(gs(gs::resource_waited)), 0u);
    EXPECT_EQ(claim(2), 0u);
    step();
    EXPECT_EQ(claim(3), 1u);

    // The clear: every flag and the request's file number.
    mem().u8(gs(gs::resource_waited), 1).u8(gs(gs::resource_waited_last), 1).u32(gs(gs::resource_owner), 143);
    // Claim 3 was granted just above and no step has run since, so a zero mask afterwards shows
    // that the clear drops a live claim at once.
    run(vram::frame_request_flags_clear);
    for (uint32_t f : {gs::resource_waited, gs::resource_waited_last, gs::kind_release, gs::kind_release_last})
        EXPECT_EQ(mem().u8(gs(f)), 0u);
    EXPECT_EQ(mem().u16(gs(gs::pause_mask)), 0u);
    EXPECT_EQ(mem().u32(gs(gs::resource_owner)), 0u);
}

}  // namespace
