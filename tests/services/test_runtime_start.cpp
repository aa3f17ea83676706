// The runtime from start to shutdown with a tiny game of its own: the game's
// entry makes an idle thread and a main thread, which waits for retraces,
// reads ROM bytes by PI DMA, writes save memory and asks to exit. Also the
// runtime's own command line and the start that cannot reserve RDRAM.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/sdk/sdk_replacement_rows.h"
#include "os/message_queue.h"
#include "os/runtime_state.h"
#include "runtime/config_path.h"
#include "runtime/dump_import.h"
#include "runtime/game_registry.h"
#include "runtime/overlays.h"
#include "runtime/rdram.h"
#include "services/runtime_arguments.h"
#include "services/runtime_start.h"
#include "services/save_data.h"
#include "services/sdk_args.h"
#include "services/sdk_replacements.h"
#include "tests/os/fresh_os_system.h"
#include "tests/os/recording_renderer.h"
#include "tests/runtime/mods/mod_test_registry.h"
#include "tests/support/lookup_call.h"
#include "tests/support/rom_image.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

using namespace vuderu;
namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

// The game's memory map.
constexpr uint32_t kEntry = 0x80000400u;
constexpr uint32_t kIdleEntry = 0x80000500u;
constexpr uint32_t kMainEntry = 0x80000600u;
constexpr uint32_t kQuitRoutine = 0x80000700u;
constexpr uint32_t kIdleThread = 0x80200000u;
constexpr uint32_t kMainThread = 0x80200100u;
constexpr uint32_t kViQueue = 0x80210000u;
constexpr uint32_t kPiQueue = 0x80210100u;
constexpr uint32_t kParkQueue = 0x80210200u;
constexpr uint32_t kMesg = 0x80210300u;
constexpr uint32_t kSramHandle = 0x80210400u;
constexpr uint32_t kViMode = 0x80210500u;
constexpr uint32_t kRomBuffer = 0x80220000u;
constexpr uint32_t kSaveBuffer = 0x80221000u;
constexpr uint32_t kDest = 0x80222000u;
constexpr uint32_t kBootStack = 0x80280000u;
constexpr uint32_t kIdleStack = 0x80290000u;
constexpr uint32_t kMainStack = 0x802A0000u;
constexpr uint32_t kRomOffset = 0x2000u;
constexpr uint32_t kViMessage = 0x77u;

const char kSaveBytes[] = "corvanthellis!!";  // 16 bytes with the terminator

struct GameLog {
    std::mutex mutex;
    std::vector<std::string> events;
    void add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
};
GameLog g_game;
std::vector<uint8_t> g_dump;

using cvtest::call;

void create_thread(uint8_t* rdram, vuderu_context* ctx, uint32_t thread, int32_t id, uint32_t entry,
                   uint32_t stack, int32_t priority) {
    store_u32(rdram, static_cast<uint32_t>(ctx->r29) + 0x10, stack);
    store_u32(rdram, static_cast<uint32_t>(ctx->r29) + 0x14, static_cast<uint32_t>(priority));
    call(rdram, ctx, game::sdk::osCreateThread, thread, static_cast<uint32_t>(id), entry, 0);
}

// The context the boot entry was given, as it was given, and where it lay.
vuderu_context g_entry_context;
const vuderu_context* g_entry_context_at = nullptr;

// Boot: on the Game Start Thread.
void game_entry(uint8_t* rdram, vuderu_context* ctx) {
    std::memcpy(&g_entry_context, ctx, sizeof g_entry_context);
    g_entry_context_at = ctx;
    ctx->r29 = sdk::sign_extend(kBootStack);
    g_game.add("entry");
    create_thread(rdram, ctx, kIdleThread, 1, kIdleEntry, kIdleStack, 0);
    call(rdram, ctx, game::sdk::osStartThread, kIdleThread);
}

void idle_entry(uint8_t* rdram, vuderu_context* ctx) {
    create_thread(rdram, ctx, kMainThread, 3, kMainEntry, kMainStack, 10);
    call(rdram, ctx, game::sdk::osStartThread, kMainThread);
    g_game.add("idle");
    n64os::pause_self(rdram);
}

void main_entry(uint8_t* rdram, vuderu_context* ctx) {
    g_game.add("main");
    call(rdram, ctx, game::sdk::osCreateMesgQueue, kViQueue, kViQueue + 0x20, 8);
    call(rdram, ctx, game::sdk::osCreateMesgQueue, kPiQueue, kPiQueue + 0x20, 8);
    call(rdram, ctx, game::sdk::osCreateMesgQueue, kParkQueue, kParkQueue + 0x20, 1);
    store_u32(rdram, kViMode + 0x08, 320);                   // width
    call(rdram, ctx, game::sdk::osViSetMode, kViMode);
    call(rdram, ctx, game::sdk::osViSetEvent, kViQueue, kViMessage, 1);
    int vi = 0;
    for (int i = 0; i < 3; ++i) {
        call(rdram, ctx, game::sdk::osRecvMesg, kViQueue, kDest, 1);  // blocking
        if (load_u32(rdram, kDest) == kViMessage) ++vi;
    }
    g_game.add("vi " + std::to_string(vi));

    // ROM bytes through the cartridge handle.
    call(rdram, ctx, game::sdk::osCartRomInit);
    const uint32_t cart = static_cast<uint32_t>(ctx->r2);
    store_u32(rdram, kMesg + 0x04, kPiQueue);
    store_u32(rdram, kMesg + 0x08, kRomBuffer);
    store_u32(rdram, kMesg + 0x0C, kRomOffset);
    store_u32(rdram, kMesg + 0x10, 16);
    call(rdram, ctx, game::sdk::osEPiStartDma, cart, kMesg, 0);  // read
    call(rdram, ctx, game::sdk::osRecvMesg, kPiQueue, 0, 1);
    bool same = true;
    for (uint32_t i = 0; i < 16; ++i) same = same && load_u8(rdram, kRomBuffer + i) == g_dump[kRomOffset + i];
    g_game.add(same ? "rom ok" : "rom wrong");

    // Save memory through an SRAM handle (domain 2 at 0xA8000000).
    store_u32(rdram, kSramHandle + 0x0C, 0xA8000000u);
    for (uint32_t i = 0; i < 16; ++i) store_u8(rdram, kSaveBuffer + i, static_cast<uint8_t>(kSaveBytes[i]));
    store_u32(rdram, kMesg + 0x08, kSaveBuffer);
    store_u32(rdram, kMesg + 0x0C, 0x100);
    call(rdram, ctx, game::sdk::osEPiStartDma, kSramHandle, kMesg, 1);  // write
    call(rdram, ctx, game::sdk::osRecvMesg, kPiQueue, 0, 1);
    g_game.add("saved");

    call(rdram, ctx, kQuitRoutine);
    call(rdram, ctx, game::sdk::osRecvMesg, kParkQueue, 0, 1);  // unwound once the runtime stops
    g_game.add("not unwound");
}

void quit_routine(uint8_t*, vuderu_context*) {
    g_game.add("quit");
    quit();
}

void game_on_init(uint8_t*, vuderu_context*) {
    game::sdk::register_runtime_replacements();
    overlays::add_runtime_function(static_cast<int32_t>(kEntry), game_entry);
    overlays::add_runtime_function(static_cast<int32_t>(kIdleEntry), idle_entry);
    overlays::add_runtime_function(static_cast<int32_t>(kMainEntry), main_entry);
    overlays::add_runtime_function(static_cast<int32_t>(kQuitRoutine), quit_routine);
}

std::unique_ptr<n64os::renderer::RendererContext> make_renderer(uint8_t*, n64os::WindowHandle, bool) {
    return std::make_unique<cvtest::RecordingRenderer>();
}

std::atomic<int> g_window_updates{0};
void update_window(void*) { ++g_window_updates; }

std::vector<std::string> g_boxes;
void message_box(const char* text) { g_boxes.emplace_back(text); }

size_t host_thread_count() {
    // A sanitizer starts a helper thread of its own with the first thread a
    // process makes: make one first, so the helper is counted before and after.
    static const bool warmed = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmed;
    size_t n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

// The host thread count once threads that were told to end have gone: a thread
// that returned may still be listed for a while on a loaded machine (the wait
// ends as soon as the count is right; only a thread that stays reaches the bound).
size_t settled_thread_count(size_t expected) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    size_t n = host_thread_count();
    while (n != expected && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        n = host_thread_count();
    }
    return n;
}

class RuntimeStart : public testing::Test {
protected:
    cvtest::TempDir config;
    cvtest::TempDir files;
    cvtest::FreshOsSystem fresh_os;

    void SetUp() override {
        // Every test begins as in a fresh process (a test may follow another's
        // start in the same one): no exit asked, no game chosen, no mods loaded,
        // and the tiny game's records empty.
        clear_current_game();
        set_game_status(GameStatus::None);
        {
            std::lock_guard lock(g_game.mutex);
            g_game.events.clear();
        }
        g_window_updates = 0;
        g_boxes.clear();
        {
            std::lock_guard lock(mods::mod_registry_mutex());
            mods::mod_registry().unload_mods();
        }
        register_config_path(config.path());
        cvtest::RomHeaderFields fields;
        g_dump = cvtest::make_rom_header(fields);
        g_dump.resize(0x200000);
        for (size_t i = 0x40; i < g_dump.size(); ++i) g_dump[i] = static_cast<uint8_t>(i * 29 + (i >> 9));

        GameRecord game;
        game.rom_hash = hash_dump(g_dump.data(), g_dump.size());
        game.internal_name = "CORVANTHELLIS";
        game.display_name = "Runtime test game";
        game.game_id = "runtime.test";
        game.mod_game_id = "rt";
        game.save_type = SaveType::Sram;
        game.entrypoint_address = sdk::sign_extend(kEntry);
        game.entrypoint = game_entry;
        game.on_init_callback = game_on_init;
        register_game(game);
    }

    void import_dump() {
        cvtest::write_file(files / "dump.z64", std::string(g_dump.begin(), g_dump.end()));
        ASSERT_EQ(import_rom(files / "dump.z64", "runtime.test"), RomImportResult::Imported);
    }

    // A mod folder "codemod" whose symbol file is not one: its code cannot load.
    void write_broken_code_mod() {
        fs::create_directories(config / "mods" / "codemod");
        cvtest::write_file(config / "mods" / "codemod" / "mod.json",
                           "{\"game_id\": \"rt\", \"id\": \"codemod\", \"display_name\": \"Code Mod\", \"version\": "
                           "\"1.0.0\", \"authors\": [\"x\"], \"minimum_vuderu_version\": \"0.1.0\"}");
        cvtest::write_file(config / "mods" / "codemod" / "mod_syms.bin", "code");
    }

    StartRecord record(std::vector<char*>& args) {
        StartRecord r;
        r.argc = static_cast<int>(args.size());
        r.argv = args.data();
        r.project_version = VersionNumber{1, 2, 3, ""};
        r.renderer.create_render_context = make_renderer;
        r.gfx.update_gfx = update_window;
        r.error.message_box = message_box;
        return r;
    }
};

}  // namespace

TEST_F(RuntimeStart, TinyGameRunsAndTheRuntimeShutsDownCleanly) {
    import_dump();
    const size_t threads_before = host_thread_count();
    std::string a0 = "cv", a1 = (files / "dump.z64").string(), a2 = "--game", a3 = "rt";
    std::vector<char*> args = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    args.pop_back();
    StartRecord r = record(args);

    EXPECT_EQ(start(r), 0);

    EXPECT_EQ(g_game.events, (std::vector<std::string>{"entry", "main", "idle", "vi 3", "rom ok", "saved", "quit"}));
    // The game is entered with every register clear (r0-r31, f0-f31, the two
    // unused words), in the FR = 0 float mode: odd float registers are the upper
    // halves of even ones (byte 260, the upper half of f0), Status 0.
    ASSERT_NE(g_entry_context_at, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&g_entry_context);
    for (size_t at = 0; at < offsetof(vuderu_context, f_odd); ++at) ASSERT_EQ(bytes[at], 0) << "byte " << at;
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(g_entry_context.f_odd),
              reinterpret_cast<const uint8_t*>(g_entry_context_at) + 260);
    EXPECT_EQ(g_entry_context.status, 0u);
    EXPECT_EQ(g_entry_context.mips3_float_mode, 0);
    EXPECT_GT(g_window_updates.load(), 0);
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    EXPECT_EQ(settled_thread_count(threads_before), threads_before) << "a thread of the runtime was left running";
    EXPECT_TRUE(fs::is_directory(config / "mods"));
    EXPECT_TRUE(fs::is_directory(config / "mod_config"));
    EXPECT_EQ(get_project_version().to_string(), "1.2.3");

    const std::string save = cvtest::read_file(config / "saves" / "runtime.test.bin");
    ASSERT_EQ(save.size(), 32768u);
    EXPECT_EQ(save.substr(0x100, 16), std::string(kSaveBytes, 16));
    EXPECT_EQ(save.substr(0, 0x100), std::string(0x100, '\0'));
}

TEST_F(RuntimeStart, QuitWithoutAGameEndsTheStartThreadUntouched) {
    std::vector<char*> args;
    StartRecord r = record(args);
    // The window loop asks to quit, as the launcher's quit does.
    r.gfx.update_gfx = [](void*) {
        if (++g_window_updates == 3) quit();
    };
    const size_t threads_before = host_thread_count();
    EXPECT_EQ(start(r), 0);
    EXPECT_EQ(game_status(), GameStatus::Quit);
    EXPECT_TRUE(g_game.events.empty());
    EXPECT_FALSE(fs::exists(config / "saves"));
    EXPECT_EQ(settled_thread_count(threads_before), threads_before);
}

TEST_F(RuntimeStart, FailedReservationEndsWithAFailureStatus) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#endif
    std::vector<char*> args;
    StartRecord r = record(args);
    const cvtest::ChildResult child = cvtest::run_in_child([&] {
        rlimit limit{1ull << 31, 1ull << 31};  // 2 GiB of address space: no room for the 4 GiB window
        setrlimit(RLIMIT_AS, &limit);
        return start(r);
    });
    ASSERT_TRUE(child.exited);
    EXPECT_EQ(child.status, 1);
    EXPECT_THAT(child.err, HasSubstr("Failed to allocate memory!\n"));
}

TEST_F(RuntimeStart, InitGamePreparesRdram) {
    import_dump();
    ASSERT_TRUE(open_stored_dump("runtime.test"));
    std::vector<uint8_t> ram(0x1000000);
    vuderu_context ctx{};
    init_game(ram.data(), &ctx, kEntry);
    for (uint32_t i = 0; i < 64; ++i) ASSERT_EQ(load_u8(ram.data(), kEntry + i), g_dump[0x1000 + i]);
    EXPECT_EQ(load_u8(ram.data(), kEntry + 0xFFFFF), g_dump[0x1000 + 0xFFFFF]);
    EXPECT_EQ(load_u32(ram.data(), 0x80000300u), 1u);
    EXPECT_EQ(load_u32(ram.data(), 0x80000308u), 0xB0000000u);
    EXPECT_EQ(load_u32(ram.data(), 0x8000030Cu), 0u);
    EXPECT_EQ(load_u32(ram.data(), 0x80000318u), 0x800000u);
    EXPECT_EQ(ctx.mips3_float_mode, 0);
    EXPECT_NE(ctx.f_odd, nullptr);
}

namespace {

std::string run_arguments(std::vector<std::string> args) {
    args.insert(args.begin(), "cv");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    CaptureStderr();
    handle_runtime_arguments(static_cast<int>(argv.size()), argv.data());
    return GetCapturedStderr();
}

}  // namespace

TEST_F(RuntimeStart, CommandLineSelectsGamesAndNamesWhatIsMissing) {
    verify_stored_dumps();  // no stored dump yet
    std::string err = run_arguments({"dump.z64", "--game", "rt"});
    EXPECT_THAT(err, HasSubstr("Game \"rt\" does not have a valid ROM. Please select a ROM on the launcher first.\n"));
    EXPECT_THAT(err, HasSubstr("Game \"rt\" is not available. Possible options are:\n"));
    EXPECT_THAT(err, HasSubstr("\"rt\" (Runtime test game) (No ROM)\n"));
    EXPECT_EQ(game_status(), GameStatus::None);

    err = run_arguments({"dump.z64", "--game", "nothing"});
    EXPECT_THAT(err, HasSubstr("Game \"nothing\" is not available. Possible options are:\n"));

    err = run_arguments({"dump.z64", "--game-mode"});
    EXPECT_EQ(err, "No argument was specified for the game mode. The game must be specified first to show the "
                   "options.\n");
    err = run_arguments({"dump.z64", "--game"});
    EXPECT_THAT(err, HasSubstr("No argument was specified for the game. Possible options are:\n"));

    import_dump();
    verify_stored_dumps();
    err = run_arguments({"dump.z64", "--game", "rt", "--game-mode", "party"});
    EXPECT_THAT(err, HasSubstr("Game mode \"party\" is not available. Possible options are:\n"));
    EXPECT_EQ(game_status(), GameStatus::None);
    err = run_arguments({"dump.z64", "--game", "rt", "--game-mode"});
    EXPECT_THAT(err, HasSubstr("No argument was specified for the game mode. Possible options are:\n"));
    EXPECT_EQ(game_status(), GameStatus::None);

    err = run_arguments({"dump.z64", "--game", "rt"});
    EXPECT_EQ(err, "");
    EXPECT_EQ(game_status(), GameStatus::Start);
    EXPECT_EQ(running_game_id(), "runtime.test");
}

TEST_F(RuntimeStart, GameModesOfModsEnabledAsDependenciesAreOffered) {
    set_game_status(GameStatus::None);
    import_dump();
    verify_stored_dumps();
    {
        std::lock_guard lock(mods::mod_registry_mutex());
        mods::ModRegistry& r = mods::mod_registry();
        r.clear_opened_mods();
        cvtest::ModSpec host{"host"}, party{"party"}, solo{"solo"};
        host.games = party.games = solo.games = {"rt"};
        host.requires_ids = {"party"};
        party.custom_gamemode = solo.custom_gamemode = true;
        for (const cvtest::ModSpec& mod : {host, party, solo}) cvtest::add_mod(r, mod);
        r.enable_mod("host", true, false);
    }
    std::string err = run_arguments({"dump.z64", "--game", "rt", "--game-mode"});
    EXPECT_THAT(err, HasSubstr("\"party\" (Mod party)\n"));
    EXPECT_THAT(err, HasSubstr("\"solo\" (Mod solo) (Disabled)\n"));
    err = run_arguments({"dump.z64", "--game", "rt", "--game-mode", "solo"});
    EXPECT_THAT(err, HasSubstr("Game mode \"solo\" is disabled. Please enable it on the mods menu first.\n"));
    EXPECT_EQ(game_status(), GameStatus::None);
    err = run_arguments({"dump.z64", "--game", "rt", "--game-mode", "party"});
    EXPECT_EQ(err, "");
    EXPECT_EQ(game_status(), GameStatus::Start);
    EXPECT_EQ(running_game_mode(), "party");
    EXPECT_EQ(mods::get_latest_game_mode(), "party");
    std::lock_guard lock(mods::mod_registry_mutex());
    mods::mod_registry().clear_opened_mods();
}

// The game-mode listing and the argument echoes show outside text escaped
// (ESC, BEL, a CSI, a C1 control and a backslash), never raw.
TEST_F(RuntimeStart, TheGameModeListingShowsOutsideTextEscaped) {
    set_game_status(GameStatus::None);
    import_dump();
    verify_stored_dumps();
    const std::string hostile = "m\x1b[2J\x07\xc2\x9b\\d";
    const std::string shown = "m\\x1B[2J\\x07\\xC2\\x9B\\x5Cd";
    {
        std::lock_guard lock(mods::mod_registry_mutex());
        mods::ModRegistry& r = mods::mod_registry();
        r.clear_opened_mods();
        cvtest::ModSpec mode{hostile};
        mode.games = {"rt"};
        mode.custom_gamemode = true;
        cvtest::add_mod(r, mode);
    }
    std::string err = run_arguments({"dump.z64", "--game", "rt", "--game-mode"});
    EXPECT_THAT(err, HasSubstr("\"" + shown + "\" (Mod " + shown + ") (Disabled)\n"));
    err += run_arguments({"dump.z64", "--game", "rt", "--game-mode", hostile});
    EXPECT_THAT(err, HasSubstr("Game mode \"" + shown + "\" is disabled."));
    err += run_arguments({"dump.z64", "--game", "rt", "--game-mode", "x" + hostile});
    EXPECT_THAT(err, HasSubstr("Game mode \"x" + shown + "\" is not available."));
    err += run_arguments({"dump.z64", "--game", hostile});
    EXPECT_THAT(err, HasSubstr("Game \"" + shown + "\" is not available."));
    for (const char raw : {'\x1b', '\x07'}) EXPECT_EQ(err.find(raw), std::string::npos) << err;
    EXPECT_EQ(err.find("\xc2\x9b"), std::string::npos) << err;
    std::lock_guard lock(mods::mod_registry_mutex());
    mods::mod_registry().clear_opened_mods();
}

namespace {
void quit_on_message(const char* text) {
    g_boxes.emplace_back(text);
    quit();
}
}  // namespace

TEST_F(RuntimeStart, MissingStoredDumpIsReportedAndNothingIsEntered) {
    std::vector<char*> args;
    StartRecord r = record(args);
    r.error.message_box = quit_on_message;
    start_game("runtime.test", "");  // before start, as a dump given on the command line does
    const size_t threads_before = host_thread_count();
    EXPECT_EQ(start(r), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], "Error opening stored ROM! Please restart this program.");
    EXPECT_TRUE(g_game.events.empty());
    EXPECT_EQ(settled_thread_count(threads_before), threads_before);
}

TEST_F(RuntimeStart, ModLoadingErrorsAreListedAndTheGameWaitsForAnotherStart) {
    import_dump();
    write_broken_code_mod();
    std::vector<char*> args;
    StartRecord r = record(args);
    r.error.message_box = quit_on_message;
    start_game("runtime.test", "");
    EXPECT_EQ(start(r), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0],
              "Error loading mods:\n\nCode Mod: Failed to load mod code (Mod has a symbol file but no binary file)\n");
    EXPECT_TRUE(g_game.events.empty());
    EXPECT_NE(game_status(), GameStatus::Start);
}

// The list follows the mod order of "mods.json" (the order the mods page
// shows), not the order the folder's entries were opened in: six mods, so
// that an order met by chance is unlikely.
TEST_F(RuntimeStart, ModLoadingErrorsAreListedInTheModOrder) {
    import_dump();
    const std::vector<std::string> order = {"mod_e", "mod_b", "mod_f", "mod_a", "mod_d", "mod_c"};
    for (const std::string& id : order) {
        fs::create_directories(config / "mods" / id);
        cvtest::write_file(config / "mods" / id / "mod.json",
                           "{\"game_id\": \"rt\", \"id\": \"" + id + "\", \"display_name\": \"Name " + id +
                               "\", \"version\": \"1.0.0\", \"authors\": [\"x\"], \"minimum_vuderu_version\": "
                               "\"0.1.0\"}");
        cvtest::write_file(config / "mods" / id / "mod_syms.bin", "code");
    }
    std::string listed;
    for (size_t i = 0; i < order.size(); ++i) listed += (i ? ", \"" : "\"") + order[i] + "\"";
    cvtest::write_file(config / "mods.json", "{\"enabled_mods\": [" + listed + "], \"mod_order\": [" + listed + "]}");
    std::string expected = "Error loading mods:\n\n";
    for (const std::string& id : order)
        expected += "Name " + id + ": Failed to load mod code (Mod has a symbol file but no binary file)\n";
    std::vector<char*> args;
    StartRecord r = record(args);
    r.error.message_box = quit_on_message;
    start_game("runtime.test", "");
    EXPECT_EQ(start(r), 0);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], expected);
}

namespace {

std::atomic<int> g_quit_hooks{0};

// A box that is up when the quit comes, and stays up until the shutdown is under
// way: the main loop has ended and the renderer has been told to stop. Only
// then does the player's box close.
void quit_and_hold_until_shutdown(const char* text) {
    g_boxes.emplace_back(text);
    quit();
    const cvtest::RecordingRenderer::Record seen =
        cvtest::RecordingRenderer::wait_until([](const cvtest::RecordingRenderer::Record& r) { return r.stopped; });
    EXPECT_TRUE(seen.stopped) << "the shutdown did not begin while the box was up";
}

// start(), or the test run ends here when it does not return within `seconds`:
// a start that never ends is the fault these tests look for.
int start_within(const StartRecord& r, int seconds) {
    std::atomic<bool> returned{false};
    std::thread watchdog([&] {
        for (int i = 0; i < seconds * 10 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!returned) {
            std::fprintf(stderr, "start() has not returned after %d s: the shutdown waits for ever\n", seconds);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
    const int status = start(r);
    returned = true;
    watchdog.join();
    return status;
}

}  // namespace

// A quit asked for while the box of a refused start is up (the stored dump
// cannot be opened; a mod cannot be loaded) ends the runtime as any quit does,
// even when the box stays up until the main loop has ended: start() returns 0,
// the Game Start Thread has ended, nothing of the game was entered and the quit
// hook was called once.
struct RefusedStart {
    const char* what;
    bool stored_dump;  // the dump is stored (else it is missing)
    bool broken_mod;   // a mod that cannot be loaded is in the mods folder
    const char* box;
};

class RuntimeStartRefused : public RuntimeStart, public testing::WithParamInterface<RefusedStart> {};

TEST_P(RuntimeStartRefused, AQuitWhileItsBoxIsUpEndsTheRuntime) {
    const RefusedStart& c = GetParam();
    cvtest::RecordingRenderer::reset();
    if (c.stored_dump) import_dump();
    if (c.broken_mod) write_broken_code_mod();
    std::vector<char*> args;
    StartRecord r = record(args);
    r.error.message_box = quit_and_hold_until_shutdown;
    g_quit_hooks = 0;
    set_quit_hook([] { ++g_quit_hooks; });
    start_game("runtime.test", "");
    const size_t threads_before = host_thread_count();
    EXPECT_EQ(start_within(r, 30), 0);
    set_quit_hook(nullptr);
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0], c.box);
    EXPECT_TRUE(g_game.events.empty());
    EXPECT_EQ(game_status(), GameStatus::Quit);
    EXPECT_EQ(g_quit_hooks.load(), 1);
    EXPECT_EQ(settled_thread_count(threads_before), threads_before) << "a thread of the runtime was left running";
    std::lock_guard lock(mods::mod_registry_mutex());
    mods::mod_registry().clear_opened_mods();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RuntimeStartRefused,
    testing::Values(RefusedStart{"StoredDumpMissing", false, false, "Error opening stored ROM! Please restart this program."},
                    RefusedStart{"ModNotLoaded", true, true,
                                 "Error loading mods:\n\nCode Mod: Failed to load mod code (Mod has a symbol file but "
                                 "no binary file)\n"}),
    [](const testing::TestParamInfo<RefusedStart>& info) { return std::string(info.param.what); });
