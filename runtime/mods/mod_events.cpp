/*
 * Keeps one process-wide table of mod callbacks, which is sized first, then filled, then sorted
 * into mod order, and emptied by clearing.
 */
#include "runtime/mods/mod_events.h"

#include <algorithm>

#include "runtime/mods/mod_registry.h"

namespace vuderu::mods {
namespace {

std::vector<std::vector<RegisteredCallback>> g_event_callbacks;

}  // namespace

std::vector<std::vector<RegisteredCallback>>& event_callbacks() { return g_event_callbacks; }

// A smaller count drops the lists past it, callbacks included.
void set_event_count(size_t count) { g_event_callbacks.resize(count); }

void add_event_callback(size_t event_index, uint64_t mod_index, GenericFunction func) {
    // at() throws std::out_of_range for an index the table was not sized for.
    g_event_callbacks.at(event_index).push_back(RegisteredCallback{mod_index, func});
}

void sort_event_callbacks(const ModRegistry& registry) {
    for (std::vector<RegisteredCallback>& callbacks : g_event_callbacks) {
        // Stable, so callbacks of the same mod keep the order they were added in.
        std::stable_sort(callbacks.begin(), callbacks.end(),
                         [&](const RegisteredCallback& a, const RegisteredCallback& b) {
                             return registry.get_mod_order_index_by_index(a.mod_index) <
                                    registry.get_mod_order_index_by_index(b.mod_index);
                         });
    }
}

void clear_event_callbacks() { g_event_callbacks.clear(); }

}  // namespace vuderu::mods
