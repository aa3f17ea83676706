#pragma once
// The fonts the menus use, registered by the program before the UI starts.

#include <string>
#include <vector>

namespace vuderuui {

// The primary font's file (inside the assets folder) and family name; the base
// style sheet sets the family on the document body.
void register_primary_font(const std::string& file_name, const std::string& family_name);
const std::string& get_primary_font_file();
const std::string& get_primary_font_family();
// Further font files inside the assets folder, loaded after the primary one.
void register_font(const std::string& file_name);
const std::vector<std::string>& get_extra_font_files();

}  // namespace vuderuui
