// Code file 55's listing: every routine at its address and under its name,
// registered once in the file's rows, in address order inside the file.
#include <map>

#include "game/splash_module/splash_module.h"
#include "game/vram/splash_module.h"
#include "tests/game/listing_check.h"
#include "tests/game/screen_module/screen_fixture.h"

namespace {

using namespace gametest;  // NOLINT

// Checks code file 55's routine constants against literal addresses and names, then against the
// rows that splash_module_routines returns. Rows are matched to this table by index, so it has to
// stay in ascending address order, and a routine added to the rows needs its entry at the same
// position here.
const Listed kFile55[] = {
    {sm::vram::area_records_load_all, 0x803837E0, "area_records_load_all"},
    {sm::vram::area_records_load_group, 0x80383888, "area_records_load_group"},
    {sm::vram::splash_backdrop_start, 0x803839A0, "splash_backdrop_start"},
    {sm::vram::splash_idle, 0x803839DC, "splash_idle"},
    {sm::vram::splash_start, 0x803839E8, "splash_start"},
    {sm::vram::splash_run, 0x80383AD4, "splash_run"},
    {sm::vram::splash_first_step, 0x80383BCC, "splash_first_step"},
    {sm::vram::splash_second_step, 0x80383D08, "splash_second_step"},
    {sm::vram::splash_build_display_list, 0x80383E54, "splash_build_display_list"},
    {sm::vram::picture_draw_ci8, 0x80383F34, "picture_draw_ci8"},
};

TEST(ScreenListings, CodeFile55HoldsEveryRoutineAtItsAddressOnceInOrder) {
    expect_registered_once(sm::kFile, kFile55);
    EXPECT_EQ(code_file_row_counts(sm::kFile).size(), std::size(kFile55));
    const auto rows = sm::splash_module_routines();
    // This is an assert because the loop indexes kFile55 by row number and must not run when the
    // sizes differ.
    ASSERT_EQ(rows.size(), std::size(kFile55));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].vram, kFile55[i].address) << kFile55[i].name;
        EXPECT_LT(rows[i].vram, sm::kImageEnd);
    }
}

}  // namespace
