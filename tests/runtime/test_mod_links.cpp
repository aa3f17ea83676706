// What mod code links against: exports, event names, patch sections and manual
// patch symbols.
#include <gtest/gtest.h>
#include <unistd.h>

#include "runtime/mod_exports.h"
#include "runtime/patch_sections.h"
#include "tests/runtime/section_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/rdram_fixture.h"

using namespace vuderu::overlays;
using cvtest::routine;

namespace {
// Stands in for an export that also receives a mod index. The test compares only its address and
// never calls it.
void with_index(uint8_t*, vuderu_context* ctx, size_t index) { ctx->r2 = index; }
}  // namespace

TEST(BaseExports, FirstRegistrationOfANameStays) {
    register_base_export("vuderu_test_a", routine<1>);
    // The second registration is ignored rather than replacing the first, so the lookup still
    // returns routine<1>.
    register_base_export("vuderu_test_a", routine<2>);
    EXPECT_EQ(find_base_export("vuderu_test_a"), &routine<1>);
    EXPECT_EQ(find_base_export("vuderu_test_missing"), nullptr);
    register_base_export_with_mod_index("vuderu_test_b", with_index);
    EXPECT_EQ(find_base_export_with_mod_index("vuderu_test_b"), &with_index);
    // The two kinds of export have separate lookups: a name registered without a mod index is not
    // found by the lookup for those with one.
    EXPECT_EQ(find_base_export_with_mod_index("vuderu_test_a"), nullptr);
}

TEST(BaseEvents, NamesTakeTheirListPosition) {
    // A null pointer ends the list. The repeated on_init keeps index 0 but still uses up position
    // 2, so on_exit gets index 3 although only 3 distinct names are counted. An index can
    // therefore equal the count.
    const char* const names[] = {"on_init", "on_frame", "on_init", "on_exit", nullptr};
    register_base_event_names(names);
    EXPECT_EQ(find_base_event_index("on_init"), 0);
    EXPECT_EQ(find_base_event_index("on_frame"), 1);
    EXPECT_EQ(find_base_event_index("on_exit"), 3);
    EXPECT_EQ(find_base_event_index("on_unknown"), -1);
    EXPECT_EQ(base_event_count(), 3u);
}

namespace {

// The two routines fill offsets 0x00 to 0x1F of a 0x100-byte section, which leaves 0x80600020 as
// an address inside the section where no routine starts.
constexpr auto kPatchRoutines = section_routines<0x80600000, 0x100>({
    {0x80600000, routine<40>, 0x10},
    {0x80600010, routine<11>, 0x10},  // also routine 1 of overlay A
});

class PatchSections : public testing::Test, protected cvtest::SectionFixture {
protected:
    CodeSection patch_rows[1] = {code_section(0x01000000, 0x80600000, 0x100, 0, kPatchRoutines)};
    // Six bytes is not a whole number of 32-bit words, so the copy test also covers a partial last
    // word.
    const uint8_t image[6] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66};

    void SetUp() override {
        // Registered first, so the patch rows are already in place when prepare_sections runs.
        register_patch_sections(image, sizeof image, patch_rows, 1);
        prepare_sections();
    }
    // The registered image and rows are members of this fixture, so the registration is emptied
    // before they are destroyed.
    void TearDown() override { register_patch_sections(nullptr, 0, nullptr, 0); }
};
using PatchSectionsDeathTest = PatchSections;

}  // namespace

TEST_F(PatchSections, RoutinesAreMappedAtTheirLinkAddresses) {
    EXPECT_EQ(cvtest::who_is_at(0x80600000), 40);
    EXPECT_EQ(cvtest::who_is_at(0x80600010), 11);
    // Patch routines are reachable at their link addresses without their section counting as
    // loaded.
    EXPECT_TRUE(loaded_sections().empty());
    EXPECT_EQ(patch_sections_by_rom().at(0x01000000), 0);
    EXPECT_EQ(patch_section_link_address(0), 0x80600000);
    EXPECT_EQ(patch_section_rom(0), 0x01000000);
    // Only patch section 0 exists, so index 1 is out of range: the address and ROM lookups give
    // -1, and the relocation list is empty.
    EXPECT_EQ(patch_section_link_address(1), -1);
    EXPECT_EQ(patch_section_rom(1), -1);
    ASSERT_NE(patch_section_function(0, 1), nullptr);
    EXPECT_EQ(patch_section_function(0, 1)->func, &routine<11>);
    EXPECT_EQ(patch_section_function(0, 2), nullptr);
    // This lookup takes a byte offset, while patch_section_function takes a position: 0x80600010 -
    // 0x80600000 = 0x10 finds the routine at position 1.
    EXPECT_EQ(find_patch_section_function(0, 0x10)->func, &routine<11>);
    EXPECT_FALSE(find_patch_section_function(0, 0x200).has_value());
    EXPECT_EQ(patch_section_relocations(1).count, 0u);
}

TEST_F(PatchSections, ImageIsCopiedInTheN64ByteOrder) {
    cvtest::RdramFixture mem;
    copy_patch_data_to_rdram(mem.rdram(), 0x80001000);
    EXPECT_EQ(vuderu::load_u32(mem.rdram(), 0x80001000), 0x11223344u);
    EXPECT_EQ(vuderu::load_u8(mem.rdram(), 0x80001005), 0x66);
    EXPECT_EQ(patch_data().size, 6u);
}

TEST_F(PatchSections, PatchedFunctionsAreThoseInBothKinds) {
    auto patched = map_patched_functions();
    ASSERT_EQ(patched.size(), 1u);
    // The value is the patch section index and the routine's position in it. routine<40> is left
    // out because only the patch section has it.
    EXPECT_EQ(patched.at(&routine<11>), (std::pair<uint16_t, uint64_t>{0, 1}));
}

TEST_F(PatchSections, ExportsNamePatchRoutines) {
    // The second address falls just past the last routine, so its name stays unregistered. The
    // null name ends the list.
    const PatchExportEntry exports[] = {{"vuderu_patch_x", 0x80600000}, {"vuderu_patch_none", 0x80600020},
                                        {nullptr, 0}};
    register_patch_exports(exports);
    EXPECT_EQ(find_base_export("vuderu_patch_x"), &routine<40>);
    EXPECT_EQ(find_base_export("vuderu_patch_none"), nullptr);
}

TEST_F(PatchSections, LookupsBySectionOffsetAndRom) {
    if (cvtest::ran_in_fresh_copy()) return;  // the manual patch symbols are registered once per process
    EXPECT_EQ(find_function_by_section_offset(kManualPatchSection, 0x8F000010), nullptr);
    const PatchSymbolEntry symbols[] = {{0x8F000010, routine<50>}, {0x8F000020, nullptr}, {0x8F000030, routine<51>}};
    register_manual_patch_symbols(symbols);  // ends at the null function
    EXPECT_EQ(find_function_by_section_offset(kManualPatchSection, 0x8F000010), &routine<50>);
    EXPECT_EQ(find_function_by_section_offset(kManualPatchSection, 0x8F000030), nullptr);
    EXPECT_EQ(find_function_by_section_offset(kManualPatchSection, 0x90000000), nullptr);
    EXPECT_EQ(find_function_by_section_offset(1, 0x40), &routine<11>);
    EXPECT_EQ(find_function_by_section_offset(1, 0x100), nullptr);  // past the section
    // The ROM address must be the section's own start: 4 bytes further on, the same RAM address
    // finds nothing.
    EXPECT_EQ(find_function_by_section_rom(0x00300000, 0x80200180), &routine<21>);
    EXPECT_EQ(find_function_by_section_rom(0x00300004, 0x80200180), nullptr);
}

TEST_F(PatchSectionsDeathTest, DuplicateManualSymbolIsFatal) {
    const PatchSymbolEntry symbols[] = {{0x8F000100, routine<50>}, {0x8F000100, routine<51>}, {0, nullptr}};
    // The statement runs in a child process, so the fatal exit and the once-only registration do
    // not touch this one. Only stderr is matched, hence the dup2 that sends stdout there too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            register_manual_patch_symbols(symbols);
        },
        testing::ExitedWithCode(1),
        "^Duplicate manual patch symbol address: 8F000100\nDuplicate manual patch symbol address \\(syms.ld\\)!\n");
}
