#pragma once
// HUD classes: where an element belongs on a wide screen. A key's class comes
// from the built-in table, from "hud.json" in the settings folder (read at
// start-up) or from an override picked in the inspector window; an override
// always wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace cv::hud {

enum HudClass : int32_t { kCenter = 0, kLeft = 1, kRight = 2, kStretch = 3, kSpill = 4 };
constexpr int kHudClassCount = 5;

// "center", "left", "right", "stretch", "spill"; any other value gives "center".
const char* hud_class_name(int32_t hud_class);
// The class named exactly (case-sensitive) by `text`.
std::optional<int32_t> hud_class_from_name(const std::string& text);

int32_t builtin_hud_class(const char* key);
bool find_override(const char* key, int32_t& class_out);
int32_t resolve_hud_class(const char* key);
bool hud_rewrite_wanted();

void set_override(const std::string& key, int32_t hud_class);
void remove_override(const std::string& key);
void clear_overrides();
bool find_override_class(const std::string& key, int32_t& class_out);
bool overrides_present();
std::unordered_map<std::string, int32_t> override_table();

// The window's last status line.
std::string hud_status();

// Returns once every save asked for with HudInspector::save_soon is written.
void wait_for_hud_saves();
// For tests: while held, saves asked for wait (the window's frame goes on).
void hold_hud_saves(bool hold);

// The settings folder joined with "hud.json"; empty while no folder is registered.
std::filesystem::path hud_json_path();

// Reads hud.json into the override table (start-up).
void load_hud_json();

// CV_TEST_HUD_OVERRIDE: "key=class@seconds".
struct TestOverride {
    bool well_formed = false;  // an '=' and, after it, an '@'
    std::string key;
    std::string class_text;
    double seconds = 0;
};
TestOverride parse_test_override(const std::string& value);
// Gives the test override its chance to fire; called at the start of every frame.
void apply_test_override();

}  // namespace cv::hud
