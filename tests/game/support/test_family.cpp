// A family's rows: each its own host function, calling the one form with the
// row's parameters (and its site, when the form takes it).
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/boot_section.h"
#include "game/support/family.h"
#include "game/support/listing.h"

namespace {

struct Timed {
    uint32_t time_us;
    float f12;
};

struct Call {
    const char* name;
    uint32_t file, vram, a, b;
    float f;
};
std::vector<Call> g_calls;

void with_site(uint8_t*, vuderu_context*, game::Site at, uint32_t a, uint32_t b) {
    g_calls.push_back({at.name, at.file, at.vram, a, b, 0});
}
void with_record(uint8_t*, vuderu_context*, const Timed& p) { g_calls.push_back({nullptr, 0, 0, p.time_us, 0, p.f12}); }
void without_parameters(uint8_t*, vuderu_context* ctx) { ctx->r2 = 7; }

constexpr uint32_t kListingFile = 26;
// Rows as a listing writes them: equal parameters at two addresses, and the
// same address and parameters in two files.
constexpr game::RoutineRow kRows[] = {
#define FAMILY GAME_FAMILY_ROW
    FAMILY(0x801E1BE0, a, with_site, 1, 2)
    FAMILY(0x801E1C20, b, with_site, 1, 2)
    FAMILY(0x801E1C60, c, with_record, Timed{4159999, 57.5f})
    FAMILY(0x801E1CA0, d, without_parameters)
#undef FAMILY
};
constexpr vuderu_func* kOtherFile = &game::family_row<game::Site{27, 0x801E1BE0}, &with_site, 1, 2>;

TEST(Family, EachRowIsItsOwnFunctionCallingTheFormWithItsParameters) {
    std::set<vuderu_func*> funcs;
    for (const auto& row : kRows) funcs.insert(row.func);
    funcs.insert(kOtherFile);
    EXPECT_EQ(funcs.size(), 5u);

    g_calls.clear();
    vuderu_context ctx{};
    for (const auto& row : kRows) row.func(nullptr, &ctx);
    kOtherFile(nullptr, &ctx);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0].file, 26u);
    EXPECT_EQ(g_calls[0].vram, 0x801E1BE0u);
    EXPECT_EQ(g_calls[0].a, 1u);
    EXPECT_EQ(g_calls[0].b, 2u);
    EXPECT_EQ(g_calls[1].vram, 0x801E1C20u);
    EXPECT_EQ(g_calls[2].a, 4159999u);
    EXPECT_EQ(g_calls[2].f, 57.5f);
    EXPECT_EQ(g_calls[3].file, 27u);
    EXPECT_EQ(g_calls[3].vram, 0x801E1BE0u);
    // A listing's row names itself in its site; a row made by hand names nothing.
    EXPECT_STREQ(g_calls[0].name, "a");
    EXPECT_STREQ(g_calls[1].name, "b");
    EXPECT_EQ(g_calls[3].name, nullptr);
    EXPECT_EQ(ctx.r2, 7u);
    EXPECT_EQ(kRows[2].vram, 0x801E1C60u);
    EXPECT_EQ(kRows[2].rom_size, 0u);  // sized by the joiner
}

}  // namespace
