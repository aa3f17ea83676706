// The configuration modal in one process: registration, misuse messages, the
// loading order, tabs that write on leaving or ask to apply, a failing write,
// and the general and sound tabs' stores and readers.
#include <atomic>
#include <filesystem>
#include <thread>
#include <fstream>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "frontend/config_modal.h"
#include "frontend/config_page_options_menu.h"
#include "frontend/engine/input.h"
#include "frontend/widgets/slider.h"
#include "frontend/prompt.h"
#include "frontend/ui_context.h"
#include "frontend/ui_state.h"
#include "runtime/config_path.h"
#include "frontend/general_config.h"
#include "tests/frontend/ui_fixture.h"
#include "tests/support/fresh_process.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace vuderuui;
namespace cfg = vuderuui::config;

template <typename F>
std::string Error(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

class ConfigModal : public uitest::UiTest {};

ConfigPageOptionsMenu* FindPage(Element* element) {
    if (auto* page = dynamic_cast<ConfigPageOptionsMenu*>(element)) return page;
    for (Element* child : element->get_children())
        if (ConfigPageOptionsMenu* found = FindPage(child)) return found;
    return nullptr;
}

// Registration, loading and the modal happen once per process: the whole
// sequence runs in a fresh copy of the program.
void RegistrationLoadingTabsAndWrites() {
    cvtest::TempDir dir;
    vuderu::register_config_path(dir.path());
    EXPECT_EQ(Error([] { cfg::get_sound_config(); }),
              "sound config has not been created yet. Call create_sound_tab() first.");
    cfg::connect_config_hooks();
    cfg::create_general_tab({true, false, false}, "General");
    vuderu::config::Config& graphics = cfg::create_config_tab("Graphics", "graphics", true);
    graphics.add_percent_option("brightness", "Brightness", "How bright.", 50);
    cfg::create_sound_tab("Sound");
    int controls_closes = 0;
    cfg::register_tab("Controls", "controls", nullptr, nullptr, [&](TabCloseContext) { ++controls_closes; });

    // Misuse before loading and before the modal exists.
    EXPECT_EQ(Error([] { cfg::init_modal(); }),
              "Configurations have not been loaded. Call vuderuui::config::finalize() first.");
    EXPECT_EQ(Error([] { cfg::get_modal_context(); }), "Config modal has not been initialized.");
    EXPECT_EQ(Error([] { cfg::open_modal(); }), "Config modal has not been initialized.");
    EXPECT_EQ(Error([] { cfg::select_tab("sound"); }), "No tab with ID 'sound' has been added to the config modal.");
    EXPECT_EQ(Error([] { cfg::set_tab_enabled("nope", false); }),
              "No tab with ID 'nope' has been added to the config modal.");
    EXPECT_EQ(Error([] { cfg::get_config("nope"); }), "Could not find config with ID 'nope'.");

    // A stored general file is read; every store before "controls.json", once.
    std::ofstream(dir.path() / "sound.json") << R"({"main_volume": 40})";
    std::vector<std::string> loads;
    cfg::set_load_observer([&](const std::filesystem::path& p) { loads.push_back(p.filename().string()); });
    cfg::finalize();
    EXPECT_EQ(loads, (std::vector<std::string>{"general.json", "graphics.json", "sound.json", "controls.json"}));
    EXPECT_EQ(Error([] { cfg::finalize(); }), "Configurations have already been loaded.");
    EXPECT_EQ(loads.size(), 4u);
    EXPECT_EQ(cfg::get_main_volume(), 40);

    cfg::init_modal();
    EXPECT_EQ(Error([] { cfg::init_modal(); }), "Config modal has already been initialized.");
    TabbedModal& modal = cfg::get_modal();
    ASSERT_EQ(modal.get_tabs().size(), 4u);
    EXPECT_EQ(modal.get_tabs()[2].id, "sound");

    // Opening reports the general tab left once: it is written without a prompt.
    cfg::open_modal();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "general.json"));
    EXPECT_FALSE(is_prompt_open());

    // The graphics tab keeps pending values: leaving it asks, focused on Apply.
    ContextId context = cfg::get_modal_context();
    context.open();
    cfg::select_tab("graphics");
    context.close();
    EXPECT_EQ(modal.get_selected_tab(), 1);
    // An edit made on the tab's options page, through its brightness slider.
    context.open();
    context.process_updates();  // the selected tab's page is built at the next pass
    ConfigPageOptionsMenu* page = FindPage(context.get_root_element());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->get_apply_button()->is_enabled());
    auto* row = dynamic_cast<ConfigOptionNumber*>(page->get_option_element("brightness"));
    ASSERT_NE(row, nullptr);
    vuderuui::ui_document_context().Update();  // lay the page out
    row->get_slider()->focus();
    row->get_slider()->get_rml_element()->DispatchEvent(docengine::EventId::Keydown,
                                                        {{"key_identifier", int{docengine::input::KI_RIGHT}}});
    EXPECT_EQ(graphics.get_temp_option_value("brightness"), vuderu::config::ConfigValue(51.0));
    EXPECT_TRUE(page->get_apply_button()->is_enabled());
    cfg::select_tab("sound");
    context.close();
    EXPECT_EQ(modal.get_selected_tab(), 1) << "refused while the prompt is shown";
    std::optional<PromptState> prompt = get_open_prompt();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->header, "Graphics options have unapplied changes.");
    EXPECT_EQ(prompt->body, "Would you like to apply or discard the changes?");
    EXPECT_EQ(prompt->confirm_text, "Apply");
    EXPECT_EQ(prompt->cancel_text, "Discard");
    EXPECT_EQ(prompt->focus_index, 0) << "one press applies, never discards";

    // A failing write (the settings folder is a file) keeps the values pending
    // and tells the user.
    std::ofstream(dir.path() / "not_a_folder") << "x";
    vuderu::register_config_path(dir.path() / "not_a_folder");
    EXPECT_TRUE(confirm_prompt());
    EXPECT_TRUE(graphics.has_pending_changes());
    ASSERT_TRUE(get_open_prompt());
    EXPECT_EQ(get_open_prompt()->header, "The settings could not be saved.");
    EXPECT_TRUE(cancel_prompt());

    // Writable again: Discard restores the applied value, Apply writes the file.
    vuderu::register_config_path(dir.path());
    context.open();
    cfg::select_tab("sound");
    context.close();
    EXPECT_TRUE(cancel_prompt());
    EXPECT_FALSE(graphics.has_pending_changes());
    graphics.set_option_value("brightness", 70.0);
    EXPECT_FALSE(cfg::get_modal().close()) << "closing with unapplied changes asks first";
    EXPECT_TRUE(confirm_prompt());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "graphics.json"));
    EXPECT_EQ(std::get<double>(graphics.get_option_value("brightness")), 70);
    EXPECT_FALSE(modal.is_open()) << "answering a close closes the modal";

    // Leaving the controls tab runs its close callback every time.
    cfg::open_modal();
    context.open();
    cfg::select_tab("controls");
    cfg::select_tab("general");
    cfg::select_tab("controls");
    // An unknown id is refused and changes nothing; an empty one selects the first enabled tab.
    EXPECT_EQ(Error([] { cfg::select_tab("nope"); }), "No tab with ID 'nope' has been added to the config modal.");
    EXPECT_EQ(modal.get_selected_tab(), 3);
    cfg::set_tab_enabled("general", false);
    cfg::select_tab("");
    EXPECT_EQ(modal.get_selected_tab(), 1);
    cfg::set_tab_enabled("general", true);
    cfg::select_tab("");
    EXPECT_EQ(modal.get_selected_tab(), 0);
    cfg::select_tab("controls");
    context.close();
    cfg::close_modal();
    EXPECT_EQ(controls_closes, 3);
    for (ContextId c : get_shown_contexts()) hide_context(c);
}

TEST_F(ConfigModal, RegistrationLoadingTabsAndWrites) { cvtest::run_in_fresh_process(&RegistrationLoadingTabsAndWrites); }

TEST_F(ConfigModal, GeneralTabReaders) {
    vuderu::config::Config& general = cfg::create_general_tab();
    EXPECT_TRUE(cfg::has_rumble_option());
    EXPECT_FALSE(cfg::has_mouse_option());
    EXPECT_EQ(cfg::get_rumble_strength(), 25);
    EXPECT_EQ(cfg::get_joystick_deadzone(), 5);
    EXPECT_EQ(cfg::get_gyro_sensitivity(), 0) << "no gyro option: gyro aiming is off";
    EXPECT_THROW(cfg::get_mouse_sensitivity(), std::bad_variant_access);
    EXPECT_FALSE(cfg::get_debug_mode());
    EXPECT_TRUE(general.is_option_hidden(0));
    std::vector<std::string> ids;
    for (const auto& option : general.get_config_schema().options) ids.push_back(option.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"debug_mode", "rumble_strength", "joystick_deadzone",
                                             "background_input_mode"}));
    general.set_option_value("background_input_mode", uint32_t{0});
    EXPECT_FALSE(cfg::get_background_input());
    general.set_option_value("background_input_mode", uint32_t{1});
    EXPECT_TRUE(cfg::get_background_input_mode());
}

TEST(ConfigStore, UpdatesQueuedWhileTheListIsTakenAreKept) {
    vuderu::config::Config config("Test", "test", false);
    config.add_bool_option("a", "A", "", false);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) config.set_option_hidden("a", i % 2 == 0);
        stop = true;
    });
    size_t kinds = 0;
    auto take = [&] {
        for (const vuderu::config::OptionUpdate& update : config.take_option_updates()) kinds += update.kinds.size();
    };
    while (!stop) take();
    writer.join();
    take();
    EXPECT_EQ(kinds, 2000u) << "every change's notice arrives once";
}

}  // namespace
