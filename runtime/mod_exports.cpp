#include "runtime/mod_exports.h"

#include <unordered_map>

namespace vuderu::overlays {
namespace {

std::unordered_map<std::string, vuderu_func*> g_exports;
std::unordered_map<std::string, vuderu_func_with_mod_index*> g_exports_with_mod_index;
std::unordered_map<std::string, size_t> g_events;

}  // namespace

vuderu_func* find_base_export(const std::string& name) {
    auto it = g_exports.find(name);
    return it == g_exports.end() ? nullptr : it->second;
}

vuderu_func_with_mod_index* find_base_export_with_mod_index(const std::string& name) {
    auto it = g_exports_with_mod_index.find(name);
    return it == g_exports_with_mod_index.end() ? nullptr : it->second;
}

void register_base_event_names(const char* const* names) {
    if (names == nullptr) return;
    for (size_t i = 0; names[i] != nullptr; ++i) g_events.emplace(names[i], i);
}

int64_t find_base_event_index(const std::string& name) {
    auto it = g_events.find(name);
    return it == g_events.end() ? -1 : static_cast<int64_t>(it->second);
}

size_t base_event_count() { return g_events.size(); }

}  // namespace vuderu::overlays

void register_base_export(const std::string& name, vuderu_func* func) {
    vuderu::overlays::g_exports.emplace(name, func);
}

void register_base_export_with_mod_index(const std::string& name, vuderu_func_with_mod_index* func) {
    vuderu::overlays::g_exports_with_mod_index.emplace(name, func);
}
