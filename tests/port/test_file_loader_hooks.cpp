// Loading a game code file maps its section and unmaps what it overlaps; the
// runtime-provided routines and the float/64-bit conversions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/code_files.h"
#include "game/sdk/sdk_replacement_rows.h"
#include "port/code_file_sections.h"
#include "port/controller_pak.h"
#include "port/file_loader_hooks.h"
#include "runtime/code_sections.h"
#include "runtime/overlays.h"
#include "tests/port/kept_code_file_rows.h"
#include "tests/runtime/section_fixture.h"

using ::testing::HasSubstr;

namespace {

// Each code file's one routine, at its link address, answers its row + 100.
template <int Row>
void section_routine(uint8_t*, vuderu_context* ctx) {
    // Adding 100 keeps row 0 apart from a zeroed context: it answers 100, not 0, so a test can
    // tell a routine that ran from one that did not.
    ctx->r2 = Row + 100;
}

// A plain function pointer cannot carry its row, so the pack expansion makes one instantiation of
// the routine per index and the returned array is indexed by row.
template <int... R>
constexpr std::array<vuderu_func*, sizeof...(R)> section_funcs(std::integer_sequence<int, R...>) {
    return {section_routine<R>...};
}

// Every code file of the map with its one routine, served by the port's file
// map as the sections are registered (overlay i = row i).
void register_one_routine_per_file() {
    static constexpr auto kFuncs = section_funcs(std::make_integer_sequence<int, cv::kCodeFileRows>{});
    // Static storage, because the file map is handed spans that point into this array, and they
    // must still be valid after this function returns.
    static std::array<vuderu::overlays::RoutineRow, cv::kCodeFileRows> rows;
    for (std::size_t i = 0; i < cv::kCodeFileRows; ++i) {
        rows[i] = {cv::code_file_map[i].link, kFuncs[i], 4};
        game::set_code_file_rows(cv::code_file_map[i].file, {std::span(&rows[i], 1)});
    }
    // The rows have to be in the file map before this call, since registration takes each file's
    // routines from there; the sections are prepared last, once they are registered.
    cv::register_code_sections();
    vuderu::overlays::prepare_sections();
}

using cvtest::who_is_at;

class FileLoaderHooks : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's own rows are kept before the next call overwrites them; in the other order
        // put_back would restore the test routines.
        for (const cv::CodeFileRow& r : cv::code_file_map) game_rows_.keep(r.file);
        register_one_routine_per_file();
        // The table of loaded files is shared state guarded by this mutex. An entry holds the
        // address its file was loaded at and 0 means not loaded, so clearing it keeps a file
        // loaded by an earlier test from counting as present or evicted.
        std::lock_guard lock(cv::loaded_overlays_mutex());
        cv::loaded_overlays().fill(0);
    }
    void TearDown() override {  // the game's own tables back
        // Putting the rows back is not enough: the registered sections were built from the test
        // rows, so they are registered and prepared again, in the same order as in the setup.
        game_rows_.put_back();
        cv::register_code_sections();
        vuderu::overlays::prepare_sections();
    }
    static int row(uint32_t file) { return cv::code_file_row(file); }
    // Precondition: the file has a row. A file without one gives row -1, which is no index into
    // the table.
    static uint32_t loaded(uint32_t file) {
        std::lock_guard lock(cv::loaded_overlays_mutex());
        return cv::loaded_overlays()[row(file)];
    }
    porttest::KeptCodeFileRows game_rows_;
};

}  // namespace

TEST(CodeFileMap, NinetyTwoRowsInFileOrderWithContiguousSectionNumbers) {
    std::vector<uint32_t> files;
    // Running start of the next section: each row must begin where the one before it ends. File 8
    // starts at 0x1000000 and is 0x89CF0 long, so file 9 must start at 0x1089CF0.
    uint32_t rom = 0x1000000;
    for (const cv::CodeFileRow& r : cv::code_file_map) {
        files.push_back(r.file);
        EXPECT_EQ(r.section_rom, rom) << r.file;
        EXPECT_EQ(r.zero, 0);
        rom += r.size;
    }
    std::vector<uint32_t> expected;
    // 8 to 100 is 93 numbers; without 23 that leaves the 92 rows.
    for (uint32_t f = 8; f <= 100; ++f)
        if (f != 23) expected.push_back(f);
    EXPECT_EQ(files, expected);
    // Fixed values, independent of the table's own arithmetic. Several files share a link address,
    // such as 9, 24 and 25 at 0x801BF1A0 or 12, 22 and 54 at 0x802408F0, and the eviction tests
    // below rest on that.
    const std::pair<uint32_t, std::pair<uint32_t, uint32_t>> known[] = {
        {8, {0x80107830, 0x89CF0}},  {9, {0x801BF1A0, 0x24E70}},  {10, {0x801E4AA0, 0x36510}},
        {11, {0x8021B150, 0x255E0}}, {12, {0x802408F0, 0x8C10}},  {22, {0x802408F0, 0x11FB0}},
        {24, {0x801BF1A0, 0x10B50}}, {25, {0x801BF1A0, 0x1E4D0}}, {54, {0x802408F0, 0x7F10}},
        {55, {0x803837E0, 0xA5E0}},  {56, {0x803757E0, 0x14700}}, {57, {0x80358820, 0x343A0}},
        {99, {0x8038B7E0, 0x1B60}},  {100, {0x8038B7E0, 0x2580}}};
    for (const auto& [file, link_size] : known) {
        const cv::CodeFileRow& r = cv::code_file_map[cv::code_file_row(file)];
        EXPECT_EQ(r.link, link_size.first) << file;
        EXPECT_EQ(r.size, link_size.second) << file;
    }
    EXPECT_EQ(cv::code_file_map[cv::code_file_row(40)].link, 0x801E1BE0u);
    EXPECT_EQ(cv::code_file_map[cv::code_file_row(70)].link, 0x8038CFC0u);
    // A gap inside the range and a number just below it both answer -1, not a neighbouring row.
    EXPECT_EQ(cv::code_file_row(23), -1);
    EXPECT_EQ(cv::code_file_row(7), -1);
}

TEST_F(FileLoaderHooks, LoadingFile9EvictsFiles24And25AtItsAddress) {
    cv::on_code_file_loaded(25, 0x801BF1A0);
    // Shows that file 25 really was mapped first, so the change seen after the next load comes
    // from that load.
    EXPECT_EQ(who_is_at(0x801BF1A0), row(25) + 100);
    cv::on_code_file_loaded(9, 0x801BF1A0);
    EXPECT_EQ(who_is_at(0x801BF1A0), row(9) + 100);
    // The routine lookup and the table of loaded files are separate records, and an eviction has
    // to update both.
    EXPECT_EQ(loaded(25), 0u);
    EXPECT_EQ(loaded(9), 0x801BF1A0u);
}

TEST_F(FileLoaderHooks, LoadingAnAreaModuleEvictsTheOneLoadedBefore) {
    cv::on_code_file_loaded(54, 0x802408F0);
    cv::on_code_file_loaded(11, 0x8021B150);  // ends at 0x80240730: no overlap
    // File 12 has the same link address as file 54, and starts 0x1C0 bytes past the end of file
    // 11, so just one of the two earlier files has to go.
    cv::on_code_file_loaded(12, 0x802408F0);
    EXPECT_EQ(loaded(54), 0u);
    EXPECT_EQ(loaded(11), 0x8021B150u);
    EXPECT_EQ(who_is_at(0x802408F0), row(12) + 100);
    EXPECT_EQ(who_is_at(0x8021B150), row(11) + 100);
}

TEST_F(FileLoaderHooks, DataFilesAndFile23ChangeNothingAndLogNothing) {
    // Loaded before the capture starts, because a load that maps code writes a line of its own to
    // stderr.
    cv::on_code_file_loaded(8, 0x80107830);
    ::testing::internal::CaptureStderr();
    cv::on_code_file_loaded(23, 0x801BF1A0);
    // File 3 is aimed at the address where file 8 sits: a file without a row must not evict code
    // even when it lands on top of it.
    cv::on_code_file_loaded(3, 0x80107830);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(loaded(8), 0x80107830u);
    EXPECT_EQ(who_is_at(0x80107830), row(8) + 100);
}

TEST_F(FileLoaderHooks, AFileLoadedElsewhereIsRegisteredAtItsLinkAddressWithAWarning) {
    ::testing::internal::CaptureStderr();
    cv::on_code_file_loaded(58, 0x80390000);
    // The second load of the same file evicts its own earlier section, hence the counts of 0 and
    // then 1 in the two log lines expected below.
    cv::on_code_file_loaded(58, 0x80390000);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(err, HasSubstr("[cv] file 58 loaded at 0x80390000, but its code is linked at 0x8038CFC0 -- "
                               "registering at the link address anyway\n"));
    EXPECT_THAT(err, HasSubstr("[cv-load] file  58 -> 0x80390000 (0x0011F0 bytes, 0 evicted) after"));
    EXPECT_THAT(err, HasSubstr("[cv-load] file  58 -> 0x80390000 (0x0011F0 bytes, 1 evicted) after"));
    // The lookup uses the link address, not 0x80390000, because that is where the section is
    // registered whatever address the load was given.
    EXPECT_EQ(who_is_at(0x8038CFC0), row(58) + 100);
}

// ---- Conversions --------------------------------------------------------------

namespace {
uint64_t result64(const vuderu_context& ctx) {
    // The high word comes back in r2 and the low word in r3. Both are cut to 32 bits first: a low
    // word of 0x80000000 held sign-extended would otherwise fill the high half with ones.
    return (uint64_t{static_cast<uint32_t>(ctx.r2)} << 32) | static_cast<uint32_t>(ctx.r3);
}
uint64_t d_to(void (*f)(uint8_t*, vuderu_context*), double x) {
    vuderu_context ctx{};
    ctx.f12.d = x;
    f(nullptr, &ctx);
    // A 32-bit value in a 64-bit register must be sign-extended, so a high word of 0x80000000 has
    // to stand in r2 as 0xFFFFFFFF80000000. result64 drops those upper bits and would hide a
    // mistake here.
    EXPECT_EQ(ctx.r2, static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(ctx.r2))));
    return result64(ctx);
}
}  // namespace

TEST(Conversions, DoubleToUnsignedAndSigned64) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Fractions are cut towards zero, so -0.5 gives 0, while -1.0 wraps to all ones. 2^63 still
    // fits and sets just the top bit; 2^64 and NaN do not fit and give all ones.
    const std::pair<double, uint64_t> ull[] = {{-0.5, 0},
                                               {-1.0, ~uint64_t{0}},
                                               {9223372036854775808.0, 0x8000000000000000ull},
                                               {18446744073709551616.0, ~uint64_t{0}},
                                               {12345.9, 12345},
                                               {nan, ~uint64_t{0}}};
    for (const auto& [x, want] : ull) EXPECT_EQ(d_to(cv::d_to_ull, x), want) << x;
    // In the signed conversion NaN and 2^63 are out of range and give the lowest value. -2^63
    // gives the same bits because it is exactly that value.
    const std::pair<double, uint64_t> ll[] = {{nan, 0x8000000000000000ull},
                                              {-2.75, static_cast<uint64_t>(int64_t{-2})},
                                              {9223372036854775808.0, 0x8000000000000000ull},
                                              {-9223372036854775808.0, 0x8000000000000000ull}};
    for (const auto& [x, want] : ll) EXPECT_EQ(d_to(cv::d_to_ll, x), want) << x;

    vuderu_context ctx{};
    // Exact as a float and above the signed 32-bit maximum of 2147483647, so a conversion through
    // a signed 32-bit integer would fail here.
    ctx.f12.fl = 3.0e9f;
    cv::f_to_ull(nullptr, &ctx);
    EXPECT_EQ(result64(ctx), 3000000000ull);

    ctx = {};
    ctx.r4 = 0xFFFFFFFFFFFFFFFFull;  // high word -1
    ctx.r5 = 0xFFFFFFFFFFFFFFFEull;  // low word 0xFFFFFFFE
    // The two words join to 0xFFFFFFFFFFFFFFFE, which is -2 when read as signed.
    cv::ll_to_d(nullptr, &ctx);
    EXPECT_EQ(ctx.f0.d, -2.0);
}

// Every row of the listing of replaced routines, the runtime's and the port's,
// stands at an address of its own and is reached there.
TEST(RuntimeFunctions, EveryListedReplacementIsMappedAtItsAddress) {
    EXPECT_EQ(cv::register_sdk_replacements(), 64u);
    std::set<uint32_t> addresses;
    const auto check = [&](const vuderu::SdkReplacement& row) {
        // insert reports false for an address already in the set; two rows sharing one could not
        // both be found there.
        EXPECT_TRUE(addresses.insert(row.vram).second) << row.name << " shares its address";
        EXPECT_EQ(vuderu::overlays::find_function(row.vram), row.func) << row.name;
    };
    for (const vuderu::SdkReplacement& row : cv::runtime_functions()) check(row);
    EXPECT_EQ(addresses.size(), 64u);
    // The runtime's rows, which tests below the port register, are the same rows.
    for (const vuderu::SdkReplacement& row : game::sdk::kRuntimeReplacements)
        EXPECT_EQ(vuderu::overlays::find_function(row.vram), row.func) << row.name;
    // Addresses written out by hand: the loops above compare the table with itself and would
    // accept a row listed at the wrong address.
    EXPECT_EQ(vuderu::overlays::find_function(0x8002BFA0u), &osPiStartDma_vuderu);
    EXPECT_EQ(vuderu::overlays::find_function(0x80028260u), &osCreateThread_vuderu);
    EXPECT_EQ(vuderu::overlays::find_function(0x80034AB8u), &cv::d_to_ull);
}

TEST(RuntimeFunctions, TheRowsAndWrappersAreRegisteredAndFourMegabytesCanBeForced) {
    // Set before the install, which picks the memory size routine from it, and unset afterwards so
    // that later tests start without it.
    setenv("CV_EXPANSION_PAK", "0", 1);
    ::testing::internal::CaptureStderr();
    cv::install_runtime_functions();
    const std::string err = ::testing::internal::GetCapturedStderr();
    unsetenv("CV_EXPANSION_PAK");
    EXPECT_EQ(err,
              "[cv] CV_EXPANSION_PAK=0: osGetMemSize reports 4 MB\n"
              "[cv] registered 64 runtime-provided functions; file loader wrapped at 0x8000469C\n");
    EXPECT_EQ(vuderu::overlays::find_function(0x80034A80), cv::d_to_ll);
    EXPECT_EQ(vuderu::overlays::find_function(0x80034BF4), cv::ll_to_d);
    EXPECT_EQ(vuderu::overlays::find_function(0x800294D0), cv::pak_si_raw_dma);  // the pak emulation
    EXPECT_EQ(vuderu::overlays::find_function(0x8000469C), cv::file_load_hook);
    EXPECT_EQ(vuderu::overlays::find_function(0x80004838), cv::file_load_streamed_hook);
    vuderu_context ctx{};
    // Calls the routine that the game would reach, so the forced size is checked by its result:
    // 0x400000 bytes is 4 MB.
    vuderu::overlays::find_function(0x8002C0B0)(nullptr, &ctx);
    EXPECT_EQ(ctx.r2, 0x400000u);
}

namespace {

// A marker that does nothing; finding it at an address after an install means the installer left
// that address alone.
void untouched(uint8_t*, vuderu_context*) {}

// The order matters: a case's slot is an index into this list, and installed_with returns its
// routines in the same order.
constexpr uint32_t kWrapped[] = {0x80004838u, 0x80003824u, 0x80034F70u, 0x8002C0B0u};

// The routines at the wrapped addresses after an install with `name` set to
// `value` (null: unset), each address first mapped to `untouched`.
std::vector<vuderu_func*> installed_with(const char* name, const char* value) {
    // Overwrites what an earlier install left behind; otherwise a hook from the previous case
    // would still be found when the current one does not install it.
    for (uint32_t vram : kWrapped) vuderu::overlays::add_runtime_function(static_cast<int32_t>(vram), untouched);
    if (value) setenv(name, value, 1);
    ::testing::internal::CaptureStderr();
    cv::install_runtime_functions();
    ::testing::internal::GetCapturedStderr();
    unsetenv(name);
    std::vector<vuderu_func*> found;
    for (uint32_t vram : kWrapped) found.push_back(vuderu::overlays::find_function(vram));
    return found;
}

}  // namespace

// Each switch of the installer, set to a value, changes which routine the game
// reaches at the address it wraps (streamed loads, decompression, audio buffer,
// memory size); "0" and empty mean off and leave every address as without it.
TEST(RuntimeFunctions, TheLoadAndTraceSwitchesChooseTheRoutinesInstalled) {
    // The baseline with no value set, which makes the name passed here irrelevant.
    const std::vector<vuderu_func*> plain = installed_with("CV_NO_STREAMED_LOADS", nullptr);
    EXPECT_EQ(plain[0], cv::file_load_streamed_hook);
    EXPECT_EQ(plain[1], untouched);
    // Asserted, because if the baseline already held this routine, the case that switches it on
    // could not show a change.
    ASSERT_NE(plain[2], cv::ai_trace_hook);
    ASSERT_NE(plain[3], cv::mem_size_4mb);

    struct Case {
        const char* name;
        const char* value;
        int slot;  // the address that changes, -1 none
        vuderu_func* routine;
    };
    // CV_EXPANSION_PAK works the other way round from the rest: "0" is the value that changes its
    // address, while "1" leaves it as it was.
    const Case cases[] = {
        {"CV_NO_STREAMED_LOADS", "1", 0, untouched},
        {"CV_NO_STREAMED_LOADS", "0", -1, nullptr},
        {"CV_NO_STREAMED_LOADS", "", -1, nullptr},
        {"CV_DEBUG_LOADS", "1", 1, cv::lz_trace_hook},
        {"CV_DEBUG_LOADS", "0", -1, nullptr},
        {"CV_TRACE_AI", "yes", 2, cv::ai_trace_hook},
        {"CV_TRACE_AI", "", -1, nullptr},
        {"CV_EXPANSION_PAK", "0", 3, cv::mem_size_4mb},
        {"CV_EXPANSION_PAK", "1", -1, nullptr},
        {"CV_EXPANSION_PAK", "", -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=\"" + c.value + "\"");
        std::vector<vuderu_func*> expected = plain;
        // The whole list is compared, so a switch must change its own slot and no other:
        // CV_DEBUG_LOADS=1 puts lz_trace_hook in slot 1 while slots 0, 2 and 3 must equal the
        // baseline.
        if (c.slot >= 0) expected[static_cast<size_t>(c.slot)] = c.routine;
        EXPECT_EQ(installed_with(c.name, c.value), expected);
    }
}
