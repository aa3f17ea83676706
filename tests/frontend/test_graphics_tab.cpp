// The graphics tab: its options, the rules between them, the texts that follow
// other options and the GPU, the stored form of "ds_option", the window-mode
// toggle and the record handed to the renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "frontend/config_modal.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/engine/font.h"
#include "frontend/program_config.h"
#include "frontend/ui_context.h"
#include "frontend/widgets/button.h"
#include "frontend/widgets/radio.h"
#include "frontend/graphics_tab.h"
#include "os/renderer_context.h"
#include "runtime/config_path.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace cfg = vuderuui::config;
using vuderu::config::Config;
using vuderu::config::ConfigValue;
using vuderu::config::Json;
using vuderu::config::OptionUpdateKind;

// Exercises one graphics configuration that the whole process shares, from the edit of an option
// to the record the renderer reads. An edit changes the pending value and at once reruns the rules
// and texts that depend on it; apply_and_save makes it the applied value, writes graphics.json and
// pushes the record, and a hook hears of changes that affect render targets. The fixture creates
// the tab once, in a temporary directory, and returns each option to its default before a test.
// The refresh rate and the hook lie outside that reset, so the tests put these back themselves.
cvtest::TempDir* g_settings = nullptr;

class GraphicsTab : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Creation happens once per process: if the suite is set up again, the configuration is
        // already there. The path has to be registered before the tab is created and loaded,
        // because the file is looked for below it.
        if (g_settings) return;
        g_settings = new cvtest::TempDir;  // lives to process end, as the store does
        vuderu::register_config_path(g_settings->path());
        cfg::create_graphics_tab("Graphics");
        cfg::get_graphics_config().load();
    }
    // Every test starts from the defaults, applied.
    void SetUp() override {
        Config& config = cfg::get_graphics_config();
        for (size_t i = 0; i < config.option_count(); ++i) {
            const std::string& id = config.get_option(i).id;
            // Defaults go in as pending values, with the rules running on them; the apply after
            // the loop makes pending and applied agree.
            config.set_option_value(id, config.get_option_default_value(id));
        }
        ASSERT_TRUE(config.apply_and_save());
        // The reset itself can queue updates. Taking them here lets a test that counts updates
        // start from an empty list.
        config.take_option_updates();
    }
    static Config& config() { return cfg::get_graphics_config(); }
    static size_t index(const std::string& id) { return config().get_config_schema().option_index.at(id); }
    static uint32_t pending(const std::string& id) { return cfg::get_graphics_enum_value(id, cfg::kPendingValue); }
    static uint32_t applied(const std::string& id) { return cfg::get_graphics_enum_value(id, cfg::kAppliedValue); }
    static std::filesystem::path file() { return g_settings->path() / "graphics.json"; }
};

TEST(GraphicsTabBeforeCreation, EveryEntryPointNamesTheMissingCall) {
    // A new process is needed because the fixture's suite creates the tab for good in this one.
    cvtest::run_in_fresh_process([] {
        const std::string expected = "Graphics config has not been created yet. Call create_graphics_tab() first.";
        const std::vector<std::function<void()>> calls = {
            [] { cfg::get_graphics_config(); },
            [] { cfg::get_graphics_enum_value("res_option"); },
            [] { cfg::toggle_fullscreen(); },
            [] { cfg::update_msaa_options(true, 0x7u); },
            [] { cfg::set_display_refresh_rate(144); },
            [] { cfg::push_graphics_config(); },
        };
        for (const auto& call : calls) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), expected);
            }
        }
    });
}

TEST_F(GraphicsTab, OptionsInOrderWithTheirDefaults) {
    struct Row {
        const char* id;
        const char* name;
        ConfigValue value;
        bool hidden;
    };
    // The literals carry the type each option stores: uint32_t for a choice, bool for the switch,
    // double for the manual rate.
    const std::vector<Row> rows = {
        {"developer_mode", "Dev Mode", false, true},
        {"res_option", "Resolution", uint32_t{2}, false},
        {"ds_option", "Downsampling Quality", uint32_t{0}, false},
        {"ar_option", "Aspect Ratio", uint32_t{1}, false},
        {"wm_option", "Window Mode", uint32_t{0}, false},
        {"rr_option", "Framerate", uint32_t{1}, false},
        {"rr_manual_value", "", 60.0, false},
        {"msaa_option", "MS Anti-Aliasing", uint32_t{1}, false},
        {"hr_option", "HUD Placement", uint32_t{1}, false},
        {"api_option", "Graphics API", uint32_t{0}, true},
        {"hpfb_option", "High Precision Framebuffer", uint32_t{2}, true},
    };
    // Stops here on a wrong count, since the loop below indexes the options and the rows together.
    ASSERT_EQ(config().option_count(), rows.size());
    EXPECT_EQ(config().get_id(), "graphics");
    EXPECT_TRUE(config().is_pending_mode());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& option = config().get_option(i);
        EXPECT_EQ(option.id, rows[i].id);
        EXPECT_EQ(option.name, rows[i].name);
        EXPECT_EQ(option.hidden, rows[i].hidden) << rows[i].id;
        EXPECT_EQ(config().get_option_default_value(rows[i].id), rows[i].value) << rows[i].id;
    }
    EXPECT_EQ(cfg::get_graphics_config().get_option_by_id("rr_option").description,
              cfg::get_framerate_description(60));
    EXPECT_EQ(config().get_option_by_id("rr_manual_value").description, cfg::get_framerate_description(60));
}

// Each rule follows the pending value of its source, before anything is applied.
TEST_F(GraphicsTab, DependencyRulesFollowThePendingValue) {
    struct Row {
        const char* source;
        uint32_t value;
        bool ds_disabled;
        bool manual_rate_hidden;
    };
    // The rows build on each other, as each edits one option and leaves the rest. After res_option
    // 1 and rr_option 0 downsampling is available; in the next row res_option 2 disables it, and
    // it stays disabled in the two rr_option rows after that. The manual rate shows at rr_option 2
    // and is hidden at 0 and 1.
    const std::vector<Row> rows = {
        {"res_option", 0, false, true},  {"res_option", 2, true, true},  {"res_option", 1, false, true},
        {"rr_option", 2, false, false},  {"rr_option", 0, false, true},  {"res_option", 2, true, true},
        {"rr_option", 2, true, false},   {"rr_option", 1, true, true},   {"res_option", 0, false, true},
    };
    const uint32_t applied_res = applied("res_option");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.source) + "=" + std::to_string(row.value));
        config().set_option_value(row.source, row.value);
        EXPECT_EQ(config().is_option_disabled(index("ds_option")), row.ds_disabled);
        EXPECT_EQ(config().is_option_hidden(index("rr_manual_value")), row.manual_rate_hidden);
    }
    // Nine edits later the applied resolution is still the one read before the loop: the rules
    // looked at pending values.
    EXPECT_EQ(applied("res_option"), applied_res);
    // Discarding evaluates every rule again on the values that are left.
    config().set_option_value("res_option", uint32_t{2});
    config().set_option_value("rr_option", uint32_t{2});
    // The fixture applied the defaults, res_option 2 and rr_option 1. Dropping the pending 2 and 2
    // therefore leaves downsampling disabled and hides the manual rate again.
    config().revert_pending_values();
    EXPECT_EQ(config().is_option_disabled(index("ds_option")), applied_res == 2);
    EXPECT_TRUE(config().is_option_hidden(index("rr_manual_value")));
}

TEST_F(GraphicsTab, DownsamplingDetailsFollowResolutionAndQuality) {
    struct Row {
        uint32_t res, ds;
        const char* text;
    };
    // The resolution decides first: at 2 the answer is the same for quality 0 and 4. Otherwise the
    // factor multiplies the height, so resolution 0 with factor 2 gives 240 x 2 = 480. Factor 0
    // gives no text, and neither does 3, which is not a choice.
    const std::vector<Row> rows = {
        {0, 0, ""},
        {0, 2, "Rendered in 480p and scaled to 240p"},
        {0, 4, "Rendered in 960p and scaled to 240p"},
        {1, 0, ""},
        {1, 2, "Rendered in 960p and scaled to 480p"},
        {1, 4, "Rendered in 4K and scaled to 480p"},
        {2, 0, "Downsampling is not available at auto resolution"},
        {2, 4, "Downsampling is not available at auto resolution"},
        {0, 3, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cfg::get_downsampling_details(row.res, row.ds), row.text) << row.res << " " << row.ds;
    }
    // Through the change callbacks, on pending values, in either order of edits.
    config().set_option_value("ds_option", uint32_t{4});
    config().set_option_value("res_option", uint32_t{2});
    EXPECT_EQ(config().get_option_status_text(index("ds_option")), "Downsampling is not available at auto resolution");
    config().set_option_value("res_option", uint32_t{0});
    // The quality kept its pending 4 while the resolution made it unavailable, so going back to
    // resolution 0 gives 240 x 4 = 960.
    EXPECT_EQ(config().get_option_status_text(index("ds_option")), "Rendered in 960p and scaled to 240p");
    config().set_option_value("ds_option", uint32_t{2});
    EXPECT_EQ(config().get_option_status_text(index("ds_option")), "Rendered in 480p and scaled to 240p");
    const auto updates = config().take_option_updates();
    // The edits above may also queue updates for other options or of other kinds, so the search
    // asks for one entry that has both the index and the kind.
    EXPECT_TRUE(std::any_of(updates.begin(), updates.end(), [&](const vuderu::config::OptionUpdate& u) {
        return u.index == index("ds_option") &&
               std::find(u.kinds.begin(), u.kinds.end(), OptionUpdateKind::status_text) != u.kinds.end();
    }));
}

// Only the documented stored form, 0, 2 or 4 as a number, is read; every other
// value reads as Off instead of a value no entry has or an exception.
TEST_F(GraphicsTab, DownsamplingStoredFormIsReadStrictly) {
    struct Row {
        Json stored;
        uint32_t value;
    };
    // A whole number counts whatever its JSON number type, so 2.0 reads as 2, but 2.9 is not cut
    // down to it. A boolean or a string is turned down even if it could be converted, and 1e300
    // fits no integer, so it must not reach a cast.
    const std::vector<Row> rows = {
        {Json(0), 0},      {Json(2), 2},        {Json(4), 4},        {Json(2.0), 2},       {Json(4u), 4},
        {Json(2.9), 0},    {Json(1), 0},        {Json(3), 0},        {Json(-2), 0},        {Json(8), 0},
        {Json(true), 0},   {Json(false), 0},    {Json("2x"), 0},     {Json("4"), 0},       {Json(nullptr), 0},
        {Json::array({2}), 0}, {Json::object({{"v", 2}}), 0}, {Json(1e300), 0},
    };
    for (const Row& row : rows) {
        ConfigValue value;
        EXPECT_NO_THROW(value = cfg::read_ds_option(row.stored)) << row.stored.dump();
        EXPECT_EQ(value, ConfigValue(row.value)) << row.stored.dump();
    }
    EXPECT_EQ(cfg::write_ds_option(uint32_t{4}), Json(4u));
    // JSON equality ignores the difference between signed, unsigned and floating numbers, so the
    // comparison above would accept them all; the type is asked for separately.
    EXPECT_TRUE(cfg::write_ds_option(uint32_t{2}).is_number_unsigned());
}

TEST_F(GraphicsTab, FileRoundTripKeepsEnumKeysAndTheFactorAsANumber) {
    config().set_option_value("res_option", uint32_t{1});
    config().set_option_value("ds_option", uint32_t{4});
    config().set_option_value("rr_manual_value", 144.0);
    ASSERT_TRUE(config().apply_and_save());
    Json written = Json::parse(cvtest::read_file(file()));
    // A choice is stored under its key, so the file does not depend on the number 1 behind it; the
    // downsampling factor goes in as the number itself.
    EXPECT_EQ(written["res_option"], "Original2x");
    EXPECT_EQ(written["ds_option"], Json(4u));
    EXPECT_TRUE(written["ds_option"].is_number_unsigned());
    EXPECT_EQ(written["rr_manual_value"], Json(144));
    EXPECT_EQ(written["developer_mode"], Json(false));

    // A file with a malformed factor loads, the factor reading as Off.
    for (const char* bad : {"true", "\"4x\"", "2.5"}) {
        // The fragment is inserted raw, so it arrives as a boolean, a string and a fraction in
        // turn. On the first pass the factor falls from the 4 applied above to 0, and the
        // resolution beside it still loads.
        cvtest::write_file(file(), std::string(R"({"res_option": "Original", "ds_option": )") + bad + "}");
        EXPECT_NO_THROW(config().load()) << bad;
        EXPECT_EQ(applied("ds_option"), 0u) << bad;
        EXPECT_EQ(applied("res_option"), 0u) << bad;
    }
    cvtest::write_file(file(), R"({"res_option": "Auto", "ds_option": 2})");
    config().load();
    // The stored factor survives although Auto makes the option unavailable: disabling concerns
    // the control, not the value.
    EXPECT_EQ(applied("ds_option"), 2u);
    EXPECT_TRUE(config().is_option_disabled(index("ds_option")));  // rules run after loading
    EXPECT_EQ(n64os::renderer::graphics_config_snapshot().ds_option, 2);  // pushed after loading
}

TEST_F(GraphicsTab, ToggleFullscreenAppliesOnlyTheWindowModeWithoutWriting) {
    config().set_option_value("wm_option", uint32_t{0});
    config().apply_option("wm_option");
    ASSERT_TRUE(config().apply_and_save());
    const std::string before = cvtest::read_file(file());
    config().set_option_value("res_option", uint32_t{0});  // an unrelated pending edit stays pending

    cfg::toggle_fullscreen();
    EXPECT_EQ(applied("wm_option"), 1u);
    EXPECT_EQ(pending("wm_option"), 1u);
    EXPECT_EQ(n64os::renderer::graphics_config_snapshot().wm_option, 1);
    EXPECT_EQ(cvtest::read_file(file()), before);
    EXPECT_TRUE(config().has_pending_changes());  // res_option only
    // Setting the pending value to the applied one ends the pending change without an apply, which
    // also proves that no other option was waiting.
    config().set_option_value("res_option", applied("res_option"));
    EXPECT_FALSE(config().has_pending_changes());

    // The toggle starts from a different pending value when there is one.
    config().set_option_value("wm_option", uint32_t{0});
    // Pending is 0 and applied 1 at this point. The toggle flips the pending 0, which gives 1;
    // starting from the applied value it would have given 0. The next call finds 1 on both sides
    // and goes to 0.
    cfg::toggle_fullscreen();
    EXPECT_EQ(applied("wm_option"), 1u);
    cfg::toggle_fullscreen();
    EXPECT_EQ(applied("wm_option"), 0u);
    EXPECT_EQ(n64os::renderer::graphics_config_snapshot().wm_option, 0);
    EXPECT_EQ(cvtest::read_file(file()), before);
}

// Devices by the sample counts both their colour and depth targets support
// (bit n: 2^n samples), with and without programmable sample positions.
TEST_F(GraphicsTab, MsaaChoicesFollowTheGpu) {
    struct Row {
        bool positions;
        uint32_t counts;
        uint32_t chosen;  // 0 None, 1 2X, 2 4X
        bool two_x_disabled, four_x_disabled, option_disabled;
        const char* text;
    };
    const char* kNoPositions = "Not available (missing sample positions support)";
    const char* kNoTwoX = "2X is not available (missing sample positions support)";
    const char* kNoTwoXSamples = "2X is not available on this GPU";
    const char* kTwoXFallsBack = "The chosen 2X is not available on this GPU: drawing without antialiasing";
    const char* kFourXFallsBack = "The chosen 4X is not available on this GPU: drawing without antialiasing";
    // The digits name the sample counts: k14 is 0x5, bits 0 and 2, so one and four samples but not
    // two.
    constexpr uint32_t k1 = 0x1, k14 = 0x5, k124 = 0x7, k1248 = 0xF, k12 = 0x3;
    // A chosen level that cannot be drawn is reported ahead of the general reason: with 0x5 and
    // positions, choosing 2X gives the fallback text, choosing None the note on 2X. Without
    // positions everything hangs on four samples; where they are missing, as in 0x3, the whole
    // option is disabled and its single choices are left unmarked.
    const std::vector<Row> rows = {
        {true, k1248, 1, false, false, false, ""},
        {true, k124, 2, false, false, false, ""},
        {true, k12, 1, false, true, false, ""},
        {true, k12, 2, false, true, false, kFourXFallsBack},
        {true, k1, 0, true, true, false, ""},
        {true, 0, 1, true, true, false, kTwoXFallsBack},
        // Four samples without two: 4X is offered, 2X alone greyed out.
        {true, k14, 0, true, false, false, kNoTwoXSamples},
        {true, k14, 2, true, false, false, kNoTwoXSamples},
        {true, k14, 1, true, false, false, kTwoXFallsBack},
        // Without sample positions 4X takes the standard positions; 2X is not offered.
        {false, k1248, 2, true, false, false, kNoTwoX},
        {false, k124, 0, true, false, false, kNoTwoX},
        {false, k124, 1, true, false, false, kTwoXFallsBack},
        {false, k14, 2, true, false, false, kNoTwoX},
        {false, k14, 0, true, false, false, kNoTwoX},
        {false, k12, 0, false, false, true, kNoPositions},
        {false, k1, 2, false, false, true, kFourXFallsBack},
        {false, k1, 0, false, false, true, kNoPositions},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.positions) + " " + std::to_string(row.counts) + " " +
                     std::to_string(row.chosen));
        // The configuration keeps flags and texts from row to row, so they are cleared first and
        // the checks see the effect of this row's call.
        config().set_enum_choice_disabled("msaa_option", 1, false);
        config().set_enum_choice_disabled("msaa_option", 2, false);
        config().set_option_disabled("msaa_option", false);
        config().set_option_status_text("msaa_option", "");
        config().set_option_value("msaa_option", row.chosen);
        config().apply_option("msaa_option");
        cfg::update_msaa_options(row.positions, row.counts);
        const size_t msaa = index("msaa_option");
        // None is not greyed out in any row, even where the device reports no counts, so there is
        // a choice left to fall back to.
        EXPECT_FALSE(config().is_enum_choice_disabled(msaa, 0));
        EXPECT_EQ(config().is_enum_choice_disabled(msaa, 1), row.two_x_disabled);
        EXPECT_EQ(config().is_enum_choice_disabled(msaa, 2), row.four_x_disabled);
        EXPECT_EQ(config().is_option_disabled(msaa), row.option_disabled);
        EXPECT_EQ(config().get_option_status_text(msaa), row.text);
    }
}

TEST_F(GraphicsTab, RefreshRateRewritesBothFramerateDescriptionsOncePerNewRate) {
    auto description_updates = [] {
        size_t count = 0;
        for (const auto& u : config().take_option_updates())
            count += std::count(u.kinds.begin(), u.kinds.end(), OptionUpdateKind::description);
        return count;
    };
    cfg::set_display_refresh_rate(0);
    EXPECT_EQ(description_updates(), 0u);
    cfg::set_display_refresh_rate(144);
    // Two, for the framerate choice and the manual rate, whose descriptions both quote the
    // detected rate.
    EXPECT_EQ(description_updates(), 2u);
    for (const char* id : {"rr_option", "rr_manual_value"}) {
        const std::string& text = config().get_option_by_id(id).description;
        EXPECT_TRUE(text.ends_with("Detected display refresh rate: 144hz</vuderu-color>")) << text;
    }
    cfg::set_display_refresh_rate(144);
    EXPECT_EQ(description_updates(), 0u);
    cfg::set_display_refresh_rate(0);
    EXPECT_EQ(description_updates(), 0u);
    // A rate of 0 is ignored and does not erase what is known: the text still says 144.
    EXPECT_TRUE(config().get_option_by_id("rr_option").description.ends_with("144hz</vuderu-color>"));
    // Ends at 60, the rate the test of the defaults compares the descriptions with; SetUp does not
    // restore it.
    cfg::set_display_refresh_rate(60);
    EXPECT_EQ(description_updates(), 2u);
}

// The record carries the applied values; a change of what the render targets
// are made from reaches the rebuild hook, a window-mode toggle does not.
TEST_F(GraphicsTab, PushedRecordAndRenderTargetRebuilds) {
    std::vector<n64os::renderer::GraphicsConfig> rebuilds;
    cfg::set_render_target_rebuild_hook(
        [&](const n64os::renderer::GraphicsConfig& record) { rebuilds.push_back(record); });
    config().set_option_value("res_option", uint32_t{0});
    config().set_option_value("ds_option", uint32_t{2});
    config().set_option_value("rr_option", uint32_t{2});
    config().set_option_value("rr_manual_value", 90.0);
    config().set_option_value("hr_option", uint32_t{2});
    config().set_option_value("msaa_option", uint32_t{0});
    ASSERT_TRUE(config().apply_and_save());
    n64os::renderer::GraphicsConfig record = n64os::renderer::graphics_config_snapshot();
    EXPECT_EQ(record.res_option, 0);
    EXPECT_EQ(record.ds_option, 2);
    EXPECT_EQ(record.rr_option, 2);
    EXPECT_EQ(record.rr_manual_value, 90);
    EXPECT_EQ(record.hr_option, 2);
    EXPECT_EQ(record.msaa_option, 0);
    EXPECT_EQ(record.ar_option, 1);
    EXPECT_EQ(record.hpfb_option, 2);
    EXPECT_EQ(record.api_option, 0);
    EXPECT_FALSE(record.developer_mode);
    EXPECT_EQ(record.reserved_a, 0);
    EXPECT_EQ(record.reserved_b, 2);

    // The apply above may have called the hook already; from here each count belongs to the edits
    // below.
    rebuilds.clear();
    config().set_option_value("res_option", uint32_t{1});
    ASSERT_TRUE(config().apply_and_save());
    ASSERT_EQ(rebuilds.size(), 1u);
    EXPECT_EQ(rebuilds[0].res_option, 1);
    // Two toggles bring the window mode back to where it was, and the manual rate goes from 90 to
    // 100. Neither concerns the render targets, so the count stays at one until the factor goes
    // from 2 to 4.
    cfg::toggle_fullscreen();
    cfg::toggle_fullscreen();
    config().set_option_value("rr_manual_value", 100.0);
    ASSERT_TRUE(config().apply_and_save());
    EXPECT_EQ(rebuilds.size(), 1u);
    config().set_option_value("ds_option", uint32_t{4});
    ASSERT_TRUE(config().apply_and_save());
    EXPECT_EQ(rebuilds.size(), 2u);
    // The hook refers to the local rebuilds and must be gone before the vector is.
    cfg::set_render_target_rebuild_hook(nullptr);

    struct Row {
        int n64os::renderer::GraphicsConfig::*field;
        bool affects;
    };
    const std::vector<Row> rows = {
        {&n64os::renderer::GraphicsConfig::res_option, true},  {&n64os::renderer::GraphicsConfig::ds_option, true},
        {&n64os::renderer::GraphicsConfig::ar_option, true},   {&n64os::renderer::GraphicsConfig::msaa_option, true},
        {&n64os::renderer::GraphicsConfig::hpfb_option, true}, {&n64os::renderer::GraphicsConfig::wm_option, false},
        {&n64os::renderer::GraphicsConfig::hr_option, false},  {&n64os::renderer::GraphicsConfig::rr_option, false},
        {&n64os::renderer::GraphicsConfig::rr_manual_value, false},
    };
    for (const Row& row : rows) {
        n64os::renderer::GraphicsConfig changed = record;
        // The member pointer binds tighter than +=, so one field of the copy goes up by one and
        // the answer depends on that field alone.
        changed.*row.field += 1;
        EXPECT_EQ(cfg::render_targets_affected(record, changed), row.affects);
    }
}

// The road of one setting through the tab's options page: the pick, the rule
// and the text at the page's next pass, Apply writing the file and pushing.
TEST_F(GraphicsTab, PageShowsTheRuleAtItsNextPassAndApplyPushes) {
    vuderuui::programconfig::set_program_name("Corvanthellis: Vuderuiled");
    // A local static is initialized once, so the font is loaded a single time even if the test is
    // repeated in the process.
    static bool fonts = [] { return docengine::LoadFontFace("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); }();
    (void)fonts;
    config().set_option_value("res_option", uint32_t{0});
    config().set_option_value("ds_option", uint32_t{4});
    ASSERT_TRUE(config().apply_and_save());
    std::vector<int> rebuilt;
    // Installed after the setup was applied, so the list holds what the page's own Apply causes.
    cfg::set_render_target_rebuild_hook(
        [&](const n64os::renderer::GraphicsConfig& record) { rebuilt.push_back(record.res_option); });

    vuderuui::ContextId context = vuderuui::create_context();
    context.open();
    auto* page = context.create_element<vuderuui::ConfigPageOptionsMenu>(context.get_root_element(), config(), true);
    auto* ds_row = dynamic_cast<vuderuui::ConfigOptionEnum*>(page->get_option_element("ds_option"));
    ASSERT_NE(ds_row, nullptr);
    auto entries_enabled = [&] {
        std::vector<bool> out;
        for (vuderuui::RadioOption* entry : ds_row->get_radio()->get_options()) out.push_back(entry->is_enabled());
        return out;
    };
    EXPECT_EQ(entries_enabled(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(page->get_apply_button()->is_enabled());

    // The page stores a pending value: the applied one stays 0, and the row is checked after the
    // update event and the context's pass below.
    page->store_option_value("res_option", uint32_t{2});
    EXPECT_EQ(applied("res_option"), 0u);
    page->handle_event(vuderuui::Event::update_event());
    context.process_updates();
    EXPECT_EQ(entries_enabled(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ds_row->get_details_label()->get_rml_element()->GetInnerRML(),
              "Downsampling is not available at auto resolution");
    EXPECT_TRUE(page->get_apply_button()->is_enabled());
    EXPECT_TRUE(rebuilt.empty());

    page->handle_event(vuderuui::Event::menu_action_event(static_cast<int>(vuderuui::MenuAction::Apply)));
    EXPECT_EQ(applied("res_option"), 2u);
    EXPECT_EQ(Json::parse(cvtest::read_file(file()))["res_option"], "Auto");
    EXPECT_EQ(n64os::renderer::graphics_config_snapshot().res_option, 2);
    // One entry with resolution 2: the pick reached the hook once, at Apply and not before.
    EXPECT_EQ(rebuilt, (std::vector<int>{2}));
    context.close();
    vuderuui::destroy_context(context);
    cfg::set_render_target_rebuild_hook(nullptr);
}

}  // namespace
