#pragma once
// The fonts registered for the menus (font_registry.cpp): written during the
// start on the main thread, read once when the UI starts.

#include <string>
#include <vector>

namespace vuderuui::detail {

struct FontRegistry {
    std::string primary_file;
    std::string primary_family;
    std::vector<std::string> extra_files;
};

}  // namespace vuderuui::detail
