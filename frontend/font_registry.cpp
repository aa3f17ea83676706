/*
 * Stores font file names and the primary family in the registry held by frontend_system(); nothing
 * is loaded here. The getters return references into it, so later registrations show through them.
 */
#include "frontend/font_registry.h"

#include "frontend/frontend_system.h"

namespace vuderuui {
namespace {

detail::FontRegistry& registry() { return frontend_system().fonts; }

}  // namespace

void register_primary_font(const std::string& file_name, const std::string& family_name) {
    registry().primary_file = file_name;
    registry().primary_family = family_name;
}
const std::string& get_primary_font_file() { return registry().primary_file; }
const std::string& get_primary_font_family() { return registry().primary_family; }
// Keeps call order; a file registered twice is listed twice.
void register_font(const std::string& file_name) { registry().extra_files.push_back(file_name); }
const std::vector<std::string>& get_extra_font_files() { return registry().extra_files; }

}  // namespace vuderuui
