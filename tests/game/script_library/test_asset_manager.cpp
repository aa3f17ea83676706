// The scene asset manager's entry and wait states, its record count and its
// idle entries; with the kind files, a record loaded and released again.
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/script_library/library_fixture.h"

namespace asset_manager_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

// Both values are simply passed through as the object and its parts table; neither address is read
// here.
constexpr uint32_t kObject = 0x80398000, kTable = 0x8008DA88;

class AssetManager : public gametest::LibraryTest {};

TEST_F(AssetManager, StartClearsItsWordsResetsRecordsAndListsThenWaits) {
    // The words the entry has to clear start non-zero, and the lists and file entries start as
    // 0x55 bytes, so a store that is left out shows up as a leftover pattern.
    mem().u32(assets::kReady, 1).u32(assets::kManagerObject, kObject).u32(assets::kManagerParts, kTable);
    mem().u32(assets::kCount, 4).fill(assets::kList1, 0x400, 0x55).fill(assets::kFiles, 120, 0x55);
    auto& init = neighbour(v::actor_record_init);
    auto& state = neighbour(gv::object_set_state);
    run(v::scene_assets_start, kObject, kTable);
    for (uint32_t word : {assets::kReady, assets::kManagerObject, assets::kManagerParts, assets::kCount})
        EXPECT_EQ(mem().u32(word), 0u) << std::hex << word;
    EXPECT_EQ(init.calls()[0].a[0], 5u);
    // Ten entries of 12 bytes cover exactly the 120 bytes filled above; each goes back to an id of
    // 0xFFFFFFFF and two zero words.
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ((std::vector<uint32_t>{mem().u32(assets::kFiles + 12 * i), mem().u32(assets::kFiles + 12 * i + 4),
                                         mem().u32(assets::kFiles + 12 * i + 8)}),
                  (std::vector<uint32_t>{0xFFFFFFFF, 0, 0}));
    // The two lists lie 0x200 apart and get two words each. The third word still reads 0x55555555,
    // which shows that the reset stops after 8 bytes.
    EXPECT_EQ((std::vector<uint32_t>{mem().u32(0x801E0D10), mem().u32(0x801E0D14), mem().u32(0x801E0D18),
                                     mem().u32(0x801E0F10), mem().u32(0x801E0F14), mem().u32(0x801E0F18)}),
              (std::vector<uint32_t>{0xDF000000, 0, 0x55555555, 0xDF000000, 0, 0x55555555}));
    // The write pointer ends just past the second list's two words: 0x801E0F10 + 8.
    EXPECT_EQ(mem().u32(assets::kWritePointer), 0x801E0F18u);
    // The records are reset before the next state is installed.
    EXPECT_EQ(order(), (std::vector<uint32_t>{v::actor_record_init, gv::object_set_state}));
    EXPECT_EQ(state.calls()[0].a[1], v::scene_assets_wait_state);
}

// Ready every frame while waiting; the run state once the director runs (any non-zero answer).
TEST_F(AssetManager, WaitStateKeepsReadyAndStartsOnceTheDirectorRuns) {
    auto& state = neighbour(gv::object_set_state);
    neighbour(v::event_scene_running, 0);
    // One pass of the wait state: the answer it is given, and the running total of
    // object_set_state calls afterwards. The state is run directly each time, so the second
    // non-zero answer installs the run state again and the total reaches 2.
    struct Frame {
        uint32_t running;
        size_t states;
    } frames[] = {{0, 0}, {0, 0}, {2, 1}, {1, 2}};
    for (const Frame& f : frames) {
        // Cleared before each pass, so the 1 read back was written by this pass and not by an
        // earlier one.
        mem().u32(assets::kReady, 0);
        answer(v::event_scene_running, f.running);
        run(v::scene_assets_wait_state, kObject, kTable);
        EXPECT_EQ(mem().u32(assets::kReady), 1u);
        EXPECT_EQ(state.count(), f.states);
    }
    EXPECT_EQ((std::vector<uint32_t>{state.calls()[0].a[0], state.calls()[0].a[1]}),
              (std::vector<uint32_t>{kObject, v::scene_assets_run_state}));
    // The restart and a new entry: ready cleared again.
    run(v::scene_assets_restart);
    // The entry calls the record reset, which the wait state did not need, so it is set up here.
    neighbour(v::actor_record_init);
    run(v::scene_assets_start, kObject, kTable);
    EXPECT_EQ(mem().u32(assets::kReady), 0u);
}

// Adds one to nine answer 1. The tenth answers 0 yet is still counted, so the count reads 10 and
// not 9.
TEST_F(AssetManager, TheTenthRecordAddedAnswersZero) {
    mem().u32(assets::kCount, 0);
    std::vector<uint32_t> results;
    for (int i = 0; i < 10; ++i) results.push_back(run(v::scene_asset_record_add));
    EXPECT_EQ(results, (std::vector<uint32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(mem().u32(assets::kCount), 10u);
    // Forgets the calls made so far, so the empty order below speaks for the two idle entries
    // alone.
    clear_order();
    run(v::scene_assets_idle_state, 1, 2);
    run(v::scene_assets_idle_state_2, 1, 2);
    EXPECT_TRUE(order().empty());
    EXPECT_EQ(mem().u32(assets::kCount), 10u);
}

// A scene's use: a record added, kind 165's file A loaded into it with a size,
// then everything released through the real resource table.
TEST_F(AssetManager, ARecordLoadedWithAKindFileIsReleasedAgain) {
    constexpr uint32_t kKindRecord = 0x80396000, kNumbers = 0x80396100, kBuffer = 0x80300000;
    // Empties 256 slots of 8 bytes, so the load below takes the first one and the test can look
    // for it at a fixed address.
    mem().fill(0x8008DFC0, 256 * 8, 0);
    // Builds the chain the loader follows: table word 165 (byte offset 660) points to the record,
    // whose first word points to a halfword list holding 0x2A and then 0.
    mem().u32(game::kinds::kTable + 4 * 165, kKindRecord).u32(kKindRecord, kNumbers).u16(kNumbers, 0x2A).u16(kNumbers + 2, 0);
    neighbour(gv::heap_alloc, kBuffer);
    neighbour(gv::asset_list_load);
    auto& freed = neighbour(gv::heap_free);
    run(v::scene_asset_records_reset);
    EXPECT_EQ(run(v::scene_asset_record_add), 1u);
    // The second word of the first file entry is the size; it is planted after the reset, which
    // would have set it back to 0.
    mem().u32(assets::kFiles + 4, 0x1180);
    EXPECT_EQ(run(v::load_kind_file_first, 165, assets::kFiles), 1u);
    // The file number 0x2A in the first slot shows that the resource was registered, and the 0
    // after the release shows that the slot was given up.
    EXPECT_EQ(mem().u16(0x8008DFC0), 0x2Au);
    EXPECT_EQ(run(v::scene_assets_release_all), 1u);
    EXPECT_EQ(mem().u16(0x8008DFC0), 0u);
    // Stops here unless exactly one buffer was freed, since the next line reads the first recorded
    // call.
    ASSERT_EQ(freed.count(), 1u);
    EXPECT_EQ(freed.calls()[0].a[0], kBuffer);
    EXPECT_EQ(mem().u32(assets::kCount), 0u);
}

}  // namespace asset_manager_test
