#include "frontend/ui_startup.h"

#include <mutex>
#include <stdexcept>

#include "common/log.h"
#include "frontend/app_folder.h"
#include "frontend/assign_players_modal.h"
#include "frontend/color_parser.h"
#include "frontend/config_modal.h"
#include "frontend/engine/font.h"
#include "frontend/engine/style_sheet.h"
#include "frontend/font_registry.h"
#include "frontend/frontend_system.h"
#include "frontend/launcher_menu.h"
#include "frontend/mod_config_modal.h"
#include "frontend/prompt.h"
#include "frontend/theme.h"
#include "frontend/ui_actions.h"
#include "frontend/ui_context.h"
#include "frontend/ui_documents.h"
#include "frontend/ui_window.h"
#include "frontend/widgets/element_color.h"
#include "runtime/safe_file.h"
#include "common/printable.h"

namespace vuderuui {
namespace {

constexpr uint64_t kMaxStyleSheetSize = 16u << 20;


std::string utf8_path(const std::filesystem::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void load_font(const std::string& file, bool fallback) {
    // A font that cannot be loaded is logged by the engine and left out.
    docengine::LoadFontFace(utf8_path(get_asset_path(file)), fallback);
}

// The primary font under the family the program registered it with, which the
// base styles name for the documents' text: the file's own family name may
// differ, and another font of the assets (the prompt font) must not stand in
// for the text's font.
void load_primary_font(const std::string& file, const std::string& family) {
    constexpr uint64_t kMaxFontSize = 64u << 20;
    const vuderu::FileContents contents = vuderu::read_file_contents(get_asset_path(file), kMaxFontSize);
    if (contents.status != vuderu::FileContents::Status::ok) {
        load_font(file, false);  // the engine logs why it cannot be loaded
        return;
    }
    docengine::LoadFontFace(reinterpret_cast<const uint8_t*>(contents.bytes.data()), contents.bytes.size(), family,
                            false, 0, false);
}

}  // namespace

docengine::EventListener* UiEventListenerInstancer::InstanceEventListener(const std::string& value,
                                                                         docengine::Element* /*element*/) {
    auto made = listeners.find(value);
    if (made != listeners.end()) return made->second.get();
    const size_t colon = value.find(':');
    const std::string name = value.substr(0, colon);
    const std::string parameter = colon == std::string::npos ? std::string() : value.substr(colon);
    auto callback = callbacks.find(name);
    if (callback == callbacks.end()) return nullptr;
    auto listener = std::make_unique<UiEventListener>(callback->second, parameter);
    docengine::EventListener* result = listener.get();
    listeners.emplace(value, std::move(listener));
    return result;
}

void register_event_callback(UiEventListenerInstancer& instancer, const std::string& name, UiEventCallback callback) {
    instancer.callbacks.emplace(name, std::move(callback));
}

void load_style_sheets(const std::filesystem::path& path) {
    auto sheets = std::make_shared<docengine::StyleSheet>();
    sheets->Parse(get_base_style_sheet(), "vuderuui base styles");
    vuderu::FileContents contents = vuderu::read_file_contents(path, kMaxStyleSheetSize);
    if (contents.status == vuderu::FileContents::Status::ok) {
        docengine::StyleSheet file_sheet;
        file_sheet.Parse(contents.bytes, path.filename().string());
        sheets->Merge(file_sheet);
    } else {
        cvlog::log(cvlog::Frontend, "the style sheet %s cannot be read (%s): the menus use the base styles alone",
                   cvlog::printable(path.string()).c_str(),
                   contents.status == vuderu::FileContents::Status::missing ? "there is no such file"
                                                                            : contents.problem.c_str());
    }
    {
        std::lock_guard lock(detail::loop_state().sheets_lock);
        detail::loop_state().base_sheets = sheets;
    }
    // Documents made from now on start with the base sheets; loaded ones get
    // their own rules combined with them (frontend/ui_documents.cpp).
    std::lock_guard ui(ui_lock());
    ui_document_context().SetDefaultStyleSheet(sheets);
}

std::shared_ptr<const docengine::StyleSheet> get_base_style_sheets() {
    std::lock_guard lock(detail::loop_state().sheets_lock);
    return detail::loop_state().base_sheets;
}

void init_ui(std::unique_ptr<UiRenderer> renderer) {
    UiThreadScope ui_thread;
    create_ui_state(get_ui_window(), std::move(renderer));
    register_color_element();
    install_color_parser();
    for (const BuiltinFont& font : builtin_fonts) load_font(font.file, font.fallback);
    if (get_primary_font_file().empty())
        throw std::runtime_error("No primary font was registered with vuderuui::register_primary_font");
    load_primary_font(get_primary_font_file(), get_primary_font_family());
    for (const std::string& file : get_extra_font_files()) load_font(file, false);

    load_style_sheets(get_asset_path("vuderu.rcss"));

    init_launcher_menu();
    init_prompt_context();
    init_assign_players_modal();
    config::init_modal();
}

void deinit_ui() {
    // Under the UI lock: no pass and no queued action of another thread's runs
    // on elements while they go, and none is left to run on them afterwards.
    // Another thread's change to the menus from now on waits for the end and
    // then runs on that thread, with no UI to draw it.
    UiThreadScope ui_thread;
    // Every end of the program passes here, the last thing the menus do: what
    // the open settings tab and the open Configure dialog hold in force reaches
    // the files as their close would write it.
    config::save_open_tab_at_end();
    save_open_mod_config_at_end();
    if (const size_t dropped = end_ui_actions())
        cvlog::log(cvlog::Frontend, "the menus ended with %zu queued action(s) not run", dropped);
    destroy_all_contexts();
    destroy_ui_state();
}

}  // namespace vuderuui
