// The port's callback sets and hooks, in the process: window sizing, present
// modes, the input callbacks and where SDL's events are pumped, the renderer
// wrapper, the display-list census, the automatic start, the test switches,
// the texture-pack list and which event messages wait for room in a full queue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <thread>

#include "frontend/renderer/texture_packs.h"
#include "port/audio_callbacks.h"
#include "port/census_context.h"
#include "port/frontend_hooks.h"
#include "port/frontend_setup.h"
#include "port/hud/dl_census.h"
#include "port/hud_inspector.h"
#include "port/port_callbacks.h"
#include "port/run_game.h"
#include "port/texture_packs.h"
#include "renderer/app/application_paths.h"
#include "runtime/mods/mod_registry.h"
#include "runtime/rdram.h"
#include "tests/input/fresh_input_system.h"
#include "tests/os/os_session.h"
#include "tests/os/recording_renderer.h"
#include "tests/port/fresh_port_system.h"
#include "tests/support/rdram_fixture.h"

namespace {

// Returns an optional so that a row can pass std::nullopt in the same place for a display whose
// bounds are unknown.
std::optional<SDL_Rect> rect(int w, int h) { return SDL_Rect{0, 0, w, h}; }

}  // namespace

// Without a usable size switch or full screen, the window is the largest whole multiple of 320x240
// that fits the usable area. For 1366x728 the width allows 4 and the height 3, so the plan is 3x,
// 960x720.
TEST(PortCallbacks, WindowSizeComesFromTheSwitchTheModeOrTheDisplay) {
    struct Case {
        const char* size;
        bool fullscreen;
        // The two areas serve different cases: full screen takes the display's whole size, while
        // the upscale is worked out from the usable part. In the 160x119 row the whole 1920x1080
        // display would allow 4x, but its usable 1366x728 gives 3x.
        std::optional<SDL_Rect> display, usable;
        int w, h;
        bool full;
        std::string message;
    };
    // The first row also shows that an accepted size switch beats the full screen request. The
    // last row falls back to 1280x960 in a window, with an empty message, because there are no
    // bounds to measure.
    const Case cases[] = {
        {"640x480", true, rect(1920, 1080), rect(1920, 1040), 640, 480, false, "window 640x480 (CV_WINDOW_SIZE)"},
        // Too small for the switch: the display decides.
        {"100x100", false, rect(1920, 1080), rect(1920, 1040), 1280, 960, false,
         "window 1280x960 (4x upscale; display has 1920x1040 usable)"},
        {"160x119", false, rect(1920, 1080), rect(1366, 728), 960, 720, false,
         "window 960x720 (3x upscale; display has 1366x728 usable)"},
        {"wide", false, rect(800, 450), rect(800, 450), 320, 240, false,
         "window 320x240 (1x upscale; display has 800x450 usable)"},
        {nullptr, false, rect(1024, 700), rect(1024, 700), 640, 480, false,
         "window 640x480 (2x upscale; display has 1024x700 usable)"},
        {nullptr, true, rect(2560, 1440), rect(2560, 1400), 2560, 1440, true,
         "window 2560x1440 fullscreen (the display's own size)"},
        // Full screen without the display's bounds, and no usable bounds either.
        {nullptr, true, std::nullopt, std::nullopt, 1280, 960, false, ""},
    };
    for (const Case& c : cases) {
        const cv::WindowPlan plan = cv::plan_window(c.size, c.fullscreen, c.display, c.usable);
        EXPECT_EQ(plan.width, c.w) << c.message;
        EXPECT_EQ(plan.height, c.h) << c.message;
        EXPECT_EQ(plan.fullscreen, c.full) << c.message;
        EXPECT_EQ(plan.message, c.message);
    }
}

TEST(PortCallbacks, PresentModeNames) {
    EXPECT_EQ(cv::present_mode_from_text(nullptr), 2);
    EXPECT_EQ(cv::present_mode_from_text("early"), 2);
    EXPECT_EQ(cv::present_mode_from_text("skip"), 1);
    EXPECT_EQ(cv::present_mode_from_text("console"), 0);
    testing::internal::CaptureStderr();
    // Names are matched by exact case, so "Skip" is not "skip" (1). It falls back to early (2),
    // the same result as no value at all, but with a line on stderr that names the rejected text.
    EXPECT_EQ(cv::present_mode_from_text("Skip"), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[cv] CV_PRESENT_MODE=Skip not recognised (console, skip, early); using early\n");
}

TEST(PortCallbacks, ControllersAnswerAsTheAssignmentSays) {
    // Created before the callbacks are used, so that the answers below come from a new input
    // system and not from assignments made in another test.
    cvtest::FreshInputSystem fresh_input;
    const n64os::InputCallbacks set = cv::port_input_callbacks();
    ASSERT_NE(set.get_input, nullptr);
    ASSERT_NE(set.poll_input, nullptr);
    ASSERT_NE(set.set_rumble, nullptr);
    uint16_t buttons = 1;
    float x = 1.0f;
    float y = 1.0f;
    EXPECT_FALSE(set.get_input(2, &buttons, &x, &y));
    EXPECT_FALSE(set.get_input(1, &buttons, &x, &y)) << "no second player, no script";
    ASSERT_NE(set.get_connected_device_info, nullptr);
    // Device info is asked for separately from input: player index 0 reports a device here, while
    // 1 and 2 report 0, matching the refusals of get_input above.
    EXPECT_EQ(set.get_connected_device_info(0), 0x0000000200000001ull);
    EXPECT_EQ(set.get_connected_device_info(1), 0u);
    EXPECT_EQ(set.get_connected_device_info(2), 0u);
}

TEST(PortCallbacks, GameThreadNames) {
    n64os::OSThread thread{};
    thread.id = 7;
    EXPECT_EQ(cv::get_game_thread_name(&thread), "cv_7");
    // A null thread is accepted and named as if its id were -1.
    EXPECT_EQ(cv::get_game_thread_name(nullptr), "cv_-1");
}

TEST(CensusContext, TakesTheInnerStatusAndForwardsTheGamesTask) {
    cvtest::RdramFixture ram;
    // The recording is shared by the whole class, not held by one renderer object, so it is
    // cleared before this test adds its own calls.
    cvtest::RecordingRenderer::reset();
    // The context takes ownership of the inner renderer. Its arguments 3 and 2 come back below as
    // the setup status and the graphics API, which shows that both are passed through.
    cv::CensusContext context(ram.rdram(), std::make_unique<cvtest::RecordingRenderer>(3, 2));
    EXPECT_EQ(context.setup_status(), 3);
    EXPECT_EQ(context.selected_graphics_api(), 2);
    EXPECT_FALSE(context.is_ready());
    EXPECT_EQ(context.display_refresh_rate(), 60);

    n64os::OSTask task{};
    task.type = 1;
    task.data_ptr = 0x80230000u;
    // The list has to be in RDRAM before send_dl, since the task carries just its address.
    vuderu::store_u32(ram.rdram(), 0x80230000u, 0xDF000000u);  // an empty list
    context.send_dl(&task);
    context.submit_placeholder_frame(0x80400000u);
    context.stop();
    // The predicate is true at once, so this fetches the record without waiting for a particular
    // call.
    const cvtest::RecordingRenderer::Record r = cvtest::RecordingRenderer::wait_until([](const auto&) { return true; });
    ASSERT_EQ(r.tasks.size(), 1u);
    EXPECT_EQ(r.tasks[0].data_ptr, 0x80230000u);
    EXPECT_EQ(r.placeholders, std::vector<uint32_t>{0x80400000u});
    EXPECT_TRUE(r.stopped);
}

TEST(DisplayListCensus, IntervalText) {
    // Leading digits count and the rest is ignored, so "12x" gives 12, and text with no number
    // gives 0. Negative values are passed on as they are: "-2" stays -2.
    const std::map<std::string, int> cases = {{"1", 1}, {"3", 3}, {"0", 0}, {"-2", -2}, {"abc", 0}, {"12x", 12}};
    for (const auto& [text, n] : cases) EXPECT_EQ(cv::hud::census_interval(text.c_str()), n) << text;
    EXPECT_EQ(cv::hud::census_interval(nullptr), 0);
}

// The inspector is on unless CV_INSPECTOR begins with "0".
TEST(HudInspector, SwitchValueTurnsItOnOrOff) {
    // The setting is process-wide and init() replaces it, so the value found here is kept and put
    // back at the end for the tests that follow.
    const bool before = cv::hud::inspector_enabled();
    const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"0", false}, {"1", true},
                                                  {"", true},      {"0x", false}, {"no", true}};
    for (const auto& [value, on] : cases) {
        if (value) setenv("CV_INSPECTOR", value, 1);
        cv::hud::HudInspector::init();
        // Unset before the check, which shows that inspector_enabled() answers from what init()
        // stored and does not read the environment again. It also keeps this row's value out of
        // the next one.
        unsetenv("CV_INSPECTOR");
        EXPECT_EQ(cv::hud::inspector_enabled(), on) << (value ? value : "(unset)");
    }
    // init() is the way to put the state back: it runs with "0" if the inspector was off before,
    // and with the variable unset, which means on, if it was on.
    if (!before) setenv("CV_INSPECTOR", "0", 1);
    cv::hud::HudInspector::init();
    unsetenv("CV_INSPECTOR");
}

TEST(Autostart, SwitchAndTheSixtiethTick) {
    // The first character decides: null, empty text and anything that begins with 0 are off, so
    // "0yes" is off while " 0", which begins with a space, is on. Empty text is thus off here,
    // although it leaves the inspector on.
    for (const char* off : {"0", "", "0yes"}) EXPECT_FALSE(cv::frontend::autostart_enabled(off)) << off;
    EXPECT_FALSE(cv::frontend::autostart_enabled(nullptr));
    for (const char* on : {"1", "yes", " 0"}) EXPECT_TRUE(cv::frontend::autostart_enabled(on)) << on;

    cv::frontend::AutostartTicks enabled(true);
    // due() counts its own calls, so each call stands for one tick. Calls 1 to 59 return false,
    // the 60th returns true, and the next 200 return false because the start is acted on once.
    for (int tick = 1; tick < 60; ++tick) EXPECT_FALSE(enabled.due()) << tick;
    EXPECT_TRUE(enabled.due());
    for (int tick = 0; tick < 200; ++tick) EXPECT_FALSE(enabled.due()) << "acted twice";
    cv::frontend::AutostartTicks disabled(false);
    for (int tick = 0; tick < 200; ++tick) EXPECT_FALSE(disabled.due());
}

TEST(FrontendSetup, TestSwitchDelays) {
    // The default of 20 replaces any value here that is not a positive number: zero, negative, nan
    // and plain text alike.
    const std::map<std::string, double> inspector = {{"3.5", 3.5}, {"0", 20}, {"abc", 20}, {"-1", 20}, {"nan", 20}};
    for (const auto& [text, seconds] : inspector) {
        EXPECT_DOUBLE_EQ(cv::frontend::inspector_test_delay(text.c_str()), seconds) << text;
    }
    struct Case {
        const char* text;
        std::string tab;
        double seconds;
    };
    // The text is split at the first @, and the number ends where digits stop, so "a@1@2" is tab a
    // after 1 second. The default of 20 applies when there is no @; a delay that is given but
    // unreadable, as in "controls@abc", becomes 0, unlike in the inspector's switch.
    const Case settings[] = {{"graphics@5", "graphics", 5}, {"sound", "sound", 20}, {"@0", "", 0},
                             {"controls@abc", "controls", 0}, {"a@1@2", "a", 1}};
    for (const Case& c : settings) {
        const cv::frontend::SettingsTest request = cv::frontend::settings_test_request(c.text);
        EXPECT_EQ(request.tab, c.tab) << c.text;
        EXPECT_DOUBLE_EQ(request.seconds, c.seconds) << c.text;
    }
}

TEST(FrontendSetup, SoundOptionsReachTheAudioOnlyAsTheirOwnTypes) {
    using vuderu::config::ConfigValue;
    const auto loaded = vuderu::config::OptionChangeContext::loaded;
    cv::frontend::main_volume_changed(ConfigValue{40.4}, ConfigValue{}, loaded);
    EXPECT_EQ(cv::main_volume(), 40);
    // Out of range is clamped; other alternatives leave the volume alone.
    cv::frontend::main_volume_changed(ConfigValue{150.0}, ConfigValue{}, loaded);
    EXPECT_EQ(cv::main_volume(), 100);
    // The volume stands at 100 from the step before, so a conversion of "50", 7 or true would show
    // as a change. Only a double is taken, even though uint32_t is a number too.
    for (const ConfigValue& other : {ConfigValue{std::string("50")}, ConfigValue{uint32_t{7}}, ConfigValue{true},
                                     ConfigValue{}}) {
        cv::frontend::main_volume_changed(other, ConfigValue{}, loaded);
        EXPECT_EQ(cv::main_volume(), 100) << other.index();
    }

    // Switched off first, so that the 1.0 that follows would be seen if it were read as true. It
    // is ignored, and the bool true then turns the setting on.
    cv::frontend::mute_unfocused_changed(ConfigValue{false}, ConfigValue{}, loaded);
    EXPECT_FALSE(cv::mute_when_unfocused());
    cv::frontend::mute_unfocused_changed(ConfigValue{1.0}, ConfigValue{}, loaded);
    EXPECT_FALSE(cv::mute_when_unfocused());
    cv::frontend::mute_unfocused_changed(ConfigValue{true}, ConfigValue{}, loaded);
    EXPECT_TRUE(cv::mute_when_unfocused());
}

TEST(FrontendHooks, RenderTargetRebuildsGoToTheNamedRendererStep) {
    n64os::renderer::GraphicsConfig config;
    config.res_option = 3;
    cv::rebuild_render_targets(config);  // nothing named: logged, no call
    std::vector<int> seen;
    cv::set_render_target_rebuilder([&](const n64os::renderer::GraphicsConfig& c) { seen.push_back(c.res_option); });
    cv::rebuild_render_targets(config);
    // The step holds a reference to seen, a local variable, so it has to be removed before the
    // test returns. The call after it shows that removal works: of three rebuilds, one reached the
    // step.
    cv::set_render_target_rebuilder(nullptr);
    cv::rebuild_render_targets(config);
    EXPECT_EQ(seen, std::vector<int>{3});
}

namespace {

// Fills in just the id and the root path, the two values that the pack handlers' lists and log
// lines show; everything else stays empty.
vuderu::mods::OpenedMod opened_mod(const std::string& id, const std::string& path) {
    vuderu::mods::ModManifest manifest;
    manifest.mod_id = id;
    manifest.mod_root_path = path;
    return vuderu::mods::OpenedMod(std::move(manifest), vuderu::config::Config(), {}, {}, {});
}

// Takes the list the way the renderer does and fails the test if there was none to take. EXPECT is
// used because the ASSERT macros need a function that returns void.
std::vector<std::string> taken_packs() {
    std::vector<std::string> packs;
    EXPECT_TRUE(VE64::takePortTexturePacks(&packs)) << "the list was not handed over";
    return packs;
}

}  // namespace

TEST(TexturePacks, LoadOrderDecidesAndUnknownModsGoLast) {
    const std::map<std::string, int64_t> order = {{"a", 0}, {"b", 1}};
    const auto order_of = [&](const std::string& id) {
        auto it = order.find(id);
        // -1 marks a mod that is not in the order. It would sort before 0 if compared as a plain
        // number, so ordered_paths has to treat it apart: gone (-1), b (1) and a (0) come out as
        // /a, /b, /gone.
        return it == order.end() ? int64_t{-1} : it->second;
    };
    EXPECT_EQ(cv::texture_packs::ordered_paths({{"b", "/b"}, {"a", "/a"}}, order_of),
              (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(cv::texture_packs::ordered_paths({{"gone", "/gone"}, {"b", "/b"}, {"a", "/a"}}, order_of),
              (std::vector<std::string>{"/a", "/b", "/gone"}));
}

TEST(TexturePacks, EnablingAndDisablingHandTheRendererTheList) {
    const cvtest::FreshPortSystem port;
    vuderu::mods::ModRegistry& registry = vuderu::mods::mod_registry();
    vuderu::mods::OpenedMod first = opened_mod("first.pack", "/mods/first");
    vuderu::mods::OpenedMod second = opened_mod("second.pack", "/mods/second");
    // The same id as first with another path, as when a mod is opened again from a new folder.
    vuderu::mods::OpenedMod moved = opened_mod("first.pack", "/mods/first-v2");

    testing::internal::CaptureStderr();
    cv::texture_packs::on_pack_enabled(registry, first);
    EXPECT_EQ(taken_packs(), std::vector<std::string>{"/mods/first"});
    // Two changes are made before the next take, which then gets the list as the second one left
    // it. The new path takes over the place of first.pack, ahead of second.pack, and does not go
    // to the end.
    cv::texture_packs::on_pack_enabled(registry, second);
    cv::texture_packs::on_pack_enabled(registry, moved);  // one record per mod, the later path
    // Mods the registry does not know keep the order they were switched on in.
    EXPECT_EQ(taken_packs(), (std::vector<std::string>{"/mods/first-v2", "/mods/second"}));
    // The record now holds the path of moved, yet passing first removes it: packs are matched by
    // mod id, not by path.
    cv::texture_packs::on_pack_disabled(registry, first);
    cv::texture_packs::on_pack_disabled(registry, first);  // no record: the list goes again, unchanged
    EXPECT_EQ(taken_packs(), std::vector<std::string>{"/mods/second"});
    cv::texture_packs::on_pack_disabled(registry, second);
    EXPECT_TRUE(taken_packs().empty());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[cv] texture pack on: first.pack (/mods/first)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[cv] texture pack off: second.pack\n[cv] texture packs: 0 enabled\n"), std::string::npos)
        << log;
}

// The registered handlers hand a pack to both of the renderer's lists: the
// port's and the frontend's switches (which load it merged with the port's).
TEST(TexturePacks, TheRegisteredHandlersReachThePortsListAndTheFrontendsSwitches) {
    // Stands in for the renderer and keeps the last list of directories it was given, so that the
    // test can see what the switches load and clear.
    struct Target final : vuderuui::renderer::TexturePackTarget {
        void load_replacement_directories(const std::vector<vuderuui::renderer::ReplacementDirectory>& d) override {
            chosen = d;
        }
        void clear_replacement_directories() override { chosen.clear(); }
        std::vector<vuderuui::renderer::ReplacementDirectory> chosen;
    } target;
    vuderuui::renderer::TexturePackSwitches switches(
        [](const std::string& id) { return std::filesystem::path("/mods") / id; });
    // The queue of actions is shared by the process, so entries left by other tests are dropped
    // here; otherwise they would be applied together with this pack.
    vuderuui::renderer::detail::clear_texture_pack_actions();
    const cvtest::FreshPortSystem port;
    vuderu::mods::ModRegistry& registry = vuderu::mods::mod_registry();
    vuderu::mods::OpenedMod pack = opened_mod("hd.pack", "/mods/hd.pack");
    const vuderu::mods::ModContentType type = cv::texture_packs::content_type();
    EXPECT_EQ(type.content_filename, "ve64.json");
    EXPECT_TRUE(type.allow_runtime_toggle);

    testing::internal::CaptureStderr();
    // One handler call feeds both sides. The port's list can be taken straight away, while the
    // frontend's action waits in its queue until apply_queued_actions runs and passes the
    // directories to target.
    type.on_enabled(registry, pack);
    EXPECT_EQ(taken_packs(), std::vector<std::string>{"/mods/hd.pack"});
    EXPECT_TRUE(switches.apply_queued_actions(target));
    EXPECT_EQ(switches.active_packs(), std::vector<std::string>{"hd.pack"});
    EXPECT_EQ(target.chosen.size(), 1u);
    type.on_disabled(registry, pack);
    EXPECT_TRUE(taken_packs().empty());
    // Switching the pack off is queued as well, so active_packs and target.chosen are checked
    // after this call and not before it.
    EXPECT_TRUE(switches.apply_queued_actions(target));
    EXPECT_TRUE(switches.active_packs().empty());
    EXPECT_TRUE(target.chosen.empty());
    testing::internal::GetCapturedStderr();
}

// The program's requeue flags: a timer, SP, SI or DP message that finds its
// queue full comes back once there is room; an AI, VI or PI one is dropped.
TEST(MessageRequeue, TheProgramRetriesTimerSpSiAndDpMessagesAndDropsTheOthers) {
    const vuderu::MessageRequeueFlags f = cv::message_requeue_flags();
    // The values are given by position, so their order has to follow the members of RequeueFlags:
    // timer, sp, si, ai, vi, pi, dp. A swap of two would still compile and test the wrong event.
    const cvtest::RequeueFlags flags{f.timer != 0, f.sp != 0, f.si != 0, f.ai != 0, f.vi != 0, f.pi != 0, f.dp != 0};
    using K = n64os::EventKind;
    const std::pair<K, bool> rows[] = {{K::Timer, true}, {K::SpTaskDone, true}, {K::Si, true}, {K::Ai, false},
                                       {K::Vi, false},   {K::Pi, false},         {K::Dp, true}};
    for (const auto& [kind, back] : rows) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Message 1 is the one that already fills the queue and 7 is the event's. A kind that is
        // retried gives "1 7 ", since 7 arrives after 1 has made room; a dropped one leaves "1 ".
        EXPECT_EQ(cvtest::receive_after_full_queue(flags, {{kind, 7}}), back ? "1 7 " : "1 ");
    }
}
