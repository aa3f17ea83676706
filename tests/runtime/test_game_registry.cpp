// Game registration, the current game, the start of a game thread, and versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/fatal_exits.h"
#include "runtime/game_registry.h"
#include "runtime/game_thread_entry.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/status_register.h"
#include "runtime/version_number.h"
#include "tests/runtime/section_fixture.h"

using namespace vuderu;

namespace {

// Builds a complete record in which only the game id differs, so a test changes just the field it
// is about. The display name has to be filled, because register_game ends the process on an empty
// one. The entry point is the sign-extended 64-bit form of 0x80000400.
vuderu::GameRecord make_record(const std::string& id) {
    vuderu::GameRecord r;
    r.rom_hash = 0x0123456789ABCDEFull;
    r.internal_name = "CORVANTHELLIS USA";
    r.display_name = "Corvanthellis";
    r.game_id = id;
    r.mod_game_id = "cv";
    r.is_enabled = 1;
    r.entrypoint_address = 0xFFFFFFFF80000400ull;
    return r;
}

// What the entry routine and the start hook saw.
struct Seen {
    // Whole copies, not pointers: the hook changes the context after its copy is taken, so the two
    // show the state before and after that change.
    vuderu_context hook_ctx;
    vuderu_context entry_ctx;
    uint8_t* rdram = nullptr;
    int hook_calls = 0;
    int entry_calls = 0;
} seen;

void start_hook(uint8_t* rdram, vuderu_context* ctx) {
    seen.hook_ctx = *ctx;
    seen.rdram = rdram;
    ++seen.hook_calls;
    ctx->r16 = 0x5555;  // the entry routine sees what the hook left
}

void thread_entry(uint8_t*, vuderu_context* ctx) {
    seen.entry_ctx = *ctx;
    ++seen.entry_calls;
}

}  // namespace

// Registering a second record under a known id still answers true, yet the record is dropped. Only
// the display name differs between the two, so it tells which one was kept.
TEST(GameRegistry, FirstRecordOfAnIdStays) {
    GameRecord a = make_record("test.first");
    GameRecord b = make_record("test.first");
    b.display_name = "Other";
    EXPECT_TRUE(register_game(a));
    EXPECT_TRUE(register_game(b));
    auto found = find_game("test.first");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->display_name, "Corvanthellis");
    EXPECT_FALSE(find_game("test.unknown").has_value());
    auto mod_games = mod_registry_registered_games();
    EXPECT_NE(std::find(mod_games.begin(), mod_games.end(), "cv"), mod_games.end());
}

TEST(GameRegistryDeathTest, EmptyDisplayNameIsFatal) {
    GameRecord r = make_record("test.nameless");
    r.display_name.clear();
    EXPECT_EXIT(register_game(r), testing::ExitedWithCode(1), "^Game display name was not set.\n");
}

TEST(GameRegistryDeathTest, AFatalErrorGoesThroughTheInstalledReportThenExits) {
    GameRecord r = make_record("test.nameless");
    r.display_name.clear();
    // The report is installed inside the death test's statement, which runs in a child process, so
    // the other tests keep the report they had.
    EXPECT_EXIT(
        {
            set_fatal_error_report([](const char* message) { std::fprintf(stderr, "reported: %s\n", message); });
            register_game(r);
        },
        testing::ExitedWithCode(1),
        "^reported: Game display name was not set.\nExiting with exit status '1'. Function register_game, at file ");
}

TEST(GameRegistry, CurrentGameFollowsTheLastStart) {
    register_game(make_record("test.current"));
    // The current game is shared by the whole process. Without this call the throw expected next
    // would depend on which tests ran before.
    clear_current_game();
    EXPECT_THROW(running_game_id(), std::runtime_error);
    start_game("test.other", "");
    start_game("test.current", "mode.a");
    EXPECT_EQ(running_game_id(), "test.current");
    EXPECT_EQ(running_game_mode(), "mode.a");
    // This goes from the current id through its record: "test.current" leads to the record
    // registered above, whose mod_game_id is "cv".
    EXPECT_EQ(running_mod_game_id(), "cv");
    EXPECT_EQ(mod_registry_game_mode(), "mode.a");
    EXPECT_TRUE(is_game_started());
    EXPECT_EQ(wait_for_game_status(), GameStatus::Start);
    clear_current_game();
    EXPECT_THROW(running_mod_game_id(), std::runtime_error);
}

TEST(GameRegistry, UnregisteredCurrentGameHasNoRecord) {
    // Starting an id that has no record is accepted; the error comes when the record is asked for.
    start_game("test.never.registered", "");
    EXPECT_THROW(running_game_record(), std::runtime_error);
    clear_current_game();
}

TEST(GameThreadEntry, StartsOnAFreshContextAfterTheStartHook) {
    cvtest::SectionFixture sections;
    // The address is above the largest int32_t, so the cast gives its negative, sign-extended
    // form. It must name the same address as the run_game_thread_entry call below, or the entry
    // routine is not found.
    vuderu::overlays::add_runtime_function(static_cast<int32_t>(0x80001230), thread_entry);
    GameRecord r = make_record("test.threads");
    r.thread_create_callback = start_hook;
    register_game(r);
    start_game("test.threads", "");
    // The counts in seen outlive a test, so a repeated run in the same process would otherwise
    // start from the old ones.
    seen = {};

    uint8_t rdram_marker = 0;
    run_game_thread_entry(&rdram_marker, 0x80001230, 0xFFFFFFFF80400000ull, 0x1234);
    EXPECT_EQ(seen.hook_calls, 1);
    EXPECT_EQ(seen.entry_calls, 1);
    EXPECT_EQ(seen.rdram, &rdram_marker);

    vuderu_context expected;
    // The comparison below is over raw bytes, so padding has to be zero as well. It stops before
    // f_odd, a pointer into its own context that differs between two contexts.
    std::memset(&expected, 0, sizeof expected);
    expected.r29 = 0xFFFFFFFF80400000ull;
    expected.r4 = 0x1234;
    // Every register zero but sp and a0.
    EXPECT_EQ(std::memcmp(&seen.hook_ctx, &expected, offsetof(vuderu_context, f_odd)), 0);
    EXPECT_EQ(seen.hook_ctx.status, 0u);
    EXPECT_EQ(seen.hook_ctx.mips3_float_mode, 0);
    // Proves both the order and the sharing: the hook wrote r16 after its own copy was taken, and
    // the entry routine finds that value.
    EXPECT_EQ(seen.entry_ctx.r16, 0x5555u);
    EXPECT_EQ(seen.entry_ctx.r29, 0xFFFFFFFF80400000ull);
    clear_current_game();
}

TEST(GameThreadEntry, OddFloatsStartInTheUpperHalfOfF0) {
    cvtest::SectionFixture sections;
    // Static, so that the lambda needs no capture and still converts to a plain function pointer.
    static uintptr_t f_odd_offset = 0;
    vuderu::overlays::add_runtime_function(
        static_cast<int32_t>(0x80001240), [](uint8_t*, vuderu_context* ctx) {
            // Keeps the distance and not the pointer, which is of no use once the context is gone.
            f_odd_offset = reinterpret_cast<uintptr_t>(ctx->f_odd) - reinterpret_cast<uintptr_t>(ctx);
        });
    register_game(make_record("test.floats"));  // no start hook
    start_game("test.floats", "");
    // A null memory pointer will do here: no start hook is set and the entry lambda ignores it.
    run_game_thread_entry(nullptr, 0x80001240, 0, 0);
    // 260 is 256 + 4: f0 begins at byte 256, and its upper half lies 4 bytes further on a
    // little-endian host.
    EXPECT_EQ(f_odd_offset, 260u);
    clear_current_game();
}

TEST(GameThreadEntry, WithoutACurrentGameItThrows) {
    clear_current_game();
    EXPECT_THROW(run_game_thread_entry(nullptr, 0x80001230, 0, 0), std::runtime_error);
}

TEST(VersionNumber, ParsesThreeNumbersAndASuffix) {
    struct Case {
        const char* text;
        VersionNumber expected;
    };
    // The suffix is stored with its leading "-" or "+", so the text comes back unchanged from
    // to_string. 65535 is the largest number accepted; 65536 is refused in the next test.
    const Case good[] = {
        {"1.2.3", {1, 2, 3, ""}},
        {"1.2.3-beta", {1, 2, 3, "-beta"}},
        {"1.2.3+7", {1, 2, 3, "+7"}},
        {"0.0.65535", {0, 0, 65535, ""}},
        {"10.20.30-rc.1", {10, 20, 30, "-rc.1"}},
    };
    for (const Case& c : good) {
        VersionNumber v;
        EXPECT_TRUE(VersionNumber::parse(c.text, v)) << c.text;
        EXPECT_EQ(v, c.expected) << c.text;
        EXPECT_EQ(v.to_string(), c.text);
    }
}

TEST(VersionNumber, RefusesMalformedTextsAndKeepsTheOutput) {
    // Among these are a missing or empty number, a sign where a digit belongs, a suffix without
    // "-" or "+", numbers past 16 bits, and spaces, which are not trimmed at either end.
    const char* bad[] = {"1.2", "1..3", "1.2.x", "1.2.3beta", "70000.0.0", "1.2.", "",
                         ".1.2", "1.2.-1", "a.2.3", "1.65536.0", "1.2.3 ", " 1.2.3"};
    for (const char* text : bad) {
        // Starts from values no text here holds, so a parse that stored numbers before meeting the
        // mistake would show: "1.2.x" has two good ones first.
        VersionNumber v{9, 9, 9, "-keep"};
        EXPECT_FALSE(VersionNumber::parse(text, v)) << text;
        EXPECT_EQ(v, (VersionNumber{9, 9, 9, "-keep"})) << text;
    }
}
