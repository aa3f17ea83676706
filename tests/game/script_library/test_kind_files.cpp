// Kind files made resident into cast resource records and file records through
// the real resource table, their release by id, and the records' reset.
#include "game/core/kind_table.h"
#include "game/records/kernel_records.h"
#include "game/vram/core.h"
#include "game/vram/kernel.h"
#include "tests/game/script_library/library_fixture.h"

namespace kind_files_test {

namespace sl = game::script_library;
namespace v = sl::vram;
namespace gv = game::vram;
using namespace sl;

// The table is 256 entries of 8 bytes, a 16-bit file id at +0 and the file's address at +4. An id
// of 0 ends the list for the helpers below, so zeroing all 2048 bytes makes it empty.
constexpr uint32_t kResourceTable = 0x8008DFC0;
constexpr uint32_t kKind = 165;
// The kind leads to its files in two hops: word 165 of the kind table (offset 0x294) points at the
// kind's record, whose first word points at two 16-bit file numbers, A then B.
constexpr uint32_t kKindRecord = 0x80396000, kFileNumbers = 0x80396100;
constexpr uint32_t kRecord = 0x80397000;
// Loaded files, heap buffers and planted resident files (0x80100000 + id) have separate address
// ranges, so an address in a record shows where it came from. File 0x31, for example, loads at
// 0x80231000.
constexpr uint32_t kLoaded = 0x80200000, kBuffer = 0x80300000;

// Plants the kind's pointer chain and an empty resource table in emulated memory, and fakes the
// loader, the asset list and the heap. Registration still goes through the routine at
// resource_register, so the tests can read its effect back from the table. The file numbers are
// not planted here: a test calls files() before it loads.
class KindFiles : public gametest::LibraryTest {
protected:
    KindFiles() {
        mem().fill(kResourceTable, 256 * 8, 0);
        mem().u32(game::kinds::kTable + 4 * kKind, kKindRecord).u32(kKindRecord, kFileNumbers);
        fresh(kBuffer);
    }
    // New fakes (no calls yet): file_load_alloc loads file n at kLoaded + 0x1000 n
    // and registers it as the kernel's does; heap_alloc answers `buffer`.
    void fresh(uint32_t buffer) {
        // The id is taken from r4, the first argument register. r2, the result register, is set
        // after the nested register call because both share one context and that call may leave
        // its own value there. The address is sign-extended as MIPS holds 32-bit values in 64-bit
        // registers: 0x80230000 becomes 0xFFFFFFFF80230000.
        load_ = &neighbour(gv::file_load_alloc, [](uint8_t* r, vuderu_context* c) {
            const uint32_t id = static_cast<uint32_t>(c->r4), at = kLoaded + 0x1000 * id;
            game::call(r, c, gv::resource_register, id, at);
            c->r2 = static_cast<int64_t>(static_cast<int32_t>(at));
        });
        assets_ = &neighbour(gv::asset_list_load);
        alloc_ = &neighbour(gv::heap_alloc, buffer);
    }
    void files(uint16_t a, uint16_t b) { mem().u16(kFileNumbers, a).u16(kFileNumbers + 2, b); }
    // Writes from entry 0 and leaves later entries as they were, so the table must be cleared
    // first when an earlier case has filled it.
    void resident(std::initializer_list<uint16_t> ids) {
        uint32_t i = 0;
        for (uint16_t id : ids) mem().u16(kResourceTable + 8 * i, id).u32(kResourceTable + 8 * i + 4, 0x80100000 + id), ++i;
    }
    // Stops at the first zero id, so a hole left in the middle of the table would hide the entries
    // after it. A release therefore has to close the gap to give the expected list.
    std::vector<uint16_t> table_ids() {
        std::vector<uint16_t> out;
        for (uint32_t i = 0; i < 256 && mem().u16(kResourceTable + 8 * i) != 0; ++i) out.push_back(mem().u16(kResourceTable + 8 * i));
        return out;
    }
    std::vector<uint32_t> words(uint32_t at, unsigned n) {
        std::vector<uint32_t> out;
        for (unsigned i = 0; i < n; ++i) out.push_back(mem().u32(at + 4 * i));
        return out;
    }
    // fresh() points these at new fakes, so a count read through them covers the current case
    // alone.
    gametest::Fake *load_ = nullptr, *assets_ = nullptr, *alloc_ = nullptr;
};

// File A resident, B not; B = 0; both new; both resident.
TEST_F(KindFiles, LoadKindFilesLoadsWhatIsNeitherResidentNorZero) {
    struct Case {
        uint16_t a, b;
        std::initializer_list<uint16_t> resident;
        std::vector<uint32_t> record;  // id A, id B, -, address A, address B
        std::vector<uint32_t> loaded;
    } cases[] = {
        {0x30, 0x31, {0x30}, {0xFFFFFFFF, 0x31, 0, 0, kLoaded + 0x31000}, {0x31}},
        {0x30, 0, {}, {0x30, 0xFFFFFFFF, 0, kLoaded + 0x30000, 0}, {0x30}},
        {0x30, 0x31, {}, {0x30, 0x31, 0, kLoaded + 0x30000, kLoaded + 0x31000}, {0x30, 0x31}},
        {0x30, 0x31, {0x31, 0x30}, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0}, {}},
    };
    // The table is cleared for each case because the previous case's loads registered their files
    // in it. The answer is 1 even when both files are resident and nothing is loaded; an id of
    // 0xFFFFFFFF marks a slot that this record did not load.
    for (const Case& c : cases) {
        mem().fill(kResourceTable, 256 * 8, 0);
        resident(c.resident);
        files(c.a, c.b);
        fresh(kBuffer);
        mem().words(kRecord, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0});
        EXPECT_EQ(run(v::load_kind_files, kKind, kRecord), 1u);
        EXPECT_EQ(words(kRecord, 5), c.record) << c.a << " " << c.b;
        std::vector<uint32_t> loaded, listed;
        for (const auto& call : load_->calls()) loaded.push_back(call.a[0]);
        for (const auto& call : assets_->calls()) {
            listed.push_back(call.a[0]);
            // The asset list is given the address the loader answered, so 0x31 must arrive with
            // 0x80231000.
            EXPECT_EQ(call.a[1], kLoaded + 0x1000 * call.a[0]);
        }
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(listed, c.loaded);
    }
}

// File 0x30 was resident before the load, so its slot in the record stays 0xFFFFFFFF and the
// release must leave it in the table for its other users. 0x77 belongs to neither slot and must
// survive too.
TEST_F(KindFiles, ReleasingTheRecordRemovesOnlyTheFileItLoaded) {
    resident({0x30, 0x77});
    files(0x30, 0x31);
    mem().words(kRecord, {0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0});
    run(v::load_kind_files, kKind, kRecord);
    EXPECT_EQ(table_ids(), (std::vector<uint16_t>{0x30, 0x77, 0x31}));
    auto& freed = neighbour(gv::heap_free);
    run(v::release_kind_files, kRecord);
    EXPECT_EQ(table_ids(), (std::vector<uint16_t>{0x30, 0x77}));
    ASSERT_EQ(freed.count(), 1u);
    EXPECT_EQ(freed.calls()[0].a[0], kLoaded + 0x31000);
}

// The caller puts the size in the record's second word beforehand; a successful load fills in the
// id and the buffer around it. On refusal the record stays as it was, with the size kept.
TEST_F(KindFiles, LoadKindFileNeedsANewNonZeroFileAndASize) {
    struct Case {
        uint32_t which, size;
        std::initializer_list<uint16_t> resident;
        uint32_t buffer, result;
        std::vector<uint32_t> record;
    } cases[] = {
        {0, 0x1180, {}, kBuffer, 1, {0x30, 0x1180, kBuffer}},
        {1, 0x200, {}, kBuffer, 1, {0x31, 0x200, kBuffer}},
        {0, 0, {}, kBuffer, 0, {0xFFFFFFFF, 0, 0}},            // size 0
        {0, 0x1180, {0x30}, kBuffer, 0, {0xFFFFFFFF, 0x1180, 0}},  // resident
        {0, 0x1180, {}, 0, 0, {0xFFFFFFFF, 0x1180, 0}},        // the heap gives nothing: reported
    };
    files(0x30, 0x31);
    for (const Case& c : cases) {
        mem().fill(kResourceTable, 256 * 8, 0);
        resident(c.resident);
        fresh(c.buffer);
        mem().words(kRecord, {0xFFFFFFFF, c.size, 0});
        EXPECT_EQ(run(v::load_kind_file, kKind, kRecord, c.which), c.result) << c.which << " " << c.size;
        EXPECT_EQ(words(kRecord, 3), c.record);
        // Tells a refusal before the heap is asked from a failed allocation. Size 0 and a resident
        // file give result 0 with a non-zero buffer, so no call is expected; a zero buffer means
        // the heap was asked once and gave nothing.
        const bool allocated = c.result == 1 || c.buffer == 0;
        EXPECT_EQ(alloc_->count(), allocated ? 1u : 0u);
        if (allocated) {
            EXPECT_EQ(alloc_->calls()[0].a[0], c.size);
        }
        // The result is 0 or 1, so it also serves as the expected number of asset list calls.
        EXPECT_EQ(assets_->count(), c.result);
        if (c.result == 1) {
            EXPECT_EQ(table_ids().back(), c.record[0]);
            EXPECT_EQ(mem().u32(kResourceTable + 8 * (table_ids().size() - 1) + 4), kBuffer);
        } else {
            EXPECT_EQ(table_ids().size(), c.resident.size());
        }
    }
    // File B = 0: nothing.
    files(0x30, 0);
    mem().fill(kResourceTable, 256 * 8, 0).words(kRecord, {0xFFFFFFFF, 0x100, 0});
    EXPECT_EQ(run(v::load_kind_file_second, kKind, kRecord), 0u);
    EXPECT_EQ(words(kRecord, 3), (std::vector<uint32_t>{0xFFFFFFFF, 0x100, 0}));
}

// 0xFFFFFFFF is the empty-slot mark: it answers 1 with no report although 0xFFFF is not in the
// table, which lets a record be released whether or not its slots were filled. 0x10031 is cut to
// 0x31 and removes the middle entry. 0x40 is absent, so it answers 0 and is reported once.
TEST_F(KindFiles, ReleaseResourceFileByItsLowSixteenBits) {
    struct Case {
        uint32_t id, result;
        std::vector<uint16_t> after;
        size_t reports;
    } cases[] = {{0xFFFFFFFF, 1, {0x30, 0x31, 0x32}, 0},
                 {0x10031, 1, {0x30, 0x32}, 0},
                 {0x40, 0, {0x30, 0x31, 0x32}, 1}};
    for (const Case& c : cases) {
        mem().fill(kResourceTable, 256 * 8, 0);
        resident({0x30, 0x31, 0x32});
        auto& report = neighbour(gv::resource_table_report);
        EXPECT_EQ(run(v::release_resource_file, c.id), c.result) << std::hex << c.id;
        EXPECT_EQ(table_ids(), c.after);
        EXPECT_EQ(report.count(), c.reports);
    }
}

TEST_F(KindFiles, CastResourcesResetClearsBothCountsAndTheTenRecordsOfEach) {
    // The fill covers ten 24-byte cast records and eleven 12-byte file records, 372 bytes. The
    // eleventh file record is a guard, and 0x55 makes an untouched word differ from both reset
    // values, 0 and 0xFFFFFFFF.
    mem().fill(cast::kResources, 24 * 10 + 12 * 11, 0x55);  // the file records follow the cast records
    // Both counts are below ten, yet all ten records are checked below: the reset must not stop at
    // the number in use.
    mem().u32(cast::kResourceCount, 4).u32(cast::kFileCount, 3);
    run(v::cast_resources_reset);
    EXPECT_EQ(mem().u32(cast::kResourceCount), 0u);
    EXPECT_EQ(mem().u32(cast::kFileCount), 0u);
    for (uint32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(mem().u32(cast::kResources + 24 * i), 0xFFFFFFFFu);
        EXPECT_EQ(mem().u32(cast::kResources + 24 * i + 0x10), 0u);
        EXPECT_EQ(words(cast::kFiles + 12 * i, 3), (std::vector<uint32_t>{0xFFFFFFFF, 0, 0}));
    }
    // 120 is 10 * 12, the first word past the tenth file record; it must keep the fill.
    EXPECT_EQ(mem().u32(cast::kFiles + 120), 0x55555555u);
}

TEST_F(KindFiles, EventRumbleInitInitialisesEveryController) {
    auto& rumble = neighbour(gv::rumble_init_all);
    run(v::event_rumble_init);
    EXPECT_EQ(rumble.count(), 1u);
}

}  // namespace kind_files_test
