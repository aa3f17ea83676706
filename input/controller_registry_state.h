#pragma once
// The controller registry's state, a member of the input library's owner.

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "input/controller_registry.h"
#include "input/stable_vector.h"

namespace vuderuinput::detail {

struct ControllerRegistryState {
    // Guards appends, the hash map and the pending list; entries are read by index
    // without it.
    std::recursive_mutex mutex;
    StableVector<ControllerEntry> entries;
    std::unordered_map<uint64_t, int32_t> by_hash;
    std::unordered_map<uint64_t, ControllerGUID> pending;
};

}  // namespace vuderuinput::detail
