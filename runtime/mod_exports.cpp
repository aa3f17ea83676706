/*
 * Keeps three name tables for mod code: plain functions, functions that also receive the caller's
 * mod index, and events numbered by position. The tables live in the runtime system's state and
 * are fetched from it on each call; entries are only ever added here, and the first entry under a
 * name wins.
 */
#include "runtime/mod_exports.h"

#include <unordered_map>

#include "runtime/runtime_system.h"

namespace vuderu::overlays {
namespace {

detail::ModExportsState& exported() { return runtime_system().mod_exports; }

}  // namespace

vuderu_func* find_base_export(const std::string& name) {
    auto it = exported().functions.find(name);
    return it == exported().functions.end() ? nullptr : it->second;
}

vuderu_func_with_mod_index* find_base_export_with_mod_index(const std::string& name) {
    auto it = exported().functions_with_mod_index.find(name);
    return it == exported().functions_with_mod_index.end() ? nullptr : it->second;
}

void register_base_event_names(const char* const* names) {
    if (names == nullptr) return;
    // The number is the position in the list, so a repeated name still uses one up: a, b, a, c
    // gives c index 3.
    for (size_t i = 0; names[i] != nullptr; ++i) exported().events.emplace(names[i], i);
}

int64_t find_base_event_index(const std::string& name) {
    auto it = exported().events.find(name);
    return it == exported().events.end() ? -1 : static_cast<int64_t>(it->second);
}

size_t base_event_count() { return exported().events.size(); }

}  // namespace vuderu::overlays

void register_base_export(const std::string& name, vuderu_func* func) {
    vuderu::overlays::exported().functions.emplace(name, func);
}

void register_base_export_with_mod_index(const std::string& name, vuderu_func_with_mod_index* func) {
    vuderu::overlays::exported().functions_with_mod_index.emplace(name, func);
}
