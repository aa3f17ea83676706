// The functions mod code imports from the runtime, against the real RDRAM window
// and mod heap, with mods in the program's registry.
#include <gtest/gtest.h>

#include <climits>

#include <filesystem>

#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

#include "runtime/config_path.h"
#include "runtime/mod_exports.h"
#include "runtime/mods/config_exports.h"
#include "runtime/mods/mod_folders.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/mods/mod_runtime_hooks.h"
#include "runtime/mods/runtime_heap.h"
#include "runtime/rdram.h"
#include "runtime/rdram_window.h"
#include "tests/runtime/mods/mod_test_registry.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
using namespace vuderu::mods;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kText = 0x80100000u;  // where the tests put strings
// Above the scratch addresses the tests use for strings and results, 0x80100000 to 0x80300010, so
// writing those does not overwrite heap blocks.
constexpr uint32_t kHeapStart = 0x81000000u;

// What the save hook was asked for, in call order. It is global because the hook is a free
// function with no access to the fixture; SetUp empties it.
std::vector<std::pair<std::string, std::string>> g_save_changes;
void record_save_change(const fs::path& folder, const std::string& name) {
    g_save_changes.emplace_back(folder.string(), name);
}
fs::path fake_save_path() { return "/saves/alpha/slot.bin"; }

// The values sit at the edges the tests need: 2.9 and -2.9 show which way a fraction is cut, 1e11
// does not fit 32 bits, and the texts of 15 and 16 characters lie on both sides of a 16-byte block
// with their closing zero.
config::Config options() {
    config::Config c;
    c.add_enum_option("mode", "Mode", "", {{0, "zero", "Zero"}, {1, "one", "One"}, {2, "two", "Two"}}, 0);
    c.add_number_option("pos", "Pos", "", -10, 10, 0.1, 1, false, 2.9);
    c.add_number_option("neg", "Neg", "", -10, 10, 0.1, 1, false, -2.9);
    c.add_number_option("huge", "Huge", "", -1e12, 1e12, 1, 0, false, 1e11);
    c.add_bool_option("flag", "Flag", "", true);
    c.add_string_option("name15", "", "", "fifteen chars!!");
    c.add_string_option("name16", "", "", "sixteen chars!!!");
    c.add_string_option("empty", "", "", "");
    // Differs from the default of 0, so a read that returned the default instead of the set value
    // would show.
    c.set_option_value("mode", uint32_t{2});
    return c;
}

// Two mods in the program's registry, alpha depending on beta, with a real RDRAM window and a heap
// inside it. Registry and hooks outlive a test, so SetUp starts from a cleared registry and
// TearDown clears both again.
class ConfigExports : public testing::Test {
protected:
    cvtest::TempDir config;
    uint8_t* rdram = nullptr;
    size_t alpha = 0;
    size_t beta = 0;

    void SetUp() override {
        register_config_path(config.path());
        rdram = reserve_rdram_window();
        ASSERT_NE(rdram, nullptr);
        fresh_heap();
        // Held to the end of SetUp, so it is released before a test calls an export.
        std::lock_guard lock(mod_registry_mutex());
        ModRegistry& r = mod_registry();
        r.clear_opened_mods();
        cvtest::ModSpec a{"alpha"};
        a.version = {1, 2, 3, "-rc"};
        a.requires_ids = {"beta"};
        cvtest::add_mod(r, a, options());
        cvtest::add_mod(r, {"beta"}, options());
        // Beta was added second, so it has index 1. Alpha keeps an empty path, which stands for a
        // mod loaded from memory.
        r.opened_mods[1].manifest.mod_root_path = config / "mods" / "beta.nrm";
        alpha = *r.find_mod("alpha");
        beta = *r.find_mod("beta");
        ModRuntimeHooks hooks;
        hooks.change_save_file = record_save_change;
        hooks.get_save_file_path = fake_save_path;
        set_mod_runtime_hooks(hooks);
        g_save_changes.clear();
    }
    void TearDown() override {
        // Empty hooks, so nothing that runs later reaches this file's functions.
        set_mod_runtime_hooks({});
        {
            std::lock_guard lock(mod_registry_mutex());
            mod_registry().clear_opened_mods();
        }
        EXPECT_TRUE(release_rdram_window(rdram));
    }
    // Starts the heap over at the same address, dropping earlier blocks and the recorded peak
    // request. The capture only keeps what the heap prints out of the test output.
    void fresh_heap() {
        testing::internal::CaptureStdout();
        init_runtime_heap(rdram, kHeapStart);
        testing::internal::GetCapturedStdout();
    }
    // Writes the text and a closing zero, and returns the address. Without `at`, each call
    // overwrites the previous string, so use one before putting the next.
    uint32_t put(const std::string& text, uint32_t at = kText) {
        for (size_t i = 0; i < text.size(); ++i) store_u8(rdram, at + static_cast<uint32_t>(i), text[i]);
        store_u8(rdram, at + static_cast<uint32_t>(text.size()), 0);
        return at;
    }
    std::string read(uint32_t address) {
        std::string out;
        EXPECT_TRUE(read_mod_string(rdram, address, out));
        return out;
    }
    // Calls an export as mod code would: arguments in r4 to r6 (a0 to a2), the integer result in
    // r2 (v0). r2 starts at 0x5555, so a function that forgets to set it is not mistaken for one
    // returning 0. The whole context comes back because the double result is in f0.
    vuderu_context call(vuderu_func_with_mod_index* f, size_t mod, gpr a0, gpr a1 = 0, gpr a2 = 0) {
        vuderu_context ctx{};
        ctx.r4 = a0;
        ctx.r5 = a1;
        ctx.r6 = a2;
        ctx.r2 = 0x5555;
        f(rdram, &ctx, mod);
        return ctx;
    }
    // MIPS keeps 32-bit values sign-extended in 64-bit registers: 0x80100000 becomes
    // 0xFFFFFFFF80100000, while 0x1000 stays as it is.
    static gpr sign(uint32_t v) { return static_cast<gpr>(static_cast<int64_t>(static_cast<int32_t>(v))); }
};

}  // namespace

TEST_F(ConfigExports, OptionValuesByType) {
    struct Row {
        const char* id;
        gpr v0;
        double f0;
    };
    // Integers are cut toward zero and sign-extended: -2.9 gives -2, or 0xFFFFFFFFFFFFFFFE. 1e11
    // does not fit and gives 0x80000000, not its low word 0x4876E800. String options and unknown
    // ids read as 0.
    const Row rows[] = {
        {"mode", 2, 2.0},  {"pos", 2, 2.9},   {"neg", 0xFFFFFFFFFFFFFFFEull, -2.9}, {"huge", 0xFFFFFFFF80000000ull, 1e11},
        {"flag", 1, 1.0},  {"name15", 0, 0.0}, {"missing", 0, 0.0},
    };
    for (const Row& row : rows) {
        const uint32_t id = put(row.id);
        EXPECT_EQ(call(vuderu_get_config_u32, alpha, sign(id)).r2, row.v0) << row.id;
        EXPECT_EQ(call(vuderu_get_config_double, alpha, sign(id)).f0.d, row.f0) << row.id;
        // True for ids that do not begin with "name". The string options are left out because for
        // them the call returns the address of a block.
        if (std::string(row.id).rfind("name", 0) != 0) {
            EXPECT_EQ(call(vuderu_get_config_string, alpha, sign(id)).r2, 0u) << row.id;
        }
    }
}

TEST_F(ConfigExports, StringBlocks) {
    struct Row {
        const char* id;
        std::string text;
        uint32_t block;
    };
    // The block holds the text and its zero, rounded up to 16: 15 + 1 = 16, 16 + 1 = 17 becomes
    // 32, and an empty text still takes 16.
    const Row rows[] = {{"name15", "fifteen chars!!", 16}, {"name16", "sixteen chars!!!", 32}, {"empty", "", 16}};
    for (const Row& row : rows) {
        // The check below reads the largest request so far, so without a new heap the 32 of the
        // second row would still stand in the third.
        fresh_heap();
        const vuderu_context ctx = call(vuderu_get_config_string, beta, sign(put(row.id)));
        ASSERT_NE(ctx.r2, 0u) << row.id;
        EXPECT_EQ(ctx.r2 >> 32, 0xFFFFFFFFu) << "sign-extended";
        EXPECT_EQ(read(static_cast<uint32_t>(ctx.r2)), row.text);
        EXPECT_EQ(vuderu_heap_get_diagnostics(runtime_heap()).peak_request_size, row.block) << row.id;
        // Read while the string is still held, so the drop after freeing can be measured.
        const uint32_t used = vuderu_heap_get_diagnostics(runtime_heap()).allocated;
        vuderu_context free_ctx{};
        free_ctx.r4 = ctx.r2;
        vuderu_free_config_string(rdram, &free_ctx);
        EXPECT_LT(vuderu_heap_get_diagnostics(runtime_heap()).allocated, used) << row.id;
    }
    vuderu_context zero{};
    vuderu_free_config_string(rdram, &zero);  // nothing to free
}

TEST_F(ConfigExports, UnterminatedOrUnreachableStringsAreAbsent) {
    // The window's last bytes hold no zero.
    const uint32_t window_end = kRdramVramBase + kRdramWindowSize;
    // Compares with != because the end of the window may wrap to 0 in 32 bits, where < would end
    // the loop at once.
    for (uint32_t a = window_end - 16; a != window_end; ++a) store_u8(rdram, a, 'x');
    // Longer than 4 KiB.
    const uint32_t long_text = 0x80200000u;
    for (uint32_t i = 0; i < 5000; ++i) store_u8(rdram, long_text + i, 'y');
    // This string does end, so its length alone is the reason it is refused.
    store_u8(rdram, long_text + 5000, 0);

    std::string out;
    // Exactly 4096 characters before the zero is the longest string accepted.
    EXPECT_TRUE(read_mod_string(rdram, sign(put(std::string(4096, 'z'))), out));
    EXPECT_EQ(out.size(), 4096u);
    // In turn: no zero before the window ends, too long, null, and an address below the window.
    // Each export then answers as it does for a name that is not there.
    for (uint64_t address : {uint64_t{window_end - 16}, uint64_t{long_text}, uint64_t{0}, uint64_t{0x00001000}}) {
        EXPECT_FALSE(read_mod_string(rdram, sign(static_cast<uint32_t>(address)), out)) << std::hex << address;
        EXPECT_EQ(call(vuderu_get_config_u32, alpha, sign(static_cast<uint32_t>(address))).r2, 0u);
        EXPECT_EQ(call(vuderu_get_config_double, alpha, sign(static_cast<uint32_t>(address))).f0.d, 0.0);
        EXPECT_EQ(call(vuderu_get_config_string, alpha, sign(static_cast<uint32_t>(address))).r2, 0u);
        EXPECT_EQ(call(vuderu_is_dependency_met, alpha, sign(static_cast<uint32_t>(address))).r2, 1u);
        call(vuderu_change_save_file, alpha, sign(static_cast<uint32_t>(address)));
    }
    EXPECT_TRUE(g_save_changes.empty());
}

TEST_F(ConfigExports, SaveFilesInEachModsFolderAndRefusedNames) {
    call(vuderu_change_save_file, alpha, sign(put("slot")));
    call(vuderu_change_save_file, beta, sign(put("slot")));
    // Only "." and ".." themselves are refused; a longer name may begin with dots.
    call(vuderu_change_save_file, alpha, sign(put("..x")));
    EXPECT_EQ(g_save_changes, (std::vector<std::pair<std::string, std::string>>{
                                  {"alpha", "slot"}, {"beta", "slot"}, {"alpha", "..x"}}));
    g_save_changes.clear();
    // Empty, the two directory names, both kinds of path separator, and control characters
    // including DEL.
    for (const char* name : {"", ".", "..", "../../x", "a/b", "a\\b", "tab\tname", "del\x7f"}) {
        call(vuderu_change_save_file, alpha, sign(put(name)));
    }
    EXPECT_TRUE(g_save_changes.empty());
}

// A refused name is outside text: the log line escapes its C0 and C1 controls.
TEST_F(ConfigExports, ARefusedSaveNameReachesTheLogEscaped) {
    testing::internal::CaptureStderr();
    // The literal is split because a hex escape takes in every hex digit after it: "\x9b31" would
    // be one escape. \xc2\x9b is a C1 control in UTF-8, and \x9d is a bare byte that is not valid
    // UTF-8.
    call(vuderu_change_save_file, alpha, sign(put("a\x1b[2J\xc2\x9b" "31m\x9d" "0;t\x07")));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("A mod asked for the save file name \"a\\x1B[2J\\xC2\\x9B31m\\x9D0;t\\x07\", which is not a "
                       "plain file name; keeping the current one."),
              std::string::npos) << err;
    // None of the raw bytes may remain next to their escaped forms.
    for (const char* raw : {"\x1b", "\xc2\x9b", "\x9d", "\x07"}) EXPECT_EQ(err.find(raw), std::string::npos) << err;
    EXPECT_TRUE(g_save_changes.empty());
}

// A name is refused when it asks for it if the file system could not hold the
// save file or the files kept beside it (the longest, "<name>.bin.damaged-999.bak",
// 20 bytes more than the name): on a file system of 255-byte names, 235 bytes.
TEST_F(ConfigExports, ASaveNameTooLongForTheFileSystemIsRefused) {
    // The numbers below hold only for 255-byte names: 255 - 20 = 235.
    if (::pathconf(config.path().c_str(), _PC_NAME_MAX) != 255) GTEST_SKIP() << "names here are not 255 bytes";
    const std::string longest(235, 'n');
    // Every file the save writer makes beside it fits.
    for (const char* ending : {".bin", ".bin.temp", ".bin.bak.temp", ".bin.damaged-999.bak"}) {
        cvtest::write_file(config / (longest + ending), "x");
        EXPECT_TRUE(fs::exists(config / (longest + ending))) << ending;
    }
    call(vuderu_change_save_file, alpha, sign(put(longest)));
    testing::internal::CaptureStderr();
    // 236 is the first length refused. 4000 stays under the 4096-character limit for strings, so
    // it is the name check that refuses it.
    for (size_t n : {236u, 300u, 4000u}) call(vuderu_change_save_file, alpha, sign(put(std::string(n, 'n'))));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_save_changes, (std::vector<std::pair<std::string, std::string>>{{"alpha", longest}}));
    EXPECT_NE(err.find("(300 bytes), longer than the file system holds (at most 235 bytes here); keeping the current "
                       "one."),
              std::string::npos) << err;
}

// A short name is refused too when the whole path of the save (or of a file
// kept beside it) would be longer than the system takes: here the
// configuration folder lies deep.
TEST_F(ConfigExports, ASaveNameIsRefusedWhenItsWholePathIsTooLong) {
    // Each step adds 51 bytes, so the folder ends between PATH_MAX - 230 and PATH_MAX - 180: short
    // enough to create, too long to hold a save with a 200-byte name.
    fs::path deep = config.path();
    while (deep.native().size() < PATH_MAX - 230) deep /= std::string(50, 'd');
    fs::create_directories(deep);
    register_config_path(deep);
    testing::internal::CaptureStderr();
    // 200 bytes is below the 235 a single name may have, so only the length of the whole path can
    // refuse it.
    call(vuderu_change_save_file, alpha, sign(put(std::string(200, 'n'))));
    const std::string err = testing::internal::GetCapturedStderr();
    // Back to the usual folder before the last call, which shows that the mod can still change its
    // save file.
    register_config_path(config.path());
    EXPECT_TRUE(g_save_changes.empty());
    EXPECT_NE(err.find("(200 bytes), longer than the file system holds"), std::string::npos) << err;
    call(vuderu_change_save_file, alpha, sign(put("short")));
    EXPECT_EQ(g_save_changes, (std::vector<std::pair<std::string, std::string>>{{"alpha", "short"}}));
}

TEST_F(ConfigExports, VersionPathsAndDependencies) {
    // The third address is not next to the second, so each number must go through its own pointer.
    // The "-rc" suffix has no output.
    call(vuderu_get_mod_version, alpha, sign(0x80300000u), sign(0x80300004u), sign(0x80300010u));
    EXPECT_EQ(load_u32(rdram, 0x80300000u), 1u);
    EXPECT_EQ(load_u32(rdram, 0x80300004u), 2u);
    EXPECT_EQ(load_u32(rdram, 0x80300010u), 3u);
    call(vuderu_get_mod_version, alpha, 0, 0, 0);  // addresses outside the window are not written

    vuderu_context ctx{};
    vuderu_get_mod_folder_path(rdram, &ctx);
    EXPECT_EQ(read(static_cast<uint32_t>(ctx.r2)), fs::absolute(get_mods_directory()).string());
    vuderu_get_save_file_path(rdram, &ctx);
    EXPECT_EQ(read(static_cast<uint32_t>(ctx.r2)), "/saves/alpha/slot.bin");
    EXPECT_EQ(read(static_cast<uint32_t>(call(vuderu_get_mod_file_path, beta, 0).r2)),
              (config / "mods" / "beta.nrm").string());
    EXPECT_EQ(read(static_cast<uint32_t>(call(vuderu_get_mod_file_path, alpha, 0).r2)), "");  // from memory

    // 2 means declared but not loaded, since the fixture only opens mods; 1 means alpha does not
    // declare the name.
    EXPECT_EQ(call(vuderu_is_dependency_met, alpha, sign(put("beta"))).r2, 2u);  // declared, not loaded
    EXPECT_EQ(call(vuderu_is_dependency_met, alpha, sign(put("other"))).r2, 1u);
}

TEST_F(ConfigExports, RegisteredByName) {
    register_config_exports();
    // Functions that take the calling mod's index are looked up separately from those that do not,
    // so each kind is checked through its own lookup.
    EXPECT_EQ(overlays::find_base_export_with_mod_index("vuderu_get_config_u32"), &vuderu_get_config_u32);
    EXPECT_EQ(overlays::find_base_export_with_mod_index("vuderu_is_dependency_met"), &vuderu_is_dependency_met);
    EXPECT_EQ(overlays::find_base_export("vuderu_free_config_string"), &vuderu_free_config_string);
    EXPECT_EQ(overlays::find_base_export("vuderu_get_mod_folder_path"), &vuderu_get_mod_folder_path);
}
